#!/usr/bin/env python3
"""Searches, level by level, swipes that win the Boom levels in the headless game and writes
the input scripts tests/boom/data/LevelNN.jsonl. A returning player with every mode open and
the saved Boom level at the level opens the modes screen, drags the carousel to the Boom card
and taps it; then swipes of a grid are tried from the script so far: a swipe that sets the TNT
off ends the search, else the one that stuck and broke the most (or cost no attempt) is kept,
up to the level's three attempts. The script then taps the win window's plain button.

    python3 tools/boomlevels/winsearch.py build/app/thunk [--levels 1,5] [--jobs 3]

Run from the repository root."""
import argparse
import concurrent.futures
import json
import os
import sqlite3
import subprocess
import tempfile

FIRST = 420         # the first swipe's frame, once Boom is in play
STEP = 200          # frames from one swipe to the next (a stick comes back after 1 s)
WIN_WAIT = 300      # frames from the TNT going off to the win window (1 s + 3 s, and slack)
SWIPES = 3          # the level's attempts
TAKE = "Screens/BoomCanvas/WinRoundWindow/Card/TakeButton"
CLAIM = "Screens/BoomCanvas/WinBattleWindow/Card/ClaimButton"


def records(level):
    return {
        "save1": {"coins": 50, "swipeTutor": True, "gameVisit": 3, "allWeapons": [2, 3, 4, 5, 6, 7]},
        "save7": {"policyAgree": True},
        "save8": {"boomLevel": level},
        "save12": {"firstDateState": 38, "arcadeLevelUnlocked": True, "climbLevelUnlocked": True,
                   "targetLevelUnlocked": True, "raceLevelUnlocked": True, "boomLevelUnlocked": True},
        # The day's prize taken at the headless clock's start, so play starts at once.
        "save5": {"dailyPrizeLastDay": {"value": 134117424000000000}, "fightLevelUnlocked": True},
    }


def line(frame, kind, x=None, y=None, **extra):
    d = {"frame": frame, "type": kind}
    if x is not None:
        d["x"], d["y"] = round(x, 1), round(y, 1)
    d.update(extra)
    return json.dumps(d, separators=(",", ":"))


def carousel():
    # The down bar's modes button, six cards from Meditation to Boom, a tap on the centred card.
    out = [line(20, "down", 670, 1770), line(22, "up", 670, 1770)]
    for k in range(6):
        base = 40 + 50 * k
        out.append(line(base, "down", 540, 900))
        out += [line(base + i, "drag", 540 - 300 * i / 6, 900) for i in range(1, 7)]
        out.append(line(base + 7, "up", 240, 900))
    return out + [line(360, "down", 540, 900), line(362, "up", 540, 900)]


def swipe(frame, dx, dy, x=540, y=1400):
    out = [line(frame, "down", x, y)]
    out += [line(frame + i, "drag", x + dx * i / 6, y - dy * i / 6) for i in range(1, 7)]
    return out + [line(frame + 7, "up", x + dx, y - dy)]


def profile(path, level):
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE IF NOT EXISTS Preferences (key TEXT PRIMARY KEY, value TEXT)")
    for key, value in records(level).items():
        db.execute("INSERT OR REPLACE INTO Preferences VALUES (?, ?)", (key, json.dumps(value)))
    db.commit()
    db.close()


def run(binary, data, seed, level, lines, frames):
    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "prefs.sqlite")
        profile(prefs, level)
        with open(os.path.join(d, "input.jsonl"), "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([binary, "--headless", "--frames", str(frames), "--seed", str(seed), "--profile", prefs,
                        "--home", os.path.join(d, "home"), "--data", data, "--input", os.path.join(d, "input.jsonl"),
                        "--dump", os.path.join(d, "dump.json"), "--log", os.path.join(d, "log.txt")],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            with open(os.path.join(d, "dump.json")) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}


def search(args, level, count, guess):
    lines = carousel()
    start = run(args.binary, args.data, args.seed, level, lines, FIRST - 1)
    boom = start.get("boom", {})
    if start.get("mode") != "Boom" or boom.get("boomLevel") != level:
        print(f"level {level + 1}: the carousel did not reach Boom ({start.get('mode')})")
        return None, guess
    grid = [(dx, dy) for dx in range(-80, 721, 40) for dy in range(80, 1201, 40)]
    attempts, points = 3, 0
    for step in range(args.swipes):
        frame = FIRST + step * STEP

        def attempt(c):
            dump = run(args.binary, args.data, args.seed, level, lines + swipe(frame, *c), frame + STEP - 1)
            b = dump.get("boom", {})
            play = dump.get("play", {})
            return c, b.get("exploded", False), play.get("boomAttempt", 0), play.get("actualScore", 0)

        # Nearest the last winning swipe first; the first that sets the TNT off wins.
        order = sorted(grid, key=lambda c: (c[0] - guess[0]) ** 2 + (c[1] - guess[1]) ** 2)
        results, win = [], None
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for i in range(0, min(len(order), args.tries), args.jobs):
                batch = list(pool.map(attempt, order[i:i + args.jobs]))
                results += batch
                wins = [r for r in batch if r[1]]
                if wins:
                    win = max(wins, key=lambda r: r[2])
                    break
        if win:
            lines += swipe(frame, *win[0])
            print(f"level {level + 1}: swipe {step + 1} {win[0]} sets the TNT off ({win[2]} attempts left, "
                  f"{len(results)} tried)", flush=True)
            # The win window opens 4 s after the TNT's trigger; its plain button pays and moves on.
            tap = frame + STEP + WIN_WAIT
            lines.append(line(tap, "tap", target=CLAIM if level + 1 == count else TAKE))
            return lines, win[0]
        # No win: the swipe that keeps the most attempts and scores the most.
        keep = max(results, key=lambda r: (r[2], r[3], -r[0][1]))
        if keep[2] <= 0 or (keep[2] <= attempts and keep[3] <= points):
            break
        attempts, points = keep[2], keep[3]
        lines += swipe(frame, *keep[0])
        print(f"level {level + 1}: swipe {step + 1} {keep[0]} keeps {keep[2]} attempts, {keep[3]} points",
              flush=True)
    print(f"level {level + 1}: no winning swipes found", flush=True)
    return None, guess


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--data", default="data")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--levels", default="", help="1-based level numbers, comma-separated (default: all)")
    ap.add_argument("--out", default="tests/boom/data")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--tries", type=int, default=90, help="swipes tried at each step")
    ap.add_argument("--swipes", type=int, default=6, help="swipes at most a level")
    args = ap.parse_args()
    with open(os.path.join(args.data, "Boom", "Levels.json")) as f:
        count = len(json.load(f)["levels"])
    wanted = [int(n) - 1 for n in args.levels.split(",") if n] or list(range(count))
    os.makedirs(args.out, exist_ok=True)
    failed = 0
    guess = (160, 160)
    for level in wanted:
        lines, guess = search(args, level, count, guess)
        if lines is None:
            failed += 1
            continue
        with open(os.path.join(args.out, "Level%02d.jsonl" % (level + 1)), "w") as f:
            f.write("\n".join(lines) + "\n")
    raise SystemExit(1 if failed else 0)


if __name__ == "__main__":
    main()
