#!/usr/bin/env python3
"""Writes data/Trees/Trees.json: the Trees mode's climb (start group, tree groups, branch
looks, flag, shake) and its numbers. Run from the repository root; the output is committed."""
import json
import random

rng = random.Random(23)

GROUP = 60          # group height
FACE_X = 8           # the branch faces stand at x = -8 and 8
TREE_X = 22          # the big trunks the branches grow from
FAR_X = 2            # the column of far trunks between them


def mesh(kind, color, **kw):
    m = {"type": kind, "color": [round(c, 3) for c in color]}
    m.update(kw)
    return m


def node(name, position, m=None, rotation=None, scale=None, children=None, tag=None, colliders=None):
    n = {"name": name, "position": [round(v, 3) for v in position]}
    if rotation:
        n["rotation"] = rotation
    if scale:
        n["scale"] = scale
    if m:
        n["mesh"] = m
    if children:
        n["children"] = children
    if tag:
        n["tag"] = tag
    if colliders:
        n["colliders"] = colliders
    return n


def shade(c, f):
    return [min(1.0, max(0.0, v * f)) for v in c]


# Six tree kinds: bark, bark stripes, three leaf greens, extra decoration.
KINDS = [
    {"name": "Oak", "bark": [0.42, 0.28, 0.17], "stripe": [0.33, 0.21, 0.12],
     "leaves": [[0.24, 0.52, 0.2], [0.32, 0.62, 0.24], [0.2, 0.44, 0.18]], "extra": "mushrooms"},
    {"name": "Birch", "bark": [0.9, 0.88, 0.82], "stripe": [0.15, 0.14, 0.13],
     "leaves": [[0.55, 0.78, 0.3], [0.65, 0.84, 0.36], [0.48, 0.7, 0.28]], "extra": "stripes"},
    {"name": "Pine", "bark": [0.38, 0.24, 0.16], "stripe": [0.3, 0.18, 0.12],
     "leaves": [[0.12, 0.36, 0.22], [0.16, 0.44, 0.26], [0.1, 0.3, 0.2]], "extra": "cones"},
    {"name": "Maple", "bark": [0.36, 0.25, 0.18], "stripe": [0.28, 0.19, 0.13],
     "leaves": [[0.9, 0.45, 0.12], [0.84, 0.26, 0.12], [0.95, 0.65, 0.2]], "extra": "birdhouse"},
    {"name": "Cherry", "bark": [0.3, 0.2, 0.18], "stripe": [0.24, 0.15, 0.14],
     "leaves": [[0.98, 0.72, 0.8], [0.94, 0.6, 0.72], [1.0, 0.84, 0.88]], "extra": "blossoms"},
    {"name": "Jungle", "bark": [0.34, 0.3, 0.2], "stripe": [0.26, 0.24, 0.15],
     "leaves": [[0.16, 0.55, 0.3], [0.22, 0.66, 0.34], [0.12, 0.46, 0.26]], "extra": "vines"},
]


def trunk_column(kind, x, y0, height, z=4.0, radius=4.5):
    parts = [node("Trunk", [x, y0 + height / 2, z], mesh("cylinder", kind["bark"], radius=radius, height=height))]
    for i in range(3):
        yy = y0 + height * (0.2 + 0.3 * i) + rng.uniform(-3, 3)
        parts.append(node("Knot", [x + (-1 if x > 0 else 1) * radius * 0.85, yy, z - 1.5],
                          mesh("sphere", kind["stripe"], radius=1.1)))
    if kind["extra"] == "stripes":
        for i in range(6):
            yy = y0 + height * (i + 0.5) / 6
            parts.append(node("Stripe", [x, yy, z - radius * 0.75],
                              mesh("box", kind["stripe"], size=[radius * 1.1, 0.5, 0.5])))
    return parts


def foliage(kind, x, y, z, size):
    out = []
    for i in range(4):
        c = kind["leaves"][i % 3]
        out.append(node("Leaves", [x + rng.uniform(-size, size) * 0.6, y + rng.uniform(-size, size) * 0.5,
                                   z + rng.uniform(0, 3)],
                        mesh("sphere", c, radius=round(size * rng.uniform(0.55, 0.85), 2))))
    return out


def group_look(kind, variant):
    parts = []
    for side in (-1, 1):
        parts += trunk_column(kind, side * TREE_X, 0, GROUP)
        for k in range(2):
            parts += foliage(kind, side * (TREE_X + 6), GROUP * (0.25 + 0.5 * k) + rng.uniform(-4, 4), 6, 7)
    # A far tree in the middle, paler.
    far = dict(kind)
    far["bark"] = shade(kind["bark"], 1.15)
    # The far trunks of all groups stand in one column (the draw is kept for the layout).
    rng.uniform(-4, 4)
    parts.append(node("FarTrunk", [FAR_X, GROUP / 2, 40],
                      mesh("cylinder", far["bark"], radius=3.2, height=GROUP)))
    parts += foliage({"leaves": [shade(c, 1.1) for c in kind["leaves"]]}, rng.uniform(-8, 8),
                     GROUP * rng.uniform(0.3, 0.8), 38, 9)
    extra = kind["extra"]
    if extra == "mushrooms":
        for side in (-1, 1):
            yy = rng.uniform(8, GROUP - 8)
            parts.append(node("Mushroom", [side * (TREE_X - 4.2), yy, 2],
                              mesh("sphere", [0.86, 0.2, 0.16], radius=1.4), scale=[1, 0.55, 1]))
            parts.append(node("MushroomDots", [side * (TREE_X - 4.4), yy + 0.5, 0.7],
                              mesh("sphere", [0.98, 0.96, 0.9], radius=0.35)))
    if extra == "cones":
        for i in range(4):
            parts.append(node("Cone", [rng.choice((-1, 1)) * (TREE_X + rng.uniform(2, 7)), rng.uniform(5, GROUP - 5), 1],
                              mesh("sphere", [0.5, 0.32, 0.18], radius=0.9), scale=[0.8, 1.3, 0.8]))
    if extra == "birdhouse":
        side = rng.choice((-1, 1))
        yy = rng.uniform(15, GROUP - 15)
        parts.append(node("Birdhouse", [side * (TREE_X - 5), yy, 1], mesh("box", [0.78, 0.3, 0.22], size=[3.4, 3.8, 3])))
        parts.append(node("Roof", [side * (TREE_X - 5), yy + 2.4, 1], mesh("box", [0.3, 0.3, 0.34], size=[4.2, 0.8, 3.6]),
                          rotation=[0, 0, side * 8]))
        parts.append(node("Hole", [side * (TREE_X - 5), yy, -0.6], mesh("cylinder", [0.1, 0.07, 0.05], radius=0.6, height=0.2),
                          rotation=[90, 0, 0]))
    if extra == "blossoms":
        for i in range(10):
            parts.append(node("Petal", [rng.uniform(-TREE_X, TREE_X), rng.uniform(2, GROUP - 2), rng.uniform(6, 14)],
                              mesh("sphere", [1.0, 0.8, 0.86], radius=round(rng.uniform(0.3, 0.6), 2))))
    if extra == "vines":
        for side in (-1, 1):
            for k in range(2):
                length = rng.uniform(14, 24)
                parts.append(node("Vine", [side * (TREE_X - 3.5 - 2 * k), GROUP - length / 2 - rng.uniform(0, 20), 1],
                                  mesh("cylinder", [0.2, 0.5, 0.22], radius=0.35, height=round(length, 1))))
    return {"name": kind["name"] + str(variant), "position": [0, 0, 0], "children": parts}


def branch_look(i):
    """A left branch: its cut face at x 0, the wood running left to the big trunk."""
    kind = KINDS[i % len(KINDS)]
    length = TREE_X - FACE_X
    bark = shade(kind["bark"], rng.uniform(0.92, 1.08))
    parts = [
        node("Limb", [-length / 2, 0, 0], mesh("cylinder", bark, radius=2.7, height=length), rotation=[0, 0, 90]),
        node("Cut", [0.05, 0, 0], mesh("cylinder", [0.93, 0.8, 0.58], radius=2.45, height=0.3), rotation=[0, 0, 90]),
        node("Ring", [0.12, 0, 0], mesh("cylinder", [0.78, 0.6, 0.38], radius=1.5, height=0.3), rotation=[0, 0, 90]),
        node("Core", [0.18, 0, 0], mesh("cylinder", [0.6, 0.42, 0.26], radius=0.55, height=0.3), rotation=[0, 0, 90]),
    ]
    leaf = kind["leaves"][i % 3]
    parts.append(node("Tuft", [-length * rng.uniform(0.45, 0.7), 2.6, 1.5], mesh("sphere", leaf, radius=2.2), scale=[1.4, 0.8, 1]))
    if i % 2 == 0:
        parts.append(node("Twig", [-length * 0.35, 3.2, 0.5], mesh("cylinder", bark, radius=0.4, height=4.5),
                          rotation=[0, 0, 25]))
        parts.append(node("TwigLeaf", [-length * 0.35 - 1.2, 5.4, 0.5], mesh("sphere", leaf, radius=1.1)))
    return {"name": "Look", "position": [0, 0, 0], "children": parts}


def start_nodes():
    kind = KINDS[0]
    parts = []
    for side in (-1, 1):
        parts += trunk_column(kind, side * TREE_X, -20, GROUP + 20)
        parts += foliage(kind, side * (TREE_X + 6), 30, 6, 7)
    parts.append(node("FarTrunk", [FAR_X, (GROUP - 26) / 2, 40],
                      mesh("cylinder", shade(kind["bark"], 1.15), radius=3.2, height=GROUP + 26)))
    parts.append(node("Ground", [0, -50, 12], mesh("box", [0.32, 0.56, 0.24], size=[160, 60, 60])))
    parts.append(node("Path", [0, -19.9, 4], mesh("box", [0.62, 0.5, 0.34], size=[14, 0.2, 10])))
    for x, r in ((-18, 3.4), (16, 2.6), (22, 1.8), (-6, 1.5)):
        parts.append(node("Rock", [x, -19.5, 2], mesh("sphere", [0.55, 0.55, 0.58], radius=r), scale=[1.3, 0.7, 1]))
    for x in (-34, -9, 8, 33):
        parts += foliage({"leaves": [[0.22, 0.5, 0.2], [0.3, 0.58, 0.22], [0.18, 0.44, 0.18]]}, x, -17, 3, 3.5)
    parts.append(node("Sign", [6, -15, 1], mesh("box", [0.7, 0.5, 0.3], size=[6, 3, 0.4]),
                      children=[node("Post", [0, -3, 0.4], mesh("box", [0.45, 0.3, 0.18], size=[0.7, 5, 0.6])),
                                node("Arrow", [0, 0, -0.3], mesh("extrude", [0.95, 0.92, 0.8],
                                     outline=[[-2, -0.4], [1, -0.4], [1, -1], [2.4, 0], [1, 1], [1, 0.4], [-2, 0.4]],
                                     depth=0.1), rotation=[0, 0, 90])]))
    parts.append(node("Floor", [0, -21, 0], tag="GameOverTrigger",
                      colliders=[{"type": "box", "size": [200, 2, 40]}]))
    return parts


def flag():
    return {"name": "TreesFlag", "position": [-4, 0, 3],
            "children": [
                node("Pole", [0, 6, 0], mesh("cylinder", [0.85, 0.85, 0.88], radius=0.35, height=12)),
                node("Knob", [0, 12.2, 0], mesh("sphere", [0.98, 0.8, 0.2], radius=0.6)),
                node("Cloth", [3.6, 9.8, 0], mesh("extrude", [0.88, 0.18, 0.16],
                     outline=[[-3.2, -2.2], [3.4, -2.6], [2.8, 0], [3.4, 2.6], [-3.2, 2.2]], depth=0.3)),
            ]}


def drone():
    grey = [0.22, 0.24, 0.28]
    light = [0.82, 0.84, 0.88]
    parts = [
        node("Body", [0, 0, 0], mesh("box", grey, size=[5.6, 1.5, 3.0])),
        node("Dome", [0, 0.8, 0], mesh("sphere", [0.3, 0.55, 0.85], radius=1.25), scale=[1.2, 0.7, 1]),
        node("Eye", [0, -0.5, -1.45], mesh("sphere", [0.08, 0.08, 0.1], radius=0.55)),
    ]
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(node("Arm", [sx * 2.6, 0.35, sz * 1.2], mesh("box", grey, size=[2.4, 0.4, 0.4]),
                              rotation=[0, sx * sz * 25, 0]))
            parts.append(node("Rotor", [sx * 3.7, 0.7, sz * 1.7], mesh("cylinder", light, radius=1.5, height=0.12)))
            parts.append(node("Hub", [sx * 3.7, 0.75, sz * 1.7], mesh("cylinder", grey, radius=0.35, height=0.4)))
        parts.append(node("Led", [sx * 2.9, -0.3, -1.5], mesh("sphere", [0.2, 1.0, 0.3] if sx < 0 else [1.0, 0.2, 0.2],
                                                               radius=0.3), ))
    for sx in (-1, 1):
        parts.append(node("Rope", [sx * 1.1, -2.2, 0], mesh("cylinder", [0.55, 0.45, 0.3], radius=0.12, height=2.6),
                          rotation=[0, 0, sx * 8]))
    gold = [0.98, 0.78, 0.22]
    wood = [0.6, 0.36, 0.18]
    chest = {"name": "DroneChest", "position": [0, -4.4, 0], "tag": "DroneChest",
             "body": {"mass": 1, "kinematic": True, "gravity": True},
             "colliders": [{"type": "box", "size": [3.8, 3.0, 3.0], "trigger": True}],
             "children": [
                 node("Box", [0, -0.3, 0], mesh("box", wood, size=[3.4, 2.0, 2.4])),
                 node("BandLeft", [-1.2, -0.3, 0], mesh("box", gold, size=[0.35, 2.05, 2.45])),
                 node("BandRight", [1.2, -0.3, 0], mesh("box", gold, size=[0.35, 2.05, 2.45])),
                 node("Lock", [0, 0.2, -1.25], mesh("box", gold, size=[0.7, 0.8, 0.2])),
                 {"name": "Lid", "position": [0, 0.7, 1.2], "children": [
                     node("LidBox", [0, 0.35, -1.2], mesh("box", shade(wood, 1.1), size=[3.5, 0.7, 2.5])),
                     node("LidBand", [0, 0.37, -1.2], mesh("box", gold, size=[0.4, 0.75, 2.55]))]},
                 {"name": "ChestSparkle", "position": [0, 0, -1.6],
                  "particles": {"looping": True, "playOnAwake": True, "duration": 2, "rate": 5, "lifetime": 0.6,
                                "lifetimeMax": 1.0, "speed": 0.5, "speedMax": 1.2, "size": 0.35, "sizeMax": 0.6,
                                "color": [1, 0.92, 0.5], "shape": "sphere", "radius": 2.0, "gravity": -0.5,
                                "additive": True, "maxParticles": 12}},
                 {"name": "ChestCoins", "position": [0, 0.8, -1.4], "active": False,
                  "particles": {"looping": False, "playOnAwake": True, "duration": 1.2, "bursts": [[0, 18]],
                                "lifetime": 0.8, "lifetimeMax": 1.2, "speed": 8, "speedMax": 14, "size": 0.7,
                                "sizeMax": 1.0, "color": [1, 0.82, 0.2], "shape": "cone", "coneAngle": 35,
                                "gravity": 30, "maxParticles": 24}},
             ]}
    return {
        "name": "Drone", "position": [0, 10, 0], "tag": "Drone",
        "body": {"mass": 2, "kinematic": True, "gravity": True},
        "colliders": [{"type": "box", "size": [8.4, 2.6, 4.0], "trigger": True}],
        "children": parts + [
            chest,
            {"name": "CoinSpawnPoint", "position": [0, -8, 0]},
            {"name": "RotorWash", "position": [0, -1.2, 0], "rotation": [180, 0, 0],
             "particles": {"looping": True, "playOnAwake": True, "duration": 1, "rate": 14, "lifetime": 0.35,
                           "lifetimeMax": 0.5, "speed": 6, "speedMax": 9, "size": 0.3, "sizeMax": 0.5,
                           "color": [0.85, 0.92, 1.0], "shape": "cone", "coneAngle": 20,
                           "gravity": 4, "maxParticles": 16}},
            {"name": "FallSmoke", "position": [0, 0, -1], "active": False,
             "particles": {"looping": False, "playOnAwake": True, "duration": 1.5, "bursts": [[0, 20]],
                           "lifetime": 0.9, "lifetimeMax": 1.4, "speed": 3, "speedMax": 6, "size": 1.6,
                           "sizeMax": 2.6, "color": [0.25, 0.25, 0.27], "shape": "sphere", "radius": 1.5,
                           "gravity": -4, "maxParticles": 24}},
            {"name": "DroneHint", "position": [0, 5.2, -1],
             "children": [node("Arrow", [0, 0, 0], mesh("extrude", [1.0, 0.86, 0.2],
                               outline=[[-0.9, 3], [0.9, 3], [0.9, 1.2], [2, 1.2], [0, -1], [-2, 1.2], [-0.9, 1.2]],
                               depth=0.4, bevel=0.15))]},
        ]}


def unlit(kind, color, **kw):
    m = mesh(kind, color, **kw)
    m["lit"] = False
    return m


def ridge(name, z, y, waves, color, bottom, span=160, base=-170, step=1.5):
    return {"name": name, "z": z, "y": y, "baseY": base, "from": -span, "to": span, "step": step,
            "color": color, "bottomColor": bottom, "waves": waves}


def pine(x, base, h, color, z):
    w = h * 0.34
    outline = [[-w, 0], [w, 0], [w * 0.38, h * 0.34], [w * 0.78, h * 0.34], [w * 0.22, h * 0.66],
               [w * 0.52, h * 0.66], [0, h], [-w * 0.52, h * 0.66], [-w * 0.22, h * 0.66],
               [-w * 0.78, h * 0.34], [-w * 0.38, h * 0.34]]
    return node("Pine", [x, base, z], unlit("extrude", color, outline=[[round(a, 2), round(b, 2)] for a, b in outline],
                                            depth=0.5))


def crown_tree(x, base, h, leaf, bark, z):
    parts = [node("Stem", [x, base + h * 0.25, z + 1], unlit("cylinder", bark, radius=h * 0.06, height=h * 0.5))]
    r = h * 0.28
    for dx, dy, f in ((0, 0.62, 1.0), (-0.45, 0.5, 0.78), (0.45, 0.52, 0.8), (0.1, 0.82, 0.7)):
        parts.append(node("Crown", [x + dx * r * 1.6, base + h * dy, z], unlit("sphere", shade(leaf, rng.uniform(0.92, 1.08)),
                                                                            radius=round(r * f, 2))))
    return parts


def cloud(x, y, z, size):
    puffs = []
    for i in range(5):
        dx = (i - 2) * size * 0.55 + rng.uniform(-0.2, 0.2) * size
        dy = (1 - abs(i - 2) / 2.5) * size * 0.35 + rng.uniform(0, 0.15) * size
        puffs.append({"name": "Puff", "position": [round(x + dx, 2), round(dy, 2), 0],
                      "type": "sphere", "radius": round(size * rng.uniform(0.45, 0.62), 2),
                      "color": [1, 1, 1] if i % 2 else [0.95, 0.97, 1.0], "lit": False})
    # A cloud's origin stays at the part's middle line, so mirroring it moves it across.
    return {"name": "Cloud", "position": [0, round(y, 2), z], "scale": [1, 0.55, 1], "meshes": puffs}


def scenery():
    far = [0.66, 0.72, 0.88]
    backs = []
    for i in range(34):
        x = -96 + i * 5.8 + rng.uniform(-1.5, 1.5)
        backs.append(pine(round(x, 2), -30, round(rng.uniform(26, 40), 2),
                          shade([0.25, 0.45, 0.4], rng.uniform(0.9, 1.1)), 0))
    near = []
    for i in range(16):
        x = -66 + i * 8.8 + rng.uniform(-1.5, 1.5)
        near += crown_tree(round(x, 2), -30, rng.uniform(20, 28), [0.3, 0.54, 0.3], [0.3, 0.22, 0.16], 0)
    part = {"name": "SkyPart", "position": [0, 60, 0],
            "children": [{"name": "Mark", "position": [0, 170, 0]}] +
                        [cloud(rng.uniform(18, 60) * (1 if i % 2 else -1), 10 + i * 40 + rng.uniform(-8, 8),
                               rng.choice([232, 236, 240]), rng.uniform(7, 12)) for i in range(4)]}
    return {
        "layers": {
            "bg": {"ratio": 0.2, "ridges": [
                ridge("FarPeaks", 250, 34, [[20, 24, 0.4], [8, 9.5, 1.3], [2.6, 3.3, 0.2]], [0.86, 0.9, 0.98],
                      far)]},
            "sun": {"ratio": 0.1},
            "rocks": {"ratio": 0.35, "ridges": [
                ridge("Cliffs", 190, 8, [[11, 8.5, 0.9], [4.5, 3.2, 2.1], [1.6, 1.3, 0.4]], [0.56, 0.6, 0.7],
                      [0.7, 0.74, 0.8], span=140, step=1.0)]},
            "hills": {"ratio": 0.5, "ridges": [
                ridge("Hills", 145, -6, [[6, 17, 1.2], [3, 7, 0.3], [1, 2.2, 1.9]], [0.5, 0.68, 0.46],
                      [0.62, 0.74, 0.56], span=120, step=1.2)]},
            "backTrees": {"ratio": 0.7, "nodes": [{"name": "Pines", "position": [0, 0, 100], "children": backs}],
                          "ridges": [ridge("PineFloor", 100.5, -18, [[1.5, 5, 0.2], [0.8, 2.1, 1.1]],
                                           [0.25, 0.45, 0.4], [0.3, 0.48, 0.42], span=110, step=1.2)]},
            "trees": {"ratio": 0.85, "nodes": [{"name": "Grove", "position": [0, 0, 62], "children": near}],
                      "ridges": [ridge("GroveFloor", 63, -18, [[1.2, 6, 0.9], [0.6, 2.4, 0.3]],
                                       [0.3, 0.54, 0.3], [0.36, 0.58, 0.32], span=90, step=1.2)]},
        },
        "sunDisc": {"position": [34, 128, 245], "size": 70, "core": [1, 1, 0.94], "halo": [1, 0.86, 0.55]},
        "sky": {"startOffset": 230, "stepOffset": 160, "part": part},
        "sunLight": {"minThreshold": 60, "maxThreshold": 420, "maxAlpha": 80, "minPos": 60, "maxPos": 420,
                     "rayColor": [1, 0.95, 0.78],
                     "rays": [{"position": [30, 70, 30], "angle": a, "width": w, "length": l}
                              for a, w, l in ((-10, 1.2, 150), (-22, 0.7, 130), (-35, 1.6, 170), (-48, 0.8, 120),
                                              (-60, 1.1, 140))],
                     "lens": {"position": [22, 52, 28], "size": 46, "rings": 0.35,
                              "core": [1, 0.98, 0.9], "halo": [1, 0.8, 0.5]}},
        "ambient": {"y1": 150, "y2": 420, "y3": 900},
    }


data = {
    "comment": "The Trees climb, written by tools/treesgen/treesgen.py: the generator's numbers and ambient colours, "
               "the branch face the weapon sticks into (its x, height, depth), the start group (the start spot's "
               "height and its scenery), the tree group looks (each built 'groupCopies' times), the branch looks "
               "(left side; the right side is mirrored), the best-height flag and its number, and the shake curve "
               "as [time, value] keys ending at 0; the drone; the scenery: six parallax layers with their "
               "height ratios, the sun, the sky part that repeats upward, the sun rays and lens with their camera "
               "thresholds, and the heights of the ambient colours.",
    "generation": {"groupHeight": GROUP, "spawnDistance": 100, "resetDistance": 100, "minActivePool": 14,
                   "trunksOffset": 5, "color": [0.66, 0.7, 0.62], "color2": [0.7, 0.68, 0.64],
                   "color3": [0.72, 0.62, 0.6], "color4": [0.54, 0.56, 0.72]},
    "face": {"x": FACE_X, "span": 5.5, "depth": 4, "thickness": 5, "armHeight": 3, "soundKey": "platformWood"},
    "start": {"spotY": -6, "nodes": start_nodes()},
    "groups": [group_look(k, 0) for k in KINDS] + [group_look(k, 1) for k in KINDS[:3]],
    "groupCopies": 1,
    "branches": {"perSide": 16, "looks": [branch_look(i) for i in range(8)]},
    "branchLook": branch_look(0),
    "flag": flag(),
    "flagText": {"position": [3.4, 9.8, -0.4], "size": 3.2, "color": [1, 1, 1]},
    "shake": [[0, 0], [0.06, 0.45], [0.14, -0.3], [0.22, 0.15], [0.3, 0]],
    "drone": {"root": drone(), "offsetY": 14, "height1": 30, "height2": 150, "chestCost": 25,
              "coinsSpawnRatio": 40, "coinsXYoffset": 6, "coinsResetDistance": 48,
              "baseDroneColorParticles": [0.85, 0.92, 1.0],
              "curveUp": [[[0, 0, 0, 0], [0.9, 1, 0, 0]],
                          [[0, 0, 0, 0], [0.7, 1, 0, 0]],
                          [[0, 0, 0, 0], [0.5, 1, 0, 0]]],
              "chestOpen": [[0, 0], [0.12, -70], [0.3, -110]],
              "hintBob": [[0, 0], [0.4, 0.8], [0.8, 0]]},
    "scenery": scenery(),
}

with open("data/Trees/Trees.json", "w") as f:
    json.dump(data, f, separators=(",", ":"))
    f.write("\n")
