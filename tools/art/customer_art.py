#!/usr/bin/env python3
"""Draws the customers (eight kinds, as skeletal part files) and the order icons as SVG files.

    python3 tools/art/customer_art.py         # writes assets/art/customers/*.svg

Every customer kind is a set of parts that the game stacks at fixed offsets (see KINDS and the
README next to the art): body, arm_left (screen left), arm_right, head, face_idle / face_angry.
Uses the drawing kit of donut_art.py (same folder).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from donut_art import (OL, ROOT, SVG, C, E, G, L, P, PG, PL, R, donut_parts, ell_pt, f,  # noqa: E402
                       milkshake_items, smooth_d, star_pts, topping_items)

OUTDIR = os.path.join(ROOT, "assets", "art", "customers")


def darker(hexcol, k=0.82):
    r, g, b = int(hexcol[1:3], 16), int(hexcol[3:5], 16), int(hexcol[5:7], 16)
    return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))


def lighter(hexcol, k=0.35):
    r, g, b = int(hexcol[1:3], 16), int(hexcol[3:5], 16), int(hexcol[5:7], 16)
    return "#%02X%02X%02X" % (int(r + (255 - r) * k), int(g + (255 - g) * k), int(b + (255 - b) * k))


# ----------------------------------------------------------------------------------------------
# customer kinds
#   hw: half width of the torso at the shoulders; arm_x: |x| of the shoulder pivots (world px)
#   sleeve: 'short' or 'long'

KINDS = {
    # donut shop
    "girl": dict(area="donut", skin="#FFD9BC", hair="#D9692B", shirt="#2BB3A3", pants="#2BB3A3",
                 shoe="#E84A3C", sleeve="short", hw=46, arm_x=52, desc="girl with pigtails"),
    "grandpa": dict(area="donut", skin="#F2C4A2", hair="#EDEDED", shirt="#7FAF5A", pants="#6D7B8A",
                    shoe="#6B4226", sleeve="long", hw=50, arm_x=56, desc="old man with a hat"),
    "kid": dict(area="donut", skin="#8D5A3B", hair="#2B1B12", shirt="#FFD54F", pants="#4F6FC6",
                shoe="#E84A3C", sleeve="short", hw=44, arm_x=50, desc="kid with a cap"),
    # burger stand
    "worker": dict(area="burger", skin="#C98E62", hair="#3B2A1E", shirt="#3F7FBF", pants="#41597A",
                   shoe="#6B4226", sleeve="long", hw=52, arm_x=58, desc="worker with a helmet"),
    "lady": dict(area="burger", skin="#E8B48C", hair="#4A2A26", shirt="#9A7FD1", pants="#4E5A61",
                 shoe="#C62828", sleeve="long", hw=46, arm_x=52, desc="woman with glasses"),
    "bigman": dict(area="burger", skin="#A86B45", hair="#33201A", shirt="#C62828", pants="#3E5C8A",
                   shoe="#6B4226", sleeve="long", hw=60, arm_x=66, desc="big bearded man"),
    # the fourth kind of each restaurant: details drawn by the functions in DETAILS below
    "teen": dict(area="donut", skin="#D29B72", hair="#3B2418", shirt="#7E57C2", pants="#3E4F7A",
                 shoe="#F5F5F5", sleeve="long", hw=48, arm_x=54, desc="teen with an afro, headphones round the neck"),
    "punk": dict(area="burger", skin="#F6D5BE", hair="#FF5C8A", brow="#3B2A1E", shirt="#3D3645",
                 pants="#5A5566", shoe="#2E1D14", sleeve="long", hw=50, arm_x=56, desc="punk with pink spiky hair"),
}

# assembly (world px, y up, relative to the customer's centre); the body, head and face centres,
# the arm pivots at (+-arm_x, ARM_Y); an arm sprite's centre is 55 px below its pivot.
BODY_C = (0, -55)
HEAD_C = (0, 52)
FACE_C = (0, 40)
ARM_Y = 4
ARM_DROP = 55


# ---- body (180 x 150) ----------------------------------------------------------------------

def body_svg(kind):
    k = KINDS[kind]
    s = SVG(180, 150)
    cx = 90
    hw = k["hw"]
    skin, shirt, pants, shoe = k["skin"], k["shirt"], k["pants"], k["shoe"]
    # neck
    s.add(R(cx - 13, 0, 26, 24, 6, fill=darker(skin, 0.9), stroke=OL))
    # legs: shins, shoes, then the lap
    leg_col = skin if kind == "girl" else pants
    if kind == "kid":
        leg_col = skin
    for sx in (-1, 1):
        x = cx + sx * 20
        s.add(R(x - 12, 100, 24, 38, 10, fill=leg_col, stroke=OL))
        if kind in ("girl", "kid"):
            s.add(R(x - 12, 124, 24, 12, 4, fill="#FFFFFF", stroke=OL, sw=3))
        s.add(P("M%s,148 C%s,136 %s,132 %s,132 C%s,132 %s,136 %s,148 Z" % (
            f(x - 18), f(x - 18), f(x - 8), f(x), f(x + 8), f(x + 18), f(x + 18)),
            fill=shoe, stroke=OL))
        s.add(P("M%s,140 C%s,136 %s,135 %s,135" % (f(x - 10), f(x - 8), f(x - 4), f(x)), stroke="#FFFFFF", sw=3,
                so=0.5))
        if kind == "kid":
            s.add(L(x - 14, 145, x + 14, 145, stroke="#FFFFFF", sw=3))
    # lap (thighs seen from the front)
    lap_col = pants
    lap = s.lin([(0, lighter(lap_col, 0.1)), (1, darker(lap_col, 0.88))])
    if kind == "girl":
        # flared dress skirt over the lap
        s.add(P("M%s,80 L%s,80 L%s,112 Q%s,120 %s,120 L%s,120 Q%s,120 %s,112 Z" % (
            f(cx - hw + 2), f(cx + hw - 2), f(cx + hw + 10), f(cx + hw + 10), f(cx + hw), f(cx - hw),
            f(cx - hw - 10), f(cx - hw - 10)), fill=lap, stroke=OL))
        for i in range(5):
            x = cx - hw + 6 + i * (2 * hw - 12) / 4
            s.add(C(x, 110, 3, fill="#FFFFFF", fo=0.7))
    else:
        s.add(R(cx - hw + 2, 84, hw - 2, 30, 12, fill=lap, stroke=OL))
        s.add(R(cx, 84, hw - 2, 30, 12, fill=lap, stroke=OL))
        if kind == "kid":
            for sx in (-1, 1):
                s.add(L(cx + sx * (hw - 10), 108, cx + sx * 6, 108, stroke=darker(pants, 0.75), sw=3))
    # torso
    top = 14
    torso = "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(cx - hw + 16), f(top), f(cx + hw - 16), f(top), f(cx + hw), f(top), f(cx + hw), f(top + 18),
        f(cx + hw + 3), f(86), f(cx + hw + 3), f(96), f(cx + hw - 8), f(96), f(cx - hw + 8), f(96),
        f(cx - hw - 3), f(96), f(cx - hw - 3), f(86), f(cx - hw), f(top + 18), f(cx - hw), f(top),
        f(cx - hw + 16), f(top))
    grad = s.lin([(0, lighter(shirt, 0.12)), (1, darker(shirt, 0.86))])
    s.add(P(torso, fill=grad, stroke=OL))
    # per kind clothing details
    if kind == "girl":
        s.add(P("M%s,14 L%s,30 L%s,14 Z" % (f(cx - 16), f(cx), f(cx + 16)), fill="#FFFFFF", stroke=OL, sw=3))
        s.add(C(cx, 34, 5, fill="#FF7AA2", stroke=OL, sw=2.5))
        s.add(R(cx - hw - 2, 72, 2 * hw + 4, 10, 5, fill="#FF7AA2", stroke=OL, sw=3))
    elif kind == "grandpa":
        # cardigan over a white shirt with a bow tie
        s.add(P("M%s,14 L%s,96 L%s,96 L%s,14 Z" % (f(cx - 16), f(cx - 4), f(cx + 4), f(cx + 16)),
                fill="#FFF8EC", stroke=OL, sw=3))
        s.add(P("M%s,22 L%s,16 L%s,28 Z M%s,22 L%s,16 L%s,28 Z" % (
            f(cx), f(cx - 12), f(cx - 12), f(cx), f(cx + 12), f(cx + 12)), fill="#C62828", stroke=OL, sw=2.5))
        s.add(C(cx, 22, 3.5, fill="#C62828", stroke=OL, sw=2.5))
        for y in (46, 64, 82):
            s.add(C(cx + 10, y, 3, fill="#C68642", stroke=OL, sw=2))
        s.add(R(cx - hw + 10, 64, 22, 16, 4, fill=darker(shirt, 0.85), stroke=OL, sw=3))
    elif kind == "kid":
        s.add(P("M%s,14 Q%s,26 %s,14" % (f(cx - 16), f(cx), f(cx + 16)), stroke=OL, sw=3))
        s.add(PG(star_pts(cx, 52, 16, 7), fill="#FF8A3D", stroke=OL, sw=3))
    elif kind == "worker":
        # hi-vis vest with reflective stripes
        vest = "M%s,16 L%s,96 L%s,96 L%s,40 L%s,16 Z" % (
            f(cx - hw + 4), f(cx - hw + 2), f(cx - 6), f(cx - 6), f(cx - 18))
        vest2 = "M%s,16 L%s,96 L%s,96 L%s,40 L%s,16 Z" % (
            f(cx + hw - 4), f(cx + hw - 2), f(cx + 6), f(cx + 6), f(cx + 18))
        s.add(P(vest, fill="#FF8A3D", stroke=OL, sw=3), P(vest2, fill="#FF8A3D", stroke=OL, sw=3))
        for y in (60, 78):
            s.add(L(cx - hw + 4, y, cx - 8, y, stroke="#F5F5F5", sw=5, cap="butt"))
            s.add(L(cx + 8, y, cx + hw - 4, y, stroke="#F5F5F5", sw=5, cap="butt"))
        s.add(P("M%s,14 L%s,26 L%s,14" % (f(cx - 14), f(cx), f(cx + 14)), stroke=OL, sw=3))
        s.add(R(cx - hw + 10, 30, 16, 14, 3, fill="#FFB74D", stroke=OL, sw=2.5))
    elif kind == "lady":
        s.add(P("M%s,14 L%s,34 L%s,14" % (f(cx - 18), f(cx), f(cx + 18)), fill=skin, stroke=OL, sw=3))
        s.add(P("M%s,14 C%s,24 %s,28 %s,34 M%s,14 C%s,24 %s,28 %s,34" % (
            f(cx - 24), f(cx - 18), f(cx - 8), f(cx), f(cx + 24), f(cx + 18), f(cx + 8), f(cx)),
            stroke="#FFFFFF", sw=4))
        s.add(C(cx, 40, 4, fill="#FFC83D", stroke=OL, sw=2))
        for y in (56, 72, 88):
            s.add(C(cx, y, 2.5, fill="#FFFFFF", stroke=OL, sw=1.5))
    elif kind == "bigman":
        # flannel: dark check stripes
        for x in range(int(cx - hw + 12), int(cx + hw - 4), 18):
            s.add(L(x, 20, x, 94, stroke=darker(shirt, 0.7), sw=5, cap="butt", so=0.8))
        for y in (34, 56, 78):
            s.add(L(cx - hw + 2, y, cx + hw - 2, y, stroke=darker(shirt, 0.7), sw=5, cap="butt", so=0.8))
        s.add(P(torso, stroke=OL))
        s.add(P("M%s,14 L%s,30 L%s,14 Z" % (f(cx - 20), f(cx), f(cx + 20)), fill="#F5F5F5", stroke=OL, sw=3))
        for y in (44, 62, 80):
            s.add(C(cx, y, 2.5, fill="#FFF4E0", stroke=OL, sw=1.5))
    elif kind in DETAILS:
        s.add(DETAILS[kind]["body"](s, k, cx, hw))
    # one highlight stripe
    s.add(P("M%s,30 C%s,48 %s,66 %s,82" % (f(cx - hw + 8), f(cx - hw + 6), f(cx - hw + 6), f(cx - hw + 7)),
            stroke="#FFFFFF", sw=5, so=0.3))
    return s


# ---- arms (60 x 110, pivot at the top centre) ----------------------------------------------

def arm_svg(kind, side):
    k = KINDS[kind]
    s = SVG(60, 110)
    sx = 1 if side == "left" else -1  # hand leans towards the body
    skin, shirt = k["skin"], k["shirt"]
    sleeve_end = 44 if k["sleeve"] == "short" else 84
    if kind == "kid":
        sleeve_end = 40
    hx = 30 + 4 * sx
    # forearm
    s.add(P("M%s,30 L%s,30 L%s,92 L%s,92 Z" % (f(19), f(41), f(hx + 11), f(hx - 11)), fill=skin, stroke=OL))
    # hand
    s.add(C(hx, 94, 12.5, fill=skin, stroke=OL))
    s.add(P("M%s,90 C%s,96 %s,100 %s,102" % (f(hx - 6 * sx), f(hx - 7 * sx), f(hx - 3 * sx), f(hx + 2 * sx)),
            stroke=darker(skin, 0.8), sw=2.5))
    # sleeve
    bw = 16 if k["sleeve"] == "short" else 14
    ex = 30 + (hx - 30) * (sleeve_end - 17) / 77
    sl = "M14,17 A16,16 0 0 1 46,17 L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(ex + bw), f(sleeve_end - 4), f(ex + bw), f(sleeve_end), f(ex + bw - 4), f(sleeve_end),
        f(ex - bw + 4), f(sleeve_end), f(ex - bw), f(sleeve_end), f(ex - bw), f(sleeve_end - 4))
    s.add(P(sl, fill=s.lin([(0, lighter(shirt, 0.1)), (1, darker(shirt, 0.88))]), stroke=OL))
    if kind == "bigman":
        for y in (30, 52, 72):
            s.add(L(16, y, 44, y, stroke=darker(shirt, 0.7), sw=5, cap="butt", so=0.8))
        s.add(L(30, 6, 30, sleeve_end - 2, stroke=darker(shirt, 0.7), sw=5, cap="butt", so=0.8))
        s.add(P(sl, stroke=OL))
    if kind == "worker":
        s.add(L(ex - bw + 1, 62, ex + bw - 1, 62, stroke="#F5F5F5", sw=5, cap="butt"))
        s.add(P(sl, stroke=OL))
    if k["sleeve"] == "long":
        s.add(R(ex - bw + 1, sleeve_end - 9, 2 * bw - 2, 9, 3, fill=darker(shirt, 0.8), stroke=OL, sw=3))
    if "arm" in DETAILS.get(kind, {}):
        s.add(DETAILS[kind]["arm"](s, k, ex, bw, sleeve_end))
    s.add(P("M22,14 C20,22 20,30 21,38", stroke="#FFFFFF", sw=4, so=0.35))
    return s


# ---- head (150 x 150) ------------------------------------------------------------------------

HX, HY = 75, 82  # head circle centre in the head file


def head_svg(kind):
    k = KINDS[kind]
    s = SVG(150, 150)
    skin, hair = k["skin"], k["hair"]
    hg = s.rad([(0, lighter(skin, 0.18)), (1, skin)], cx=0.4, cy=0.35, r=0.75)
    hairg = s.lin([(0, lighter(hair, 0.15)), (1, darker(hair, 0.85))])
    back, front = [], []
    if kind == "girl":
        # pigtails with bows
        for sx in (-1, 1):
            px = HX + sx * 58
            back.append(P("M%s,66 C%s,70 %s,96 %s,116 C%s,126 %s,128 %s,120 C%s,104 %s,86 %s,66 Z" % (
                f(px - 10 * sx), f(px + 10 * sx), f(px + 18 * sx), f(px + 12 * sx), f(px + 8 * sx), f(px),
                f(px - 2 * sx), f(px - 6 * sx), f(px - 8 * sx), f(px - 10 * sx)), fill=hairg, stroke=OL))
            back.append(P("M%s,84 C%s,96 %s,106 %s,114" % (f(px + 4 * sx), f(px + 8 * sx), f(px + 8 * sx), f(px + 6 * sx)),
                          stroke=darker(hair, 0.75), sw=2.5))
        back.append(E(HX, HY - 2, 57, 56, fill=hairg, stroke=OL))
        for sx in (-1, 1):
            bx = HX + sx * 54
            front.append(P("M%s,64 L%s,52 L%s,76 Z M%s,64 L%s,52 L%s,76 Z" % (
                f(bx), f(bx - 12), f(bx - 12), f(bx), f(bx + 12), f(bx + 12)), fill="#FF7AA2", stroke=OL, sw=3))
            front.append(C(bx, 64, 5, fill="#FF5C8A", stroke=OL, sw=2.5))
        front.append(P("M20,78 C18,44 40,24 75,24 C110,24 132,44 130,78 C124,66 118,60 112,56 C104,64 92,62 86,54 "
                       "C78,62 64,64 58,54 C50,62 38,64 30,58 C26,64 22,70 20,78 Z", fill=hairg, stroke=OL))
        front.append(P("M44,36 C52,30 62,28 70,28", stroke="#FFFFFF", sw=4, so=0.4))
    elif kind == "grandpa":
        for sx in (-1, 1):
            front.append(P("M%s,62 C%s,60 %s,72 %s,86 C%s,82 %s,76 %s,70 Z" % (
                f(HX + sx * 54), f(HX + sx * 62), f(HX + sx * 62), f(HX + sx * 56), f(HX + sx * 52),
                f(HX + sx * 50), f(HX + sx * 50)), fill=hair, stroke=OL, sw=3))
        # mustache
        front.append(P("M75,100 C68,94 56,94 50,102 C54,108 66,108 75,103 C84,108 96,108 100,102 C94,94 82,94 75,100 Z",
                       fill=hair, stroke=OL, sw=3))
        # fedora
        front.append(E(HX, 52, 68, 13, fill=s.lin([(0, "#8B5A2B"), (1, "#6B4226")]), stroke=OL))
        front.append(P("M36,52 C34,30 44,12 60,12 C66,12 70,18 75,18 C80,18 84,12 90,12 C106,12 116,30 114,52 "
                       "C100,58 50,58 36,52 Z", fill=s.lin([(0, "#9C6A3A"), (1, "#7A4E2B")]), stroke=OL))
        front.append(P("M37,44 C54,50 96,50 113,44 L114,52 C100,58 50,58 36,52 Z", fill="#4A2C17"))
        front.append(P("M48,24 C52,18 56,16 60,16", stroke="#FFFFFF", sw=4, so=0.35))
    elif kind == "kid":
        for sx in (-1, 1):
            front.append(P("M%s,60 C%s,70 %s,80 %s,90 L%s,88 C%s,80 %s,70 %s,62 Z" % (
                f(HX + sx * 54), f(HX + sx * 55), f(HX + sx * 54), f(HX + sx * 52), f(HX + sx * 46),
                f(HX + sx * 47), f(HX + sx * 46), f(HX + sx * 44)), fill=hair, stroke=OL, sw=3))
        cap = s.lin([(0, "#7FD6FB"), (1, "#3FA9DC")])
        front.append(P("M22,60 C20,30 42,10 75,10 C108,10 130,30 128,60 Z", fill=cap, stroke=OL))
        front.append(P("M75,11 L75,56 M48,18 C42,30 40,44 40,56 M102,18 C108,30 110,44 110,56", stroke="#2F8FC0", sw=3))
        front.append(C(75, 10, 5, fill="#FF8A3D", stroke=OL, sw=3))
        front.append(P("M18,58 C40,48 110,48 132,58 C136,66 128,70 120,68 C98,60 52,60 30,68 C22,70 14,66 18,58 Z",
                       fill=s.lin([(0, "#3FA9DC"), (1, "#2478A6")]), stroke=OL))
        front.append(P("M52,22 C58,18 64,16 70,16", stroke="#FFFFFF", sw=4, so=0.5))
    elif kind == "worker":
        for sx in (-1, 1):
            front.append(P("M%s,58 L%s,92 L%s,92 L%s,58 Z" % (
                f(HX + sx * 54), f(HX + sx * 54), f(HX + sx * 47), f(HX + sx * 46)), fill=hairg, stroke=OL, sw=3))
        hat = s.lin([(0, "#FFD966"), (1, "#F2A900")])
        front.append(P("M26,54 C24,24 46,4 75,4 C104,4 126,24 124,54 Z", fill=hat, stroke=OL))
        front.append(P("M64,6 L66,52 L84,52 L86,6", fill="#FFC83D", stroke=OL, sw=3))
        front.append(R(12, 49, 126, 12, 6, fill=hat, stroke=OL))
        front.append(P("M40,24 C46,16 54,11 60,10", stroke="#FFFFFF", sw=4, so=0.55))
    elif kind == "lady":
        back.append(P("M18,80 C16,40 40,20 75,20 C110,20 134,40 132,80 L136,126 C128,134 112,134 104,126 "
                      "L46,126 C38,134 22,134 14,126 Z", fill=hairg, stroke=OL))
        front.append(P("M20,84 C18,44 42,22 75,22 C108,22 132,44 130,84 C124,70 118,62 112,58 C96,62 70,58 52,44 "
                       "C44,58 30,70 20,84 Z", fill=hairg, stroke=OL))
        front.append(C(75, 24, 14, fill=hairg, stroke=OL))
        front.append(P("M86,30 C96,30 106,36 112,44", stroke="#FFFFFF", sw=4, so=0.35))
        for sx in (-1, 1):
            front.append(C(HX + sx * 55, 104, 4, fill="#FFC83D", stroke=OL, sw=2))
    elif kind == "bigman":
        front.append(P("M22,70 C20,36 42,20 75,20 C108,20 130,36 128,70 C122,56 112,46 98,44 C84,50 66,50 52,44 "
                       "C38,46 28,56 22,70 Z", fill=hairg, stroke=OL))
        beard = s.lin([(0, lighter(hair, 0.1)), (1, darker(hair, 0.8))])
        front.append(P("M22,78 C20,124 44,150 75,148 C106,150 130,124 128,78 C122,94 112,104 100,104 C90,96 60,96 50,104 "
                       "C38,104 28,94 22,78 Z", fill=beard, stroke=OL))
        front.append(P("M75,98 C66,92 52,92 46,102 C54,108 66,106 75,102 C84,106 96,108 104,102 C98,92 84,92 75,98 Z",
                       fill=lighter(hair, 0.12), stroke=OL, sw=3))
        front.append(P("M46,126 C54,134 62,138 70,139", stroke="#FFFFFF", sw=3, so=0.25))
    elif kind in DETAILS:
        extra_back, extra_front = DETAILS[kind]["head"](s, k, hairg)
        back += extra_back
        front += extra_front
    s.add(back)
    # ears
    for sx in (-1, 1):
        s.add(C(HX + sx * 53, 92, 11, fill=skin, stroke=OL))
        s.add(C(HX + sx * 53, 92, 5, fill=darker(skin, 0.88)))
    s.add(E(HX, HY, 53, 55, fill=hg, stroke=OL))
    s.add(front)
    return s


# ---- faces (110 x 80); face (x, y) sits at head (x + 20, y + 47) ---------------------------

def face_svg(kind, mood):
    k = KINDS[kind]
    s = SVG(110, 80)
    skin, hair = k["skin"], k["hair"]
    ex = (34, 76)
    ey = 34
    my = 60 if kind not in ("grandpa",) else 63
    if kind == "bigman":
        my = 64
    brow_col = darker(hair, 0.9) if kind not in ("grandpa",) else "#D6D6D6"
    if kind == "grandpa":
        brow_col = "#E0E0E0"
    brow_col = k.get("brow", brow_col)
    nose = E(55, 47, 6, 4.5, fill=darker(skin, 0.86), stroke=OL, sw=2.5)
    cheek_col = "#FF7AA2" if mood == "idle" else "#E84A3C"
    cheek_op = 0.35 if mood == "idle" else 0.6
    items = []
    # cheeks
    for x in (18, 92):
        items.append(E(x, 50, 9, 5.5, fill=cheek_col, fo=cheek_op))
    if mood == "idle":
        for x in ex:
            if kind == "grandpa":
                items.append(P("M%s,%s Q%s,%s %s,%s" % (f(x - 7), f(ey + 1), f(x), f(ey - 7), f(x + 7), f(ey + 1)),
                               stroke=OL, sw=3.5))
            else:
                items.append(E(x, ey, 6.5, 8.5, fill=OL))
                items.append(C(x + 2, ey - 3, 2.5, fill="#FFFFFF"))
            if kind in ("girl", "lady"):
                items.append(L(x + (7 if x > 55 else -7), ey - 6, x + (11 if x > 55 else -11), ey - 9, stroke=OL, sw=2.5))
        # neutral brows
        bw = 5 if kind in ("grandpa", "bigman") else 3.5
        for x in ex:
            items.append(P("M%s,%s Q%s,%s %s,%s" % (f(x - 9), f(ey - 15), f(x), f(ey - 20), f(x + 9), f(ey - 15)),
                           stroke=brow_col, sw=bw + 2 if kind == "grandpa" else bw))
        items.append(nose)
        # smile
        if kind == "bigman":
            items.append(P("M44,%s C48,%s 62,%s 66,%s C64,%s 46,%s 44,%s Z" % (
                f(my - 3), f(my - 2), f(my - 2), f(my - 3), f(my + 9), f(my + 9), f(my - 3)),
                fill="#5A1E14", stroke=OL, sw=3))
            items.append(P("M47,%s C52,%s 58,%s 63,%s L62,%s C56,%s 53,%s 48,%s Z" % (
                f(my - 2), f(my - 1), f(my - 1), f(my - 2), f(my + 1), f(my + 1.5), f(my + 1.5), f(my + 1)),
                fill="#FFFFFF"))
        else:
            items.append(P("M%s,%s Q%s,%s %s,%s" % (f(44), f(my - 3), f(55), f(my + 7), f(66), f(my - 3)),
                           stroke=OL, sw=3.5))
    else:
        # narrowed eyes under angry lids
        for x in ex:
            inner = 1 if x < 55 else -1
            if kind == "grandpa":
                items.append(E(x, ey + 1, 5, 4.5, fill=OL))
            else:
                items.append(E(x, ey + 1, 6.5, 7, fill=OL))
                items.append(C(x + 2, ey - 0, 2, fill="#FFFFFF"))
            # lid: a skin-coloured wedge hiding the inner top of the eye
            items.append(P("M%s,%s L%s,%s L%s,%s Z" % (
                f(x - 9 * inner), f(ey - 10), f(x + 9 * inner), f(ey - 3), f(x + 9 * inner), f(ey - 10)),
                fill=skin))
            items.append(L(x - 9 * inner, ey - 10, x + 9 * inner, ey - 2.5, stroke=OL, sw=3))
        bw = 6 if kind in ("grandpa", "bigman") else 4.5
        for x in ex:
            inner = 1 if x < 55 else -1
            items.append(L(x - 10 * inner, ey - 20, x + 9 * inner, ey - 12, stroke=brow_col, sw=bw))
        items.append(nose)
        # shouting mouth
        mouth = "M43,%s C43,%s 67,%s 67,%s C67,%s 60,%s 55,%s C50,%s 43,%s 43,%s Z" % (
            f(my - 4), f(my - 9), f(my - 9), f(my - 4), f(my + 8), f(my + 12), f(my + 12), f(my + 12),
            f(my + 8), f(my - 4))
        items.append(P(mouth, fill="#5A1E14", stroke=OL, sw=3))
        items.append(P("M47,%s C50,%s 60,%s 63,%s L63,%s C58,%s 52,%s 47,%s Z" % (
            f(my - 5), f(my - 7.5), f(my - 7.5), f(my - 5), f(my - 3), f(my - 2), f(my - 2), f(my - 3)),
            fill="#FFFFFF"))
        items.append(E(55, my + 8, 6, 3, fill="#E84A3C"))
        # anger mark
        items.append(P("M92,4 L96,10 M104,4 L100,10 M92,16 L96,10 M104,16 L100,10", stroke="#E84A3C", sw=3.5))
    if kind == "lady":
        for x in ex:
            items.append(C(x, ey, 13, stroke="#E84A3C", sw=3.5))
            items.append(C(x, ey, 13, fill="#FFFFFF", fo=0.12))
            items.append(P("M%s,%s Q%s,%s %s,%s" % (f(x - 7), f(ey - 7), f(x - 4), f(ey - 10), f(x), f(ey - 10)),
                           stroke="#FFFFFF", sw=2, so=0.8))
        items.append(P("M47,%s Q55,%s 63,%s" % (f(ey - 3), f(ey - 7), f(ey - 3)), stroke="#E84A3C", sw=3.5))
        items.append(L(21, ey - 2, 12, ey - 5, stroke="#E84A3C", sw=3.5))
        items.append(L(89, ey - 2, 98, ey - 5, stroke="#E84A3C", sw=3.5))
    if kind in DETAILS:
        items += DETAILS[kind]["face"](s, k, mood, ex, ey, my)
    s.add(items)
    return s


# ---- the fourth kinds: their own clothes, hair and face marks ------------------------------
# Each returns the items to draw over the shared parts; body_svg, arm_svg, head_svg and face_svg
# call them for the kinds listed in DETAILS. Every kind differs from the others of its
# restaurant in outline first (hair or hat), then in the colours of its clothes.

SILVER = "#B8C4CC"


def scallop_d(pts, r_scale=1.1):
    """A path through pts whose every stretch bulges outwards (pts run clockwise on screen)."""
    out = ["M%s,%s" % (f(pts[0][0]), f(pts[0][1]))]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        r = math.hypot(x1 - x0, y1 - y0) / 2 * r_scale
        out.append("A%s,%s 0 0 1 %s,%s" % (f(r), f(r), f(x1), f(y1)))
    return " ".join(out)


def teen_body(s, k, cx, hw):
    """Hoodie: the hood lying round the neck with orange headphones on it, drawstrings, a
    kangaroo pocket, a ribbed hem; sneakers with a teal sole stripe."""
    hood_col = darker(k["shirt"], 0.8)
    it = [P("M%s,12 Q%s,50 %s,12 L%s,12 Q%s,30 %s,12 Z" % (
        f(cx - 34), f(cx), f(cx + 34), f(cx + 20), f(cx), f(cx - 20)), fill=hood_col, stroke=OL, sw=3)]
    for sx in (-1, 1):
        x = cx + sx * 9
        it.append(P("M%s,28 C%s,36 %s,44 %s,52" % (f(x), f(x + sx), f(x + sx * 2), f(x + sx)), stroke="#FFFFFF", sw=3))
        it.append(R(x + sx - 2.5, 50, 5, 8, 2, fill="#FF8A3D", stroke=OL, sw=1.5))
    it.append(P("M%s,30 Q%s,14 %s,30" % (f(cx - 28), f(cx), f(cx + 28)), stroke=OL, sw=10))
    it.append(P("M%s,30 Q%s,14 %s,30" % (f(cx - 28), f(cx), f(cx + 28)), stroke="#4E5A61", sw=5))
    cup = s.lin([(0, "#FFB074"), (1, "#E8701F")])
    for sx in (-1, 1):
        it.append(E(cx + sx * 29, 33, 11, 13, fill=cup, stroke=OL))
        it.append(E(cx + sx * 29 - 3, 30, 3.5, 6, fill="#FFFFFF", fo=0.4))
    pocket = "M%s,64 L%s,64 L%s,90 L%s,90 Z" % (f(cx - 26), f(cx + 26), f(cx + 34), f(cx - 34))
    it.append(P(pocket, fill=darker(k["shirt"], 0.9), stroke=OL, sw=3))
    for sx in (-1, 1):
        it.append(P("M%s,66 Q%s,80 %s,90" % (f(cx + sx * 22), f(cx + sx * 24), f(cx + sx * 34)), stroke=OL, sw=2.5))
    it.append(R(cx - hw - 2, 88, 2 * hw + 4, 9, 4, fill=hood_col, stroke=OL, sw=3))
    for sx in (-1, 1):
        x = cx + sx * 20
        it.append(L(x - 16, 143, x + 16, 143, stroke="#2BB3A3", sw=3, cap="butt"))
    return it


def teen_head(s, k, hairg):
    """A big round afro puff, wider than the head, with a curly fringe."""
    n = 14
    rim = [(75 + 62 * math.cos(math.radians(-90 + 360 * i / n)), 64 + 54 * math.sin(math.radians(-90 + 360 * i / n)))
           for i in range(n + 1)]
    back = [P(scallop_d(rim) + " Z", fill=hairg, stroke=OL)]
    fringe_top = "M22,76 C20,40 44,24 75,24 C106,24 130,40 128,76"
    bottom = [(128 - 104 * t, 74 - 28 * math.sin(math.pi * t)) for t in (0, 0.2, 0.4, 0.6, 0.8, 1)]
    front = [P(fringe_top + " " + scallop_d(bottom).replace("M", "L", 1) + " Z", fill=hairg),
             P(scallop_d(bottom), stroke=OL)]
    back.append(P("M26,36 C32,22 44,14 58,10", stroke="#FFFFFF", sw=4, so=0.3))
    return back, front


def teen_face(s, k, mood, ex, ey, my):
    """Freckles over both cheeks."""
    return [C(x, y, 1.8, fill=darker(k["skin"], 0.7))
            for x, y in ((20, 44), (26, 49), (16, 50), (84, 44), (90, 49), (94, 43))]


def punk_body(s, k, cx, hw):
    """Leather jacket open over a white T-shirt with a red bolt, silver zip and shoulder studs,
    a studded belt, and torn knees."""
    jacket = k["shirt"]
    it = [P("M%s,14 L%s,14 L%s,96 L%s,96 Z" % (f(cx - 18), f(cx + 18), f(cx + 16), f(cx - 16)),
            fill="#F5F5F5", stroke=OL, sw=3)]
    it.append(PG([(cx + 4, 34), (cx - 9, 58), (cx - 1, 58), (cx - 6, 80), (cx + 9, 52), (cx + 1, 52), (cx + 7, 34)],
                 fill="#E84A3C", stroke=OL, sw=2.5))
    for sx in (-1, 1):
        it.append(PG([(cx + sx * 16, 14), (cx + sx * 32, 14), (cx + sx * 30, 28), (cx + sx * 18, 54)],
                     fill=lighter(jacket, 0.18), stroke=OL, sw=3))
        for i in range(3):
            it.append(C(cx + sx * (hw - 6 - i * 8), 22 + i * 1.5, 2.6, fill=SILVER, stroke=OL, sw=1.5))
    it.append(L(cx - 19, 56, cx - 18, 94, stroke=SILVER, sw=3, cap="butt"))
    it.append(R(cx - 22, 62, 7, 10, 2, fill=SILVER, stroke=OL, sw=1.5))
    it.append(R(cx - hw + 4, 84, 2 * hw - 8, 8, 3, fill="#2E1D14", stroke=OL, sw=2.5))
    for i in range(5):
        it.append(C(cx - hw + 14 + i * (2 * hw - 28) / 4, 88, 1.8, fill=SILVER))
    for sx in (-1, 1):
        x = cx + sx * 20
        it.append(E(x, 120, 7.5, 4.5, fill=k["skin"], stroke=OL, sw=2))
        it.append(L(x - 6, 120, x + 6, 120, stroke="#F5F5F5", sw=1.5))
    return it


def punk_arm(s, k, ex, bw, sleeve_end):
    """Studs on the cuff of the leather sleeve."""
    return [C(ex + dx, sleeve_end - 4.5, 2, fill=SILVER) for dx in (-7, 0, 7)]


def punk_head(s, k, hairg):
    """Pink hair in spikes all round the top of the head, the side ones standing out at the
    temples where the order bubble leaves them in sight; a hoop in one ear, a stud in the other."""
    spikes = s.lin([(0, lighter(k["hair"], 0.3)), (1, darker(k["hair"], 0.8))])
    ring = []
    step = 31.3
    for i in range(7):
        tip = 176 + i * step
        ring.append(ell_pt(HX, HY, 60, 60, tip - step / 2))
        reach = 71 + 3 * abs(math.sin(math.radians(tip)))
        ring.append(ell_pt(HX, HY, reach, reach, tip))
    ring.append(ell_pt(HX, HY, 60, 60, 176 + 6 * step + step / 2))
    back = [PG(ring, fill=spikes, stroke=OL)]
    for i in (1, 3, 5):
        tip = 176 + i * step
        a, b = ell_pt(HX, HY, 58, 58, tip - 4), ell_pt(HX, HY, 68, 68, tip - 2)
        back.append(L(a[0], a[1], b[0], b[1], stroke="#FFFFFF", sw=3, so=0.45))
    fringe = ("M22,78 C20,40 44,25 75,25 C106,25 130,40 128,78 L120,60 L110,66 L102,48 L90,58 L80,44 L70,58 "
              "L60,46 L50,64 L40,50 L30,64 Z")
    front = [P(fringe, fill=spikes, stroke=OL)]
    front.append(C(HX - 53, 104, 5.5, stroke=OL, sw=5))
    front.append(C(HX - 53, 104, 5.5, stroke=SILVER, sw=2.5))
    front.append(C(HX + 53, 100, 3, fill=SILVER, stroke=OL, sw=1.5))
    return back, front


def punk_face(s, k, mood, ex, ey, my):
    """A nick shaved into one brow and a stud in the nose."""
    x = ex[0]
    return [L(x + 1, ey - 22, x + 4, ey - 12, stroke=k["skin"], sw=2.5, cap="butt"),
            C(61.5, 48, 2, fill=SILVER, stroke=OL, sw=1.2)]


DETAILS = {
    "teen": dict(body=teen_body, head=teen_head, face=teen_face),
    "punk": dict(body=punk_body, arm=punk_arm, head=punk_head, face=punk_face),
}


# ---- order icons (80 x 80, 3 px outlines) --------------------------------------------------

SW = 3


def bun_grad(s):
    return s.lin([(0, "#F7C375"), (0.6, "#F2B25C"), (1, "#D98B3A")])


def burger_icon(tomato=False, sauce=None):
    s = SVG(80, 80)
    it = []
    # bottom bun
    it.append(P("M10,60 L70,60 L70,64 Q70,72 62,72 L18,72 Q10,72 10,64 Z", fill=s.lin([(0, "#E89A48"), (1, "#D98B3A")]),
                stroke=OL, sw=SW))
    # patty
    it.append(R(6, 48, 68, 14, 7, fill=s.lin([(0, "#9C5A34"), (1, "#74391E")]), stroke=OL, sw=SW))
    it.append(P("M13,52 L24,51 M44,51 L52,52", stroke="#B8774C", sw=2.5))
    y = 48  # top of the fillings so far
    if tomato:
        # two tomato slices sticking out on both sides
        for x0 in (6, 40):
            it.append(R(x0, 40, 34, 10, 5, fill="#E84A3C", stroke=OL, sw=SW))
            for dx in (8, 17, 26):
                it.append(E(x0 + dx, 45, 2.6, 2, fill="#FFD0C0", stroke="#B23A2E", sw=1))
        y = 40
    if sauce == "ketchup":
        # thick red layer with round drips hanging over the fillings
        d = ("M9,%s L71,%s L71,%s C70,%s 66,%s 64,%s C62,%s 60,%s 58,%s L58,%s A4.5,4.5 0 0 1 49,%s L49,%s "
             "C44,%s 38,%s 34,%s L34,%s A5,5 0 0 1 24,%s L24,%s C20,%s 12,%s 9,%s Z") % tuple(f(v) for v in (
                 y - 8, y - 8, y,
                 y + 2, y + 3, y + 3, y + 3, y + 3, y + 3, y + 9, y + 9, y + 3,
                 y + 3, y + 3, y + 3, y + 12, y + 12, y + 3, y + 3, y + 3, y))
        it.append(P(d, fill="#C62828", stroke=OL, sw=SW))
        it.append(E(27.5, y + 8, 1.4, 2, fill="#FFFFFF", fo=0.8))
        it.append(E(52, y + 6, 1.2, 1.6, fill="#FFFFFF", fo=0.8))
    top_y = y - (6 if sauce == "ketchup" else 2)
    bun = "M8,%s C8,16 22,10 40,10 C58,10 72,16 72,%s C72,%s 68,%s 64,%s L16,%s C12,%s 8,%s 8,%s Z" % (
        f(top_y - 2), f(top_y - 2), f(top_y + 1), f(top_y + 2), f(top_y + 2), f(top_y + 2), f(top_y + 2),
        f(top_y + 1), f(top_y - 2))
    it.append(P(bun, fill=bun_grad(s), stroke=OL, sw=SW))
    for x, yy, a in ((28, 17, -20), (42, 15, 10), (55, 20, 30), (36, 24, -5), (20, 25, -40), (50, 27, 15)):
        if yy < top_y - 6:
            it.append(E(x, yy, 3.2, 1.8, fill="#FFF1C9", stroke=OL, sw=1.2,
                        transform="rotate(%s %s %s)" % (a, x, yy)))
    it.append(P("M15,24 C17,19 21,15 26,13", stroke="#FFFFFF", sw=3.5, so=0.55))
    if sauce == "mustard":
        zz = [(10, top_y + 3)]
        for i in range(1, 9):
            zz.append((10 + i * 7.5, top_y + (10 if i % 2 else 3)))
        it.append(PL(zz, stroke=OL, sw=SW + 4.5))
        it.append(PL(zz, stroke="#F2B705", sw=4.5))
    s.add(it)
    return s


def hotdog_icon(sauce=None):
    s = SVG(80, 80)
    it = []
    g = bun_grad(s)
    # back half of the bun
    it.append(P("M8,40 C8,30 16,28 24,30 L56,30 C64,28 72,30 72,40 Z", fill="#E89A48", stroke=OL, sw=SW))
    # sausage
    it.append(R(3, 32, 74, 17, 8.5, fill=s.lin([(0, "#B5603A"), (1, "#8A4B2A")]), stroke=OL, sw=SW))
    it.append(P("M12,36 L30,35", stroke="#D88A60", sw=2.5))
    # front half
    it.append(P("M6,44 C6,40 10,40 14,42 C26,48 54,48 66,42 C70,40 74,40 74,44 C74,58 62,64 40,64 C18,64 6,58 6,44 Z",
                fill=g, stroke=OL, sw=SW))
    it.append(P("M14,52 C20,57 28,59 34,60", stroke="#FFFFFF", sw=3.5, so=0.5))
    if sauce == "ketchup":
        pts = [(8 + i * 2, 40 - 3.5 * math.sin(i * 2 * math.pi / 14)) for i in range(33)]
        d = smooth_d(pts, closed=False)
        it.append(P(d, stroke=OL, sw=SW + 5))
        it.append(P(d, stroke="#C62828", sw=5))
    elif sauce == "mustard":
        zz = [(9 + i * 6.2, 37 if i % 2 else 43) for i in range(11)]
        it.append(PL(zz, stroke=OL, sw=SW + 3.5))
        it.append(PL(zz, stroke="#F2B705", sw=3.5))
    s.add(it)
    return s


def cola_icon():
    s = SVG(80, 80)
    it = []
    glass = "M20,18 L60,18 L55,70 Q54,74 50,74 L30,74 Q26,74 25,70 Z"
    it.append(P("M46,26 L58,4", stroke=OL, sw=8.5))
    it.append(P("M46,26 L58,4", stroke="#FFFFFF", sw=4.5))
    for t in (0.2, 0.55, 0.9):
        x0, y0 = 46 + 12 * t, 26 - 22 * t
        it.append(L(x0 - 1.2, y0 + 2.8, x0 + 1.2, y0 - 2.8, stroke="#E84A3C", sw=4.5, cap="butt"))
    it.append(P("M21.5,28 L58.5,28 L55,70 Q54,74 50,74 L30,74 Q26,74 25,70 Z", fill=s.lin([(0, "#6B3A22"), (1, "#3B1F12")])))
    it.append(P("M20.6,22 C28,18 34,25 40,21 C46,18 52,25 59.4,22 L58.5,30 C50,32 30,32 21.5,30 Z", fill="#F5E6D3"))
    for x, y in ((33, 44), (46, 52)):
        it.append(R(x - 6, y - 6, 12, 12, 3, fill="#FFFFFF", fo=0.35, stroke="#FFFFFF", sw=1.5, so=0.6,
                    transform="rotate(15 %s %s)" % (x, y)))
    for x, y, r in ((30, 62, 1.8), (44, 66, 1.4), (50, 40, 1.6)):
        it.append(C(x, y, r, fill="#F5E6D3", fo=0.8))
    it.append(P(glass, stroke=OL, sw=SW))
    it.append(E(40, 18, 20, 2.5, fill="#FFFFFF", fo=0.4, stroke=OL, sw=2))
    it.append(P("M25,30 L28,66", stroke="#FFFFFF", sw=3.5, so=0.6))
    s.add(it)
    return s


def donut_icon(toppings):
    s = SVG(80, 80)
    k = 0.68
    sw = 3 / k
    inner = donut_parts(s, "done", sw=sw)
    for t in toppings:
        inner += topping_items(s, t, sw=sw)
    s.add(G(inner, transform="translate(%s %s) scale(%s)" % (f(40 - 56 * k), f(42 - 48 * k), f(k))))
    return s


def milkshake_icon():
    s = SVG(80, 80)
    k = 0.7
    s.add(G(milkshake_items(s, True), transform="translate(%s %s) scale(%s)" % (f(40 - 35 * k), f(2), f(k))))
    return s


ORDER_ICONS = {
    "order_burger_plain": lambda: burger_icon(),
    "order_burger_tomato": lambda: burger_icon(tomato=True),
    "order_burger_ketchup": lambda: burger_icon(sauce="ketchup"),
    "order_burger_tomato_ketchup": lambda: burger_icon(tomato=True, sauce="ketchup"),
    "order_burger_mustard": lambda: burger_icon(sauce="mustard"),
    "order_burger_tomato_mustard": lambda: burger_icon(tomato=True, sauce="mustard"),
    "order_hotdog_plain": lambda: hotdog_icon(),
    "order_hotdog_ketchup": lambda: hotdog_icon("ketchup"),
    "order_hotdog_mustard": lambda: hotdog_icon("mustard"),
    "order_cola": cola_icon,
    "order_donut_plain": lambda: donut_icon([]),
    "order_donut_chocolate": lambda: donut_icon(["chocolate"]),
    "order_donut_strawberry": lambda: donut_icon(["strawberry"]),
    "order_donut_chocolate_sprinkle": lambda: donut_icon(["chocolate", "sprinkle"]),
    "order_donut_strawberry_coconut": lambda: donut_icon(["strawberry", "coconut"]),
    "order_donut_chocolate_coconut": lambda: donut_icon(["chocolate", "coconut"]),
    "order_donut_strawberry_sprinkle": lambda: donut_icon(["strawberry", "sprinkle"]),
    "order_milkshake": milkshake_icon,
}


def write_all():
    for kind in KINDS:
        body_svg(kind).save(os.path.join(OUTDIR, "%s_body.svg" % kind))
        head_svg(kind).save(os.path.join(OUTDIR, "%s_head.svg" % kind))
        for mood in ("idle", "angry"):
            face_svg(kind, mood).save(os.path.join(OUTDIR, "%s_face_%s.svg" % (kind, mood)))
        for side in ("left", "right"):
            arm_svg(kind, side).save(os.path.join(OUTDIR, "%s_arm_%s.svg" % (kind, side)))
    for name, fn in ORDER_ICONS.items():
        fn().save(os.path.join(OUTDIR, name + ".svg"))


if __name__ == "__main__":
    write_all()
