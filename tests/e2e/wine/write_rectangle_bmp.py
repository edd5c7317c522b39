#!/usr/bin/env python3
"""write_rectangle_bmp.py <out.bmp> <width> <height> <background> <colour> <left> <top> <right>
<bottom>: a 24-bit BMP of one colour with a rectangle of another (edges included), colours as
rrggbb; written row by row, so pictures larger than ImageMagick's limits are quick to make."""
import struct
import sys


def bgr(colour):
    return bytes.fromhex(colour)[::-1]


def main():
    out, width, height, background, colour, left, top, right, bottom = sys.argv[1:]
    width, height, left, top, right, bottom = map(int, (width, height, left, top, right, bottom))
    stride = (width * 3 + 3) // 4 * 4
    padding = bytes(stride - width * 3)
    plain = bgr(background) * width + padding
    banded = (bgr(background) * left + bgr(colour) * (right - left + 1) +
              bgr(background) * (width - right - 1) + padding)
    with open(out, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54 + stride * height, 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height,
                            2835, 2835, 0, 0))
        for y in reversed(range(height)):  # bottom-up
            f.write(banded if top <= y <= bottom else plain)


main()
