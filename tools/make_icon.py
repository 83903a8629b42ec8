#!/usr/bin/env python3
"""Draws the demo's application icon, a small hierarchy of three boxes, as a 32 x 32, 16-colour .ico file."""
import struct
import sys

# The 16 VGA colours (r, g, b), as a 4-bit icon's colour table holds them.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, GREY, RED, YELLOW, WHITE = 0, 8, 9, 11, 15
SIZE = 32


def draw():
    pixels = [[None] * SIZE for _ in range(SIZE)]  # None: transparent

    def box(x0, y0, w, h, face):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                edge = x in (x0, x0 + w - 1) or y in (y0, y0 + h - 1)
                pixels[y][x] = BLACK if edge else face

    def line(x0, y0, x1, y1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            pixels[y0][x0] = BLACK
            if (x0, y0) == (x1, y1):
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    line(16, 8, 7, 24)
    line(16, 8, 25, 24)
    box(9, 2, 14, 9, YELLOW)
    box(1, 20, 13, 9, RED)
    box(18, 20, 13, 9, YELLOW)
    return pixels


def ico(pixels):
    # XOR image: 4 bits per pixel, bottom-up rows of 16 bytes; AND mask: 1 bit per pixel, rows of 4 bytes.
    xor_rows, and_rows = [], []
    for row in reversed(pixels):
        nibbles = [(GREY if p is None else p) for p in row]
        xor_rows.append(bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, SIZE, 2)))
        bits = 0
        for p in row:
            bits = (bits << 1) | (1 if p is None else 0)
        and_rows.append(bits.to_bytes(4, "big"))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    image = header + table + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    return directory + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(ico(draw()))
