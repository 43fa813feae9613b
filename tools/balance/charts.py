"""Line charts as plain SVG for the balance report (no plotting library on the build machine)."""

GRID, PANEL, EDGE, INK = "#ecdcc0", "#fff8ec", "#e8d5b5", "#3b2a1e"


def fmt(v):
    if v is None:
        return "–"
    return str(int(v)) if float(v).is_integer() else "%.1f" % v


def nice_step(ymax):
    raw = ymax / 6
    mag = 10 ** len(str(int(raw))) / 10 if raw >= 1 else 1
    for m in (1, 2, 2.5, 5, 10):
        if raw <= m * mag:
            return m * mag
    return 10 * mag


class Series:
    """One line (or a row of dots with markers=True) of a panel."""

    def __init__(self, label, colour, values, dash=None, markers=False):
        self.label, self.colour, self.values, self.dash, self.markers = label, colour, values, dash, markers


def panel(x0, y0, w, h, title, xs, series, ylabel, xlabel="level", ymax=None, ticks_every=1):
    """A line chart of series over the labels xs; returns SVG elements and the y of a value."""
    out = ['<g font-family="DejaVu Sans, sans-serif" font-size="13" fill="%s">' % INK,
           '<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="%s" stroke="%s"/>' % (x0, y0, w, h, PANEL, EDGE),
           '<text x="%d" y="%d" font-size="16" font-weight="bold">%s</text>' % (x0 + 16, y0 + 26, title)]
    left, right, top, bottom = x0 + 64, x0 + w - 20, y0 + 44, y0 + h - 80
    if ymax is None:
        ymax = max([v for s in series for v in s.values if v is not None] + [1])

    def px(i):
        return left + (right - left) * (i / max(len(xs) - 1, 1))

    def py(v):
        return bottom - (bottom - top) * (v / ymax)

    step, v = nice_step(ymax), 0
    while v <= ymax + 1e-9:
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="%s"/>' % (left, right, py(v), py(v), GRID))
        out.append('<text x="%d" y="%.1f" text-anchor="end">%s</text>' % (left - 6, py(v) + 4, fmt(v)))
        v += step
    for i, x in enumerate(xs):
        if i % ticks_every == 0 or i == len(xs) - 1:
            out.append('<text x="%.1f" y="%d" text-anchor="middle">%s</text>' % (px(i), bottom + 18, x))
    out.append('<text x="%d" y="%d" text-anchor="middle">%s</text>' % ((left + right) // 2, bottom + 36, xlabel))
    out.append('<text x="%d" y="%d" transform="rotate(-90 %d %d)" text-anchor="middle">%s</text>' % (
        x0 + 18, (top + bottom) // 2, x0 + 18, (top + bottom) // 2, ylabel))
    lx, ly = left, bottom + 48
    for s in series:
        pts = [(px(i), py(v)) for i, v in enumerate(s.values) if v is not None]
        if s.markers:
            out += ['<circle cx="%.1f" cy="%.1f" r="3" fill="%s"/>' % (a, b, s.colour) for a, b in pts]
        else:
            d = ' stroke-dasharray="%s"' % s.dash if s.dash else ""
            out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-linejoin="round"%s/>' % (
                " ".join("%.1f,%.1f" % p for p in pts), s.colour, d))
        width = 18 + 7 * len(s.label) + 18  # about 7 px a character at 13 px
        if lx + width > right:
            lx, ly = left, ly + 16
        out.append('<rect x="%d" y="%d" width="14" height="4" fill="%s"/>' % (lx, ly, s.colour))
        out.append('<text x="%d" y="%d">%s</text>' % (lx + 18, ly + 6, s.label))
        lx += width
    out.append("</g>")
    return out, px, py


def svg(width, height, elements):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (
        width, height, width, height) + "\n".join(elements) + "\n</svg>\n")
