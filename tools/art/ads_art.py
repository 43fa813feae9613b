#!/usr/bin/env python3
"""Writes the art of the house ads, the consent panel and the ad test panel as SVG files.

    python3 tools/art/ads_art.py           # writes assets/art/ads/*.svg

Built on the primitives and food drawings of ui_art.py, so the ads look like the game they
advertise. No text: titles and lines are drawn by the game from assets/ads.json.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_art as u  # noqa: E402
from ui_art import (Doc, At, Fat, O, SW, f, rect, circle, ellipse, path, line, shadow, stroke_path,  # noqa: E402
                    crescent, write)

ADS_DIR = os.path.join(u.ROOT, "assets", "art", "ads")

# banner, card and their colour bands (background top, bottom, accent)
THEMES = {
    "burger": ("#FFD9B3", "#FFB070", u.RED),
    "donut": ("#FFE0EC", u.STRAW, u.TEAL),
    "powerups": ("#BFE8FF", u.SKY, u.ORANGE),
}


def draw_food(doc, kind, x, y, s):
    if kind == "burger":
        u.draw_burger(doc, x, y, s)
    elif kind == "donut":
        u.draw_donut(doc, x - 26 * s, y + 6 * s, R=44 * s, glaze=u.STRAW, sprinkles=True, seed=3)
        u.draw_donut(doc, x + 30 * s, y - 4 * s, R=40 * s, glaze=u.CHOC, sprinkles=True, seed=5)
    else:
        u.draw_stopwatch(doc, x - 14 * s, y, 40 * s)
        u.draw_shield(doc, x + 38 * s, y + 14 * s, 1.2 * s, u.TEAL_L, u.TEAL)


def cta_arrow(doc, cx, cy, scheme="orange", r=30):
    """The go button on the right of a banner: a round face with an arrow."""
    u.round_face(doc, cx, cy, r, scheme, lip=5)
    u.draw_icon(doc, u.icon_next(), cx, cy, scheme, r / 66 * 1.1)


def banner(kind):
    top, bottom, accent = THEMES[kind]
    w, h = 1536, 90
    doc = Doc(w, h)
    doc.add(rect(0, 0, w, h, doc.lg([(0, top), (1, bottom)]), sw=0))
    doc.add(rect(0, 0, w, 8, "#FFFFFF", sw=0, fill_opacity=0.35))
    doc.add(line(0, h - 2, w, h - 2, sw=SW, stroke_linecap="butt"))
    # the picture in a round frame at the left
    doc.add(circle(62, 45, 38, u.PANEL, sw=3))
    draw_food(doc, kind, 62, 50, 0.55)
    # the pill of the "Ad" tag, which the game writes on
    doc.add(rect(110, 8, 44, 26, u.PANEL, rx=13, sw=2.5))
    cta_arrow(doc, w - 60, 42)
    return write(doc, ADS_DIR, "banner_%s.svg" % kind)


def street(doc, w, h, top, bottom):
    doc.add(rect(0, 0, w, h, doc.lg([(0, top), (1, bottom)]), sw=0))
    for i, x in enumerate(range(0, w, 80)):
        doc.add(rect(x, 0, 80, 54, u.RED if i % 2 == 0 else u.CREAM, sw=0))
        doc.add(path("M%s,54 A40,40 0 0 0 %s,54 Z" % (x, x + 80), u.RED if i % 2 == 0 else u.CREAM, sw=3))
    doc.add(line(0, 54, w, 54, sw=3, stroke_linecap="butt"))


def sparkle(doc, x, y, r):
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(
        f(v) for v in (x, y - r, x, y, x + r, y, x, y, x, y + r, x, y, x - r, y, x, y, x, y - r))
    doc.add(path(d, "#FFFFFF", sw=2.5))


def card(kind):
    top, bottom, accent = THEMES[kind]
    w, h = 1040, 720
    doc = Doc(w, h)
    r = 44
    doc.add(rect(6, 18, w - 12, h - 24, "#2A1A0E", rx=r, sw=0, fill_opacity=0.45))
    doc.add(rect(6, 6, w - 12, h - 24, u.PANEL, rx=r))
    # picture area
    doc.add(path(u.rrect_d(22, 22, w - 44, 440, 30), doc.lg([(0, top), (1, bottom)]), sw=3))
    # the awning over the picture, inside its rounded corners
    n = 13
    left, right = 22 + 30, w - 22 - 30
    sw_ = (right - left) / n
    for i in range(n):
        x = left + i * sw_
        col = accent if i % 2 == 0 else u.CREAM
        doc.add(path("M%s,24 H%s V46 A%s,%s 0 0 1 %s,46 Z" % (f(x), f(x + sw_), f(sw_ / 2), f(sw_ / 2), f(x)), col, sw=0))
    doc.add(line(left, 46, right, 46, sw=3, stroke_linecap="butt"))
    doc.add(shadow(w / 2, 400, 250, 30))
    draw_food(doc, kind, w / 2, 300, 2.4)
    for x, y, s in ((200, 170, 22), (840, 150, 28), (780, 330, 16), (260, 360, 18)):
        sparkle(doc, x, y, s)
    # the band the title and lines sit on
    doc.add(path("M6,470 H%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 6,%s Z"
                 % (w - 6, h - 18 - r, r, r, w - 6 - r, h - 18, 6 + r, r, r, h - 18 - r),
                 doc.lg([(0, u.TEAL_D), (1, "#136E64")]), sw=0))
    doc.add(line(8, 470, w - 8, 470, sw=SW, stroke_linecap="butt"))
    doc.add(rect(8, 473, w - 16, 8, "#FFFFFF", sw=0, fill_opacity=0.25))
    doc.add(rect(6, 6, w - 12, h - 24, "none", rx=r))
    return write(doc, ADS_DIR, "card_%s.svg" % kind)


def close_button():
    size = 112
    doc = Doc(size, size)
    r = size / 2 - 8
    cx, cy = size / 2, size / 2 - 3
    u.round_face(doc, cx, cy, r, "red", lip=6)
    u.draw_icon(doc, u.icon_close(), cx, cy, "red", r / 66)
    return write(doc, ADS_DIR, "close_button.svg")


def countdown_ring():
    size = 152
    doc = Doc(size, size)
    c = size / 2
    d = u.ellipse_d(c, c, 72, 72) + " " + u.ellipse_d(c, c, 58, 58)
    doc.add(path(d, doc.lg([(0, u.GOLD_L), (1, u.GOLD)]), sw=3, fill_rule="evenodd"))
    doc.add(path(u.ellipse_d(c, c, 66, 66), "none", stroke="#FFFFFF", sw=3, stroke_opacity=0.45))
    return write(doc, ADS_DIR, "countdown_ring.svg")


def wide_button(name, scheme, w=380, h=120):
    base, light, dark, deep = u.SCHEMES[scheme]
    doc = Doc(w, h)
    rr = (h - 14) / 2
    doc.add(rect(6, 12, w - 12, h - 16, dark, rx=rr))
    doc.add(rect(6, 4, w - 12, h - 16, doc.lg([(0, light), (0.55, base), (1, base)]), rx=rr))
    doc.add(rect(rr, 10, w - 2 * rr, 8, "#FFFFFF", rx=4, sw=0, fill_opacity=0.45))
    return write(doc, ADS_DIR, name)


def round_icon_button(name, scheme, draw, size=130):
    doc = Doc(size, size)
    r = size / 2 - 8
    cx, cy = size / 2, size / 2 - 3
    u.round_face(doc, cx, cy, r, scheme, lip=7)
    draw(doc, cx, cy, r)
    return write(doc, ADS_DIR, name)


def _choices_icon(doc, cx, cy, r):
    """Ad choices: two switches, one on and one off, the player's say over ads."""
    s = r / 50
    with At(doc, cx, cy, s):
        for y, on in ((-14, True), (16, False)):
            doc.add(rect(-28, y - 10, 56, 20, u.GOLD if on else "#FFFFFF", rx=10, sw=3.5))
            doc.add(circle(14 if on else -14, y, 13, "#FFFFFF", sw=3.5))


def _privacy_icon(doc, cx, cy, r):
    """The privacy policy: a page with lines and a lock."""
    s = r / 50
    with At(doc, cx, cy, s):
        doc.add(path("M-24,-32 H12 L24,-20 V32 H-24 Z", "#FFFFFF", sw=4))
        doc.add(path("M12,-32 V-20 H24", "none", sw=3))
        for y in (-16, -6, 4):
            doc.add(line(-16, y, 14, y, sw=3))
        doc.add(rect(2, 12, 24, 20, u.GOLD, rx=4, sw=3))
        doc.add(path("M7,12 V6 A7,7 0 0 1 21,6 V12", "none", sw=3))


def _video_icon(doc, cx, cy, r):
    """A rewarded video: a play mark on a screen, with a coin."""
    s = r / 50
    with At(doc, cx, cy, s):
        doc.add(rect(-30, -22, 52, 40, "#FFFFFF", rx=8, sw=4))
        doc.add(path("M-12,-10 L6,-2 L-12,8 Z", u.ORANGE, sw=3))
        u.draw_coin(doc, 22, 16, 15)


def make_ads():
    out = []
    for kind in THEMES:
        out.append(banner(kind))
        out.append(card(kind))
    out += [close_button(), countdown_ring()]
    out += [wide_button("button_wide_orange.svg", "orange"), wide_button("button_wide_teal.svg", "teal"),
            wide_button("button_wide_blue.svg", "blue")]
    out += [round_icon_button("button_adchoices.svg", "teal", _choices_icon),
            round_icon_button("button_privacy.svg", "blue", _privacy_icon),
            round_icon_button("button_video.svg", "orange", _video_icon)]
    return out


if __name__ == "__main__":
    made = make_ads()
    print("wrote %d files" % len(made))
