#!/usr/bin/env python3
"""Searches swipes that climb the Trees branches in the headless game and writes the input
script tests/modes/data/TreesClimb.jsonl. A returning player with Trees open opens the modes
screen, drags the carousel to the Trees card and taps it; then, step by step, every swipe of a
grid is tried from the script so far, and the one that sticks highest on a new branch is kept.

    python3 tools/treesgen/climbsearch.py build/app/thunk [--seed 7] [--steps 6]

Run from the repository root."""
import argparse
import concurrent.futures
import json
import os
import sqlite3
import subprocess
import tempfile

RECORDS = {
    "save1": {"coins": 50, "swipeTutor": True, "gameVisit": 3, "allWeapons": [2, 3, 4, 5, 6, 7]},
    "save7": {"policyAgree": True},
    "save12": {"firstDateState": 38, "arcadeLevelUnlocked": True, "climbLevelUnlocked": True},
    # The day's prize taken at the headless clock's start, so play starts at once.
    "save5": {"dailyPrizeLastDay": {"value": 134117424000000000}},
}
STEP = 150          # frames from one swipe to the next
FIRST = 160         # the first swipe's frame, after the carousel


def line(frame, kind, x=None, y=None):
    d = {"frame": frame, "type": kind}
    if x is not None:
        d["x"], d["y"] = round(x, 1), round(y, 1)
    return json.dumps(d, separators=(",", ":"))


def carousel():
    # The down bar's modes button.
    out = [line(20, "down", 670, 1770), line(22, "up", 670, 1770)]
    for base in (40, 90):
        out.append(line(base, "down", 540, 900))
        out += [line(base + i, "drag", 540 - 300 * i / 6, 900) for i in range(1, 7)]
        out.append(line(base + 7, "up", 240, 900))
    return out + [line(140, "down", 540, 900), line(142, "up", 540, 900)]


def swipe(frame, dx, dy, x=540, y=1400):
    out = [line(frame, "down", x, y)]
    out += [line(frame + i, "drag", x + dx * i / 6, y - dy * i / 6) for i in range(1, 7)]
    return out + [line(frame + 7, "up", x + dx, y - dy)]


def profile(path):
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE IF NOT EXISTS Preferences (key TEXT PRIMARY KEY, value TEXT)")
    for key, value in RECORDS.items():
        db.execute("INSERT OR REPLACE INTO Preferences VALUES (?, ?)", (key, json.dumps(value)))
    db.commit()
    db.close()


def run(binary, data, seed, lines, frames):
    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "prefs.sqlite")
        profile(prefs)
        with open(os.path.join(d, "input.jsonl"), "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([binary, "--headless", "--skip-splash", "--frames", str(frames), "--seed", str(seed), "--profile", prefs,
                        "--home", os.path.join(d, "home"), "--data", data, "--input", os.path.join(d, "input.jsonl"),
                        "--dump", os.path.join(d, "dump.json"), "--log", os.path.join(d, "log.txt")],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            with open(os.path.join(d, "dump.json")) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--data", default="data")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--steps", type=int, default=6)
    ap.add_argument("--out", default="tests/modes/data/TreesClimb.jsonl")
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    lines = carousel()
    grid = [(dx, dy) for dx in range(-300, 301, 50) for dy in range(250, 1001, 50)]
    height, visited = -1e9, []
    for step in range(args.steps):
        frame = FIRST + step * STEP
        def attempt(c):
            dump = run(args.binary, args.data, args.seed, lines + swipe(frame, *c), frame + STEP)
            trees = dump.get("trees", {})
            weapon = dump.get("weapon", {})
            ok = dump.get("gameState") == 0 and trees.get("sticks") == step + 1 and trees.get("rebuilds", 0) == 0
            position = weapon.get("position", [0, -1e9, 0])
            return c, ok, position[1], position[0] < 0
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(attempt, grid))
        good = [r for r in results if r[1]]
        if not good:
            print(f"step {step}: no swipe sticks")
            break
        # The gentlest swipe onto a branch not stuck into yet (none on its side within a face's
        # height) and not lower than the last, else the highest landing.
        def new(r):
            return all(side != r[3] or abs(y - r[2]) >= 5.5 for y, side in visited)
        higher = [r for r in good if new(r) and r[2] >= height - 1]
        if higher:
            best = min(higher, key=lambda r: (r[0][1], abs(r[0][0]), -r[2]))
        else:
            best = max(good, key=lambda r: (round(r[2], 1), -abs(r[0][0]) - r[0][1]))
        height = best[2]
        visited.append((best[2], best[3]))
        print(f"step {step}: swipe {best[0]} sticks at y {best[2]:.1f} ({len(good)} of {len(grid)} stick)")
        lines += swipe(frame, *best[0])
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
