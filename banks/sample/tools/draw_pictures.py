#!/usr/bin/python3
"""Draws the pictures of the sample bank (plane geometry, 9th-10th class) into ../pictures.

Every figure is drawn four times larger and scaled down, which smooths the lines. Line
drawings with few colours are stored as GIF, the shaded ones as JPEG. Coordinates below are
in pixels of the finished picture; y grows downwards.

Run with: /usr/bin/python3 banks/sample/tools/draw_pictures.py
then rebuild bank.json with make_bank.py (the picture boxes follow the picture sizes).
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "pictures")

SS = 4  # supersampling factor
FONT_DIRS = ["/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/dejavu"]
FONTS = {
    "serif": "LiberationSerif-Regular.ttf",
    "italic": "LiberationSerif-Italic.ttf",
    "bold": "LiberationSerif-Bold.ttf",
    "sans": "LiberationSans-Regular.ttf",
    "sansbold": "LiberationSans-Bold.ttf",
    "math": "DejaVuSerif.ttf",  # has the root, angle and one-half signs
    "mathitalic": "DejaVuSerif-Italic.ttf",
}

INK = (20, 30, 60)
BLUE = (30, 90, 200)
RED = (200, 40, 40)
GREEN = (20, 130, 60)
ORANGE = (230, 120, 20)
GREY = (120, 120, 130)
PALE_BLUE = (220, 232, 250)
PALE_YELLOW = (252, 244, 205)
PALE_GREEN = (222, 244, 222)
PALE_RED = (250, 222, 222)
PALE_ORANGE = (253, 230, 200)
WHITE = (255, 255, 255)


def font_path(name):
    for d in FONT_DIRS:
        p = os.path.join(d, FONTS[name])
        if os.path.exists(p):
            return p
    raise FileNotFoundError(FONTS[name])


_font_cache = {}


def font(name, size):
    key = (name, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(font_path(name), round(size * SS))
    return _font_cache[key]


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


def sub(p, q):
    return (p[0] - q[0], p[1] - q[1])


def mul(p, k):
    return (p[0] * k, p[1] * k)


def lerp(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def length(v):
    return math.hypot(v[0], v[1])


def unit(v):
    n = length(v)
    return (v[0] / n, v[1] / n)


def direction(deg):
    """Unit vector at deg degrees, counted anticlockwise as on paper (y grows downwards)."""
    r = math.radians(deg)
    return (math.cos(r), -math.sin(r))


def foot(p, a, b):
    """Foot of the perpendicular from p to the line ab."""
    ab = sub(b, a)
    t = ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / (ab[0] ** 2 + ab[1] ** 2)
    return lerp(a, b, t)


def centroid(*pts):
    return (sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts))


class Canvas:
    def __init__(self, w, h, bg=WHITE):
        self.w, self.h = w, h
        self.img = Image.new("RGB", (w * SS, h * SS), bg)
        self.d = ImageDraw.Draw(self.img)

    @staticmethod
    def _p(p):
        return (p[0] * SS, p[1] * SS)

    def gradient(self, top, bottom, y0=0, y1=None):
        y1 = self.h if y1 is None else y1
        for y in range(int(y0 * SS), int(y1 * SS)):
            t = (y - y0 * SS) / max(1, (y1 - y0) * SS - 1)
            c = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
            self.d.line([(0, y), (self.w * SS, y)], fill=c)

    def line(self, a, b, color=INK, width=1.6, dash=None):
        if dash:
            on, off = dash
            total = length(sub(b, a))
            s = 0.0
            while s < total:
                e = min(total, s + on)
                self.line(lerp(a, b, s / total), lerp(a, b, e / total), color, width)
                s = e + off
            return
        self.d.line([self._p(a), self._p(b)], fill=color, width=max(1, round(width * SS)))
        r = width * SS / 2
        for p in (a, b):  # round caps, so that joined segments meet cleanly
            x, y = self._p(p)
            self.d.ellipse([x - r, y - r, x + r, y + r], fill=color)

    def polyline(self, pts, color=INK, width=1.6, closed=True, dash=None):
        seq = list(pts) + ([pts[0]] if closed else [])
        for a, b in zip(seq, seq[1:]):
            self.line(a, b, color, width, dash)

    def fill(self, pts, color):
        self.d.polygon([self._p(p) for p in pts], fill=color)

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=1.0):
        self.d.rectangle([x0 * SS, y0 * SS, x1 * SS, y1 * SS], fill=fill,
                         outline=outline, width=round(width * SS) if outline else 0)

    def circle(self, c, r, color=INK, width=1.6, fill=None):
        x, y = self._p(c)
        R = r * SS
        self.d.ellipse([x - R, y - R, x + R, y + R], fill=fill,
                       outline=color if width else None, width=round(width * SS))

    def arc(self, c, r, start, end, color=INK, width=1.6):
        """Arc from start to end degrees, counted anticlockwise as on paper."""
        x, y = self._p(c)
        R = r * SS
        self.d.arc([x - R, y - R, x + R, y + R], -end, -start, fill=color,
                   width=round(width * SS))

    def dot(self, p, r=2.3, color=INK):
        self.circle(p, r, color, 0, fill=color)

    def angle(self, v, a, b, r=18, color=RED, width=1.4, fill=None, label=None,
              label_r=None, size=13, font_name="math", count=1):
        """Marks the angle avb (the one below 180 degrees); count arcs for equal angles."""
        ta = math.degrees(math.atan2(-(a[1] - v[1]), a[0] - v[0]))
        tb = math.degrees(math.atan2(-(b[1] - v[1]), b[0] - v[0]))
        if (tb - ta) % 360 > 180:
            ta, tb = tb, ta
        span = (tb - ta) % 360
        if fill:
            pts = [v] + [add(v, mul(direction(ta + span * i / 24), r)) for i in range(25)]
            self.fill(pts, fill)
        for i in range(count):
            self.arc(v, r - 3.5 * i, ta, ta + span, color, width)
        if label:
            mid = direction(ta + span / 2)
            self.text(add(v, mul(mid, label_r or r + 11)), label, size, color, font_name)

    def right_angle(self, v, a, b, s=9, color=INK, width=1.2):
        ua, ub = unit(sub(a, v)), unit(sub(b, v))
        p1 = add(v, mul(ua, s))
        p2 = add(p1, mul(ub, s))
        p3 = add(v, mul(ub, s))
        self.line(p1, p2, color, width)
        self.line(p2, p3, color, width)

    def ticks(self, a, b, count=1, color=INK, size=5, width=1.3):
        """Equal-length marks across the middle of segment ab."""
        m = lerp(a, b, 0.5)
        u = unit(sub(b, a))
        n = (-u[1], u[0])
        for i in range(count):
            c = add(m, mul(u, (i - (count - 1) / 2) * 4))
            self.line(add(c, mul(n, size)), sub(c, mul(n, size)), color, width)

    def text(self, p, s, size=14, color=INK, font_name="serif", anchor="mm"):
        self.d.text(self._p(p), s, fill=color, font=font(font_name, size), anchor=anchor)

    def label(self, p, s, away_from, dist=11, size=16, color=INK, font_name="italic"):
        """Puts a point's name beside it, on the side away from the given point."""
        u = unit(sub(p, away_from))
        self.text(add(p, mul(u, dist)), s, size, color, font_name)

    def side_label(self, a, b, s, inside, dist=11, size=14, color=INK, font_name="math",
                   t=0.5):
        """Puts a length beside segment ab, on the side away from the point inside."""
        m = lerp(a, b, t)
        u = unit(sub(b, a))
        n = (-u[1], u[0])
        if (inside[0] - m[0]) * n[0] + (inside[1] - m[1]) * n[1] > 0:
            n = mul(n, -1)
        self.text(add(m, mul(n, dist)), s, size, color, font_name)

    def save(self, name, colors=64):
        img = self.img.resize((self.w, self.h), Image.LANCZOS)
        path = os.path.join(OUT, name)
        if name.endswith(".gif"):
            img.convert("P", palette=Image.ADAPTIVE, colors=colors).save(path, optimize=True)
        else:
            img.save(path, quality=88, optimize=True, progressive=False)
        return path


# ----------------------------------------------------------------------------- pictures


def title():
    c = Canvas(216, 210)
    c.gradient((40, 70, 140), (150, 190, 240))
    # a faint grid like squared paper
    for x in range(0, 216, 12):
        c.line((x, 0), (x, 210), (90, 120, 185), 0.4)
    for y in range(0, 210, 12):
        c.line((0, y), (216, y), (90, 120, 185), 0.4)
    o, r = (108, 112), 62
    c.circle(o, r, (255, 235, 150), 2.2, fill=(60, 95, 170))
    a, b, d = add(o, mul(direction(105), r)), add(o, mul(direction(215), r)), \
        add(o, mul(direction(325), r))
    c.fill([a, b, d], (250, 250, 255))
    c.polyline([a, b, d], (200, 40, 40), 2.0)
    h = foot(a, b, d)
    c.line(a, h, BLUE, 1.4, dash=(4, 3))
    c.right_angle(h, d, a, 7, BLUE, 1.2)
    c.angle(b, d, a, 15, GREEN, 1.6)
    for p, n in ((a, "A"), (b, "B"), (d, "C")):
        c.dot(p, 2.6, (200, 40, 40))
        c.label(p, n, o, 11, 15, (255, 240, 170), "italic")
    c.text((108, 22), "ПЛАНИМЕТРИЯ", 21, WHITE, "sansbold")
    c.text((108, 191), "тест за 9. и 10. клас", 14, WHITE, "italic")
    c.save("title.jpg")


def tri_from_angles(a, ab, alpha, beta):
    """Triangle with A at a, B to the right at distance ab, angles alpha at A and beta at B."""
    b = (a[0] + ab, a[1])
    ac = ab * math.sin(math.radians(beta)) / math.sin(math.radians(180 - alpha - beta))
    return a, b, add(a, mul(direction(alpha), ac))


def q01():
    c = Canvas(210, 190)
    a, b, d = tri_from_angles((22, 165), 168, 50, 65)
    g = centroid(a, b, d)
    c.fill([a, b, d], PALE_BLUE)
    c.angle(a, b, d, 22, RED, fill=PALE_RED, label="50°", label_r=36)
    c.angle(b, d, a, 20, GREEN, fill=PALE_GREEN, label="65°", label_r=35)
    c.angle(d, a, b, 18, BLUE, label="?", label_r=31, size=16)
    c.polyline([a, b, d], INK, 1.8)
    for p, n in ((a, "A"), (b, "B"), (d, "C")):
        c.label(p, n, g, 12)
    c.save("q01.gif")


def q02():
    c = Canvas(210, 196)
    k = 17
    C = (44, 162)
    A = (44, 162 - 6 * k)
    B = (44 + 8 * k, 162)
    g = centroid(A, B, C)
    c.fill([A, B, C], PALE_YELLOW)
    c.polyline([A, B, C], INK, 1.8)
    c.right_angle(C, A, B, 11)
    c.side_label(A, C, "6 см", g, 20)
    c.side_label(C, B, "8 см", g, 14)
    c.side_label(A, B, "?", g, 14, 20, RED)
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, g, 12)
    c.save("q02.jpg")


def e02():
    c = Canvas(216, 216)
    u = 9
    C = (18 + 6 * u, 8 + 14 * u)
    A = add(C, (0, -6 * u))
    B = add(C, (8 * u, 0))
    sq_a = [C, A, add(A, (-6 * u, 0)), add(C, (-6 * u, 0))]
    sq_b = [C, B, add(B, (0, 8 * u)), add(C, (0, 8 * u))]
    sq_c = [A, B, add(B, (6 * u, -8 * u)), add(A, (6 * u, -8 * u))]
    c.fill(sq_a, PALE_GREEN)
    c.fill(sq_b, PALE_BLUE)
    c.fill(sq_c, PALE_ORANGE)
    c.fill([A, B, C], PALE_YELLOW)
    for s, col in ((sq_a, GREEN), (sq_b, BLUE), (sq_c, ORANGE)):
        c.polyline(s, col, 1.5)
    c.polyline([A, B, C], INK, 1.8)
    c.right_angle(C, A, B, 8)
    c.text(centroid(*sq_a), "36", 17, GREEN, "bold")
    c.text(centroid(*sq_b), "64", 17, BLUE, "bold")
    c.text(centroid(*sq_c), "100", 19, ORANGE, "bold")
    c.text((52, 20), "6² + 8² = 10²", 12, INK, "math")
    c.text((180, 185), "36 + 64", 13, INK, "math")
    c.text((180, 202), "= 100", 13, INK, "math")
    c.save("e02.gif")


def q03_points():
    C = (98, 22)
    A = (18, 172)
    B = (196, 172)
    M = lerp(C, A, 2 / 3)
    N = lerp(C, B, 2 / 3)
    return A, B, C, M, N


def q03():
    c = Canvas(214, 194)
    A, B, C, M, N = q03_points()
    g = centroid(A, B, C)
    c.fill([A, B, C], PALE_BLUE)
    c.polyline([A, B, C], INK, 1.8)
    c.line(M, N, RED, 1.8)
    c.text((98, 150), "MN || AB", 12, RED, "math")
    c.side_label(C, M, "4", g, 11)
    c.side_label(M, A, "2", g, 11)
    c.side_label(C, N, "6", g, 11)
    c.side_label(N, B, "?", g, 12, 17, RED)
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, g, 12)
    c.label(M, "M", N, 11)
    c.label(N, "N", M, 11)
    for p in (M, N):
        c.dot(p)
    c.save("q03.gif")


def e03():
    c = Canvas(214, 214)
    A, B, C, M, N = q03_points()
    A, B, C, M, N = (mul(add(p, (-98, -22)), 0.78) for p in (A, B, C, M, N))
    A, B, C, M, N = (add(p, (107, 24)) for p in (A, B, C, M, N))
    g = centroid(A, B, C)
    c.fill([A, B, C], PALE_BLUE)
    c.fill([C, M, N], PALE_ORANGE)
    c.polyline([A, B, C], BLUE, 1.8)
    c.polyline([C, M, N], ORANGE, 2.0)
    c.side_label(C, M, "4", g, 10, 13)
    c.side_label(M, A, "2", g, 10, 13)
    c.side_label(C, N, "6", g, 10, 13)
    c.side_label(N, B, "x", g, 10, 14, RED, "mathitalic")
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, g, 11, 15)
    c.label(M, "M", N, 10, 15)
    c.label(N, "N", M, 10, 15)
    c.text((107, 165), "CM : MA = CN : NB", 13, INK, "math")
    c.text((107, 184), "4 : 2 = 6 : x", 13, INK, "math")
    c.text((107, 203), "x = 6 · 2 : 4 = 3", 13, RED, "math")
    c.save("e03.jpg")


def q04():
    c = Canvas(214, 186)
    k = 14
    A = (15, 150)
    B = (15 + 13 * k, 150)
    H = (15 + 4 * k, 150)
    C = (H[0], 150 - 6 * k)
    g = centroid(A, B, C)
    c.fill([A, B, C], PALE_YELLOW)
    c.polyline([A, B, C], INK, 1.8)
    c.line(C, H, RED, 1.8)
    c.right_angle(C, A, B, 10)
    c.right_angle(H, B, C, 8, RED)
    c.text((H[0] - 9, 113), "?", 17, RED, "math")
    c.text((lerp(A, H, 0.5)[0], 164), "4", 14, INK, "math")
    c.text((lerp(H, B, 0.5)[0], 164), "9", 14, INK, "math")
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, g, 12)
    c.text((H[0], 178), "H", 15, INK, "italic")
    c.save("q04.jpg")


def tri_sas(a, ab, ac, alpha):
    """A at a, B to the right at distance ab, C at distance ac with angle alpha at A."""
    return a, (a[0] + ab, a[1]), add(a, mul(direction(alpha), ac))


def q07():
    c = Canvas(214, 190)
    A, B, C = tri_sas((18, 163), 8 * 22, 5 * 22, 60)
    g = centroid(A, B, C)
    c.fill([A, B, C], PALE_GREEN)
    c.angle(A, B, C, 20, RED, fill=PALE_RED, label="60°", label_r=34)
    c.polyline([A, B, C], INK, 1.8)
    c.side_label(A, B, "8 см", g, 12)
    c.side_label(A, C, "5 см", g, 18)
    c.side_label(B, C, "?", g, 13, 19, RED)
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, g, 12)
    c.save("q07.gif")


def e07():
    # authored box 4560 x 4200 twips: the picture is 300 x 276 pixels inside a 60-twip frame
    c = Canvas(300, 276)
    A, B, C = tri_sas((22, 176), 8 * 32, 5 * 32, 60)
    H = (C[0], A[1])
    g = centroid(A, B, C)
    c.fill([A, H, C], PALE_RED)
    c.fill([H, B, C], PALE_BLUE)
    c.polyline([A, B, C], INK, 1.8)
    c.line(C, H, GREEN, 1.6, dash=(5, 3))
    c.right_angle(H, B, C, 9, GREEN)
    c.angle(A, B, C, 20, RED, label="60°", label_r=33)
    c.side_label(A, C, "5", g, 12)
    c.side_label(A, H, "2,5", g, 12)
    c.side_label(H, B, "5,5", g, 12)
    c.side_label(B, C, "7", g, 13, 16, RED)
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, g, 12)
    c.text((H[0] + 1, A[1] + 26), "H", 15, GREEN, "italic")
    c.text((150, 218), "CH² = 5² − 2,5² = 18,75", 13, INK, "math")
    c.text((150, 238), "BC² = CH² + HB² = 18,75 + 30,25 = 49", 13, INK, "math")
    c.text((150, 259), "BC = 7 см", 14, RED, "math")
    c.save("e07.gif")


def on_circle(o, r, deg):
    return add(o, mul(direction(deg), r))


def q08():
    c = Canvas(210, 210)
    o, r = (105, 103), 84
    B, C, A = on_circle(o, r, -120), on_circle(o, r, -60), on_circle(o, r, 112)
    g = centroid(A, B, C)
    c.circle(o, r, BLUE, 1.6, fill=(240, 246, 255))
    c.fill([A, B, C], PALE_YELLOW)
    c.polyline([A, B, C], INK, 1.8)
    c.angle(A, B, C, 24, RED, label="30°", label_r=60, size=12)
    c.line(o, C, GREEN, 1.4, dash=(4, 3))
    c.side_label(o, C, "R", B, 9, 15, GREEN, "mathitalic", t=0.45)
    c.dot(o)
    c.text(add(o, (10, -6)), "O", 14, INK, "italic")
    c.text(add(lerp(B, C, 0.5), (0, -10)), "6 см", 13, INK, "math")
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, o, 10, 15)
    c.save("q08.jpg")


def e09():
    c = Canvas(214, 196)
    k = 18
    C = (18, 118)
    B = (C[0] + 6 * k, C[1])
    A = add(C, mul(direction(30), 10 * k))
    H = (A[0], C[1])
    g = centroid(A, B, C)
    c.line(B, H, GREY, 1.2, dash=(4, 3))
    c.fill([A, B, C], PALE_GREEN)
    c.polyline([A, B, C], INK, 1.8)
    c.line(A, H, RED, 1.6, dash=(5, 3))
    c.right_angle(H, C, A, 8, RED)
    c.angle(C, B, A, 30, BLUE, label="30°", label_r=44, size=12)
    c.side_label(C, B, "a = 6", g, 12, 13, INK, "math")
    c.side_label(C, A, "b = 10", g, 12, 13, INK, "math")
    c.text((A[0] - 12, 78), "h", 16, RED, "mathitalic")
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, g, 11, 15)
    c.text(add(H, (0, 13)), "H", 14, RED, "italic")
    c.text((107, 156), "h = b · sin 30° = 10 · ½ = 5", 12, INK, "math")
    c.text((107, 180), "S = ½ · a · h = ½ · 6 · 5 = 15", 12, RED, "math")
    c.save("e09.jpg")


def e10():
    c = Canvas(400, 380, (252, 252, 248))
    k = 16
    B = (60, 236)
    C = (B[0] + 14 * k, B[1])
    H = (B[0] + 5 * k, B[1])
    A = (H[0], B[1] - 12 * k)
    g = centroid(A, B, C)
    c.fill([A, B, H], PALE_BLUE)
    c.fill([A, H, C], PALE_GREEN)
    c.polyline([A, B, C], INK, 2.0)
    c.line(A, H, RED, 1.8, dash=(6, 4))
    c.right_angle(H, C, A, 10, RED)
    c.side_label(A, B, "13", g, 14, 17)
    c.side_label(A, C, "15", g, 14, 17)
    c.side_label(B, H, "5", g, 13, 16)
    c.side_label(H, C, "9", g, 13, 16)
    c.text((A[0] + 14, 150), "12", 17, RED, "math")
    c.text(((B[0] + C[0]) / 2, B[1] + 34), "BC = 14", 15, INK, "math")
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, g, 13, 19)
    c.text(add(H, (0, 15)), "H", 16, RED, "italic")
    c.rect(255, 22, 392, 110, fill=(255, 250, 225), outline=ORANGE, width=1.2)
    c.text((323, 40), "Херонова", 16, ORANGE, "bold")
    c.text((323, 60), "формула", 16, ORANGE, "bold")
    c.text((323, 88), "S = √p(p−a)(p−b)(p−c)", 11, INK, "math")
    c.text((200, 298), "p = (13 + 14 + 15) : 2 = 21", 15, INK, "math")
    c.text((200, 322), "S = √(21 · 8 · 7 · 6) = √7056 = 84", 15, INK, "math")
    c.text((200, 350), "проверка: S = ½ · 14 · 12 = 84", 15, RED, "math")
    c.save("e10.gif")


def q11_points(o=(105, 108), r=84):
    A, B = on_circle(o, r, -145), on_circle(o, r, -35)
    C = on_circle(o, r, 100)
    return o, r, A, B, C


def q11():
    c = Canvas(210, 212)
    o, r, A, B, C = q11_points()
    c.circle(o, r, BLUE, 1.6, fill=(244, 248, 255))
    c.angle(o, A, B, 16, GREEN, fill=PALE_GREEN, label="110°", label_r=30, size=12)
    c.line(o, A, GREEN, 1.6)
    c.line(o, B, GREEN, 1.6)
    c.angle(C, A, B, 24, RED, fill=PALE_RED, label="?", label_r=37, size=16)
    c.line(C, A, INK, 1.8)
    c.line(C, B, INK, 1.8)
    c.dot(o)
    c.text(add(o, (0, -11)), "O", 14, INK, "italic")
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.dot(p)
        c.label(p, n, o, 11, 15)
    c.save("q11.gif")


def e11():
    c = Canvas(210, 218)
    o, r, A, B, C = q11_points((105, 98), 78)
    c.circle(o, r, BLUE, 1.4, fill=(244, 248, 255))
    c.arc(o, r, -145, -35, ORANGE, 4.0)
    c.angle(o, A, B, 16, GREEN, fill=PALE_GREEN)
    c.line(o, A, GREEN, 1.6)
    c.line(o, B, GREEN, 1.6)
    c.angle(C, A, B, 24, RED, fill=PALE_RED, label="55°", label_r=38, size=12)
    c.line(C, A, INK, 1.8)
    c.line(C, B, INK, 1.8)
    c.dot(o)
    c.text(add(o, (0, -11)), "O", 14, INK, "italic")
    c.text(add(o, (0, 30)), "110°", 12, GREEN, "math")
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.dot(p)
        c.label(p, n, o, 11, 15)
    c.text((105, 205), "∠ACB = ∠AOB : 2 = 55°", 13, RED, "math")
    c.save("e11.jpg")


def q12():
    c = Canvas(214, 170)
    k = 9
    o, r = (58, 92), 5 * k
    P = (o[0] + 13 * k, o[1])
    T = on_circle(o, r, math.degrees(math.acos(5 / 13)))
    c.circle(o, r, BLUE, 1.6, fill=(240, 246, 255))
    c.fill([o, T, P], PALE_YELLOW)
    c.line(o, P, INK, 1.6)
    c.line(o, T, GREEN, 1.8)
    c.line(P, add(P, mul(sub(T, P), 1.25)), RED, 1.8)
    c.right_angle(T, o, P, 8)
    g = centroid(o, T, P)
    c.side_label(o, T, "5", g, 10, 14, GREEN)
    c.side_label(o, P, "13", g, 11, 14)
    c.side_label(T, P, "?", g, 12, 17, RED)
    for p, n, away in ((o, "O", P), (T, "T", o), (P, "P", o)):
        c.dot(p)
        c.label(p, n, away, 11, 15)
    c.save("q12.jpg")


def q14():
    c = Canvas(214, 164)
    k = 12.5
    A, B = (24, 132), (24 + 14 * k, 132)
    D, C = (70, 132 - 5 * k), (70 + 6 * k, 132 - 5 * k)
    H = (D[0], A[1])
    g = centroid(A, B, C, D)
    c.fill([A, B, C, D], PALE_BLUE)
    c.polyline([A, B, C, D], INK, 1.8)
    c.line(D, H, RED, 1.5, dash=(4, 3))
    c.right_angle(H, B, D, 7, RED)
    c.text((D[0] + 18, (D[1] + H[1]) / 2), "5 см", 13, RED, "math")
    c.side_label(A, B, "14 см", g, 22, 13)
    c.side_label(D, C, "6 см", g, 12, 13)
    for p, n in ((A, "A"), (B, "B"), (C, "C"), (D, "D")):
        c.label(p, n, g, 11, 15)
    c.save("q14.gif")


def rhombus(k, o):
    return (o[0] - 12 * k, o[1]), (o[0], o[1] - 5 * k), (o[0] + 12 * k, o[1]), \
        (o[0], o[1] + 5 * k)


def q15():
    c = Canvas(214, 196)
    o = (107, 92)
    A, B, C, D = rhombus(7.2, o)
    c.fill([A, B, C, D], PALE_GREEN)
    c.polyline([A, B, C, D], INK, 1.8)
    c.line(A, C, BLUE, 1.3, dash=(5, 3))
    c.line(B, D, BLUE, 1.3, dash=(5, 3))
    c.right_angle(o, C, B, 7, BLUE)
    c.side_label(A, B, "?", o, 12, 17, RED)
    for p, n in ((A, "A"), (B, "B"), (C, "C"), (D, "D")):
        c.label(p, n, o, 10, 15)
    c.text((o[0] + 10, o[1] + 10), "O", 13, BLUE, "italic")
    c.text((107, 168), "AC = 24 см,  BD = 10 см", 13, INK, "math")
    c.save("q15.jpg")


def e15():
    c = Canvas(214, 196)
    o = (107, 92)
    A, B, C, D = rhombus(7.2, o)
    c.fill([A, B, C, D], (240, 240, 240))
    c.polyline([A, B, C, D], GREY, 1.2)
    c.line(A, C, GREY, 1.0, dash=(5, 3))
    c.line(B, D, GREY, 1.0, dash=(5, 3))
    c.fill([A, B, o], PALE_ORANGE)
    c.polyline([A, B, o], ORANGE, 2.0)
    c.right_angle(o, A, B, 7)
    g = centroid(A, B, o)
    c.side_label(A, o, "12", g, 10, 14)
    c.side_label(B, o, "5", g, 8, 14)
    c.side_label(A, B, "13", g, 12, 15, RED)
    for p, n in ((A, "A"), (B, "B"), (C, "C"), (D, "D")):
        c.label(p, n, o, 10, 15)
    c.text((o[0] + 10, o[1] + 10), "O", 13, INK, "italic")
    c.text((107, 164), "AB² = 12² + 5² = 169", 13, INK, "math")
    c.text((107, 184), "AB = 13 см", 13, RED, "math")
    c.save("e15.gif")


def q16_points(k=17, origin=(20, 165)):
    B = origin
    C = (B[0] + 10 * k, B[1])
    x = (100 * k * k + 64 * k * k - 144 * k * k) / (2 * 10 * k)
    y = math.sqrt((8 * k) ** 2 - x * x)
    A = (B[0] + x, B[1] - y)
    L = lerp(B, C, 0.4)
    return A, B, C, L


def q16():
    c = Canvas(214, 192)
    A, B, C, L = q16_points()
    g = centroid(A, B, C)
    c.fill([A, B, C], PALE_BLUE)
    c.polyline([A, B, C], INK, 1.8)
    c.line(A, L, RED, 1.8)
    c.angle(A, B, L, 26, RED, count=1)
    c.angle(A, L, C, 34, RED, count=2)
    c.side_label(A, B, "8", g, 11)
    c.side_label(A, C, "12", g, 11)
    c.side_label(B, L, "?", g, 12, 17, RED)
    c.text((150, 30), "BC = 10 см", 13, INK, "math")
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, g, 11)
    c.label(L, "L", A, 11)
    c.dot(L)
    c.save("q16.gif")


def e16():
    c = Canvas(214, 214)
    A, B, C, L = q16_points()
    g = centroid(A, B, C)
    c.fill([A, B, L], PALE_GREEN)
    c.fill([A, L, C], PALE_ORANGE)
    c.polyline([A, B, C], INK, 1.6)
    c.line(B, L, GREEN, 3.2)
    c.line(L, C, ORANGE, 3.2)
    c.line(A, L, RED, 1.8)
    c.angle(A, B, L, 26, RED)
    c.angle(A, L, C, 34, RED, count=2)
    c.side_label(A, B, "8", g, 11, 14, GREEN)
    c.side_label(A, C, "12", g, 11, 14, ORANGE)
    c.side_label(B, L, "4", g, 12, 15, GREEN)
    c.side_label(L, C, "6", g, 12, 15, ORANGE)
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, g, 11)
    c.label(L, "L", A, 11)
    c.text((150, 26), "BL : LC = 8 : 12", 12, INK, "math")
    c.text((150, 44), "= 2 : 3", 12, INK, "math")
    c.text((107, 204), "BL = 10 · 2 : 5 = 4 см", 13, RED, "math")
    c.save("e16.jpg")


def e18():
    c = Canvas(210, 210)
    o, r = (105, 105), 88
    pts = [on_circle(o, r, 60 * i) for i in range(6)]
    c.circle(o, r, BLUE, 1.4, fill=(244, 248, 255))
    for i in range(6):
        c.fill([o, pts[i], pts[(i + 1) % 6]], PALE_YELLOW if i % 2 else PALE_GREEN)
        c.line(o, pts[i], GREY, 1.0)
    c.polyline(pts, INK, 1.8)
    c.polyline([o, pts[0], pts[1]], RED, 2.0)
    c.angle(o, pts[0], pts[1], 14, RED, label="60°", label_r=27, size=11)
    c.side_label(pts[0], pts[1], "4", o, 10, 15, RED)
    c.side_label(o, pts[0], "R", pts[1], 9, 15, RED, "mathitalic")
    c.dot(o)
    c.text(add(o, (-10, 8)), "O", 14, INK, "italic")
    c.save("e18.gif")


def q19():
    c = Canvas(400, 380)
    ground = 320
    c.gradient((150, 200, 250), (225, 240, 255), 0, ground)
    c.rect(0, ground, 400, 380, fill=(110, 170, 80))
    c.gradient((110, 170, 80), (80, 135, 60), ground, 380)
    # brick wall on the right
    wall = 300
    c.rect(wall, 20, 400, ground, fill=(180, 90, 60))
    for row, y in enumerate(range(20, ground, 14)):
        c.line((wall, y), (400, y), (225, 210, 190), 1.0)
        for x in range(wall + (0 if row % 2 else 14), 400, 28):
            c.line((x, y), (x, min(y + 14, ground)), (225, 210, 190), 1.0)
    c.rect(wall - 2, 20, wall + 2, ground, fill=(120, 60, 40))
    c.circle((60, 55), 22, (255, 210, 60), 0, fill=(255, 220, 80))  # the sun
    k = 43
    F = (wall - 3 * k, ground)
    T = (wall, ground - 3 * math.sqrt(3) * k)
    # the ladder: two rails and rungs
    u = unit(sub(T, F))
    n = (-u[1], u[0])
    off = mul(n, 7)
    for s in (1, -1):
        c.line(add(F, mul(off, s)), add(T, mul(off, s)), (120, 70, 20), 3.4)
    for i in range(1, 12):
        p = lerp(F, T, i / 12)
        c.line(add(p, off), sub(p, off), (150, 95, 40), 2.4)
    c.angle(F, (wall, ground), T, 34, WHITE, 2.0, label="60°", label_r=52, size=17)
    c.text(add(lerp(F, T, 0.45), mul(n, -28)), "6 м", 19, INK, "bold")
    # height arrow along the wall
    x = wall + 22
    c.line((x, T[1]), (x, ground), WHITE, 2.0)
    for y, s in ((T[1], 1), (ground, -1)):
        c.line((x, y), (x - 6, y + 10 * s), WHITE, 2.0)
        c.line((x, y), (x + 6, y + 10 * s), WHITE, 2.0)
    c.rect(x + 8, 160, x + 62, 194, fill=WHITE, outline=INK, width=1.0)
    c.text((x + 35, 177), "h = ?", 17, RED, "math")
    c.right_angle((wall, ground), F, T, 12, WHITE, 1.6)
    c.save("q19.jpg")


def e19():
    c = Canvas(214, 196)
    k = 24
    F = (20, 150)
    W = (F[0] + 3 * k, F[1])
    T = (W[0], F[1] - 3 * math.sqrt(3) * k)
    g = centroid(F, W, T)
    c.fill([F, W, T], PALE_YELLOW)
    c.polyline([F, W, T], INK, 1.8)
    c.line(F, T, (150, 95, 40), 3.0)
    c.right_angle(W, F, T, 9)
    c.angle(F, W, T, 18, RED, label="60°", label_r=30, size=12)
    c.side_label(F, T, "6 м", g, 14, 14)
    c.side_label(F, W, "3 м", g, 11, 13)
    c.side_label(W, T, "h", g, 10, 17, RED, "mathitalic")
    c.text((160, 40), "h = 6 · sin 60°", 12, INK, "math")
    c.text((160, 62), "= 3√3", 12, INK, "math")
    c.text((160, 84), "≈ 5,2 м", 13, RED, "math")
    c.text((107, 180), "3² + h² = 6²", 12, GREY, "math")
    c.save("e19.jpg")


def q22_points():
    A, B, C = (84, 18), (20, 158), (192, 158)
    M, N, P = lerp(B, C, 0.5), lerp(A, C, 0.5), lerp(A, B, 0.5)
    G = centroid(A, B, C)
    return A, B, C, M, N, P, G


def q22():
    c = Canvas(214, 194)
    A, B, C, M, N, P, G = q22_points()
    c.fill([A, B, C], PALE_BLUE)
    c.polyline([A, B, C], INK, 1.8)
    c.line(B, N, GREY, 1.1, dash=(4, 3))
    c.line(C, P, GREY, 1.1, dash=(4, 3))
    c.line(A, M, RED, 1.8)
    c.ticks(B, M, 1)
    c.ticks(M, C, 1)
    c.dot(G, 2.8, RED)
    c.text(add(G, (-13, 0)), "G", 15, RED, "italic")
    c.text(add(lerp(A, G, 0.5), (-11, 0)), "?", 17, RED, "math")
    c.text((160, 40), "AM = 12 см", 13, INK, "math")
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, G, 11)
    c.text(add(M, (0, 14)), "M", 15, INK, "italic")
    c.save("q22.gif")


def e22():
    c = Canvas(214, 214)
    A, B, C, M, N, P, G = q22_points()
    c.fill([A, B, C], (240, 244, 250))
    c.fill([G, A, B], PALE_ORANGE)
    c.fill([G, M, N], PALE_GREEN)
    c.polyline([A, B, C], INK, 1.6)
    c.line(B, N, GREY, 1.1)
    c.line(C, P, GREY, 1.1, dash=(4, 3))
    c.line(A, G, RED, 2.6)
    c.line(G, M, BLUE, 2.6)
    c.line(M, N, GREEN, 1.6, dash=(4, 3))
    c.dot(G, 2.8, INK)
    c.text(add(G, (-13, 0)), "G", 15, INK, "italic")
    c.side_label(A, G, "8", C, 9, 15, RED)
    c.side_label(G, M, "4", C, 8, 15, BLUE, t=0.7)
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, G, 11)
    c.text(add(M, (0, 14)), "M", 15, INK, "italic")
    c.label(N, "N", B, 10, 15)
    c.text((107, 200), "AG : GM = 2 : 1", 13, INK, "math")
    c.text((160, 40), "MN || AB", 12, GREEN, "math")
    c.save("e22.gif")


def e23():
    c = Canvas(214, 200)
    k = 17
    C = (24, 160)
    A = (C[0], C[1] - 6 * k)
    B = (C[0] + 8 * k, C[1])
    r = 2 * k
    Ic = (C[0] + r, C[1] - r)
    c.fill([Ic, A, B], PALE_BLUE)
    c.fill([Ic, B, C], PALE_GREEN)
    c.fill([Ic, C, A], PALE_ORANGE)
    c.polyline([A, B, C], INK, 1.8)
    c.circle(Ic, r, RED, 1.6)
    for p in (A, B, C):
        c.line(Ic, p, GREY, 1.0)
    for a, b in ((A, B), (B, C), (C, A)):
        c.line(Ic, foot(Ic, a, b), RED, 1.4, dash=(3, 2))
    c.right_angle(C, A, B, 8)
    c.dot(Ic, 2.4, RED)
    c.text(add(Ic, (10, -3)), "I", 14, RED, "italic")
    c.text(add(lerp(Ic, foot(Ic, B, C), 0.5), (8, 0)), "r", 14, RED, "mathitalic")
    c.side_label(A, C, "6", Ic, 10)
    c.side_label(C, B, "8", Ic, 11)
    c.side_label(A, B, "10", Ic, 12)
    for p, n in ((A, "A"), (B, "B"), (C, "C")):
        c.label(p, n, Ic, 11, 15)
    c.text((165, 30), "S = p · r", 14, INK, "math")
    c.text((165, 52), "24 = 12 · r", 13, INK, "math")
    c.text((165, 74), "r = 2", 14, RED, "math")
    c.save("e23.jpg")


def main():
    os.makedirs(OUT, exist_ok=True)
    for draw in (title, q01, q02, q03, q04, q07, q08, q11, q12, q14, q15, q16, q19, q22,
                 e02, e03, e07, e09, e10, e11, e15, e16, e18, e19, e22, e23):
        draw()
    total = sum(os.path.getsize(os.path.join(OUT, f)) for f in os.listdir(OUT))
    print(f"{len(os.listdir(OUT))} pictures, {total // 1024} KB in {OUT}")


if __name__ == "__main__":
    main()
