#!/usr/bin/python3
"""libpng's simplified-API decode of a PNG file to 32-bit BGRA, the anchor bench_codec uses,
for pictures too large for bench_codec's whole table. Prints the milliseconds of the decode
from the file's bytes in memory (reading the file is not timed).
Usage: libpng_decode.py <file.png>
"""
import ctypes
import ctypes.util
import mmap
import sys
import time

PNG_IMAGE_VERSION = 1
PNG_FORMAT_BGRA = 0x13  # colour | alpha | BGR


class PngImage(ctypes.Structure):
    _fields_ = [("opaque", ctypes.c_void_p), ("version", ctypes.c_uint32),
                ("width", ctypes.c_uint32), ("height", ctypes.c_uint32),
                ("format", ctypes.c_uint32), ("flags", ctypes.c_uint32),
                ("colormap_entries", ctypes.c_uint32), ("warning_or_error", ctypes.c_uint32),
                ("message", ctypes.c_char * 64)]


def main():
    libpng = ctypes.CDLL(ctypes.util.find_library("png16") or "libpng16.so.16")
    libpng.png_image_begin_read_from_memory.argtypes = [
        ctypes.POINTER(PngImage), ctypes.c_void_p, ctypes.c_size_t]
    libpng.png_image_finish_read.argtypes = [
        ctypes.POINTER(PngImage), ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int32,
        ctypes.c_void_p]
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    source = ctypes.create_string_buffer(data, len(data))
    start = time.perf_counter()
    image = PngImage(version=PNG_IMAGE_VERSION)
    if not libpng.png_image_begin_read_from_memory(ctypes.byref(image), source, len(data)):
        sys.exit(f"libpng: {image.message.decode()}")
    image.format = PNG_FORMAT_BGRA
    # Fresh pages, as a decoder's new buffer has them: their first touch is part of the decode.
    pixels = mmap.mmap(-1, image.width * image.height * 4)
    address = ctypes.addressof(ctypes.c_char.from_buffer(pixels))
    if not libpng.png_image_finish_read(ctypes.byref(image), None, address, 0, None):
        sys.exit(f"libpng: {image.message.decode()}")
    took = (time.perf_counter() - start) * 1000
    print(f"{took:.1f}")


if __name__ == "__main__":
    main()
