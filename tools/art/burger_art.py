#!/usr/bin/env python3
"""Draws the burger stand kitchen art (and the shared dustbin) as SVG files.

    python3 tools/art/burger_art.py            # writes assets/art/burger/*.svg

Only the SVG subset that the game's loader understands is written: path, rect, circle, ellipse,
line, polyline, polygon, g with transform, plain presentation attributes and linear/radial
gradients in <defs>. Gradient ids carry the file's name so that files can be pasted together.

Part children of a base item (burger_part_*, hotdog_part_*) share the canvas of their base
(burger_bun.svg, hotdog_bun.svg) and are drawn already in place, so the game puts them at the
base item's centre. Draw order, bottom to top: bun, patty or sausage, tomato, ketchup or mustard.
Uses the drawing kit of donut_art.py (same folder).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from donut_art import OL, ROOT, C, E, G, L, P, PG, PL, R, f, gold_glint, shadow  # noqa: E402

OUTDIR = os.path.join(ROOT, "assets", "art", "burger")

# palette
BUN_L, BUN_D, SESAME, CRUMB = "#F2B25C", "#D98B3A", "#FFF1C9", "#FFE0A3"
RAW, DONE, BURNT = "#E58C8A", "#8A4B2A", "#2E1D14"
TOMATO, KETCHUP, MUSTARD = "#E84A3C", "#C62828", "#F2B705"
MET_L, MET_M, MET_D = "#B8C4CC", "#7D8A93", "#4E5A61"
WOOD_L, WOOD_M, WOOD_D = "#C68642", "#8B5A2B", "#6B4226"
PRIMARY, SECONDARY = "#FF8A3D", "#2BB3A3"
COLA, FOAM = "#3B1F12", "#F5E6D3"
CREAM = "#FFF4E0"


# ----------------------------------------------------------------------------------------------
# drawing kit: the primitives, the contact shadow and the outline colour are donut_art's

def smooth_closed(pts):
    """Closed Catmull-Rom spline through pts, as cubic Bezier path data."""
    n = len(pts)
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (*c1, *c2, *p2))
    return d + " Z"


def smooth_open(pts):
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    n = len(pts)
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (*c1, *c2, *p2))
    return d


def wobbly_ellipse(cx, cy, rx, ry, amp=0.035, k=7, n=28, phase=0.0):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        m = 1 + amp * math.sin(k * t + phase) * abs(math.sin(t))
        pts.append((cx + rx * m * math.cos(t), cy + ry * m * math.sin(t)))
    return smooth_closed(pts)


class Doc:
    # pad_x: clear margin on both sides, so a slim drawing still gets a touch area a finger hits
    def __init__(self, name, w, h, pad_x=0):
        self.name, self.w, self.h, self.pad_x = name, w, h, pad_x
        self.defs, self.body = [], []
        self.n = 0

    def _id(self):
        self.n += 1
        return "%s_g%d" % (self.name, self.n)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id()
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(rest[0])) if rest else "") for o, c, *rest in stops)
        # the loader reads bare numbers as user-space lengths: give fractions as percentages
        self.defs.append('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>'
                         % (gid, f(x1 * 100), f(y1 * 100), f(x2 * 100), f(y2 * 100), s))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._id()
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(rest[0])) if rest else "") for o, c, *rest in stops)
        self.defs.append('<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%" fx="%s%%" fy="%s%%">%s</radialGradient>'
                         % (gid, f(cx * 100), f(cy * 100), f(r * 100), f(100 * (cx if fx is None else fx)),
                            f(100 * (cy if fy is None else fy)), s))
        return "url(#%s)" % gid

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.body.extend(it)
            else:
                self.body.append(it)

    def svg(self):
        w = self.w + 2 * self.pad_x
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%dpx" height="%dpx" viewBox="%d 0 %d %d">\n'
                "<defs>%s</defs>\n%s\n</svg>\n" % (w, self.h, -self.pad_x, w, self.h,
                                                 "".join(self.defs), "\n".join(self.body)))


DOCS = []


def doc(name, w, h, pad_x=0):
    d = Doc(name, w, h, pad_x)
    DOCS.append(d)
    return d


# ----------------------------------------------------------------------------------------------
# food pieces shared by several files

PATTY_COL = {
    RAW: dict(top=("#F0A6A3", RAW), side="#C96F6D"),
    DONE: dict(top=("#A35E36", DONE), side="#6A3619"),
    BURNT: dict(top=("#3D2A1F", BURNT), side="#1C110B"),
}


def patty(d, cx, cy, rx, ry, thick, state, phase=0.0):
    """A patty seen from the front at a steep angle; cy is the centre of its top face."""
    col = PATTY_COL[state]
    out = []
    out.append(P(wobbly_ellipse(cx, cy + thick, rx, ry, phase=phase), fill=col["side"], stroke=OL))
    out.append(R(cx - rx, cy, 2 * rx, thick, fill=col["side"]))
    out.append(L(cx - rx, cy, cx - rx, cy + thick, stroke=OL))
    out.append(L(cx + rx, cy, cx + rx, cy + thick, stroke=OL))
    top = d.lin([(0, col["top"][0]), (1, col["top"][1])])
    out.append(P(wobbly_ellipse(cx, cy, rx, ry, phase=phase), fill=top, stroke=OL))
    if state == RAW:
        for (u, v, s) in ((-0.55, -0.2, 1), (-0.2, 0.35, 0.8), (0.15, -0.35, 0.9), (0.5, 0.15, 1.1),
                          (0.05, 0.05, 0.7), (-0.62, 0.3, 0.6), (0.7, -0.2, 0.6)):
            out.append(E(cx + u * rx, cy + v * ry, 4.2 * s * rx / 44, 1.9 * s * ry / 10,
                         fill="#FAD0CC"))
        for (u, v) in ((-0.35, -0.05), (0.33, 0.3), (0.35, -0.15), (-0.05, -0.45)):
            out.append(C(cx + u * rx, cy + v * ry, 1.6 * rx / 44, fill="#C96F6D"))
    elif state == DONE:
        for u in (-0.42, 0.0, 0.42):
            x = cx + u * rx
            out.append(L(x - 0.13 * rx, cy + 0.45 * ry, x + 0.13 * rx, cy - 0.45 * ry,
                         stroke="#5A2C15", sw=3.2 * rx / 44))
        # a glossy rim at the front edge
        out.append(P("M%s,%s Q%s,%s %s,%s" % (f(cx - rx * 0.8), f(cy + ry * 0.55), f(cx), f(cy + ry * 1.25),
                                             f(cx + rx * 0.8), f(cy + ry * 0.55)),
                     stroke="#B9734A", sw=2.2 * rx / 44, op=0.7))
    else:
        for (x1, y1, x2, y2, x3, y3) in ((-0.6, -0.1, -0.45, 0.25, -0.3, 0.1),
                                         (0.1, -0.45, 0.25, -0.05, 0.45, 0.0),
                                         (0.35, 0.4, 0.55, 0.2, 0.7, 0.35)):
            out.append(PL([(cx + x1 * rx, cy + y1 * ry), (cx + x2 * rx, cy + y2 * ry),
                           (cx + x3 * rx, cy + y3 * ry)], stroke="#0F0805", sw=2.5 * rx / 44))
        for (u, v, s_) in ((-0.3, -0.35, 1.0), (0.28, 0.35, 0.8), (-0.65, 0.25, 0.6), (0.7, -0.15, 0.6)):
            out.append(E(cx + u * rx, cy + v * ry, 0.1 * rx * s_, 0.22 * ry * s_, fill="#8C8178", op=0.55))
        out.append(E(cx - 0.1 * rx, cy + 0.2 * ry, 0.09 * rx, 0.18 * ry, fill="#FF7A3D", op=0.6))
    # highlight crescent on the back edge
    hl = "#FFFFFF"
    out.append(P("M%s,%s Q%s,%s %s,%s" % (f(cx - rx * 0.7), f(cy - ry * 0.35), f(cx - rx * 0.2),
                                         f(cy - ry * 1.0), f(cx + rx * 0.25), f(cy - ry * 0.72)),
                 stroke=hl, sw=3 * rx / 44, op=0.35 if state != BURNT else 0.16))
    return out


SAUS_COL = {
    RAW: dict(body=("#F0A6A3", RAW, "#C96F6D"), mark=None),
    DONE: dict(body=("#BE7445", DONE, "#5A2C15"), mark="#5A2C15"),
    BURNT: dict(body=("#45302A", BURNT, "#160D08"), mark="#0C0604"),
}


def sausage(d, x0, x1, cy, r, state, sag=3.0, tips=True):
    """A slightly bent sausage lying left to right, cy its centre line at the ends."""
    col = SAUS_COL[state]
    xm = (x0 + x1) / 2
    top = d.lin([(0, col["body"][0]), (0.55, col["body"][1]), (1, col["body"][2])])
    a, b = x0 + r, x1 - r
    path = ("M%s,%s Q%s,%s %s,%s A%s,%s 0 0 1 %s,%s Q%s,%s %s,%s A%s,%s 0 0 1 %s,%s Z" % (
        f(a), f(cy - r), f(xm), f(cy - r + 2 * sag), f(b), f(cy - r),
        f(r), f(r), f(b), f(cy + r),
        f(xm), f(cy + r + 2 * sag), f(a), f(cy + r),
        f(r), f(r), f(a), f(cy - r)))
    out = []
    if tips:
        for x, s in ((x0 + 1, -1), (x1 - 1, 1)):
            out.append(P("M%s,%s q%s,-3 %s,0 q%s,3 %s,0" % (f(x - s * 2), f(cy - 3), f(s * 4), f(s * 5),
                                                           f(-s * 4), f(-s * 5)),
                         fill=col["body"][2], stroke=OL, sw=3))
    out.append(P(path, fill=top, stroke=OL))
    if col["mark"]:
        n = 4
        for i in range(n):
            t = (i + 0.5) / n
            x = a + (b - a) * t
            yc = cy + 2 * sag * 2 * t * (1 - t)
            out.append(L(x - r * 0.35, yc + r * 0.55, x + r * 0.35, yc - r * 0.55,
                         stroke=col["mark"], sw=max(2.5, r * 0.28)))
    if state == BURNT:
        for (u, v, s_) in ((0.2, -0.3, 1.0), (0.55, 0.25, 0.8), (0.85, -0.2, 0.7)):
            out.append(E(a + (b - a) * u, cy + v * r + sag, r * 0.5 * s_, r * 0.28 * s_, fill="#8C8178",
                         op=0.55))
        out.append(PL([(a + 10, cy - 2), (a + 16, cy + 3), (a + 22, cy)], stroke="#0C0604", sw=2.5))
        out.append(PL([(b - 24, cy + 4), (b - 18, cy), (b - 12, cy + 5)], stroke="#0C0604", sw=2.5))
    # highlight stripe along the top
    hx0, hx1 = a + 2, b - 8
    out.append(P("M%s,%s Q%s,%s %s,%s" % (f(hx0), f(cy - r * 0.55), f(a + (b - a) * 0.35),
                                         f(cy - r * 0.55 + sag * 1.2), f(hx1 - (b - a) * 0.3),
                                         f(cy - r * 0.55 + sag * 1.6)),
                 stroke="#FFFFFF", sw=max(2.5, r * 0.3), op=0.4 if state != BURNT else 0.15))
    return out


def tomato_slice(d, cx, cy, rx, ry, side, rot=0.0, sw=3):
    """A tomato slice lying flat, seen at an angle: red side, flesh with four seed chambers."""
    out = []
    out.append(E(cx, cy + side, rx, ry, fill=KETCHUP, stroke=OL, sw=sw))
    out.append(R(cx - rx, cy, 2 * rx, side, fill=KETCHUP))
    out.append(L(cx - rx, cy, cx - rx, cy + side, stroke=OL, sw=sw))
    out.append(L(cx + rx, cy, cx + rx, cy + side, stroke=OL, sw=sw))
    out.append(E(cx, cy, rx, ry, fill=TOMATO, stroke=OL, sw=sw))
    out.append(E(cx, cy, rx * 0.82, ry * 0.78, fill="#F0604F"))
    # seed chambers: rounded wedges between the ribs, each with a couple of seeds
    for k in range(5):
        a0 = math.radians(k * 72 - 90 + 10)
        a1 = math.radians(k * 72 - 90 + 62)
        am = (a0 + a1) / 2
        ri, ro = 0.2, 0.68
        pts = []
        for i in range(5):
            t = a0 + (a1 - a0) * i / 4
            pts.append((cx + rx * ro * math.cos(t), cy + ry * ro * math.sin(t)))
        pts.append((cx + rx * ri * math.cos(a1), cy + ry * ri * math.sin(a1)))
        pts.append((cx + rx * ri * math.cos(a0), cy + ry * ri * math.sin(a0)))
        out.append(P(smooth_closed(pts), fill="#FFA08C"))
        for rr, da in ((0.38, -0.18), (0.52, 0.16)):
            sx, sy = cx + rx * rr * math.cos(am + da), cy + ry * rr * math.sin(am + da)
            out.append(E(sx, sy, max(0.9, rx * 0.055), max(0.6, ry * 0.075), fill="#FFE7A8"))
    out.append(E(cx, cy, rx * 0.13, ry * 0.14, fill=TOMATO))
    out.append(P("M%s,%s Q%s,%s %s,%s" % (f(cx - rx * 0.72), f(cy - ry * 0.2), f(cx - rx * 0.45),
                                         f(cy - ry * 0.85), f(cx + rx * 0.05), f(cy - ry * 0.86)),
                 stroke="#FFFFFF", sw=max(1.5, sw * 0.7), op=0.55))
    if rot:
        return [G(out, transform="rotate(%s %s %s)" % (f(rot), f(cx), f(cy)))]
    return out


def zigzag(x0, x1, ymid, amp, n, sag=0.0):
    pts = []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = ymid + sag * 4 * t * (1 - t) + (amp if i % 2 else -amp)
        pts.append((x, y))
    return pts


def mustard_dots(pts, r=4.6):
    """A dotted line of plump mustard dollops."""
    out = []
    for (x, y) in pts:
        out.append(C(x, y, r, fill=MUSTARD, stroke=OL, sw=3))
        out.append(C(x - r * 0.35, y - r * 0.35, r * 0.3, fill="#FFF3B0"))
    return out


def arc_points(x0, x1, y_end, y_mid, n):
    pts = []
    for i in range(n):
        t = i / (n - 1)
        pts.append((x0 + (x1 - x0) * t, y_end + (y_mid - y_end) * 4 * t * (1 - t)))
    return pts


def smoke(x, y, h, s=1.0):
    """Two grey wisps rising from (x, y)."""
    out = []
    for dx, hh, op in ((0, h, 0.75), (10 * s, h * 0.7, 0.55)):
        pts = []
        for i in range(6):
            t = i / 5
            pts.append((x + dx + math.sin(t * math.pi * 2.2) * 4 * s, y - hh * t))
        dpath = smooth_open(pts)
        out.append(P(dpath, stroke="#7E868C", sw=6.5 * s, op=op * 0.6))
        out.append(P(dpath, stroke="#C7CDD1", sw=4 * s, op=op))
    return out


# ----------------------------------------------------------------------------------------------
# burger bun and its parts (one canvas)

BUN_W, BUN_H = 120, 90
PATTY_TOP_Y = 50.5  # centre of the patty's top face on the bun


def top_bun(d, cx, base_y, w, h, seeds=True, sw=4):
    """Sesame crown: a dome whose underside (crumb) shows as a thin band."""
    x0, x1 = cx - w / 2, cx + w / 2
    out = []
    crown = d.lin([(0, "#FAD08C"), (0.55, BUN_L), (1, "#E49A45")])
    out.append(E(cx, base_y, w / 2, h * 0.14, fill=CRUMB, stroke=OL, sw=sw))
    dome = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(x0), f(base_y - h * 0.06), f(x0), f(base_y - h * 0.75), f(cx - w * 0.3), f(base_y - h),
        f(cx), f(base_y - h), f(cx + w * 0.3), f(base_y - h), f(x1), f(base_y - h * 0.75), f(x1),
        f(base_y - h * 0.06), f(cx), f(base_y + h * 0.1), f(x0), f(base_y - h * 0.06)))
    out.append(P(dome, fill=crown, stroke=OL, sw=sw))
    if seeds:
        for (u, v, a) in ((-0.28, 0.62, -30), (0.0, 0.78, 10), (0.26, 0.6, 35), (-0.12, 0.42, 60),
                          (0.14, 0.36, -20), (-0.36, 0.3, 15), (0.38, 0.28, -45)):
            sx, sy = cx + u * w, base_y - v * h
            out.append(E(sx, sy, w * 0.032, h * 0.05, fill=SESAME, stroke="#C98A3E", sw=1,
                         transform="rotate(%d %s %s)" % (a, f(sx), f(sy))))
    out.append(P("M%s,%s Q%s,%s %s,%s" % (f(cx - w * 0.36), f(base_y - h * 0.55), f(cx - w * 0.3),
                                         f(base_y - h * 0.9), f(cx - w * 0.06), f(base_y - h * 0.93)),
                 stroke="#FFFFFF", sw=sw * 1.1, op=0.5))
    return out


def bottom_bun(d, cx, face_y, rx, ry, depth, sw=4):
    """Heel seen at a steep angle: crust band with the cut face on top."""
    x0, x1 = cx - rx, cx + rx
    crust = d.lin([(0, BUN_L), (1, BUN_D)])
    out = []
    body = ("M%s,%s A%s,%s 0 0 0 %s,%s L%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
        f(x0), f(face_y), f(rx), f(ry), f(x1), f(face_y),
        f(x1), f(face_y + depth * 0.45),
        f(x1), f(face_y + depth), f(x1 - 10), f(face_y + depth + ry * 0.9), f(cx + rx * 0.6),
        f(face_y + depth + ry),
        f(cx - rx * 0.6), f(face_y + depth + ry),
        f(x0 + 10), f(face_y + depth + ry * 0.9), f(x0), f(face_y + depth), f(x0),
        f(face_y + depth * 0.45)))
    # body drawn from the left of the face, through the front, so the path outlines the crust
    body = ("M%s,%s L%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s L%s,%s Z" % (
        f(x0), f(face_y),
        f(x0), f(face_y + depth * 0.4),
        f(x0), f(face_y + depth + ry * 0.2), f(x0 + 12), f(face_y + depth + ry), f(cx - rx * 0.55),
        f(face_y + depth + ry),
        f(cx + rx * 0.55), f(face_y + depth + ry),
        f(x1 - 12), f(face_y + depth + ry), f(x1), f(face_y + depth + ry * 0.2), f(x1),
        f(face_y + depth * 0.4),
        f(x1), f(face_y)))
    out.append(P(body, fill=crust, stroke=OL, sw=sw))
    out.append(P("M%s,%s Q%s,%s %s,%s" % (f(x0 + 8), f(face_y + depth * 0.7), f(cx - rx * 0.4),
                                         f(face_y + depth + ry * 0.55), f(cx + rx * 0.1),
                                         f(face_y + depth + ry * 0.6)),
                 stroke="#FFFFFF", sw=sw * 0.9, op=0.35))
    out.append(E(cx, face_y, rx, ry, fill=CRUMB, stroke=OL, sw=sw))
    out.append(E(cx, face_y + ry * 0.12, rx * 0.8, ry * 0.62, fill="#FFEBC2"))
    return out


def burger_bun(d):
    cx = BUN_W / 2
    d.add(shadow(cx, 83, 52, 6))
    d.add(G(top_bun(d, cx + 3, 41, 98, 36), transform="rotate(-11 %s 41)" % f(cx + 50)))
    d.add(bottom_bun(d, cx, 62, 51, 10, 9))


def burger_patty_part(d):
    d.add(patty(d, BUN_W / 2, PATTY_TOP_Y, 49, 10, 11, DONE))


def burger_tomato_part(d):
    d.add(tomato_slice(d, 37, 61, 23, 8.5, 5, rot=-4))
    d.add(tomato_slice(d, 83, 62, 23, 8.5, 5, rot=5))


# The sauces have shapes of their own, and the tomato a place of its own: ketchup is a bold zigzag
# ribbon with a broad pale crest (red on a brown patty is nearly one grey, the crest is not),
# mustard a row of plump round dollops, both along the patty's top edge under the crown; the
# tomato slices stand in front of the patty, below them, so no sauce hides them.
BURGER_SAUCE = dict(x0=25, x1=95, y=42.5)


def ketchup_ribbon(d, pts, w):
    """The ketchup zigzag: outline, red body and a pale crest half as wide."""
    d.add(PL(pts, stroke=OL, sw=w + 6))
    d.add(PL(pts, stroke=KETCHUP, sw=w))
    d.add(PL([(x, y - w * 0.12) for x, y in pts], stroke="#FFC4BE", sw=w * 0.5, op=0.95))


def burger_ketchup_points():
    a = BURGER_SAUCE
    return zigzag(a["x0"], a["x1"], a["y"], 5.2, 6, sag=1.5)


def burger_ketchup_part(d):
    ketchup_ribbon(d, burger_ketchup_points(), 10)


def burger_mustard_part(d):
    a = BURGER_SAUCE
    d.add(mustard_dots(arc_points(a["x0"] - 3, a["x1"] + 3, a["y"] + 3, a["y"] + 5.5, 6), r=8.4))


# ----------------------------------------------------------------------------------------------
# hot dog bun and its parts (one canvas)

HD_W, HD_H = 130, 70
HD_SAUS_Y = 29


def hotdog_back(d, x0, x1, y_top, y_bot, sw=4):
    """Back half of a split hot dog bun with the crumb of the split."""
    cx, w, hgt = (x0 + x1) / 2, x1 - x0, y_bot - y_top
    crust = d.lin([(0, "#F8C878"), (0.6, BUN_L), (1, BUN_D)])
    back = ("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
        f(x0 + 4), f(y_top + hgt * 0.6),
        f(x0 - 3), f(y_top + hgt * 0.15), f(x0 + 8), f(y_top), f(x0 + 26), f(y_top),
        f(x1 - 26), f(y_top),
        f(x1 - 8), f(y_top), f(x1 + 3), f(y_top + hgt * 0.15), f(x1 - 4), f(y_top + hgt * 0.6)))
    out = [P(back, fill=crust, stroke=OL, sw=sw)]
    out.append(P("M%s,%s Q%s,%s %s,%s" % (f(x0 + 12), f(y_top + hgt * 0.16), f(cx - w * 0.2),
                                         f(y_top + hgt * 0.04), f(cx + w * 0.1), f(y_top + hgt * 0.06)),
                 stroke="#FFFFFF", sw=sw * 0.8, op=0.45))
    out.append(E(cx, y_top + hgt * 0.4, w * 0.44, hgt * 0.19, fill=CRUMB, stroke=OL, sw=sw * 0.75))
    return out


def hotdog_front(d, x0, x1, y_top, y_bot, sw=4):
    """Front half (lip) of the bun; drawn by the bun and again over the sausage."""
    cx, w, hgt = (x0 + x1) / 2, x1 - x0, y_bot - y_top
    fy = y_top + hgt * 0.54
    front = ("M%s,%s Q%s,%s %s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
        f(x0 + 1), f(fy),
        f(cx), f(fy + hgt * 0.16), f(x1 - 1), f(fy),
        f(x1 + 4), f(fy + hgt * 0.3), f(x1 - 4), f(y_bot), f(x1 - 22), f(y_bot),
        f(x0 + 22), f(y_bot),
        f(x0 + 4), f(y_bot), f(x0 - 4), f(fy + hgt * 0.3), f(x0 + 1), f(fy)))
    fill = d.lin([(0, "#F6BE6A"), (0.5, BUN_L), (1, BUN_D)])
    out = [P(front, fill=fill, stroke=OL, sw=sw)]
    out.append(P("M%s,%s Q%s,%s %s,%s" % (f(x0 + w * 0.1), f(fy + hgt * 0.3), f(cx - w * 0.12),
                                         f(fy + hgt * 0.46), f(cx + w * 0.18), f(fy + hgt * 0.42)),
                 stroke="#FFFFFF", sw=sw * 0.9, op=0.4))
    return out


def hotdog_bun_shape(d, x0, x1, y_top, y_bot, sw=4):
    return hotdog_back(d, x0, x1, y_top, y_bot, sw) + hotdog_front(d, x0, x1, y_top, y_bot, sw)


HD_BUN = (14, 116, 11, 63)


def hotdog_bun(d):
    d.add(shadow(HD_W / 2, 63, 54, 5.5))
    d.add(hotdog_bun_shape(d, *HD_BUN))


def hotdog_sausage_part(d):
    d.add(sausage(d, 2, 128, HD_SAUS_Y, 11, DONE, sag=2.5))
    # the bun's front lip again, so the sausage lies inside the bun
    d.add(hotdog_front(d, *HD_BUN))


def hotdog_ketchup_points():
    return zigzag(12, 118, HD_SAUS_Y - 1.5, 5.0, 9, sag=2.5)


def hotdog_ketchup_part(d):
    # The same ribbon and dollops as on the burger, along the sausage.
    ketchup_ribbon(d, hotdog_ketchup_points(), 11)


def hotdog_mustard_part(d):
    pts = arc_points(12, 118, HD_SAUS_Y - 2.5, HD_SAUS_Y, 8)
    d.add(mustard_dots(pts, r=8.4))


# ----------------------------------------------------------------------------------------------
# fryable items

def patty_file(d, state):
    d.add(shadow(50, 47, 44, 6))
    d.add(patty(d, 50, 30, 44, 12, 9, state, phase=0.6))
    if state == BURNT:
        d.add(smoke(66, 24, 22, 1.0))


def sausage_file(d, state):
    d.add(shadow(55, 44, 48, 4.5))
    d.add(sausage(d, 4, 106, 28, 12, state, sag=3.5))
    if state == BURNT:
        d.add(smoke(74, 20, 18, 0.85))


def before_serve(d):
    # a round sizzle bubble with a small flame and steam, pointing down at the item
    bub = d.lin([(0, "#FFFFFF"), (1, "#FFF1DB")])
    d.add(P("M30,4 C45,4 56,14 56,27 C56,39 47,48 35,49.5 L30,57 L25.5,49.3 C13,47.5 4,39 4,27 "
            "C4,14 15,4 30,4 Z", fill=bub, stroke=OL, sw=3))
    fl = d.lin([(0, "#FFD54F"), (1, PRIMARY)])
    d.add(P("M30,12 C36,19 41,24 41,31 C41,38 36,42 30,42 C24,42 19,38 19,31 C19,26 22,22 25,19 "
            "C25,24 27,26 29,26 C28,21 28,16 30,12 Z", fill=fl, stroke=OL, sw=3))
    d.add(P("M30,28 C33,31 35,33 35,36 C35,39 33,40 30,40 C27,40 25,38.5 25,36 C25,33 28,31 30,28 Z",
            fill="#FFF3B0"))
    d.add(P("M14,20 Q12,16 15,13", stroke="#FFFFFF", sw=3, op=0.9))


# ----------------------------------------------------------------------------------------------
# plates, pans, bases

def plate(d, cx=70, cy=30, rx=65, ry=21, sh=True):
    out = []
    if sh:
        out.append(shadow(cx, cy + ry + 4, rx * 0.92, 6))
    out.append(E(cx, cy + 4, rx, ry, fill="#C9D3DA", stroke=OL))
    rim = d.lin([(0, "#FFFFFF"), (1, "#E6ECF0")])
    out.append(E(cx, cy, rx, ry, fill=rim, stroke=OL))
    out.append(E(cx, cy + 1.5, rx * 0.68, ry * 0.64, fill="#EEF3F6", stroke="#C9D3DA", sw=2.5))
    out.append(P("M%s,%s Q%s,%s %s,%s" % (f(cx - rx * 0.8), f(cy - ry * 0.25), f(cx - rx * 0.6),
                                         f(cy - ry * 0.8), f(cx - rx * 0.2), f(cy - ry * 0.86)),
                 stroke="#FFFFFF", sw=4, op=0.9))
    return out


def plate_file(d):
    d.add(plate(d))


def plate_row(d):
    # a wooden board holding two plates side by side
    d.add(shadow(160, 82, 150, 8))
    board = d.lin([(0, WOOD_L), (1, WOOD_M)])
    d.add(R(6, 30, 308, 50, 16, fill=WOOD_D, stroke=OL))
    d.add(R(6, 22, 308, 48, 16, fill=board, stroke=OL))
    for y in (36, 52):
        d.add(L(24, y, 296, y, stroke=WOOD_M, sw=2, op=0.5))
    d.add(P("M22,28 L200,28", stroke="#FFFFFF", sw=3, op=0.3))
    d.add(plate(d, 85, 44, 62, 19, sh=False))
    d.add(plate(d, 235, 44, 62, 19, sh=False))


def pan(d):
    cx, cy, rx, ry = 70, 53, 64, 44
    d.add(shadow(cx + 4, cy + 12, rx + 2, ry))
    # handle
    hdl = d.lin([(0, "#5E6A71"), (1, "#2F363B")])
    d.add(P("M126,46 L162,40 C168,39 170,47 164,50 L128,62 Z", fill=hdl, stroke=OL))
    d.add(C(159, 45, 2.8, fill="#1E2327"))
    d.add(P("M134,49 L157,44", stroke="#FFFFFF", sw=2.5, op=0.3))
    # outer wall, rim, cooking surface
    d.add(E(cx, cy + 7, rx, ry, fill="#2F363B", stroke=OL))
    rim = d.lin([(0, MET_L), (0.5, MET_M), (1, MET_D)])
    d.add(E(cx, cy, rx, ry, fill=rim, stroke=OL))
    inner = d.rad([(0, "#76828A"), (0.7, "#5E6A71"), (1, "#454F55")], cx=0.5, cy=0.56, r=0.55)
    d.add(E(cx, cy + 2, rx - 8, ry - 7, fill=inner, stroke="#343C41", sw=2.5))
    d.add(P("M%s,%s Q%s,%s %s,%s" % (f(cx - rx * 0.7), f(cy - ry * 0.35), f(cx - rx * 0.45),
                                     f(cy - ry * 0.85), f(cx), f(cy - ry * 0.86)),
            stroke="#FFFFFF", sw=4, op=0.45))
    d.add(P("M%s,%s Q%s,%s %s,%s" % (f(cx - 30), f(cy + 18), f(cx - 10), f(cy + 26), f(cx + 22),
                                     f(cy + 22)), stroke="#FFFFFF", sw=3, op=0.08))


def grill_plate(d):
    d.add(shadow(190, 150, 182, 9))
    front = d.lin([(0, MET_M), (1, MET_D)])
    d.add(R(8, 40, 364, 108, 20, fill=front, stroke=OL))
    top = d.lin([(0, "#5E6A71"), (1, "#434D53")])
    d.add(R(8, 8, 364, 112, 20, fill=top, stroke=OL))
    d.add(R(20, 18, 340, 92, 12, fill="#3A4349"))
    for x in (100, 280):
        glow = d.rad([(0, PRIMARY, 0.55), (0.7, "#E84A3C", 0.25), (1, "#E84A3C", 0)])
        d.add(E(x, 64, 80, 44, fill=glow))
        d.add(E(x, 64, 58, 32, stroke="#262C30", sw=5))
        d.add(E(x, 64, 36, 19, stroke="#262C30", sw=5))
        for a in (0, 60, 120):
            t = math.radians(a)
            d.add(L(x - 58 * math.cos(t), 64 - 32 * math.sin(t), x + 58 * math.cos(t),
                    64 + 32 * math.sin(t), stroke="#262C30", sw=4))
    d.add(P("M30,14 L350,14", stroke="#FFFFFF", sw=3, op=0.25))
    # knobs on the front face
    for x in (100, 280):
        d.add(C(x, 134, 9, fill=MET_L, stroke=OL, sw=3))
        d.add(L(x, 134, x + 4, 128, stroke=OL, sw=3))
    for x in (40, 340):
        d.add(C(x, 134, 4, fill=PRIMARY, stroke=OL, sw=2))


def counter_station(d):
    d.add(shadow(130, 112, 124, 7))
    front = d.lin([(0, MET_M), (1, MET_D)])
    d.add(R(8, 40, 244, 68, 14, fill=front, stroke=OL))
    top = d.lin([(0, "#D6DEE3"), (1, MET_L)])
    d.add(R(8, 10, 244, 56, 14, fill=top, stroke=OL))
    d.add(P("M24,20 L236,20", stroke="#FFFFFF", sw=4, op=0.6))
    d.add(P("M16,80 L244,80", stroke=MET_D, sw=2.5, op=0.6))
    for x in (70, 190):
        d.add(R(x - 22, 88, 44, 7, 3.5, fill=MET_L, stroke=OL, sw=3))


# ----------------------------------------------------------------------------------------------
# stations

def frier_button(d, icon):
    d.add(shadow(75, 140, 64, 7))
    body = d.lin([(0, MET_L), (1, MET_M)])
    d.add(R(10, 28, 130, 110, 20, fill=MET_D, stroke=OL))
    d.add(R(10, 22, 130, 106, 20, fill=body, stroke=OL))
    d.add(P("M28,30 L122,30", stroke="#FFFFFF", sw=4, op=0.55))
    # vent slots and a flame lamp at the bottom
    for y in (112, 119):
        d.add(L(36, y, 88, y, stroke=MET_D, sw=3.5))
    d.add(C(112, 115, 8, fill="#FFD54F", stroke=OL, sw=3))
    d.add(P("M112,109 C115,112 116,114 116,116 C116,119 114,120 112,120 C110,120 108,119 108,116 "
            "C108,114 110,112 112,109 Z", fill="#E84A3C"))
    # the big push button
    d.add(C(75, 66, 44, fill=MET_D, stroke=OL))
    d.add(C(75, 70, 37, fill="#C25418", stroke=OL))
    btn = d.rad([(0, "#FFB878"), (0.6, PRIMARY), (1, "#E0702A")], cx=0.42, cy=0.38, r=0.62)
    d.add(C(75, 64, 37, fill=btn, stroke=OL))
    d.add(P("M50,52 Q57,36 75,33", stroke="#FFFFFF", sw=5, op=0.6))
    if icon == "patty":
        d.add(patty(d, 75, 63, 26, 9, 7, DONE))
    else:
        d.add(G(sausage(d, 45, 105, 64, 9, DONE, sag=2.5),
                transform="rotate(-14 75 66)"))


def bread_box(d, icon):
    d.add(shadow(75, 140, 64, 7))
    wood = d.lin([(0, WOOD_L), (1, WOOD_M)])
    lid = d.lin([(0, "#D9995A"), (1, WOOD_L)])
    d.add(R(12, 56, 126, 84, 16, fill=WOOD_D, stroke=OL))
    d.add(R(12, 50, 126, 84, 16, fill=wood, stroke=OL))
    # roll-top lid, opened a little so the bread peeks out
    d.add(P("M12,64 L12,50 C12,26 36,14 75,14 C114,14 138,26 138,50 L138,64 Z", fill=lid, stroke=OL))
    d.add(P("M22,42 C30,26 50,20 75,20", stroke="#FFFFFF", sw=4, op=0.45))
    for y in (38, 50):
        d.add(P("M%s,%s Q75,%s %s,%s" % (f(16), f(y + 6), f(y - 10), f(134), f(y + 6)),
                stroke=WOOD_M, sw=2.5, op=0.7))
    d.add(R(50, 58, 50, 8, 4, fill=WOOD_D, stroke=OL, sw=3))
    # plaque with the bun icon
    d.add(R(30, 74, 90, 56, 14, fill=CREAM, stroke=OL, sw=3.5))
    if icon == "burger":
        d.add(bottom_bun(d, 75, 110, 28, 5.5, 6, sw=3))
        d.add(top_bun(d, 75, 104, 54, 26, sw=3))
    else:
        d.add(hotdog_bun_shape(d, 40, 110, 90, 122, sw=3))


def tomato_source(d):
    d.add(shadow(75, 102, 60, 6))
    cx, rim_y, rx, ry = 75, 62, 68, 15
    d.add(E(cx, rim_y, rx, ry, fill="#1F8C80", stroke=OL))
    # heap of slices, back to front
    for (x, y, r) in ((44, 50, -10), (106, 50, 12), (75, 46, 3), (52, 34, -14), (98, 34, 14),
                      (75, 22, -4)):
        d.add(tomato_slice(d, x, y, 25, 10, 4.5, rot=r))
    # shallow bowl front
    body = d.lin([(0, "#4FD1C1"), (0.45, SECONDARY), (1, "#1D8075")])
    d.add(P("M%s,%s A%s,%s 0 0 0 %s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
        f(cx - rx), f(rim_y), f(rx), f(ry), f(cx + rx), f(rim_y),
        f(cx + rx), f(rim_y + 22), f(cx + rx * 0.6), f(rim_y + 34), f(cx + 26), f(rim_y + 35),
        f(cx - 26), f(rim_y + 35),
        f(cx - rx * 0.6), f(rim_y + 34), f(cx - rx), f(rim_y + 22), f(cx - rx), f(rim_y)),
        fill=body, stroke=OL))
    d.add(P("M%s,%s A%s,%s 0 0 0 %s,%s" % (f(cx - rx + 4), f(rim_y + 3), f(rx - 4), f(ry - 2),
                                           f(cx + rx - 4), f(rim_y + 3)),
            stroke="#8FE6DA", sw=3.5, op=0.9))
    d.add(P("M20,76 Q28,88 44,93", stroke="#FFFFFF", sw=4.5, op=0.45))
    d.add(R(cx - 28, rim_y + 33, 56, 6, 3, fill="#1D8075", stroke=OL, sw=3))


def tomato_slice_file(d):
    d.add(tomato_slice(d, 40, 22, 34, 16, 6, sw=3.5))


def bottle(d, kind):
    cx = 35
    out = []
    if kind == "ketchup":
        body = d.lin([(0, "#FF6B5C"), (0.45, TOMATO), (1, KETCHUP)], x1=0, y1=0, x2=1, y2=0)
        # round, pear-shaped body
        out.append(P("M22,56 C8,66 5,86 5,112 C5,140 8,164 35,164 C62,164 65,140 65,112 "
                     "C65,86 62,66 48,56 Z", fill=body, stroke=OL))
        out.append(R(18, 42, 34, 18, 7, fill=CREAM, stroke=OL))
        out.append(L(20, 51, 50, 51, stroke="#E3D3B8", sw=2.5))
        # cone nozzle
        out.append(P("M22,43 L31,12 C32,7 38,7 39,12 L48,43 Z", fill="#FFFFFF", stroke=OL))
        out.append(R(31, 4, 8, 9, 3, fill=KETCHUP, stroke=OL, sw=3))
        # label: a little tomato
        out.append(E(cx, 112, 20, 22, fill=CREAM, stroke=OL, sw=3))
        out.append(C(cx, 115, 11, fill=TOMATO, stroke=OL, sw=3))
        out.append(P("M29,104 L35,107 L41,104 L38,109 L32,109 Z", fill="#5BAA4A", stroke=OL, sw=2))
        out.append(P("M14,84 Q14,70 24,64", stroke="#FFFFFF", sw=5, op=0.55))
    else:
        body = d.lin([(0, "#FFD84A"), (0.45, MUSTARD), (1, "#C98F00")], x1=0, y1=0, x2=1, y2=0)
        # straight column body
        out.append(P("M16,78 L54,78 C60,78 62,82 62,88 L62,154 C62,161 58,164 51,164 L19,164 "
                     "C12,164 8,161 8,154 L8,88 C8,82 10,78 16,78 Z", fill=body, stroke=OL))
        out.append(P("M16,80 L25,66 L45,66 L54,80 Z", fill=body, stroke=OL))
        # long ribbed neck
        out.append(R(24, 38, 22, 30, 5, fill=CREAM, stroke=OL))
        for y in (46, 53, 60):
            out.append(L(24, y, 46, y, stroke=OL, sw=3))
        # long needle nozzle
        out.append(P("M28,40 L33,8 C33.5,4 36.5,4 37,8 L42,40 Z", fill=CREAM, stroke=OL))
        out.append(C(35, 6, 3, fill="#C98F00", stroke=OL, sw=2.5))
        # label: a mustard drop
        out.append(R(14, 100, 42, 40, 10, fill=CREAM, stroke=OL, sw=3))
        out.append(P("M35,106 C40,114 45,119 45,125 C45,131 40,134 35,134 C30,134 25,131 25,125 "
                     "C25,119 30,114 35,106 Z", fill=MUSTARD, stroke=OL, sw=3))
        out.append(P("M15,92 L15,150", stroke="#FFFFFF", sw=5, op=0.5))
    d.add(out)


# ----------------------------------------------------------------------------------------------
# drinks

CUP = dict(cx=35, rim_y=22, rim_rx=28, rim_ry=6.5, bot_y=94, bot_rx=20)


# The cups stand COLA_CUPS apart, far enough for a thumb to pick either (7 mm cups, 8 dp between).
COLA_W = 260
COLA_CUPS = 126


def cola_machine(d):
    w, cx = COLA_W, COLA_W / 2
    d.add(shadow(cx, 212, cx - 6, 7))
    body = d.lin([(0, "#E9524A"), (1, "#B83228")])
    d.add(R(8, 8, w - 16, 202, 22, fill=body, stroke=OL))
    d.add(P("M26,16 L%s,16" % f(w - 26), stroke="#FFFFFF", sw=4, op=0.45))
    # header panel: a fizzing drink emblem
    d.add(R(24, 24, w - 48, 48, 14, fill=COLA, stroke=OL, sw=3.5))
    wave = d.lin([(0, "#6B3A22"), (1, COLA)])
    crests = " ".join("Q%s,%s %s,52" % (f(x + 10), 42 if i % 2 == 0 else 62, f(x + 20))
                      for i, x in enumerate(range(30, int(w) - 50, 20)))
    d.add(P("M30,52 %s L%s,52 L%s,64 Q%s,68 %s,68 L36,68 Q30,68 30,64 Z" % (
        crests, f(w - 30), f(w - 30), f(w - 30), f(w - 36)), fill=wave))
    for (u, y, r) in ((-0.32, 36, 5), (-0.18, 32, 3.5), (0, 38, 6), (0.18, 31, 4), (0.32, 38, 5)):
        d.add(C(cx + u * (w - 60), y, r, fill=FOAM, stroke=OL, sw=2))
    # recess where the cups stand
    rec = d.lin([(0, "#3A4349"), (1, "#5E6A71")])
    d.add(R(20, 80, w - 40, 118, 14, fill=rec, stroke=OL, sw=3.5))
    # nozzles with push levers
    for x in (cx - COLA_CUPS / 2, cx + COLA_CUPS / 2):
        d.add(R(x - 14, 80, 28, 12, 4, fill=MET_L, stroke=OL, sw=3))
        d.add(P("M%s,92 L%s,92 L%s,104 L%s,104 Z" % (f(x - 8), f(x + 8), f(x + 5), f(x - 5)),
                fill=MET_M, stroke=OL, sw=3))
        d.add(R(x - 5, 103, 10, 4, 2, fill=MET_D, stroke=OL, sw=2))
    # drip tray
    tray = d.lin([(0, MET_L), (1, MET_M)])
    d.add(R(20, 184, w - 40, 20, 8, fill=tray, stroke=OL, sw=3.5))
    for x in range(34, int(w) - 30, 12):
        d.add(L(x, 190, x, 198, stroke=MET_D, sw=3))


def cup_band(y1, y2):
    """Outline of the band round the cup between heights y1 and y2."""
    c = CUP
    x0, x1 = c["cx"] - c["rim_rx"], c["cx"] + c["rim_rx"]
    b0, b1 = c["cx"] - c["bot_rx"], c["cx"] + c["bot_rx"]

    def xat(y, side):
        t = (y - c["rim_y"]) / (c["bot_y"] - c["rim_y"])
        return (x0 + (b0 - x0) * t) if side < 0 else (x1 + (b1 - x1) * t)
    return "M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(xat(y1, -1) + 1), f(y1), f(c["cx"]), f(y1 + 6), f(xat(y1, 1) - 1), f(y1),
        f(xat(y2, 1) - 1), f(y2), f(c["cx"]), f(y2 + 6), f(xat(y2, -1) + 1), f(y2))


CUP_BAND = (46, 72)


def cup(d):
    c = CUP
    out = [shadow(c["cx"], c["bot_y"] + 1, c["bot_rx"] + 6, 4)]
    body = d.lin([(0, "#FFFFFF"), (0.7, "#F2F5F7"), (1, "#D5DEE4")], x1=0, y1=0, x2=1, y2=0)
    x0, x1 = c["cx"] - c["rim_rx"], c["cx"] + c["rim_rx"]
    b0, b1 = c["cx"] - c["bot_rx"], c["cx"] + c["bot_rx"]
    by = c["bot_y"]
    out.append(P("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(x0), f(c["rim_y"]), f(b0), f(by - 4), f(b0 + 1), f(by), f(b0 + 6), f(by),
        f(b1 - 6), f(by), f(b1 - 1), f(by), f(b1), f(by - 4), f(x1), f(c["rim_y"])),
        fill=body, stroke=OL))
    # an empty window band round the middle (the finished drink fills it)
    out.append(P(cup_band(*CUP_BAND), fill="#E6ECF0", stroke=OL, sw=3))
    out.append(P(cup_band(CUP_BAND[0] + 8, CUP_BAND[0] + 11), fill="#D5DEE4"))
    out.append(P("M%s,%s L%s,%s" % (f(x0 + 7), f(c["rim_y"] + 10), f(b0 + 5), f(by - 12)),
                 stroke="#FFFFFF", sw=4, op=0.8))
    out.append(E(c["cx"], c["rim_y"], c["rim_rx"], c["rim_ry"], fill="#C9D3DA", stroke=OL))
    out.append(E(c["cx"], c["rim_y"] + 1.2, c["rim_rx"] - 4, c["rim_ry"] - 2.2, fill="#E6ECF0"))
    # two red stripes at the foot
    out.append(P(cup_band(80, 84), fill=TOMATO))
    return out


def cola_cup_empty(d):
    d.add(cup(d))


def cola_layer(d):
    c = CUP
    cx, ry = c["cx"], c["rim_y"]
    # the drink seen through the window band, with rising bubbles
    d.add(P(cup_band(*CUP_BAND), fill=d.lin([(0, "#5A3320"), (1, COLA)]), stroke=OL, sw=3))
    for (x, y, r) in ((22, 56, 2.2), (30, 64, 1.6), (38, 54, 2.6), (46, 62, 1.8), (27, 51, 1.4),
                      (43, 69, 1.4)):
        d.add(C(x, y, r, fill=FOAM, op=0.9))
    # striped straw, leaning back, stuck in the foam
    straw = [R(-4, -20, 8, 24, 2, fill="#FFFFFF", stroke=OL, sw=3)]
    for y in (-17, -8, 1):
        straw.append(R(-2.5, y, 5, 4, 0, fill=TOMATO))
    d.add(G(straw, transform="translate(41 22) rotate(24)"))
    d.add(E(cx, ry, c["rim_rx"] - 1, c["rim_ry"] - 0.5, fill=COLA, stroke=OL))
    # foam cap bubbling over the rim
    foam = d.lin([(0, "#FFFFFF"), (1, FOAM)])
    d.add(P("M9,22 C6,17 11,13 15,14 C16,9 23,8 26,11 C29,6 38,7 39,11 C43,8 51,9 51,14 "
            "C56,13 61,17 59,22 C58,26 52,27 48,25 C44,28 38,28 34,26 C30,28 24,28 21,25 "
            "C16,27 10,26 9,22 Z", fill=foam, stroke=OL, sw=3.5))
    d.add(C(22, 18, 2.4, fill="#E3CFB6"))
    d.add(C(46, 20, 2, fill="#E3CFB6"))
    d.add(C(31, 16, 1.6, fill="#E3CFB6"))
    d.add(P("M14,18 Q16,14 21,14", stroke="#FFFFFF", sw=2.5, op=0.9))


def cola_pour(d):
    stream = d.lin([(0, "#6B3A22"), (0.5, COLA), (1, "#2A150C")], x1=0, y1=0, x2=1, y2=0)
    d.add(P("M5,2 C5,1 11,1 11,2 C11,18 12,36 11.5,52 C11.5,58 4.5,58 4.5,52 C4,36 5,18 5,2 Z",
            fill=stream, stroke=OL, sw=2.5))
    d.add(P("M7,6 C7,22 7.5,36 7.2,48", stroke="#A9683F", sw=1.6, op=0.8))


# ----------------------------------------------------------------------------------------------
# dustbin

def dustbin(d):
    d.add(shadow(75, 163, 62, 7))
    body = d.lin([(0, "#4FD1C1"), (0.45, SECONDARY), (1, "#1D8075")], x1=0, y1=0, x2=1, y2=0)
    d.add(P("M14,58 L136,58 L126,152 C125,158 121,160 115,160 L35,160 C29,160 25,158 24,152 Z",
            fill=body, stroke=OL))
    for x0, x1 in ((48, 52), (98, 94)):
        d.add(P("M%s,70 L%s,148" % (f(x0), f(x1)), stroke="#1D8075", sw=5))
    d.add(P("M28,70 L35,146", stroke="#FFFFFF", sw=5, op=0.45))
    # pedal
    d.add(R(56, 150, 38, 12, 5, fill=MET_L, stroke=OL, sw=3.5))
    # rim and a lid that lifts a little on its back hinge
    rim = d.lin([(0, MET_L), (1, MET_M)])
    d.add(R(8, 50, 134, 14, 7, fill=rim, stroke=OL))
    d.add(E(75, 50, 60, 7, fill="#2F363B", stroke=OL, sw=3))
    lid = d.lin([(0, "#D6DEE3"), (1, MET_M)])
    d.add(G([R(58, 12, 34, 12, 6, fill=MET_M, stroke=OL, sw=3.5),
             P("M10,46 C10,26 40,19 75,19 C110,19 140,26 140,46 Q140,50 134,50 L16,50 Q10,50 10,46 Z",
               fill=lid, stroke=OL),
             P("M24,38 C30,29 48,25 66,24", stroke="#FFFFFF", sw=5, op=0.6)],
            transform="rotate(7 140 49)"))


# ----------------------------------------------------------------------------------------------

# ----------------------------------------------------------------------------------------------
# upgraded looks: what a bought price upgrade shows. Same canvas as the plain file, so the game
# swaps one for the other in place; each carries donut_art's gold glint.

def egg_wash(cx, y, w, h):
    """The glossy sheen of a glazed bun crown."""
    return [P("M%s,%s Q%s,%s %s,%s" % (f(cx - w * 0.2), f(y - h * 0.97), f(cx + w * 0.14), f(y - h * 1.02),
                                       f(cx + w * 0.33), f(y - h * 0.7)), stroke="#FFFFFF", sw=5, op=0.55),
            E(cx + w * 0.05, y - h * 0.72, w * 0.12, h * 0.08, fill="#FFFFFF", op=0.35)]


def burger_bun_plus(d):
    cx = BUN_W / 2
    d.add(shadow(cx, 83, 52, 6))
    crown = top_bun(d, cx + 3, 41, 98, 36) + egg_wash(cx + 3, 41, 98, 36)
    for (u, v, a) in ((-0.2, 0.8, 20), (0.34, 0.45, -10), (-0.04, 0.58, 45)):
        sx, sy = cx + 3 + u * 98, 41 - v * 36
        crown.append(E(sx, sy, 3.1, 1.8, fill=SESAME, stroke="#C98A3E", sw=1,
                       transform="rotate(%d %s %s)" % (a, f(sx), f(sy))))
    d.add(G(crown, transform="rotate(-11 %s 41)" % f(cx + 50)))
    d.add(bottom_bun(d, cx, 62, 51, 10, 9))
    d.add(gold_glint(108, 12, 10))


def burger_patty_part_plus(d):
    d.add(patty(d, BUN_W / 2, PATTY_TOP_Y - 3, 51, 10.5, 15, DONE))


def burger_tomato_part_plus(d):
    d.add(tomato_slice(d, 37, 60, 24, 9, 7, rot=-4))
    d.add(tomato_slice(d, 83, 61, 24, 9, 7, rot=5))


def ketchup_drops(d, pts):
    """Glossy drops along a drizzle: the richer sauce of the upgrade."""
    for x, y in pts[1:-1:2]:
        d.add(C(x, y + 5, 3.4, fill=KETCHUP, stroke=OL, sw=2))
        d.add(C(x - 1, y + 4, 1.1, fill="#FFC4BE"))


def burger_ketchup_part_plus(d):
    burger_ketchup_part(d)
    ketchup_drops(d, burger_ketchup_points())


def hotdog_bun_plus(d):
    hotdog_bun(d)
    x0, x1, y_top, y_bot = HD_BUN
    d.add(P("M%s,%s Q%s,%s %s,%s" % (f(x0 + 14), f(y_bot - 9), f((x0 + x1) / 2), f(y_bot - 3), f(x1 - 16),
                                     f(y_bot - 10)), stroke="#FFFFFF", sw=4.5, op=0.5))
    d.add(gold_glint(120, 10, 9))


def hotdog_sausage_part_plus(d):
    d.add(sausage(d, 1, 129, HD_SAUS_Y - 1, 13, DONE, sag=2.5))
    d.add(hotdog_front(d, *HD_BUN))


def hotdog_ketchup_part_plus(d):
    hotdog_ketchup_part(d)
    ketchup_drops(d, hotdog_ketchup_points())


def patty_plus_file(d, state):
    """A thicker patty, its top face a little wider."""
    d.add(shadow(50, 49, 46, 6))
    d.add(patty(d, 50, 25, 46, 12, 14, state, phase=0.6))
    d.add(gold_glint(90, 10, 9))


def sausage_plus_file(d, state):
    """A plumper sausage."""
    d.add(shadow(55, 45, 50, 4.5))
    d.add(sausage(d, 3, 107, 26, 14.5, state, sag=3.5))
    d.add(gold_glint(100, 9, 8))


def tomato_slice_plus_file(d):
    d.add(tomato_slice(d, 40, 20, 35, 16, 10, sw=3.5))
    d.add(gold_glint(72, 9, 8))


def cola_cup_empty_plus(d):
    d.add(cup(d))
    d.add(P(cup_band(76, 86), fill="#FFC83D", stroke=OL, sw=2.5))
    d.add(gold_glint(60, 44, 9))


def cola_layer_plus(d):
    cola_layer(d)
    # a lemon wheel on the rim
    d.add(C(15, 19, 9, fill="#F2B705", stroke=OL, sw=3))
    d.add(C(15, 19, 6, fill="#FFE27A"))
    for a in range(0, 360, 60):
        d.add(L(15, 19, 15 + 5.5 * math.cos(math.radians(a)), 19 + 5.5 * math.sin(math.radians(a)),
                stroke="#F2B705", sw=1.4))


def build_upgraded():
    d = doc("burger_bun_plus", BUN_W, BUN_H); burger_bun_plus(d)
    d = doc("burger_part_patty_plus", BUN_W, BUN_H); burger_patty_part_plus(d)
    d = doc("burger_part_tomato_plus", BUN_W, BUN_H); burger_tomato_part_plus(d)
    d = doc("burger_part_ketchup_plus", BUN_W, BUN_H); burger_ketchup_part_plus(d)
    d = doc("hotdog_bun_plus", HD_W, HD_H); hotdog_bun_plus(d)
    d = doc("hotdog_part_sausage_plus", HD_W, HD_H); hotdog_sausage_part_plus(d)
    d = doc("hotdog_part_ketchup_plus", HD_W, HD_H); hotdog_ketchup_part_plus(d)
    for st, nm in ((RAW, "raw"), (DONE, "done")):
        d = doc("patty_%s_plus" % nm, 100, 56); patty_plus_file(d, st)
        d = doc("sausage_%s_plus" % nm, 110, 50); sausage_plus_file(d, st)
    d = doc("tomato_slice_plus", 80, 50); tomato_slice_plus_file(d)
    d = doc("cola_cup_empty_plus", 70, 100); cola_cup_empty_plus(d)
    d = doc("cola_layer_plus", 70, 100); cola_layer_plus(d)


def build():
    d = doc("burger_bun", BUN_W, BUN_H); burger_bun(d)
    d = doc("burger_part_patty", BUN_W, BUN_H); burger_patty_part(d)
    d = doc("burger_part_tomato", BUN_W, BUN_H); burger_tomato_part(d)
    d = doc("burger_part_ketchup", BUN_W, BUN_H); burger_ketchup_part(d)
    d = doc("burger_part_mustard", BUN_W, BUN_H); burger_mustard_part(d)
    d = doc("hotdog_bun", HD_W, HD_H); hotdog_bun(d)
    d = doc("hotdog_part_sausage", HD_W, HD_H); hotdog_sausage_part(d)
    d = doc("hotdog_part_ketchup", HD_W, HD_H); hotdog_ketchup_part(d)
    d = doc("hotdog_part_mustard", HD_W, HD_H); hotdog_mustard_part(d)
    for st, nm in ((RAW, "raw"), (DONE, "done"), (BURNT, "burnt")):
        d = doc("patty_" + nm, 100, 56); patty_file(d, st)
        d = doc("sausage_" + nm, 110, 50); sausage_file(d, st)
    d = doc("before_serve", 60, 60); before_serve(d)
    d = doc("plate", 140, 60); plate_file(d)
    d = doc("plate_row", 320, 90); plate_row(d)
    d = doc("pan", 170, 110); pan(d)
    d = doc("grill_plate", 380, 160); grill_plate(d)
    d = doc("counter_station", 260, 120); counter_station(d)
    d = doc("frier_patty_button", 150, 150); frier_button(d, "patty")
    d = doc("frier_sausage_button", 150, 150); frier_button(d, "sausage")
    d = doc("bun_burger_button", 150, 150); bread_box(d, "burger")
    d = doc("bun_hotdog_button", 150, 150); bread_box(d, "hotdog")
    d = doc("tomato_source", 150, 110); tomato_source(d)
    d = doc("tomato_slice", 80, 50); tomato_slice_file(d)
    # the touch area is the sprite's rectangle: pad the slim bottles to a full unit wide
    # Padded with clear sides: the sprite is the bottle's touch area, 7 mm wide on a phone.
    d = doc("ketchup_bottle", 70, 170, pad_x=21); bottle(d, "ketchup")
    d = doc("mustard_bottle", 70, 170, pad_x=21); bottle(d, "mustard")
    d = doc("cola_machine", COLA_W, 220); cola_machine(d)
    d = doc("cola_cup_empty", 70, 100); cola_cup_empty(d)
    d = doc("cola_layer", 70, 100); cola_layer(d)
    d = doc("cola_pour", 16, 60); cola_pour(d)
    d = doc("dustbin", 150, 170); dustbin(d)


def main():
    build()
    build_upgraded()
    os.makedirs(OUTDIR, exist_ok=True)
    for d in DOCS:
        with open(os.path.join(OUTDIR, d.name + ".svg"), "w") as fh:
            fh.write(d.svg())
    print("wrote %d files to %s" % (len(DOCS), OUTDIR))


if __name__ == "__main__":
    main()
