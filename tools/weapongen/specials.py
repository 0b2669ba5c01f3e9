"""The special weapons' parts: extra child objects (particles, beams, shards), animators and
the weapon parts with their scene-set fields, as the "special" block of a weapon file.
Weapons are modelled tip down: the blade below, the handle above the origin."""

# A throw's vertical force: a medium swipe gives about 66, a long one 85 to 110.
STRONG_SWIPE = 70


def rnd(v):
    return round(v, 3)


# --- particles ---------------------------------------------------------------------------------

def puff(color, size=1.0, count=40, speed=(2.0, 4.5), life=(0.5, 0.9), gravity=0.0, seed=1):
    """A burst-only cloud: nothing plays by itself, parts emit it."""
    return {"duration": 1, "looping": False, "playOnAwake": False, "rate": 0, "lifetime": life[0], "lifetimeMax": life[1],
            "speed": speed[0], "speedMax": speed[1], "size": 0.6 * size, "sizeMax": 1.3 * size, "color": color,
            "gravity": gravity, "maxParticles": count, "shape": "sphere", "radius": 0.6 * size, "shrink": True,
            "seed": seed}


def stream(color, rate, size=(0.3, 0.6), speed=(2.0, 4.0), life=(0.3, 0.6), cone=25, gravity=0.0, count=64,
           additive=False, emission=False, shape="cone", radius=0.1, seed=1, shrink=True):
    """A looping system that runs from the start; parts switch its emission on and off."""
    d = {"duration": 1, "looping": True, "playOnAwake": True, "rate": rate, "lifetime": life[0],
         "lifetimeMax": life[1], "speed": speed[0], "speedMax": speed[1], "size": size[0], "sizeMax": size[1],
         "color": color, "gravity": gravity, "maxParticles": count, "shape": shape, "radius": radius, "coneAngle": cone,
         "shrink": shrink, "seed": seed, "emission": emission}
    if additive:
        d["additive"] = True
    return d


def burst(color, count, size=(0.2, 0.4), speed=(3.0, 7.0), life=(0.3, 0.6), cone=30, gravity=0.0, additive=False,
          seed=1):
    """One burst when played (or shown): a flash, sparks, a cartridge."""
    d = {"duration": 1, "looping": False, "playOnAwake": True, "rate": 0, "bursts": [[0, count]],
         "lifetime": life[0], "lifetimeMax": life[1], "speed": speed[0], "speedMax": speed[1], "size": size[0],
         "sizeMax": size[1], "color": color, "gravity": gravity, "maxParticles": max(count, 8), "shape": "cone",
         "radius": 0.1, "coneAngle": cone, "shrink": True, "seed": seed}
    if additive:
        d["additive"] = True
    return d


def obj(name, position, rotation=None, active=True, parent=None, **fields):
    o = {"name": name, "position": [rnd(v) for v in position]}
    if rotation:
        o["rotation"] = rotation
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    o.update(fields)
    return o


# --- animators ---------------------------------------------------------------------------------

def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[rnd(t), rnd(v)] for t, v in keys]}


def state(name, tracks=(), loop=False, events=(), length=None):
    s = {"name": name, "loop": loop, "tracks": list(tracks)}
    if events:
        s["events"] = [{"time": t, "function": f} for t, f in events]
    if length:
        s["length"] = length
    return s


def animator(states, triggers, exits=(), enabled=True):
    """states: the first is the rest state. triggers: (trigger, state) taken from any state.
    exits: (from, to) taken when the from state's clip ends. A "reset" at rest is taken by a
    rest-to-rest transition, or it would stay set and undo the next trigger at once."""
    rest = states[0]["name"]
    transitions = []
    for trigger, to in triggers:
        if to == rest:
            transitions.append({"from": rest, "to": rest, "trigger": trigger})
    transitions += [{"from": "", "to": to, "trigger": trigger} for trigger, to in triggers]
    transitions += [{"from": a, "to": b, "exitTime": 1} for a, b in exits]
    a = {"default": rest, "states": states, "transitions": transitions}
    if not enabled:
        a["enabled"] = False
    return a


def open_close(path, prop, rest, closed, extra_states=(), extra_triggers=(), after_open="Rest", hold_closed=()):
    """The Meditation open/close of an animated weapon: "close" folds it for the rise, "open"
    spreads it again at the top, "reset" puts it back. Triggers in hold_closed are taken while
    closed without leaving it (the toucan's "fly" comes with the same swipe)."""
    states = [state("Rest", [track(path, prop, [(0, rest)])]),
              state("Closed", [track(path, prop, [(0, rest), (0.15, closed)])]),
              state("Open", [track(path, prop, [(0, closed), (0.12, rest + (rest - closed) * 0.15), (0.25, rest)])])]
    states += list(extra_states)
    triggers = [("reset", "Rest"), ("close", "Closed"), ("open", "Open")] + list(extra_triggers)
    a = animator(states, triggers, [("Open", after_open)])
    a["transitions"] = [{"from": "Closed", "to": "Closed", "trigger": t} for t in hold_closed] + a["transitions"]
    return a


def animated(step=STRONG_SWIPE):
    """Tuning that lets the weapon's open/close play in Meditation."""
    return {"animated": True, "animStep": step}


# --- geometry of the shards -----------------------------------------------------------------

def clip(poly, a, b, c):
    """The part of a convex polygon where a*x + b*y <= c."""
    out = []
    for i, p in enumerate(poly):
        q = poly[(i + 1) % len(poly)]
        fp, fq = a * p[0] + b * p[1] - c, a * q[0] + b * q[1] - c
        if fp <= 0:
            out.append(p)
        if (fp < 0) != (fq < 0) and fp != fq:
            t = fp / (fp - fq)
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def slices(poly, cuts):
    """Cuts a convex polygon by slanted lines y = y0 + s * x into pieces, bottom first."""
    pieces = []
    lower = None
    for y0, s in cuts + [(None, None)]:
        piece = poly
        if lower:
            piece = clip(piece, lower[1], -1, -lower[0])  # above the lower cut
        if y0 is not None:
            piece = clip(piece, -s, 1, y0)  # below this cut
        pieces.append(piece)
        lower = (y0, s)
    return pieces


def shard(i, outline, depth, color, z=0.0):
    pts = [[rnd(x), rnd(y)] for x, y in outline]
    return obj("Shard%d" % i, (0, 0, z), parent="GlassChunks", layer=13, tag="NonHitBlade",
               mesh={"type": "extrude", "outline": pts, "depth": depth, "bevel": 0.04, "color": color},
               collider={"type": "outline", "outline": pts, "depth": depth}, colliderOn=False,
               body={"mass": 0.15, "kinematic": True})


# --- the weapons ------------------------------------------------------------------------------

def shadow_knife():
    return {
        "objects": [
            obj("ExitSmoke", (0, 2.4, -0.6), particles=puff([0.32, 0.16, 0.48, 0.9], 1.2, seed=46)),
            obj("EnterSmoke", (0, 2.4, -0.6), particles=puff([0.62, 0.42, 0.9, 0.85], 1.0, speed=(1.0, 3.0), seed=47)),
        ],
        "behaviours": [{"type": "ShadowKnifeControl", "particlesExit": "ExitSmoke", "particlesEnter": "EnterSmoke"}],
    }


def chainsaw():
    run = state("Run", [track("Chain", "positionY", [(0, 0), (0.04, 0.12), (0.08, 0)]),
                        track("Motor", "positionX", [(0, -0.04), (0.03, 0.05), (0.06, -0.04)])], loop=True)
    return {
        "objects": [
            obj("Exhaust", (0.9, 8.6, -0.7), rotation=[0, 0, -30],
                particles=stream([0.45, 0.45, 0.5, 0.6], 18, size=(0.4, 0.8), speed=(1.5, 2.5), life=(0.5, 0.9), seed=48)),
            obj("Sparks", (0, -1.1, -0.3), rotation=[0, 0, 180],
                particles=stream([1.0, 0.75, 0.25, 1.0], 45, size=(0.1, 0.22), speed=(4.0, 8.0), life=(0.2, 0.4),
                                 cone=55, gravity=18, additive=True, seed=49)),
        ],
        "animator": animator([run], [], enabled=False),
        "behaviours": [{"type": "ChainSawControl", "particlesMainSystem": "Exhaust", "particlesThrustSystem": "Sparks"}],
    }


def drill():
    spin = state("Spin", [track("Blade/Flutes", "eulerY", [(0, 0), (0.12, 360)])], loop=True)
    return {
        "objects": [
            obj("Flutes", (0, 0.6, 0), parent="Blade", rotation=[0, 0, 0],
                mesh={"type": "box", "size": [0.5, 3.4, 0.12], "color": [0.55, 0.56, 0.6]}),
            obj("Dust", (0, -1.2, -0.2),
                particles=stream([0.7, 0.6, 0.45, 0.8], 30, size=(0.2, 0.45), speed=(2.0, 4.0), life=(0.3, 0.6),
                                 cone=70, gravity=10, seed=85)),
        ],
        "animator": animator([spin], [], enabled=False),
        "behaviours": [{"type": "PerfControl", "particlesThrustSystem": "Dust"}],
    }


def destiny_blade():
    return {
        "objects": [
            obj("Glitter", (0, 5.5, 0),
                particles=stream([1.0, 0.85, 0.35, 1.0], 40, size=(0.12, 0.3), speed=(0.3, 1.0), life=(0.5, 1.0),
                                 shape="sphere", radius=2.0, additive=True, count=80, seed=101)),
        ],
        "behaviours": [{"type": "DestinyControl", "particlesMainSystem": "Glitter"}],
    }


def toucan():
    flap = state("Fly", [track("Wing", "eulerZ", [(0, 0), (0.09, 55), (0.18, 0)])], loop=True)
    hit = state("Hit", [track("Wing", "eulerZ", [(0, 30), (0.2, -8)]), track("Tail", "eulerZ", [(0, 0), (0.1, 12), (0.3, 0)])])
    return {
        "objects": [
            obj("Feathers", (0.6, 8.4, -0.3),
                particles=stream([0.1, 0.1, 0.12, 1.0], 10, size=(0.25, 0.45), speed=(0.5, 1.5), life=(0.6, 1.0),
                                 cone=80, gravity=3, seed=64, shrink=False)),
        ],
        "animator": open_close("Wing", "eulerZ", 0, -12, [flap, hit], [("fly", "Fly"), ("hit", "Hit")],
                               after_open="Fly", hold_closed=["fly"]),
        "behaviours": [{"type": "TucanControl", "particlesMainSystem": "Feathers"}],
        "tuning": animated(),
    }


def flamethrower():
    return {
        "objects": [
            obj("Flame", (0.7, -0.6, -0.3), rotation=[0, 0, -90], active=False,
                particles=stream([1.0, 0.55, 0.12, 0.95], 60, size=(0.35, 0.8), speed=(4.0, 7.0), life=(0.25, 0.45),
                                 cone=14, gravity=-4, additive=True, count=64, emission=True, seed=63)),
            obj("FailSmoke", (-1.5, 7.2, -0.3), active=False,
                particles=stream([0.25, 0.25, 0.28, 0.7], 14, size=(0.6, 1.1), speed=(1.0, 2.0), life=(0.8, 1.4),
                                 cone=20, gravity=-2, emission=True, seed=163)),
        ],
        "behaviours": [{"type": "FlamethrowerControl", "particlesMainGo": "Flame", "particlesFailGo": "FailSmoke"}],
    }


def guitar():
    strum = state("Action", [track("Frets", "scaleX", [(0, 1), (0.05, 1.6), (0.1, 0.7), (0.15, 1.4), (0.2, 1)]),
                             track("Headstock", "eulerZ", [(0, 0), (0.1, 6), (0.25, 0)])])
    return {
        "animator": animator([state("Rest", [track("Frets", "scaleX", [(0, 1)])]), strum],
                             [("reset", "Rest"), ("action", "Action")], [("Action", "Rest")]),
        "behaviours": [{"type": "GuitarControl"}],
    }


def bayonet_rifle():
    fire = state("Fire", [track("Barrel", "positionY", [(0, 6.2), (0.04, 6.7), (0.2, 6.2)]),
                          track("Body", "eulerZ", [(0, 0), (0.04, 4), (0.2, 0)])], events=[(0.02, "Fire")])
    return {
        "objects": [
            obj("MuzzleFlash", (0.55, 2.8, -0.4), rotation=[0, 0, 180], active=False,
                particles=burst([1.0, 0.85, 0.4, 1.0], 14, size=(0.3, 0.7), speed=(3.0, 6.0), life=(0.08, 0.16),
                                additive=True, seed=61)),
            obj("Cartridges", (0.9, 9.8, -0.4), rotation=[0, 0, -70], active=False,
                particles=burst([0.85, 0.65, 0.2, 1.0], 3, size=(0.18, 0.25), speed=(4.0, 6.0), life=(0.8, 1.2),
                                cone=15, gravity=25, seed=62)),
        ],
        "animator": animator([state("Rest", [track("Barrel", "positionY", [(0, 6.2)])]), fire],
                             [("reset", "Rest"), ("fire", "Fire")], [("Fire", "Rest")]),
        "behaviours": [{"type": "GunBayonetControl", "particlesGo": "MuzzleFlash", "cartridgesParticlesGo": "Cartridges",
                        "animStep": STRONG_SWIPE, "fireSound": "bayonetShot"}],
    }


def katana():
    return {"behaviours": [{"type": "NationalKnivesSong", "key": "katanaSong"}]}


def wand():
    return {
        "objects": [
            obj("Sparkles", (0, 8.4, -0.2),
                particles=stream([0.9, 0.8, 1.0, 1.0], 8, size=(0.12, 0.25), speed=(0.3, 0.8), life=(0.6, 1.0),
                                 shape="sphere", radius=0.5, additive=True, emission=True, seed=45)),
        ],
        "behaviours": [{"type": "KnifeIdleSound", "key": "wandIdle"}],
    }


def ice_pick():
    return {
        "objects": [
            obj("Frost", (0.4, 1.2, -0.3), active=False,
                particles=stream([0.8, 0.93, 1.0, 0.7], 16, size=(0.3, 0.6), speed=(0.3, 0.9), life=(0.8, 1.3),
                                 shape="sphere", radius=1.0, gravity=1.5, emission=True, seed=62)),
        ],
        "behaviours": [{"type": "IceaxeControl", "particlesIceGo": "Frost"}],
    }


def glow_blade(color):
    return {
        "objects": [
            obj("GlowCore", (0, 0, -0.32),
                line={"points": [[0, -1.1, 0], [0, 10.4, 0]], "width": 0.42, "color": color, "stripes": 4,
                      "tiling": 0.25}),
        ],
        "behaviours": [{"type": "lightsaber", "object": "GlowCore"}],
    }


def studio_mark():
    ring = "Ring"
    closed = state("Closed", [track(ring, "scaleX", [(0, 1), (0.15, 0.55)]), track(ring, "scaleY", [(0, 1), (0.15, 0.55)])])
    opened = state("Open", [track(ring, "scaleX", [(0, 0.55), (0.12, 1.15), (0.25, 1)]),
                            track(ring, "scaleY", [(0, 0.55), (0.12, 1.15), (0.25, 1)])])
    rest = state("Rest", [track(ring, "scaleX", [(0, 1)]), track(ring, "scaleY", [(0, 1)])])
    return {
        "objects": [
            obj("OpenBurst", (-0.4, 4.2, -0.6),
                particles=burst([0.6, 0.3, 0.9, 1.0], 30, size=(0.2, 0.45), speed=(4.0, 8.0), life=(0.3, 0.6), cone=180,
                                additive=True, seed=125) | {"playOnAwake": False}),
        ],
        "animator": animator([rest, closed, opened], [("reset", "Rest"), ("close", "Closed"), ("open", "Open")],
                             [("Open", "Rest")]),
        "behaviours": [{"type": "QuillmarGamesControl", "force": 2600, "threshold": STRONG_SWIPE,
                        "curveTurbo": [[0, 1], [0.25, 0.8], [0.45, 0]], "curveStop": [[0, 0], [0.3, 1]],
                        "particles": "OpenBurst"}],
    }


def rocket_axe():
    return {
        "objects": [
            obj("RocketFlame", (-0.25, 9.1, 0), rotation=[0, 0, 0],
                particles=stream([1.0, 0.6, 0.15, 1.0], 70, size=(0.3, 0.7), speed=(6.0, 10.0), life=(0.15, 0.3),
                                 cone=10, additive=True, count=48, seed=115)),
        ],
        "behaviours": [{"type": "RocketAxeControl", "startTimer": 0.35, "particlesMainSystem": "RocketFlame",
                        "curve": [[0, 0.2], [0.15, 1], [0.5, 0.6], [0.8, 0]]}],
    }


def power_hammer():
    return {
        "objects": [
            obj("LaserBeam", (0, 0, -0.6), active=False,
                line={"points": [[0, 9.5, 0], [0, 60, 0]], "width": 0.22, "color": [1.0, 0.15, 0.1, 1.0], "stripes": 6,
                      "tiling": 0.1}),
        ],
        "behaviours": [{"type": "VorlaneControl", "laserBeam": "LaserBeam", "force": 60, "threshold": STRONG_SWIPE,
                        "curve": [[0, 0], [0.35, 1.08], [0.5, 1]]}],
    }


def glass_sword():
    glass = [0.75, 0.95, 1.0]
    blade = [(-0.64, 10.9), (0.64, 10.9), (0.64, 2.25), (0, -1.35), (-0.64, 2.25)]
    cuts = [(0.9, 0.35), (3.2, -0.4), (5.4, 0.3), (7.5, -0.35), (9.3, 0.25)]
    objects = [obj("GlassChunks", (0, 0, 0))]
    for i, piece in enumerate(slices(blade, cuts)):
        objects.append(shard(i, piece, 0.2, glass))
    objects.append(shard(6, [(-1.7, 11.05), (1.7, 11.05), (1.7, 11.55), (-1.7, 11.55)], 0.6, [0.8, 0.81, 0.85]))
    objects.append(shard(7, [(-0.4, 11.6), (0.4, 11.6), (0.4, 15.9), (-0.4, 15.9)], 0.7, [0.1, 0.15, 0.35]))
    return {
        "objects": objects,
        "behaviours": [{"type": "GlassSwordControl", "bladeTr": "Blade", "handleTr": "Handle",
                        "glassChunksTr": "GlassChunks"}],
    }


def pizza_cutter():
    return {"behaviours": [{"type": "PizzaControl", "handleTransform": "Handle"}]}


def umbrella():
    return {"animator": open_close("Canopy", "scaleX", 1, 0.35), "tuning": animated()}


def multi_tool():
    states = [state("Rest", [track("Opener", "eulerZ", [(0, 25)]), track("Saw", "eulerZ", [(0, -20)])]),
              state("Closed", [track("Opener", "eulerZ", [(0, 25), (0.15, 0)]), track("Saw", "eulerZ", [(0, -20), (0.15, 0)])]),
              state("Open", [track("Opener", "eulerZ", [(0, 0), (0.15, 32), (0.25, 25)]),
                             track("Saw", "eulerZ", [(0, 0), (0.15, -26), (0.25, -20)])])]
    return {"animator": animator(states, [("reset", "Rest"), ("close", "Closed"), ("open", "Open")], [("Open", "Rest")]),
            "tuning": animated()}


SPECIALS = {
    41: lambda: glow_blade([1.0, 0.35, 0.3, 1.0]),
    42: lambda: glow_blade([0.4, 0.7, 1.0, 1.0]),
    45: wand,
    46: shadow_knife,
    47: chainsaw,
    59: multi_tool,
    60: katana,
    61: bayonet_rifle,
    62: ice_pick,
    63: flamethrower,
    64: toucan,
    65: guitar,
    77: umbrella,
    85: drill,
    88: pizza_cutter,
    97: glass_sword,
    101: destiny_blade,
    107: power_hammer,
    115: rocket_axe,
    125: studio_mark,
}


def special(index):
    """The special block of a catalogue index, or None. A "tuning" entry is merged into the
    weapon's tuning by the caller."""
    make = SPECIALS.get(index)
    return make() if make else None
