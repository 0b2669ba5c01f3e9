#!/usr/bin/env python3
"""Writes the weapon files of data/Weapons from a few dozen archetypes plus each weapon's own
parameters, and the catalogue list in index order. The hand-tuned weapons (HANDMADE) are kept
as they are; every other weapon takes its tuning and landing windows from the hand-tuned weapon
its archetype flies like.

Run from the repository root: python3 tools/weapongen/weapongen.py
"""
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import specials  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "Weapons")
LAYER = 11

HANDMADE = {0: "KitchenKnife", 9: "Cleaver", 10: "Axe", 20: "Mallet", 33: "LongSword", 113: "ThrowingStar"}

PALETTE = {
    "steel": [0.7, 0.74, 0.8], "dark": [0.35, 0.36, 0.4], "black": [0.12, 0.12, 0.14],
    "wood": [0.6, 0.4, 0.22], "darkwood": [0.3, 0.18, 0.1], "red": [0.8, 0.15, 0.12],
    "orange": [0.95, 0.5, 0.1], "yellow": [0.98, 0.82, 0.2], "gold": [0.85, 0.68, 0.2],
    "green": [0.2, 0.65, 0.3], "teal": [0.15, 0.7, 0.7], "blue": [0.2, 0.4, 0.85],
    "ice": [0.7, 0.9, 1.0], "purple": [0.5, 0.2, 0.7], "white": [0.95, 0.95, 0.95],
    "pink": [0.95, 0.5, 0.7], "brown": [0.45, 0.28, 0.15], "bone": [0.92, 0.88, 0.76],
    "copper": [0.75, 0.45, 0.25], "leather": [0.4, 0.25, 0.15], "glass": [0.75, 0.95, 1.0],
    "silver": [0.8, 0.81, 0.85], "crimson": [0.6, 0.05, 0.1], "lime": [0.6, 0.9, 0.2],
    "navy": [0.1, 0.15, 0.35], "grey": [0.55, 0.56, 0.58], "emerald": [0.1, 0.75, 0.45],
    "ruby": [0.85, 0.1, 0.25], "diamond": [0.85, 0.97, 1.0], "snow": [0.97, 0.98, 1.0],
}


def col(c):
    return PALETTE[c] if isinstance(c, str) else c


def r(v):
    return round(v, 3)


def pts(points):
    return [[r(x), r(y)] for x, y in points]


def extrude(outline, depth, color, bevel=None, lit=True):
    m = {"type": "extrude", "outline": pts(outline), "depth": r(depth),
         "bevel": r(bevel if bevel is not None else min(0.12, depth * 0.4)), "color": col(color)}
    if not lit:
        m["lit"] = False
    return m


def part(name, tag, position, mesh=None, collider=None, rotation=None):
    p = {"name": name, "tag": tag, "position": [r(v) for v in position]}
    if rotation:
        p["rotation"] = rotation
    if mesh:
        p["mesh"] = mesh
    if collider:
        p["collider"] = collider
    return p


def outline_part(name, tag, outline, depth, color, position=(0, 0, 0), collide=True, lit=True, bevel=None):
    return part(name, tag, position, extrude(outline, depth, color, bevel, lit),
                {"type": "outline", "outline": pts(outline), "depth": r(depth)} if collide else None)


def cyl(name, tag, position, radius, height, color, collide=True, rotation=None, segments=None):
    m = {"type": "cylinder", "radius": r(radius), "height": r(height), "color": col(color)}
    if segments:
        m["segments"] = segments
    c = {"type": "capsule", "radius": r(radius), "height": r(max(height, 2 * radius))} if collide else None
    return part(name, tag, position, m, c, rotation)


def box(name, tag, position, size, color, collide=True, rotation=None):
    return part(name, tag, position, {"type": "box", "size": [r(v) for v in size], "color": col(color)},
                {"type": "box", "size": [r(v) for v in size]} if collide else None, rotation)


def ball(name, tag, position, radius, color, collide=True):
    return part(name, tag, position, {"type": "sphere", "radius": r(radius), "color": col(color)},
                {"type": "sphere", "radius": r(radius)} if collide else None)


def disc(name, tag, position, radius, thickness, color, segments=None):
    # A cylinder turned to face the camera.
    return cyl(name, tag, position, radius, thickness, color, collide=False, rotation=[90, 0, 0], segments=segments)


# --- blade outlines: tip at the bottom (y = -1.5), spine up to y = top -------------------------

def point_blade(length, width, tip="point", serrated=False):
    w, b = width / 2, -1.5
    top = b + length
    if tip == "point":
        o = [(-w, top), (w, top), (w, b + 0.42 * length), (0.5 * w, b + 0.15 * length), (-0.5 * w, b), (-w, b + 0.03 * length)]
    elif tip == "clip":
        o = [(-w, top), (w, top), (w, b + 0.3 * length), (0.1 * w, b), (-0.3 * w, b + 0.12 * length), (-w, b + 0.2 * length)]
    elif tip == "tanto":
        o = [(-w, top), (w, top), (w, b + 0.25 * length), (0.2 * w, b), (-w, b + 0.15 * length)]
    elif tip == "leaf":
        o = [(-0.6 * w, top), (0.6 * w, top), (w, b + 0.55 * length), (0.7 * w, b + 0.2 * length), (0, b),
             (-0.7 * w, b + 0.2 * length), (-w, b + 0.55 * length)]
    elif tip == "needle":
        o = [(-w, top), (w, top), (w, b + 0.25 * length), (0, b), (-w, b + 0.25 * length)]
    elif tip == "curve":
        o = [(-w, top), (w, top), (1.1 * w, b + 0.6 * length), (1.2 * w, b + 0.3 * length), (0.8 * w, b + 0.08 * length),
             (0.2 * w, b), (-0.2 * w, b + 0.12 * length), (-0.6 * w, b + 0.45 * length)]
    elif tip == "wavy":
        o = [(-w, top), (w, top)]
        n = 5
        for i in range(n):
            y = top - (i + 0.5) * (length * 0.8) / n
            o.append((w + (0.25 * w if i % 2 == 0 else -0.1 * w), y))
        o.append((0, b))
        for i in reversed(range(n)):
            y = top - (i + 0.5) * (length * 0.8) / n
            o.append((-w + (-0.1 * w if i % 2 == 0 else 0.25 * w), y))
    else:  # symmetric double edge
        o = [(-w, top), (w, top), (w, b + 0.3 * length), (0, b), (-w, b + 0.3 * length)]
    if serrated:
        # Small teeth on the edge side, between the spine's base and the tip.
        edge = [p for p in o]
        teeth = []
        for i in range(6):
            y = top - 0.6 - i * (length * 0.65) / 6
            teeth += [(w, y), (w + 0.12, y - length * 0.05)]
        o = [edge[0], edge[1]] + teeth + edge[2:]
    return o


def curved_blade(length, width, bend):
    """A long blade bent along its length (katana, sabre): x shifts by bend * t^2."""
    w, b = width / 2, -1.5
    top = b + length
    n = 6
    right, left = [], []
    for i in range(n + 1):
        t = i / n
        y = top - t * (length - 0.9)
        x = bend * t * t
        right.append((x + w, y))
        left.append((x - w, y))
    tip = (bend + 0.3 * w, b)
    return [left[0], right[0]] + right[1:] + [tip] + list(reversed(left[1:]))


# --- archetypes -------------------------------------------------------------------------------

def knife(p):
    L, W = p.get("length", 6.0), p.get("width", 1.5)
    top = -1.5 + L
    hl, hr = p.get("handle", 4.6), p.get("handleRadius", 0.55)
    parts = [outline_part("Blade", "Blade", point_blade(L, W, p.get("tip", "point"), p.get("serrated", False)),
                          p.get("depth", 0.3), p.get("blade", "steel"), lit=p.get("lit", True))]
    parts.append(box("Bolster", "Untagged", (0, top + 0.2, 0), (W + 0.3, 0.4, 0.5), p.get("bolster", "grey"), collide=False))
    hy = top + 0.4 + hl / 2
    if p.get("squareHandle"):
        parts.append(box("Handle", "Handle", (0, hy, 0), (2 * hr, hl, 0.8), p.get("grip", "darkwood")))
    else:
        parts.append(cyl("Handle", "Handle", (0, hy, 0), hr, hl, p.get("grip", "darkwood")))
    for i, y in enumerate(p.get("rivets", [])):
        parts.append(disc("Rivet%d" % i, "Untagged", (0, top + 0.4 + y * hl, -hr), hr * 0.3, 0.1, "silver"))
    if p.get("ring"):
        parts.append(disc("Ring", "Untagged", (0, top + 0.4 + hl + 0.5, 0), 0.6, 0.2, p.get("bolster", "grey")))
    if p.get("extras"):
        parts += p["extras"](top, hy, hl)
    return "KitchenKnife", parts, top / 2, {"radius": 0.4}


def dagger(p):
    L, W = p.get("length", 6.5), p.get("width", 1.4)
    top = -1.5 + L
    hl, hr = p.get("handle", 3.4), p.get("handleRadius", 0.45)
    gw = p.get("guard", 3.0)
    parts = [outline_part("Blade", "Blade", point_blade(L, W, p.get("tip", "double")), p.get("depth", 0.3),
                          p.get("blade", "steel"), lit=p.get("lit", True))]
    parts.append(box("Guard", "NonHitBlade", (0, top + 0.3, 0), (gw, 0.6, 0.7), p.get("guardColor", "gold")))
    parts.append(cyl("Handle", "Handle", (0, top + 0.6 + hl / 2, 0), hr, hl, p.get("grip", "leather")))
    parts.append(ball("Pommel", "Handle", (0, top + 0.8 + hl, 0), p.get("pommel", 0.55), p.get("guardColor", "gold")))
    if p.get("gem"):
        parts.append(ball("Gem", "Untagged", (0, top + 0.3, -0.35), 0.3, p["gem"], collide=False))
    if p.get("prongs"):
        for s in (-1, 1):
            parts.append(box("Prong" + ("L" if s < 0 else "R"), "NonHitBlade", (s * (gw / 2 - 0.2), top - 0.6, 0),
                             (0.35, 1.6, 0.35), p.get("guardColor", "gold")))
    return "KitchenKnife", parts, top / 2, {"radius": 0.4}


def sword(p):
    L, W = p.get("length", 13.0), p.get("width", 1.1)
    top = -1.5 + L
    hl, hr = p.get("handle", 3.8), p.get("handleRadius", 0.45)
    bend = p.get("bend", 0)
    outline = curved_blade(L, W, bend) if bend else point_blade(L, W, p.get("tip", "double"))
    parts = [outline_part("Blade", "Blade", outline, p.get("depth", 0.25), p.get("blade", "steel"), lit=p.get("lit", True))]
    if p.get("fuller"):
        parts.append(box("Fuller", "Untagged", (0, -1.5 + L * 0.55, -0.14), (W * 0.25, L * 0.7, 0.05), p["fuller"], collide=False))
    if p.get("tsuba"):
        parts.append(cyl("Guard", "NonHitBlade", (0, top + 0.2, 0), p.get("guard", 1.8) / 2, 0.4, p.get("guardColor", "black"),
                         collide=False))
        parts[-1]["collider"] = {"type": "box", "size": [r(p.get("guard", 1.8)), 0.4, 0.7]}
    else:
        parts.append(box("Guard", "NonHitBlade", (0, top + 0.3, 0), (p.get("guard", 3.6), 0.6, 0.7), p.get("guardColor", "gold")))
    parts.append(cyl("Handle", "Handle", (0, top + 0.5 + hl / 2, 0), hr, hl, p.get("grip", "crimson")))
    parts.append(ball("Pommel", "Handle", (0, top + 0.7 + hl, 0), p.get("pommel", 0.6), p.get("guardColor", "gold")))
    if p.get("gem"):
        parts.append(ball("Gem", "Untagged", (0, top + 0.3, -0.4), 0.35, p["gem"], collide=False))
    return "LongSword", parts, L / 2, {"radius": 0.4}


def glow_blade(p):
    L = p.get("length", 12.0)
    top = -1.5 + L
    w = 0.45
    rounded = [(-w, top), (w, top), (w, -0.9), (0.3, -1.35), (0, -1.5), (-0.3, -1.35), (-w, -0.9)]
    parts = [outline_part("Blade", "Blade", rounded, 0.5, p.get("glow", "red"), lit=False, bevel=0.2),
             outline_part("Core", "Untagged", [(x * 0.45, y * 0.98 + 0.05) for x, y in rounded], 0.55, "white", collide=False,
                          lit=False, bevel=0.1),
             box("Emitter", "NonHitBlade", (0, top + 0.3, 0), (1.3, 0.6, 1.0), "grey"),
             cyl("Handle", "Handle", (0, top + 2.6, 0), 0.55, 4.0, p.get("hilt", "dark")),
             box("Switch", "Untagged", (0.55, top + 1.6, 0), (0.3, 0.6, 0.4), p.get("glow", "red"), collide=False),
             ball("Pommel", "Handle", (0, top + 4.7, 0), 0.5, "grey")]
    return "LongSword", parts, L / 2, {"radius": 0.4}


def cleaver(p):
    W, H = p.get("width", 3.3), p.get("height", 4.7)
    b = -1.35
    outline = p.get("outline") or [(-W / 2, b + 0.05), (W / 2, b - 0.05), (W / 2, b + H), (-W / 2, b + H)]
    parts = [part("Blade", "Blade", (0, 0, 0), extrude(outline, 0.35, p.get("blade", "steel")),
                  {"type": "box", "size": [r(W), 2.5, 0.35], "center": [0, -0.1, 0]}),
             part("Spine", "NonHitBlade", (0, b + H - 1.0, 0), None, {"type": "box", "size": [r(W), 2.0, 0.35]})]
    if p.get("hole", True):
        parts.append(disc("Hole", "Untagged", (W / 2 - 0.65, b + H - 0.8, -0.2), 0.35, 0.1, "black"))
    hx = p.get("handleX", -0.6)
    if p.get("round"):
        parts.append(cyl("Handle", "Handle", (hx, b + H + 2.0, 0), 0.45, 4.0, p.get("grip", "black")))
    else:
        parts.append(box("Handle", "Handle", (hx, b + H + 2.0, 0), (0.9, 4.0, 0.8), p.get("grip", "black")))
    if p.get("extras"):
        parts += p["extras"](b, H)
    return "Cleaver", parts, 1.5, {"radius": 0.4}


def axe(p):
    hw = p.get("headWidth", 4.4)
    outline = p.get("outline") or [(-hw / 2, -1.2), (0, -1.6), (hw / 2, -1.2), (1.0, 1.6), (-1.0, 1.6)]
    hl = p.get("handle", 8.0)
    parts = [part("Blade", "Blade", (0, 1.0, 0), extrude(outline, p.get("depth", 0.6), p.get("blade", "grey"), 0.2),
                  {"type": "box", "size": [r(hw * 0.82), 2.0, 0.6], "center": [0, -0.5, 0]}),
             box("Head", "NonHitBlade", (0.6, 3.0, 0), (2.0, 1.4, 1.0), p.get("head", "dark")),
             cyl("Handle", "Handle", (0.8, 3.6 + hl / 2, 0), p.get("handleRadius", 0.5), hl, p.get("grip", "wood"))]
    if p.get("edge"):
        parts.append(outline_part("Edge", "Untagged", [(-hw / 2, -1.2), (0, -1.6), (hw / 2, -1.2), (hw / 2 - 0.3, -0.6),
                                                        (0, -0.95), (-hw / 2 + 0.3, -0.6)],
                                  p.get("depth", 0.6) + 0.05, p["edge"], position=(0, 1.0, 0), collide=False))
    if p.get("spike"):
        parts.append(outline_part("Spike", "Untagged", [(0, -0.5), (2.6, 0), (0, 0.5)], 0.5, p.get("head", "dark"),
                                  position=(1.6, 3.0, 0), collide=False))
    if p.get("backBlade"):
        parts.append(outline_part("BackBlade", "NonHitBlade", [(-hw / 2, 1.2), (0, 1.6), (hw / 2, 1.2), (1.0, -1.6), (-1.0, -1.6)],
                                  p.get("depth", 0.6), p.get("blade", "grey"), position=(0.6, 5.8, 0), bevel=0.2))
    for i, c in enumerate(p.get("feathers", [])):
        parts.append(outline_part("Feather%d" % i, "Untagged", [(0, 0), (0.5, -0.3), (0.35, -2.2), (0, -2.6), (-0.2, -1.2)],
                                  0.1, c, position=(1.3 + 0.25 * i, 3.6 + hl * 0.85, -0.3), collide=False))
    for i, y in enumerate(p.get("bands", [])):
        parts.append(cyl("Band%d" % i, "Untagged", (0.8, 3.6 + y * hl, 0), p.get("handleRadius", 0.5) + 0.08, 0.4,
                         p.get("bandColor", "black"), collide=False))
    if p.get("extras"):
        parts += p["extras"](hl)
    return "Axe", parts, 0, {"radius": 0.4, "position": [0, 1.0, 0]}


def mallet(p):
    """A spike at the bottom that sticks, a handle, and a heavy head at the top."""
    sl = p.get("spike", 4.7)
    sw = p.get("spikeWidth", 0.7)
    top = -1.5 + sl
    spike = [(-sw / 2, top), (sw / 2, top), (sw * 0.43, -0.4), (0, -1.5), (-sw * 0.43, -0.4)]
    hl, hr = p.get("handle", 5.6), p.get("handleRadius", 1.2)
    parts = [outline_part("Blade", "Blade", spike, p.get("depth", 0.5), p.get("blade", "grey"))]
    parts.append(cyl("Handle", "Handle", (0, top + hl / 2 + 0.1, 0), hr, hl, p.get("grip", "red")))
    hy = top + hl + 0.7
    head = p.get("head", "box")
    if head == "box":
        parts.append(box("Head", "NonHitBlade", (0, hy, 0), p.get("headSize", (3.6, 1.8, 1.8)), p.get("headColor", "dark")))
    elif head == "ball":
        parts.append(ball("Head", "NonHitBlade", (0, hy + 0.2, 0), p.get("headRadius", 1.4), p.get("headColor", "dark")))
    if p.get("extras"):
        parts += p["extras"](top, hl, hy)
    return "Mallet", parts, 5, {"radius": 0.4}


def tool(p):
    """A thin point (screwdriver, pencil, awl) in a thick handle: flies like the knife."""
    L, W = p.get("length", 5.5), p.get("width", 0.5)
    top = -1.5 + L
    hl, hr = p.get("handle", 4.4), p.get("handleRadius", 0.7)
    parts = [outline_part("Blade", "Blade", point_blade(L, W, p.get("tip", "needle")), p.get("depth", 0.4),
                          p.get("blade", "steel"), lit=p.get("lit", True))]
    if p.get("shaft"):
        parts[0] = outline_part("Blade", "Blade", [(-W / 2, top), (W / 2, top), (W / 2, -0.3), (0, -1.5), (-W / 2, -0.3)],
                                p.get("depth", 0.4), p.get("blade", "steel"))
    if p.get("noHandle"):
        parts.append(cyl("Handle", "Handle", (0, top + hl / 2, 0), hr, hl, p.get("grip", "yellow")))
    else:
        parts.append(cyl("Handle", "Handle", (0, top + hl / 2 + 0.1, 0), hr, hl, p.get("grip", "yellow")))
    if p.get("cap"):
        parts.append(ball("Cap", "Handle", (0, top + hl + 0.1, 0), hr * 0.9, p["cap"]))
    if p.get("extras"):
        parts += p["extras"](top, hl)
    return "KitchenKnife", parts, top / 2, {"radius": 0.4}


def spear(p):
    """A point on a long shaft: flies like the long sword."""
    L = p.get("length", 4.0)
    W = p.get("width", 1.4)
    top = -1.5 + L
    shaft = p.get("shaft", 11.0)
    parts = [outline_part("Blade", "Blade", point_blade(L, W, p.get("tip", "leaf")), 0.35, p.get("blade", "steel"))]
    parts.append(box("Socket", "NonHitBlade", (0, top + 0.4, 0), (0.8, 0.8, 0.8), p.get("socket", "dark")))
    parts.append(cyl("Handle", "Handle", (0, top + 0.8 + shaft / 2, 0), 0.35, shaft, p.get("grip", "wood")))
    if p.get("prongs"):
        for s in (-1, 1):
            parts.append(outline_part("Prong" + ("L" if s < 0 else "R"), "Blade",
                                      [(-0.25, 0.6), (0.25, 0.6), (0.2, -2.2), (0, -2.8), (-0.2, -2.2)], 0.3, p.get("blade", "steel"),
                                      position=(s * 1.1, top - 0.2, 0)))
        parts.append(box("Bar", "NonHitBlade", (0, top + 0.3, 0), (2.6, 0.4, 0.4), p.get("blade", "steel")))
    for i, c in enumerate(p.get("tassel", [])):
        parts.append(outline_part("Tassel%d" % i, "Untagged", [(0, 0), (0.3, -0.2), (0.5, -1.8), (-0.1, -1.6)], 0.1, c,
                                  position=(0.3 + 0.2 * i, top + 1.4, -0.3), collide=False))
    if p.get("fins"):
        parts.append(outline_part("Fins", "Untagged", [(-1.0, 1.4), (0, 0), (1.0, 1.4), (0.3, 1.0), (0, 1.3), (-0.3, 1.0)],
                                  0.1, p["fins"], position=(0, top + shaft - 0.6, 0), collide=False))
    return "LongSword", parts, L / 2 + 3, {"radius": 0.4}


def scythe(p):
    """A crescent blade on a long pole, its point down."""
    shaft = p.get("shaft", 11.0)
    crescent = [(0, -1.5), (1.1, 0.4), (1.5, 1.8), (1.5, 2.7), (-4.6, 2.6), (-4.4, 1.6), (-2.0, 1.4), (0.2, 0.9)]
    parts = [outline_part("Blade", "Blade", crescent, 0.3, p.get("blade", "grey")),
             box("Collar", "NonHitBlade", (1.0, 2.6, 0), (1.2, 0.8, 0.8), "dark"),
             cyl("Handle", "Handle", (1.0, 3.0 + shaft / 2, 0), 0.38, shaft, p.get("grip", "darkwood"))]
    parts.append(box("Grip", "Untagged", (1.7, 3.0 + shaft * 0.6, 0), (1.6, 0.35, 0.35), p.get("grip", "darkwood"), collide=False))
    return "LongSword", parts, 2, {"radius": 0.4}


# --- one-off models ------------------------------------------------------------------------------

def katana(p):
    return sword(dict(length=13.5, width=1.0, bend=0.9, tsuba=True, guard=2.0, guardColor="black", grip="navy",
                      pommel=0.45, handle=4.2, blade="silver", **p))


def chainsaw(p):
    bar = [(-0.9, 6.0), (0.9, 6.0), (0.9, -0.8), (0.55, -1.35), (0, -1.5), (-0.55, -1.35), (-0.9, -0.8)]
    parts = [outline_part("Blade", "Blade", bar, 0.3, "grey"),
             outline_part("Chain", "Untagged", [(x * 1.12, y * 1.02 - 0.05) for x, y in bar], 0.2, "black", collide=False),
             box("Body", "NonHitBlade", (0, 7.6, 0), (3.0, 3.2, 1.6), "orange"),
             box("Motor", "Untagged", (0, 8.0, -0.5), (2.2, 2.0, 0.8), "black", collide=False),
             box("Handle", "Handle", (0, 10.1, 0), (2.8, 0.6, 0.8), "black"),
             box("HandleSide", "Handle", (1.1, 9.6, 0), (0.6, 1.4, 0.8), "black", collide=False),
             box("HandleSideL", "Untagged", (-1.1, 9.6, 0), (0.6, 1.4, 0.8), "black", collide=False)]
    return "LongSword", parts, 2, {"radius": 0.4}


def rifle(p):
    bayonet = [(-0.4, 2.6), (0.4, 2.6), (0.4, -0.4), (0, -1.5), (-0.4, -0.4)]
    parts = [outline_part("Blade", "Blade", bayonet, 0.25, "steel"),
             box("Mount", "NonHitBlade", (0, 2.9, 0), (1.0, 0.6, 0.6), "dark"),
             cyl("Barrel", "NonHitBlade", (0, 6.2, 0), 0.3, 6.4, "dark"),
             box("Body", "NonHitBlade", (0.1, 10.0, 0), (1.3, 3.6, 0.9), "darkwood"),
             box("Magazine", "Untagged", (1.1, 9.4, 0), (1.6, 0.7, 0.6), "dark", collide=False, rotation=[0, 0, 20]),
             box("Grip", "Untagged", (-0.9, 11.1, 0), (1.4, 0.6, 0.6), "darkwood", collide=False),
             outline_part("Handle", "Handle", [(-0.6, 11.8), (0.7, 11.8), (1.0, 15.2), (-0.2, 15.6), (-0.6, 14.8)], 0.9, "wood")]
    return "LongSword", parts, 4, {"radius": 0.4}


def flamethrower(p):
    def extras(top, hl, hy):
        return [cyl("Tank", "NonHitBlade", (-1.5, top + 2.4, 0), 0.9, 3.6, "red"),
                ball("TankCap", "Untagged", (-1.5, top + 4.4, 0), 0.6, "dark", collide=False),
                box("Trigger", "Untagged", (0.9, top + 3.8, 0), (1.2, 0.5, 0.5), "black", collide=False),
                disc("Pilot", "Untagged", (0, -0.6, -0.3), 0.25, 0.1, "orange")]
    return mallet(dict(spike=4.0, spikeWidth=0.9, blade="dark", handle=5.2, handleRadius=0.6, grip="grey",
                       head="box", headSize=(1.6, 1.6, 1.2), headColor="black", extras=extras))


def toucan(p):
    beak = [(-0.9, 3.6), (0.9, 3.6), (0.8, 1.4), (0.4, -0.4), (0, -1.5), (-0.3, -0.2), (-0.5, 1.6)]
    parts = [outline_part("Blade", "Blade", beak, 0.7, "orange", bevel=0.25),
             outline_part("BeakTip", "Untagged", [(0.4, -0.4), (0, -1.5), (-0.3, -0.2), (0.05, 0.2)], 0.72, "red", collide=False),
             outline_part("BeakStripe", "Untagged", [(-0.9, 3.6), (0.9, 3.6), (0.85, 3.0), (-0.8, 3.0)], 0.74, "yellow", collide=False),
             ball("HeadTop", "NonHitBlade", (0, 4.8, 0), 1.4, "black"),
             ball("Cheek", "Untagged", (0.3, 4.4, -0.75), 0.8, "white", collide=False),
             ball("Eye", "Untagged", (0.2, 4.9, -1.3), 0.3, "teal", collide=False),
             cyl("Handle", "Handle", (0, 7.6, 0), 1.4, 4.0, "black"),
             ball("Chest", "Untagged", (0.2, 6.0, -0.6), 1.0, "yellow", collide=False),
             outline_part("Tail", "Untagged", [(-0.6, 0), (0.6, 0), (0.4, 2.6), (-0.4, 2.6)], 0.3, "black",
                          position=(0, 9.4, 0), collide=False),
             outline_part("Wing", "Untagged", [(0, 0), (1.0, -0.5), (0.8, -3.2), (0, -2.6)], 0.2, "black",
                          position=(1.3, 8.5, -0.4), collide=False)]
    return "Mallet", parts, 3, {"radius": 0.4}


def guitar(p):
    # The body is an axe head: its lower edge sticks.
    body = [(-2.6, -1.0), (-0.8, -1.5), (0.8, -1.5), (2.6, -1.0), (2.2, 0.6), (1.2, 1.4), (1.0, 2.6), (-1.0, 2.6),
            (-1.4, 1.4), (-2.4, 0.6)]
    parts = [part("Blade", "Blade", (0, 0.5, 0), extrude(body, 0.6, "red", 0.2),
                  {"type": "box", "size": [4.4, 2.0, 0.6], "center": [0, -0.5, 0]}),
             box("Head", "NonHitBlade", (0, 2.6, 0), (2.0, 1.4, 0.8), "black"),
             disc("Pickup", "Untagged", (0, 0.4, -0.35), 0.5, 0.1, "black"),
             box("Bridge", "Untagged", (0, -0.2, -0.35), (1.6, 0.3, 0.1), "silver", collide=False),
             cyl("Handle", "Handle", (0, 3.4 + 3.6, 0), 0.45, 7.2, "darkwood"),
             box("Frets", "Untagged", (0, 7.0, -0.42), (0.5, 6.4, 0.05), "bone", collide=False),
             outline_part("Headstock", "Untagged", [(-0.6, 0), (0.6, 0), (1.2, 1.8), (-0.4, 2.2)], 0.4, "black",
                          position=(0, 10.6, 0), collide=False)]
    return "Axe", parts, 0, {"radius": 0.4, "position": [0, 1.0, 0]}


def pizza_cutter(p):
    n = 12
    wheel = [(1.9 * math.sin(2 * math.pi * i / n), 1.9 * math.cos(2 * math.pi * i / n)) for i in range(n)]
    parts = [part("Blade", "Blade", (0, 0.4, 0), None, {"type": "outline", "outline": pts(wheel), "depth": 0.25}),
             disc("Wheel", "Untagged", (0, 0.4, 0), 1.9, 0.25, "silver", segments=32),
             disc("Hub", "Untagged", (0, 0.4, -0.2), 0.5, 0.2, "red"),
             box("Fork", "NonHitBlade", (0, 1.9, 0), (0.7, 3.0, 0.6), "silver"),
             cyl("Handle", "Handle", (0, 5.4, 0), 0.6, 4.2, "red"),
             ball("HandleEnd", "Untagged", (0, 7.5, 0), 0.6, "red", collide=False)]
    return "Cleaver", parts, 0.5, {"radius": 0.4}


def drill(p):
    def extras(top, hl, hy):
        return [box("Chuck", "NonHitBlade", (0, top + 0.5, 0), (1.2, 1.0, 1.2), "dark"),
                box("Body", "NonHitBlade", (0, top + 2.6, 0), (2.4, 3.4, 1.6), "lime"),
                box("Battery", "Untagged", (-1.8, top + 4.0, 0), (1.4, 2.2, 1.4), "black", collide=False)]
    return mallet(dict(spike=4.6, spikeWidth=0.45, blade="silver", handle=4.8, handleRadius=0.7, grip="black",
                       head="box", headSize=(2.4, 1.2, 1.4), headColor="lime", extras=extras))


def claws(p):
    parts = []
    for i, x in enumerate((-1.1, 0, 1.1)):
        o = [(-0.3, 4.6), (0.3, 4.6), (0.3, 0.0), (0.1, -1.5 + abs(x) * 0.5), (-0.25, -0.4)]
        parts.append(outline_part("Blade" if i == 1 else "Claw%d" % i, "Blade", [(px + x, py) for px, py in o], 0.25, "silver"))
    parts += [box("Knuckle", "NonHitBlade", (0, 5.0, 0), (3.4, 1.0, 0.9), "dark"),
              box("Handle", "Handle", (0, 6.4, 0), (0.9, 2.6, 0.8), "leather"),
              box("Strap", "Untagged", (0, 7.2, -0.1), (3.0, 0.6, 0.6), "leather", collide=False)]
    return "Cleaver", parts, 1.5, {"radius": 0.4}


def snowman(p):
    def extras(top, hl, hy):
        return [ball("Belly", "NonHitBlade", (0, top + 1.8, 0), 1.8, "snow"),
                ball("Head", "NonHitBlade", (0, top + 4.4, 0), 1.2, "snow"),
                outline_part("Nose", "Untagged", [(0, 0.2), (0.9, 0), (0, -0.2)], 0.3, "orange", position=(0.9, top + 4.4, -0.6),
                             collide=False),
                ball("EyeL", "Untagged", (-0.4, top + 4.8, -1.0), 0.15, "black", collide=False),
                ball("EyeR", "Untagged", (0.4, top + 4.8, -1.0), 0.15, "black", collide=False),
                cyl("Hat", "Untagged", (0, top + 5.9, 0), 0.8, 1.2, "black", collide=False),
                box("HatBrim", "Untagged", (0, top + 5.3, 0), (2.2, 0.2, 1.2), "black", collide=False),
                box("Scarf", "Untagged", (0, top + 3.3, 0), (2.2, 0.45, 1.6), "red", collide=False)]
    return mallet(dict(spike=4.2, spikeWidth=0.6, blade="ice", handle=1.4, handleRadius=0.5, grip="brown",
                       head="none", extras=extras))


def branch(p):
    def extras(top, hl, hy):
        return [ball("Crown", "NonHitBlade", (0, hy + 0.6, 0), 2.0, "green"),
                ball("CrownL", "Untagged", (-1.4, hy - 0.4, -0.3), 1.3, "green", collide=False),
                ball("CrownR", "Untagged", (1.4, hy - 0.2, -0.3), 1.2, [0.3, 0.75, 0.35], collide=False),
                ball("Apple", "Untagged", (0.6, hy + 0.2, -1.9), 0.35, "red", collide=False)]
    return mallet(dict(spike=4.4, spikeWidth=0.8, blade="brown", handle=5.6, handleRadius=0.55, grip="brown",
                       head="none", extras=extras))


def skull_club(p):
    def extras(top, hl, hy):
        return [ball("Skull", "NonHitBlade", (0, hy + 0.3, 0), 1.5, "bone"),
                box("Jaw", "Untagged", (0, hy - 1.0, 0), (1.6, 0.8, 1.4), "bone", collide=False),
                ball("EyeL", "Untagged", (-0.55, hy + 0.3, -1.3), 0.35, "black", collide=False),
                ball("EyeR", "Untagged", (0.55, hy + 0.3, -1.3), 0.35, "black", collide=False)]
    return mallet(dict(spike=4.7, spikeWidth=0.8, blade="bone", handle=5.0, handleRadius=0.6, grip="darkwood",
                       head="none", extras=extras))


def studio_mark(p):
    # The studio's mark: a ring with a blade for its tail, the tail down.
    tail = [(-0.5, 2.2), (0.6, 2.4), (0.9, 0.6), (0.2, -1.5), (-0.4, 0.4)]
    parts = [outline_part("Blade", "Blade", tail, 0.4, "teal"),
             disc("Ring", "NonHitBlade", (-0.4, 4.2, 0), 2.4, 0.6, "purple", segments=32),
             disc("RingHole", "Untagged", (-0.4, 4.2, -0.35), 1.3, 0.2, "white", segments=32),
             box("Handle", "Handle", (-0.4, 7.6, 0), (0.9, 2.4, 0.8), "purple"),
             ball("Dot", "Untagged", (-0.4, 4.2, -0.5), 0.45, "teal", collide=False)]
    parts[1]["collider"] = {"type": "sphere", "radius": 2.4}
    return "Axe", parts, 2, {"radius": 0.4, "position": [0, 1.0, 0]}


def pickaxe(p):
    bar = [(-0.2, -1.5), (0.6, -0.4), (1.2, 1.0), (3.4, 1.6), (3.4, 2.2), (1.0, 2.3), (-2.6, 2.2), (-2.6, 1.6), (-0.6, 1.0),
           (-0.5, -0.4)]
    parts = [part("Blade", "Blade", (0, 0, 0), extrude(bar, 0.6, p.get("blade", "grey"), 0.2),
                  {"type": "box", "size": [1.4, 2.2, 0.6], "center": [0, -0.4, 0]}),
             box("Head", "NonHitBlade", (0.4, 2.0, 0), (1.4, 1.0, 1.0), p.get("head", "dark")),
             cyl("Handle", "Handle", (0.4, 6.6, 0), 0.5, 8.2, p.get("grip", "wood"))]
    if p.get("strap"):
        parts.append(cyl("Strap", "Untagged", (0.4, 9.5, 0), 0.6, 1.2, p["strap"], collide=False))
    return "Axe", parts, 0, {"radius": 0.4, "position": [0, 1.0, 0]}


def glass_sword(p):
    return sword(dict(length=12.5, width=1.4, blade="glass", guardColor="silver", grip="navy", gem="ice", fuller="white", **p))


ARCHETYPES = {
    "knife": knife, "dagger": dagger, "sword": sword, "glow": glow_blade, "cleaver": cleaver, "axe": axe,
    "mallet": mallet, "tool": tool, "spear": spear, "scythe": scythe, "katana": katana, "chainsaw": chainsaw,
    "rifle": rifle, "flamethrower": flamethrower, "toucan": toucan, "guitar": guitar, "pizza": pizza_cutter,
    "drill": drill, "claws": claws, "snowman": snowman, "branch": branch, "skull": skull_club,
    "studio": studio_mark, "pickaxe": pickaxe, "glass": glass_sword,
}


def fork_extras(top, hl):
    return [outline_part("Tine%d" % i, "Untagged", [(-0.12, 0), (0.12, 0), (0.08, -2.4), (-0.08, -2.4)], 0.3, "silver",
                         position=(x, top - 0.1, 0), collide=False) for i, x in enumerate((-0.5, 0.5))]


def dart_extras(top, hl):
    return [outline_part("Flight", "Untagged", [(-1.2, 1.6), (0, 0), (1.2, 1.6), (0, 1.1)], 0.1, "red",
                         position=(0, top + hl - 0.6, -0.1), collide=False)]


def umbrella_extras(top, hl):
    return [outline_part("Canopy", "NonHitBlade", [(-0.2, 0), (0.2, 0), (1.0, 5.5), (-1.0, 5.5)], 0.8, "blue",
                         position=(0, top - 0.2, 0))]


def multitool_extras(top, hy, hl):
    return [box("Opener", "Untagged", (0.8, hy - 0.6, 0), (0.6, 1.6, 0.3), "silver", collide=False, rotation=[0, 0, 25]),
            box("Saw", "Untagged", (-0.8, hy + 0.4, 0), (0.5, 1.8, 0.3), "silver", collide=False, rotation=[0, 0, -20]),
            disc("Cross", "Untagged", (0, hy, -0.6), 0.3, 0.1, "white")]


def rocket_extras(hl):
    # A rocket strapped along the handle, its nozzle towards the end of the handle.
    y = 3.6 + hl * 0.45
    return [cyl("Rocket", "Untagged", (-0.25, y, 0.0), 0.55, 2.6, "silver", collide=False),
            ball("RocketNose", "Untagged", (-0.25, y - 1.3, 0), 0.55, "red", collide=False),
            outline_part("Nozzle", "Untagged", [(-0.45, 0), (0.45, 0), (0.65, 0.8), (-0.65, 0.8)], 0.6, "orange",
                         position=(-0.25, y + 1.3, 0), collide=False),
            cyl("Strap", "Untagged", (0.3, y, 0), 0.62, 0.35, "black", collide=False)]


# index: (name, archetype, parameters). The hand-tuned weapons are listed in HANDMADE.
CATALOGUE = {
    1: ("ParingKnife", "knife", dict(length=4.6, width=1.1, grip="wood", handle=3.8, handleRadius=0.45)),
    2: ("ChefKnife", "knife", dict(length=7.0, width=2.0, grip="black", rivets=[0.25, 0.6], squareHandle=True)),
    3: ("Featherlight", "knife", dict(length=5.6, width=1.3, tip="leaf", blade="silver", grip="teal", bolster="gold",
                                      handle=4.2, handleRadius=0.5, ring=True)),
    4: ("PocketKnife", "knife", dict(length=4.8, width=1.3, tip="clip", grip="red", bolster="silver", squareHandle=True,
                                     handleRadius=0.5, rivets=[0.3, 0.7])),
    5: ("SteakKnife", "knife", dict(length=5.5, width=1.2, serrated=True, grip="darkwood", rivets=[0.3, 0.7])),
    6: ("HuntingKnife", "knife", dict(length=6.2, width=1.7, tip="clip", grip="leather", bolster="copper")),
    7: ("Dagger", "dagger", dict(length=6.5, width=1.4)),
    8: ("BreadKnife", "knife", dict(length=7.6, width=1.4, tip="tanto", serrated=True, grip="wood", squareHandle=True)),
    11: ("Machete", "knife", dict(length=8.0, width=2.0, tip="curve", blade="grey", grip="black", squareHandle=True,
                                  rivets=[0.3, 0.7])),
    12: ("Screwdriver", "tool", dict(length=5.5, width=0.45, shaft=True, grip="yellow", cap="black")),
    13: ("Chisel", "tool", dict(length=5.0, width=0.9, tip="tanto", grip="wood", handleRadius=0.65)),
    14: ("Fork", "tool", dict(length=5.0, width=0.35, blade="silver", grip="silver", handleRadius=0.4, handle=4.8,
                              extras=fork_extras)),
    15: ("Pencil", "tool", dict(length=3.2, width=0.9, blade="bone", grip="yellow", handle=7.0, handleRadius=0.5,
                                cap="pink")),
    16: ("Kunai", "dagger", dict(length=5.2, width=1.6, tip="leaf", blade="dark", guard=1.2, guardColor="dark",
                                 grip="black", pommel=0.7)),
    17: ("Stiletto", "dagger", dict(length=6.8, width=0.7, guard=2.4, guardColor="silver", grip="black")),
    18: ("Kukri", "knife", dict(length=6.8, width=2.2, tip="curve", blade="grey", grip="darkwood", bolster="copper")),
    19: ("BowieKnife", "knife", dict(length=7.2, width=2.0, tip="clip", grip="bone", bolster="silver", rivets=[0.35, 0.7])),
    21: ("Trowel", "knife", dict(length=5.2, width=2.6, tip="leaf", blade="grey", grip="green", handleRadius=0.6)),
    22: ("Sickle", "knife", dict(length=6.6, width=1.4, tip="curve", blade="silver", grip="wood", handle=4.0)),
    23: ("Gladius", "sword", dict(length=9.0, width=1.6, tip="leaf", guardColor="copper", grip="brown", guard=2.8)),
    24: ("ChiliKnife", "knife", dict(length=6.0, width=1.6, blade="red", grip="green", bolster="orange")),
    25: ("Sledgehammer", "mallet", dict(handleRadius=0.6, grip="wood", headSize=(4.2, 2.0, 2.0), headColor="grey")),
    26: ("FireAxe", "axe", dict(blade="red", head="red", grip="yellow", edge="silver", spike=True)),
    27: ("Ax", "axe", dict(blade="grey", head="dark", grip="wood", edge="silver")),
    28: ("CombatKnife", "knife", dict(length=6.6, width=1.7, tip="tanto", blade="dark", grip="black", squareHandle=True,
                                     bolster="black")),
    29: ("Tomahawk", "axe", dict(headWidth=3.6, blade="grey", head="dark", grip="brown", handleRadius=0.4,
                                 feathers=["red", "white", "red"], bands=[0.3, 0.5], bandColor="red")),
    30: ("Scalpel", "tool", dict(length=3.6, width=0.6, tip="point", blade="silver", grip="silver", handle=5.6,
                                 handleRadius=0.35)),
    31: ("Rapier", "sword", dict(length=13.5, width=0.6, guard=2.6, guardColor="silver", grip="black")),
    32: ("Scimitar", "sword", dict(length=12.0, width=1.8, bend=1.4, guardColor="gold", grip="crimson")),
    34: ("Sabre", "sword", dict(length=12.5, width=1.0, bend=0.7, guardColor="silver", grip="white")),
    35: ("Broadsword", "sword", dict(length=13.0, width=2.0, guard=4.2, guardColor="dark", grip="brown", fuller="grey")),
    36: ("Trident", "spear", dict(length=3.4, width=0.7, tip="needle", prongs=True, blade="gold", grip="navy")),
    37: ("Pickaxe", "pickaxe", dict()),
    38: ("Spear", "spear", dict(tassel=["red", "red"])),
    39: ("FrostBlade", "sword", dict(length=12.5, width=1.5, tip="leaf", blade="ice", guardColor="blue", grip="white",
                                     gem="blue")),
    40: ("FangKnife", "knife", dict(length=6.0, width=1.8, tip="curve", blade="bone", grip="grey", bolster="dark")),
    41: ("GlowBladeRed", "glow", dict(glow="red", hilt="black")),
    42: ("GlowBladeBlue", "glow", dict(glow="blue", hilt="silver")),
    43: ("LeafBlade", "sword", dict(length=9.5, width=1.6, tip="leaf", blade="silver", guardColor="green", grip="brown",
                                    guard=2.4, gem="green")),
    44: ("Claws", "claws", dict()),
    45: ("Wand", "tool", dict(length=4.0, width=0.6, blade="darkwood", grip="darkwood", handle=5.6, handleRadius=0.35,
                              cap="gold")),
    46: ("ShadowKnife", "knife", dict(length=6.4, width=1.6, tip="clip", blade="purple", grip="black", bolster="black")),
    47: ("Chainsaw", "chainsaw", dict()),
    48: ("Switchblade", "knife", dict(length=5.6, width=1.2, grip="black", bolster="silver", squareHandle=True,
                                     handleRadius=0.45)),
    49: ("Harpoon", "spear", dict(length=4.4, width=1.6, tip="double", grip="grey", socket="silver")),
    50: ("Hatchet", "axe", dict(headWidth=3.8, blade="silver", head="grey", grip="red", handle=6.4)),
    51: ("Shovel", "cleaver", dict(width=3.0, height=4.0, hole=False, blade="grey", grip="wood", round=True, handleX=0,
                                   outline=[(-1.5, 3.1), (1.5, 3.1), (1.5, -0.4), (0, -1.45), (-1.5, -0.4)])),
    52: ("Sai", "dagger", dict(length=7.0, width=0.6, tip="needle", prongs=True, guard=2.6, guardColor="silver",
                               grip="crimson")),
    53: ("PushDagger", "dagger", dict(length=5.4, width=2.0, guard=3.4, guardColor="dark", grip="dark")),
    54: ("Nail", "tool", dict(length=7.5, width=0.5, shaft=True, blade="grey", grip="grey", handle=0.6, handleRadius=1.0)),
    55: ("Awl", "tool", dict(length=5.2, width=0.3, grip="red", handleRadius=0.8, handle=3.6)),
    56: ("Cutlass", "sword", dict(length=10.5, width=1.6, bend=1.0, guard=3.0, guardColor="gold", grip="black")),
    57: ("LetterOpener", "dagger", dict(length=6.0, width=0.9, blade="gold", guard=1.6, guardColor="gold", grip="gold",
                                        pommel=0.4)),
    58: ("Dart", "tool", dict(length=3.0, width=0.35, grip="silver", handle=4.6, handleRadius=0.35, extras=dart_extras)),
    59: ("MultiTool", "knife", dict(length=5.0, width=1.2, grip="red", bolster="silver", squareHandle=True,
                                    handleRadius=0.6, extras=multitool_extras)),
    60: ("Katana", "katana", dict()),
    61: ("BayonetRifle", "rifle", dict()),
    62: ("IcePick", "pickaxe", dict(blade="ice", head="blue", grip="black", strap="orange")),
    63: ("Flamethrower", "flamethrower", dict()),
    64: ("Toucan", "toucan", dict()),
    65: ("Guitar", "guitar", dict()),
    66: ("DoubleAxe", "axe", dict(blade="silver", head="dark", grip="darkwood", backBlade=True, bands=[0.4])),
    67: ("Skewer", "tool", dict(length=8.0, width=0.25, blade="silver", grip="wood", handle=2.0, handleRadius=0.4)),
    68: ("Quill", "tool", dict(length=3.0, width=0.5, blade="gold", grip="white", handle=7.0, handleRadius=0.5)),
    69: ("Warhammer", "mallet", dict(handleRadius=0.55, grip="leather", headSize=(3.2, 2.2, 2.2), headColor="dark")),
    70: ("Falchion", "sword", dict(length=10.0, width=2.0, tip="clip", guardColor="copper", grip="brown")),
    71: ("Icicle", "tool", dict(length=7.5, width=1.2, tip="needle", blade="ice", grip="ice", handle=2.4, handleRadius=0.7)),
    72: ("Snowman", "snowman", dict()),
    73: ("Branch", "branch", dict()),
    74: ("Carrot", "tool", dict(length=5.4, width=1.4, tip="needle", blade="orange", grip="green", handle=4.0,
                                handleRadius=0.45)),
    75: ("Javelin", "spear", dict(length=3.6, width=0.9, tip="needle", grip="white", shaft=12.0)),
    76: ("Chopstick", "tool", dict(length=8.0, width=0.45, tip="needle", blade="darkwood", grip="red", handle=3.0,
                                   handleRadius=0.35)),
    77: ("Umbrella", "tool", dict(length=4.0, width=0.3, grip="black", handle=5.4, handleRadius=0.4, extras=umbrella_extras)),
    78: ("Pen", "tool", dict(length=2.4, width=0.7, blade="silver", grip="blue", handle=7.4, handleRadius=0.45, cap="blue")),
    79: ("FilletKnife", "knife", dict(length=7.2, width=1.0, blade="silver", grip="blue", bolster="silver")),
    80: ("Greatsword", "sword", dict(length=14.0, width=2.2, guard=4.6, guardColor="dark", grip="black", handle=4.6,
                                     fuller="grey")),
    81: ("Bayonet", "dagger", dict(length=7.2, width=1.0, blade="grey", guard=2.0, guardColor="dark", grip="darkwood")),
    82: ("BoneKnife", "knife", dict(length=5.8, width=1.6, tip="leaf", blade="bone", grip="leather", bolster="bone")),
    83: ("Cactus", "mallet", dict(spike=4.4, spikeWidth=0.6, blade="green", handle=5.0, handleRadius=0.9, grip="green",
                                  head="ball", headRadius=1.2, headColor="pink")),
    84: ("Arrow", "spear", dict(length=2.6, width=1.4, tip="double", grip="wood", shaft=10.0, fins="red")),
    85: ("Drill", "drill", dict()),
    86: ("Estoc", "sword", dict(length=13.5, width=0.8, tip="needle", guardColor="silver", grip="navy")),
    87: ("Wakizashi", "katana", dict()),
    88: ("Pizza", "pizza", dict()),
    89: ("Khopesh", "sword", dict(length=10.0, width=1.8, bend=1.8, guard=2.2, guardColor="gold", grip="navy")),
    90: ("Gimlet", "tool", dict(length=5.0, width=0.4, grip="wood", handleRadius=0.5, handle=3.0)),
    91: ("Pitchfork", "spear", dict(length=3.0, width=0.5, tip="needle", prongs=True, blade="grey", grip="wood")),
    92: ("HandScythe", "knife", dict(length=6.0, width=1.8, tip="curve", blade="dark", grip="red", handle=4.4)),
    93: ("BattleAxe", "axe", dict(headWidth=5.0, blade="dark", head="black", grip="black", edge="silver", backBlade=True,
                                  bands=[0.2, 0.8], bandColor="silver")),
    94: ("Razor", "knife", dict(length=5.0, width=1.6, tip="tanto", blade="silver", grip="bone", bolster="silver",
                                squareHandle=True)),
    95: ("Thorn", "tool", dict(length=6.5, width=1.0, tip="needle", blade="green", grip="brown", handle=3.0)),
    96: ("Cinquedea", "dagger", dict(length=7.0, width=2.4, guard=3.2, guardColor="copper", grip="brown")),
    97: ("GlassSword", "glass", dict()),
    98: ("Kris", "knife", dict(length=7.0, width=1.4, tip="wavy", blade="grey", grip="gold", bolster="gold")),
    99: ("Jian", "sword", dict(length=12.0, width=1.2, guard=2.6, guardColor="emerald", grip="crimson", gem="emerald")),
    100: ("Crystal", "tool", dict(length=6.0, width=1.6, tip="double", blade="pink", grip="purple", handle=3.0,
                                  handleRadius=0.6, cap="pink")),
    101: ("DestinyBlade", "sword", dict(length=13.0, width=1.6, tip="leaf", blade="gold", guard=4.4, guardColor="purple",
                                        grip="black", gem="ruby", fuller="purple")),
    102: ("TrophyKnife", "knife", dict(length=6.0, width=1.6, blade="gold", grip="gold", bolster="silver")),
    103: ("MedalDagger", "dagger", dict(length=6.5, width=1.4, blade="silver", guardColor="gold", grip="blue", gem="gold")),
    104: ("StarLance", "spear", dict(length=4.6, width=1.4, tip="double", blade="teal", socket="gold", grip="white")),
    105: ("RubyDagger", "dagger", dict(length=6.2, width=1.6, blade="silver", guardColor="gold", grip="crimson", gem="ruby")),
    106: ("SkullClub", "skull", dict()),
    107: ("PowerHammer", "mallet", dict(handleRadius=0.6, grip="black", headSize=(3.4, 2.2, 2.0), headColor="yellow")),
    108: ("EmeraldKnife", "knife", dict(length=6.0, width=1.7, tip="leaf", blade="emerald", grip="gold", bolster="gold")),
    109: ("IronMace", "mallet", dict(head="ball", headRadius=1.5, handleRadius=0.55, grip="leather", headColor="dark")),
    110: ("SilverSabre", "sword", dict(length=12.0, width=1.0, bend=0.8, blade="silver", guardColor="silver", grip="navy")),
    111: ("DiamondShiv", "tool", dict(length=5.5, width=1.4, tip="double", blade="diamond", grip="silver", handle=3.8,
                                      handleRadius=0.55)),
    112: ("Scythe", "scythe", dict()),
    114: ("Tanto", "knife", dict(length=6.6, width=1.5, tip="tanto", grip="navy", bolster="gold", handle=5.0)),
    115: ("RocketAxe", "axe", dict(blade="silver", head="orange", grip="dark", edge="white", extras=rocket_extras)),
    116: ("Dirk", "dagger", dict(length=7.2, width=1.2, guard=2.0, guardColor="dark", grip="darkwood", gem="green")),
    117: ("Billhook", "knife", dict(length=6.8, width=2.2, tip="curve", blade="grey", grip="wood", handle=5.2)),
    118: ("Ulu", "cleaver", dict(width=3.6, height=4.0, hole=False, blade="silver", grip="bone", handleX=0,
                                 outline=[(-1.8, 2.6), (1.8, 2.6), (1.6, 0.2), (0.6, -1.3), (-0.6, -1.4), (-1.6, 0.2)])),
    119: ("Spike", "tool", dict(length=6.5, width=0.8, tip="needle", blade="dark", grip="black", handleRadius=0.5)),
    120: ("Lance", "spear", dict(length=5.0, width=1.0, tip="needle", blade="silver", grip="red", shaft=10.0)),
    121: ("SharkTooth", "knife", dict(length=5.2, width=2.4, tip="double", blade="white", grip="navy")),
    122: ("Flamberge", "sword", dict(length=13.5, width=1.4, tip="wavy", guardColor="dark", grip="crimson")),
    123: ("Zweihander", "sword", dict(length=14.0, width=1.6, guard=5.0, guardColor="grey", grip="leather", handle=5.0)),
    124: ("Feather", "tool", dict(length=5.0, width=1.6, tip="leaf", blade="white", grip="bone", handle=3.0,
                                  handleRadius=0.3)),
    125: ("StudioMark", "studio", dict()),
}


# The landing-data tool's widening leaves these five alone; their lose windows are narrower,
# tuned by hand. Every other weapon carries the tool's 30-degree widening.
TUNED_BY_HAND = ("Pizza", "FireAxe", "Ax", "Tomahawk", "Guitar")
HAND_WIDENING = 20


# Retuned by play (the sweep): a few degrees more window each side for weapons that stuck too
# seldom with the windows of the weapon they fly like.
WIDER = {"Tomahawk": 12, "Pizza": 12, "IronMace": 12}


def widen(w, by):
    for side in ("Left", "Right"):
        for kind in ("", "Lose"):
            w["min%s%sThrustAngle" % (kind, side)] += by
            w["max%s%sThrustAngle" % (kind, side)] -= by


def narrow(w):
    w["minLoseLeftThrustAngle"] = w["minLeftThrustAngle"] + HAND_WIDENING
    w["maxLoseLeftThrustAngle"] = w["maxLeftThrustAngle"] - HAND_WIDENING
    w["minLoseRightThrustAngle"] = w["minRightThrustAngle"] + HAND_WIDENING
    w["maxLoseRightThrustAngle"] = w["maxRightThrustAngle"] - HAND_WIDENING


def weapon(index, name, archetype, params):
    base_name, parts, trail_y, trigger = ARCHETYPES[archetype](params)
    base = json.load(open(os.path.join(OUT, base_name + ".json")))
    d = {"index": index, "name": name, "layer": LAYER, "mass": base["mass"]}
    if "angularDrag" in base:
        d["angularDrag"] = base["angularDrag"]
    d["tuning"] = copy.deepcopy(base["tuning"])
    d["parts"] = parts
    d["heightTrigger"] = trigger
    trail = copy.deepcopy(base["trail"])
    trail["position"] = [0, r(trail_y), 0]
    d["trail"] = trail
    d["windows"] = copy.deepcopy(base["windows"])
    # Every cutting part sticks like the main blade: the side claws and the prongs too.
    listed = {w["contactCollider"] for w in d["windows"]}
    for p in parts:
        if p["tag"] == "Blade" and "collider" in p and p["name"] not in listed:
            extra = copy.deepcopy(d["windows"][0])
            extra["contactCollider"] = p["name"]
            d["windows"].append(extra)
    for w in d["windows"]:
        widen(w, WIDER.get(name, 0))
        if name in TUNED_BY_HAND:
            narrow(w)
    extra = specials.special(index)
    if extra:
        d["tuning"].update(extra.pop("tuning", {}))
        d["special"] = extra
    return d


# --- the shop's catalogue --------------------------------------------------------------------

SHOP = os.path.join(os.path.dirname(__file__), "..", "..", "data", "Shop")
ONBOARDING_GIFT = 3
DAILY_GIFT = range(60, 66)
ACHIEVEMENT = range(102, 114)
PREMIUM = [6, 17, 22, 25, 29, 36, 37, 41, 42, 44, 47, 56, 59, 72, 93]
VIDEO = [5, 12, 14, 24, 33, 45, 48, 75, 86, 99]
# Shown in the shop with the locked button: only weapon pack 13 opens them.
LOCKED = [58, 96, 119]
STUDIO = 125
DISPLAY = {"Ax": "Woodsman's Ax", "Pizza": "Pizza Cutter", "StudioMark": "Quillmar Mark", "Guitar": "Axe Guitar",
           "GlowBladeRed": "Red Glow Blade", "GlowBladeBlue": "Blue Glow Blade", "Featherlight": "Featherlight"}
# InGame=0, Ads=1, Grant=2; Selling=0, DailyGift=1, Achievement=2; Weight L=0, M=1, H=2; CoinsRatio x1=0, x2=1, x3=2.


def display_name(name):
    if name in DISPLAY:
        return DISPLAY[name]
    out = ""
    for i, c in enumerate(name):
        if c.isupper() and i > 0 and not name[i - 1].isupper():
            out += " "
        out += c
    return out


def shop_items(names, masses):
    items = []
    coin_price = 0
    grant_id = 0
    for index, name in enumerate(names):
        item_type = 1 if index in DAILY_GIFT else 2 if index in ACHIEVEMENT else 0
        if index == 0:
            price_type, price = 0, 0
        elif item_type != 0 or index in PREMIUM or index in (ONBOARDING_GIFT, STUDIO):
            price_type, price = 2, 0
        elif index in VIDEO:
            # Two videos for the first, ten for the last.
            price_type, price = 1, 2 + VIDEO.index(index) * 8 // (len(VIDEO) - 1)
        else:
            # Coin prices rise along the catalogue.
            coin_price = max(coin_price + 50, 100 + 10 * (index // 2) * 5)
            price_type, price = 0, coin_price
        item = {"name": display_name(name), "state": 2 if index == 0 else 1, "price": price, "currency": "coins",
                "priceType": price_type, "grantId": 12, "imageOpened": "Shop/CardOpened",
                "weight": 0 if masses[index] <= 1.0 else 1 if masses[index] <= 1.5 else 2,
                "coinsRatio": 0 if index < 40 else 1 if index < 90 else 2,
                "logo": "", "site": "", "locked": index in LOCKED, "itemType": item_type}
        if price_type == 2 and item_type == 0 and index not in (ONBOARDING_GIFT, STUDIO) and grant_id < 12:
            item["grantId"] = grant_id
            grant_id += 1
        if index == STUDIO:
            item["logo"] = "Shop/Logos/QuillmarGames"
            item["site"] = "https://quillmargames.example"
        items.append(item)
    assert len({i["name"] for i in items}) == len(items), "display names must be unique"
    return {
        "comment": "The weapon shop's catalogue, in weapon index order. Written by tools/weapongen/weapongen.py. "
                   "Coin prices run from 100 on the first page to 4200 on the last: a Meditation run pays its "
                   "points (about 10 to 60), a Race finish 100, so a first-page weapon takes one to three runs "
                   "and a last-page one forty to eighty.",
        "availableColor": [255, 255, 255, 255], "nonAvailableColor": [255, 96, 96, 255],
        "availableColorAds": [120, 220, 255, 255], "availableColorGrant": [255, 214, 90, 255],
        "saleColor": [120, 255, 120, 255], "bgCloseColor": [90, 90, 110, 255], "bgOpenColor": [255, 255, 255, 255],
        "freeColor": [180, 255, 180, 255], "list": items}


def main():
    names, masses = [], []
    for index in range(126):
        if index in HANDMADE:
            names.append(HANDMADE[index])
            masses.append(json.load(open(os.path.join(OUT, HANDMADE[index] + ".json")))["mass"])
            continue
        name, archetype, params = CATALOGUE[index]
        names.append(name)
        d = weapon(index, name, archetype, params)
        masses.append(d["mass"])
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(d, f, indent=1)
            f.write("\n")
    assert len(set(names)) == 126, "weapon names must be unique"
    with open(os.path.join(OUT, "WeaponList.json"), "w") as f:
        json.dump({"comment": "Weapon files of data/Weapons in catalogue index order. Most are written by "
                              "tools/weapongen/weapongen.py; KitchenKnife, Cleaver, Axe, Mallet, LongSword and ThrowingStar "
                              "are tuned by hand.", "weapons": names}, f, indent=1)
        f.write("\n")
    os.makedirs(SHOP, exist_ok=True)
    with open(os.path.join(SHOP, "ShopItems.json"), "w") as f:
        json.dump(shop_items(names, masses), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
