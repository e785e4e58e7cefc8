#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the keypad's bitmaps and icon and writes them as XPM text.

The XPM files in calc/resources/ are the reviewable source that the program
compiles in; this script is how they were drawn, so that a change to a legend
or a bevel can be made once here and the pixels stay consistent:

    tools/draw_keypad_bitmaps.py calc/resources [--preview DIR]

Legends are laid out from small hand-drawn glyphs. Each legend is given the
first and last column that its ink must occupy, and the gaps and widenings of
its glyphs; the script stops with an error when they do not end exactly on
the last column.

With --preview, each image is also written as a PNG scaled up 8 times, for
looking at the result.
"""

import argparse
import pathlib
import struct
import sys
import zlib

# Colours, as XPM keys. The keypad bitmaps use these five; the icon adds its
# own and a transparent key.
BLUE = "b"
WHITE = "w"
BLACK = "k"
GREY = "g"  # the shadow grey, RGB(128, 128, 128)
LIGHT = "l"  # the face grey, RGB(192, 192, 192)
NAVY = "n"
TEAL = "t"
CLEAR = " "

RGB = {
    BLUE: (0, 0, 255),
    WHITE: (255, 255, 255),
    BLACK: (0, 0, 0),
    GREY: (128, 128, 128),
    LIGHT: (192, 192, 192),
    NAVY: (0, 0, 128),
    TEAL: (0, 128, 128),
    CLEAR: None,
}

# ---------------------------------------------------------------------------
# Glyphs of the legends: "#" is ink. Each glyph is (rows, first row), the
# first row counted from the cap line of the legend: 0 is the top of a capital
# or an ascender, 2 the top of a lower-case letter, 7 the baseline row, 8 and
# 9 the descender.

GLYPHS = {
    "1": ([".##.", "###.", ".##.", ".##.", ".##.", ".##.", ".##.", "####"], 0),
    "0": [
        ".#####.",
        "##...##",
        "##...##",
        "##...##",
        "##...##",
        "##...##",
        "##...##",
        ".#####.",
    ],
    "e": ([".####.", "##..##", "######", "##....", "##..##", ".####."], 2),
    "y": (["##..##", "##..##", "##..##", "##..##", "##..##", ".#####", "....##", "#####."], 2),
    "pi": (
        [
            "############",
            "..##....##..",
            "..##....##..",
            "..##....##..",
            "..##....##..",
            ".##.....##..",
            "##......###.",
        ],
        1,
    ),
    "->": (["....##..", ".....##.", "########", "########", ".....##.", "....##.."], 2),
    "h": (["##....", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", "##..##"], 0),
    "m": (
        [
            "#########.",
            "##..##..##",
            "##..##..##",
            "##..##..##",
            "##..##..##",
            "##..##..##",
        ],
        2,
    ),
    "s": ([".#####", "##....", ".####.", "....##", "....##", "#####."], 2),
    "i": (["##", "..", "##", "##", "##", "##", "##", "##"], 0),
    "n": (["#####.", "##..##", "##..##", "##..##", "##..##", "##..##"], 2),
    "c": ([".####.", "##..##", "##....", "##....", "##..##", ".####."], 2),
    "o": ([".####.", "##..##", "##..##", "##..##", "##..##", ".####."], 2),
    "t": ([".##..", ".##..", "#####", ".##..", ".##..", ".##..", ".##..", "..###"], 0),
    "a": ([".####.", "....##", ".#####", "##..##", "##..##", ".#####"], 2),
    "p": (["#####.", "##..##", "##..##", "##..##", "##..##", "#####.", "##....", "##...."], 2),
    "d": (["....##", "....##", ".#####", "##..##", "##..##", "##..##", "##..##", ".#####"], 0),
    "g": ([".#####", "##..##", "##..##", "##..##", "##..##", ".#####", "....##", "#####."], 2),
    # The large x of the square legend, cap height.
    "X": (
        [
            "##.....##",
            ".##...##.",
            "..##.##..",
            "...###...",
            "...###...",
            "..##.##..",
            ".##...##.",
            "##.....##",
        ],
        0,
    ),
}
GLYPHS["0"] = (GLYPHS["0"], 0)

# Superscripts, their first row counted from the legend's superscript line.
SUPERSCRIPTS = {
    "x": (["##..##", ".####.", "..##..", ".####.", "##..##"], 0),
    "-": (["###"], 2),
    "1": ([".##", "###", ".##", ".##", ".##"], 0),
    "2": ([".###.", "##.##", "...##", "..##.", ".##..", "#####"], 0),
}


def widen(rows, count, col):
    """The glyph made `count` columns wider by repeating its column `col`."""
    return [row[:col] + row[col] * count + row[col:] for row in rows]


class Image:
    def __init__(self, width, height, ground):
        self.width = width
        self.height = height
        self.px = [[ground] * width for _ in range(height)]

    def set(self, x, y, colour):
        if not (0 <= x < self.width and 0 <= y < self.height):
            sys.exit(f"pixel ({x}, {y}) outside a {self.width} x {self.height} image")
        self.px[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        """Fills columns x0..x1 and rows y0..y1, both inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def blit(self, rows, x0, y0, colour):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == "#":
                    self.set(x0 + dx, y0 + dy, colour)


def place_legend(img, pieces, first_col, last_col, cap_row, sup_row, colour):
    """Draws a legend whose ink must span exactly first_col..last_col.

    Each piece is (glyph, superscript?, gap before it, extra width[, column to
    repeat]); the script stops when the pieces do not add up to the span, so a
    legend cannot drift off its columns unnoticed.
    """
    x = first_col
    for i, piece in enumerate(pieces):
        name, sup, gap, extra = piece[:4]
        rows, top = (SUPERSCRIPTS if sup else GLYPHS)[name]
        if extra:
            col = piece[4] if len(piece) > 4 else len(rows[0]) // 2
            rows = widen(rows, extra, col)
        x += gap if i else 0
        img.blit(rows, x, (sup_row if sup else cap_row) + top, colour)
        x += len(rows[0])
    if x - 1 != last_col:
        sys.exit(f"legend {pieces} ends at column {x - 1}, not {last_col}")


def draw_strips():
    # Square legend: a large x with a superscript 2, columns 191..205, rows 0..11.
    sqr2 = Image(237, 16, BLUE)
    place_legend(sqr2, [("X", False, 0, 0), ("2", True, 1, 0)], 191, 205, 4, 0, WHITE)

    # Legends above the logarithm row, rows 2..13. The arrow grows along its
    # shaft (column 1).
    uplin2 = Image(237, 15, BLUE)
    for pieces, a, b in [
        ([("1", False, 0, 0), ("0", False, 2, 1), ("x", True, 3, 1)], 11, 34),
        ([("e", False, 0, 2), ("x", True, 3, 1)], 54, 71),
        ([("y", False, 0, 2), ("x", True, 3, 1)], 95, 112),
        ([("pi", False, 0, 0)], 141, 152),
        (
            [("->", False, 0, 2, 1), ("h", False, 3, 0), ("m", False, 2, 0), ("s", False, 2, 0)],
            170,
            208,
        ),
    ]:
        place_legend(uplin2, pieces, a, b, 4, 2, WHITE)

    # Legends above the trigonometry row, rows 2..14.
    dnlin2 = Image(237, 16, BLUE)
    inverse = [("-", True, 3, 0), ("1", True, 1, 0)]
    inverse_near = [("-", True, 2, 0), ("1", True, 1, 0)]
    for pieces, a, b in [
        ([("s", False, 0, 1), ("i", False, 1, 0), ("n", False, 1, 1)] + inverse, 5, 32),
        ([("c", False, 0, 1), ("o", False, 1, 1), ("s", False, 1, 0)] + inverse_near, 47, 77),
        ([("t", False, 0, 0), ("a", False, 1, 1), ("n", False, 1, 0)] + inverse_near, 89, 117),
        ([("h", False, 0, 0), ("y", False, 1, 1), ("p", False, 1, 1)], 136, 157),
        (
            [("->", False, 0, 2, 1), ("d", False, 3, 0), ("e", False, 2, 0), ("g", False, 2, 0)],
            171,
            205,
        ),
    ]:
        place_legend(dnlin2, pieces, a, b, 5, 2, WHITE)
    return {"sqr2": sqr2, "uplin2": uplin2, "dnlin2": dnlin2}


# ---------------------------------------------------------------------------
# Key faces: a black frame, then bevels inside it. A bevel of depth d along
# an edge is d lines; the i-th line (0 at the frame) stops i pixels short of
# the far corners, so that the bevels meet in steps as on a raised key.

ENTER_LETTERS = {
    "E": [
        "##########",
        "##########",
        "###.......",
        "###.......",
        "###.......",
        "########..",
        "########..",
        "###.......",
        "###.......",
        "###.......",
        "##########",
        "##########",
    ],
    "N": [
        "###....###",
        "####...###",
        "####...###",
        "#####..###",
        "###.#..###",
        "###.##.###",
        "###.##.###",
        "###..#.###",
        "###..#####",
        "###...####",
        "###...####",
        "###....###",
    ],
    "T": [
        "##########",
        "##########",
        "...####...",
        "...####...",
        "...####...",
        "...####...",
        "...####...",
        "...####...",
        "...####...",
        "...####...",
        "...####...",
        "...####...",
    ],
    "R": [
        "########..",
        "#########.",
        "###...####",
        "###....###",
        "###...####",
        "#########.",
        "########..",
        "###..###..",
        "###...###.",
        "###...###.",
        "###....###",
        "###....###",
    ],
}

SQRT_SIGN = [
    "........#########",
    "........##.......",
    "........##.......",
    ".......##........",
    ".......##........",
    "......##.........",
    "##....##.........",
    ".##..##..........",
    "..##.##..........",
    "...###...........",
    "...###...........",
    "....#............",
]


def key_face(width, height, top, left, right, bottom, light, dark):
    """A key face: frame, then `light` bevels on top/left, `dark` on right/bottom."""
    img = Image(width, height, LIGHT)
    img.fill(0, 0, width - 1, 0, BLACK)
    img.fill(0, height - 1, width - 1, height - 1, BLACK)
    img.fill(0, 0, 0, height - 1, BLACK)
    img.fill(width - 1, 0, width - 1, height - 1, BLACK)
    x0, y0, x1, y1 = 1, 1, width - 2, height - 2
    for i in range(top):
        img.fill(x0, y0 + i, x1 - i, y0 + i, light)
    for i in range(left):
        img.fill(x0 + i, y0, x0 + i, y1 - i, light)
    for i in range(right):
        img.fill(x1 - i, y0 + i, x1 - i, y1, dark)
    for i in range(bottom):
        img.fill(x0 + i, y1 - i, x1, y1 - i, dark)
    return img


def pressed_face(width, height, top, left):
    """A pressed key: frame and a shadow along the top and left only."""
    return key_face(width, height, top, left, 0, 0, GREY, GREY)


def enter_letters(img, dx, dy):
    height, gap = 12, 6
    block = 5 * height + 4 * gap
    x = (img.width - 10) // 2 + dx
    y = (img.height - block) // 2 + dy
    for ch in "ENTER":
        img.blit(ENTER_LETTERS[ch], x, y, BLACK)
        y += height + gap


def sqrt_sign(img, dx, dy):
    w, h = len(SQRT_SIGN[0]), len(SQRT_SIGN)
    img.blit(SQRT_SIGN, (img.width - w) // 2 + dx, (img.height - h) // 2 + dy, BLACK)


def draw_keys():
    # The pressed faces move their content one pixel right and down, as the
    # focus rectangle drawn over a pressed key does.
    entup = key_face(46, 102, top=2, left=3, right=3, bottom=2, light=WHITE, dark=GREY)
    enter_letters(entup, 0, 0)
    entdn = pressed_face(46, 102, top=2, left=3)
    enter_letters(entdn, 1, 1)
    sqrup = key_face(36, 24, top=2, left=2, right=2, bottom=2, light=WHITE, dark=GREY)
    sqrt_sign(sqrup, 0, 0)
    sqrdn = pressed_face(36, 24, top=1, left=1)
    sqrt_sign(sqrdn, 1, 1)
    return {"entup": entup, "entdn": entdn, "sqrup": sqrup, "sqrdn": sqrdn}


def draw_icon():
    """A pocket calculator from the front on a transparent ground."""
    img = Image(32, 32, CLEAR)
    x0, y0, x1, y1 = 5, 1, 26, 30
    img.fill(x0, y0, x1, y1, BLACK)
    img.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, NAVY)
    for x, y in [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]:
        img.set(x, y, CLEAR)  # rounded corners
    img.fill(8, 4, 23, 9, GREY)  # display with a dark rim
    img.fill(9, 5, 22, 8, LIGHT)
    for row in range(5):
        for col in range(4):
            x, y = 8 + col * 4, 13 + row * 3
            img.fill(x, y, x + 2, y + 1, TEAL)
    return {"calc_icon": img}


# ---------------------------------------------------------------------------
# Output.


def xpm_text(name, img):
    used = sorted({c for row in img.px for c in row})
    lines = [
        "/* XPM */",
        "/* SPDX-License-Identifier: MIT */",
        f"static const char* const {name}_xpm[] = {{",
    ]
    lines.append(f'"{img.width} {img.height} {len(used)} 1",')
    for key in used:
        rgb = RGB[key]
        value = "None" if rgb is None else "#%02X%02X%02X" % rgb
        lines.append(f'"{key} c {value}",')
    rows = ['"' + "".join(row) + '"' for row in img.px]
    lines.append(",\n".join(rows))
    lines.append("};")
    return "\n".join(lines) + "\n"


def png_bytes(img, scale):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = bytearray()
    for row in img.px:
        line = bytearray()
        for key in row:
            rgb = RGB[key] or (255, 0, 255)  # transparent shows as magenta
            line += bytes(rgb) * scale
        for _ in range(scale):
            raw += b"\0" + line
    w, h = img.width * scale, img.height * scale
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        + chunk(b"IEND", b"")
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("outdir", type=pathlib.Path)
    parser.add_argument("--preview", type=pathlib.Path)
    args = parser.parse_args()
    images = {**draw_strips(), **draw_keys(), **draw_icon()}
    for name, img in images.items():
        (args.outdir / f"{name}.xpm").write_text(xpm_text(name, img))
        if args.preview:
            args.preview.mkdir(parents=True, exist_ok=True)
            (args.preview / f"{name}.png").write_bytes(png_bytes(img, 8))


if __name__ == "__main__":
    main()
