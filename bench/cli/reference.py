#!/usr/bin/python3
"""The reference for leddot-cli's speed: the same job in Python with PIL.

Renders a one-line text in the Sharp face of WenQuanYi Zen Hei at 16 px (12 pt at
96 DPI) without antialiasing, samples it as the editor's default layout does (16 x 64
grid, row bytes over the whole content) and prints the db lines, CR LF between them and
no final line break: byte for byte what `leddot-cli code --text TEXT` prints.

    reference.py TEXT-FILE
"""
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
SHARP = 2  # the face index of the Sharp family in the collection
ROWS = 16


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    if text.endswith("\n"):
        text = text[:-1]
    font = ImageFont.truetype(FONT, 16, index=SHARP)
    # The baseline sits as low as the highest ink needs, an ideograph's at least; only the
    # first 16 rows are sampled.
    top = font.getbbox("\u4e2d", anchor="ls")[1]
    if text:
        top = min(top, font.getbbox(text, anchor="ls")[1])
    above = -top
    # The strike's advances are whole dots: each character's, rounded.
    widths = {}
    for c in text:
        if c not in widths:
            widths[c] = int(font.getlength(c) + 0.5)
    advance = sum(widths[c] for c in text)
    # The label: as wide as the text's advance or its ink, whichever reaches further.
    margin = 24
    probe = Image.new("1", (advance + 2 * margin, ROWS + 2 * margin), 0)
    draw = ImageDraw.Draw(probe)
    draw.fontmode = "1"
    x = margin
    for c in text:
        draw.text((x, margin + above), c, font=font, fill=1, anchor="ls")
        x += widths[c]
    box = probe.getbbox()
    width = advance
    if box:
        width = max(width, box[2] - margin)
    label = probe.crop((margin, margin, margin + width, margin + ROWS))
    pixels = label.tobytes()
    stride = (width + 7) // 8
    # Row bytes, whole content: one band of 8 columns after another, each band row by row;
    # one more band than the width holds whole.
    bands = width // 8 + 1
    out = bytearray()
    for b in range(bands):
        for y in range(ROWS):
            out.append(pixels[y * stride + b] if b < stride else 0)
    # Pad bits beyond the width are 0 in PIL's packed rows already.
    items = [("0%02xh" if v >= 0xA0 else "%02xh") % v for v in out]
    lines = ["db " + ",".join(items[i:i + 8]) for i in range(0, len(items), 8)]
    sys.stdout.buffer.write("\r\n".join(lines).encode("ascii"))


if __name__ == "__main__":
    main()
