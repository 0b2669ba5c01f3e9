#!/usr/bin/env python3
"""Searches the player's swipes that climb Fight level 0 in the headless game and writes the
input script tests/bots/data/FightClimb.jsonl, the script of the Fight end-to-end test. A
returning player with Fight open picks it on the modes carousel and taps the banner; then,
throw by throw, every swipe of a grid is tried from the script so far and the gentlest one
that sticks on the wanted platform is kept: the next one, then two further (a skip), then the
goal. The opponent plays by the test's bot data (the game's, with curves that replay the
recordings only while the player is ahead and a lag of 0.5 s): it follows and never leads.

    python3 tools/botrecorder/fightclimb.py build/app/thunk [--seed 7]

Run from the repository root; rerun it when the level, the weapon or the throw changes."""
import argparse
import concurrent.futures
import json
import os
import sqlite3
import subprocess
import tempfile

RECORDS = {
    "save1": {"coins": 50, "swipeTutor": True, "gameVisit": 3, "allWeapons": list(range(2, 18))},
    "save7": {"policyAgree": True},
    "save12": {"firstDateState": 38, "arcadeLevelUnlocked": True, "climbLevelUnlocked": True,
               "targetLevelUnlocked": True, "raceLevelUnlocked": True},
    # The day's prize taken at the headless clock's start, so play starts at once.
    "save5": {"dailyPrizeLastDay": {"value": 134117424000000000}, "fightLevelUnlocked": True},
}
BANNER = 340        # the banner's tap
FIRST = 480         # the first swipe, after the 2 s countdown
STEP = 150          # frames from one swipe to the next
TARGETS = [1, 3, 4]  # the platform index each throw must reach (4: the goal of level 0)


def line(frame, kind, x=None, y=None, **extra):
    d = {"frame": frame, "type": kind}
    if x is not None:
        d["x"], d["y"] = round(x, 1), round(y, 1)
    d.update(extra)
    return json.dumps(d, separators=(",", ":"))


def opening():
    # The down bar's modes button, five drags of one card each to Fight, its tap, the banner.
    out = [line(20, "down", 670, 1770), line(22, "up", 670, 1770)]
    for k in range(5):
        f = 40 + 50 * k
        out.append(line(f, "down", 540, 900))
        out += [line(f + i, "drag", 540 - 50 * i, 900) for i in range(1, 7)]
        out.append(line(f + 7, "up", 240, 900))
    out += [line(300, "down", 540, 900), line(302, "up", 540, 900)]
    return out + [line(BANNER, "tap", target="Screens/FightCanvas/FightBossMessage")]


def swipe(frame, dx, dy, x=540, y=1400):
    out = [line(frame, "down", x, y)]
    out += [line(frame + i, "drag", x + dx * i / 6, y - dy * i / 6) for i in range(1, 7)]
    return out + [line(frame + 7, "up", x + dx, y - dy)]


def data_root(d, bots):
    # The game's data with the test's bot data in place of BotsData/Bots.json.
    root = os.path.join(d, "data")
    os.makedirs(os.path.join(root, "BotsData"))
    for name in os.listdir("data"):
        if name != "BotsData":
            os.symlink(os.path.abspath(os.path.join("data", name)), os.path.join(root, name))
    os.symlink(os.path.abspath("data/BotsData/BotsData.json"), os.path.join(root, "BotsData", "BotsData.json"))
    with open(os.path.join(root, "BotsData", "Bots.json"), "w") as f:
        json.dump(bots, f)
    return root


def run(binary, bots, seed, lines, frames):
    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "prefs.sqlite")
        db = sqlite3.connect(prefs)
        db.execute("CREATE TABLE IF NOT EXISTS Preferences (key TEXT PRIMARY KEY, value TEXT)")
        for key, value in RECORDS.items():
            db.execute("INSERT OR REPLACE INTO Preferences VALUES (?, ?)", (key, json.dumps(value)))
        db.commit()
        db.close()
        with open(os.path.join(d, "input.jsonl"), "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([binary, "--headless", "--frames", str(frames), "--seed", str(seed), "--profile", prefs,
                        "--home", os.path.join(d, "home"), "--data", data_root(d, bots),
                        "--input", os.path.join(d, "input.jsonl"), "--dump", os.path.join(d, "dump.json"),
                        "--log", os.path.join(d, "log.txt")],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            with open(os.path.join(d, "dump.json")) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--out", default="tests/bots/data/FightClimb.jsonl")
    ap.add_argument("--jobs", type=int, default=3)
    args = ap.parse_args()
    with open("data/BotsData/Bots.json") as f:
        bots = json.load(f)
    bots.update(difficultyCurve=[[0, -1000]], losingCurve=[[0, 1000]], lagTimeCurve=[[0, 0.5]])
    lines = opening()
    grid = [(dx, dy) for dx in range(0, 501, 25) for dy in range(200, 1001, 50)]
    for step, target in enumerate(TARGETS):
        frame = FIRST + step * STEP
        goal = step + 1 == len(TARGETS)

        def attempt(c):
            dump = run(args.binary, bots, args.seed, lines + swipe(frame, *c), frame + STEP)
            fight = dump.get("fight", {})
            ok = dump.get("gameState") == 0 and not dump.get("weapon", {}).get("gameOver", True)
            ok = ok and fight.get("roundsLost") == 0
            ok = ok and (fight.get("roundsWon") == 1 if goal else fight.get("curPlatformIndex") == target)
            return c, ok

        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            good = [c for c, ok in pool.map(attempt, grid) if ok]
        if not good:
            raise SystemExit(f"throw {step}: no swipe reaches platform {target}")
        # The middle of the sticking swipes of the gentlest height, so a small change keeps it.
        dy = min(c[1] for c in good)
        row = sorted(c[0] for c in good if c[1] == dy)
        best = (row[len(row) // 2], dy)
        print(f"throw {step}: swipe {best} reaches platform {target} ({len(good)} of {len(grid)})")
        lines += swipe(frame, *best)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
