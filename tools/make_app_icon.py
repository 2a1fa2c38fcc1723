#!/usr/bin/env python3
"""Draws the application icon: a letter sheet with ticked paragraphs and a quill on a blue tile.

One list of shapes on a 256x256 canvas gives both the scalable SVG and the PNG sizes a desktop
looks for. The PNGs are rendered here with 8x8 (small sizes) or 4x4 samples per pixel, so no
drawing program is needed; the build only uses the committed files:

  resources/icons/hicolor/scalable/apps/com.corvalen.Quillmix.svg
  resources/icons/hicolor/<N>x<N>/apps/com.corvalen.Quillmix.png   (N = 16 ... 256)

Run from the project root after changing a shape: python3 tools/make_app_icon.py
"""
import math
import os

from png_file import write_png

ICON_NAME = "com.corvalen.Quillmix"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
CANVAS = 256

TILE = (43, 91, 132)
TILE_EDGE = (30, 66, 99)
PAPER = (253, 253, 248)
FOLD = (210, 212, 204)
INK = (43, 58, 74)
TICK = (46, 158, 79)
TEXT_LINE = (154, 165, 177)
FEATHER = (242, 177, 52)
SHAFT = (138, 90, 20)
NIB = (58, 42, 26)


class RoundRect:
    def __init__(self, x0, y0, x1, y1, radius, colour):
        self.x0, self.y0, self.x1, self.y1, self.r, self.colour = x0, y0, x1, y1, radius, colour
        self.box = (x0, y0, x1, y1)

    def contains(self, x, y):
        if not (self.x0 <= x <= self.x1 and self.y0 <= y <= self.y1):
            return False
        dx = max(self.x0 + self.r - x, 0, x - (self.x1 - self.r))
        dy = max(self.y0 + self.r - y, 0, y - (self.y1 - self.r))
        return dx * dx + dy * dy <= self.r * self.r

    def svg(self):
        return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
                % (self.x0, self.y0, self.x1 - self.x0, self.y1 - self.y0, self.r, hex_colour(self.colour)))


class Stroke:
    """A polyline of the given width with round ends and joins."""

    def __init__(self, points, width, colour):
        self.points, self.half, self.colour = points, width / 2, colour
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.box = (min(xs) - self.half, min(ys) - self.half, max(xs) + self.half, max(ys) + self.half)

    def contains(self, x, y):
        for (ax, ay), (bx, by) in zip(self.points, self.points[1:]):
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            dx, dy = x - (ax + t * vx), y - (ay + t * vy)
            if dx * dx + dy * dy <= self.half * self.half:
                return True
        return False

    def svg(self):
        points = " ".join("%g,%g" % p for p in self.points)
        return ('<polyline points="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
                'stroke-linejoin="round"/>' % (points, hex_colour(self.colour), self.half * 2))


class Polygon:
    def __init__(self, points, colour):
        self.points, self.colour = points, colour
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def contains(self, x, y):
        inside = False
        n = len(self.points)
        for i in range(n):
            (ax, ay), (bx, by) = self.points[i], self.points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside

    def svg(self):
        points = " ".join("%.2f,%.2f" % p for p in self.points)
        return '<polygon points="%s" fill="%s"/>' % (points, hex_colour(self.colour))


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def feather(tip, nib, length, width):
    """The vane: a leaf along the line from tip towards nib, `length` of the way, wider on one side."""
    (tx, ty), (nx, ny) = tip, nib
    ux, uy = nx - tx, ny - ty
    norm = math.hypot(ux, uy)
    ux, uy = ux / norm, uy / norm
    px, py = -uy, ux
    steps = 24
    left, right = [], []
    for i in range(steps + 1):
        t = i / steps
        along = t * length * norm
        bulge = math.sin(math.pi * t) ** 0.7
        cx, cy = tx + ux * along, ty + uy * along
        left.append((cx + px * width * bulge, cy + py * width * bulge))
        right.append((cx - px * width * 0.6 * bulge, cy - py * width * 0.6 * bulge))
    return left + right[::-1]


def shapes():
    out = [
        RoundRect(16, 16, 240, 240, 44, TILE_EDGE),
        RoundRect(22, 22, 234, 234, 38, TILE),
        Polygon([(52, 34), (150, 34), (186, 70), (186, 222), (52, 222)], PAPER),
        Polygon([(150, 34), (150, 70), (186, 70)], FOLD),
    ]
    for row, (y, checked) in enumerate([(96, True), (146, True), (196, False)]):
        out.append(RoundRect(68, y - 17, 102, y + 17, 5, INK))
        out.append(RoundRect(75, y - 10, 95, y + 10, 2, PAPER))
        if checked:
            out.append(Stroke([(75, y - 1), (84, y + 9), (104, y - 16)], 9, TICK))
        out.append(Stroke([(116, y), (170 if row else 140, y)], 11, TEXT_LINE))
    tip, nib = (228, 26), (150, 204)
    out.append(Polygon(feather(tip, nib, 0.78, 26), FEATHER))
    out.append(Stroke([tip, (160, 181)], 5, SHAFT))
    out.append(Polygon([(163, 176), (170, 183), (150, 206)], NIB))
    return out


def render(size, shape_list):
    samples = 8 if size < 64 else 4
    scale = CANVAS / size
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            x0, y0 = i * scale, j * scale
            candidates = [s for s in shape_list
                          if s.box[0] <= x0 + scale and s.box[2] >= x0 and s.box[1] <= y0 + scale and s.box[3] >= y0]
            r = g = b = a = 0
            for sy in range(samples):
                y = y0 + (sy + 0.5) * scale / samples
                for sx in range(samples):
                    x = x0 + (sx + 0.5) * scale / samples
                    for shape in reversed(candidates):
                        if shape.contains(x, y):
                            r += shape.colour[0]
                            g += shape.colour[1]
                            b += shape.colour[2]
                            a += 1
                            break
            if a:
                n = samples * samples
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def main():
    shape_list = shapes()
    root = "resources/icons/hicolor"
    svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (CANVAS, CANVAS, CANVAS, CANVAS)]
    svg += ["  " + s.svg() for s in shape_list]
    svg.append("</svg>\n")
    svg_path = "%s/scalable/apps/%s.svg" % (root, ICON_NAME)
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w") as f:
        f.write("\n".join(svg))
    for size in SIZES:
        write_png("%s/%dx%d/apps/%s.png" % (root, size, size, ICON_NAME), size, size, render(size, shape_list),
                  alpha=True)


if __name__ == "__main__":
    main()
