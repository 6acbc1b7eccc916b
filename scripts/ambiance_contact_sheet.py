#!/usr/bin/env python3
"""Plays a level of every ambiance in a window (under xvfb-run) and lays the screenshots
out side by side in one picture: docs/screenshots/ambiances.png.

    xvfb-run -a -s "-screen 0 540x960x24" python3 scripts/ambiance_contact_sheet.py

The themes come in the order of their cycle, the bonus levels' theme last; each shot is
taken from the steering bot's run, a few seconds into the level. Needs the release build
(build/release/fortune-sprint).
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(REPO, "build", "release", "fortune-sprint")
OUT = os.path.join(REPO, "docs", "screenshots", "ambiances.png")
SIZE = (540, 960)
LEVELS_PER_THEME = 4
THEMES = 6
BONUS_LEVEL = 2  # the first bonus level (tuning/progression.json)
FRAMES = 420
COLUMNS = 4


def read_png(path):
    """Width, height and rows of RGB pixels of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise ValueError("%s: only 8-bit RGB or RGBA pictures are read" % path)
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line if channels == 3 else
                          b"".join(line[i:i + 3] for i in range(0, stride, 4))))
        previous = line
    return width, height, rows


def half(width, height, rows):
    """The picture at half its size (each 2 x 2 block averaged)."""
    out = []
    for y in range(0, height - 1, 2):
        a, b = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            for c in range(3):
                i, j = 3 * x + c, 3 * (x + 1) + c
                line.append((a[i] + a[j] + b[i] + b[j]) // 4)
        out.append(bytes(line))
    return width // 2, height // 2, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8,
                                                                   2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def shoot(level, data, path):
    """A screenshot of the bot's run of `level`, with the player data in `data`."""
    subprocess.run([GAME, "--content", os.path.join(REPO, "content"), "--size", "%dx%d" % SIZE,
                    "--level", str(level), "--autoplay", "1", "--frames", str(FRAMES), "--seed",
                    "1", "--data-dir", data, "--no-save", "--screenshot", path],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    if not os.path.exists(GAME):
        sys.exit("build the game first: cmake --preset release && cmake --build --preset "
                 "release --target fortune-sprint")
    # The first block's last level: its first two are too short for a shot this late.
    levels = [i * LEVELS_PER_THEME + (3 if i == 0 else 0) for i in range(THEMES)]
    levels.append(BONUS_LEVEL)
    with tempfile.TemporaryDirectory() as scratch:
        data = os.path.join(scratch, "data")
        # One level played headless answers the consent question, which would cover the shots.
        subprocess.run([GAME, "--content", os.path.join(REPO, "content"), "--headless",
                        "--autoplay", "1", "--seed", "1", "--data-dir", data], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        tiles = []
        for level in levels:
            path = os.path.join(scratch, "level_%d.png" % level)
            shoot(level, data, path)
            tiles.append(half(*read_png(path)))
    width, height = tiles[0][0], tiles[0][1]
    columns = COLUMNS
    lines = (len(tiles) + columns - 1) // columns
    gap = 6
    sheet_w = columns * width + (columns + 1) * gap
    background = bytes([30, 20, 50])
    sheet = [bytearray(background * sheet_w) for _ in range(lines * height + (lines + 1) * gap)]
    for k, (_, _, rows) in enumerate(tiles):
        x0 = gap + (k % columns) * (width + gap)
        y0 = gap + (k // columns) * (height + gap)
        for y, row in enumerate(rows):
            sheet[y0 + y][3 * x0:3 * (x0 + width)] = row
    write_png(OUT, sheet_w, len(sheet), [bytes(r) for r in sheet])
    print("wrote", os.path.relpath(OUT, REPO), "from levels", levels)


if __name__ == "__main__":
    main()
