"""The special weapons' parts: extra child objects (particles, beams, shards), animators and
the weapon parts with their scene-set fields, as the "special" block of a weapon file."""


def puff(color, size=1.0, count=40, speed=(2.0, 4.5), life=(0.5, 0.9), gravity=0.0, seed=1):
    """A burst-only cloud: nothing plays by itself, parts emit it."""
    return {"duration": 1, "looping": False, "playOnAwake": False, "rate": 0, "lifetime": life[0], "lifetimeMax": life[1],
            "speed": speed[0], "speedMax": speed[1], "size": 0.6 * size, "sizeMax": 1.3 * size, "color": color,
            "gravity": gravity, "maxParticles": count, "shape": "sphere", "radius": 0.6 * size, "shrink": True,
            "seed": seed}


def shadow_knife():
    return {
        "objects": [
            {"name": "ExitSmoke", "position": [0, 2.4, -0.6], "particles": puff([0.32, 0.16, 0.48, 0.9], 1.2, seed=46)},
            {"name": "EnterSmoke", "position": [0, 2.4, -0.6],
             "particles": puff([0.62, 0.42, 0.9, 0.85], 1.0, speed=(1.0, 3.0), seed=47)},
        ],
        "behaviours": [{"type": "ShadowKnifeControl", "particlesExit": "ExitSmoke", "particlesEnter": "EnterSmoke"}],
    }


SPECIALS = {
    46: shadow_knife,
}


def special(index):
    """The special block of a catalogue index, or None."""
    make = SPECIALS.get(index)
    return make() if make else None
