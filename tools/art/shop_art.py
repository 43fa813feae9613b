#!/usr/bin/env python3
"""Draws the art of the shops: the kitchen upgrade shops and the power-up shop, the buttons that
open them, and the two power-up marks seen in play (the burn proofer's shield, the time stopper's
frost).

    python3 tools/art/shop_art.py          # writes assets/art/shops/*.svg

Uses the drawing kit of ui_art.py (same folder); no text, the game draws every label and price.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_art import (BLUE, BLUE_D, BLUE_L, GOLD, GOLD_E, GOLD_L, O, ORANGE, ORANGE_D, ORANGE_L, PANEL,  # noqa: E402
                    RED, ROOT, SW, TEAL, TEAL_D, TEAL_L, Doc, Fat, circle, crescent, draw_coin, draw_icon,
                    draw_shield, ellipse, line, path, poly, pts_d, rect, round_face, rrect_d, shadow,
                    stroke_path, write)

SHOP_DIR = os.path.join(ROOT, "assets", "art", "shops")


def card():
    """A card of the shop grid: a raised cream tile with a picture well at the top, room for three
    lines of effect under it and the price at the bottom."""
    doc = Doc(200, 320)
    doc.add(rect(6, 14, 188, 300, "#E3C79E", rx=26))
    doc.add(rect(6, 6, 188, 300, doc.lg([(0, "#FFFDF7"), (1, "#FFF1DC")]), rx=26))
    doc.add(rect(18, 18, 164, 96, doc.lg([(0, "#FFE8C8"), (1, "#FFD9B3")]), rx=18, sw=3))
    doc.add(rect(40, 11, 120, 5, "#FFFFFF", rx=2.5, sw=0, fill_opacity=0.9))
    return write(doc, SHOP_DIR, "card.svg")


def price_pill():
    """The price on a gold-edged pill; the coin and the number are drawn over it by the game."""
    doc = Doc(184, 64)
    doc.add(rect(4, 10, 176, 50, ORANGE_D, rx=25))
    doc.add(rect(4, 4, 176, 50, doc.lg([(0, ORANGE_L), (0.6, ORANGE), (1, ORANGE)]), rx=25))
    doc.add(rect(24, 9, 136, 6, "#FFFFFF", rx=3, sw=0, fill_opacity=0.5))
    return write(doc, SHOP_DIR, "price_pill.svg")


def bought_ribbon():
    """What a bought card shows instead of its price: a teal ribbon with a tick."""
    doc = Doc(176, 58)
    for side in (-1, 1):
        x = 6 if side < 0 else 170
        doc.add(poly([(x, 14), (x - side * 22, 14), (x - side * 22, 54), (x, 54), (x - side * -0 + side * -10, 34)],
                     TEAL_D))
    doc.add(rect(20, 6, 136, 44, doc.lg([(0, TEAL_L), (0.6, TEAL), (1, TEAL)]), rx=8))
    fa = Fat(0).stroke("M-12,0 L-3,9 L13,-9", "#FFFFFF", 7)
    fa.ow = 3
    doc.open("translate(36,28)")
    doc.add(fa.render())
    doc.close()
    return write(doc, SHOP_DIR, "bought_ribbon.svg")


TAB_H = 112  # 7 mm on a phone: a thumb's target


def tab(name, scheme_cols, draw):
    light, base, dark = scheme_cols
    doc = Doc(240, TAB_H)
    doc.add(rect(6, 14, 228, TAB_H - 20, dark, rx=34))
    doc.add(rect(6, 6, 228, TAB_H - 20, doc.lg([(0, light), (0.6, base), (1, base)]), rx=34))
    doc.add(rect(40, 11, 160, 6, "#FFFFFF", rx=3, sw=0, fill_opacity=0.45))
    draw(doc, (TAB_H - 96) / 2)
    return write(doc, SHOP_DIR, name)


def _coins_icon(doc, dy):
    draw_coin(doc, 48, 50 + dy, 22)
    draw_coin(doc, 70, 40 + dy, 22)


def _boost_icon(doc, dy):
    bolt = pts_d([(62, 16 + dy), (40, 50 + dy), (56, 50 + dy), (48, 76 + dy), (76, 38 + dy), (60, 38 + dy), (70, 16 + dy)])
    doc.add(path(bolt, GOLD, sw=SW))
    doc.add(path("M60,%s L48,%s" % (22 + dy, 44 + dy), "none", stroke="#FFFFFF", sw=3, stroke_opacity=0.7))


def coin_pack():
    """The coin page's picture: a heap of coins with a play screen rising behind it."""
    doc = Doc(260, 200)
    doc.add(shadow(130, 184, 110, 12))
    doc.add(rect(60, 14, 140, 100, "#3A4247", rx=16))
    doc.add(rect(70, 24, 120, 80, doc.lg([(0, BLUE_L), (1, BLUE)]), rx=10, sw=3))
    doc.add(poly([(118, 44), (146, 64), (118, 84)], "#FFFFFF", sw=3))
    for (x, y, r) in ((70, 160, 30), (120, 168, 32), (172, 160, 30), (96, 136, 28), (148, 136, 28), (122, 112, 26)):
        draw_coin(doc, x, y, r)
    return write(doc, SHOP_DIR, "coin_pack.svg")


def video_button():
    """The rewarded video offer: a big orange button with a play triangle on a small screen."""
    doc = Doc(340, 120)
    doc.add(rect(6, 18, 328, 96, ORANGE_D, rx=44))
    doc.add(rect(6, 6, 328, 96, doc.lg([(0, ORANGE_L), (0.6, ORANGE), (1, ORANGE)]), rx=44))
    doc.add(rect(50, 12, 240, 7, "#FFFFFF", rx=3.5, sw=0, fill_opacity=0.45))
    doc.add(rect(28, 24, 78, 60, "#3A4247", rx=12, sw=3))
    doc.add(poly([(56, 38), (80, 54), (56, 70)], "#FFFFFF", sw=3))
    return write(doc, SHOP_DIR, "video_button.svg")


def round_button(name, scheme, draw):
    doc = Doc(150, 150)
    round_face(doc, 75, 71, 66, scheme)
    draw(doc)
    return write(doc, SHOP_DIR, name)


def _kitchen_icon(doc):
    """A chef's toque over a rising arrow: upgrades for the kitchen."""
    hat = ("M45,88 L45,70 C30,68 26,50 38,42 C40,30 56,26 64,34 C70,24 90,26 92,38 C106,38 112,56 100,66 "
           "C99,68 97,70 105,70 L105,88 Z")
    doc.add(path(hat, "#FFFFFF", sw=SW))
    doc.add(rect(45, 84, 60, 14, "#FFFFFF", rx=3, sw=SW))
    doc.add(path("M60,58 C62,50 70,46 76,48", "none", stroke="#D7EEE9", sw=4))
    arrow = pts_d([(106, 116), (106, 96), (96, 96), (114, 76), (132, 96), (122, 96), (122, 116)])
    doc.add(path(arrow, GOLD, sw=3))


def _powerup_icon(doc):
    """A gift box with a lightning bolt: power-ups."""
    doc.add(rect(36, 62, 78, 52, doc.lg([(0, "#FFE07A"), (1, GOLD)]), rx=6, sw=SW))
    doc.add(rect(30, 46, 90, 20, ORANGE, rx=5, sw=SW))
    doc.add(rect(68, 46, 14, 68, RED, sw=3))
    doc.add(path("M75,46 C60,28 44,34 56,46 Z M75,46 C90,28 106,34 94,46 Z", RED, sw=3))
    bolt = pts_d([(80, 70), (64, 94), (76, 94), (70, 112), (90, 86), (78, 86), (86, 70)])
    doc.add(path(bolt, "#FFFFFF", sw=3))


def _yes_icon(doc):
    fa = Fat(0).stroke("M-22,0 L-6,16 L24,-16", "#FFFFFF", 14)
    draw_icon(doc, fa, 75, 71, "teal", 1.0)


def no_internet():
    """A signal fan crossed out: no video could be fetched."""
    doc = Doc(160, 140)
    for r, w in ((54, 12), (36, 12), (18, 12)):
        d = "M%s,%s A%s,%s 0 0 1 %s,%s" % (80 - r * 0.8, 100 - r * 0.6, r, r, 80 + r * 0.8, 100 - r * 0.6)
        doc.add(stroke_path(d, O, w + 8))
        doc.add(stroke_path(d, BLUE, w))
    doc.add(circle(80, 104, 9, BLUE, sw=SW))
    doc.add(stroke_path("M34,24 L126,124", O, 22))
    doc.add(stroke_path("M34,24 L126,124", RED, 14))
    return write(doc, SHOP_DIR, "no_internet.svg")


def shield_mark():
    """The burn proofer holding: a small teal shield drawn over a pan or the oil."""
    doc = Doc(64, 72)
    doc.add(shadow(32, 66, 18, 4))
    draw_shield(doc, 32, 34, 1.1, TEAL_L, TEAL)
    return write(doc, SHOP_DIR, "shield_mark.svg")


def frost_mark():
    """The time stopper holding: a snowflake pinned to the patience bar."""
    doc = Doc(64, 64)
    doc.add(circle(32, 32, 28, doc.lg([(0, "#E8F8FF"), (1, BLUE_L)]), sw=3))
    for a in range(0, 180, 60):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        d = "M%s,%s L%s,%s" % (32 - 18 * c, 32 - 18 * s, 32 + 18 * c, 32 + 18 * s)
        doc.add(stroke_path(d, BLUE_D, 5))
        for sign in (-1, 1):
            bx, by = 32 + sign * 11 * c, 32 + sign * 11 * s
            for t in (-1, 1):
                ang = math.radians(a + t * 45)
                ex, ey = bx + sign * 6 * math.cos(ang), by + sign * 6 * math.sin(ang)
                doc.add(stroke_path("M%s,%s L%s,%s" % (bx, by, ex, ey), BLUE_D, 3.5))
    doc.add(crescent(32, 32, 25, 200, 290, thick=0.15, op=0.7))
    return write(doc, SHOP_DIR, "frost_mark.svg")


def main():
    made = [card(), price_pill(), bought_ribbon(),
            tab("tab_coins.svg", (GOLD_L, GOLD, GOLD_E), _coins_icon),
            tab("tab_boosts.svg", (TEAL_L, TEAL, TEAL_D), _boost_icon),
            coin_pack(), video_button(), no_internet(), shield_mark(), frost_mark(),
            round_button("button_kitchen_shop.svg", "orange", _kitchen_icon),
            round_button("button_powerup_shop.svg", "teal", _powerup_icon),
            round_button("button_yes.svg", "teal", _yes_icon)]
    print("wrote %d files to %s" % (len(made), SHOP_DIR))


if __name__ == "__main__":
    main()
