"""Small SVG writer for the game's flat style.

Every sprite is drawn in reference pixels (192 px = one world unit). A Pen maps local coordinates to the picture
(offset and scale) but keeps outlines at their pixel width, so an icon drawn large keeps the one 6 px outline
that the style asks for. Only shapes SDL_image can rasterise are written: rect, circle, ellipse, path (absolute
M/L/C/Q/Z only), polygon, line, linear and radial gradients. No text, filters, CSS or external references.
"""
import math
import os
import re

INK, SHADE, MIST, PAPER, CREAM = "#2b2d42", "#5c5f7a", "#8d99ae", "#edf2f4", "#fffaf0"
APRICOT, BRICK, HONEY, PEACH = "#f4a261", "#e76f51", "#f6bd60", "#ffd6a5"
TEAL, SEA, ICE, SAGE = "#2a9d8f", "#457b9d", "#a8dadc", "#84a98c"
RED, GOLD, VIOLET, MINT = "#e63946", "#ffb703", "#8338ec", "#06d6a0"
PALETTE = {INK, SHADE, MIST, PAPER, CREAM, APRICOT, BRICK, HONEY, PEACH, TEAL, SEA, ICE, SAGE, RED, GOLD, VIOLET,
           MINT, "none"}
OUTLINE = 6


def f(v):
    """Numbers with at most two decimals keep the files small and stable."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Pen:
    def __init__(self, out=None, ox=0.0, oy=0.0, k=1.0, defs=None, box=None):
        self.out = [] if out is None else out
        self.defs = [] if defs is None else defs
        # The picture-pixel box [x0, y0, x1, y1] of everything drawn, outlines included, shared by sub-pens.
        self.box = [] if box is None else box
        self.ox, self.oy, self.k = ox, oy, k

    def sub(self, ox, oy, k=1.0):
        """A pen whose origin is (ox, oy) in this pen's space and whose unit is k of this pen's unit."""
        return Pen(self.out, self.X(ox), self.Y(oy), self.k * k, self.defs, self.box)

    def bounds(self):
        """(x0, y0, x1, y1) in picture pixels of all that was drawn, or None before the first shape."""
        return tuple(self.box) if self.box else None

    def _extend(self, x0, y0, x1, y1, stroke, sw):
        h = sw / 2 if stroke != "none" and sw > 0 else 0
        x0, y0, x1, y1 = x0 - h, y0 - h, x1 + h, y1 + h
        if not self.box:
            self.box.extend((x0, y0, x1, y1))
        else:
            b = self.box
            b[0], b[1], b[2], b[3] = min(b[0], x0), min(b[1], y0), max(b[2], x1), max(b[3], y1)

    def X(self, x):
        return self.ox + x * self.k

    def Y(self, y):
        return self.oy + y * self.k

    def L(self, v):
        return v * self.k

    @staticmethod
    def _style(fill, stroke, sw, opacity=None, cap="round"):
        assert fill in PALETTE or fill.startswith("url(#"), fill
        assert stroke in PALETTE, stroke
        s = f' fill="{fill}"'
        if stroke != "none" and sw > 0:
            s += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="{cap}"'
        if opacity is not None:
            s += f' opacity="{f(opacity)}"'
        return s

    def rect(self, x, y, w, h, r=0, fill=CREAM, stroke=INK, sw=OUTLINE, opacity=None):
        rr = f' rx="{f(self.L(r))}"' if r else ""
        self.out.append(f'<rect x="{f(self.X(x))}" y="{f(self.Y(y))}" width="{f(self.L(w))}" '
                        f'height="{f(self.L(h))}"{rr}{self._style(fill, stroke, sw, opacity)}/>')
        self._extend(self.X(x), self.Y(y), self.X(x) + self.L(w), self.Y(y) + self.L(h), stroke, sw)

    def circle(self, cx, cy, r, fill=CREAM, stroke=INK, sw=OUTLINE, opacity=None):
        self.out.append(f'<circle cx="{f(self.X(cx))}" cy="{f(self.Y(cy))}" r="{f(self.L(r))}"'
                        f'{self._style(fill, stroke, sw, opacity)}/>')
        self._extend(self.X(cx) - self.L(r), self.Y(cy) - self.L(r), self.X(cx) + self.L(r), self.Y(cy) + self.L(r),
                     stroke, sw)

    def ellipse(self, cx, cy, rx, ry, fill=CREAM, stroke=INK, sw=OUTLINE, opacity=None):
        self.out.append(f'<ellipse cx="{f(self.X(cx))}" cy="{f(self.Y(cy))}" rx="{f(self.L(rx))}" '
                        f'ry="{f(self.L(ry))}"{self._style(fill, stroke, sw, opacity)}/>')
        self._extend(self.X(cx) - self.L(rx), self.Y(cy) - self.L(ry), self.X(cx) + self.L(rx),
                     self.Y(cy) + self.L(ry), stroke, sw)

    def path(self, d, fill="none", stroke=INK, sw=OUTLINE, opacity=None, scale_sw=False, cap="round"):
        """d uses absolute M, L, C, Q and Z only, so every number pair is a point to map."""
        toks = re.findall(r"[MLCQZ]|-?\d*\.?\d+(?:e-?\d+)?", d)
        res, nums, segments = [], [], []
        for t in toks:
            if t in "MLCQZ":
                res.append(t)
                segments.append((t, []))
            else:
                nums.append(float(t))
                if len(nums) == 2:
                    res.append(f"{f(self.X(nums[0]))},{f(self.Y(nums[1]))}")
                    segments[-1][1].append((self.X(nums[0]), self.Y(nums[1])))
                    nums = []
        assert not nums, d
        w = self.L(sw) if scale_sw else sw
        self.out.append(f'<path d="{" ".join(res)}"{self._style(fill, stroke, w, opacity, cap)}/>')
        xs, ys = path_extent(segments)
        if xs:
            self._extend(min(xs), min(ys), max(xs), max(ys), stroke, w)

    def poly(self, pts, fill=CREAM, stroke=INK, sw=OUTLINE, opacity=None, closed=True):
        if not pts:
            return
        d = "M" + " L".join(f"{x},{y}" for x, y in pts) + (" Z" if closed else "")
        self.path(d, fill, stroke, sw, opacity)

    def line(self, x1, y1, x2, y2, stroke=INK, sw=OUTLINE, scale_sw=False, opacity=None):
        w = self.L(sw) if scale_sw else sw
        self.out.append(f'<line x1="{f(self.X(x1))}" y1="{f(self.Y(y1))}" x2="{f(self.X(x2))}" '
                        f'y2="{f(self.Y(y2))}"{self._style("none", stroke, w, opacity)}/>')
        # round caps: half the width past either end, whatever the direction
        self._extend(min(self.X(x1), self.X(x2)), min(self.Y(y1), self.Y(y2)), max(self.X(x1), self.X(x2)),
                     max(self.Y(y1), self.Y(y2)), stroke, w)

    def thick(self, d, color, width, outline=INK):
        """A thick stroke with an ink rim: drawn twice, the rim 12 px wider (tails, cords, handles)."""
        self.path(d, "none", outline, self.L(width) + 2 * OUTLINE)
        self.path(d, "none", color, self.L(width))

    def lgrad(self, gid, c1, c2, y1, y2):
        """Vertical gradient from c1 at y1 to c2 at y2, in picture pixels (user space: SDL_image's rasteriser
        and librsvg agree on it, where bounding-box units came out differently)."""
        assert c1 in PALETTE and c2 in PALETTE
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{f(self.Y(y1))}" '
                         f'x2="0" y2="{f(self.Y(y2))}">'
                         f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>')
        return f"url(#{gid})"

    def rgrad(self, gid, c1, c2):
        assert c1 in PALETTE and c2 in PALETTE
        self.defs.append(f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
                         f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}" stop-opacity="0"/>'
                         f'</radialGradient>')
        return f"url(#{gid})"


def _curve_extrema(p0, c, p3=None):
    """Parameters in (0, 1) where a quadratic (p0, c[0], end) or cubic (p0, c[0], c[1], end) curve turns, one
    coordinate at a time; c holds the control points, p3 the end point."""
    ts = []
    if p3 is None:  # quadratic: p0, c[0], c[1]
        a, b, e = p0, c[0], c[1]
        den = a - 2 * b + e
        if abs(den) > 1e-12:
            ts.append((a - b) / den)
    else:  # cubic: p0, c[0], c[1], p3; derivative a t^2 + b t + k
        a = -p0 + 3 * c[0] - 3 * c[1] + p3
        b = 2 * (p0 - 2 * c[0] + c[1])
        k = c[0] - p0
        if abs(a) < 1e-12:
            if abs(b) > 1e-12:
                ts.append(-k / b)
        else:
            disc = b * b - 4 * a * k
            if disc >= 0:
                r = math.sqrt(disc)
                ts += [(-b + r) / (2 * a), (-b - r) / (2 * a)]
    return [t for t in ts if 0 < t < 1]


def path_extent(segments):
    """The x and y values that bound a path of absolute M/L/C/Q/Z segments: its points and the turning points
    of its curves (not their control points, which may lie well outside the line drawn)."""
    xs, ys = [], []
    cur = None
    for cmd, pts in segments:
        if cmd in "ML":
            for pt in pts:
                xs.append(pt[0]); ys.append(pt[1]); cur = pt
        elif cmd in "CQ":
            n = 3 if cmd == "C" else 2
            for i in range(0, len(pts) - n + 1, n):
                ctrl = pts[i:i + n]
                start, end = cur, ctrl[-1]
                xs.append(end[0]); ys.append(end[1])
                for axis, out in ((0, xs), (1, ys)):
                    if cmd == "C":
                        c, p3 = [ctrl[0][axis], ctrl[1][axis]], end[axis]
                        for t in _curve_extrema(start[axis], c, p3):
                            u = 1 - t
                            out.append(u ** 3 * start[axis] + 3 * u * u * t * c[0] + 3 * u * t * t * c[1] + t ** 3 * p3)
                    else:
                        c = [ctrl[0][axis], end[axis]]
                        for t in _curve_extrema(start[axis], c):
                            u = 1 - t
                            out.append(u * u * start[axis] + 2 * u * t * c[0] + t * t * c[1])
                cur = end
    return xs, ys


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append((f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return pts


def heart_d(cx, cy, s):
    """A heart about 2s wide and 1.9s high, centred on (cx, cy)."""
    return (f"M{cx},{cy + 0.95 * s} C{cx - 1.6 * s},{cy - 0.1 * s} {cx - 0.9 * s},{cy - 1.2 * s} {cx},{cy - 0.45 * s} "
            f"C{cx + 0.9 * s},{cy - 1.2 * s} {cx + 1.6 * s},{cy - 0.1 * s} {cx},{cy + 0.95 * s} Z")


def write(root, rel, w, h, pen):
    path = os.path.join(root, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    defs = f"<defs>{''.join(pen.defs)}</defs>" if pen.defs else ""
    body = "\n".join(pen.out)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
           f"{defs}{body}\n</svg>\n")
    assert "<text" not in svg and "filter" not in svg and "style=" not in svg and "href" not in svg
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(svg)
    REGISTRY.append((rel, w, h))


REGISTRY = []
