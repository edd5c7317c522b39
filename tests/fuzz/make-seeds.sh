#!/usr/bin/env bash
# Writes the fuzzer's seed corpus: small images of each readable kind, PNGs of each colour type
# and depth the reader treats apart (tRNS kinds, 16-bit, interlaced...), a truncated one and a
# header that declares a huge size. Each seed starts with the byte that picks its format
# (the index in readableImageFormats()).
set -euo pipefail
out=${1:-$(dirname "$0")/seeds}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed() { # seed <name> <format index> <file>
    { printf "\\x$(printf %02x "$2")"; cat "$3"; } >"$out/$1"
}
convert -size 12x8 gradient:red-blue "$work/rgb.png"
convert -size 9x5 pattern:checkerboard -monochrome "$work/mono.png"
convert -size 10x6 plasma:fractal -colors 5 -type Palette "$work/palette.png"
convert -size 8x8 xc:'#80ff0040' -alpha set "PNG32:$work/alpha.png"
convert "$work/rgb.png" "BMP3:$work/rgb.bmp"
convert "$work/rgb.png" "$work/rgb.ppm"
convert "$work/palette.png" "$work/palette.gif"
convert "$work/rgb.png" "$work/rgb.jpg"
head -c 60 "$work/rgb.png" >"$work/truncated.png"
# 100000 x 100000 RGB: signature and header chunk, CRC included.
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x02\x00\x00\x00' >"$work/huge.png"
python3 -c 'import zlib,sys; d=open(sys.argv[1],"rb").read(); sys.stdout.buffer.write(zlib.crc32(d[12:]).to_bytes(4,"big"))' "$work/huge.png" >>"$work/huge.png"
# PNG layouts ImageMagick will not write on request: rows of varied bytes under every filter.
python3 - "$work" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
def rows(width, height, bits_per_pixel, first=0):
    row_bytes = (width * bits_per_pixel + 7) // 8
    return b''.join(bytes([(first + y) % 5]) + bytes((x * 37 + y * 11) % 256 for x in range(row_bytes))
                    for y in range(height))
ADAM7 = [(0, 8, 0, 8), (4, 8, 0, 8), (0, 4, 4, 8), (2, 4, 0, 4), (0, 2, 2, 4), (1, 2, 0, 2), (0, 1, 1, 2)]
def interlaced_rows(width, height, bits_per_pixel):
    return b''.join(rows(-(-(width - x0) // dx), -(-(height - y0) // dy), bits_per_pixel, i)
                    for i, (x0, dx, y0, dy) in enumerate(ADAM7) if x0 < width and y0 < height)
def write(name, width, height, depth, kind, extra=b'', interlace=False):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[kind]
    data = (interlaced_rows if interlace else rows)(width, height, depth * channels)
    header = struct.pack('>IIBBBBB', width, height, depth, kind, 0, 0, int(interlace))
    with open(f'{sys.argv[1]}/{name}.png', 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + extra +
                  chunk(b'IDAT', zlib.compress(data)) + chunk(b'IEND', b''))
palette = lambda n: chunk(b'PLTE', bytes(range(3 * n)))
write('grey1-trns', 9, 5, 1, 0, chunk(b'tRNS', b'\0\1'))
write('grey4-trns', 7, 5, 4, 0, chunk(b'tRNS', b'\0\6'))
write('grey16-trns', 7, 5, 16, 0, chunk(b'tRNS', b'\x25\x0b'))
write('rgb8-trns', 7, 5, 8, 2, chunk(b'tRNS', b'\0\x25\0\x30\0\x3b'))
write('rgb16-trns', 7, 5, 16, 2, chunk(b'tRNS', b'\x25\x30\x3b\x46\x51\x5c'))
write('palette1', 9, 5, 1, 3, palette(2) + chunk(b'tRNS', b'\x80'))
write('palette4-trns', 7, 5, 4, 3, palette(12) + chunk(b'tRNS', b'\0\x40\x80'))
write('grey-alpha8', 7, 5, 8, 4)
write('grey-alpha16', 7, 5, 16, 4)
write('rgba16', 7, 5, 16, 6)
write('interlaced-rgb', 11, 9, 8, 2, interlace=True)
write('interlaced-palette2', 11, 9, 2, 3, palette(4), interlace=True)
PY
for layout in grey1-trns grey4-trns grey16-trns rgb8-trns rgb16-trns palette1 palette4-trns \
    grey-alpha8 grey-alpha16 rgba16 interlaced-rgb interlaced-palette2; do
    seed "$layout-png" 0 "$work/$layout.png"
done
seed rgb-png 0 "$work/rgb.png"
seed mono-png 0 "$work/mono.png"
seed palette-png 0 "$work/palette.png"
seed alpha-png 0 "$work/alpha.png"
seed truncated-png 0 "$work/truncated.png"
seed huge-png 0 "$work/huge.png"
seed rgb-bmp 1 "$work/rgb.bmp"
seed rgb-ppm 3 "$work/rgb.ppm"
seed palette-gif 4 "$work/palette.gif"
seed rgb-jpeg 5 "$work/rgb.jpg"
