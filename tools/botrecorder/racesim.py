#!/usr/bin/env python3
"""Races the Fight opponent's curves of data/BotsData/Bots.json against a model player and
prints the player's share of won rounds on each level, for players who stick 60, 75 and 90
in 100 throws. The timings are the headless game's: a recorded throw lands 0.5 s after it
leaves, a miss is back 1.2 s after it leaves (0.5 s of it the restart); the lag before a throw
is uniform from 0.5 s to the curve's value. The model player throws every 2.0 to 2.8 s and
loses 1 s more on a miss. The curves are tuned so the first levels are won about 9 times in
10 by the middle player and the last are close races.

    python3 tools/botrecorder/racesim.py [--rounds 3000]

Run from the repository root."""
import argparse
import json
import random

REPLAY_FLIGHT = 0.5
MISS_FLIGHT = 1.2
MIN_LAG = 0.5


def evaluate(curve, x):
    if x <= curve[0][0]:
        return curve[0][1]
    for (x0, y0), (x1, y1) in zip(curve, curve[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return curve[-1][1]


def race(level, marks, curves, stick, rng):
    difficulty, losing, lag = (evaluate(c, level) for c in curves)
    p = b = 0

    def player_throw():
        return rng.uniform(2.0, 2.8)

    def ready():
        r = rng.randrange(100)
        return losing < r if p < b else difficulty > r if p == b else True

    def bot_throw(replay):
        return rng.uniform(MIN_LAG, lag) + (REPLAY_FLIGHT if replay else MISS_FLIGHT)

    t_player = player_throw()
    replay = ready()
    t_bot = bot_throw(replay)
    while True:
        if t_player <= t_bot:
            if rng.random() < stick:
                p += 1
                if p >= marks:
                    return True
                t_player += player_throw()
            else:
                t_player += player_throw() + 1.0
        else:
            if replay:
                b += 1
                if b >= marks:
                    return False
            replay = ready()
            t_bot += bot_throw(replay)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=3000)
    args = ap.parse_args()
    with open("data/BotsData/Bots.json") as f:
        bots = json.load(f)
    with open("data/Fight/FightLevels.json") as f:
        marks = [len(level["platforms"]) for level in json.load(f)["levels"]]  # the goal is the last
    curves = (bots["difficultyCurve"], bots["losingCurve"], bots["lagTimeCurve"])
    rng = random.Random(1)
    for stick in (0.6, 0.75, 0.9):
        shares = [sum(race(l, m, curves, stick, rng) for _ in range(args.rounds)) / args.rounds
                  for l, m in enumerate(marks)]
        print(f"sticks {stick:.2f}: " + " ".join(f"{s:.2f}" for s in shares))


if __name__ == "__main__":
    main()
