#!/usr/bin/env python3
"""Draws the area screen and the two level maps of Snack Stand as SVG files.

    python3 tools/art/map_art.py              # writes assets/art/maps/*.svg
    python3 tools/art/map_art.py --badges     # prints the badge centres of both maps (scene data)

The level maps are four screens wide (6144 x 1024 px, 61.44 x 10.24 world units). The road and
its badge places come from one list, BADGES, so the badges of the map scenes sit on the road:
the scene's badge canvas (scale 0.01, so its children are placed in map pixels from the map's
centre) puts badge i at (px - 3072, 512 - py).
Uses the drawing kit of ui_art.py (same folder); no text, every label is the game's.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_art import (O, CREAM, PEACH, SKY, WOOD_L, WOOD, WOOD_D, MET_L, MET, MET_D, STRAW, CHOC,  # noqa: E402
                    SPRINKLES, ORANGE, ORANGE_L, ORANGE_D, TEAL, TEAL_D, RED, RED_D, GOLD, GOLD_E, GOLD_L,
                    DISABLED, DISABLED_D, SW, ROOT, At, Doc, circle, cloud, crescent, draw_burger, draw_donut, draw_star,
                    ellipse, f, line, path, poly, rect, round_face, shadow, stroke_path, write)

OUT = os.path.join(ROOT, "assets", "art", "maps")

MAP_W, MAP_H = 6144, 1024
LEVELS = 20
# Badge centres in map pixels: a road that winds up and down, 285 px from one badge to the next
# (a finger never hits two), between the HUD's coin pill above and the badge's stars below.
BADGES = [(372 + i * 285, round(600 - 175 * math.sin(i * 0.9 + 0.3))) for i in range(LEVELS)]


def road_points():
    """The road's points: from the shop at the left edge through every badge to the goal."""
    first, last = BADGES[0], BADGES[-1]
    return [(60, first[1] + 60)] + BADGES + [(MAP_W - 150, last[1] - 40)]


def smooth(pts):
    """An open Catmull-Rom curve through pts, as cubic Bezier path data."""
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(len(pts) - 1):
        p0, p1, p2 = pts[max(i - 1, 0)], pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (*c1, *c2, *p2))
    return d


def road_y(x):
    """The road's height at x, read off the straight segments (good enough to keep decor off it)."""
    pts = road_points()
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts[-1][1]


# ---------------------------------------------------------------------------------------------
# scenery

THEMES = {
    "donut": dict(sky=("#8FD3FF", "#D8F1FF"), far=("#FFD9E3", "#F7BFD0", "#E59AB2"),
                  near=("#C9EBA8", "#A6DA86", "#6FA85E"), road=("#FFF4E0", "#F1DCC0", "#D9B98F"),
                  dash="#FF7AA2", roofs=(STRAW, "#2BB3A3", "#FFB070", "#B58CE0"),
                  walls=("#FFF8EC", "#FFE6EC", "#FFF1C9")),
    "burger": dict(sky=("#7CCBFA", "#E4F6FF"), far=("#D7E8B8", "#BFD99C", "#8FB070"),
                   near=("#B5DE8E", "#8FCC6E", "#5E9A4E"), road=("#F1DFBC", "#E2C99C", "#B8935F"),
                   dash="#FFFFFF", roofs=(RED, "#F2B705", "#2BB3A3", "#C68642"),
                   walls=("#FFF4E0", "#FFE0A3", "#F8F0E4")),
}


def sky_and_hills(doc, t):
    doc.add(rect(0, 0, MAP_W, MAP_H, doc.lg([(0, t["sky"][0]), (0.45, t["sky"][1]), (1, t["sky"][1])]), sw=0))
    doc.add(circle(5880, 230, 70, "#FFE48A", stroke="#F2B705", sw=4))
    rnd = random.Random(7)
    for x in range(180, MAP_W, 520):
        cloud(doc, x + rnd.randint(-60, 60), rnd.randint(90, 200), rnd.uniform(0.8, 1.3))
    far_top, far, far_line = t["far"]
    d = "M-10,420"
    for i, x in enumerate(range(0, MAP_W + 400, 400)):
        d += " Q%s,%s %s,%s" % (x + 200, 250 + (i % 3) * 35, x + 400, 380 + (i % 2) * 30)
    doc.add(path(d + " V%s H-10 Z" % MAP_H, doc.lg([(0, far_top), (1, far)]), stroke=far_line, sw=3))
    near_top, near, near_line = t["near"]
    d = "M-10,380"
    for i, x in enumerate(range(0, MAP_W + 600, 600)):
        d += " Q%s,%s %s,%s" % (x + 300, 320 + (i % 2) * 40, x + 600, 370)
    doc.add(path(d + " V%s H-10 Z" % MAP_H, doc.lg([(0, near_top), (0.3, near), (1, near)]), stroke=near_line, sw=3))


def road(doc, t):
    light, mid, edge = t["road"]
    d = smooth(road_points())
    doc.add(stroke_path(d, "#000000", 150, stroke_opacity=0.12, transform="translate(0,10)"))
    doc.add(stroke_path(d, O, 146))
    doc.add(stroke_path(d, edge, 138))
    doc.add(stroke_path(d, mid, 124))
    doc.add(stroke_path(d, light, 104))
    doc.add(stroke_path(d, t["dash"], 8, stroke_dasharray="26,30", stroke_opacity=0.9))


def tree(doc, x, y, s, leaf=("#9BDB7E", "#6DBB55")):
    with At(doc, x, y, s):
        doc.add(shadow(0, 4, 46, 11))
        doc.add(rect(-9, -50, 18, 54, WOOD, rx=5))
        for cx, cy, r in ((-26, -78, 34), (24, -80, 34), (0, -112, 42)):
            doc.add(circle(cx, cy, r, doc.lg([(0, leaf[0]), (1, leaf[1])])))
        doc.add(stroke_path("M-18,-128 C-10,-144 8,-148 20,-140", "#FFFFFF", 6, stroke_opacity=0.45))


def bush(doc, x, y, s, flowers):
    with At(doc, x, y, s):
        doc.add(shadow(0, 2, 48, 9))
        doc.add(path("M-46,0 C-58,-30 -30,-46 -12,-34 C-4,-56 30,-54 34,-30 C56,-34 62,-4 46,0 Z",
                     doc.lg([(0, "#9BDB7E"), (1, "#6DBB55")])))
        for i, (fx, fy) in enumerate(((-24, -22), (6, -36), (28, -14))):
            doc.add(circle(fx, fy, 7, flowers[i % len(flowers)], sw=2.5))
            doc.add(circle(fx, fy, 2.5, "#FFF1C9", sw=0))


def house(doc, x, y, s, wall, roof):
    with At(doc, x, y, s):
        doc.add(shadow(0, 4, 96, 14))
        doc.add(rect(-78, -120, 156, 122, doc.lg([(0, wall), (1, PEACH)])))
        doc.add(poly([(-98, -116), (0, -196), (98, -116)], roof))
        doc.add(poly([(-70, -130), (0, -186), (18, -172)], "#FFFFFF", sw=0, fill_opacity=0.25))
        doc.add(rect(-22, -62, 44, 64, WOOD, rx=6))
        doc.add(circle(12, -30, 4, GOLD, sw=0))
        for wx in (-56, 34):
            doc.add(rect(wx, -96, 24, 26, SKY, rx=4, sw=3))


def lamp(doc, x, y, s):
    with At(doc, x, y, s):
        doc.add(shadow(0, 2, 18, 5))
        doc.add(rect(-5, -150, 10, 152, MET_D, rx=4, sw=3))
        doc.add(circle(0, -160, 18, "#FFF1C9", sw=3))
        doc.add(circle(0, -160, 30, "#FFE48A", sw=0, fill_opacity=0.35))


def shop_front(doc, x, y, area):
    """The player's own shop at the road's start."""
    t = THEMES[area]
    with At(doc, x, y):
        doc.add(shadow(0, 6, 150, 18))
        doc.add(rect(-130, -210, 260, 212, doc.lg([(0, CREAM), (1, PEACH)])))
        for i in range(6):
            col = t["roofs"][0] if i % 2 == 0 else "#FFFFFF"
            doc.add(rect(-150 + i * 50, -250, 50, 48, col, sw=0))
            doc.add(path("M%s,-202 A25,25 0 0 0 %s,-202 Z" % (-150 + i * 50, -100 + i * 50), col, sw=3))
        doc.add(rect(-150, -262, 300, 60, "none", sw=SW))
        doc.add(rect(-100, -150, 110, 90, SKY, rx=8, sw=3))
        doc.add(rect(40, -130, 60, 132, WOOD, rx=6))
        if area == "donut":
            draw_donut(doc, -45, -100, 34, glaze=STRAW, sprinkles=True, flat=1.0, seed=3)
        else:
            draw_burger(doc, -45, -96, 0.9)


def goal_flag(doc, x, y):
    with At(doc, x, y):
        doc.add(shadow(0, 4, 70, 12))
        doc.add(rect(-6, -230, 12, 234, WOOD_D, rx=5))
        doc.add(path("M6,-226 C50,-236 80,-206 130,-216 V-150 C80,-140 50,-170 6,-160 Z", ORANGE))
        doc.add(path("M6,-226 C50,-236 80,-206 130,-216 V-200 C80,-190 50,-220 6,-210 Z", "#FFFFFF",
                     sw=0, fill_opacity=0.3))
        for dx, dy, r in ((-80, -36, 30), (68, -40, 28), (-20, -290, 24)):
            draw_star(doc, dx, dy, r)


def themed_icon(doc, x, y, area, i):
    if area == "donut":
        glaze = (STRAW, CHOC, None)[i % 3]
        draw_donut(doc, x, y, 44, glaze=glaze, sprinkles=i % 2 == 0, flat=1.0, seed=i)
    else:
        draw_burger(doc, x, y, 1.1, tomato=i % 2 == 0, ketchup=True)


def scenery(doc, area):
    """Decor kept off the road: houses on the far hills, trees and bushes in the grass."""
    t = THEMES[area]
    rnd = random.Random(11 if area == "donut" else 23)
    # houses on the skyline, only where the road dips away from it
    xs = [x for x in range(500, MAP_W - 300, 150) if road_y(x) > 600]
    for i, x in enumerate(xs[::4]):
        house(doc, x, 392, 0.8, t["walls"][i % 3], t["roofs"][i % 4])
    items = []
    for x in range(250, MAP_W - 200, 160):
        ry = road_y(x)
        for y in (rnd.randint(430, 500), rnd.randint(860, 990)):
            # decor stands on its base and grows upwards: below the road it needs more room
            if (ry - y > 110 or y - ry > 230) and y < MAP_H - 20:
                items.append((y, x + rnd.randint(-40, 40)))
    items.sort()
    flowers = [STRAW, "#FFD54F", "#4FC3F7"] if area == "donut" else [RED, "#FFD54F", "#FFFFFF"]
    for n, (y, x) in enumerate(items):
        kind = n % 5
        if kind in (0, 3):
            tree(doc, x, y, 0.7 + 0.25 * ((n * 7) % 3) / 2)
        elif kind == 1:
            bush(doc, x, y, 0.9, flowers)
        elif kind == 2 and y > 800:
            lamp(doc, x, y, 0.9)
        else:
            bush(doc, x, y, 0.7, flowers)
    for i, (bx, by) in enumerate(BADGES[2::4]):
        side = 1 if by < 600 else -1
        themed_icon(doc, bx + 140, by + side * 200, area, i)


def make_maps():
    out = []
    for area in ("donut", "burger"):
        doc = Doc(MAP_W, MAP_H)
        sky_and_hills(doc, THEMES[area])
        road(doc, THEMES[area])
        scenery(doc, area)
        shop_front(doc, 180, BADGES[0][1] + 150, area)
        goal_flag(doc, MAP_W - 150, BADGES[-1][1] - 30)
        out.append(write(doc, OUT, "map_%s_bg.svg" % area))
    return out


# ---------------------------------------------------------------------------------------------
# badges, padlock, marker

def draw_padlock(doc, cx, cy, s=1.0, body=GOLD, body_d=GOLD_E):
    with At(doc, cx, cy, s):
        doc.add(path("M-22,-6 V-24 A22,22 0 0 1 22,-24 V-6", "none", stroke=O, sw=18))
        doc.add(path("M-22,-6 V-24 A22,22 0 0 1 22,-24 V-6", "none", stroke=MET_L, sw=10))
        doc.add(rect(-34, -8, 68, 52, doc.lg([(0, GOLD_L), (0.5, body), (1, body_d)]), rx=10))
        doc.add(circle(0, 12, 7, O, sw=0))
        doc.add(rect(-3, 14, 6, 14, O, rx=3, sw=0))
        doc.add(rect(-26, -2, 52, 6, "#FFFFFF", rx=3, sw=0, fill_opacity=0.45))


def make_badges():
    out = []
    doc = Doc(150, 150)
    round_face(doc, 75, 71, 66, "orange")
    out.append(write(doc, OUT, "level_badge.svg"))
    doc = Doc(100, 110)
    draw_padlock(doc, 50, 58, 1.2)
    out.append(write(doc, OUT, "padlock.svg"))
    # a locked badge: the same face in the disabled beige, a small padlock at its lower right so
    # the level's number (drawn by the game) still reads on it
    doc = Doc(150, 150)
    round_face(doc, 75, 71, 66, "grey")
    draw_padlock(doc, 112, 106, 0.56)
    out.append(write(doc, OUT, "level_badge_locked.svg"))
    # the newest open level: a soft golden glow behind its badge and an arrow bouncing above it
    doc = Doc(260, 260)
    doc.add(circle(130, 130, 126, doc.rg([(0, "#FFF1C9", 0.95), (0.55, GOLD, 0.55), (1, GOLD, 0)]), sw=0))
    out.append(write(doc, OUT, "marker_glow.svg"))
    doc = Doc(80, 90)
    arrow = [(22, 6), (58, 6), (58, 40), (76, 40), (40, 84), (4, 40), (22, 40)]
    doc.add(poly([(x, y + 4) for x, y in arrow], ORANGE_D, sw=0))
    doc.add(poly(arrow, ORANGE, stroke=O, sw=SW))
    doc.add(rect(28, 10, 8, 30, "#FFFFFF", rx=4, sw=0, fill_opacity=0.45))
    out.append(write(doc, OUT, "marker_arrow.svg"))
    return out


# ---------------------------------------------------------------------------------------------
# the area screen: a street with the two restaurants as big cards

def grey(c):
    """A colour as the locked card shows it: its lightness on the disabled beige."""
    c = c.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    lum = (0.3 * r + 0.59 * g + 0.11 * b) / 255
    lo, hi = (0x6E, 0x62, 0x58), (0xE6, 0xDD, 0xD3)
    return "#%02X%02X%02X" % tuple(round(lo[i] + (hi[i] - lo[i]) * lum) for i in range(3))


def card(area, locked):
    """A restaurant card, 540 x 640: its front under an awning, a plate for its name below."""
    k = grey if locked else (lambda c: c)
    doc = Doc(540, 640)
    doc.add(rect(14, 26, 512, 606, k("#C9A57A"), rx=48))
    doc.add(rect(14, 14, 512, 606, doc.lg([(0, k("#FFF8EC")), (1, k("#FFEEDA"))]), rx=48))
    # sky and the front
    doc.add(rect(44, 44, 452, 420, doc.lg([(0, k(SKY)), (1, k("#D8F1FF"))]), rx=30, sw=3))
    cloud(doc, 150, 110, 0.8, stroke=k("#A9D8F2"))
    cloud(doc, 400, 90, 0.6, stroke=k("#A9D8F2"))
    doc.add(rect(44, 380, 452, 84, k("#A6DA86"), sw=0))
    doc.add(rect(90, 200, 360, 240, doc.lg([(0, k(CREAM)), (1, k(PEACH))])))
    stripe = k(STRAW if area == "donut" else RED)
    for i in range(8):
        col = stripe if i % 2 == 0 else k("#FFFFFF")
        doc.add(rect(70 + i * 50, 160, 50, 50, col, sw=0))
        doc.add(path("M%s,210 A25,25 0 0 0 %s,210 Z" % (70 + i * 50, 120 + i * 50), col, sw=3))
    doc.add(rect(70, 150, 400, 60, "none", sw=SW))
    doc.add(rect(120, 250, 170, 130, k(SKY), rx=10, sw=3))
    doc.add(rect(320, 250, 90, 190, k(WOOD), rx=8))
    doc.add(circle(392, 350, 6, k(GOLD), sw=0))
    doc.add(shadow(270, 448, 200, 14))
    # the sign over the awning shows what the shop sells
    doc.add(circle(270, 112, 70, k("#FFFDF7")))
    if locked:
        pass  # the game lays its padlock over the card
    elif area == "donut":
        draw_donut(doc, 270, 114, 52, glaze=STRAW, sprinkles=True, flat=1.0, seed=5)
        draw_donut(doc, 205, 330, 40, glaze=CHOC, sprinkles=True, flat=0.8, seed=2)
    else:
        draw_burger(doc, 270, 112, 1.0)
        draw_burger(doc, 205, 336, 1.0)
    # the name plate (the game writes the name on it)
    doc.add(rect(60, 490, 420, 96, k(ORANGE if area == "donut" else TEAL), rx=26))
    doc.add(rect(80, 500, 380, 14, "#FFFFFF", rx=7, sw=0, fill_opacity=0.35))
    return doc


def street(doc):
    doc.add(rect(0, 0, 1536, 1024, doc.lg([(0, SKY), (0.6, "#D8F1FF"), (1, "#D8F1FF")]), sw=0))
    for x, y, s in ((160, 150, 1.1), (620, 110, 0.8), (1080, 170, 1.0), (1400, 100, 0.7)):
        cloud(doc, x, y, s)
    doc.add(path("M-10,640 Q380,560 768,620 Q1150,680 1546,600 V1024 H-10 Z",
                 doc.lg([(0, "#C9EBA8"), (1, "#A6DA86")]), stroke="#6FA85E", sw=3))
    doc.add(rect(-4, 860, 1544, 170, doc.lg([(0, "#D9CFC4"), (1, "#BFB3A6")])))
    for x in range(40, 1536, 200):
        doc.add(rect(x, 935, 110, 14, "#FFFFFF", rx=7, sw=0, fill_opacity=0.8))
    for x, s in ((90, 1.0), (1450, 0.95), (760, 0.8)):
        tree(doc, x, 860, s)


def make_area():
    out = []
    doc = Doc(1536, 1024)
    street(doc)
    out.append(write(doc, OUT, "area_bg.svg"))
    out.append(write(card("donut", False), OUT, "area_card_donut.svg"))
    out.append(write(card("burger", False), OUT, "area_card_burger.svg"))
    out.append(write(card("burger", True), OUT, "area_card_burger_locked.svg"))
    return out


if __name__ == "__main__":
    if "--badges" in sys.argv:
        for i, (x, y) in enumerate(BADGES):
            print("Level%d: [%s, %s]" % (i + 1, f(x - MAP_W / 2), f(MAP_H / 2 - y)))
        sys.exit(0)
    made = make_maps() + make_badges() + make_area()
    print("wrote %d files" % len(made))
