#!/usr/bin/env python3
"""Writes the engine's notice art of Snack Stand as SVG files.

    python3 tools/art/notice_art.py        # writes assets/art/ui/save_notice.svg and toast.svg

The save notice is a pill-shaped strip that slides over the top of any screen when progress
cannot be saved: a panel in the UI colours with a red warning badge at its left end (the text
is drawn by the game). The toast is the same strip, shorter, with a teal badge holding an arrow
out of a box: a link is opening elsewhere. They reuse the drawing helpers of ui_art.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_art as ui  # noqa: E402

W, H = 900, 120
TOAST_W = 720


def strip(w, badge_light, badge_dark):
    """The pill strip with a badge disc at its left end; returns the document and the badge's
    centre and radius."""
    doc = ui.Doc(w, H)
    r = (H - 16) / 2
    # soft drop shadow, then the panel with one gradient and the UI outline
    doc.add(ui.path(ui.rrect_d(8, 14, w - 16, H - 20, r), "#000000", sw=0, fill_opacity=ui.SHADOW))
    doc.add(ui.path(ui.rrect_d(8, 6, w - 16, H - 20, r), doc.lg([(0, "#FFFFFF"), (1, ui.PANEL)])))
    doc.add(ui.path(ui.rrect_d(28, 14, w - 56, 20, 10), "#FFFFFF", sw=0, fill_opacity=0.55))
    cx, cy, br = 8 + r, 6 + (H - 20) / 2, r - 14
    doc.add(ui.circle(cx, cy, br, doc.lg([(0, badge_light), (1, badge_dark)])))
    doc.add(ui.crescent(cx, cy, br))
    return doc, cx, cy, br


def make_save_notice():
    # the warning badge: a red disc with a white exclamation mark
    doc, cx, cy, br = strip(W, "#FF7A6B", ui.RED_D)
    doc.add(ui.rect(cx - 6, cy - 26, 12, 32, "#FFFFFF", rx=6, sw=3))
    doc.add(ui.circle(cx, cy + 19, 7, "#FFFFFF", sw=3))
    return [ui.write(doc, ui.UI_DIR, "save_notice.svg")]


def make_toast():
    # the link badge: a teal disc with an open box and an arrow leaving it to the top right
    doc, cx, cy, br = strip(TOAST_W, ui.TEAL_L, ui.TEAL_D)
    box = "M%s,%s H%s V%s H%s V%s" % (cx - 2, cy - 16, cx - 18, cy + 16, cx + 14, cy)
    arrow = "M%s,%s L%s,%s" % (cx - 4, cy + 2, cx + 18, cy - 20)
    head = "M%s,%s H%s V%s" % (cx + 4, cy - 20, cx + 18, cy - 6)
    for d in (box, arrow, head):
        doc.add(ui.stroke_path(d, ui.O, 13))
    for d in (box, arrow, head):
        doc.add(ui.stroke_path(d, "#FFFFFF", 6))
    return [ui.write(doc, ui.UI_DIR, "toast.svg")]


if __name__ == "__main__":
    made = make_save_notice() + make_toast()
    print("wrote %d files" % len(made))
