#!/usr/bin/python3
"""The lean reference for leddot-cli's memory: reference.py's job with as little held at once.

The text is drawn into a 1-bit image as in reference.py, only the 16 sampled rows of it are
kept, and the db lines are written out a few at a time instead of being built as one string:
the least a PIL program needs for the job. Its output is byte for byte reference.py's.

    lean_reference.py TEXT-FILE
"""
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
SHARP = 2  # the face index of the Sharp family in the collection
ROWS = 16
STRETCH = 256  # characters drawn at a time
ITEM = [(("0%02xh" if v >= 0xA0 else "%02xh") % v).encode("ascii") for v in range(256)]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    if text.endswith("\n"):
        text = text[:-1]
    font = ImageFont.truetype(FONT, 16, index=SHARP)
    top = font.getbbox("\u4e2d", anchor="ls")[1]
    if text:
        top = min(top, font.getbbox(text, anchor="ls")[1])
    above = -top
    widths = {}
    for c in text:
        if c not in widths:
            widths[c] = int(font.getlength(c) + 0.5)
    advance = sum(widths[c] for c in text)
    # PIL keeps a "1" image at a byte a pixel: the text is drawn a stretch at a time on a
    # small image with room all round, and only the 16 sampled rows are kept, as wide as the
    # advance plus room for ink beyond it.
    margin = 24
    label = Image.new("1", (advance + margin, ROWS), 0)
    right = 0  # the ink's right end, from the label's left
    x = 0
    for start in range(0, len(text), STRETCH):
        part = text[start:start + STRETCH]
        span = sum(widths[c] for c in part)
        strip = Image.new("1", (span + 2 * margin, ROWS + 2 * margin), 0)
        draw = ImageDraw.Draw(strip)
        draw.fontmode = "1"
        sx = margin
        for c in part:
            draw.text((sx, margin + above), c, font=font, fill=1, anchor="ls")
            sx += widths[c]
        box = strip.getbbox()
        if box:
            right = max(right, x + box[2] - margin)
        rows = strip.crop((margin, margin, span + 2 * margin, margin + ROWS))
        label.paste(1, (x, 0), rows)  # ink is added, never taken away
        x += span
    width = max(advance, right)
    if width > label.width:
        wider = Image.new("1", (width, ROWS), 0)
        wider.paste(label, (0, 0))
        label = wider
    pixels = label.crop((0, 0, width, ROWS)).tobytes()
    del label
    stride = (width + 7) // 8
    bands = width // 8 + 1
    out = sys.stdout.buffer
    # A band of 16 rows is two db lines of 8 bytes.
    for b in range(bands):
        column = [pixels[y * stride + b] if b < stride else 0 for y in range(ROWS)]
        for half in (0, 8):
            if b or half:
                out.write(b"\r\n")
            out.write(b"db " + b",".join(ITEM[v] for v in column[half:half + 8]))


if __name__ == "__main__":
    main()
