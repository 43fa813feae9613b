#!/usr/bin/env python3
"""Draws the donut shop kitchen art and the coin art as SVG files.

    python3 tools/art/donut_art.py            # writes assets/art/donut/*.svg and assets/art/coins/*.svg

Only the SVG subset that the game's loader understands is written: path, rect, circle, ellipse,
line, polyline, polygon, g with transform, plain presentation attributes and linear/radial
gradients in <defs>. The small drawing kit at the top is shared with customer_art.py.
"""
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OL = "#4A2C17"  # outline colour

# ----------------------------------------------------------------------------------------------
# drawing kit


def f(v):
    """Compact number formatting."""
    if isinstance(v, str):
        return v
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attrs(fill=None, stroke=None, sw=None, op=None, fo=None, so=None, cap="round", join="round",
           rule=None, transform=None):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        a.append('stroke="%s"' % stroke)
        a.append('stroke-width="%s"' % f(sw if sw is not None else 4))
        a.append('stroke-linejoin="%s"' % join)
        a.append('stroke-linecap="%s"' % cap)
        if so is not None:
            a.append('stroke-opacity="%s"' % f(so))
    if op is not None:
        a.append('opacity="%s"' % f(op))
    if fo is not None:
        a.append('fill-opacity="%s"' % f(fo))
    if rule:
        a.append('fill-rule="%s"' % rule)
    if transform:
        a.append('transform="%s"' % transform)
    return " ".join(a)


def E(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), _attrs(**kw))


def C(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), _attrs(**kw))


def R(x, y, w, h, rx=0, ry=None, **kw):
    ry = rx if ry is None else ry
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" %s/>' % (
        f(x), f(y), f(w), f(h), f(rx), f(ry), _attrs(**kw))


def P(d, **kw):
    return '<path d="%s" %s/>' % (d, _attrs(**kw))


def L(x1, y1, x2, y2, **kw):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>' % (f(x1), f(y1), f(x2), f(y2), _attrs(**kw))


def PL(pts, **kw):
    return '<polyline points="%s" %s/>' % (" ".join("%s,%s" % (f(x), f(y)) for x, y in pts), _attrs(**kw))


def PG(pts, **kw):
    return '<polygon points="%s" %s/>' % (" ".join("%s,%s" % (f(x), f(y)) for x, y in pts), _attrs(**kw))


def G(items, transform=None, op=None):
    a = ""
    if transform:
        a += ' transform="%s"' % transform
    if op is not None:
        a += ' opacity="%s"' % f(op)
    return "<g%s>%s</g>" % (a, "".join(items) if isinstance(items, (list, tuple)) else items)


def ell_d(cx, cy, rx, ry):
    """Closed ellipse as path data (for even-odd holes)."""
    return "M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%s Z" % (
        f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(rx), f(ry), f(cx - rx), f(cy))


def ell_pt(cx, cy, rx, ry, deg):
    t = math.radians(deg)
    return (cx + rx * math.cos(t), cy + ry * math.sin(t))


def arc_pts(cx, cy, rx, ry, d0, d1, n=24):
    return [ell_pt(cx, cy, rx, ry, d0 + (d1 - d0) * i / n) for i in range(n + 1)]


def smooth_d(pts, closed=True, k=1.0):
    """Catmull-Rom spline through pts as cubic path data."""
    n = len(pts)
    if n < 3:
        return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    out = ["M%s,%s" % (f(pts[0][0]), f(pts[0][1]))]
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
        out.append("C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    if closed:
        out.append("Z")
    return " ".join(out)


def poly_d(pts, closed=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if closed else "")


def rrect_d(x, y, w, h, r):
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s "
            "A%s,%s 0 0 1 %s,%s Z") % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
        f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
        f(x + r), f(y))


def shadow(cx, cy, rx, ry):
    """Contact shadow: black at 18 %."""
    return E(cx, cy, rx, ry, fill="#000000", fo=0.18)


class SVG:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.items = []
        self._n = 0

    def _stops(self, stops):
        s = []
        for st in stops:
            off, col = st[0], st[1]
            opa = st[2] if len(st) > 2 else None
            s.append('<stop offset="%s" stop-color="%s"%s/>' % (
                f(off), col, (' stop-opacity="%s"' % f(opa)) if opa is not None else ""))
        return "".join(s)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        self._n += 1
        gid = "g%d" % self._n
        self.defs.append('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>' % (
            gid, f(x1 * 100), f(y1 * 100), f(x2 * 100), f(y2 * 100), self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        self._n += 1
        gid = "g%d" % self._n
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s%%" fy="%s%%"' % (f(fx * 100), f(fy * 100))
        self.defs.append('<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%"%s>%s</radialGradient>' % (
            gid, f(cx * 100), f(cy * 100), f(r * 100), fxy, self._stops(stops)))
        return "url(#%s)" % gid

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.items.extend(it)
            else:
                self.items.append(it)
        return self

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%dpx" height="%dpx" viewBox="0 0 %d %d">' % (
            self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.items)
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self.text())


def highlight_arc(cx, cy, rx, ry, d0, d1, sw=5, op=0.45, col="#FFFFFF"):
    """One light crescent: a thick round-capped arc."""
    return P(smooth_d(arc_pts(cx, cy, rx, ry, d0, d1, 10), closed=False), stroke=col, sw=sw, so=op)


def crescent(cx, cy, rx, ry, d0, d1, thick, col="#FFFFFF", op=0.45, n=16):
    """A crescent shaped highlight: outer arc on the ellipse, inner arc pulled in by `thick` mid-way."""
    outer = arc_pts(cx, cy, rx, ry, d0, d1, n)
    inner = []
    for i in range(n, -1, -1):
        t = i / n
        w = thick * math.sin(math.pi * t)
        d = d0 + (d1 - d0) * t
        inner.append(ell_pt(cx, cy, rx - w, ry - w * ry / rx, d))
    return P(smooth_d(outer + inner[1:-1], closed=True, k=0.6), fill=col, fo=op)


# ----------------------------------------------------------------------------------------------
# donut geometry (canvas 112 x 90, shared by the three states and the four toppings)

DW, DH = 112, 90
DCX = 56
OUT = (56, 48, 51, 37)       # outer silhouette
TOP = (56, 43, 45, 27)       # upper (lighter) surface
HOLE = (56, 42, 16, 9)       # hole


def donut_parts(svg, state, sw=4):
    """Items of the donut body for state raw / done / burnt."""
    cx, cy, rx, ry = OUT
    hx, hy, hrx, hry = HOLE
    tx, ty, trx, try_ = TOP
    pal = {
        "raw": dict(top="#FCEBCB", top2="#F6DDB0", side1="#F3D6A4", side2="#E6C188", wall="#DDB57E",
                    band=None),
        "done": dict(top="#F7C375", top2="#F2B25C", side1="#E69D49", side2="#D98B3A", wall="#B9722D",
                     band="#FCE3AE"),
        "burnt": dict(top="#4A3022", top2="#3A2519", side1="#33211A", side2="#2E1D14", wall="#1E120C",
                      band=None),
    }[state]
    it = []
    side = svg.lin([(0, pal["side1"]), (1, pal["side2"])])
    top = svg.rad([(0, pal["top"]), (1, pal["top2"])], cx=0.42, cy=0.35, r=0.7)
    ring = ell_d(cx, cy, rx, ry) + " " + ell_d(hx, hy, hrx, hry)
    it.append(P(ring, fill=side, rule="evenodd"))
    if pal["band"]:
        it.append(P(smooth_d(arc_pts(56, 50, 47, 29, 14, 166, 20), closed=False), stroke=pal["band"], sw=4))
    it.append(P(ell_d(tx, ty, trx, try_) + " " + ell_d(hx, hy, hrx + 3, hry + 2.5), fill=top, rule="evenodd"))
    # back wall seen through the hole
    it.append(P("M%s,%s A%s,%s 0 0 1 %s,%s Q%s,%s %s,%s Z" % (
        f(hx - hrx), f(hy), f(hrx), f(hry), f(hx + hrx), f(hy), f(hx), f(hy + 6), f(hx - hrx), f(hy)),
        fill=pal["wall"]))
    if state == "burnt":
        # charred patches and cracks
        for (px, py, prx, pry) in [(30, 40, 9, 5), (80, 36, 8, 4.5), (70, 62, 10, 5), (38, 63, 7, 4)]:
            it.append(E(px, py, prx, pry, fill="#1C110B", fo=0.8))
        it.append(PL([(24, 60), (29, 57), (32, 61), (37, 58)], stroke="#140B06", sw=2))
        it.append(PL([(74, 24), (79, 27), (84, 24)], stroke="#140B06", sw=2))
        it.append(highlight_arc(tx, ty, trx - 7, try_ - 7, 200, 250, sw=4, op=0.18))
    else:
        it.append(crescent(tx, ty, trx - 4, try_ - 4, 196, 262, 5, op=0.5))
    it.append(E(hx, hy, hrx, hry, stroke=OL, sw=sw * 0.8))
    it.append(E(cx, cy, rx, ry, stroke=OL, sw=sw))
    return it


def smoke(x, y, s=1.0, op=0.6):
    d = "M%s,%s C%s,%s %s,%s %s,%s S%s,%s %s,%s" % (
        f(x), f(y), f(x - 8 * s), f(y - 8 * s), f(x + 8 * s), f(y - 14 * s), f(x), f(y - 22 * s),
        f(x + 6 * s), f(y - 34 * s), f(x + 2 * s), f(y - 38 * s))
    return [P(d, stroke="#6E6E6E", sw=9 * s, so=op * 0.5), P(d, stroke="#BDBDBD", sw=5 * s, so=op)]


def in_hole(x, y, pad=0.0):
    hx, hy, hrx, hry = HOLE
    return ((x - hx) / (hrx + 4 + pad)) ** 2 + ((y - hy) / (hry + 3 + pad)) ** 2 < 1


def on_top(x, y, inset=0.0):
    tx, ty, trx, try_ = TOP
    return ((x - tx) / (trx - inset)) ** 2 + ((y - ty) / (try_ - inset)) ** 2 < 1


def scatter(seed, count, mind, inset, holepad, x0=10, x1=102, clear=None):
    """Points on the donut's top, off the hole, mind apart; clear(x, y) may refuse a point."""
    rnd = random.Random(seed)
    pts = []
    tries = 0
    while len(pts) < count and tries < 20000:
        tries += 1
        x = rnd.uniform(x0, x1)
        y = rnd.uniform(16, 76)
        if not on_top(x, y, inset) or in_hole(x, y, holepad):
            continue
        if clear and not clear(x, y):
            continue
        if any((x - a) ** 2 + (y - b) ** 2 < mind * mind for a, b in pts):
            continue
        pts.append((x, y))
    return pts, rnd


def glaze_outline():
    tx, ty, trx, try_ = TOP
    pts = []
    drips = [(30, 5), (58, 8), (92, 6), (122, 9), (150, 5)]  # angle (deg, y-down), length
    n = 90
    for i in range(n):
        deg = i * 360 / n
        x, y = ell_pt(tx, ty, trx - 2, try_ - 1, deg)
        wob = 1.2 * math.sin(math.radians(deg * 7))
        ext = 0
        for a, ln in drips:
            dd = (deg - a)
            ext += ln * math.exp(-(dd / 6.5) ** 2)
        pts.append((x + wob * math.cos(math.radians(deg)), y + ext + wob * math.sin(math.radians(deg))))
    return pts


# Each topping has a shape of its own, so that no two orders differ by colour alone and none hides
# another: the chocolate is a glaze over the whole top with drips down the side, the coconut curly
# shreds on the left half, the sprinkles round dots on the right half, and the strawberry three
# bold drizzle lines across the whole top. Shreds and dots lie between the lines, and the kitchen
# draws the drizzle last, so a fully topped donut still shows all four.
DRIZZLE_W = 5.5  # the pink line; its dark outline adds 3.5 on each side, so it reads on the dough in grey
DRIZZLE_GAP = 21.0  # between the lines' middles


def drizzle_runs():
    """The strawberry drizzle: three slanted lines across the top, broken where they cross the hole."""
    tx, ty, trx, try_ = TOP
    ux, uy = math.cos(math.radians(-24)), math.sin(math.radians(-24))
    nx, ny = -uy, ux
    runs = []
    for k in (-1, 0, 1):
        off = k * DRIZZLE_GAP
        cur = []
        for i in range(-60, 61):
            x, y = tx + nx * off + ux * i, ty + ny * off + uy * i
            if on_top(x, y, 5.0) and not in_hole(x, y, 2.0):
                cur.append((x, y))
            elif len(cur) > 1:
                runs.append([cur[0], cur[-1]])
                cur = []
            else:
                cur = []
        if len(cur) > 1:
            runs.append([cur[0], cur[-1]])
    return runs


def off_drizzle(x, y, size):
    """Whether a shred or dot of that half size at (x, y) lies clear of the drizzle lines."""
    for (x0, y0), (x1, y1) in drizzle_runs():
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        if math.hypot(x - x0 - t * dx, y - y0 - t * dy) < DRIZZLE_W / 2 + 3.5 + size:
            return False
    return True


def shred(x, y, ang, ln=11.0, w=4.0, col="#FFFFFF", sw=1.3, edge=OL):
    """A curly strand of coconut: a short bent stroke with its outline."""
    a = math.radians(ang)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    h = ln / 2
    d = "M%s,%s Q%s,%s %s,%s" % (f(x - ux * h), f(y - uy * h), f(x + nx * ln * 0.45), f(y + ny * ln * 0.45),
                                 f(x + ux * h), f(y + uy * h))
    return [P(d, stroke=edge, sw=w + 2 * sw), P(d, stroke=col, sw=w)]


def dot(x, y, r, col, sw=1.6):
    """A round sprinkle with a small shine."""
    return [C(x, y, r, fill=col, stroke=OL, sw=sw), C(x - r * 0.35, y - r * 0.35, r * 0.32, fill="#FFFFFF", fo=0.75)]


SHRED_AT = dict(seed=11, count=34, mind=6.2, inset=2.0, holepad=0.0, x0=8, x1=55,
                clear=lambda x, y: off_drizzle(x, y, 0.5))
DOT_AT = dict(seed=5, count=26, mind=9.2, inset=3.0, holepad=0.0, x0=53, x1=104,
              clear=lambda x, y: off_drizzle(x, y, -2.0))
DOT_R = 4.5


def topping_items(svg, kind, sw=3):
    it = []
    hx, hy, hrx, hry = HOLE
    if kind == "chocolate":
        fill = svg.lin([(0, "#8A5A30"), (0.6, "#6B4322"), (1, "#5D3A1A")])
        d = smooth_d(glaze_outline()) + " " + ell_d(hx, hy, hrx + 4, hry + 3.2)
        it.append(P(d, fill=fill, rule="evenodd"))
        it.append(P(d, stroke=OL, sw=sw))
        it.append(crescent(56, 43, 38, 21, 195, 258, 5, op=0.42))
        it.append(C(84, 30, 2.2, fill="#FFFFFF", fo=0.5))
        it.append(E(hx + 3, hy + hry + 6, 7, 1.8, fill="#FFFFFF", fo=0.22))
    elif kind == "strawberry":
        runs = drizzle_runs()
        for run in runs:
            it.append(PL(run, stroke=OL, sw=DRIZZLE_W + 7))
        for run in runs:
            it.append(PL(run, stroke="#FF7AA2", sw=DRIZZLE_W))
        for run in runs:
            it.append(PL([(x - 0.8, y - 1.4) for x, y in run], stroke="#FFD3E2", sw=2.2))
    elif kind == "coconut":
        pts, rnd = scatter(**SHRED_AT)
        for x, y in pts:
            it.extend(shred(x, y, rnd.uniform(0, 180)))
    elif kind == "sprinkle":
        pts, rnd = scatter(**DOT_AT)
        for i, (x, y) in enumerate(pts):
            it.extend(dot(x, y, DOT_R, SPR[i % 4]))
    return it


def donut_svg(state):
    s = SVG(DW, DH)
    s.add(donut_parts(s, state))
    if state == "burnt":
        s.add(smoke(50, 42, 0.9, 0.75), smoke(66, 38, 0.7, 0.6))
    return s


def topping_svg(kind):
    s = SVG(DW, DH)
    s.add(topping_items(s, kind))
    return s



SPR = ["#FF5C8A", "#4FC3F7", "#FFD54F", "#81C784"]


def before_serve_svg():
    s = SVG(60, 60)
    # small round bubble with a tail, a stopwatch inside: "still frying"
    bub = ("M30,4 C44,4 54,13 54,26 C54,39 44,47 31,47 L25,56 L23,46 C12,43 6,35 6,26 "
           "C6,13 16,4 30,4 Z")
    s.add(P(bub, fill=s.lin([(0, "#FFFFFF"), (1, "#FFF1DE")]), stroke=OL, sw=3))
    s.add(R(27, 9.5, 6, 5, 1.5, fill="#FF8A3D", stroke=OL, sw=2.5))
    s.add(C(30, 27, 13, fill="#FFF8EC", stroke=OL, sw=3))
    s.add(P("M30,27 L30,16.5 A10.5,10.5 0 0 1 39.1,21.8 Z", fill="#FF8A3D", fo=0.9))
    s.add(L(30, 27, 30, 18.5, stroke=OL, sw=2.8), L(30, 27, 36, 30.5, stroke=OL, sw=2.8))
    s.add(C(30, 27, 2, fill=OL))
    s.add(highlight_arc(30, 26, 21, 18, 200, 245, sw=3, op=0.9, col="#FFFFFF"))
    return s


def metal(svg, light="#D3DCE2", mid="#B8C4CC", dark="#7D8A93", horizontal=True):
    if horizontal:
        return svg.lin([(0, dark), (0.18, mid), (0.42, light), (0.7, mid), (1, dark)], x2=1, y2=0)
    return svg.lin([(0, light), (0.55, mid), (1, dark)])


def donut_maker_svg():
    s = SVG(190, 210)
    s.add(shadow(95, 201, 78, 7))
    # feet
    s.add(R(34, 168, 28, 30, 6, fill="#4E5A61", stroke=OL), R(128, 168, 28, 30, 6, fill="#4E5A61", stroke=OL))
    # hopper with dough
    s.add(P("M30,18 L160,18 L136,70 L54,70 Z", fill=metal(s), stroke=OL))
    s.add(E(95, 18, 65, 11, fill="#7D8A93", stroke=OL))
    s.add(P("M36,18 C40,8 60,6 72,11 C80,3 104,2 114,9 C126,5 148,8 154,18 A59,7 0 0 1 36,18 Z",
            fill=s.lin([(0, "#FFF3DC"), (1, "#F3D6A4")]), stroke=OL, sw=3))
    s.add(P("M60,13 C68,8 78,10 84,14", stroke="#E6C188", sw=3), P("M104,10 C112,7 122,9 128,14", stroke="#E6C188", sw=3))
    s.add(P("M46,28 L58,62", stroke="#FFFFFF", sw=5, so=0.55))
    # main body
    s.add(R(20, 64, 150, 112, 22, fill=s.lin([(0, "#FFA25E"), (1, "#F07A2A")]), stroke=OL))
    s.add(P("M34,76 C60,70 110,70 150,74", stroke="#FFFFFF", sw=5, so=0.4))
    # front panel: window with a donut, big push button
    s.add(R(36, 84, 72, 72, 16, fill="#FFF8EC", stroke=OL))
    s.add(R(42, 90, 60, 60, 12, fill=s.lin([(0, "#BFE8FF"), (1, "#8FD3FF")]), stroke=OL, sw=3))
    s.add(G(donut_parts(s, "raw", sw=6), transform="translate(49 104) scale(0.42)"))
    s.add(P("M48,98 L58,92", stroke="#FFFFFF", sw=4, so=0.7))
    s.add(C(139, 104, 18, fill="#B8C4CC", stroke=OL))
    s.add(C(139, 102, 13, fill=s.lin([(0, "#7EDB74"), (1, "#3FA84A")]), stroke=OL, sw=3))
    s.add(highlight_arc(139, 102, 8, 8, 200, 260, sw=3, op=0.7))
    for y in (136, 146):
        s.add(L(124, y, 154, y, stroke="#C45A17", sw=4))
    # nozzle and a ring of dough forming under it
    s.add(R(80, 174, 30, 12, 4, fill=metal(s), stroke=OL))
    s.add(P("M84,186 L106,186 L101,194 L89,194 Z", fill="#7D8A93", stroke=OL, sw=3))
    s.add(P("M90,194 C89,200 101,200 100,194 Z", fill="#FCEBCB", stroke=OL, sw=2.5))
    return s


def oil_fryer_svg():
    s = SVG(420, 170)
    s.add(shadow(210, 160, 200, 9))
    # legs
    s.add(R(34, 136, 34, 24, 6, fill="#4E5A61", stroke=OL), R(352, 136, 34, 24, 6, fill="#4E5A61", stroke=OL))
    # front wall with a small control panel
    s.add(P("M12,60 L408,60 L400,128 Q398,144 382,144 L38,144 Q22,144 20,128 Z",
            fill=metal(s, light="#C9D3D9", mid="#A7B3BB", dark="#6E7B84"), stroke=OL))
    s.add(R(166, 108, 88, 28, 10, fill="#4E5A61", stroke=OL, sw=3))
    for cx, col in ((190, "#FF8A3D"), (230, "#2BB3A3")):
        s.add(C(cx, 122, 9, fill=col, stroke=OL, sw=3), L(cx, 122, cx + 4, 116, stroke=OL, sw=2.5))
    for x in (60, 100, 320, 360):
        s.add(L(x, 112, x, 132, stroke="#6E7B84", sw=4))
    # rim
    s.add(R(4, 6, 412, 98, 38, fill=metal(s), stroke=OL))
    s.add(R(16, 14, 388, 80, 28, fill="#5E6A72", stroke=OL, sw=3))
    # oil
    oil = s.lin([(0, "#FFDF85"), (0.45, "#F8BC45"), (1, "#DE8A16")])
    s.add(R(22, 20, 376, 70, 24, fill=oil))
    s.add(R(22, 20, 376, 70, 24, stroke="#B8701A", sw=2.5))
    s.add(P("M50,32 C100,26 150,27 190,31", stroke="#FFF6D8", sw=5, so=0.8))
    s.add(P("M246,30 C280,27 320,27 360,31", stroke="#FFF6D8", sw=4, so=0.6))
    for x, y, r in ((38, 76, 4), (50, 82, 2.5), (210, 80, 3.5), (222, 72, 2.2), (380, 76, 3.5), (370, 83, 2.2),
                    (205, 38, 2.4), (214, 44, 3.2)):
        s.add(C(x, y, r, fill="#FFE9A8", stroke="#C8801F", sw=1.3))
    s.add(P("M30,12 C120,6 300,6 390,12", stroke="#FFFFFF", sw=4, so=0.55))
    return s


def oil_slot_svg():
    s = SVG(130, 100)
    s.add(E(65, 50, 62, 46, fill=s.rad([(0, "#FFE9A8", 0.95), (0.75, "#FFD46A", 0.7), (1, "#FFD46A", 0)])))
    s.add(E(65, 50, 52, 38, stroke="#FFF4D0", sw=3, so=0.8))
    s.add(E(65, 50, 40, 29, stroke="#FFF4D0", sw=2.5, so=0.6))
    for x, y, r in ((16, 40, 3.5), (112, 56, 3), (24, 70, 2.2), (104, 30, 2.4), (60, 92, 2.6)):
        s.add(C(x, y, r, fill="#FFF4D0", stroke="#C8801F", sw=1.2))
    return s


def serving_place_svg():
    s = SVG(130, 70)
    s.add(shadow(66, 40, 62, 28))
    pts = []
    n = 20
    for i in range(n * 6):
        deg = i * 360 / (n * 6)
        bump = 2.6 * abs(math.sin(math.radians(deg * n / 2)))
        pts.append(ell_pt(65, 34, 59 + bump, 27 + bump * 0.5, deg))
    d = smooth_d(pts)
    s.add(P(d, fill=s.lin([(0, "#FFFFFF"), (1, "#F6E9D6")]), stroke=OL, sw=3))
    s.add(E(65, 34, 49, 21.5, stroke="#E8C9A8", sw=2))
    for i in range(16):
        x, y = ell_pt(65, 34, 54, 24, i * 360 / 16 + 11)
        s.add(C(x, y, 1.8, fill="#E8C9A8"))
    s.add(highlight_arc(65, 34, 52, 23, 200, 250, sw=3, op=0.9))
    return s


def serving_tray_svg():
    s = SVG(420, 120)
    s.add(shadow(210, 108, 204, 10))
    # lip (front face of the tray)
    s.add(R(6, 24, 408, 86, 26, fill="#6B4226", stroke=OL))
    s.add(R(6, 12, 408, 86, 26, fill=s.lin([(0, "#D89A57"), (1, "#B5773A")]), stroke=OL))
    s.add(R(18, 22, 384, 66, 18, fill=s.lin([(0, "#B5773A"), (1, "#C68642")]), stroke="#8B5A2B", sw=3))
    s.add(P("M28,20 C120,16 300,16 392,20", stroke="#FFFFFF", sw=4, so=0.35))
    # handle slots at both ends
    s.add(R(10, 48, 6, 18, 3, fill="#4A2C17"), R(404, 48, 6, 18, 3, fill="#4A2C17"))
    # wood grain
    for y, x0, x1 in ((38, 30, 120), (70, 150, 260), (44, 280, 380), (76, 40, 100), (60, 320, 390)):
        s.add(L(x0, y, x1, y, stroke="#A66B33", sw=2.5, so=0.7))
    # three spots
    for cx in (80, 210, 340):
        s.add(E(cx, 56, 56, 25, fill="#A66B33", fo=0.55), E(cx, 56, 56, 25, stroke="#8B5A2B", sw=2.5))
    return s


def chocolate_bottle_svg():
    # tall straight squeeze bottle, cone nozzle
    s = SVG(150, 150)
    # no contact shadow: the game turns the bottle upside down to pour
    body = s.lin([(0, "#4A2C12"), (0.3, "#7A4E28"), (0.55, "#6B4322"), (1, "#3F250F")], x2=1, y2=0)
    s.add(R(44, 42, 62, 100, 14, fill=body, stroke=OL))
    # label with a chocolate drop
    s.add(R(44, 70, 62, 44, 4, fill="#FFF4E0", stroke=OL, sw=3))
    s.add(P("M75,78 C69,88 65,93 65,98 A10,10 0 0 0 85,98 C85,93 81,88 75,78 Z", fill="#5D3A1A", stroke=OL, sw=2.5))
    s.add(P("M71,94 C70,97 71,100 73,101", stroke="#FFFFFF", sw=2, so=0.7))
    # shoulder cap and cone nozzle
    s.add(P("M46,46 C48,34 56,30 64,30 L86,30 C94,30 102,34 104,46 Z", fill="#FF8A3D", stroke=OL))
    s.add(R(62, 22, 26, 10, 3, fill="#E56A1E", stroke=OL, sw=3))
    s.add(P("M66,22 L75,3 L84,22 Z", fill="#FFA25E", stroke=OL, sw=3))
    s.add(P("M52,54 L52,130", stroke="#FFFFFF", sw=5, so=0.35))
    return s


def strawberry_bottle_svg():
    # round-bellied bottle with a narrow neck and a long thin nozzle
    s = SVG(150, 150)
    # no contact shadow: the game turns the bottle upside down to pour
    body = s.rad([(0, "#FFB3C9"), (0.6, "#FF7AA2"), (1, "#E85584")], cx=0.38, cy=0.4, r=0.7)
    s.add(P("M62,50 C62,62 34,74 34,104 C34,130 50,142 75,142 C100,142 116,130 116,104 "
            "C116,74 88,62 88,50 Z", fill=body, stroke=OL))
    # strawberry label
    s.add(C(75, 106, 19, fill="#FFF4E0", stroke=OL, sw=3))
    s.add(P("M75,98 C84,96 88,103 85,110 C82,117 77,120 75,121 C73,120 68,117 65,110 C62,103 66,96 75,98 Z",
            fill="#E84A3C", stroke=OL, sw=2.5))
    s.add(P("M68,98 L72,94 L75,97 L78,94 L82,98", fill="#81C784", stroke=OL, sw=2))
    for x, y in ((71, 104), (79, 104), (75, 110), (71, 114), (79, 113)):
        s.add(C(x, y, 1, fill="#FFF1C9"))
    # collar and nozzle
    s.add(R(58, 38, 34, 14, 5, fill="#FFFFFF", stroke=OL))
    s.add(P("M66,38 L71,8 Q75,2 79,8 L84,38 Z", fill="#FFFFFF", stroke=OL, sw=3))
    s.add(L(75, 12, 75, 2, stroke="#FF7AA2", sw=3))
    s.add(P("M46,92 C46,82 52,76 58,72", stroke="#FFFFFF", sw=5, so=0.55))
    return s


def coconut_bowl_svg():
    s = SVG(150, 150)
    s.add(shadow(75, 136, 58, 8))
    # heap of flakes (behind the front rim)
    s.add(P("M22,82 C26,56 46,44 75,44 C104,44 124,56 128,82 Z", fill="#FAF7F2", stroke=OL))
    rnd = random.Random(3)
    for i in range(34):
        x = rnd.uniform(30, 120)
        top = 82 - 36 * math.sqrt(max(0, 1 - ((x - 75) / 50) ** 2))
        y = rnd.uniform(top + 6, 80)
        s.add(shred(x, y, rnd.uniform(0, 180), ln=9, w=3.2, col="#FAF7F2", sw=1.1, edge="#B8A58F"))
    s.add(P("M40,60 C48,52 58,49 68,48", stroke="#FFFFFF", sw=4, so=0.9))
    # half coconut shell
    s.add(P("M14,80 C14,114 40,134 75,134 C110,134 136,114 136,80 Z",
            fill=s.lin([(0, "#8B5A2B"), (1, "#5C3820")]), stroke=OL))
    s.add(E(75, 80, 61, 9, fill="#FAF7F2", stroke=OL, sw=3))
    for x0, y0, x1, y1 in ((30, 96, 38, 100), (52, 108, 60, 110), (92, 112, 100, 109), (112, 98, 120, 94),
                           (70, 122, 78, 123), (40, 116, 46, 120)):
        s.add(L(x0, y0, x1, y1, stroke="#4A2C17", sw=2.2, so=0.6))
    s.add(P("M24,92 C28,106 38,116 50,122", stroke="#C68642", sw=4, so=0.6))
    return s


def sprinkle_jar_svg():
    s = SVG(150, 150)
    s.add(shadow(75, 140, 50, 7))
    # glass jar with sprinkles inside, lid off, heap peeking over the mouth
    glass = "M40,36 L110,36 L112,46 C122,52 124,60 124,70 L124,124 C124,134 116,140 106,140 L44,140 " \
            "C34,140 26,134 26,124 L26,70 C26,60 28,52 38,46 Z"
    s.add(P(glass, fill="#EAF7FF", stroke=OL))
    rnd = random.Random(8)
    fill_top = 58
    for i in range(130):
        x = rnd.uniform(34, 116)
        y = rnd.uniform(fill_top, 132)
        if y > 128 and (x < 40 or x > 110):
            continue
        s.add(dot(x, y, 3.4, SPR[i % 4], sw=1.4))
    s.add(P(glass, stroke=OL))
    s.add(R(36, 32, 78, 10, 5, fill="#D6EEFA", stroke=OL, sw=3))
    # heap over the mouth
    for i in range(16):
        x = rnd.uniform(44, 106)
        y = 34 - 12 * math.sqrt(max(0, 1 - ((x - 75) / 34) ** 2)) + rnd.uniform(0, 6)
        s.add(dot(x, y, 3.4, SPR[(i + 1) % 4], sw=1.4))
    s.add(P("M36,76 L36,124", stroke="#FFFFFF", sw=6, so=0.75))
    s.add(P("M112,84 L112,104", stroke="#FFFFFF", sw=3, so=0.6))
    # label band
    s.add(R(44, 96, 62, 22, 8, fill="#FF7AA2", stroke=OL, sw=3))
    s.add(C(60, 107, 4, fill="#FFD54F", stroke=OL, sw=2), C(75, 107, 4, fill="#4FC3F7", stroke=OL, sw=2),
          C(90, 107, 4, fill="#81C784", stroke=OL, sw=2))
    return s


def coconut_pinch_svg():
    s = SVG(70, 50)
    s.add(P("M8,40 C10,26 22,14 35,14 C48,14 60,26 62,40 C50,46 20,46 8,40 Z", fill="#FAF7F2", stroke=OL, sw=3))
    rnd = random.Random(21)
    for i in range(12):
        x = rnd.uniform(16, 54)
        top = 40 - 22 * math.sqrt(max(0, 1 - ((x - 35) / 26) ** 2))
        y = rnd.uniform(top + 5, 40)
        s.add(shred(x, y, rnd.uniform(0, 180), ln=8, w=3, col="#FAF7F2", sw=1.0, edge="#B8A58F"))
    for x, y, a in ((6, 24, 30), (64, 22, 120), (36, 6, 80)):
        s.add(shred(x, y, a, ln=8, w=3, sw=1.2))
    s.add(P("M18,30 C22,24 27,20 33,19", stroke="#FFFFFF", sw=3))
    return s


def sprinkle_pinch_svg():
    s = SVG(70, 50)
    rnd = random.Random(4)
    pts = []
    while len(pts) < 16:
        x = rnd.uniform(10, 60)
        y = rnd.uniform(10, 42)
        if ((x - 35) / 26) ** 2 + ((y - 27) / 17) ** 2 > 1:
            continue
        if any((x - a) ** 2 + (y - b) ** 2 < 64 for a, b in pts):
            continue
        pts.append((x, y))
    for i, (x, y) in enumerate(pts):
        s.add(dot(x, y, 4.2, SPR[i % 4], sw=1.8))
    return s


def glass_path(top=40, bottom=100, wt=27, wb=19, cx=35):
    return "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(cx - wt), f(top), f(cx - wb), f(bottom - 5), f(cx - wb), f(bottom), f(cx - wb + 5), f(bottom),
        f(cx + wb - 5), f(bottom), f(cx + wb), f(bottom), f(cx + wb), f(bottom - 5), f(cx + wt), f(top))


def milkshake_items(s, full=True):
    it = [shadow(35, 104, 24, 4)]
    gl = glass_path(40, 102)
    if full:
        # straw behind the cream
        it.append(P("M40,44 L53,7", stroke=OL, sw=10))
        it.append(P("M40,44 L53,7", stroke="#FFFFFF", sw=6))
        for t in (0.15, 0.4, 0.65, 0.9):
            x0, y0 = 40 + 13 * t, 44 - 37 * t
            it.append(L(x0 - 1.2, y0 + 3.4, x0 + 1.2, y0 - 3.4, stroke="#FF5C8A", sw=6, cap="butt"))
        it.append(P(gl, fill=s.lin([(0, "#FBD0DE"), (1, "#F29DBB")]), stroke=OL))
        # cream swirl
        it.append(P("M6,42 C4,32 12,28 18,29 C18,20 28,16 35,18 C42,14 54,20 52,29 C60,29 66,35 64,42 "
                    "C50,47 20,47 6,42 Z", fill=s.lin([(0, "#FFFFFF"), (1, "#F3E9EE")]), stroke=OL))
        it.append(P("M16,37 C24,33 38,33 48,36", stroke="#E9D6DE", sw=2.5))
        it.append(C(38, 16, 6, fill="#E84A3C", stroke=OL, sw=3))
        it.append(P("M39,10 C40,6 43,3 46,2", stroke=OL, sw=2.2))
        it.append(C(36, 14, 1.8, fill="#FFFFFF", fo=0.8))
        it.append(P("M14,52 L19,94", stroke="#FFFFFF", sw=5, so=0.55))
        for x, y, c in ((26, 40, "#FF5C8A"), (44, 38, "#4FC3F7"), (33, 31, "#FFD54F")):
            it.append(L(x - 2.5, y, x + 2.5, y - 1, stroke=c, sw=2.5))
    else:
        it.append(P(gl, fill="#EAF7FF", fo=0.55))
        it.append(E(35, 40, 27, 4, fill="#FFFFFF", fo=0.5, stroke=OL, sw=3))
        it.append(P(gl, stroke=OL))
        it.append(P("M14,50 L19,94", stroke="#FFFFFF", sw=5, so=0.9))
        it.append(P("M52,52 L50,66", stroke="#FFFFFF", sw=3, so=0.8))
    return it


def milkshake_cup_svg(full=True):
    s = SVG(70, 110)
    s.add(milkshake_items(s, full))
    return s


def milkshake_pour_svg():
    s = SVG(16, 60)
    d = "M3,0 L13,0 C12,18 11,36 11,50 A3.8,3.8 0 0 1 5,50 C5,36 4,18 3,0 Z"
    s.add(P(d, fill=s.lin([(0, "#F29DBB"), (0.45, "#F8BBD0"), (1, "#F29DBB")], x2=1, y2=0), stroke=OL, sw=2.5))
    s.add(P("M6,4 L7,42", stroke="#FFFFFF", sw=1.6, so=0.8))
    s.add(C(8, 57, 2.5, fill="#F8BBD0", stroke=OL, sw=1.5))
    return s


# The glasses stand BLENDER_CUPS apart, far enough for a thumb to pick either (7 mm, 8 dp between).
BLENDER_W = 230
BLENDER_CUPS = 128


def blender_svg():
    w = BLENDER_W
    s = SVG(w, 230)
    # the jar and the column stay in the middle; the base and the head reach both cup spots
    dx = (w - 180) / 2
    cups = (w / 2 - BLENDER_CUPS / 2, w / 2 + BLENDER_CUPS / 2)
    s.add(shadow(w / 2, 222, w / 2 - 4, 7))
    # back column
    s.add(R(22 + dx, 96, 136, 116, 14, fill=metal(s, light="#DDE4E9", mid="#C3CDD4", dark="#8C98A0"), stroke=OL))
    s.add(R(82 + dx, 104, 16, 96, 8, fill="#FF8A3D", stroke=OL, sw=3))
    # drip tray base with two cup spots
    s.add(R(6, 196, w - 12, 24, 10, fill=s.lin([(0, "#7D8A93"), (1, "#4E5A61")]), stroke=OL))
    for cx in cups:
        s.add(E(cx, 202, 30, 5, fill="#4E5A61", stroke="#2F383D", sw=2))
    # head with two nozzles
    s.add(R(4, 74, w - 8, 32, 14, fill=s.lin([(0, "#FFA25E"), (1, "#F07A2A")]), stroke=OL))
    s.add(P("M14,82 C%s,78 %s,78 %s,82" % (f(w * 0.28), f(w * 0.72), f(w - 14)), stroke="#FFFFFF", sw=4, so=0.45))
    for cx in cups:
        s.add(P("M%s,104 L%s,104 L%s,114 L%s,114 Z" % (f(cx - 9), f(cx + 9), f(cx + 5), f(cx - 5)), fill="#7D8A93", stroke=OL, sw=3))
    s.add(C(90 + dx, 90, 8, fill="#2BB3A3", stroke=OL, sw=3))
    s.add(G(blender_jar(s), transform="translate(%s 0)" % f(dx)))
    return s


def blender_jar(s):
    """The jar of pink shake with its blades and handle, for a 180 wide blender."""
    out = []
    # blender jar with pink shake and blades
    jar = "M48,9 L132,9 L122,72 L58,72 Z"
    out.append(P("M55,30 L125,30 L122,72 L58,72 Z", fill=s.lin([(0, "#F8BBD0"), (1, "#EE8FB1")])))
    out.append(P("M55,30 C68,26 80,34 92,29 C104,25 114,33 125,30", stroke="#FFFFFF", sw=3, so=0.9))
    out.append(P("M76,62 L104,58 M78,56 L102,64", stroke="#4E5A61", sw=3))
    out.append(P(jar, fill="#EAF7FF", fo=0.3, stroke=OL))
    out.append(R(42, 3, 96, 10, 5, fill="#4E5A61", stroke=OL, sw=3))
    out.append(P("M60,16 L66,62", stroke="#FFFFFF", sw=5, so=0.65))
    out.append(P("M128,14 C140,16 146,26 144,40 C142,50 134,54 126,54", stroke=OL, sw=8))
    out.append(P("M128,14 C140,16 146,26 144,40 C142,50 134,54 126,54", stroke="#B8C4CC", sw=4))
    return out


def coin_face(s, cx, cy, rx, ry, edge=4.0, sw=3):
    """A gold coin lying flat (seen at an angle): edge below, face on top."""
    return [
        P("M%s,%s A%s,%s 0 0 0 %s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (
            f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(cx + rx), f(cy - edge), f(rx), f(ry),
            f(cx - rx), f(cy - edge)), fill="#E09A00", stroke=OL, sw=sw),
        E(cx, cy - edge, rx, ry, fill="#FFC83D", stroke=OL, sw=sw),
        E(cx, cy - edge, rx * 0.66, ry * 0.66, stroke="#E09A00", sw=2),
        highlight_arc(cx, cy - edge, rx * 0.82, ry * 0.82, 200, 250, sw=2.4, op=0.8),
    ]


def coins_stack_svg():
    s = SVG(120, 90)
    s.add(shadow(60, 78, 54, 9))
    stacks = [(34, 66, 5), (64, 60, 7), (90, 70, 3)]
    for cx, base, n in stacks:
        for i in range(n):
            s.add(coin_face(s, cx, base - i * 7, 20, 7.5, edge=5))
    s.add(coin_face(s, 18, 80, 13, 5, edge=3.5))
    s.add(coin_face(s, 104, 82, 12, 4.6, edge=3.5))
    # sparkle
    s.add(P("M98,14 L100,20 L106,22 L100,24 L98,30 L96,24 L90,22 L96,20 Z", fill="#FFFFFF", stroke=OL, sw=1.5))
    return s


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def coin_particle_svg():
    s = SVG(30, 30)
    s.add(C(15, 16, 12.5, fill="#E09A00", stroke=OL, sw=2.5))
    s.add(C(15, 14, 12, fill=s.lin([(0, "#FFD86A"), (1, "#FFC83D")]), stroke=OL, sw=2.5))
    s.add(PG(star_pts(15, 14.5, 6.5, 2.8), fill="#FFE9A0", stroke="#E09A00", sw=1.5))
    s.add(highlight_arc(15, 14, 8.5, 8.5, 195, 255, sw=2, op=0.85))
    return s


def coin_glow_svg():
    s = SVG(60, 60)
    s.add(C(30, 30, 30, fill=s.rad([(0, "#FFF6C8", 0.95), (0.35, "#FFE07A", 0.6), (1, "#FFC83D", 0)])))
    return s


# ----------------------------------------------------------------------------------------------
# upgraded looks: what a bought price upgrade shows. Same canvas as the plain file, so the game
# swaps one for the other in place; each carries the gold glint every upgraded item shares.

def gold_glint(cx, cy, r):
    """A four-point gold glint with a white core: the mark of an upgraded item."""
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.36
        a = math.radians(-90 + i * 45)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [PG(pts, fill="#FFC83D", stroke=OL, sw=2), C(cx, cy, r * 0.22, fill="#FFFFFF")]


def donut_plus_svg(state):
    """A fluffier, glossier donut: a sugar glaze sheen over the top and a second highlight."""
    s = donut_svg(state)
    tx, ty, trx, try_ = TOP
    s.add(crescent(tx, ty, trx - 2, try_ - 2, 190, 300, 7, op=0.55))
    s.add(highlight_arc(tx, ty, trx - 10, try_ - 9, 300, 350, sw=3.5, op=0.7))
    s.add(gold_glint(98, 14, 11))
    return s


def topping_plus_items(svg, kind):
    """The upgraded toppings keep the plain one's shape and place, richer, with the gold glint."""
    it = topping_items(svg, kind)
    if kind == "chocolate":
        # a deeper, wet shine over the glaze
        it.append(crescent(56, 43, 40, 23, 190, 300, 6, op=0.5))
        it.append(highlight_arc(56, 43, 30, 16, 300, 345, sw=3, op=0.6))
    elif kind == "strawberry":
        # glossier lines: a second, brighter shine along each
        for run in drizzle_runs():
            it.append(PL([(x + 0.6, y + 1.2) for x, y in run], stroke="#FFFFFF", sw=1.4, so=0.8))
    elif kind == "coconut":
        # toasted golden shreds among the white ones, on the coconut's own left half
        pts, rnd = scatter(29, 9, 9.0, 3.0, 0.5, x0=10, x1=52, clear=lambda x, y: off_drizzle(x, y, 0.5))
        for x, y in pts:
            it.extend(shred(x, y, rnd.uniform(0, 180), col="#E8C48F"))
    elif kind == "sprinkle":
        # small gold pearls in the gaps between the dots, on the sprinkles' own right half
        plain = scatter(**DOT_AT)[0]

        def free(x, y):
            return off_drizzle(x, y, -1.0) and all(math.hypot(x - a, y - b) > DOT_R + 2.6 for a, b in plain)
        pts, rnd = scatter(23, 10, 5.0, 3.0, 0.5, x0=53, x1=104, clear=free)
        for i, (x, y) in enumerate(pts):
            it.extend(dot(x, y, 2.2, "#FFC83D", sw=1.2))
    it.extend(gold_glint(98, 14, 11))
    return it


def topping_plus_svg(kind):
    s = SVG(DW, DH)
    s.add(topping_plus_items(s, kind))
    return s


def pinch_plus_svg(base):
    s = base()
    s.add(gold_glint(60, 10, 9))
    return s


def milkshake_plus_svg():
    """A taller swirl of cream with a second cherry, a gold band round the glass."""
    s = SVG(70, 110)
    s.add(milkshake_items(s, True))
    s.add(P("M10,40 C8,33 14,29 20,30 C21,23 30,20 36,22 C42,19 51,24 50,30 C57,30 62,35 60,40 "
            "C48,44 22,44 10,40 Z", fill=s.lin([(0, "#FFFFFF"), (1, "#F6EEF2")]), stroke=OL, sw=3))
    s.add(C(28, 22, 5, fill="#E84A3C", stroke=OL, sw=2.5), C(26.5, 20.5, 1.5, fill="#FFFFFF", fo=0.8))
    s.add(P("M16.5,78 L53.5,78 L52.3,86 L17.7,86 Z", fill="#FFC83D", stroke=OL, sw=2.5))
    s.add(gold_glint(60, 56, 9))
    return s


def write_upgraded(dn):
    for st in ("raw", "done"):
        donut_plus_svg(st).save(os.path.join(dn, "donut_%s_plus.svg" % st))
    for k in ("chocolate", "strawberry", "coconut", "sprinkle"):
        topping_plus_svg(k).save(os.path.join(dn, "topping_%s_plus.svg" % k))
    pinch_plus_svg(coconut_pinch_svg).save(os.path.join(dn, "coconut_pinch_plus.svg"))
    pinch_plus_svg(sprinkle_pinch_svg).save(os.path.join(dn, "sprinkle_pinch_plus.svg"))
    milkshake_plus_svg().save(os.path.join(dn, "milkshake_cup_plus.svg"))


# ----------------------------------------------------------------------------------------------

def write_all():
    dn = os.path.join(ROOT, "assets", "art", "donut")
    for st in ("raw", "done", "burnt"):
        donut_svg(st).save(os.path.join(dn, "donut_%s.svg" % st))
    for k in ("chocolate", "strawberry", "coconut", "sprinkle"):
        topping_svg(k).save(os.path.join(dn, "topping_%s.svg" % k))
    files = {
        "before_serve": before_serve_svg, "donut_maker": donut_maker_svg, "oil_fryer": oil_fryer_svg,
        "oil_slot": oil_slot_svg, "serving_tray": serving_tray_svg, "serving_place": serving_place_svg,
        "chocolate_bottle": chocolate_bottle_svg, "strawberry_bottle": strawberry_bottle_svg,
        "coconut_bowl": coconut_bowl_svg, "sprinkle_jar": sprinkle_jar_svg, "coconut_pinch": coconut_pinch_svg,
        "sprinkle_pinch": sprinkle_pinch_svg, "blender": blender_svg, "milkshake_cup": milkshake_cup_svg,
        "milkshake_empty": lambda: milkshake_cup_svg(False), "milkshake_pour": milkshake_pour_svg,
    }
    for name, fn in files.items():
        fn().save(os.path.join(dn, name + ".svg"))
    write_upgraded(dn)
    cn = os.path.join(ROOT, "assets", "art", "coins")
    coins_stack_svg().save(os.path.join(cn, "coins_stack.svg"))
    coin_particle_svg().save(os.path.join(cn, "coin_particle.svg"))
    coin_glow_svg().save(os.path.join(cn, "coin_glow.svg"))


if __name__ == "__main__":
    write_all()
