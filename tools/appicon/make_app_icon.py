#!/usr/bin/env python3
"""Draws data/app_icon.png, the game's icon (the notifications' large icon and the desktop
entry's): a weapon stuck in a target on the game's navy, with its spin trail in gold.
Plain Python (zlib for the PNG), 4x4 samples a pixel: python3 tools/appicon/make_app_icon.py"""
import math
import os
import struct
import zlib

SIZE = 256
SAMPLES = 4
NAVY_DEEP = (28, 36, 72)
NAVY_LIGHT = (58, 74, 140)
CREAM = (255, 248, 236)
ORANGE = (255, 122, 69)
RED = (235, 84, 96)
GOLD = (255, 205, 40)
STEEL_LIGHT = (236, 240, 248)
STEEL_DARK = (150, 160, 182)
HANDLE = (120, 64, 40)
HANDLE_LIGHT = (170, 98, 58)
GUARD = (255, 176, 32)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rounded_box(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def segment(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t), t


# The weapon lies along this axis: tip in the target, pommel up and left.
ANGLE = math.radians(42)
UX, UY = math.cos(ANGLE), math.sin(ANGLE)  # from pommel to tip
VX, VY = -UY, UX
TIP = (170.0, 168.0)
TARGET = (172.0, 170.0)


def along(x, y):
    """Coordinates along the weapon (from the tip backwards) and across it."""
    dx, dy = x - TIP[0], y - TIP[1]
    return -(dx * UX + dy * UY), dx * VX + dy * VY


def shade(x, y):
    """The colour and coverage of the icon at a sample point (y down)."""
    # Background: the rounded square with a soft light at the upper left.
    d = rounded_box(x, y, 128, 128, 124, 124, 56)
    if d > 0:
        return None
    glow = math.hypot(x - 96, y - 80) / 190
    color = mix(NAVY_LIGHT, NAVY_DEEP, glow)
    # A thin rim keeps the square crisp on light and dark panels.
    if d > -4:
        color = mix(color, (90, 108, 190), (d + 4) / 4 * 0.6)

    # The spin trail: three arcs of a circle about the weapon's turn, fading toward the back.
    r = math.hypot(x - 104, y - 122)
    a = math.atan2(y - 122, x - 104)
    for radius, width, start, end in ((96, 7, 3.75, 5.55), (81, 5, 3.95, 5.4), (66, 3.5, 4.15, 5.25)):
        ang = a if a > 0 else a + 2 * math.pi
        if start <= ang <= end and abs(r - radius) < width:
            fade = (ang - start) / (end - start)
            edge = 1 - abs(r - radius) / width
            color = mix(color, GOLD, min(1, edge * 1.6) * (0.25 + 0.75 * fade))

    # The target: rings of cream, orange and red with a dark rim and a shadow below.
    tr = math.hypot(x - TARGET[0], y - TARGET[1])
    sh = math.hypot((x - TARGET[0] - 6) / 1.0, (y - TARGET[1] - 10) / 1.0)
    if sh < 64:
        color = mix(color, (12, 16, 36), 0.45 * min(1, (64 - sh) / 8))
    if tr < 62:
        rings = [(62, (96, 52, 36)), (57, CREAM), (46, ORANGE), (35, CREAM), (24, RED), (13, CREAM), (6, RED)]
        ring = rings[0][1]
        for radius, c in rings:
            if tr < radius:
                ring = c
        # A light from the upper left.
        lit = 0.12 * ((TARGET[0] - x) + (TARGET[1] - y)) / 62
        ring = mix(ring, (255, 255, 255) if lit > 0 else (0, 0, 0), abs(lit))
        color = ring

    # The weapon: blade (the tip is hidden in the target), guard, handle and pommel.
    s, t = along(x, y)
    blade_len, guard_at, handle_len = 92, 98, 50
    if -2 < s < blade_len:
        half = 13 * min(1, (s + 2) / 30) if s < 28 else 13 - 2 * (s - 28) / (blade_len - 28)
        if abs(t) < half and s > 8:
            color = mix(STEEL_DARK, STEEL_LIGHT, 0.5 + 0.5 * (t / half))
            if abs(t - half * 0.45) < 1.2:
                color = mix(color, (255, 255, 255), 0.8)
    if blade_len - 2 < s < guard_at + 4 and abs(t) < 24:
        dd = rounded_box(s, t, (blade_len + guard_at + 2) / 2, 0, (guard_at + 6 - blade_len) / 2, 24, 5)
        if dd < 0:
            color = mix(GUARD, (255, 230, 150), 0.5 + 0.5 * (t / 24))
    if guard_at + 2 < s < guard_at + handle_len and abs(t) < 9:
        color = mix(HANDLE, HANDLE_LIGHT, 0.5 + 0.5 * (t / 9))
        if int((s - guard_at) / 8) % 2 == 0 and abs(t) < 8:
            color = mix(color, (80, 40, 26), 0.35)
    pd = math.hypot(s - (guard_at + handle_len + 4), t)
    if pd < 12:
        color = mix(GUARD, (255, 236, 170), 0.5 + 0.5 * (t / 12))
    # The weapon's shadow on the target, where the blade enters.
    if tr < 57 and 0 < s < 14 and 13 < t < 20:
        color = mix(color, (0, 0, 0), 0.25)
    return color


def render():
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            acc[i] += c[i]
            if covered:
                row += bytes(int(round(acc[i] / covered)) for i in range(3))
                row.append(int(round(255 * covered / (SAMPLES * SAMPLES))))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "app_icon.png")
    with open(out, "wb") as f:
        f.write(png(render()))
    print("wrote", os.path.normpath(out))
