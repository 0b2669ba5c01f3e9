#!/usr/bin/env python3
"""Writes data/Boom: the template library (Templates.json), the level layouts
(Levels/LevelNN.json, world poses of template copies) and their order (Levels.json).

Every template keeps the level rules: its direct children (the parts) sit at local zero with
no rotation, the geometry and colliders carry the offsets, and bodies live on the parts. A
layout places a template by its pivot: the middle of its bottom face, so y is the top of
what it stands on.

    python3 tools/boomlevels/make_data.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "Boom")

WOOD = [0.76, 0.55, 0.31]
WOOD_DARK = [0.52, 0.35, 0.19]
WOOD_LIGHT = [0.86, 0.68, 0.42]
CRATE = [0.62, 0.44, 0.24]
STEEL = [0.42, 0.45, 0.5]
RED = [0.86, 0.16, 0.12]
RED_DARK = [0.6, 0.1, 0.08]
STONE = [0.52, 0.5, 0.47]
STONE_TOP = [0.42, 0.62, 0.3]
SHADOW = [0.16, 0.14, 0.12]

# The pieces are drawn below at a working size and scaled by SCALE to the weapon's size in
# the Boom view; levels are laid out in the same working units around CENTRE_X.
SCALE = 1.6
CENTRE_X = 10.0
VIEW_CENTRE_X = 14.0


def scaled(node, s=SCALE):
    """The node with every length (sizes, positions, centres, radii, heights, widths) times
    s; particle settings keep theirs."""
    if isinstance(node, list):
        return [scaled(n, s) for n in node]
    if not isinstance(node, dict):
        return node
    out = {}
    for k, v in node.items():
        if k == "particles":
            out[k] = v
        elif k in ("size", "position", "center") and isinstance(v, list):
            out[k] = [round(x * s, 4) for x in v]
        elif k in ("radius", "height", "width") and isinstance(v, (int, float)):
            out[k] = round(v * s, 4)
        else:
            out[k] = scaled(v, s)
    return out


def box(size, pos, color, rot=None, lit=True):
    m = {"type": "box", "size": size, "position": pos, "color": color}
    if rot:
        m["rotation"] = rot
    if not lit:
        m["lit"] = False
    return m


def cyl(radius, height, pos, color, rot=None):
    m = {"type": "cylinder", "radius": radius, "height": height, "position": pos, "color": color}
    if rot:
        m["rotation"] = rot
    return m


def chips(color, n=14):
    return {"duration": 0.8, "looping": False, "playOnAwake": False, "lifetime": 0.5, "lifetimeMax": 0.9,
            "speed": 6, "speedMax": 14, "size": 0.45, "sizeMax": 0.9, "color": color, "gravity": 30,
            "shape": "sphere", "radius": 1.2, "bursts": [[0, n]], "maxParticles": 32, "shrink": True}


def effects(name, sets):
    return {"name": name, "children": [
        {"name": "Holder%d" % i, "children": [{"name": "Chips", "particles": chips(c)}]} for i, c in enumerate(sets)]}


def body(mass, drag=0.05, angular=0.3):
    return {"mass": mass, "kinematic": False, "gravity": True, "drag": drag, "angularDrag": angular}


def crate_look(w, h, d, base, dark, cracked=False):
    meshes = [box([w, h, d], [0, h / 2, 0], base)]
    # Frame boards on the front face and a diagonal brace.
    t = 0.35
    z = -d / 2 - 0.06
    for y in (t / 2, h - t / 2):
        meshes.append(box([w, t, 0.12], [0, y, z], dark))
    for x in (-w / 2 + t / 2, w / 2 - t / 2):
        meshes.append(box([t, h, 0.12], [x, h / 2, z], dark))
    diag = math.hypot(w - 2 * t, h - 2 * t)
    angle = math.degrees(math.atan2(h - 2 * t, w - 2 * t))
    if cracked:
        # The brace snapped in two, the boards askew.
        meshes.append(box([diag * 0.45, t, 0.14], [-w * 0.2, h * 0.32, z - 0.02], dark, [0, 0, angle + 14]))
        meshes.append(box([diag * 0.4, t, 0.14], [w * 0.22, h * 0.7, z - 0.02], dark, [0, 0, angle - 18]))
        meshes.append(box([w * 0.5, 0.12, 0.16], [w * 0.08, h * 0.52, z - 0.04], SHADOW, [0, 0, -28]))
        meshes.append(box([w * 0.3, 0.1, 0.16], [-w * 0.18, h * 0.6, z - 0.04], SHADOW, [0, 0, 35]))
    else:
        meshes.append(box([diag, t, 0.14], [0, h / 2, z - 0.02], dark, [0, 0, angle]))
    return meshes


def templates():
    objs = []
    # A static stand the level sits on, top at the pivot.
    for name, w, h in (("BoomStand", 28, 10), ("BoomPillar", 6, 16)):
        objs.append({"name": name, "root": {"children": [{
            "name": "Slab", "platform": True, "width": w,
            "colliders": [{"type": "box", "center": [0, -h / 2, 0], "size": [w, h, 6]}],
            "meshes": [box([w, h, 6], [0, -h / 2, 0], STONE), box([w + 0.4, 0.9, 6.4], [0, -0.45, 0], STONE_TOP),
                       box([w * 0.3, 0.5, 0.1], [-w * 0.2, -h * 0.45, -3.02], [0.45, 0.43, 0.4]),
                       box([w * 0.2, 0.5, 0.1], [w * 0.25, -h * 0.7, -3.02], [0.45, 0.43, 0.4])]}]}})
    # The breakable box: whole, broken, the effect holder.
    objs.append({"name": "BoomBox", "component": "BoomBoxControl", "root": {"children": [
        {"name": "Whole", "platform": True, "width": 4, "body": body(1.0),
         "colliders": [{"type": "box", "center": [0, 2, 0], "size": [4, 4, 4]}], "meshes": crate_look(4, 4, 4, WOOD, WOOD_DARK)},
        {"name": "Broken", "active": False, "platform": True, "width": 4, "body": body(1.0),
         "colliders": [{"type": "box", "center": [0, 2, 0], "size": [4, 4, 4]}],
         "meshes": crate_look(4, 4, 4, WOOD_LIGHT, WOOD_DARK, True)},
        effects("Effects", [WOOD_LIGHT])]}})
    # A plain crate: pushed and toppled, never broken.
    objs.append({"name": "BoomCrate", "root": {"children": [
        {"name": "Crate", "platform": True, "width": 4, "body": body(1.6),
         "colliders": [{"type": "box", "center": [0, 2, 0], "size": [4, 4, 4]}], "meshes": crate_look(4, 4, 4, CRATE, STEEL)}]}})
    # Planks: a long one lying flat and an upright post.
    objs.append({"name": "BoomPlank", "root": {"children": [
        {"name": "Plank", "platform": True, "width": 12, "body": body(0.9),
         "colliders": [{"type": "box", "center": [0, 0.4, 0], "size": [12, 0.8, 3]}],
         "meshes": [box([12, 0.8, 3], [0, 0.4, 0], WOOD), box([11.6, 0.1, 0.1], [0, 0.4, -1.52], WOOD_DARK),
                    cyl(0.12, 0.2, [-5.4, 0.4, -1.55], STEEL, [90, 0, 0]), cyl(0.12, 0.2, [5.4, 0.4, -1.55], STEEL, [90, 0, 0])]}]}})
    objs.append({"name": "BoomPost", "root": {"children": [
        {"name": "Post", "platform": True, "width": 1.2, "body": body(0.7),
         "colliders": [{"type": "box", "center": [0, 3.5, 0], "size": [1.2, 7, 3]}],
         "meshes": [box([1.2, 7, 3], [0, 3.5, 0], WOOD_DARK), box([1.3, 0.3, 3.1], [0, 6.4, 0], STEEL),
                    box([1.3, 0.3, 3.1], [0, 0.6, 0], STEEL)]}]}})
    # The breakable shelf: whole, broken, the two halves, the effect sets.
    board = lambda c, cracked=False: [box([12, 1, 3], [0, 0.5, 0], c), box([11.6, 0.12, 0.1], [0, 0.5, -1.52], WOOD_DARK)] + (
        [box([0.15, 1.05, 3.05], [0.4, 0.5, 0], SHADOW, [0, 0, 20]), box([2.2, 0.1, 0.12], [-1.4, 0.62, -1.56], SHADOW, [0, 0, 8])]
        if cracked else [])
    half = lambda x: [box([5.8, 1, 3], [x, 0.5, 0], WOOD_LIGHT), box([0.3, 1.02, 3.02], [x + (2.8 if x < 0 else -2.8), 0.5, 0], SHADOW)]
    objs.append({"name": "BoomShelf", "component": "BoomShelfControl", "root": {"children": [
        {"name": "Whole", "platform": True, "width": 12, "body": body(1.2),
         "colliders": [{"type": "box", "center": [0, 0.5, 0], "size": [12, 1, 3]}], "meshes": board(WOOD)},
        {"name": "Broken", "active": False, "platform": True, "width": 12, "body": body(1.2),
         "colliders": [{"type": "box", "center": [0, 0.5, 0], "size": [12, 1, 3]}], "meshes": board(WOOD, True)},
        {"name": "PieceLeft", "active": False, "platform": True, "width": 5.8, "body": body(0.6),
         "colliders": [{"type": "box", "center": [-3.05, 0.5, 0], "size": [5.8, 1, 3]}], "meshes": half(-3.05)},
        {"name": "PieceRight", "active": False, "platform": True, "width": 5.8, "body": body(0.6),
         "colliders": [{"type": "box", "center": [3.05, 0.5, 0], "size": [5.8, 1, 3]}], "meshes": half(3.05)},
        effects("Effects", [WOOD_LIGHT, WOOD, WOOD])]}})
    # The TNT: the charge (its body, its solid box and a trigger clear of what it stands on)
    # holds the blast point and the animator.
    sticks = []
    for i, x in enumerate((-0.75, 0, 0.75)):
        sticks.append(cyl(0.42, 2.8, [x, 1.5, -0.2 * (i == 1)], RED if i != 1 else RED_DARK))
    sticks += [box([2.5, 0.35, 1.3], [0, 2.2, -0.15], [0.2, 0.2, 0.22]), box([2.5, 0.35, 1.3], [0, 0.8, -0.15], [0.2, 0.2, 0.22]),
               box([0.9, 0.6, 0.3], [0, 1.5, -0.8], [0.9, 0.88, 0.8]), cyl(0.07, 1.0, [0, 3.3, 0], [0.3, 0.25, 0.2]),
               {"type": "sphere", "radius": 0.18, "position": [0, 3.85, 0], "color": [1, 0.75, 0.2], "lit": False}]
    objs.append({"name": "BoomDynamite", "component": "BoomDynamite", "root": {"children": [
        {"name": "Charge", "body": body(1.0),
         "colliders": [{"type": "box", "center": [0, 1.5, 0], "size": [2.4, 3, 2]},
                       {"type": "box", "center": [0, 1.7, 0], "size": [2.8, 3.0, 2.4], "trigger": True}],
         "meshes": sticks}]}})
    objs.append({"name": "ShadowPlane", "root": {"children": [
        {"name": "Shadow", "meshes": [box([14, 0.06, 4], [0, 0.03, 0], SHADOW, lit=False)]}]}})

    blast = {"name": "Blast", "children": [
        {"name": "Fire", "particles": {"duration": 1.2, "looping": False, "playOnAwake": True, "lifetime": 0.5,
                                       "lifetimeMax": 1.0, "speed": 14, "speedMax": 30, "size": 2.2, "sizeMax": 4.0,
                                       "color": [1, 0.62, 0.18], "gravity": -4, "shape": "sphere", "radius": 2,
                                       "bursts": [[0, 48]], "maxParticles": 64, "shrink": True, "additive": True}},
        {"name": "Smoke", "particles": {"duration": 1.6, "looping": False, "playOnAwake": True, "lifetime": 1.0,
                                        "lifetimeMax": 1.6, "speed": 4, "speedMax": 10, "size": 3.0, "sizeMax": 5.0,
                                        "color": [0.3, 0.28, 0.27, 0.8], "gravity": -6, "shape": "sphere", "radius": 3,
                                        "bursts": [[0.05, 24]], "maxParticles": 32}}]}
    rocket = {"name": "Rocket", "meshes": [
        cyl(0.5, 3.2, [0, 1.8, 0], [0.9, 0.9, 0.88]), {"type": "sphere", "radius": 0.5, "position": [0, 3.45, 0], "color": RED},
        box([1.6, 0.8, 0.2], [0, 0.5, 0], RED_DARK), box([0.2, 0.8, 1.6], [0, 0.5, 0], RED_DARK)],
        "children": [{"name": "Exhaust", "position": [0, -0.1, 0], "rotation": [90, 0, 0],
                      "particles": {"duration": 1, "looping": True, "playOnAwake": False, "lifetime": 0.25,
                                    "lifetimeMax": 0.45, "speed": 8, "speedMax": 14, "size": 0.8, "sizeMax": 1.4,
                                    "color": [1, 0.7, 0.25], "rate": 60, "coneAngle": 12, "maxParticles": 48,
                                    "shrink": True, "additive": True}}]}
    return {"comment": "The Boom template library and the mode's tuning. Templates are prefab nodes; a copy keeps the template's name; pivots are the middle of the bottom face. Written by tools/boomlevels/make_data.py.",
            "generation": {"explosionForce": 1400, "explosionRadius": 26, "explosionUpwardsModifier": 2,
                           "calculateResultTimer": 4, "maxCalculateResultTimer": 9, "cooldownTimer": 5,
                           "coinsRewardAmount": 500, "freeRocketLevel": 6, "freeRocketAfterAttempts": 2,
                           "ambient": [0.58, 0.52, 0.44]},
            "machineGun": {"touchSens": 2, "startTimeOut": 20},
            "rockets": {"count": 3, "rackPosition": [-28, -18, 0], "spacing": 2.2, "attackPosition": [8, 44, 0],
                        "attackRotation": [0, 0, -136], "launchCurve": [[0, 0.2, 0, 0], [0.8, 1.2, 0, 0]],
                        "attackSpeed": 0.7, "explosionForce": 1000, "explosionRadius": 22, "explosionUpwardsModifier": 2,
                        "rocket": rocket},
            "blast": blast, "pictures": pictures(), "objs": scaled(objs)}


# --- interface pictures (shape lists painted at load, 100 x 100 units, y up) -----------------
def pictures():
    def pic(shapes, pixels=128):
        return {"size": [100, 100], "pixels": [pixels, pixels], "shapes": shapes}
    white = [255, 255, 255, 255]
    tick = {"poly": [[22, 52], [44, 30], [82, 68], [72, 78], [44, 50], [32, 62]], "color": white}
    rocket = [
        {"circle": [50, 50, 48], "color": [150, 36, 28, 255]},
        {"circle": [50, 50, 44], "color": [222, 70, 56, 255]},
        {"circle": [50, 56, 36], "color": [234, 96, 78, 255]},
        {"poly": [[44, 28], [56, 28], [50, 8]], "color": [255, 196, 64, 255]},
        {"poly": [[46, 28], [54, 28], [50, 16]], "color": [255, 240, 170, 255]},
        {"poly": [[40, 30], [40, 46], [28, 28]], "color": [150, 36, 28, 255]},
        {"poly": [[60, 30], [72, 28], [60, 46]], "color": [150, 36, 28, 255]},
        {"rect": [50, 50, 20, 44], "radius": 6, "color": white},
        {"poly": [[40, 70], [60, 70], [50, 90]], "color": white},
        {"circle": [50, 58, 5], "color": [70, 130, 200, 255]},
        {"rect": [50, 30, 20, 4], "color": [200, 200, 206, 255]},
    ]
    gun = [
        {"circle": [50, 50, 48], "color": [44, 54, 82, 255]},
        {"circle": [50, 50, 44], "color": [78, 94, 136, 255]},
        {"circle": [50, 56, 36], "color": [92, 110, 156, 255]},
        {"rect": [60, 56, 50, 8], "radius": 3, "color": [226, 230, 238, 255]},
        {"rect": [38, 52, 34, 18], "radius": 4, "color": white},
        {"rect": [28, 38, 11, 22], "radius": 3, "rotation": -15, "color": white},
        {"rect": [47, 38, 8, 18], "radius": 2, "rotation": 8, "color": [200, 204, 214, 255]},
        {"rect": [62, 66, 14, 6], "radius": 2, "color": [200, 204, 214, 255]},
        {"poly": [[86, 56], [95, 64], [92, 56], [96, 48]], "color": [255, 200, 70, 255]},
    ]
    def marker(fill, edge, inner=None):
        shapes = [{"circle": [50, 50, 48], "color": edge}, {"circle": [50, 50, 40], "color": fill}]
        if inner:
            shapes.append({"ring": [50, 50, 30, 4], "color": inner})
        return pic(shapes, 96)
    return {
        "rocketButton": pic(rocket, 192),
        "gunButton": pic(gun, 192),
        "markerLocked": marker([72, 78, 100, 255], [52, 58, 80, 255]),
        "markerNext": marker([255, 176, 32, 255], white, [255, 226, 150, 255]),
        "markerOpen": marker([76, 190, 104, 255], [44, 140, 70, 255]),
        # The continue countdown: a white ring, tinted and filled round by the window.
        "countdownRing": pic([{"ring": [50, 50, 42, 11], "color": white}], 256),
        "markerCheck": pic([{"circle": [50, 50, 48], "color": [44, 140, 70, 255]},
                            {"circle": [50, 50, 42], "color": [255, 255, 255, 255]},
                            dict(tick, color=[44, 160, 80, 255])], 64),
    }


# --- levels ---------------------------------------------------------------------------------
# Sizes (pivot at the bottom middle): box/crate 4 x 4, plank 12 x 0.8, shelf 12 x 1, post
# 1.2 x 7, TNT 2.4 x 3, stand 28 wide (top at its pivot), pillar 6 wide.
GROUND = -20.0
GAP = 0.02  # resting contacts start a hair apart and settle


def entry(name, x, y, angle=0.0):
    half = math.radians(angle) / 2
    x = VIEW_CENTRE_X + (x - CENTRE_X) * SCALE
    y = GROUND + (y - GROUND) * SCALE
    return {"position": {"x": round(x, 3), "y": round(y, 3), "z": 0.0},
            "rotation": {"x": 0.0, "y": 0.0, "z": round(math.sin(half), 6), "w": round(math.cos(half), 6)},
            "name": name}


class Level:
    def __init__(self, stand_x=10.0, stand="BoomStand"):
        self.items = [entry(stand, stand_x, GROUND), entry("ShadowPlane", stand_x, GROUND)]

    def add(self, name, x, y):
        self.items.append(entry(name, x, y + GAP))
        return self

    def tnt(self, x, y):
        return self.add("BoomDynamite", x, y)

    def layout(self):
        return {"parametrs": self.items}


def levels():
    g = GROUND
    out = []
    # 1: the TNT in the open, one box beside it.
    out.append(Level().add("BoomBox", 4, g).tnt(12, g))
    # 2: the TNT on a box: break the box or hit the TNT.
    out.append(Level().add("BoomBox", 6, g).add("BoomBox", 12, g).tnt(12, g + 4))
    # 3: behind a wall of two boxes.
    out.append(Level().add("BoomBox", 6, g).add("BoomBox", 6, g + 4).add("BoomCrate", 11, g).tnt(16, g))
    # 4: on a shelf over two posts.
    out.append(Level().add("BoomPost", 6, g).add("BoomPost", 16, g).add("BoomShelf", 11, g + 7)
               .tnt(11, g + 8).add("BoomBox", 11, g))
    # 5: a tower of boxes with the TNT on top.
    out.append(Level().add("BoomBox", 12, g).add("BoomBox", 12, g + 4).add("BoomBox", 12, g + 8).tnt(12, g + 12)
               .add("BoomCrate", 4, g))
    # 6: a plank bridge between two crates, the TNT under it.
    out.append(Level().add("BoomCrate", 6, g).add("BoomCrate", 17, g).add("BoomPlank", 11.5, g + 4)
               .add("BoomBox", 11.5, g + 4.8).tnt(11.5, g))
    # 7: two shelves, on crates and on boxes, the TNT on top.
    out.append(Level().add("BoomCrate", 6, g).add("BoomCrate", 16, g).add("BoomShelf", 11, g + 4)
               .add("BoomBox", 7.5, g + 5).add("BoomBox", 14.5, g + 5).add("BoomShelf", 11, g + 9).tnt(11, g + 10)
               .add("BoomBox", 11, g))
    # 8: the TNT boxed in: boxes left, right and above.
    out.append(Level().add("BoomBox", 6, g).add("BoomBox", 15, g).add("BoomShelf", 10.5, g + 4)
               .add("BoomBox", 10.5, g + 5).tnt(10.5, g).add("BoomCrate", 2, g))
    # 9: a pyramid of boxes, the TNT at its heart.
    out.append(Level().add("BoomBox", 4, g).add("BoomBox", 8.2, g).add("BoomBox", 16.6, g).add("BoomBox", 20.8, g)
               .tnt(12.4, g).add("BoomShelf", 12.4, g + 4).add("BoomBox", 8.2, g + 5).add("BoomBox", 16.6, g + 5)
               .add("BoomBox", 12.4, g + 5))
    # 10: high on a pillar behind a crate wall.
    lv = Level(stand_x=6)
    lv.items.append(entry("BoomPillar", 20, g + 8))
    lv.add("BoomCrate", 8, g).add("BoomCrate", 8, g + 4).add("BoomBox", 13.5, g).tnt(20, g + 8)
    out.append(lv)
    # 11: the bunker: the TNT between two boxes under a shelf that carries a box; the shelf or
    # the left box must break before anything reaches the TNT. A crate and a plank on posts
    # stand in front.
    out.append(Level().add("BoomPost", 1.5, g).add("BoomPost", 6.5, g).add("BoomPlank", 4, g + 7)
               .add("BoomCrate", 4, g + 7.8).add("BoomBox", 10.2, g).add("BoomBox", 17.8, g)
               .add("BoomShelf", 14, g + 4).add("BoomBox", 14, g + 5).tnt(14, g))
    # 12: the fortress: crates, two shelves and boxes round the TNT.
    out.append(Level().add("BoomBox", 1, g).add("BoomCrate", 7, g).add("BoomCrate", 17, g).tnt(12, g)
               .add("BoomShelf", 12, g + 4).add("BoomBox", 8, g + 5).add("BoomBox", 12.2, g + 5)
               .add("BoomBox", 16.4, g + 5).add("BoomShelf", 12.2, g + 9).add("BoomBox", 12.2, g + 10)
               .add("BoomBox", 22, g))
    return out


def main():
    os.makedirs(os.path.join(ROOT, "Levels"), exist_ok=True)
    with open(os.path.join(ROOT, "Templates.json"), "w") as f:
        json.dump(templates(), f, indent=1)
        f.write("\n")
    names = []
    for i, level in enumerate(levels()):
        name = "Level%02d" % (i + 1)
        names.append(name)
        with open(os.path.join(ROOT, "Levels", name + ".json"), "w") as f:
            json.dump(level.layout(), f, indent=1)
            f.write("\n")
    with open(os.path.join(ROOT, "Levels.json"), "w") as f:
        json.dump({"comment": "The Boom levels in play order; each is a layout file of Boom/Levels.", "levels": names}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
