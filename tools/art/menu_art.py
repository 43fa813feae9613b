#!/usr/bin/env python3
"""Writes the art of the screens around the levels: splash, main menu, exit prompt, privacy panel,
loading screen and the game's icon.

    python3 tools/art/menu_art.py            # writes assets/art/menus/*.svg

Uses the drawing kit, palette and buttons of ui_art.py (same folder), so the menus sit with the
level pages. Same SVG subset, and no text: every label is drawn by the game.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_art import (  # noqa: E402
    BLUE, BLUE_D, BLUE_L, BUN, BUN_D, CHOC, CREAM, DISABLED, GOLD, GOLD_E, GOLD_L, KETCHUP, MET, MET_L, O,
    ORANGE, ORANGE_D, ORANGE_L, PANEL, PEACH, RED, RED_D, ROOT, SKIN, SKIN_D, SKY, SPRINKLES, STRAW, SW,
    TEAL, TEAL_D, TEAL_L, WOOD, WOOD_D, WOOD_L, At, Doc, Fat, circle, cloud, crescent, draw_burger, draw_coin,
    draw_donut, draw_icon, draw_star, el, ellipse, ellipse_d, f, icon_sound, line, path, pts_d, rect, round_face,
    rrect_d, scallops, shadow, star_pts, write)

OUT = os.path.join(ROOT, "assets", "art", "menus")
W, H = 1536, 1024
GREEN, GREEN_L, GREEN_D = "#6CC36A", "#A8E39A", "#3F8A45"
PINK, PINK_L, PINK_D = "#FF7AA2", "#FFB3C8", "#D95580"


# ---------------------------------------------------------------------------------------------
# shared pieces

def awning(doc, x0, x1, y, depth, colors, scallop_r):
    """A striped shop awning from x0 to x1, its top edge at y, with scallops hanging below."""
    n = int(round((x1 - x0) / (2 * scallop_r)))
    step = (x1 - x0) / n
    for i in range(n):
        col = colors[i % 2]
        doc.add(rect(x0 + i * step, y, step, depth, col, sw=0))
    doc.add(rect(x0, y, x1 - x0, depth, "none"))
    scallops(y + depth, x0, x1, step / 2, colors, doc)
    doc.add(rect(x0, y, x1 - x0, 10, "#000000", sw=0, fill_opacity=0.12))


def shop_window(doc, x, y, w, h, frame):
    doc.add(rect(x - 8, y - 8, w + 16, h + 16, frame, rx=10))
    doc.add(rect(x, y, w, h, doc.lg([(0, "#BFE8FF"), (1, "#8FD3FF")]), rx=6, sw=3))
    doc.add(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (x + 12, y + h - 16, x + w * 0.42, y + 10, x + w * 0.6, y + 10,
                                                     x + 30, y + h - 16), "#FFFFFF", sw=0, fill_opacity=0.35))
    doc.add(line(x + w / 2, y, x + w / 2, y + h, stroke=frame, sw=8))


def door(doc, x, y, w, h, col, col_d):
    doc.add(rect(x, y, w, h, doc.lg([(0, col), (1, col_d)]), rx=8))
    doc.add(rect(x + 14, y + 14, w - 28, h * 0.45, doc.lg([(0, "#BFE8FF"), (1, "#8FD3FF")]), rx=6, sw=3))
    doc.add(circle(x + w - 18, y + h * 0.58, 6, GOLD, sw=3))


def plant_pot(doc, x, y, s=1.0):
    with At(doc, x, y, s):
        doc.add(shadow(0, 4, 38, 8))
        doc.add(path("M-30,-40 H30 L22,0 H-22 Z", doc.lg([(0, "#E58C5A"), (1, "#C96A3A")])))
        doc.add(rect(-34, -50, 68, 14, "#E58C5A", rx=5, sw=3))
        for dx, dy, r in ((-18, -74, 22), (16, -80, 24), (0, -100, 26)):
            doc.add(circle(dx, dy, r, doc.lg([(0, "#9BDB7E"), (1, "#6DBB55")]), sw=3))
        doc.add(path("M-10,-116 C-2,-122 8,-122 14,-118", "none", stroke="#FFFFFF", sw=5, stroke_opacity=0.5))


def street_lamp(doc, x, ground):
    doc.add(shadow(x, ground, 36, 7))
    doc.add(rect(x - 7, ground - 300, 14, 300, doc.lg([(0, "#5E6B73"), (1, "#3F4A51")], 0, 0, 1, 0), rx=4, sw=3))
    doc.add(rect(x - 18, ground - 22, 36, 22, "#4E5A61", rx=5, sw=3))
    doc.add(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (x - 26, ground - 300, x + 26, ground - 300, x + 16, ground - 350,
                                                     x - 16, ground - 350), doc.lg([(0, "#FFF3B0"), (1, "#FFD54F")])))
    doc.add(rect(x - 30, ground - 306, 60, 12, "#4E5A61", rx=5, sw=3))
    doc.add(path("M%s,%s L%s,%s L%s,%s Z" % (x - 20, ground - 362, x + 20, ground - 362, x, ground - 376), "#4E5A61"))


# ---------------------------------------------------------------------------------------------
# the street of the main menu: both restaurants' fronts side by side

def donut_shop_front(doc, x0, x1, ground):
    top = ground - 400
    doc.add(rect(x0, top, x1 - x0, ground - top, doc.lg([(0, "#FFE3EC"), (1, "#FBC7D6")])))
    for x in range(int(x0) + 24, int(x1) - 10, 56):
        doc.add(rect(x, top + 150, 28, ground - top - 200, "#FFFFFF", sw=0, fill_opacity=0.35))
    # roof sign: a giant glazed donut on two posts
    cx = (x0 + x1) / 2
    for dx in (-70, 70):
        doc.add(rect(cx + dx - 8, top - 60, 16, 70, WOOD, rx=4, sw=3))
    draw_donut(doc, cx, top - 120, R=118, glaze=STRAW, sprinkles=True, seed=2)
    awning(doc, x0 - 20, x1 + 20, top + 40, 70, (PINK, CREAM), 30)
    shop_window(doc, x0 + 40, top + 160, 200, 150, "#FFFFFF")
    door(doc, x1 - 170, ground - 220, 120, 220, PINK, PINK_D)
    # a tray of donuts in the window
    for i, (dx, glaze) in enumerate(((80, CHOC), (140, STRAW), (200, "#FFFFFF"))):
        draw_donut(doc, x0 + dx, top + 284, R=26, glaze=glaze, sprinkles=i == 1, seed=i)
    doc.add(rect(x0 - 10, ground - 24, x1 - x0 + 20, 24, "#E5859F"))


def burger_stand_front(doc, x0, x1, ground):
    top = ground - 390
    doc.add(rect(x0, top, x1 - x0, ground - top, doc.lg([(0, "#FFF3D2"), (1, "#FFE39A")])))
    size = 46
    for row, y in enumerate(range(int(top) + 140, int(ground) - 20, size)):
        for col, x in enumerate(range(int(x0), int(x1), size)):
            if (row + col) % 2:
                doc.add(rect(x, y, min(size, x1 - x), min(size, ground - 20 - y), "#FFD98A", sw=0))
    cx = (x0 + x1) / 2
    for dx in (-64, 64):
        doc.add(rect(cx + dx - 8, top - 60, 16, 70, WOOD, rx=4, sw=3))
    draw_burger(doc, cx, top - 110, 2.3)
    awning(doc, x0 - 20, x1 + 20, top + 40, 70, (RED, CREAM), 30)
    # serving hatch with a counter
    doc.add(rect(x0 + 40, top + 160, x1 - x0 - 80, 150, "#6B4226", rx=8))
    doc.add(rect(x0 + 56, top + 174, x1 - x0 - 112, 122, doc.lg([(0, "#8B5A2B"), (1, "#6B4226")]), rx=6, sw=3))
    for i, x in enumerate(range(int(x0) + 110, int(x1) - 80, 120)):
        draw_burger(doc, x, top + 272, 0.8, tomato=i % 2 == 0)
    doc.add(rect(x0 + 24, top + 302, x1 - x0 - 48, 26, doc.lg([(0, WOOD_L), (1, WOOD)]), rx=6))
    doc.add(rect(x0 - 10, ground - 24, x1 - x0 + 20, 24, "#D98B3A"))


def make_menu_background():
    doc = Doc(W, H)
    ground = 860
    doc.add(rect(0, 0, W, ground, doc.lg([(0, "#7CC8F8"), (0.7, SKY), (1, "#D3F0FF")]), sw=0))
    doc.add(circle(1270, 150, 70, doc.rg([(0, "#FFF6C0"), (1, "#FFD54F")]), stroke="#F2B705", sw=3))
    for x, y, s in ((180, 120, 1.1), (620, 70, 0.8), (960, 150, 1.0), (1420, 300, 0.7)):
        cloud(doc, x, y, s)
    # houses far behind, in soft colours
    for x, w, h, col in ((0, 200, 330, "#C9E6D8"), (190, 160, 260, "#F4D6C0"), (1320, 216, 300, "#D8D4F0")):
        doc.add(rect(x, ground - h, w, h, col, sw=3, stroke="#8FA3A8"))
        for wx in range(x + 24, x + w - 30, 56):
            for wy in range(ground - h + 30, ground - 90, 70):
                doc.add(rect(wx, wy, 30, 36, "#FFFFFF", rx=4, sw=2, stroke="#8FA3A8", fill_opacity=0.8))
    # the chef stands at the right edge, over x 1296..1536: both fronts keep left of him
    donut_shop_front(doc, 90, 610, ground)
    burger_stand_front(doc, 720, 1250, ground)
    street_lamp(doc, 665, ground)
    plant_pot(doc, 44, ground + 6, 0.9)
    plant_pot(doc, 1290, ground + 6, 0.9)
    # pavement and road
    doc.add(rect(-4, ground, W + 8, 70, doc.lg([(0, "#E9DCC8"), (1, "#D8C6AE")])))
    for x in range(0, W, 96):
        doc.add(line(x, ground + 4, x - 20, ground + 66, stroke="#C4B096", sw=3))
    doc.add(rect(-4, ground + 70, W + 8, H - ground - 66, doc.lg([(0, "#7D8A93"), (1, "#5E6B73")])))
    for x in range(40, W, 220):
        doc.add(rect(x, ground + 118, 110, 14, "#FFF4E0", rx=7, sw=0, fill_opacity=0.9))
    return [write(doc, OUT, "menu_background.svg")]


# ---------------------------------------------------------------------------------------------
# title ribbon with a donut and a burger on its knot

def make_title():
    doc = Doc(960, 260)
    cx = 480
    for side in (-1, 1):
        def X(x):
            return cx + side * x
        doc.add(path(pts_d([(X(330), 120), (X(470), 120), (X(440), 168), (X(470), 216), (X(330), 216)]), ORANGE_D))
        doc.add(path(pts_d([(X(330), 190), (X(380), 216), (X(330), 216)]), "#9E3F14"))
    doc.add(path("M110,86 Q480,40 850,86 L850,196 Q480,150 110,196 Z",
                 doc.lg([(0, ORANGE_L), (0.55, ORANGE), (1, "#F07A2E")])))
    doc.add(path("M128,100 Q480,56 832,100", "none", stroke="#FFFFFF", sw=4, stroke_opacity=0.55, stroke_dasharray="12,10"))
    doc.add(path("M128,182 Q480,138 832,182", "none", stroke="#FFFFFF", sw=4, stroke_opacity=0.55, stroke_dasharray="12,10"))
    # the badge on top: a donut and a burger leaning together
    doc.add(circle(cx, 62, 58, doc.lg([(0, "#FFFFFF"), (1, CREAM)]), sw=SW))
    draw_donut(doc, cx - 22, 66, R=30, glaze=STRAW, sprinkles=True)
    draw_burger(doc, cx + 24, 70, 0.55)
    return [write(doc, OUT, "title_ribbon.svg")]


def make_app_icon():
    """The game's icon (window, desktop menu): the title badge's donut and burger on an orange
    tile, drawn on a 256 box so it reads from 16 px up."""
    doc = Doc(256, 256)
    doc.add(rect(12, 20, 232, 228, ORANGE_D, rx=56, sw=0, fill_opacity=1))
    doc.add(rect(12, 10, 232, 228, doc.lg([(0, ORANGE_L), (0.55, ORANGE), (1, ORANGE)]), rx=56))
    doc.add(rect(44, 24, 168, 16, "#FFFFFF", rx=8, sw=0, fill_opacity=0.45))
    doc.add(circle(128, 126, 92, doc.lg([(0, "#FFFFFF"), (1, CREAM)]), sw=SW))
    draw_donut(doc, 84, 130, R=50, glaze=STRAW, sprinkles=True)
    draw_burger(doc, 170, 140, 0.84)
    return [write(doc, OUT, "app_icon.svg")]


# ---------------------------------------------------------------------------------------------
# the chef who greets the player at the right edge of the menu

def make_character():
    doc = Doc(300, 560)
    with At(doc, 150, 0):
        doc.add(shadow(0, 548, 110, 14))
        # legs and shoes
        for dx in (-34, 34):
            doc.add(rect(dx - 20, 400, 40, 130, doc.lg([(0, "#4E5A61"), (1, "#3F4A51")]), rx=12))
            doc.add(path("M%s,530 C%s,514 %s,512 %s,520 L%s,548 H%s Z" % (dx - 26, dx - 24, dx + 30, dx + 34,
                                                                           dx + 36, dx - 28), "#2E1D14"))
        # body: white chef jacket with an orange apron
        doc.add(path("M-92,420 C-98,320 -86,250 -56,232 H56 C86,250 98,320 92,420 Z",
                     doc.lg([(0, "#FFFFFF"), (1, "#EDE6DC")])))
        doc.add(path("M-60,300 H60 L70,430 H-70 Z", doc.lg([(0, ORANGE_L), (1, ORANGE)])))
        doc.add(rect(-26, 330, 52, 40, ORANGE_D, rx=8, sw=3))
        for y in (256, 290):
            for dx in (-22, 22):
                doc.add(circle(dx, y, 5, MET_L, sw=2))
        # waving arm (left of the picture), other arm holding a tray with a donut and a cola
        doc.add(path("M-70,246 C-120,240 -140,180 -128,120", "none", stroke=O, sw=40))
        doc.add(path("M-70,246 C-120,240 -140,180 -128,120", "none", stroke="#FFFFFF", sw=32))
        doc.add(circle(-128, 104, 24, SKIN, sw=SW))
        for a in (-40, -10, 20):
            ax = -128 + 26 * math.sin(math.radians(a))
            ay = 104 - 26 * math.cos(math.radians(a))
            doc.add(line(-128, 104, ax, ay, stroke=O, sw=14))
            doc.add(line(-128, 104, ax, ay, stroke=SKIN, sw=8))
        doc.add(path("M70,246 C110,262 118,300 100,330", "none", stroke=O, sw=40))
        doc.add(path("M70,246 C110,262 118,300 100,330", "none", stroke="#FFFFFF", sw=32))
        doc.add(circle(96, 334, 22, SKIN, sw=SW))
        doc.add(ellipse(96, 318, 78, 14, doc.lg([(0, MET_L), (1, MET)])))
        draw_donut(doc, 70, 296, R=26, glaze=CHOC, seed=3)
        doc.add(rect(112, 262, 34, 50, doc.lg([(0, "#FFFFFF"), (1, "#E5E5E5")]), rx=5, sw=3))
        doc.add(rect(116, 276, 26, 18, RED, sw=0))
        doc.add(line(134, 262, 142, 236, stroke=O, sw=5))
        # head, face and chef hat
        doc.add(rect(-16, 210, 32, 30, SKIN_D, rx=8, sw=3))
        doc.add(path("M-40,232 L0,262 L40,232 L30,224 L0,246 L-30,224 Z", RED, sw=3))
        doc.add(circle(0, 168, 62, doc.rg([(0, "#FFE7D0"), (1, SKIN)], 0.4, 0.35, 0.7)))
        doc.add(circle(-60, 172, 13, SKIN))
        doc.add(circle(60, 172, 13, SKIN))
        doc.add(path("M-24,156 Q-16,146 -8,156 M8,156 Q16,146 24,156", "none", sw=5))
        doc.add(path("M-24,182 C-14,204 14,204 24,182 Z", "#C94A3C", sw=4))
        doc.add(path("M-16,190 C-8,198 8,198 16,190", "none", stroke="#FF9C8A", sw=4))
        doc.add(path("M-30,178 C-20,172 -10,174 -2,178 C6,174 20,172 30,178 C20,186 6,184 0,180 "
                     "C-6,184 -20,186 -30,178 Z", "#6B4226", sw=3))
        doc.add(circle(-38, 176, 9, "#FF9C8A", sw=0, fill_opacity=0.55))
        doc.add(circle(38, 176, 9, "#FF9C8A", sw=0, fill_opacity=0.55))
        doc.add(rect(-52, 98, 104, 26, "#FFFFFF", rx=6))
        doc.add(path("M-52,104 C-86,104 -92,52 -56,44 C-54,8 -10,0 0,20 C12,-2 56,6 56,44 C92,52 86,104 52,104 Z",
                     doc.lg([(0, "#FFFFFF"), (1, "#EFE8DE")])))
        doc.add(path("M-20,40 C-14,30 -4,28 4,30", "none", stroke="#D8D0C4", sw=4))
    return [write(doc, OUT, "chef.svg")]


# ---------------------------------------------------------------------------------------------
# buttons: the big Play pill, round icon buttons, yes and no

def make_play_button():
    w, h, lip = 380, 150, 10
    doc = Doc(w, h)
    doc.add(rect(8, 8 + lip, w - 16, h - 16 - lip, ORANGE_D, rx=(h - 16 - lip) / 2))
    doc.add(rect(8, 8, w - 16, h - 16 - lip, doc.lg([(0, ORANGE_L), (0.6, ORANGE), (1, ORANGE)]), rx=(h - 16 - lip) / 2))
    doc.add(rect(40, 20, w - 80, 14, "#FFFFFF", rx=7, sw=0, fill_opacity=0.45))
    draw_icon(doc, Fat(6).shape(pts_d([(-15, -26), (29, 0), (-15, 26)]), "#FFFFFF"), 78, (h - lip) / 2, "orange", 1.1)
    return [write(doc, OUT, "button_play.svg")]


def icon_star():
    return Fat(4).shape(pts_d(star_pts(0, 2, 30, 14)), "#FFFFFF")


def icon_shield():
    fa = Fat(4)
    fa.shape("M0,-30 C12,-22 22,-20 28,-20 C28,6 18,22 0,32 C-18,22 -28,6 -28,-20 C-22,-20 -12,-22 0,-30 Z", "#FFFFFF")
    fa.items.append(("raw", path("M-11,0 L-3,9 L12,-9", "none", stroke=TEAL_D, sw=6), None, None))
    return fa


def icon_video():
    fa = Fat(4)
    fa.shape(rrect_d(-30, -18, 42, 36, 7), "#FFFFFF")
    fa.shape(pts_d([(14, -4), (30, -14), (30, 14), (14, 4)]), "#FFFFFF")
    fa.items.append(("raw", path(pts_d([(-15, -9), (-1, 0), (-15, 9)]), BLUE_D, sw=0), None, None))
    return fa


def icon_check():
    return Fat(0).stroke("M-22,0 L-6,17 L22,-16", "#FFFFFF", 14)


def icon_cross():
    fa = Fat(0)
    fa.stroke("M-17,-17 L17,17", "#FFFFFF", 14)
    fa.stroke("M17,-17 L-17,17", "#FFFFFF", 14)
    return fa


def icon_sound_off():
    """The speaker of icon_sound with a cross where its waves were: off reads by shape, not colour."""
    fa = Fat(4)
    fa.shape(pts_d([(-28, -10), (-15, -10), (0, -25), (0, 25), (-15, 10), (-28, 10)]), "#FFFFFF")
    fa.stroke("M10,-11 L30,11", "#FFFFFF", 8)
    fa.stroke("M30,-11 L10,11", "#FFFFFF", 8)
    return fa


def round_button(name, scheme, icon, size=130, lip=7, extra=None):
    doc = Doc(size, size)
    r = size / 2 - 8
    cx, cy = size / 2, size / 2 - lip / 2
    round_face(doc, cx, cy, r, scheme, lip)
    draw_icon(doc, icon, cx, cy, scheme, r / 66)
    if extra:
        extra(doc, cx, cy, r)
    return write(doc, OUT, name)


def coin_badge(doc, cx, cy, r):
    draw_coin(doc, cx + r * 0.62, cy + r * 0.6, r * 0.36, sw=3)


def make_round_buttons():
    return [
        round_button("button_rate.svg", "orange", icon_star()),
        round_button("button_privacy.svg", "teal", icon_shield()),
        round_button("button_video.svg", "blue", icon_video(), extra=coin_badge),
        round_button("button_sound_on.svg", "teal", icon_sound()),
        round_button("button_sound_off.svg", "teal", icon_sound_off()),
        round_button("button_yes.svg", "teal", icon_check(), size=150, lip=8),
        round_button("button_no.svg", "red", icon_cross(), size=150, lip=8),
    ]


# ---------------------------------------------------------------------------------------------
# panels: privacy notice and exit prompt

def framed_panel(doc, w, h, r, badge_cx, badge_cy):
    doc.add(rect(6, 26, w - 12, h - 32, "#E3C79E", rx=r))
    doc.add(rect(6, 16, w - 12, h - 32, doc.lg([(0, PANEL), (0.75, PANEL), (1, "#FFEEDA")]), rx=r))
    doc.add(rect(24, 34, w - 48, h - 68, "none", rx=r - 16, stroke="#EBD3B0", sw=4))
    doc.add(rect(r + 10, 21, w - 2 * r - 20, 8, "#FFFFFF", rx=4, sw=0, fill_opacity=0.8))


def make_privacy_panel():
    w, h = 980, 660
    doc = Doc(w, h)
    framed_panel(doc, w, h, 46, w / 2, 0)
    # a shield badge at the top left corner of the text, on a teal disc
    doc.add(circle(120, 140, 62, doc.lg([(0, TEAL_L), (1, TEAL)])))
    draw_icon(doc, icon_shield(), 120, 138, "teal", 1.3)
    return [write(doc, OUT, "privacy_panel.svg")]


def make_exit_prompt():
    w, h = 760, 500
    doc = Doc(w, h)
    framed_panel(doc, w, h, 40, w / 2, 0)
    # a little door left ajar, above the question
    cx, cy = w / 2, 104
    doc.add(rect(cx - 46, cy - 70, 92, 140, doc.lg([(0, WOOD_L), (1, WOOD)]), rx=8))
    doc.add(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (cx - 46, cy - 70, cx + 10, cy - 58, cx + 10, cy + 82, cx - 46,
                                                     cy + 70), doc.lg([(0, "#FFF3B0"), (1, "#FFD54F")])))
    doc.add(circle(cx + 30, cy + 4, 6, GOLD, sw=3))
    doc.add(shadow(cx, cy + 76, 70, 8))
    return [write(doc, OUT, "exit_prompt.svg")]


# ---------------------------------------------------------------------------------------------
# splash: the studio's logo, a plate with a cloche on cream

def make_splash():
    out = []
    doc = Doc(W, H)
    doc.add(rect(0, 0, W, H, doc.rg([(0, "#FFFBF2"), (1, CREAM)], 0.5, 0.45, 0.75), sw=0))
    for i in range(18):
        a = 2 * math.pi * i / 18
        x1, y1 = 768 + 260 * math.cos(a), 470 + 260 * math.sin(a)
        x2, y2 = 768 + 900 * math.cos(a + 0.09), 470 + 900 * math.sin(a + 0.09)
        x3, y3 = 768 + 900 * math.cos(a - 0.09), 470 + 900 * math.sin(a - 0.09)
        doc.add(path(pts_d([(x1, y1), (x2, y2), (x3, y3)]), PEACH, sw=0, fill_opacity=0.35))
    out.append(write(doc, OUT, "splash_background.svg"))

    doc = Doc(460, 460)
    cx, cy = 230, 240
    doc.add(shadow(cx, cy + 150, 170, 18))
    doc.add(circle(cx, cy, 200, doc.lg([(0, ORANGE_L), (1, ORANGE)])))
    doc.add(circle(cx, cy, 178, "none", stroke="#FFFFFF", sw=6, stroke_opacity=0.6, stroke_dasharray="14,12"))
    doc.add(crescent(cx, cy, 190, 200, 300, thick=0.12, op=0.45))
    # plate and cloche
    doc.add(ellipse(cx, cy + 76, 150, 30, doc.lg([(0, "#FFFFFF"), (1, "#E3E9EE")])))
    doc.add(ellipse(cx, cy + 70, 110, 18, "none", stroke="#C9D3DA", sw=3))
    doc.add(path("M%s,%s C%s,%s %s,%s %s,%s Z" % (cx - 124, cy + 66, cx - 124, cy - 80, cx + 124, cy - 80, cx + 124,
                                                   cy + 66), doc.lg([(0, "#E9EEF2"), (0.5, MET_L), (1, MET)])))
    doc.add(path("M%s,%s C%s,%s %s,%s %s,%s" % (cx - 80, cy + 20, cx - 80, cy - 30, cx - 40, cy - 50, cx - 4, cy - 52),
                 "none", stroke="#FFFFFF", sw=10, stroke_opacity=0.7))
    doc.add(rect(cx - 132, cy + 58, 264, 16, MET, rx=8))
    doc.add(circle(cx, cy - 88, 18, MET_L))
    # three steam curls as the studio's mark
    for dx in (-40, 0, 40):
        doc.add(path("M%s,%s C%s,%s %s,%s %s,%s" % (cx + dx, cy - 120, cx + dx - 14, cy - 140, cx + dx + 14, cy - 156,
                                                     cx + dx, cy - 176), "none", stroke="#FFFFFF", sw=8))
    out.append(write(doc, OUT, "studio_logo.svg"))
    return out


# ---------------------------------------------------------------------------------------------
# loading screen: the restaurants' colours, a wide rounded bar, a rolling donut

def make_loading():
    out = []
    doc = Doc(W, H)
    doc.add(rect(0, 0, W, H, doc.lg([(0, "#FFE9D6"), (1, PEACH)]), sw=0))
    # a soft pattern of snacks, alternating donut and burger
    for row, y in enumerate(range(230, 900, 170)):
        for col, x in enumerate(range(90 + (row % 2) * 110, W, 220)):
            doc.open(opacity=0.18)
            if (row + col) % 2:
                draw_donut(doc, x, y, R=44, glaze=STRAW, seed=row + col)
            else:
                draw_burger(doc, x, y, 0.95, tomato=(col % 2 == 0))
            doc.close()
    awning(doc, -20, W + 20, 0, 110, (ORANGE, CREAM), 32)
    doc.add(rect(0, H - 70, W, 70, doc.lg([(0, TEAL), (1, TEAL_D)]), sw=0))
    doc.add(line(-4, H - 70, W + 4, H - 70, sw=SW))
    for x in range(30, W, 90):
        doc.add(rect(x, H - 44, 44, 14, "#FFFFFF", rx=7, sw=0, fill_opacity=0.35))
    out.append(write(doc, OUT, "loading_background.svg"))

    doc = Doc(1000, 110)
    doc.add(rect(6, 16, 988, 88, "#B84E1C", rx=44))
    doc.add(rect(6, 8, 988, 88, doc.lg([(0, "#FFF8EC"), (1, "#FFE9CF")]), rx=44))
    doc.add(rect(20, 22, 960, 60, doc.lg([(0, "#6B4226"), (1, "#8B5A2B")]), rx=30, sw=3))
    out.append(write(doc, OUT, "loading_bar_frame.svg"))

    doc = Doc(960, 60)
    doc.add(rect(0, 0, 960, 60, doc.lg([(0, "#FFB070"), (0.5, ORANGE), (1, ORANGE_D)]), rx=30, sw=0))
    for x in range(-40, 960, 60):
        doc.add(path(pts_d([(x, 60), (x + 26, 0), (x + 50, 0), (x + 24, 60)]), "#FFFFFF", sw=0, fill_opacity=0.18))
    doc.add(rect(18, 8, 924, 10, "#FFFFFF", rx=5, sw=0, fill_opacity=0.45))
    out.append(write(doc, OUT, "loading_bar_fill.svg"))

    doc = Doc(140, 140)
    draw_donut(doc, 70, 70, R=60, glaze=STRAW, sprinkles=True, flat=1.0, seed=4)
    out.append(write(doc, OUT, "rolling_donut.svg"))
    return out


def make_fader():
    doc = Doc(64, 64)
    doc.add(rect(0, 0, 64, 64, doc.rg([(0, "#3A2416"), (1, "#1E120A")]), sw=0))
    return [write(doc, OUT, "fader.svg")]


if __name__ == "__main__":
    made = []
    for fn in [v for k, v in list(globals().items()) if k.startswith("make_")]:
        made += fn()
    print("wrote %d files" % len(made))
