#!/usr/bin/env python3
"""write_dib.py <picture.ppm> <out.bmp> <format> <bottom-up|top-down>: the picture (a binary
PPM, 8 bits a channel) as a BMP file with a BITMAPINFOHEADER, in the formats Windows programs
place, some of which ImageMagick does not write: 1, 4 and 8 bits a pixel with a colour table of
just the picture's colours (biClrUsed, in the order they first come), 555 and 565 (16 bits, the
second with BI_BITFIELDS masks after the header), 24 and 32 (BI_RGB); top-down rows with a
negative biHeight."""
import struct
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, offset = [], 0
    while len(fields) < 4:
        while data[offset:offset + 1].isspace():
            offset += 1
        end = offset
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[offset:end])
        offset = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("write_dib.py: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[offset + 1:]
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, rows


def packed_indices(row, bits):
    per_byte = 8 // bits
    out = bytearray()
    for start in range(0, len(row), per_byte):
        byte = 0
        for i, index in enumerate(row[start:start + per_byte]):
            byte |= index << (8 - bits * (i + 1))
        out.append(byte)
    return out


def sixteen_bits(rgb, green_bits):
    r, g, b = rgb
    value = (r >> 3) << (5 + green_bits) | (g >> (8 - green_bits)) << 5 | b >> 3
    return struct.pack("<H", value)


def encoding(rows, format_name):
    """(bit count, compression, masks or colour table, colours used, row encoder)"""
    if format_name in ("1", "4", "8"):
        bits = int(format_name)
        colours = list(dict.fromkeys(rgb for row in rows for rgb in row))
        if len(colours) > 1 << bits:
            sys.exit(f"write_dib.py: {len(colours)} colours do not fit {bits} bits")
        table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
        index = {rgb: i for i, rgb in enumerate(colours)}
        return (bits, 0, table, len(colours),
                lambda row: packed_indices([index[p] for p in row], bits))
    return {
        "555": (16, 0, b"", 0, lambda row: b"".join(sixteen_bits(p, 5) for p in row)),
        "565": (16, 3, struct.pack("<III", 0xF800, 0x07E0, 0x001F), 0,
                lambda row: b"".join(sixteen_bits(p, 6) for p in row)),
        "24": (24, 0, b"", 0, lambda row: bytes(c for r, g, b in row for c in (b, g, r))),
        "32": (32, 0, b"", 0, lambda row: bytes(c for r, g, b in row for c in (b, g, r, 0))),
    }[format_name]


def main(source, target, format_name, orientation):
    width, rows = read_ppm(source)
    bits, compression, table, used, encode = encoding(rows, format_name)
    stride = (width * bits + 31) // 32 * 4
    ordered = rows if orientation == "top-down" else rows[::-1]
    pixels = b"".join(encode(row).ljust(stride, b"\0") for row in ordered)
    height = -len(rows) if orientation == "top-down" else len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels),
                         2835, 2835, used, 0)
    offset = 14 + len(header) + len(table)
    with open(target, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset))
        f.write(header + table + pixels)


if __name__ == "__main__":
    main(*sys.argv[1:])
