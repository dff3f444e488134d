#!/usr/bin/python3
"""An independent reference for leddot-cli's font tables.

Draws 200 GB2312 level-1 ideographs with PIL in the Sharp face (the bitmap strike of
WenQuanYi Zen Hei Sharp at 16 px), packs them in every scan order and bit order, and checks
that `leddot-cli font` gives the very same bytes.

    pil_reference.py LEDDOT_CLI [--count N]

Exit status 0 when every order matches, 1 otherwise.
"""
import random
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
SIZE = 16
CELL = 16


def sharp_face():
    for index in range(3):
        face = ImageFont.truetype(FONT_FILE, SIZE, index=index)
        if face.getname()[0] == "WenQuanYi Zen Hei Sharp":
            return face
    sys.exit("the Sharp face is not in " + FONT_FILE)


def level1_characters(count, seed=26):
    chars = []
    for row in range(0xB0, 0xD8):
        for cell in range(0xA1, 0xFF):
            if row == 0xD7 and cell > 0xF9:
                continue
            chars.append(bytes([row, cell]).decode("gb2312"))
    assert len(chars) == 3755
    return random.Random(seed).sample(chars, count)


def glyph(face, ch):
    """The glyph's dots, rows of 0/1: the em square fills the cell, the baseline 0.88 em down."""
    image = Image.new("1", (CELL, CELL), 0)
    draw = ImageDraw.Draw(image)
    draw.fontmode = "1"
    advance = round(face.getlength(ch))
    x = (CELL - advance) // 2
    baseline = (CELL - SIZE) // 2 + round(0.88 * SIZE)
    draw.text((x, baseline), ch, font=face, fill=1, anchor="ls")
    return [[1 if image.getpixel((x, y)) else 0 for x in range(CELL)] for y in range(CELL)]


def pack(dots, order, lsb):
    h, w = len(dots), len(dots[0])

    def byte(cells):
        value = 0
        for k, (x, y) in enumerate(cells):
            if x < w and y < h and dots[y][x]:
                value |= (1 << k) if lsb else (0x80 >> k)
        return value

    across = lambda x0, y: byte([(x0 + k, y) for k in range(8)])
    down = lambda x, y0: byte([(x, y0 + k) for k in range(8)])
    bands_w, bands_h = (w + 7) // 8, (h + 7) // 8
    if order == "rows":
        return [across(8 * b, y) for y in range(h) for b in range(bands_w)]
    if order == "columns":
        return [down(x, 8 * b) for x in range(w) for b in range(bands_h)]
    if order == "row-bands":
        return [down(x, 8 * b) for b in range(bands_h) for x in range(w)]
    if order == "column-bands":
        return [across(8 * b, y) for b in range(bands_w) for y in range(h)]
    raise ValueError(order)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    count = int(sys.argv[sys.argv.index("--count") + 1]) if "--count" in sys.argv else 200
    face = sharp_face()
    chars = level1_characters(count)
    glyphs = [glyph(face, ch) for ch in chars]
    failures = 0
    for order in ("rows", "columns", "row-bands", "column-bands"):
        for bit in ("msb", "lsb"):
            expected = bytes(b for g in glyphs for b in pack(g, order, bit == "lsb"))
            ours = subprocess.run(
                [cli, "font", "--chars", "".join(chars), "--font", "WenQuanYi Zen Hei Sharp",
                 "--size", str(SIZE), "--cell", f"{CELL}x{CELL}", "--scan", order, "--bit", bit,
                 "--format", "bin"], check=True, capture_output=True).stdout
            same = ours == expected
            if not same:
                failures += 1
                first = next((i for i, (a, b) in enumerate(zip(ours, expected)) if a != b),
                             min(len(ours), len(expected)))
                glyph_no = first // 32
                print(f"{order} {bit}: differs from byte {first} (glyph {glyph_no}, "
                      f"{chars[glyph_no] if glyph_no < len(chars) else '-'})")
            else:
                print(f"{order} {bit}: {len(chars)} glyphs, {len(ours)} bytes, identical")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
