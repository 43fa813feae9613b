#!/usr/bin/env python3
"""Writes the engine's notice art of Snack Stand as SVG files.

    python3 tools/art/notice_art.py        # writes assets/art/ui/save_notice.svg

The save notice is a pill-shaped strip that slides over the top of any screen when progress
cannot be saved: a panel in the UI colours with a red warning badge at its left end (the text
is drawn by the game). It reuses the drawing helpers of ui_art.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_art as ui  # noqa: E402

W, H = 900, 120


def make_save_notice():
    doc = ui.Doc(W, H)
    r = (H - 16) / 2
    # soft drop shadow, then the panel with one gradient and the UI outline
    doc.add(ui.path(ui.rrect_d(8, 14, W - 16, H - 20, r), "#000000", sw=0, fill_opacity=ui.SHADOW))
    doc.add(ui.path(ui.rrect_d(8, 6, W - 16, H - 20, r), doc.lg([(0, "#FFFFFF"), (1, ui.PANEL)])))
    doc.add(ui.path(ui.rrect_d(28, 14, W - 56, 20, 10), "#FFFFFF", sw=0, fill_opacity=0.55))
    # the warning badge: a red disc with a white exclamation mark
    cx, cy, br = 8 + r, 6 + (H - 20) / 2, r - 14
    doc.add(ui.circle(cx, cy, br, doc.lg([(0, "#FF7A6B"), (1, ui.RED_D)])))
    doc.add(ui.crescent(cx, cy, br))
    doc.add(ui.rect(cx - 6, cy - 26, 12, 32, "#FFFFFF", rx=6, sw=3))
    doc.add(ui.circle(cx, cy + 19, 7, "#FFFFFF", sw=3))
    return [ui.write(doc, ui.UI_DIR, "save_notice.svg")]


if __name__ == "__main__":
    made = make_save_notice()
    print("wrote %d files" % len(made))
