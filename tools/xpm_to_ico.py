#!/usr/bin/env python3
"""Turns the program icon (an XPM with one character a pixel) into a Windows .ico for builds
that have no Qt: xpm_to_ico.py <icon.xpm> <icon.ico>. One 32-bit image with its mask."""
import re
import struct
import sys


def read_xpm(path):
    strings = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = map(int, strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, value = line[:per_pixel], line[per_pixel:].split()[-1]
        palette[key] = None if value.lower() == "none" else int(value.lstrip("#"), 16)
    rows = [[palette[row[x:x + per_pixel]] for x in range(0, width * per_pixel, per_pixel)]
            for row in strings[1 + colours:1 + colours + height]]
    return width, height, rows


def ico_bytes(width, height, rows):
    pixels = bytearray()
    mask = bytearray()
    mask_stride = (width + 31) // 32 * 4
    for row in reversed(rows):  # bottom-up
        bits = bytearray(mask_stride)
        for x, colour in enumerate(row):
            if colour is None:
                pixels += b"\0\0\0\0"
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                pixels += struct.pack("<I", 0xFF000000 | colour)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + image


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: xpm_to_ico.py <icon.xpm> <icon.ico>")
    width, height, rows = read_xpm(sys.argv[1])
    with open(sys.argv[2], "wb") as out:
        out.write(ico_bytes(width, height, rows))


main()
