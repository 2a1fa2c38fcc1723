#!/usr/bin/env python3
"""Prints how many different colours a window on the X display shows (0 when it cannot be read).

    x11_window_colours.py <window id> [<at least> <milliseconds>]
    x11_window_colours.py --red <window id>


A window that has been painted shows many (text, frames, buttons); one that has not shows one or
two. With the second and third argument it looks again and again until the window shows at least
that many colours or the time is up. With --red it counts only the clearly red colours (red text
stands out from the black, grey and blue of a plain box). Reads the pixels through libX11, so nothing beyond the X
libraries is needed.
"""
import ctypes
import sys
import time


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
# A window that went away is no error of this script: it has no colours.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler(ERROR_HANDLER)



def colours(display, window):
    root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    if not x11.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                            ctypes.byref(width), ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth)):
        return set()
    image = x11.XGetImage(display, window, 0, 0, width.value, height.value, 0xFFFFFFFF, 2)  # ZPixmap
    if not image or image.contents.bits_per_pixel != 32:
        return set()
    img = image.contents
    pixels = memoryview(ctypes.string_at(img.data, img.bytes_per_line * img.height))
    seen = set()
    for row in range(img.height):
        start = row * img.bytes_per_line
        seen.update(pixels[start:start + img.width * 4].cast("I"))
    x11.XDestroyImage(image)
    return seen


def red(pixel):
    r, g, b = (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF
    return r >= 150 and r - max(g, b) >= 80


display = x11.XOpenDisplay(None)
if len(sys.argv) > 2 and sys.argv[1] == "--red":
    print(sum(1 for pixel in colours(display, int(sys.argv[2], 0)) if red(pixel)) if display else 0)
    sys.exit(0)
window = int(sys.argv[1], 0) if len(sys.argv) > 1 and sys.argv[1] else 0
wanted = int(sys.argv[2]) if len(sys.argv) > 3 else 0
until = time.monotonic() + (int(sys.argv[3]) / 1000 if len(sys.argv) > 3 else 0)
count = len(colours(display, window)) if display and window else 0
while display and window and count < wanted and time.monotonic() < until:
    time.sleep(0.02)
    count = len(colours(display, window))
print(count)
