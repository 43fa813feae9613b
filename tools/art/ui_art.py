#!/usr/bin/env python3
"""Writes the UI, HUD and restaurant background art of Snack Stand as SVG files.

    python3 tools/art/ui_art.py            # writes assets/art/ui/*.svg and assets/art/level/*.svg

Only what the game's SVG rasterizer understands is used: path, rect, circle, ellipse, line,
polygon, g with transform, plain fill/stroke attributes, linear and radial gradients in <defs>.
No text: every label and number is drawn by the game.  Standard library only.
"""
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
UI_DIR = os.path.join(ROOT, "assets", "art", "ui")
LEVEL_DIR = os.path.join(ROOT, "assets", "art", "level")

# ---------------------------------------------------------------------------------------------
# palette
O = "#4A2C17"            # outline, text
CREAM = "#FFF4E0"
PEACH = "#FFD9B3"
SKY = "#8FD3FF"
WOOD_L, WOOD, WOOD_D = "#C68642", "#8B5A2B", "#6B4226"
MET_L, MET, MET_D = "#B8C4CC", "#7D8A93", "#4E5A61"
BUN, BUN_D, SESAME = "#F2B25C", "#D98B3A", "#FFF1C9"
RAW, DONE, BURNT = "#E58C8A", "#8A4B2A", "#2E1D14"
TOMATO, KETCHUP = "#E84A3C", "#C62828"
MUSTARD = "#F2B705"
CHOC, STRAW, COCO = "#5D3A1A", "#FF7AA2", "#FAF7F2"
SPRINKLES = ["#FF5C8A", "#4FC3F7", "#FFD54F", "#81C784"]
SHAKE, CREAMW = "#F8BBD0", "#FFFFFF"
ORANGE, ORANGE_L, ORANGE_D = "#FF8A3D", "#FFB070", "#D9652A"
TEAL, TEAL_L, TEAL_D = "#2BB3A3", "#62D6C7", "#1C8A7D"
BLUE, BLUE_L, BLUE_D = "#4FC3F7", "#8ADBFF", "#2A93C9"
PANEL = "#FFF8EC"
DISABLED, DISABLED_D = "#B9A99A", "#9A8A7C"
GOLD, GOLD_E, GOLD_L = "#FFC83D", "#E09A00", "#FFE48A"
RED, RED_D = "#E84A3C", "#B8342A"
SKIN, SKIN_D = "#FFD9B3", "#F0B98A"
SW = 4                   # outline width at design size
SHADOW = 0.18            # contact shadow opacity


def f(v):
    """Number to short SVG text."""
    if isinstance(v, str):
        return v
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0").rstrip(".")


def pc(v):
    return f(v * 100) + "%"


def el(tag, **a):
    parts = []
    for k, v in a.items():
        if v is None:
            continue
        parts.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), f(v)))
    return "<%s %s/>" % (tag, " ".join(parts))


class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def _id(self):
        self.n += 1
        return "g%d" % self.n

    def lg(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id()
        s = "".join(self._stop(st) for st in stops)
        # the rasterizer needs percentages for bounding-box gradient coordinates
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, pc(x1), pc(y1), pc(x2), pc(y2), s))
        return "url(#%s)" % gid

    def rg(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._id()
        s = "".join(self._stop(st) for st in stops)
        extra = ""
        if fx is not None:
            extra = ' fx="%s" fy="%s"' % (pc(fx), pc(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, pc(cx), pc(cy), pc(r), extra, s))
        return "url(#%s)" % gid

    @staticmethod
    def _stop(st):
        if len(st) == 2:
            return '<stop offset="%s" stop-color="%s"/>' % (f(st[0]), st[1])
        return '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(st[0]), st[1], f(st[2]))

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)

    def open(self, transform=None, **a):
        self.body.append("<g%s%s>" % (' transform="%s"' % transform if transform else "",
                                      "".join(' %s="%s"' % (k.replace("_", "-"), f(v)) for k, v in a.items())))

    def close(self):
        self.body.append("</g>")

    def svg(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        out.append('<g stroke-linejoin="round" stroke-linecap="round">')
        out.extend(self.body)
        out.append("</g>")
        out.append("</svg>")
        return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# primitives (all return SVG element text)

def circle(cx, cy, r, fill, stroke=O, sw=SW, **a):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke if sw else "none",
              stroke_width=sw if sw else None, **a)


def ellipse(cx, cy, rx, ry, fill, stroke=O, sw=SW, **a):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke if sw else "none",
              stroke_width=sw if sw else None, **a)


def rect(x, y, w, h, fill, rx=0, stroke=O, sw=SW, **a):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, ry=rx if rx else None,
              fill=fill, stroke=stroke if sw else "none", stroke_width=sw if sw else None, **a)


def path(d, fill, stroke=O, sw=SW, **a):
    return el("path", d=d, fill=fill, stroke=stroke if sw else "none",
              stroke_width=sw if sw else None, **a)


def line(x1, y1, x2, y2, stroke=O, sw=SW, **a):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, fill="none", **a)


def poly(pts, fill, stroke=O, sw=SW, **a):
    return el("polygon", points=" ".join("%s,%s" % (f(x), f(y)) for x, y in pts), fill=fill,
              stroke=stroke if sw else "none", stroke_width=sw if sw else None, **a)


def stroke_path(d, color, sw, **a):
    return el("path", d=d, fill="none", stroke=color, stroke_width=sw, **a)


def shadow(cx, cy, rx, ry, op=SHADOW):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="#000000", fill_opacity=op)


def rrect_d(x, y, w, h, r):
    """Rounded rectangle as path data (for use with evenodd holes)."""
    r = min(r, w / 2, h / 2)
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z"
            % tuple(f(v) for v in (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h,
                                   x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))


def ellipse_d(cx, cy, rx, ry):
    return ("M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%s Z"
            % tuple(f(v) for v in (cx - rx, cy, rx, ry, cx + rx, cy, rx, ry, cx - rx, cy)))


def crescent(cx, cy, r, a1=200, a2=290, thick=0.16, fill="#FFFFFF", op=0.45):
    """A highlight crescent hugging the inside of a circle between angles a1..a2 (deg, y down)."""
    rr = r
    p1 = (cx + rr * math.cos(math.radians(a1)), cy + rr * math.sin(math.radians(a1)))
    p2 = (cx + rr * math.cos(math.radians(a2)), cy + rr * math.sin(math.radians(a2)))
    chord = math.dist(p1, p2)
    # inner arc: a circle through p1, p2 that bulges less (sagitta reduced by thick * r)
    span = math.radians((a2 - a1) % 360)
    sag_outer = rr * (1 - math.cos(span / 2))
    sag_inner = max(sag_outer - thick * r, 0.5)
    r2 = (chord * chord / 4 + sag_inner * sag_inner) / (2 * sag_inner)
    d = "M%s,%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 0 %s,%s Z" % tuple(
        f(v) for v in (p1[0], p1[1], rr, rr, p2[0], p2[1], r2, r2, p1[0], p1[1]))
    return el("path", d=d, fill=fill, fill_opacity=op, stroke="none")


def star_pts(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        ang = math.radians(rot + i * 180 / n)
        rad = R if i % 2 == 0 else r
        pts.append((cx + rad * math.cos(ang), cy + rad * math.sin(ang)))
    return pts


def pts_d(pts, closed=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if closed else "")


class Fat:
    """Icons drawn as fat round strokes: all outline layers first, then all colour layers,
    so a white icon gets one clean 4 px dark outline with rounded corners."""

    def __init__(self, k=4, outline=O, ow=SW):
        self.items = []
        self.k = k
        self.outline = outline
        self.ow = ow

    def shape(self, d, color, k=None):
        self.items.append(("shape", d, color, self.k if k is None else k))
        return self

    def stroke(self, d, color, w):
        self.items.append(("stroke", d, color, w))
        return self

    def render(self, shadow_dy=0, shadow_color=None):
        """shadow_color: a solid colour drawn shadow_dy lower (solid, so overlaps stay even)."""
        out = []
        if shadow_dy and shadow_color:
            out.append('<g transform="translate(0,%s)">' % f(shadow_dy))
            for kind, d, color, k in self.items:
                if kind == "shape":
                    out.append(path(d, shadow_color, shadow_color, 2 * k + 2 * self.ow))
                else:
                    out.append(stroke_path(d, shadow_color, k + 2 * self.ow))
            out.append("</g>")
        for kind, d, color, k in self.items:
            if kind == "shape":
                out.append(path(d, self.outline, self.outline, 2 * k + 2 * self.ow))
            else:
                out.append(stroke_path(d, self.outline, k + 2 * self.ow))
        for kind, d, color, k in self.items:
            if kind == "shape":
                out.append(path(d, color, color, 2 * k) if k else path(d, color, sw=0))
            else:
                out.append(stroke_path(d, color, k))
        return out


def write(doc, folder, name):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as fh:
        fh.write(doc.svg())
    return name


# ---------------------------------------------------------------------------------------------
# buttons

SCHEMES = {
    "orange": (ORANGE, ORANGE_L, ORANGE_D, "#B84E1C"),
    "teal": (TEAL, TEAL_L, TEAL_D, "#136E64"),
    "blue": (BLUE, BLUE_L, BLUE_D, "#1F76A3"),
    "grey": (DISABLED, "#CFC2B5", DISABLED_D, "#7E7064"),
    "red": (RED, "#FF7A6B", RED_D, "#8F2219"),
}


def round_face(doc, cx, cy, r, scheme, lip=8):
    base, light, dark, deep = SCHEMES[scheme]
    doc.add(circle(cx, cy + lip, r, dark))
    doc.add(circle(cx, cy, r, doc.lg([(0, light), (0.6, base), (1, base)])))
    doc.add(el("circle", cx=cx, cy=cy, r=r - 9, fill="none", stroke="#FFFFFF", stroke_width=3,
               stroke_opacity=0.22))
    doc.add(crescent(cx, cy, r - 6, 196, 296, thick=0.17, op=0.5))


def icon_play(big=False):
    s = 1.18 if big else 1.0
    p = [(-15 * s, -26 * s), (29 * s, 0), (-15 * s, 26 * s)]
    return Fat(6).shape(pts_d([(x + 2, y) for x, y in p]), "#FFFFFF")


def icon_pause():
    fa = Fat(4)
    fa.shape(rrect_d(-19, -23, 11, 46, 2), "#FFFFFF")
    fa.shape(rrect_d(8, -23, 11, 46, 2), "#FFFFFF")
    return fa


def icon_restart():
    R = 22
    a0, a1 = 25, 270
    sx, sy = R * math.cos(math.radians(a0)), R * math.sin(math.radians(a0))
    ex, ey = R * math.cos(math.radians(a1)), R * math.sin(math.radians(a1))
    d = "M%s,%s A%s,%s 0 1 1 %s,%s" % (f(sx), f(sy), R, R, f(ex), f(ey))
    t = (-math.sin(math.radians(a1)), math.cos(math.radians(a1)))
    n = (math.cos(math.radians(a1)), math.sin(math.radians(a1)))
    tip = (ex + t[0] * 19, ey + t[1] * 19)
    b1 = (ex - t[0] * 2 + n[0] * 15, ey - t[1] * 2 + n[1] * 15)
    b2 = (ex - t[0] * 2 - n[0] * 15, ey - t[1] * 2 - n[1] * 15)
    fa = Fat(3)
    fa.stroke(d, "#FFFFFF", 11)
    fa.shape(pts_d([tip, b1, b2]), "#FFFFFF")
    return fa


def icon_home(door):
    fa = Fat(4)
    fa.shape(rrect_d(12, -28, 9, 16, 1), "#FFFFFF")
    fa.shape(pts_d([(0, -30), (31, -3), (22, -3), (22, 26), (-22, 26), (-22, -3), (-31, -3)]), "#FFFFFF")
    fa.shape(rrect_d(-7, 5, 14, 21, 5), door, k=0)
    return fa


def icon_map(accent):
    fa = Fat(3)
    outline = [(-30, -19), (-10, -25), (10, -19), (30, -25), (30, 23), (10, 29), (-10, 23), (-30, 29)]
    fa.shape(pts_d(outline), "#FFFFFF")
    fa.shape(pts_d([(-10, -25), (10, -19), (10, 29), (-10, 23)]), "#D7EEE9", k=0)
    fa.items.append(("raw", stroke_path("M-22,16 C-14,4 -2,18 6,6 S18,-2 22,-6", accent, 3.5,
                                        stroke_dasharray="5,6"), None, None))
    # pin
    pin = "M15,4 C9,-6 4,-10 4,-16 A11,11 0 1 1 26,-16 C26,-10 21,-6 15,4 Z"
    fa.shape(pin, RED, k=1)
    fa.items.append(("raw", circle(15, -16, 4.5, "#FFFFFF", sw=0), None, None))
    return fa


def icon_sound():
    fa = Fat(4)
    fa.shape(pts_d([(-28, -10), (-15, -10), (0, -25), (0, 25), (-15, 10), (-28, 10)]), "#FFFFFF")
    for R in (12, 25):
        a = 42
        d = "M%s,%s A%s,%s 0 0 1 %s,%s" % (
            f(6 + R * math.cos(math.radians(-a))), f(R * math.sin(math.radians(-a))), R, R,
            f(6 + R * math.cos(math.radians(a))), f(R * math.sin(math.radians(a))))
        fa.stroke(d, "#FFFFFF", 7)
    return fa


def icon_question():
    fa = Fat(0)
    fa.stroke("M-13,-13 C-13,-31 15,-31 15,-14 C15,-3 1,-1 1,11", "#FFFFFF", 12)
    fa.shape(ellipse_d(1, 25, 7, 7), "#FFFFFF", k=0)
    return fa


def icon_close():
    fa = Fat(0)
    fa.stroke("M-18,-18 L18,18", "#FFFFFF", 14)
    fa.stroke("M18,-18 L-18,18", "#FFFFFF", 14)
    return fa


def icon_next():
    return Fat(4).shape(pts_d([(-26, -7), (1, -7), (1, -21), (27, 0), (1, 21), (1, 7), (-26, 7)]), "#FFFFFF")


def icon_back():
    """A fat arrow bent back to the left: "go up a screen", not "previous page"."""
    fa = Fat(0)
    fa.stroke("M-8,-12 H8 C20,-12 27,-4 27,8 C27,20 19,26 8,26 H-6", "#FFFFFF", 12)
    fa.shape(pts_d([(-28, -12), (-6, -31), (-6, 7)]), "#FFFFFF", k=3)
    return fa


def draw_icon(doc, fa, cx, cy, scheme, scale=1.0):
    base, light, dark, deep = SCHEMES[scheme]
    items = list(fa.items)
    doc.open("translate(%s,%s) scale(%s)" % (f(cx), f(cy), f(scale)))
    # shadow of the whole icon, then outlines, then fills with raw extras in order
    shapes = [it for it in items if it[0] != "raw"]
    doc.open("translate(0,4)")
    for kind, d, color, k in shapes:
        if kind == "shape":
            doc.add(path(d, deep, deep, 2 * k + 2 * fa.ow, fill_opacity=1))
        else:
            doc.add(stroke_path(d, deep, k + 2 * fa.ow))
    doc.close()
    for kind, d, color, k in shapes:
        if kind == "shape":
            doc.add(path(d, fa.outline, fa.outline, 2 * k + 2 * fa.ow))
        else:
            doc.add(stroke_path(d, fa.outline, k + 2 * fa.ow))
    for it in items:
        kind = it[0]
        if kind == "raw":
            doc.add(it[1])
        elif kind == "shape":
            d, color, k = it[1], it[2], it[3]
            doc.add(path(d, color, color, 2 * k) if k else path(d, color, sw=0))
        else:
            doc.add(stroke_path(it[1], it[2], it[3]))
    doc.close()


def button(name, scheme, icon, size=150, lip=8, icon_scale=1.0):
    doc = Doc(size, size)
    r = size / 2 - 9
    cx, cy = size / 2, size / 2 - lip / 2
    round_face(doc, cx, cy, r, scheme, lip)
    if icon is not None:
        draw_icon(doc, icon, cx, cy, scheme, icon_scale * r / 66)
    return write(doc, UI_DIR, name)


def make_buttons():
    base_d = SCHEMES["teal"][2]
    out = [
        button("button_start.svg", "orange", icon_play(big=True)),
        button("button_resume.svg", "orange", icon_play()),
        button("button_restart.svg", "teal", icon_restart()),
        button("button_home.svg", "teal", icon_home(TEAL_D)),
        button("button_map.svg", "teal", icon_map(TEAL_D)),
        button("button_sound.svg", "teal", icon_sound()),
        button("button_info.svg", "teal", icon_question()),
        button("button_close.svg", "orange", icon_close()),
        button("button_next.svg", "orange", icon_next()),
        button("button_back.svg", "teal", icon_back()),
        button("button_pause.svg", "orange", icon_pause(), size=110, lip=6),
        button("button_disabled.svg", "grey", None),
    ]
    # slash that sits over button_sound (same box, same centre)
    doc = Doc(150, 150)
    cx, cy = 75, 71
    d = "M%s,%s L%s,%s" % (cx - 38, cy - 38, cx + 38, cy + 38)
    doc.add(stroke_path(d, O, 26))
    doc.add(stroke_path(d, RED, 18))
    doc.add(stroke_path("M%s,%s L%s,%s" % (cx - 36, cy - 40, cx + 20, cy + 16), "#FFFFFF", 4,
                        stroke_opacity=0.5))
    out.append(write(doc, UI_DIR, "sound_off_mark.svg"))
    return out


# ---------------------------------------------------------------------------------------------
# coins, HUD bits, small icons

def draw_coin(doc, cx, cy, r, sw=3, edge=None):
    """A gold coin seen face on with its rim thickness below; embossed star mark."""
    e = edge if edge is not None else max(r * 0.12, 1.5)
    doc.add(circle(cx, cy + e, r, GOLD_E, sw=sw))
    doc.add(circle(cx, cy, r, doc.lg([(0, GOLD_L), (0.55, GOLD), (1, GOLD)]), sw=sw))
    doc.add(el("circle", cx=cx, cy=cy, r=r * 0.72, fill="none", stroke=GOLD_E, stroke_width=max(r * 0.09, 1.2)))
    sp = star_pts(cx, cy, r * 0.44, r * 0.2)
    doc.add(poly([(x + r * 0.05, y + r * 0.07) for x, y in sp], GOLD_E, sw=0))
    doc.add(poly(sp, "#FFE07A", sw=0))
    doc.add(crescent(cx, cy, r - sw * 0.9, 195, 290, thick=0.16, op=0.6))


def make_coins():
    out = []
    doc = Doc(64, 64)
    draw_coin(doc, 32, 30, 27)
    out.append(write(doc, UI_DIR, "coin.svg"))
    doc = Doc(28, 28)
    draw_coin(doc, 14, 13, 11.5, sw=2.5, edge=2)
    out.append(write(doc, UI_DIR, "coin_small.svg"))
    doc = Doc(60, 34)
    doc.add(rect(3, 3, 54, 28, doc.lg([(0, "#A8E39A"), (1, "#6CC36A")]), rx=5, sw=3))
    doc.add(rect(8, 8, 44, 18, "none", rx=3, stroke="#3F8A45", sw=1.8))
    doc.add(circle(30, 17, 7, "#D4F5CB", stroke="#3F8A45", sw=1.8))
    doc.add(path("M30,12.5 V21.5 M27.5,14.5 C27.5,13 32.5,13 32.5,15 C32.5,17 27.5,17 27.5,19 C27.5,21 32.5,21 32.5,19.5",
                 "none", stroke="#3F8A45", sw=1.6))
    for x in (13.5, 46.5):
        doc.add(circle(x, 17, 2.6, "#3F8A45", sw=0))
    doc.add(rect(6, 5, 48, 3, "#FFFFFF", rx=1.5, sw=0, fill_opacity=0.45))
    out.append(write(doc, UI_DIR, "money_note.svg"))
    return out


def draw_person(doc, cx, cy, s, shirt, hair="#6B4226", sw=3, hair_style=0):
    """Head and shoulders, centred on (cx, cy) for a 64 px icon scaled by s."""
    doc.open("translate(%s,%s) scale(%s)" % (f(cx), f(cy), f(s)))
    sws = sw / s
    doc.add(path("M-24,29 C-24,12 -14,6 0,6 C14,6 24,12 24,29 Z", shirt, sw=sws))
    doc.add(path("M-6,6.5 L0,13 L6,6.5", "none", stroke="#FFFFFF", sw=2.4 / s, stroke_opacity=0.8))
    doc.add(circle(0, -8, 15, SKIN, sw=sws))
    if hair_style == 0:
        doc.add(path("M-15,-8 C-16,-22 -6,-25 0,-25 C10,-25 16,-19 15,-8 C10,-14 2,-16 -6,-13 C-10,-12 -13,-10 -15,-8 Z",
                     hair, sw=sws))
    elif hair_style == 1:
        doc.add(path("M-15,-5 C-18,-20 -8,-25 0,-25 C8,-25 18,-20 15,-5 C13,-12 8,-17 0,-17 C-8,-17 -13,-12 -15,-5 Z",
                     hair, sw=sws))
    else:
        doc.add(path("M-15,-9 C-14,-21 -7,-25 1,-25 C9,-25 15,-20 15,-10 L8,-15 L3,-11 L-3,-16 L-9,-12 Z",
                     hair, sw=sws))
    doc.add(circle(-5.5, -7, 2, O, sw=0))
    doc.add(circle(5.5, -7, 2, O, sw=0))
    doc.add(path("M-4.5,-1.5 Q0,2.5 4.5,-1.5", "none", sw=2 / s))
    doc.add(circle(-9.5, -2.5, 2.6, "#FF9C8A", sw=0, fill_opacity=0.6))
    doc.add(circle(9.5, -2.5, 2.6, "#FF9C8A", sw=0, fill_opacity=0.6))
    doc.close()


def make_icons():
    out = []
    doc = Doc(64, 64)
    draw_person(doc, 32, 32, 1.0, TEAL)
    out.append(write(doc, UI_DIR, "customer_icon.svg"))

    doc = Doc(64, 64)
    cx, cy = 32, 35
    doc.add(path("M17,55 L13,61 M47,55 L51,61", "none", sw=4))
    doc.add(path("M9,19 A11,11 0 0 1 24,6 Z", ORANGE, sw=3))
    doc.add(path("M55,19 A11,11 0 0 0 40,6 Z", ORANGE, sw=3))
    doc.add(rect(29, 6, 6, 8, MET, rx=2, sw=2.5))
    doc.add(circle(cx, cy, 23, doc.lg([(0, ORANGE_L), (1, ORANGE)]), sw=3))
    doc.add(circle(cx, cy, 16.5, PANEL, stroke=O, sw=2))
    for a in range(0, 360, 90):
        x1 = cx + 13 * math.cos(math.radians(a)); y1 = cy + 13 * math.sin(math.radians(a))
        x2 = cx + 15.5 * math.cos(math.radians(a)); y2 = cy + 15.5 * math.sin(math.radians(a))
        doc.add(line(x1, y1, x2, y2, sw=2))
    doc.add(path("M%s,%s L%s,%s L%s,%s" % (cx, cy - 11, cx, cy, cx + 8, cy + 4), "none", sw=3))
    doc.add(circle(cx, cy, 2.2, RED, sw=0))
    doc.add(crescent(cx, cy, 21, 200, 290, thick=0.14, op=0.55))
    out.append(write(doc, UI_DIR, "clock_icon.svg"))

    doc = Doc(56, 56)
    doc.add(circle(28, 28, 25, "#FFFFFF", sw=3))
    doc.add(circle(28, 28, 20, doc.lg([(0, "#FF7A6B"), (1, RED)]), sw=0))
    doc.add(crescent(28, 28, 18, 200, 290, thick=0.18, op=0.5))
    out.append(write(doc, UI_DIR, "count_badge.svg"))
    return out


def make_hud():
    out = []
    doc = Doc(8, 8)
    doc.add(rect(0, 0, 8, 8, "#FFFFFF", sw=0))
    out.append(write(doc, UI_DIR, "white.svg"))

    doc = Doc(1536, 90)
    doc.add(rect(0, 74, 1536, 16, doc.lg([(0, "#000000", 0.16), (1, "#000000", 0)]), sw=0))
    doc.add(rect(0, 0, 1536, 76, doc.lg([(0, PANEL, 0.78), (1, "#FFE9CC", 0.78)]), sw=0))
    doc.add(rect(0, 0, 1536, 8, "#FFFFFF", sw=0, fill_opacity=0.35))
    doc.add(line(0, 76, 1536, 76, stroke=O, sw=4, stroke_opacity=0.55, stroke_linecap="butt"))
    out.append(write(doc, UI_DIR, "hud_strip.svg"))

    doc = Doc(260, 76)
    doc.add(rect(4, 10, 252, 62, "#E3C79E", rx=31))
    doc.add(rect(4, 4, 252, 62, doc.lg([(0, PANEL), (1, "#FFEBD0")]), rx=31))
    doc.add(rect(28, 11, 204, 9, "#FFFFFF", rx=4.5, sw=0, fill_opacity=0.7))
    out.append(write(doc, UI_DIR, "hud_pill.svg"))

    doc = Doc(120, 24)
    doc.add(rect(2, 2, 116, 20, CREAM, rx=10, sw=3))
    doc.add(rect(4.5, 4.5, 111, 15, "#6B4226", rx=7.5, sw=0, fill_opacity=0.4))
    out.append(write(doc, UI_DIR, "patience_bar_frame.svg"))

    doc = Doc(112, 16)
    doc.add(rect(0, 0, 112, 16, doc.lg([(0, "#FFFFFF"), (0.5, "#FFFFFF"), (1, "#CFCFCF")]), rx=8, sw=0))
    doc.add(rect(6, 2.5, 100, 4, "#FFFFFF", rx=2, sw=0))
    out.append(write(doc, UI_DIR, "patience_bar_fill.svg"))

    # Shown at the bar's end while a customer runs out of patience: an exclamation mark in a red
    # badge, so the hurry reads by its shape, not only by the bar turning from green to red.
    doc = Doc(40, 40)
    doc.add(circle(20, 20, 17, doc.lg([(0, "#FF7A5C"), (1, "#E53935")]), sw=3))
    doc.add(rect(17, 8.5, 6, 15, "#FFFFFF", rx=3, sw=0))
    doc.add(circle(20, 29.5, 3.2, "#FFFFFF", sw=0))
    out.append(write(doc, UI_DIR, "patience_hurry.svg"))

    doc = Doc(260, 170)
    d = ("M42,6 H218 A36,36 0 0 1 254,42 V104 A36,36 0 0 1 218,140 H154 Q140,146 131,164 "
         "Q122,146 106,140 H42 A36,36 0 0 1 6,104 V42 A36,36 0 0 1 42,6 Z")
    doc.add(path(d, doc.lg([(0, "#FFFFFF"), (0.7, "#FFFFFF"), (1, "#F4ECE2")])))
    out.append(write(doc, UI_DIR, "speech_bubble.svg"))
    for n in (1, 2, 3):
        out.append(write(order_bubble(n), UI_DIR, "order_bubble_%d.svg" % n))
    out.append(write(order_thinking(), UI_DIR, "order_thinking.svg"))
    return out


# An order bubble grows with its order: one to three icons in a row, each slot ORDER_SLOT wide
# (an icon of at most ORDER_ICON across and the gap to the next), the patience bar beneath. Drawn
# at its own size for each count, so its corners never stretch; the customers' code picks the one
# for the icons shown (customers/CharacterController.h).
ORDER_SLOT = 97      # design px between icon centres
ORDER_ICON = 91      # the widest icon's ink
ORDER_PAD = 10       # outline and margin around the row
ORDER_BODY_H = 132   # the body, icons and patience bar; the tail hangs 16 px below it


def order_bubble(n):
    w = (n - 1) * ORDER_SLOT + ORDER_ICON + 2 * ORDER_PAD
    h = ORDER_BODY_H + 18
    doc = Doc(w, h)
    r, top, bot, cx = 30, 2, ORDER_BODY_H, w / 2
    d = ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s Q%s,%s %s,%s Q%s,%s %s,%s H%s "
         "A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z") % (
        2 + r, top, w - 2 - r, r, r, w - 2, top + r, bot - r, r, r, w - 2 - r, bot,
        cx + 15, cx + 5, bot + 5, cx - 1, h - 2, cx - 6, bot + 5, cx - 15, bot,
        2 + r, r, r, 2 + r - r, bot - r, top + r, r, r, 2 + r, top)
    doc.add(path(d, doc.lg([(0, "#FFFFFF"), (0.75, "#FFFFFF"), (1, "#F4ECE2")])))
    return doc


def order_thinking():
    """Three dots in the empty bubble while the customer makes up its mind."""
    doc = Doc(84, 28)
    for i, shade in enumerate(("#C9B6A4", "#A8927C", "#8B6F58")):
        doc.add(circle(14 + 28 * i, 14, 10, shade, stroke=O, sw=3))
    return doc


def make_particles():
    out = []
    doc = Doc(32, 32)
    doc.add(circle(16, 16, 9, "#FFFFFF", sw=0, fill_opacity=0.35))
    doc.add(path("M16,1 Q18,14 31,16 Q18,18 16,31 Q14,18 1,16 Q14,14 16,1 Z",
                 doc.rg([(0, "#FFFFFF"), (0.3, "#FFF6CC"), (1, GOLD)]), sw=0))
    out.append(write(doc, UI_DIR, "sparkle.svg"))
    doc = Doc(24, 14)
    doc.add(rect(2, 2, 20, 10, "#FFFFFF", rx=2.5, stroke=O, sw=2))
    doc.add(path("M12,3 L21,3 L21,11 L16,11 Z", "#D8D8D8", sw=0))
    out.append(write(doc, UI_DIR, "confetti.svg"))
    return out


def draw_star(doc, cx, cy, R, empty=False):
    r = R * 0.5
    sp = star_pts(cx, cy, R, r)
    d = pts_d(sp)
    doc.add(path(d, O, O, 16))
    if not empty:
        doc.add(path(d, GOLD_E, GOLD_E, 8))
        face = pts_d([(x, y - 3) for x, y in star_pts(cx, cy, R - 2, r - 1)])
        doc.add(path(face, doc.lg([(0, GOLD_L), (0.6, GOLD), (1, GOLD)]), "#FFD34F", 6))
        # bevel facets
        for i in range(0, 10, 2):
            tip = sp[i]; nxt = sp[(i + 1) % 10]
            doc.add(poly([(cx, cy - 3), (tip[0], tip[1] - 3), (nxt[0], nxt[1] - 3)], "#FFFFFF", sw=0,
                         fill_opacity=0.16))
        doc.add(el("ellipse", cx=cx - R * 0.3, cy=cy - R * 0.3, rx=R * 0.1, ry=R * 0.2, fill="#FFFFFF",
                   fill_opacity=0.75, transform="rotate(35 %s %s)" % (f(cx - R * 0.3), f(cy - R * 0.3))))
    else:
        doc.add(path(d, "#A8927C", "#A8927C", 8))
        face = pts_d([(x, y - 3) for x, y in star_pts(cx, cy, R - 2, r - 1)])
        doc.add(path(face, "#CDBBA7", "#CDBBA7", 6))
        inner = star_pts(cx, cy - 1, R * 0.52, r * 0.52)
        doc.add(path(pts_d(inner), "#9C8671", "#9C8671", 4))
        doc.add(path(pts_d([(x, y + 2.5) for x, y in star_pts(cx, cy - 1, R * 0.48, r * 0.46)]), "#B5A08A", "#B5A08A", 3))
        doc.add(el("ellipse", cx=cx - R * 0.3, cy=cy - R * 0.33, rx=R * 0.08, ry=R * 0.16, fill="#FFFFFF",
                   fill_opacity=0.45, transform="rotate(35 %s %s)" % (f(cx - R * 0.3), f(cy - R * 0.33))))


def make_stars():
    out = []
    doc = Doc(130, 130)
    draw_star(doc, 65, 70, 56)
    out.append(write(doc, UI_DIR, "star_yellow.svg"))
    doc = Doc(130, 130)
    draw_star(doc, 65, 70, 56, empty=True)
    out.append(write(doc, UI_DIR, "star_empty.svg"))
    return out


# ---------------------------------------------------------------------------------------------
# power-up buttons

def draw_shield(doc, cx, cy, s, fill_top, fill, sw=SW):
    d = "M0,-27 C10,-20 18,-19 23,-19 C23,4 16,18 0,27 C-16,18 -23,4 -23,-19 C-18,-19 -10,-20 0,-27 Z"
    doc.open("translate(%s,%s) scale(%s)" % (f(cx), f(cy), f(s)))
    doc.add(path(d, doc.lg([(0, fill_top), (1, fill)]), sw=sw / s))
    doc.add(path("M0,-20 C8,-15 13,-14 17,-14 C17,2 12,12 0,20", "none", stroke="#FFFFFF", sw=3 / s,
                 stroke_opacity=0.6))
    doc.add(path("M-9,0 L-2,7 L10,-7", "none", stroke=O, sw=10 / s))
    doc.add(path("M-9,0 L-2,7 L10,-7", "none", stroke="#FFFFFF", sw=5 / s))
    doc.close()


def draw_flame(doc, cx, cy, s):
    doc.open("translate(%s,%s) scale(%s)" % (f(cx), f(cy), f(s)))
    doc.add(path("M0,-22 C8,-12 14,-6 14,4 C14,12 8,17 0,17 C-8,17 -14,12 -14,4 C-14,-4 -8,-8 -6,-14 C-3,-8 -1,-8 0,-22 Z",
                 doc.lg([(0, "#FFB13D"), (1, "#FF6A2B")]), sw=3 / s))
    doc.add(path("M0,-2 C4,3 6,6 6,9 C6,13 3,15 0,15 C-3,15 -6,13 -6,9 C-6,6 -3,3 0,-2 Z", "#FFE27A", sw=0))
    doc.close()


def draw_stopwatch(doc, cx, cy, r, face_icon=True):
    doc.add(rect(cx - 7, cy - r - 14, 14, 14, MET, rx=3, sw=3))
    doc.add(rect(cx - 12, cy - r - 20, 24, 9, MET_L, rx=4.5, sw=3))
    doc.open("rotate(45 %s %s)" % (f(cx), f(cy)))
    doc.add(rect(cx - 5, cy - r - 10, 10, 12, MET, rx=3, sw=3))
    doc.close()
    doc.add(circle(cx, cy, r, doc.lg([(0, "#DCE4E9"), (0.6, MET_L), (1, MET)])))
    doc.add(circle(cx, cy, r * 0.78, PANEL, sw=3))
    for a in range(0, 360, 30):
        ln = 0.1 if a % 90 else 0.17
        x1 = cx + r * (0.7 - ln) * math.cos(math.radians(a)); y1 = cy + r * (0.7 - ln) * math.sin(math.radians(a))
        x2 = cx + r * 0.7 * math.cos(math.radians(a)); y2 = cy + r * 0.7 * math.sin(math.radians(a))
        doc.add(line(x1, y1, x2, y2, sw=2.5 if a % 90 else 3.5))
    doc.add(crescent(cx, cy, r - 3, 200, 300, thick=0.12, op=0.7))


def power_button(name, scheme, draw):
    base, light, dark, deep = SCHEMES[scheme]
    doc = Doc(170, 170)
    doc.add(rect(10, 20, 150, 142, dark, rx=36))
    doc.add(rect(10, 8, 150, 146, doc.lg([(0, light), (0.5, base), (1, base)]), rx=36))
    doc.add(rect(34, 13, 102, 7, "#FFFFFF", rx=3.5, sw=0, fill_opacity=0.45))
    doc.add(rect(23, 24, 124, 118, doc.lg([(0, PANEL), (1, "#FFE8C8")]), rx=24, sw=3))
    draw(doc)
    return write(doc, UI_DIR, name)


def _pw_customers(doc):
    draw_person(doc, 55, 86, 0.95, ORANGE, hair="#3B2A20", hair_style=1)
    draw_person(doc, 115, 86, 0.95, BLUE, hair="#B5651D", hair_style=2)
    draw_person(doc, 85, 103, 1.2, TEAL)
    doc.add(circle(128, 48, 17, doc.lg([(0, "#9BE07E"), (1, "#5DBB48")]), sw=3))
    fa = Fat(0).stroke("M-8,0 H8", "#FFFFFF", 6).stroke("M0,-8 V8", "#FFFFFF", 6)
    fa.ow = 3
    doc.open("translate(128,48)")
    doc.add(fa.render())
    doc.close()


def _pw_burnproofer(doc):
    draw_flame(doc, 70, 122, 0.9)
    doc.open("rotate(-12 72 88)")
    doc.add(rect(14, 84, 36, 12, WOOD, rx=6))
    doc.add(rect(44, 84, 10, 12, MET, rx=3, sw=3))
    doc.add(path("M38,82 C38,104 56,110 78,110 C100,110 118,104 118,82 Z", MET_D))
    doc.add(ellipse(78, 82, 40, 15, MET))
    doc.add(ellipse(78, 83, 32, 10, "#3A4247", sw=3))
    doc.add(path("M56,82 C56,76 100,76 100,82 C100,87 56,87 56,82 Z", DONE, sw=3))
    doc.add(path("M46,98 C56,104 80,106 100,102", "none", stroke="#FFFFFF", sw=3, stroke_opacity=0.35))
    doc.close()
    draw_shield(doc, 114, 96, 1.15, TEAL_L, TEAL)


def _pw_timestopper(doc):
    draw_stopwatch(doc, 85, 90, 42)
    fa = Fat(3)
    fa.shape(rrect_d(-12, -13, 5, 26, 2), ORANGE).shape(rrect_d(7, -13, 5, 26, 2), ORANGE)
    fa.ow = 3
    doc.open("translate(85,90)")
    doc.add(fa.render())
    doc.close()


def make_powerups():
    return [
        power_button("power_3customers.svg", "teal", _pw_customers),
        power_button("power_burnproofer.svg", "orange", _pw_burnproofer),
        power_button("power_timestopper.svg", "blue", _pw_timestopper),
    ]


# ---------------------------------------------------------------------------------------------
# "on": a power-up or the guide switched on for this level glows gold and wears a tick badge

def glow_rings(doc, shape_d):
    """Gold rings fading outward around a shape: the rasterizer knows no blur."""
    for grow, width, op in ((22, 10, 0.18), (15, 9, 0.3), (8, 8, 0.5)):
        doc.add(path(shape_d(grow), "none", stroke=GOLD, sw=width, stroke_opacity=op))
    doc.add(path(shape_d(2), "none", stroke=GOLD_L, sw=5))
    doc.add(path(shape_d(-1), "none", stroke=GOLD_E, sw=2.5))


def make_on_marks():
    out = []
    # the power-up tile (power_button: 150 x 146 with corner 36 in a 170 box), drawn 40 px wider
    # each side, so the mark's box is 250 for the tile's 170
    doc = Doc(250, 250)
    glow_rings(doc, lambda g: rrect_d(50 - g, 48 - g, 150 + 2 * g, 154 + 2 * g, 36 + g))
    out.append(write(doc, UI_DIR, "power_on_glow.svg"))
    # a round page button (button(): radius 66 in a 150 box, its face 4 px above the centre)
    doc = Doc(230, 230)
    glow_rings(doc, lambda g: ellipse_d(115, 111, 66 + g, 66 + g))
    out.append(write(doc, UI_DIR, "round_on_glow.svg"))
    # the tick badge, in the place and size of a count badge
    doc = Doc(64, 64)
    doc.add(circle(32, 33, 27, "#2E7D32", sw=0))
    doc.add(circle(32, 31, 27, doc.lg([(0, "#7BDB7B"), (1, "#3FAE4A")]), sw=3))
    doc.add(path("M19,32 L28,41 L45,22", "none", stroke=O, sw=11))
    doc.add(path("M19,32 L28,41 L45,22", "none", stroke="#FFFFFF", sw=6))
    doc.add(crescent(32, 31, 23, 200, 290, thick=0.14, op=0.5))
    out.append(write(doc, UI_DIR, "on_tick_badge.svg"))
    return out


def make_guide_button():
    """The offer of the guided first order: the guide's own pointing hand on a teal button."""
    doc = Doc(150, 150)
    round_face(doc, 75, 71, 66, "teal", 8)
    draw_finger(doc, 70, 30, 0.82)
    return [write(doc, UI_DIR, "button_guide.svg")]


# ---------------------------------------------------------------------------------------------
# panels and ribbon

def panel(name, w, h, r=46):
    doc = Doc(w, h)
    doc.add(rect(6, 16, w - 12, h - 22, "#E3C79E", rx=r))
    doc.add(rect(6, 6, w - 12, h - 22, doc.lg([(0, PANEL), (0.75, PANEL), (1, "#FFEEDA")]), rx=r))
    doc.add(rect(24, 24, w - 48, h - 58, "none", rx=r - 16, stroke="#EBD3B0", sw=4))
    doc.add(rect(r + 10, 11, w - 2 * r - 20, 8, "#FFFFFF", rx=4, sw=0, fill_opacity=0.8))
    return write(doc, UI_DIR, name)


def make_panels():
    out = [panel("panel_large.svg", 980, 700), panel("panel_small.svg", 700, 480, r=40)]
    doc = Doc(620, 120)
    W = 620
    for side in (-1, 1):
        def X(x):
            return x if side < 0 else W - x
        doc.add(poly([(X(6), 38), (X(104), 38), (X(104), 110), (X(6), 110), (X(34), 74)], ORANGE_D))
        doc.add(poly([(X(72), 92), (X(104), 110), (X(104), 92)], "#9E3F14"))
        doc.add(line(X(22), 50, X(90), 50, stroke="#FFFFFF", sw=3, stroke_opacity=0.35, stroke_dasharray="8,7"))
    doc.add(rect(72, 10, 476, 82, doc.lg([(0, ORANGE_L), (0.55, ORANGE), (1, "#F07A2E")]), rx=12))
    doc.add(rect(90, 16, 440, 7, "#FFFFFF", rx=3.5, sw=0, fill_opacity=0.5))
    for y in (28, 79):
        doc.add(line(86, y, 534, y, stroke="#FFFFFF", sw=3, stroke_opacity=0.55, stroke_dasharray="10,8"))
    out.append(write(doc, UI_DIR, "ribbon.svg"))
    return out


# ---------------------------------------------------------------------------------------------
# progress: the card of a product a level brings in, and the gift that stars earn

def draw_burst(doc, cx, cy, R, n=12):
    """A gold starburst sticker: n rounded points around a disc."""
    pts = star_pts(cx, cy, R, R * 0.78, n=n)
    doc.add(path(pts_d(pts), doc.lg([(0, GOLD_L), (0.6, GOLD), (1, GOLD_E)])))
    doc.add(circle(cx, cy, R * 0.58, "none", stroke="#FFFFFF", sw=3, stroke_opacity=0.7))
    doc.add(crescent(cx, cy, R * 0.7, 200, 290, thick=0.2, op=0.5))


def make_progress():
    out = []
    # The card of a new product, standing at the starting page's right edge: a tall teal-edged
    # cream card with a gold burst in its top left corner; the icon sits in its upper half, the
    # label below it.
    doc = Doc(250, 430)
    doc.add(rect(8, 18, 234, 406, TEAL_D, rx=30))
    doc.add(rect(8, 8, 234, 406, doc.lg([(0, "#FFFFFF"), (0.5, PANEL), (1, "#FFEEDA")]), rx=30))
    doc.add(rect(20, 20, 210, 382, "none", rx=22, stroke=TEAL_L, sw=4))
    doc.add(rect(50, 13, 150, 6, "#FFFFFF", rx=3, sw=0, fill_opacity=0.8))
    draw_burst(doc, 36, 36, 30, n=16)
    out.append(write(doc, UI_DIR, "new_card.svg"))
    # A gift box: a red box with a gold ribbon both ways and a bow on its lid.
    doc = Doc(160, 160)
    doc.add(shadow(80, 146, 58, 9))
    doc.add(rect(26, 70, 108, 76, doc.lg([(0, "#FF7A6B"), (1, RED_D)]), rx=8))
    doc.add(rect(18, 52, 124, 26, doc.lg([(0, "#FF8E80"), (1, RED)]), rx=7))
    doc.add(rect(68, 52, 24, 94, doc.lg([(0, GOLD_L), (1, GOLD)]), rx=3, sw=3))
    doc.add(rect(18, 60, 124, 10, GOLD, sw=0, fill_opacity=0.0))
    doc.add(rect(32, 80, 26, 6, "#FFFFFF", rx=3, sw=0, fill_opacity=0.35))
    for side in (-1, 1):
        doc.add(path("M80,52 C%s,20 %s,18 %s,34 C%s,48 %s,52 80,52 Z" % (
            f(80 + side * 20), f(80 + side * 46), f(80 + side * 46), f(80 + side * 46), f(80 + side * 24)),
            doc.lg([(0, GOLD_L), (1, GOLD)]), sw=3.5))
        doc.add(path("M80,52 L%s,74 L%s,70 Z" % (f(80 + side * 14), f(80 + side * 24)), GOLD_E, sw=3))
    doc.add(circle(80, 50, 9, GOLD_E, sw=3))
    out.append(write(doc, UI_DIR, "gift_box.svg"))
    return out


# ---------------------------------------------------------------------------------------------
# pictures for the how-to-play pages (and the finger)

class At:
    """with At(doc, x, y, s, rot): draw in a moved, scaled, rotated local space."""

    def __init__(self, doc, x, y, s=1.0, rot=0):
        self.doc, self.t = doc, "translate(%s,%s)" % (f(x), f(y))
        if rot:
            self.t += " rotate(%s)" % f(rot)
        if s != 1:
            self.t += " scale(%s)" % f(s)

    def __enter__(self):
        self.doc.open(self.t)
        return self.doc

    def __exit__(self, *a):
        self.doc.close()


HAND = ("M-9,9 A9,9 0 0 1 9,9 V36 C12,33 16,32 21,32 C28,32 34,37 34,45 V64 C34,74 28,80 19,80 H0 "
        "C-8,80 -14,74 -14,66 V48 C-14,43 -11,40 -9,38 Z")


def draw_finger(doc, x, y, s=1.0, rot=0):
    """A pointing hand; (x, y) is the finger tip."""
    with At(doc, x, y, s, rot):
        doc.add(rect(-18, 76, 56, 22, TEAL, rx=7))
        doc.add(rect(-14, 72, 48, 12, "#FFFFFF", rx=5))
        doc.add(path(HAND, doc.lg([(0, "#FFE6CC"), (1, SKIN)], 0, 0, 1, 0)))
        doc.add(path("M28,38 C33,42 34,46 34,50 V64 C34,72 30,77 24,79", "none", stroke=SKIN_D, sw=5))
        doc.add(path("M12,47 H32 M12,59 H32", "none", sw=3))
        doc.add(path("M-14,54 C-20,58 -19,68 -9,69 H6 C11,69 13,64 9,61 C6,58 -2,58 -6,56 Z", SKIN, sw=3.5))
        doc.add(el("ellipse", cx=-3.5, cy=12, rx=2.8, ry=6, fill="#FFFFFF", fill_opacity=0.7))


def tap_rings(doc, x, y, s=1.0):
    with At(doc, x, y, s):
        for R, w in ((20, 5), (34, 5)):
            for a1, a2 in ((200, 250), (290, 340)):
                d = "M%s,%s A%s,%s 0 0 1 %s,%s" % (
                    f(R * math.cos(math.radians(a1))), f(R * math.sin(math.radians(a1))), R, R,
                    f(R * math.cos(math.radians(a2))), f(R * math.sin(math.radians(a2))))
                doc.add(stroke_path(d, O, w + 5))
                doc.add(stroke_path(d, ORANGE, w))


def drag_arrow(doc, d, end, direction, color=ORANGE):
    """Dashed path of a drag ending in an arrow head at `end` pointing along `direction` (deg)."""
    doc.add(stroke_path(d, O, 13, stroke_dasharray="16,14"))
    doc.add(stroke_path(d, color, 7, stroke_dasharray="16,14"))
    with At(doc, end[0], end[1], 1, direction):
        fa = Fat(3).shape(pts_d([(14, 0), (-10, -15), (-10, 15)]), color)
        doc.add(fa.render())


def step_arrow(doc, x, y, s=1.0):
    with At(doc, x, y, s):
        fa = Fat(5).shape(pts_d([(-30, -9), (2, -9), (2, -24), (30, 0), (2, 24), (2, 9), (-30, 9)]), ORANGE)
        doc.add(fa.render(4, ORANGE_D))
        doc.add(line(-26, -3, 0, -3, stroke="#FFFFFF", sw=3, stroke_opacity=0.5))


def draw_plate(doc, x, y, w=140):
    s = w / 140
    with At(doc, x, y, s):
        doc.add(shadow(0, 8, 72, 20))
        doc.add(ellipse(0, 2, 70, 21, "#D9E2E8", sw=SW / s))
        doc.add(ellipse(0, -2, 70, 20, doc.lg([(0, "#FFFFFF"), (1, "#EEF3F6")]), sw=SW / s))
        doc.add(ellipse(0, -2, 48, 12, "none", stroke="#D5DEE4", sw=3))


def draw_bun_bottom(doc, x, y, s=1.0):
    with At(doc, x, y, s):
        doc.add(path("M-55,-6 C-55,-12 55,-12 55,-6 V4 C55,14 40,18 0,18 C-40,18 -55,14 -55,4 Z",
                     doc.lg([(0, BUN), (1, BUN_D)]), sw=SW / s))
        doc.add(path("M-51,-7 C-46,-13 46,-13 51,-7 C38,-3 -38,-3 -51,-7 Z", "#FFE2A8", sw=0))


def draw_bun_top(doc, x, y, s=1.0):
    with At(doc, x, y, s):
        doc.add(path("M-56,8 C-58,-22 -30,-36 0,-36 C30,-36 58,-22 56,8 C40,13 -40,13 -56,8 Z",
                     doc.lg([(0, "#F8C67A"), (0.6, BUN), (1, BUN_D)]), sw=SW / s))
        doc.add(path("M-40,-14 C-34,-26 -20,-30 -8,-31", "none", stroke="#FFFFFF", sw=6, stroke_opacity=0.5))
        for sx, sy, r in ((-22, -18, -20), (2, -24, 10), (24, -16, 30), (-6, -8, -5), (34, -2, 15), (-36, -2, -30),
                          (14, -4, 5)):
            doc.add(el("ellipse", cx=sx, cy=sy, rx=4.5, ry=2.6, fill=SESAME, stroke=BUN_D, stroke_width=1.5,
                       transform="rotate(%s %s %s)" % (r, sx, sy)))


def draw_patty(doc, x, y, s=1.0, state="done"):
    col = {"raw": RAW, "done": DONE, "burnt": BURNT}[state]
    hi = {"raw": "#F4B3B0", "done": "#A8653D", "burnt": "#4A3024"}[state]
    with At(doc, x, y, s):
        doc.add(rect(-53, -12, 106, 24, col, rx=12, sw=SW / s))
        doc.add(rect(-44, -8, 88, 5, hi, rx=2.5, sw=0, fill_opacity=0.8))
        dots = ((-30, 4), (-12, 6), (8, 3), (28, 6), (40, 1), (-42, 2))
        for dx, dy in dots:
            doc.add(circle(dx, dy, 2.2, hi if state == "raw" else "#6B3A20", sw=0))


def draw_tomato_slice(doc, x, y, s=1.0):
    with At(doc, x, y, s):
        doc.add(path("M-54,-2 C-54,-9 54,-9 54,-2 V2 C54,9 -54,9 -54,2 Z", TOMATO, sw=SW / s))
        doc.add(path("M-46,-3 C-40,-7 40,-7 46,-3", "none", stroke="#FF8A7A", sw=4))


def draw_tomato_bowl(doc, x, y, s=1.0):
    with At(doc, x, y, s):
        doc.add(shadow(0, 36, 70, 12))
        for tx, ty in ((-26, -8), (22, -10), (-2, -18)):
            doc.add(circle(tx, ty, 24, doc.rg([(0, "#FF7B6B"), (1, TOMATO)], 0.4, 0.35, 0.7)))
            doc.add(path("M%s,%s l-8,-4 l8,2 l2,-8 l3,8 l8,-2 l-7,5 z" % (tx, ty - 21), "#5FAE4E", sw=2.5))
            doc.add(el("ellipse", cx=tx - 9, cy=ty - 8, rx=4, ry=7, fill="#FFFFFF", fill_opacity=0.45,
                       transform="rotate(30 %s %s)" % (tx - 9, ty - 8)))
        doc.add(path("M-66,0 H66 C66,26 44,38 0,38 C-44,38 -66,26 -66,0 Z", doc.lg([(0, "#7FD1E6"), (1, "#3FA9C7")])))
        doc.add(rect(-70, -6, 140, 12, "#A3E1F0", rx=6))


def draw_ketchup_squiggle(doc, x, y, s=1.0, color=KETCHUP):
    with At(doc, x, y, s):
        d = "M-40,0 C-34,-7 -28,7 -20,0 S-6,-7 0,0 S14,7 20,0 S34,-7 40,0"
        doc.add(stroke_path(d, O, 15))
        doc.add(stroke_path(d, color, 8))


def draw_ketchup_bottle(doc, x, y, s=1.0, rot=0, color=KETCHUP, cap="#FFFFFF", label=True):
    """Squeeze bottle; (x, y) its centre; the nozzle points up before rotation."""
    with At(doc, x, y, s, rot):
        doc.add(path("M-8,-76 L-4,-92 H4 L8,-76 Z", cap, sw=3.5))
        doc.add(rect(-18, -78, 36, 16, cap, rx=5, sw=3.5))
        doc.add(path("M-18,-62 C-34,-56 -34,-46 -34,-30 V40 C-34,50 -26,56 -16,56 H16 C26,56 34,50 34,40 V-30 "
                     "C34,-46 34,-56 18,-62 Z", doc.lg([(0, "#FF5A48"), (1, color)], 0, 0, 1, 0)))
        doc.add(path("M-22,-40 V30", "none", stroke="#FFFFFF", sw=6, stroke_opacity=0.45))
        if label:
            doc.add(rect(-26, -14, 52, 36, "#FFF4E0", rx=8, sw=3))
            doc.add(circle(0, 4, 9, color, sw=2.5))
            doc.add(path("M-4,-6 L0,-2 L4,-6", "none", stroke="#5FAE4E", sw=3))


def drops(doc, pts, color, r=6):
    for px, py in pts:
        d = "M%s,%s C%s,%s %s,%s %s,%s A%s,%s 0 1 1 %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
            px, py - 2.2 * r, px + 0.3 * r, py - 1.5 * r, px + r, py - 0.6 * r, px + r, py, r, r,
            px - r, py, px - r, py - 0.6 * r, px - 0.3 * r, py - 1.5 * r, px, py - 2.2 * r))
        doc.add(path(d, color, sw=3))


def draw_burger(doc, x, y, s=1.0, tomato=True, ketchup=True):
    with At(doc, x, y, s):
        draw_bun_bottom(doc, 0, 8)
        draw_patty(doc, 0, -8)
        if tomato:
            draw_tomato_slice(doc, 0, -20)
        if ketchup:
            draw_ketchup_squiggle(doc, 0, -27)
        draw_bun_top(doc, 0, -36 if (tomato or ketchup) else -22)


def draw_bun_crate(doc, x, y, s=1.0):
    with At(doc, x, y, s):
        doc.add(shadow(0, 54, 84, 12))
        draw_bun_top(doc, -36, -14, 0.62)
        draw_bun_top(doc, 36, -14, 0.62)
        draw_bun_top(doc, 0, -22, 0.66)
        doc.add(rect(-78, -8, 156, 60, doc.lg([(0, WOOD_L), (1, WOOD)]), rx=12))
        doc.add(line(-74, 22, 74, 22, stroke=WOOD_D, sw=3))
        doc.add(rect(-68, -2, 136, 6, "#FFFFFF", rx=3, sw=0, fill_opacity=0.3))
        for bx in (-52, 52):
            doc.add(circle(bx, 8, 3.5, WOOD_D, sw=0))
            doc.add(circle(bx, 38, 3.5, WOOD_D, sw=0))


def draw_griddle(doc, x, y, s=1.0, patty=None, steam=False):
    """A hot plate station; (x, y) the top of the plate."""
    with At(doc, x, y, s):
        doc.add(shadow(0, 90, 120, 14))
        doc.add(rect(-104, 6, 208, 82, doc.lg([(0, MET_L), (1, MET)]), rx=16))
        doc.add(rect(-92, 20, 184, 8, "#FFFFFF", rx=4, sw=0, fill_opacity=0.35))
        for kx in (-60, 60):
            doc.add(circle(kx, 56, 14, MET_D))
            doc.add(rect(kx - 3, 44, 6, 14, "#FFFFFF", rx=3, sw=0))
        doc.add(circle(0, 56, 8, "#FF6A2B" if patty else "#9AA6AE", sw=3))
        doc.add(rect(-116, -10, 232, 22, "#3A4247", rx=9))
        doc.add(rect(-104, -6, 208, 4, "#FFFFFF", rx=2, sw=0, fill_opacity=0.2))
        if patty:
            draw_patty(doc, 0, -20, 1.0, patty)
        if steam:
            for sx in (-28, 4, 34):
                d = "M%s,-40 C%s,-52 %s,-58 %s,-70 S%s,-88 %s,-98" % (sx, sx - 10, sx + 10, sx, sx - 10, sx)
                doc.add(stroke_path(d, "#FFFFFF", 7, stroke_opacity=0.9))
                doc.add(stroke_path(d, "#C9D3D9", 2.5))


def draw_customer(doc, x, y, s=1.0, shirt=TEAL, happy=True):
    """Seated customer, upper body; (x, y) the middle of the chest."""
    with At(doc, x, y, s):
        doc.add(path("M-60,70 C-60,20 -36,4 0,4 C36,4 60,20 60,70 Z", doc.lg([(0, TEAL_L), (1, shirt)])))
        doc.add(path("M-14,6 L0,24 L14,6", "#FFFFFF", sw=3))
        doc.add(circle(0, -48, 46, doc.rg([(0, "#FFE7D0"), (1, SKIN)], 0.4, 0.35, 0.7)))
        doc.add(circle(-46, -44, 10, SKIN))
        doc.add(circle(46, -44, 10, SKIN))
        doc.add(path("M-46,-52 C-50,-90 -14,-100 4,-98 C30,-96 50,-82 46,-50 C40,-66 24,-74 4,-72 "
                     "C-14,-70 -30,-64 -46,-52 Z", "#6B4226"))
        doc.add(path("M-30,-84 C-22,-92 -10,-95 2,-95", "none", stroke="#FFFFFF", sw=5, stroke_opacity=0.35))
        if happy:
            doc.add(path("M-24,-46 Q-17,-54 -10,-46 M10,-46 Q17,-54 24,-46", "none", sw=5))
            doc.add(path("M-16,-28 C-10,-14 10,-14 16,-28 Z", "#C94A3C", sw=4))
        else:
            doc.add(circle(-17, -46, 5, O, sw=0))
            doc.add(circle(17, -46, 5, O, sw=0))
            doc.add(path("M-10,-26 Q0,-20 10,-26", "none", sw=4))
        doc.add(circle(-30, -30, 7, "#FF9C8A", sw=0, fill_opacity=0.55))
        doc.add(circle(30, -30, 7, "#FF9C8A", sw=0, fill_opacity=0.55))


def draw_donut(doc, x, y, R=50, glaze=None, sprinkles=False, flat=0.72, seed=1):
    ry = R * flat
    d_outer = ellipse_d(0, 0, R, ry)
    d_hole = ellipse_d(0, -ry * 0.08, R * 0.32, ry * 0.3)
    with At(doc, x, y):
        doc.add(path(ellipse_d(0, ry * 0.14, R, ry), BUN_D))
        doc.add(path(d_outer + " " + d_hole, doc.lg([(0, "#F6C06E"), (1, BUN)]), fill_rule="evenodd"))
        if glaze:
            n = 10
            pts = []
            for i in range(n * 4):
                a = 2 * math.pi * i / (n * 4)
                wob = 0.86 + 0.07 * math.sin(i * math.pi / 2 + seed)
                pts.append((R * wob * math.cos(a), ry * wob * math.sin(a) - ry * 0.04))
            gd = pts_d(pts)
            hole = ellipse_d(0, -ry * 0.08, R * 0.4, ry * 0.38)
            light = {CHOC: "#7A4E2A", STRAW: "#FF9BB8"}.get(glaze, "#FFFFFF")
            doc.add(path(gd + " " + hole, doc.lg([(0, light), (1, glaze)]), sw=3, fill_rule="evenodd"))
            doc.add(path("M%s,%s C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (
                -R * 0.7, -ry * 0.2, -R * 0.6, -ry * 0.62, -R * 0.3, -ry * 0.76, 0, -ry * 0.76)),
                "none", stroke="#FFFFFF", sw=max(R * 0.09, 3), stroke_opacity=0.45))
        if sprinkles:
            spots = ((-0.62, 0.1, 30), (-0.4, -0.5, -40), (0.05, -0.62, 80), (0.45, -0.45, 20), (0.64, 0.05, -60),
                     (0.42, 0.5, 45), (-0.02, 0.6, -10), (-0.45, 0.48, 70), (0.25, 0.62, -70), (-0.66, -0.2, 85))
            for i, (sx, sy, r) in enumerate(spots):
                cx, cy = sx * R, sy * ry
                doc.add(el("rect", x=cx - R * 0.09, y=cy - R * 0.03, width=R * 0.18, height=R * 0.06 + 1,
                           rx=R * 0.03, ry=R * 0.03, fill=SPRINKLES[i % 4], stroke=O, stroke_width=1.5,
                           transform="rotate(%s %s %s)" % (r, f(cx), f(cy))))
        doc.add(path(d_outer + " " + d_hole, "none", fill_rule="evenodd"))


def draw_donut_maker(doc, x, y, s=1.0):
    """Dough machine; (x, y) the middle of the body; the nozzle hangs at y+86."""
    with At(doc, x, y, s):
        doc.add(shadow(0, 100, 90, 12))
        doc.add(path("M-56,-110 H56 L40,-64 H-40 Z", doc.lg([(0, MET_L), (1, MET)])))
        doc.add(path("M-48,-104 C-30,-118 30,-118 48,-104 L44,-94 H-44 Z", "#F6C06E", sw=3))
        doc.add(rect(-78, -66, 156, 146, doc.lg([(0, ORANGE_L), (1, ORANGE)]), rx=22))
        doc.add(rect(-64, -56, 10, 110, "#FFFFFF", rx=5, sw=0, fill_opacity=0.35))
        doc.add(rect(-40, -44, 80, 46, "#FFF4E0", rx=12, sw=3.5))
        draw_donut(doc, 0, -21, 24)
        doc.add(circle(0, 36, 18, doc.lg([(0, "#7BDB7B"), (1, "#3FAE4A")])))
        doc.add(crescent(0, 36, 15, 200, 290, 0.2, op=0.6))
        doc.add(rect(-16, 78, 32, 18, MET, rx=6))
        doc.add(rect(-10, 94, 20, 10, MET_D, rx=4, sw=3))


def draw_fryer(doc, x, y, s=1.0, donut=True, done=False):
    """Oil fryer; (x, y) the middle of the oil surface."""
    with At(doc, x, y, s):
        doc.add(shadow(0, 86, 118, 14))
        doc.add(path("M-112,-14 H112 L100,74 C98,82 92,86 84,86 H-84 C-92,86 -98,82 -100,74 Z",
                     doc.lg([(0, MET_L), (1, MET)])))
        doc.add(rect(-86, 30, 172, 8, "#FFFFFF", rx=4, sw=0, fill_opacity=0.3))
        doc.add(rect(-120, -24, 240, 22, MET_D, rx=10))
        doc.add(ellipse(0, -14, 104, 12, doc.lg([(0, "#FFE07A"), (1, "#E9A92C")])))
        if donut:
            draw_donut(doc, 0, -20, 50, flat=0.45)
        for bx, by, r in ((-78, -14, 5), (-62, -10, 3.5), (64, -12, 5), (80, -16, 3.5), (48, -8, 3)):
            doc.add(circle(bx, by, r, "#FFF3B8", stroke="#C98A1E", sw=2))
        for hx in (-96, 96):
            doc.add(rect(hx - 8, 40, 16, 26, MET_D, rx=5, sw=3))


def draw_syrup_bottle(doc, x, y, s=1.0, rot=0):
    draw_ketchup_bottle(doc, x, y, s, rot, color=CHOC, cap="#FFF4E0", label=False)
    with At(doc, x, y, s, rot):
        doc.add(rect(-26, -14, 52, 36, "#FFF4E0", rx=8, sw=3))
    with At(doc, x, y, s, rot):
        drops(doc, ((0, 12),), CHOC, 7)


def draw_shaker(doc, x, y, s=1.0, rot=0):
    """Sprinkles shaker; (x, y) its centre, the holed lid on top before rotation."""
    with At(doc, x, y, s, rot):
        doc.add(path("M-30,-40 C-30,-62 30,-62 30,-40 Z", "#FFE0EA"))
        for i, (hx, hy, r) in enumerate(((-16, -46, 20), (0, -52, -40), (14, -46, 70), (-6, -42, 10))):
            doc.add(el("rect", x=hx - 6, y=hy - 2.5, width=12, height=5, rx=2.5, ry=2.5, fill=SPRINKLES[i % 4],
                       stroke=O, stroke_width=1.5, transform="rotate(%s %s %s)" % (r, hx, hy)))
        doc.add(rect(-34, -40, 68, 96, "#E6F6FF", rx=14))
        for i, (sx, sy, r) in enumerate(((-18, 38, 30), (-4, 44, -20), (12, 38, 60), (20, 46, 10), (-20, 22, -50),
                                         (-6, 28, 80), (10, 22, 20), (22, 30, -40), (-14, 10, 15), (4, 12, -70),
                                         (18, 6, 45), (-2, -2, 0), (-20, -4, 60), (14, -10, -30))):
            doc.add(el("rect", x=sx - 6, y=sy - 2.5, width=12, height=5, rx=2.5, ry=2.5, fill=SPRINKLES[i % 4],
                       stroke=O, stroke_width=1.5, transform="rotate(%s %s %s)" % (r, sx, sy)))
        doc.add(rect(-26, 14, 52, 22, "#FF7AA2", rx=6, sw=3))
        doc.add(rect(-34, -40, 68, 96, "none", rx=14))
        doc.add(path("M-24,-30 V40", "none", stroke="#FFFFFF", sw=6, stroke_opacity=0.7))


def falling_sprinkles(doc, x, y):
    for i, (sx, sy, r) in enumerate(((-10, 0, 30), (8, 14, -30), (-4, 30, 70), (12, 44, 10), (-12, 56, -60),
                                     (4, 66, 40))):
        cx, cy = x + sx, y + sy
        doc.add(el("rect", x=cx - 6, y=cy - 2.5, width=12, height=5, rx=2.5, ry=2.5, fill=SPRINKLES[i % 4],
                   stroke=O, stroke_width=1.5, transform="rotate(%s %s %s)" % (r, f(cx), f(cy))))


def draw_blender(doc, x, y, s=1.0, full=False, spin=False):
    """Blender; (x, y) the middle of the jug."""
    with At(doc, x, y, s):
        doc.add(shadow(0, 118, 74, 12))
        doc.add(path("M-66,70 H66 L58,116 H-58 Z", doc.lg([(0, ORANGE_L), (1, ORANGE)])))
        doc.add(circle(0, 94, 12, doc.lg([(0, TEAL_L), (1, TEAL)]), sw=3.5))
        doc.add(rect(-48, 60, 96, 14, MET_D, rx=5))
        jug = "M-50,-80 H50 L40,60 H-40 Z"
        doc.add(path(jug, "#E6F6FF", fill_opacity=0.9))
        if full:
            doc.add(path("M-46,-34 C-24,-42 24,-26 46,-34 L40,60 H-40 Z", doc.lg([(0, "#FFD3E2"), (1, SHAKE)]), sw=3))
            doc.add(path("M-20,0 C-8,-14 12,-10 16,6 C8,20 -12,20 -20,0", "none", stroke="#FFFFFF", sw=5,
                         stroke_opacity=0.8))
        doc.add(path("M-14,50 L0,42 L14,50 M0,42 V60", "none", stroke=MET_D, sw=5))
        doc.add(path(jug, "none"))
        doc.add(path("M-34,-70 L-28,46", "none", stroke="#FFFFFF", sw=7, stroke_opacity=0.8))
        doc.add(path("M50,-56 C74,-56 76,-50 76,-36 V20 C76,30 70,34 44,34", "none", stroke=O, sw=16))
        doc.add(path("M50,-56 C74,-56 76,-50 76,-36 V20 C76,30 70,34 44,34", "none", stroke="#E6F6FF", sw=8))
        doc.add(rect(-56, -96, 112, 20, MET_D, rx=8))
        doc.add(rect(-14, -110, 28, 16, MET, rx=6))
        if spin:
            for side in (-1, 1):
                for k, dy in enumerate((-40, 0, 40)):
                    x0 = side * (88 + 6 * (k == 1))
                    doc.add(stroke_path("M%s,%s C%s,%s %s,%s %s,%s" % (x0, dy - 14, x0 + side * 10, dy - 6,
                                                                         x0 + side * 10, dy + 6, x0, dy + 14),
                                        O, 6))


def draw_milkshake(doc, x, y, s=1.0):
    """Milkshake glass; (x, y) the middle of the glass."""
    with At(doc, x, y, s):
        doc.add(shadow(0, 72, 50, 9))
        doc.add(path("M8,-60 L30,-124", "none", stroke=O, sw=16))
        doc.add(path("M8,-60 L30,-124", "none", stroke="#FFFFFF", sw=9))
        doc.add(path("M12,-72 L16,-84 M20,-96 L24,-108", "none", stroke=RED, sw=8, stroke_linecap="butt"))
        doc.add(path("M-44,-52 C-50,-82 -20,-92 0,-90 C22,-92 50,-82 44,-52 Z", "#FFFFFF"))
        doc.add(path("M-30,-70 C-24,-78 -12,-80 -4,-78", "none", stroke="#E9DFD2", sw=4))
        doc.add(circle(6, -96, 12, doc.rg([(0, "#FF6B6B"), (1, RED_D)], 0.35, 0.35, 0.7)))
        doc.add(path("M6,-108 C8,-118 14,-122 20,-124", "none", sw=3))
        doc.add(path("M-42,-56 H42 L30,60 C29,68 24,72 16,72 H-16 C-24,72 -29,68 -30,60 Z",
                     doc.lg([(0, "#FFD3E2"), (1, SHAKE)])))
        doc.add(path("M-46,-56 H46", "none", sw=6))
        doc.add(path("M-30,-40 L-20,56", "none", stroke="#FFFFFF", sw=7, stroke_opacity=0.55))


def draw_coin_pop(doc, x, y, s=1.0):
    with At(doc, x, y, s):
        draw_coin(doc, -34, 10, 24)
        draw_coin(doc, 30, 20, 22)
        draw_coin(doc, 0, -22, 27)
        for sx, sy, r in ((-56, -34, 12), (56, -20, 10), (-6, 50, 9)):
            doc.add(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(f(v) for v in (
                sx, sy - r, sx + r * 0.15, sy - r * 0.15, sx + r, sy, sx + r * 0.15, sy + r * 0.15, sx, sy + r,
                sx - r * 0.15, sy + r * 0.15, sx - r, sy, sx - r * 0.15, sy - r * 0.15, sx, sy - r)),
                "#FFF6CC", stroke=GOLD_E, sw=2.5))


def page(draw, name):
    doc = Doc(900, 560)
    doc.add(rect(4, 4, 892, 552, doc.lg([(0, "#FFF6E8"), (1, "#FFE9CE")]), rx=36))
    doc.add(path("M4,430 H896 V520 A32,32 0 0 1 864,552 H36 A32,32 0 0 1 4,520 Z",
                 doc.lg([(0, "#F2C38C"), (1, "#E4A866")]), sw=0))
    doc.add(line(6, 430, 894, 430, stroke=O, sw=4, stroke_linecap="butt"))
    doc.add(rect(6, 433, 888, 8, "#FFFFFF", sw=0, fill_opacity=0.35))
    doc.add(rect(4, 4, 892, 552, "none", rx=36))
    draw(doc)
    return write(doc, UI_DIR, name)


def sparkle_at(doc, sx, sy, r=14):
    doc.add(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(f(v) for v in (
        sx, sy - r, sx + r * 0.15, sy - r * 0.15, sx + r, sy, sx + r * 0.15, sy + r * 0.15, sx, sy + r,
        sx - r * 0.15, sy + r * 0.15, sx - r, sy, sx - r * 0.15, sy - r * 0.15, sx, sy - r)),
        "#FFF6CC", stroke=GOLD_E, sw=2.5))


def draw_tomato_top(doc, x, y, r=32):
    with At(doc, x, y):
        doc.add(circle(0, 0, r, TOMATO))
        doc.add(circle(0, 0, r * 0.78, "#FF7B6B", sw=0))
        for a in (90, 210, 330):
            doc.add(line(0, 0, r * 0.78 * math.cos(math.radians(a)), r * 0.78 * math.sin(math.radians(a)),
                         stroke=TOMATO, sw=4))
        for a in (30, 150, 270):
            cx, cy = r * 0.45 * math.cos(math.radians(a)), r * 0.45 * math.sin(math.radians(a))
            doc.add(el("ellipse", cx=f(cx), cy=f(cy), rx=3, ry=5, fill="#FFE1A0", stroke="none",
                       transform="rotate(%s %s %s)" % (a + 90, f(cx), f(cy))))
        doc.add(circle(0, 0, 4, "#FFB3A6", sw=0))


def draw_stack(doc, x, y, s=1.0, tomato=False, ketchup=False, top=False):
    """Bun bottom centred at (x, y) with what lies on it."""
    with At(doc, x, y, s):
        draw_bun_bottom(doc, 0, 0)
        draw_patty(doc, 0, -16)
        h = -16
        if tomato:
            draw_tomato_slice(doc, 0, -31)
            h = -31
        if ketchup:
            draw_ketchup_squiggle(doc, 0, h - 8, 0.7)
            h -= 6
        if top:
            draw_bun_top(doc, 0, h - 14)


def counter_strip(doc, x1, x2, y=372):
    doc.add(rect(x1, y, x2 - x1, 56, doc.lg([(0, WOOD_L), (1, WOOD)]), rx=10))
    doc.add(rect(x1 + 14, y + 6, x2 - x1 - 28, 6, "#FFFFFF", rx=3, sw=0, fill_opacity=0.3))



def draw_tray_place(doc, x, y, w=200):
    """A spot of the donut shop's serving tray: wood with a paper doily, as in the kitchen."""
    s = w / 200
    with At(doc, x, y, s):
        doc.add(shadow(0, 14, 104, 16))
        doc.add(rect(-104, -14, 208, 30, doc.lg([(0, WOOD_L), (1, WOOD)]), rx=12))
        doc.add(ellipse(0, -6, 82, 20, "#FFFFFF", stroke="#E8D9C4", sw=3))
        doc.add(ellipse(0, -6, 66, 14, "none", stroke="#F0E4D2", sw=2))


def draw_patience_bar(doc, x, y, fill=0.55):
    """The patience bar a seated customer shows over its head."""
    doc.add(rect(x - 70, y - 11, 140, 22, "#FFF8EC", rx=11, sw=3))
    doc.add(rect(x - 64, y - 6, 128 * fill, 12, "#5CC75C", rx=6, sw=0))


def draw_small_bin(doc, x, y, s=1.0):
    """The dustbin, small; (x, y) the middle of its lid."""
    with At(doc, x, y, s):
        doc.add(shadow(0, 72, 40, 8))
        doc.add(path("M-34,6 H34 L28,70 H-28 Z", doc.lg([(0, TEAL_L), (1, TEAL)])))
        for lx in (-14, 0, 14):
            doc.add(line(lx, 18, lx * 0.8, 60, stroke=TEAL_D, sw=4))
        doc.add(rect(-42, -8, 84, 14, doc.lg([(0, MET_L), (1, MET)]), rx=6))
        doc.add(rect(-10, -18, 20, 10, MET_D, rx=4, sw=3))


def burnt_to_bin(doc, x, y, item):
    """A burnt item thrown into the bin costs its price: the item, an arrow, the bin, a coin going."""
    item(doc, x, y)
    drag_arrow(doc, "M%s,%s C%s,%s %s,%s %s,%s" % (x + 10, y - 30, x + 40, y - 80, x + 110, y - 80, x + 130, y - 30),
               (x + 134, y - 20), 70)
    draw_small_bin(doc, x + 150, y - 10, 0.9)
    draw_coin(doc, x + 218, y + 2, 20)
    doc.add(circle(x + 236, y - 16, 11, RED, sw=3))
    doc.add(line(x + 230, y - 16, x + 242, y - 16, stroke="#FFFFFF", sw=4))


def _burger_1(doc):
    draw_bun_crate(doc, 210, 382, 1.3)
    draw_finger(doc, 262, 404, 1.15, -22)
    tap_rings(doc, 262, 402)
    step_arrow(doc, 450, 340, 1.1)
    draw_plate(doc, 680, 460, 220)
    draw_bun_bottom(doc, 680, 436, 1.35)
    draw_bun_top(doc, 680, 386, 1.35)
    for sx, sy, r in ((566, 300, 16), (800, 290, 14), (690, 228, 18)):
        sparkle_at(doc, sx, sy, r)


def _burger_2(doc):
    draw_griddle(doc, 150, 350, 0.95, patty="raw")
    draw_finger(doc, 200, 404, 1.05, -18)
    tap_rings(doc, 200, 402, 0.9)
    step_arrow(doc, 318, 330, 0.9)
    draw_griddle(doc, 486, 350, 0.95, patty="done", steam=True)
    drag_arrow(doc, "M520,250 C560,120 680,110 712,226", (716, 240), 78)
    draw_plate(doc, 770, 460, 200)
    draw_bun_bottom(doc, 770, 438, 1.25)
    draw_patty(doc, 770, 320, 1.1)
    draw_finger(doc, 786, 330, 1.05, -10)
    burnt_to_bin(doc, 60, 110, lambda d, bx, by: draw_patty(d, bx, by, 0.6, "burnt"))


def _burger_3(doc):
    draw_tomato_bowl(doc, 135, 382, 1.15)
    drag_arrow(doc, "M160,296 C180,170 280,140 330,196", (338, 208), 58)
    draw_plate(doc, 470, 460, 220)
    draw_stack(doc, 470, 436, 1.35, tomato=True, ketchup=True)
    draw_tomato_top(doc, 396, 250, 34)
    draw_finger(doc, 404, 262, 1.05, -10)
    drops(doc, ((588, 322), (556, 350)), KETCHUP, 7)
    draw_ketchup_bottle(doc, 700, 232, 1.05, -130)
    draw_finger(doc, 736, 258, 1.05, -24)
    tap_rings(doc, 736, 256, 0.9)


def _burger_4(doc):
    draw_plate(doc, 190, 460, 220)
    draw_stack(doc, 190, 436, 1.3, tomato=True, ketchup=True, top=True)
    draw_finger(doc, 214, 412, 1.05, -12)
    drag_arrow(doc, "M250,300 C290,160 400,140 452,184", (462, 194), 38)
    draw_customer(doc, 624, 296, 1.2)
    draw_patience_bar(doc, 624, 120)
    counter_strip(doc, 470, 780)
    draw_coin_pop(doc, 806, 186, 1.1)


def _donut_1(doc):
    draw_donut_maker(doc, 150, 306, 1.0)
    draw_finger(doc, 160, 348, 1.05, -16)
    tap_rings(doc, 160, 346, 0.9)
    step_arrow(doc, 306, 330, 0.9)
    draw_fryer(doc, 470, 350, 1.0)
    drag_arrow(doc, "M500,280 C540,130 670,120 708,228", (712, 242), 76)
    draw_tray_place(doc, 770, 450, 200)
    draw_donut(doc, 770, 312, 52)
    draw_finger(doc, 786, 330, 1.05, -10)
    burnt_to_bin(doc, 620, 100, lambda d, bx, by: draw_donut(d, bx, by, 26, glaze="#2E1D14"))


def _donut_2(doc):
    draw_tray_place(doc, 240, 455, 190)
    draw_donut(doc, 240, 425, 62, glaze=CHOC)
    drops(doc, ((194, 350),), CHOC, 8)
    draw_syrup_bottle(doc, 118, 232, 1.0, 140)
    draw_finger(doc, 84, 268, 1.05, 14)
    tap_rings(doc, 84, 266, 0.9)
    step_arrow(doc, 410, 340, 0.9)
    draw_tray_place(doc, 680, 455, 190)
    draw_donut(doc, 680, 425, 62, glaze=CHOC, sprinkles=True)
    falling_sprinkles(doc, 640, 300)
    draw_shaker(doc, 566, 218, 1.0, 140)
    draw_finger(doc, 540, 262, 1.05, 14)
    tap_rings(doc, 540, 260, 0.9)
    sparkle_at(doc, 800, 320, 16)
    sparkle_at(doc, 830, 400, 12)


def _donut_3(doc):
    draw_blender(doc, 160, 306, 1.1)
    draw_finger(doc, 170, 418, 1.05, -16)
    tap_rings(doc, 170, 416, 0.9)
    step_arrow(doc, 330, 300, 0.9)
    draw_blender(doc, 500, 306, 1.1, full=True, spin=True)
    step_arrow(doc, 668, 300, 0.9)
    draw_milkshake(doc, 790, 362, 1.25)


def _donut_4(doc):
    draw_tray_place(doc, 170, 455, 220)
    draw_donut(doc, 140, 428, 54, glaze=STRAW, sprinkles=True)
    draw_milkshake(doc, 232, 384, 0.72)
    draw_finger(doc, 146, 424, 1.05, -12)
    drag_arrow(doc, "M230,282 C270,150 360,130 414,176", (424, 186), 38)
    draw_customer(doc, 570, 296, 1.2, shirt=BLUE_D)
    draw_patience_bar(doc, 570, 120)
    counter_strip(doc, 420, 720)
    draw_coin_pop(doc, 790, 250, 1.15)
    draw_finger(doc, 832, 296, 1.05, -18)
    tap_rings(doc, 832, 294, 1.0)


def make_pages():
    out = []
    doc = Doc(90, 110)
    draw_finger(doc, 41, 5, 1.0)
    out.append(write(doc, UI_DIR, "finger.svg"))
    for fn, name in ((_burger_1, "instr_burger_1.svg"), (_burger_2, "instr_burger_2.svg"),
                     (_burger_3, "instr_burger_3.svg"), (_burger_4, "instr_burger_4.svg"),
                     (_donut_1, "instr_donut_1.svg"), (_donut_2, "instr_donut_2.svg"),
                     (_donut_3, "instr_donut_3.svg"), (_donut_4, "instr_donut_4.svg")):
        out.append(page(fn, name))
    return out


# ---------------------------------------------------------------------------------------------
# seat and restaurant backgrounds

SEAT_XS = (279, 605, 931, 1257)  # world x -4.89, -1.63, 1.63, 4.89: far enough apart for three-icon bubbles
SEAT_Y = 392          # centre of a seat sprite (140 x 90) in the backgrounds
COUNTER_TOP, COUNTER_BOTTOM = 432, 492
WORKTOP_TOP, WORKTOP_FRONT = 616, 996


def draw_seat(doc, x0, y0, top, top_l, side):
    """A stool top, 140 x 90, drawn with its box's top-left at (x0, y0)."""
    with At(doc, x0, y0):
        doc.add(rect(61, 50, 18, 40, doc.lg([(0, MET), (0.4, MET_L), (1, MET)], 0, 0, 1, 0)))
        doc.add(ellipse(70, 50, 48, 11, doc.lg([(0, MET_L), (1, MET)])))
        doc.add(path("M6,28 V38 C6,60 134,60 134,38 V28 Z", side))
        doc.add(ellipse(70, 28, 64, 20, doc.lg([(0, top_l), (1, top)])))
        doc.add(path("M22,22 C34,14 52,12 70,12", "none", stroke="#FFFFFF", sw=6, stroke_opacity=0.55))
        doc.add(circle(70, 29, 3.5, side, sw=0))


def scallops(y, x0, x1, r, colors, doc, sw=SW):
    """Half circles hanging below y, alternating colours."""
    n = int(round((x1 - x0) / (2 * r)))
    for i in range(n):
        cx = x0 + r + 2 * r * i
        col = colors[i % len(colors)]
        doc.add(path("M%s,%s A%s,%s 0 0 0 %s,%s Z" % (f(cx - r), f(y), r, r, f(cx + r), f(y)), col, sw=sw))


def counter(doc, top, top_l, lip):
    doc.add(rect(-4, COUNTER_TOP, 1544, 60, doc.lg([(0, top_l), (1, top)]), sw=0))
    doc.add(rect(-4, COUNTER_TOP + 3, 1544, 7, "#FFFFFF", sw=0, fill_opacity=0.3))
    for x in (384, 768, 1152):
        doc.add(line(x, COUNTER_TOP + 14, x, COUNTER_BOTTOM - 16, stroke=WOOD, sw=3, stroke_opacity=0.5))
    doc.add(rect(-4, COUNTER_BOTTOM - 14, 1544, 14, lip, sw=0))
    doc.add(line(-4, COUNTER_TOP, 1540, COUNTER_TOP, sw=SW, stroke_linecap="butt"))
    doc.add(line(-4, COUNTER_BOTTOM - 14, 1540, COUNTER_BOTTOM - 14, sw=3, stroke_opacity=0.6, stroke_linecap="butt"))
    doc.add(line(-4, COUNTER_BOTTOM, 1540, COUNTER_BOTTOM, sw=SW, stroke_linecap="butt"))


def kitchen(doc, tile_a, tile_b, grout, rail, work_top, work_bottom, lip, lip_l):
    doc.add(rect(0, COUNTER_BOTTOM, 1536, WORKTOP_TOP - COUNTER_BOTTOM, tile_a, sw=0))
    size = 62
    for row, y in enumerate(range(COUNTER_BOTTOM, WORKTOP_TOP, size)):
        for col, x in enumerate(range(0, 1536, size)):
            if (row + col) % 2:
                doc.add(rect(x, y, size, min(size, WORKTOP_TOP - y), tile_b, sw=0))
    for y in range(COUNTER_BOTTOM + size, WORKTOP_TOP, size):
        doc.add(line(0, y, 1536, y, stroke=grout, sw=2, stroke_linecap="butt"))
    for x in range(size, 1536, size):
        doc.add(line(x, COUNTER_BOTTOM, x, WORKTOP_TOP, stroke=grout, sw=2, stroke_linecap="butt"))
    doc.add(rect(0, COUNTER_BOTTOM, 1536, 34, doc.lg([(0, "#000000", 0.22), (1, "#000000", 0)]), sw=0))
    doc.add(rect(-4, WORKTOP_TOP - 12, 1544, 14, rail, sw=3))
    doc.add(rect(0, WORKTOP_TOP, 1536, WORKTOP_FRONT - WORKTOP_TOP, doc.lg([(0, work_top), (1, work_bottom)]), sw=0))
    doc.add(rect(0, WORKTOP_TOP + 2, 1536, 10, "#FFFFFF", sw=0, fill_opacity=0.5))
    doc.add(line(-4, WORKTOP_TOP, 1540, WORKTOP_TOP, sw=3, stroke_linecap="butt"))
    doc.add(rect(-4, WORKTOP_FRONT, 1544, 40, doc.lg([(0, lip_l), (1, lip)]), sw=0))
    doc.add(rect(-4, WORKTOP_FRONT + 4, 1544, 5, "#FFFFFF", sw=0, fill_opacity=0.35))
    doc.add(line(-4, WORKTOP_FRONT, 1540, WORKTOP_FRONT, sw=SW, stroke_linecap="butt"))


def cloud(doc, x, y, s=1.0, stroke="#A9D8F2"):
    with At(doc, x, y, s):
        d = ("M-60,18 C-78,18 -80,-6 -60,-8 C-60,-30 -30,-36 -18,-20 C-10,-44 30,-44 34,-16 "
             "C54,-22 70,-4 58,10 C70,16 64,18 56,18 Z")
        doc.add(path(d, "#FFFFFF", stroke=stroke, sw=3 / s))
        doc.add(path("M-40,-12 C-34,-22 -24,-24 -18,-20", "none", stroke="#EAF7FF", sw=4 / s))


def window(doc, x, top=128, bottom=318, half=84):
    doc.add(path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s Z" % (x - half, bottom, top + half, half, half, x + half,
                                                             top + half, bottom), CREAM))
    gi = half - 15
    glass = "M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s Z" % (x - gi, bottom - 6, top + half, gi, gi, x + gi, top + half,
                                                      bottom - 6)
    doc.add(path(glass, doc.lg([(0, SKY), (1, "#D3F0FF")]), sw=3))
    cloud(doc, x - 18, top + 120, 0.5)
    cloud(doc, x + 34, top + 70, 0.32)
    doc.add(poly([(x - gi + 6, bottom - 40), (x - gi + 6, bottom - 80), (x + 6, top + 64), (x + 40, top + 58)],
                 "#FFFFFF", sw=0, fill_opacity=0.28))
    doc.add(rect(x - 5, top + 14, 10, bottom - top - 20, CREAM, sw=3))
    doc.add(rect(x - gi, top + 104, 2 * gi, 10, CREAM, sw=3))
    doc.add(rect(x - half - 12, bottom - 8, 2 * half + 24, 18, CREAM, rx=6))
    doc.add(rect(x - half - 4, bottom - 4, 2 * half + 8, 4, "#FFFFFF", rx=2, sw=0, fill_opacity=0.6))


def donut_box(doc, x, y, col, col_d):
    doc.add(rect(x - 32, y - 34, 64, 34, col, rx=6, sw=3))
    doc.add(path("M%s,%s H%s" % (x - 32, y - 22, x + 32), "none", stroke=col_d, sw=3))
    doc.add(circle(x, y - 12, 6, "#FFFFFF", stroke=col_d, sw=2.5))


def jar(doc, x, y, fill_cols):
    doc.add(rect(x - 17, y - 46, 34, 10, MET, rx=4, sw=3))
    doc.add(rect(x - 20, y - 38, 40, 38, "#EAF6FF", rx=9, sw=3))
    for i, (dx, dy, r) in enumerate(((-8, -10, 20), (6, -8, -40), (-2, -20, 70), (8, -22, 10), (-9, -28, -20))):
        cx, cy = x + dx, y + dy
        doc.add(el("rect", x=cx - 5, y=cy - 2, width=10, height=4, rx=2, ry=2, fill=fill_cols[i % len(fill_cols)],
                   transform="rotate(%s %s %s)" % (r, cx, cy)))
    doc.add(path("M%s,%s V%s" % (x - 12, y - 30, y - 8), "none", stroke="#FFFFFF", sw=4, stroke_opacity=0.8))


def shelf(doc, x0, x1, y):
    for bx in (x0 + 20, x1 - 20):
        doc.add(path("M%s,%s V%s H%s" % (bx, y + 10, y + 34, bx + (10 if bx < (x0 + x1) / 2 else -10)), "none",
                     stroke=WOOD_D, sw=5))
    doc.add(rect(x0, y, x1 - x0, 14, doc.lg([(0, WOOD_L), (1, WOOD)]), rx=4, sw=3))


def make_level():
    out = []
    doc = Doc(140, 90)
    draw_seat(doc, 0, 0, RED, "#FF7A6B", RED_D)
    out.append(write(doc, LEVEL_DIR, "seat.svg"))

    # --- donut shop ---------------------------------------------------------------------------
    doc = Doc(1536, 1024)
    doc.add(rect(0, 90, 1536, COUNTER_TOP - 90, doc.lg([(0, "#FFEAF0"), (1, "#FFD9E3")]), sw=0))
    for x in range(0, 1536, 96):
        doc.add(rect(x, 90, 48, 240, "#FFFFFF", sw=0, fill_opacity=0.28))
    # wainscot
    doc.add(rect(0, 330, 1536, COUNTER_TOP - 330, doc.lg([(0, "#FBB6C8"), (1, "#F29AB2")]), sw=0))
    for x in range(16, 1536, 192):
        doc.add(rect(x, 350, 160, 100, "none", rx=10, stroke="#E5859F", sw=3))
    doc.add(rect(-4, 320, 1544, 16, CREAM, sw=3))
    window(doc, 455)
    window(doc, 1085)
    # sign
    for cx in (740, 800):
        doc.add(line(cx, 96, cx, 150, stroke=MET_D, sw=4))
    doc.add(circle(770, 212, 82, doc.lg([(0, "#FFFDF7"), (1, CREAM)])))
    doc.add(circle(770, 212, 72, "none", stroke="#F5C9D3", sw=4))
    draw_donut(doc, 770, 214, 60, glaze=STRAW, sprinkles=True, flat=1.0, seed=2)
    # shelves with boxes and jars
    for x0, x1 in ((22, 172), (1364, 1514)):
        shelf(doc, x0, x1, 206)
        shelf(doc, x0, x1, 300)
        donut_box(doc, x0 + 40, 206, "#FFC1D3", "#E5859F")
        jar(doc, x0 + 110, 206, SPRINKLES)
        jar(doc, x0 + 36, 300, ["#4FC3F7", "#FFD54F", "#FF5C8A"])
        donut_box(doc, x0 + 104, 300, "#BFEDE7", TEAL)
        donut_box(doc, x0 + 104, 266, "#FFC1D3", "#E5859F")
    # top band with a scalloped edge
    doc.add(rect(0, 0, 1536, 92, doc.lg([(0, "#F7B9C9"), (1, "#F0A0B6")]), sw=0))
    scallops(90, 0, 1536, 24, ["#F0A0B6", CREAM], doc)
    doc.add(line(-4, 90, 1540, 90, sw=SW, stroke_linecap="butt"))
    for x in SEAT_XS:
        draw_seat(doc, x - 70, SEAT_Y - 45, STRAW, "#FFA8C2", "#E0557F")
    counter(doc, WOOD_L, "#DDA067", WOOD)
    kitchen(doc, "#FFF7F3", "#FFE6EC", "#F3CCD6", "#F7B9C9", "#FFEBD8", "#FFDDC2", "#F08BAA", "#F7A8C0")
    out.append(write(doc, LEVEL_DIR, "donut_shop_bg.svg"))

    # --- burger stand -------------------------------------------------------------------------
    doc = Doc(1536, 1024)
    doc.add(rect(0, 90, 1536, COUNTER_TOP - 90, doc.lg([(0, "#7CCBFA"), (0.7, "#C6ECFF"), (1, "#E4F6FF")]), sw=0))
    doc.add(circle(1180, 214, 40, "#FFE48A", stroke="#F2B705", sw=3))
    cloud(doc, 200, 240, 1.0)
    cloud(doc, 760, 206, 0.8)
    cloud(doc, 1330, 250, 0.9)
    # hills and trees
    doc.add(path("M-10,432 V340 C150,280 330,290 520,346 C700,296 900,280 1080,336 C1250,290 1420,300 1546,330 V432 Z",
                 doc.lg([(0, "#BFE6A8"), (1, "#A2D98C")]), sw=3, stroke="#6FA85E"))
    for tx, ty, r in ((120, 330, 44), (470, 344, 36), (1010, 330, 42), (1420, 334, 40)):
        doc.add(rect(tx - 7, ty, 14, 46, WOOD, rx=4, sw=3))
        doc.add(circle(tx, ty - r * 0.5, r, doc.lg([(0, "#9BDB7E"), (1, "#6DBB55")]), sw=3))
        doc.add(path("M%s,%s C%s,%s %s,%s %s,%s" % (tx - r * 0.6, ty - r * 0.6, tx - r * 0.5, ty - r * 1.1,
                                                     tx - r * 0.1, ty - r * 1.3, tx + r * 0.2, ty - r * 1.3),
                     "none", stroke="#FFFFFF", sw=5, stroke_opacity=0.45))
    doc.add(path("M-10,432 V372 C240,352 520,380 760,366 C1000,352 1280,378 1546,362 V432 Z",
                 doc.lg([(0, "#8FD07C"), (1, "#74BC63")]), sw=3, stroke="#5E9A4E"))
    doc.add(rect(-4, 396, 1544, 40, doc.lg([(0, "#F1DFBC"), (1, "#E2C99C")]), sw=3))
    # posts of the stand
    for x in (0, 1500):
        doc.add(rect(x - 4, 90, 40, COUNTER_TOP - 90, doc.lg([(0, WOOD_L), (1, WOOD)], 0, 0, 1, 0)))
        doc.add(rect(x + 6, 100, 6, COUNTER_TOP - 110, "#FFFFFF", rx=3, sw=0, fill_opacity=0.3))
    # awning: stripes with a scalloped edge
    doc.add(rect(0, 0, 1536, 92, doc.lg([(0, "#D65A45"), (1, "#C84A3A")]), sw=0))
    stripe = 64
    for i, x in enumerate(range(0, 1536, stripe)):
        col = RED if i % 2 == 0 else CREAM
        doc.add(rect(x, 90, stripe, 50, col, sw=0))
        doc.add(path("M%s,140 A32,32 0 0 0 %s,140 Z" % (x, x + stripe), col, sw=SW))
    doc.add(rect(0, 90, 1536, 14, "#000000", sw=0, fill_opacity=0.1))
    doc.add(line(-4, 140, 1540, 140, stroke=O, sw=2, stroke_opacity=0.35, stroke_linecap="butt"))
    doc.add(line(-4, 90, 1540, 90, sw=SW, stroke_linecap="butt"))
    for x in SEAT_XS:
        draw_seat(doc, x - 70, SEAT_Y - 45, RED, "#FF7A6B", RED_D)
    counter(doc, WOOD_L, "#DDA067", WOOD)
    kitchen(doc, "#FFF3D2", "#FFE39A", "#EBCB86", "#F2B705", "#F8F0E4", "#EADCC8", "#C8473A", "#E8604F")
    out.append(write(doc, LEVEL_DIR, "burger_stand_bg.svg"))
    return out


# ---------------------------------------------------------------------------------------------
# cooking cues over a frying item: ready, about to burn, and the progress bar of the sign

def make_cooking_cues():
    out = []
    # ready: a green badge with a white tick, a sparkle at its shoulder
    doc = Doc(64, 64)
    doc.add(circle(30, 34, 24, doc.lg([(0, "#7BDB7B"), (1, "#3FAE4A")]), sw=3))
    doc.add(path("M18,35 L27,44 L43,25", "none", stroke="#FFFFFF", sw=7))
    doc.add(path("M18,35 L27,44 L43,25", "none", stroke="#2E7D32", sw=1.5, stroke_opacity=0.4))
    doc.add(poly(star_pts(52, 12, 9, 3.5, n=4, rot=0), "#FFE066", sw=2))
    out.append(write(doc, UI_DIR, "cue_ready.svg"))
    # about to burn: a red warning triangle with a thick bar and dot, a grey smoke curl behind
    doc = Doc(72, 72)
    doc.add(path("M52,30 C44,22 58,16 50,6", "none", stroke="#9E9E9E", sw=8, stroke_opacity=0.7))
    doc.add(path("M52,30 C44,22 58,16 50,6", "none", stroke="#E0E0E0", sw=4))
    doc.add(path("M36,14 L66,64 L6,64 Z", doc.lg([(0, "#FF7A5C"), (1, "#E53935")]), sw=3))
    doc.add(rect(32.5, 30, 7, 20, "#FFFFFF", rx=3.5, sw=0))
    doc.add(circle(36, 57, 3.8, "#FFFFFF", sw=0))
    out.append(write(doc, UI_DIR, "cue_burn_warning.svg"))
    # progress bar of the frying sign: a dark frame and a fill drawn over its inside
    doc = Doc(64, 16)
    doc.add(rect(2, 2, 60, 12, "#FFF8EC", rx=6, sw=3))
    out.append(write(doc, UI_DIR, "cue_progress_frame.svg"))
    doc = Doc(56, 8)
    doc.add(rect(0, 0, 56, 8, doc.lg([(0, "#FFD54F"), (1, "#F2A007")]), rx=4, sw=0))
    out.append(write(doc, UI_DIR, "cue_progress_fill.svg"))
    return out


if __name__ == "__main__":
    made = []
    for fn in [v for k, v in list(globals().items()) if k.startswith("make_")]:
        made += fn()
    print("wrote %d files" % len(made))
