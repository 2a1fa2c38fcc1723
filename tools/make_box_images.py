#!/usr/bin/env python3
"""Draws the built-in box-image strip of the tree control (resources/images/box_images.png).

80x16 pixels, five 16x16 cells: folder, checked box, unchecked box, checked radio, unchecked
radio. Only classic 16-colour values are used; RGB(128,128,0) marks transparent pixels and the
greys 128/192 are mapped to the 3-D colours of the palette when the widget loads the strip.
Run once from the project root: python3 tools/make_box_images.py
"""
from png_file import write_png

W, H = 80, 16
CLEAR = (128, 128, 0)
BLACK = (0, 0, 0)
SHADOW = (128, 128, 128)
FACE = (192, 192, 192)
WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)
DARK_YELLOW = (192, 192, 0)

pixels = [[CLEAR] * W for _ in range(H)]


def put(cell, x, y, colour):
    pixels[y][cell * 16 + x] = colour


def folder(cell):
    for y in range(3, 14):
        for x in range(1, 15):
            put(cell, x, y, YELLOW if y > 4 else DARK_YELLOW)
    for x in range(1, 7):  # tab
        put(cell, x, 2, BLACK)
    for x in range(1, 15):
        put(cell, x, 13, BLACK)
    for x in range(7, 15):
        put(cell, x, 4, BLACK)
    for y in range(2, 14):
        put(cell, 0, y, BLACK)
        put(cell, 15, y if y >= 4 else 4, BLACK)
    put(cell, 7, 3, BLACK)
    for x in range(1, 14):  # highlight under the front edge
        put(cell, x, 5, WHITE)


def check_box(cell, checked):
    left, top, size = 1, 1, 13
    right, bottom = left + size - 1, top + size - 1
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            put(cell, x, y, WHITE)
    for i in range(size):
        put(cell, left + i, top, SHADOW)
        put(cell, left, top + i, SHADOW)
        put(cell, left + i, bottom, WHITE)
        put(cell, right, top + i, WHITE)
    for i in range(1, size - 1):
        put(cell, left + i, top + 1, BLACK)
        put(cell, left + 1, top + i, BLACK)
        put(cell, left + i, bottom - 1, FACE)
        put(cell, right - 1, top + i, FACE)
    put(cell, right - 1, top + 1, FACE)
    put(cell, left + 1, bottom - 1, FACE)
    if checked:  # the classic seven-pixel tick, three rows thick
        tick = [(4, 6), (5, 7), (6, 8), (7, 7), (8, 6), (9, 5), (10, 4)]
        for x, y in tick:
            for dy in range(3):
                put(cell, x, y + dy, BLACK)


def radio(cell, checked):
    cx = cy = 7.5
    for y in range(16):
        for x in range(16):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            upper_left = (x - cx) + (y - cy) < 0
            if d <= 4.6:
                put(cell, x, y, WHITE)
            elif d <= 5.6:
                put(cell, x, y, BLACK if upper_left else FACE)
            elif d <= 6.6:
                put(cell, x, y, SHADOW if upper_left else WHITE)
    if checked:
        for y in range(16):
            for x in range(16):
                if ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 <= 2.1:
                    put(cell, x, y, BLACK)


folder(0)
check_box(1, True)
check_box(2, False)
radio(3, True)
radio(4, False)


write_png("resources/images/box_images.png", W, H, [bytes(c for p in row for c in p) for row in pixels])
