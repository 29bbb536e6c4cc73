#!/usr/bin/env python3
# Wraps a PNG image as a one-image .ico file (Windows Vista and later read PNG
# icons): png_to_ico.py <image.png> <icon.ico>
import struct
import sys

png = open(sys.argv[1], 'rb').read()
if png[:8] != b'\x89PNG\r\n\x1a\n' or png[12:16] != b'IHDR':
    sys.exit(f'{sys.argv[1]} is not a PNG image')
width, height = struct.unpack('>II', png[16:24])
if not (0 < width <= 256 and 0 < height <= 256):
    sys.exit(f'{sys.argv[1]} is {width}x{height}; an icon is at most 256x256')
header = struct.pack('<HHH', 0, 1, 1)
entry = struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, 32, len(png), len(header) + 16)
with open(sys.argv[2], 'wb') as out:
    out.write(header + entry + png)
