#!/usr/bin/env python3
"""Draws the two images compiled into the plug-in.

    python3 tools/make_resources.py

writes resources/logo.png (1937 x 616, RGBA) and resources/background.png
(1281 x 1228, RGB). Standard library only and fully deterministic, so the
artwork can be regenerated and reviewed like any other source.
"""

import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

LOGO_SIZE = (1937, 616)
BACKGROUND_SIZE = (1281, 1228)


def hex_rgb(value):
    return ((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0


GOLD = hex_rgb(0xD4A017)
LIGHT_GOLD = hex_rgb(0xF0C040)
CREAM = hex_rgb(0xF0E8D0)
GREY = hex_rgb(0x7A7E8C)
DARK_GOLD = hex_rgb(0x96660C)
PALE_GOLD = hex_rgb(0xFDEEC0)

# The same stops as the editor's diagonal gold, so the artwork matches the
# panel borders drawn on top of it.
GOLD_STOPS = ((0.0, DARK_GOLD), (0.28, GOLD), (0.5, PALE_GOLD), (0.72, GOLD), (1.0, DARK_GOLD))


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    return (lerp(c0[0], c1[0], t), lerp(c0[1], c1[1], t), lerp(c0[2], c1[2], t))


def ramp(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return stops[-1][1]


def smoothstep(e0, e1, x):
    t = (x - e0) / (e1 - e0)
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return t * t * (3.0 - 2.0 * t)


class Lcg:
    """Tiny fixed generator: the output must not depend on Python's random."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0


# ---------------------------------------------------------------- canvas


class Canvas:
    """Float channels in 0..1; with alpha the colour is kept premultiplied."""

    def __init__(self, width, height, alpha):
        self.w, self.h = width, height
        n = width * height
        self.r = [0.0] * n
        self.g = [0.0] * n
        self.b = [0.0] * n
        self.a = [0.0] * n if alpha else None

    def blend_span(self, y, x0, covs, colour, opacity=1.0):
        """Paints one row of coverage values starting at x0.

        colour is an (r, g, b) tuple or a function (x, y) -> (r, g, b)."""
        if y < 0 or y >= self.h:
            return
        w = self.w
        r, g, b, a = self.r, self.g, self.b, self.a
        const = not callable(colour)
        if const:
            cr, cg, cb = colour
        base = y * w
        for i, c in enumerate(covs):
            if c <= 0.0:
                continue
            x = x0 + i
            if x < 0 or x >= w:
                continue
            k = c * opacity
            if k > 1.0:
                k = 1.0
            if not const:
                cr, cg, cb = colour(x + 0.5, y + 0.5)
            j = base + x
            q = 1.0 - k
            r[j] = r[j] * q + cr * k
            g[j] = g[j] * q + cg * k
            b[j] = b[j] * q + cb * k
            if a is not None:
                a[j] = a[j] * q + k

    def rows8(self, dither):
        """Yields 8-bit rows; the dither keeps the dark gradients free of bands."""
        w = self.w
        for y in range(self.h):
            base = y * w
            trow = dither[(y & 63) * 64:(y & 63) * 64 + 64]
            out = bytearray(w * (4 if self.a is not None else 3))
            o = 0
            for x in range(w):
                j = base + x
                n = trow[x & 63]
                if self.a is not None:
                    al = self.a[j]
                    if al <= 0.0:
                        out[o:o + 4] = b"\0\0\0\0"
                        o += 4
                        continue
                    inv = 1.0 / al
                    vals = (self.r[j] * inv, self.g[j] * inv, self.b[j] * inv, al)
                else:
                    vals = (self.r[j], self.g[j], self.b[j])
                for v in vals:
                    v = int(v * 255.0 + n)
                    out[o] = 0 if v < 0 else 255 if v > 255 else v
                    o += 1
            yield bytes(out)


def dither_tile(seed):
    rng = Lcg(seed)
    return [0.5 + (rng.next() - rng.next()) * 0.5 for _ in range(64 * 64)]


def write_png(path, width, height, rows, alpha):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        raw.extend(row)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


# ---------------------------------------------------------- polygon fill


def signed_area(poly):
    s = 0.0
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        s += x0 * y1 - x1 * y0
    return s


def fill_polygons(canvas, polys, colour, opacity=1.0, sub=5):
    """Fills the union of polygons (non-zero rule) with anti-aliased edges.

    Every polygon is turned the same way round first, so overlapping strokes
    merge instead of cancelling. Coverage is exact along each sub-scanline
    and sampled `sub` times vertically."""
    edges = []
    for poly in polys:
        if len(poly) < 3:
            continue
        if signed_area(poly) < 0:
            poly = poly[::-1]
        for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
            if y0 == y1:
                continue
            d = 1
            if y0 > y1:
                x0, y0, x1, y1, d = x1, y1, x0, y0, -1
            edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), d))
    if not edges:
        return
    edges.sort()
    ymin = max(0, int(math.floor(edges[0][0])))
    ymax = min(canvas.h, int(math.ceil(max(e[1] for e in edges))))
    xmin = max(0, int(math.floor(min(min(e[2], e[2] + e[3] * (e[1] - e[0])) for e in edges))))
    xmax = min(canvas.w, int(math.ceil(max(max(e[2], e[2] + e[3] * (e[1] - e[0])) for e in edges))) + 1)
    span_w = xmax - xmin
    if span_w <= 0:
        return
    weight = 1.0 / sub
    nxt = 0
    active = []
    for py in range(ymin, ymax):
        direct = [0.0] * (span_w + 2)
        diff = [0.0] * (span_w + 2)
        touched = False
        for s in range(sub):
            sy = py + (s + 0.5) / sub
            while nxt < len(edges) and edges[nxt][0] <= sy:
                active.append(edges[nxt])
                nxt += 1
            active = [e for e in active if e[1] > sy]
            xs = [(e[2] + (sy - e[0]) * e[3], e[4]) for e in active if e[0] <= sy]
            if not xs:
                continue
            xs.sort()
            wind = 0
            start = 0.0
            for x, d in xs:
                if wind == 0:
                    start = x
                wind += d
                if wind == 0 and x > start:
                    a = min(max(start - xmin, 0.0), span_w)
                    b = min(max(x - xmin, 0.0), span_w)
                    ia, ib = int(a), int(b)
                    touched = True
                    if ia == ib:
                        direct[ia] += (b - a) * weight
                    else:
                        direct[ia] += (ia + 1 - a) * weight
                        diff[ia + 1] += weight
                        diff[ib] -= weight
                        direct[ib] += (b - ib) * weight
        if not touched:
            continue
        covs = []
        run = 0.0
        for i in range(span_w):
            run += diff[i]
            covs.append(run + direct[i])
        canvas.blend_span(py, xmin, covs, colour, opacity)


def rect(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def quad_segment(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def disc(cx, cy, r, n=24):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def annulus(cx, cy, r_out, r_in, a0=0.0, a1=2 * math.pi, n=None):
    """An annular sector as convex quads (angles in radians, y downwards)."""
    if n is None:
        n = max(8, int(abs(a1 - a0) * r_out / 6))
    quads = []
    for i in range(n):
        t0 = a0 + (a1 - a0) * i / n
        t1 = a0 + (a1 - a0) * (i + 1) / n
        c0, s0, c1, s1 = math.cos(t0), math.sin(t0), math.cos(t1), math.sin(t1)
        quads.append([(cx + r_out * c0, cy + r_out * s0), (cx + r_out * c1, cy + r_out * s1),
                      (cx + r_in * c1, cy + r_in * s1), (cx + r_in * c0, cy + r_in * s0)])
    return quads


def polyline(points, width):
    polys = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        polys.append(quad_segment(x0, y0, x1, y1, width))
    for x, y in points[1:-1]:
        polys.append(disc(x, y, width / 2, 12))
    return polys


# -------------------------------------------------------------- lettering
#
# Geometric capitals built on a cap height of 1. Diagonals are parallelograms
# with level ends, so V, A, N and Y end flush with the cap line and baseline.


def slant(xt, yt, xb, yb, w_h):
    """A stroke from a top centre to a bottom centre with horizontal width w_h."""
    h = w_h / 2
    return [(xt - h, yt), (xt + h, yt), (xb + h, yb), (xb - h, yb)]


def horizontal_width(sw, dx, dy):
    return sw * math.hypot(dx, dy) / abs(dy)


def glyph(ch, sw):
    """Returns (advance, polygons) in cap-height units."""
    if ch == " ":
        return 0.45, []
    if ch == "V":
        w = 0.86
        h = horizontal_width(sw, w / 2, 1.0)
        return w, [slant(h / 2, 0, w / 2, 1, h), slant(w - h / 2, 0, w / 2, 1, h)]
    if ch == "A":
        w = 0.86
        h = horizontal_width(sw, w / 2, 1.0)
        bar_y = 0.64
        xc = w / 2 + (h / 2 - w / 2) * (bar_y + sw * 0.4)
        return w, [slant(w / 2, 0, h / 2, 1, h), slant(w / 2, 0, w - h / 2, 1, h),
                   rect(xc, bar_y, w - 2 * xc, sw * 0.8)]
    if ch == "N":
        w = 0.78
        h = horizontal_width(sw, w - sw, 1.0)
        return w, [rect(0, 0, sw, 1), rect(w - sw, 0, sw, 1), slant(h / 2, 0, w - h / 2, 1, h)]
    if ch == "T":
        w = 0.76
        return w, [rect(0, 0, w, sw), rect(w / 2 - sw / 2, 0, sw, 1)]
    if ch == "E":
        w = 0.6
        return w, [rect(0, 0, sw, 1), rect(0, 0, w, sw), rect(0, 0.5 - sw / 2, w * 0.86, sw),
                   rect(0, 1 - sw, w, sw)]
    if ch == "F":
        w = 0.58
        return w, [rect(0, 0, sw, 1), rect(0, 0, w, sw), rect(0, 0.5 - sw / 2, w * 0.86, sw)]
    if ch == "L":
        w = 0.56
        return w, [rect(0, 0, sw, 1), rect(0, 1 - sw, w, sw)]
    if ch == "I":
        return sw, [rect(0, 0, sw, 1)]
    if ch == "R":
        w = 0.7
        bowl = 0.54
        rr = bowl / 2
        xb = w - rr - 0.02
        polys = [rect(0, 0, sw, 1), rect(0, 0, xb, sw), rect(0, bowl - sw, xb, sw)]
        polys += annulus(xb, rr, rr, rr - sw, -math.pi / 2, math.pi / 2, 40)
        leg_top = bowl - sw / 2
        h = horizontal_width(sw, w - xb, 1 - leg_top)
        polys.append(slant(xb - 0.04, leg_top, w - h / 2, 1, h))
        return w, polys
    if ch == "D":
        w = 0.78
        xd = w - 0.5
        return w, [rect(0, 0, sw, 1), rect(0, 0, xd, sw), rect(0, 1 - sw, xd, sw)] + \
            annulus(xd, 0.5, 0.5, 0.5 - sw, -math.pi / 2, math.pi / 2, 48)
    if ch == "C":
        w = 0.92
        a = math.radians(42)
        return w, annulus(0.5, 0.5, 0.5, 0.5 - sw, a, 2 * math.pi - a, 72)
    if ch == "O":
        return 1.0, annulus(0.5, 0.5, 0.5, 0.5 - sw, 0, 2 * math.pi, 80)
    if ch == "Q":
        h = horizontal_width(sw, 0.3, 0.36)
        return 1.0, annulus(0.5, 0.5, 0.5, 0.5 - sw, 0, 2 * math.pi, 80) + \
            [slant(0.66, 0.7, 0.96, 1.06, h)]
    if ch == "U":
        w = 0.78
        r = w / 2
        return w, [rect(0, 0, sw, 1 - r), rect(w - sw, 0, sw, 1 - r)] + \
            annulus(r, 1 - r, r, r - sw, 0, math.pi, 48)
    if ch == "Y":
        w = 0.84
        mid = 0.54
        h = horizontal_width(sw, w / 2, mid)
        return w, [slant(h / 2, 0, w / 2, mid, h), slant(w - h / 2, 0, w / 2, mid, h),
                   rect(w / 2 - sw / 2, mid - 0.02, sw, 1 - mid + 0.02)]
    raise ValueError("no glyph for %r" % ch)


# Pairs whose diagonals would leave a visible hole at even spacing.
KERNING = {"VA": -0.16, "AV": -0.16, "TA": -0.08, "AT": -0.08, "LT": -0.1, "RV": -0.04}


def layout_text(text, cap, sw, tracking):
    """Returns (width, polygons at origin) of a line of capitals `cap` pixels high."""
    polys = []
    x = 0.0
    for i, ch in enumerate(text):
        adv, shapes = glyph(ch, sw)
        for p in shapes:
            polys.append([(x + px * cap, py * cap) for px, py in p])
        x += adv * cap
        if i + 1 < len(text):
            x += tracking * cap + KERNING.get(text[i:i + 2], 0.0) * cap
    return x, polys


def moved(polys, dx, dy):
    return [[(x + dx, y + dy) for x, y in p] for p in polys]


def gold_fill(x0, y0, x1, y1):
    """The diagonal gold across a box, softened by a faint vertical sheen."""
    dx, dy = x1 - x0, y1 - y0
    norm = dx * dx + dy * dy

    def colour(x, y):
        t = ((x - x0) * dx + (y - y0) * dy) / norm
        c = ramp(GOLD_STOPS, t)
        v = (y - y0) / dy
        shade = 1.0 - 0.16 * v
        return (c[0] * shade, c[1] * shade, c[2] * shade)
    return colour


# ------------------------------------------------------------------ emblem


def emblem(cx, cy, R):
    """Ring with twelve key ticks around a sine burst: a dial that finds a pitch."""
    outer = annulus(cx, cy, R, R * 0.93)
    inner = annulus(cx, cy, R * 0.78, R * 0.755)
    ticks = []
    for i in range(12):
        a = -math.pi / 2 + i * math.pi / 6
        c, s = math.cos(a), math.sin(a)
        if i == 0:
            # The marked key: a small diamond in place of a tick.
            m = R * 0.855
            d = R * 0.055
            ticks.append([(cx + c * (m + d * 1.3), cy + s * (m + d * 1.3)),
                          (cx - s * d + c * m, cy + c * d + s * m),
                          (cx + c * (m - d * 1.3), cy + s * (m - d * 1.3)),
                          (cx + s * d + c * m, cy - c * d + s * m)])
            continue
        r0, r1 = R * 0.81, R * (0.895 if i % 3 == 0 else 0.865)
        ticks.append(quad_segment(cx + c * r0, cy + s * r0, cx + c * r1, cy + s * r1,
                                  R * (0.03 if i % 3 == 0 else 0.02)))
    wave = []
    span = R * 0.66
    n = 160
    for i in range(n + 1):
        u = -1.0 + 2.0 * i / n
        env = math.cos(u * math.pi / 2) ** 2
        wave.append((cx + u * span, cy - R * 0.34 * env * math.cos(u * math.pi * 3.0)))
    line = polyline(wave, R * 0.045)
    axis = [rect(cx - R * 0.7, cy - R * 0.006, R * 1.4, R * 0.012)]
    return outer + inner + ticks, line, axis


# -------------------------------------------------------------------- logo


def make_logo():
    w, h = LOGO_SIZE
    canvas = Canvas(w, h, alpha=True)

    R = 262.0
    ecx, ecy = 36.0 + R, h / 2.0
    frame, wave, axis = emblem(ecx, ecy, R)
    box = (ecx - R, ecy - R, ecx + R, ecy + R)
    fill_polygons(canvas, axis, GOLD, 0.35)
    fill_polygons(canvas, frame, gold_fill(*box))
    fill_polygons(canvas, wave, gold_fill(*box))

    left = ecx + R + 70.0
    right = w - 40.0
    cap = 196.0
    width, word = layout_text("VANTREL", cap, 0.125, 0.24)
    scale = (right - left) / width
    if scale < 1.0:
        cap *= scale
        width, word = layout_text("VANTREL", cap, 0.125, 0.24)
    tag_cap = cap * 0.21
    tag_w, tag = layout_text("FREQUENCY FINDER", tag_cap, 0.11, 0.62)
    gap = cap * 0.34
    top = (h - (cap + gap + tag_cap)) / 2.0
    x0 = left + (right - left - width) / 2.0
    fill_polygons(canvas, moved(word, x0, top), gold_fill(x0, top, x0 + width, top + cap))

    rule_y = top + cap + gap / 2.0
    rule_h = max(2.0, cap * 0.014)
    fill_polygons(canvas, [rect(x0, rule_y - rule_h / 2, width, rule_h)],
                  gold_fill(x0, rule_y - 10, x0 + width, rule_y + 10), 0.7)
    tx = x0 + (width - tag_w) / 2.0
    ty = top + cap + gap
    fill_polygons(canvas, moved(tag, tx, ty), CREAM, 0.92)
    return canvas


# -------------------------------------------------------------- background


def ring(canvas, cx, cy, r, width, colour, opacity):
    """Anti-aliased circle outline, touching only the pixels near the line."""
    hw = max(width, 1.0) / 2.0
    fade = min(width, 1.0)
    reach = r + hw + 1.0
    inner = r - hw - 1.0
    for y in range(max(0, int(cy - reach)), min(canvas.h, int(cy + reach) + 1)):
        dy = y + 0.5 - cy
        if abs(dy) > reach:
            continue
        xo = math.sqrt(reach * reach - dy * dy)
        spans = []
        if inner > 0 and abs(dy) < inner:
            xi = math.sqrt(inner * inner - dy * dy)
            spans = [(cx - xo, cx - xi), (cx + xi, cx + xo)]
        else:
            spans = [(cx - xo, cx + xo)]
        for a, b in spans:
            x0 = max(0, int(a))
            x1 = min(canvas.w, int(b) + 2)
            covs = []
            for x in range(x0, x1):
                d = abs(math.hypot(x + 0.5 - cx, dy) - r)
                c = hw + 0.5 - d
                covs.append(0.0 if c <= 0 else fade if c >= 1 else c * fade)
            canvas.blend_span(y, x0, covs, colour, opacity)


def segment(canvas, x0, y0, x1, y1, width, colour, opacity):
    """Anti-aliased straight line with round ends."""
    hw = max(width, 1.0) / 2.0
    fade = min(width, 1.0)
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1.0
    pad = hw + 1.0
    for y in range(max(0, int(min(y0, y1) - pad)), min(canvas.h, int(max(y0, y1) + pad) + 1)):
        yc = y + 0.5
        if abs(dy) > 1e-9:
            xl = x0 + (yc - y0) * dx / dy
            spread = pad * math.sqrt(ll) / abs(dy)
            a, b = xl - spread, xl + spread
        else:
            a, b = -1e9, 1e9
        a = max(a, min(x0, x1) - pad, 0)
        b = min(b, max(x0, x1) + pad, canvas.w - 1)
        if b < a:
            continue
        xs = int(a)
        covs = []
        for x in range(xs, int(b) + 1):
            px, py = x + 0.5 - x0, yc - y0
            t = (px * dx + py * dy) / ll
            t = 0.0 if t < 0 else 1.0 if t > 1 else t
            d = math.hypot(px - t * dx, py - t * dy)
            c = hw + 0.5 - d
            covs.append(0.0 if c <= 0 else fade if c >= 1 else c * fade)
        canvas.blend_span(y, xs, covs, colour, opacity)


def glow(canvas, cx, cy, radius, colour, strength):
    """Soft radial light, added only inside its circle."""
    cr, cg, cb = colour
    w = canvas.w
    R, G, B = canvas.r, canvas.g, canvas.b
    inv = 1.0 / (radius * radius)
    for y in range(max(0, int(cy - radius)), min(canvas.h, int(cy + radius) + 1)):
        dy = y + 0.5 - cy
        rem = radius * radius - dy * dy
        if rem <= 0:
            continue
        half = math.sqrt(rem)
        base = y * w
        dyy = dy * dy
        for x in range(max(0, int(cx - half)), min(w, int(cx + half) + 1)):
            dx = x + 0.5 - cx
            q = 1.0 - (dx * dx + dyy) * inv
            if q <= 0:
                continue
            k = strength * q * q
            j = base + x
            R[j] += (cr - R[j]) * k
            G[j] += (cg - G[j]) * k
            B[j] += (cb - B[j]) * k


def flower_of_life(canvas, cx, cy, g, width, colour, opacity, rings=2):
    """Circles of radius g on a triangular lattice within rings * g of the centre."""
    for row in range(-rings, rings + 1):
        for col in range(-rings - 1, rings + 2):
            px = cx + (col + row / 2.0) * g
            py = cy + row * 0.8660254 * g
            if math.hypot(px - cx, py - cy) <= rings * g + 0.5:
                ring(canvas, px, py, g, width, colour, opacity)
    ring(canvas, cx, cy, (rings + 0.5) * g, width, colour, opacity)


def make_background():
    W, H = BACKGROUND_SIZE
    canvas = Canvas(W, H, alpha=False)
    R, G, B = canvas.r, canvas.g, canvas.b
    fy = lambda f: f * H
    fx = lambda f: f * W

    # Base: deep navy at the top settling into near-black, with a vignette
    # folded into the same pass.
    sky = ((0.0, hex_rgb(0x15132E)), (0.35, hex_rgb(0x0E0C22)), (0.62, hex_rgb(0x120F28)),
           (0.84, hex_rgb(0x09080F)), (1.0, hex_rgb(0x050409)))
    vcx, vcy = W * 0.5, H * 0.5
    vr2 = vcx * vcx + vcy * vcy
    col_term = [((x + 0.5 - vcx) ** 2) / vr2 for x in range(W)]
    for y in range(H):
        cr, cg, cb = ramp(sky, (y + 0.5) / H)
        row_term = ((y + 0.5 - vcy) ** 2) / vr2
        base = y * W
        for x in range(W):
            d = col_term[x] + row_term
            v = 1.0 - 0.55 * (d - 0.3) / 0.7 if d > 0.3 else 1.0
            j = base + x
            R[j] = cr * v
            G[j] = cg * v
            B[j] = cb * v

    m = min(W, H)
    glow(canvas, fx(0.06), fy(0.16), 0.6 * m, hex_rgb(0x3A2A7A), 0.16)
    glow(canvas, fx(0.95), fy(0.20), 0.5 * m, hex_rgb(0x2A4A8A), 0.10)
    glow(canvas, fx(0.92), fy(0.94), 0.5 * m, GOLD, 0.04)
    glow(canvas, fx(0.08), fy(0.95), 0.5 * m, hex_rgb(0x8A3A8A), 0.07)
    glow(canvas, fx(0.5), fy(0.55), 0.62 * m, GOLD, 0.03)

    # Stars only in the open margins, never under text or controls.
    calm = [(0.04, 0.215, 0.96, 0.295), (0.04, 0.295, 0.96, 0.415), (0.04, 0.415, 0.96, 0.57),
            (0.04, 0.565, 0.96, 0.78), (0.04, 0.775, 0.96, 0.925), (0.04, 0.925, 0.96, 0.965),
            (0.2, 0.17, 0.8, 0.215)]
    rng = Lcg(0x5ACE0D99)
    stars = 0
    while stars < 190:
        sx, sy, bright, size, tint = rng.next(), rng.next(), rng.next(), rng.next(), rng.next()
        sy = 0.125 + sy * 0.86
        if any(x0 <= sx <= x1 and y0 <= sy <= y1 for x0, y0, x1, y1 in calm):
            continue
        stars += 1
        colour = LIGHT_GOLD if tint > 0.7 else CREAM
        rad = 0.6 + 1.1 * size
        fill_polygons(canvas, [disc(fx(sx), fy(sy), rad, 10)], colour, 0.08 + 0.3 * bright * bright, sub=3)

    # Sacred geometry, kept near the threshold of visibility: a dial of rings
    # and spokes with a flower of life at its heart, centred on the finder.
    gcx, gcy = fx(0.5), fy(0.58)
    rho = 0.44 * m
    line_gold = mix(GOLD, PALE_GOLD, 0.2)
    for k in range(1, 6):
        ring(canvas, gcx, gcy, rho * k / 5, 1.3, line_gold, 0.045)
    for i in range(12):
        a = i * math.pi / 6 - math.pi / 2
        ex, ey = gcx + rho * math.cos(a), gcy + rho * math.sin(a)
        segment(canvas, gcx + rho * 0.2 * math.cos(a), gcy + rho * 0.2 * math.sin(a), ex, ey, 1.0,
                line_gold, 0.035)
        fill_polygons(canvas, [disc(ex, ey, 3.2, 12)], line_gold, 0.12, sub=3)
    flower_of_life(canvas, gcx, gcy, 0.16 * rho, 1.2, line_gold, 0.05)
    # Outer seed-of-life petals just beyond the dial, fainter still.
    for i in range(6):
        a = i * math.pi / 3 - math.pi / 2
        ring(canvas, gcx + rho * math.cos(a), gcy + rho * math.sin(a), rho, 1.0, line_gold, 0.018)

    # Corner ornaments under the footer row.
    a = 0.05 * m
    for ox in (1.25 * a, W - 1.25 * a):
        flower_of_life(canvas, ox, H - 1.25 * a, 0.5 * a, 1.1, GOLD, 0.1)

    # Title band with its wordmark.
    band = round(0.119 * H)
    for y in range(band):
        t = y / band
        c = mix(hex_rgb(0x1C1A26), hex_rgb(0x121119), t)
        base = y * W
        for x in range(W):
            j = base + x
            R[j], G[j], B[j] = c
    glow(canvas, fx(0.5), 0, 0.12 * H * 1.2, GOLD, 0.06)
    glow(canvas, fx(0.15), band * 0.5, band * 1.3, GOLD, 0.05)
    # Hairline texture in the band: faint diagonal engraving lines.
    step = 9
    for k in range(-band // step, W // step + 1):
        x0 = k * step
        segment(canvas, x0, band - 4, x0 + band, -4, 1.0, GOLD, 0.018)

    rule = max(4, round(4.0 * H / 720.0))
    rule_top = band - rule
    fill_polygons(canvas, [rect(0, rule_top, W, rule)], gold_fill(0, rule_top, W, band), 1.0, sub=2)
    fill_polygons(canvas, [rect(0, band, W, 2)], (0.0, 0.0, 0.0), 0.45, sub=2)
    # A second, finer rule below, fading towards the sides.
    fine_y = band + 7
    fade = lambda x, y: mix(DARK_GOLD, GOLD, 1.0 - abs(x / W - 0.5) * 2)
    fill_polygons(canvas, [rect(fx(0.08), fine_y, fx(0.84), 1.2)], fade, 0.35)
    for dxs in (fx(0.08), fx(0.92)):
        d = 3.5
        fill_polygons(canvas, [[(dxs, fine_y + 0.6 - d), (dxs + d, fine_y + 0.6), (dxs, fine_y + 0.6 + d),
                                (dxs - d, fine_y + 0.6)]], GOLD, 0.5)

    # Brand mark at the top left, inside the logo's click area.
    mark_r = band * 0.30
    mcx, mcy = fx(0.04) + mark_r + 4, rule_top * 0.5
    frame, wave, axis = emblem(mcx, mcy, mark_r)
    box = (mcx - mark_r, mcy - mark_r, mcx + mark_r, mcy + mark_r)
    fill_polygons(canvas, axis, GOLD, 0.3)
    fill_polygons(canvas, frame, gold_fill(*box))
    fill_polygons(canvas, wave, gold_fill(*box))
    cap = band * 0.235
    width, word = layout_text("VANTREL", cap, 0.13, 0.26)
    wx = mcx + mark_r + band * 0.18
    wy = mcy - cap * 0.72
    fill_polygons(canvas, moved(word, wx, wy + 2), (0.0, 0.0, 0.0), 0.5)
    fill_polygons(canvas, moved(word, wx, wy), gold_fill(wx, wy, wx + width, wy + cap))
    tcap = cap * 0.3
    tw, tag = layout_text("FREQUENCY FINDER", tcap, 0.12, 0.55)
    fill_polygons(canvas, moved(tag, wx + (width - tw) / 2, wy + cap + cap * 0.42), GREY, 0.95)

    # Right of the band: the twelve keys as a quiet row of dots, one lit.
    dots_y = mcy
    dx0 = fx(0.96) - 11 * band * 0.11
    for i in range(12):
        px = dx0 + i * band * 0.11
        lit = i == 0
        r = band * (0.026 if lit else 0.016)
        fill_polygons(canvas, [disc(px, dots_y, r, 16)], LIGHT_GOLD if lit else GOLD,
                      0.9 if lit else 0.35)

    # Frame: a gold line at the edge and a hairline inside it, with small
    # diamonds where the hairline turns.
    edge = max(3.0, 1.6 * H / 720.0)
    gold_all = gold_fill(0, 0, W, H)
    fill_polygons(canvas, [rect(0, 0, W, edge), rect(0, H - edge, W, edge), rect(0, 0, edge, H),
                           rect(W - edge, 0, edge, H)], gold_all, 0.55, sub=2)
    inset = 9.0
    hl = 1.1
    fill_polygons(canvas, [rect(inset, band + 14, hl, H - band - 14 - inset),
                           rect(W - inset - hl, band + 14, hl, H - band - 14 - inset),
                           rect(inset, H - inset - hl, W - 2 * inset, hl)], gold_all, 0.3)
    for px, py in ((inset + hl / 2, band + 14), (W - inset - hl / 2, band + 14),
                   (inset + hl / 2, H - inset - hl / 2), (W - inset - hl / 2, H - inset - hl / 2)):
        d = 4.0
        fill_polygons(canvas, [[(px, py - d), (px + d, py), (px, py + d), (px - d, py)]], GOLD, 0.55)
    return canvas


def main():
    out = os.path.join(ROOT, "resources")
    os.makedirs(out, exist_ok=True)
    tile = dither_tile(0x0BADF00D)
    logo = make_logo()
    write_png(os.path.join(out, "logo.png"), logo.w, logo.h, logo.rows8(tile), alpha=True)
    background = make_background()
    write_png(os.path.join(out, "background.png"), background.w, background.h,
              background.rows8(tile), alpha=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
