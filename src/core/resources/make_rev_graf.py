#!/usr/bin/env python3
"""Writes rev_graf.txt, the effect tables of the picture reveal.

Every table tells, for each cell of a 10 x 10 grid (row by row from the top-left cell), the
step 1..100 on which the reveal draws that cell. A table is written here as the order in
which its cells are drawn; the figures are built from a few shapes (rows, rings, diagonals,
small bitmaps) so that each one reads as the name it carries.

    python3 make_rev_graf.py            # rewrites rev_graf.txt beside this script

The program compiles rev_graf.txt in; this script is only how the file was made.
"""

import math
import os
import sys

N = 10
CELLS = [(r, c) for r in range(N) for c in range(N)]
CENTRE = (N - 1) / 2  # 4.5: the grid's centre falls between cells

DESCRIPTIONS = [
    "1 - запълване по редове - всеки ред започва е ляво;  отгоре надолу",
    "2 - запълване по редове - всеки ред започва едясно;  отгоре надолу",
    "3 - запълване по редове - всеки ред започва е ляво; отдолу нагоре",
    "4 - запълване по редове - всеки ред започва едясно; отдолу нагоре",
    "5 - запълване по редове - всеки ред започва е ляво;  отгоре надолу",
    "6 - запълване по редове - всеки ред започва едясно;  отгоре надолу",
    "7 - запълване по редове - всеки ред започва е ляво;  отгоре надолу",
    "8 - запълване по редове - всеки ред започва едясно;  отгоре надолу",
    "9 запълване колона, ред, при достигане на средата, развиване по спирала",
    "10 9 - запълване по редове - всеки нечетен ред започва е ляво, всеки четен вдясно",
    "11 10 - запълване по редове - всеки нечетен ред започва вдясно, всеки четен вляво",
    "12 11 - запълване през колона",
    "13 11 - запълване по редове отдолу-нагоре - всеки четен ред започва е ляво, всеки нечетен вдясно",
    "14 -12 - запълване по редове  отдолу-нагоре - всеки четен ред започва вдясно, всеки неетен вляво",
    "15 0 - запълване по основните диагонали",
    "16  - 1 - запълване - пясъчен часовник",
    "17 - 2 завиваща се спирала",
    "18 - 3 - развиваща се спирала",
    "19 - 4 - от горен ляв ъгъл, началото на реда е горе",
    "20 - 5 - от горен ляв ъгъл, началото на реда се променя, т.е. Номерацията върви последователно",
    "21 - 6 - от горен десен ъгъл, началото на реда е горе",
    "22 - 7 - от горен десен ъгъл, началото на реда се променя, т.е. Номерацията върви последователно",
    "23 - 8 - от долен ляв ъгъл, началото на реда е горе",
    "24 - 9 - от долен ляв ъгъл, началото на реда се променя, т.е. Номерацията върви последователно",
    "25 - 10 - горен ляв - долен десен ъгъл",
    "26 - 11 - горен десен - долен ляв ъгъл",
    "27 - 12 - от 4-те ъгъла към вътрешността",
    "28 - 13 - големи чували с начало горен ляв ъгъл",
    "29 - 14 - от вътрешността към 4-те ъгъла",
    "30 - 15 от външните страни средите",
    "31 - 16 - големи централни кръстове",
    "32 - 17 - запълване по 4-отделни квадрата",
    "33 - 18 - хоризонтални вълни",
    "34 - 19 - вертикални вълни",
    "35 - 20 - отделни квадрати по 4 начало център",
    "36 - 21 - моите инициали",
    "37 - 22 - малки нарастващи квадрати от 4-те ъгъла",
    "38 - 23 - квадрати от центъра към 4-те ъгъла",
    "39 - 24 - централен квадрат 4х4, по основни диагонали",
    "40 - 25 - централен квадрат 4х4, нараства до централен кръст, и продължава с нарастващи квадрати от 4-те ъгъла",
    "41 - 26 - централен пясъчен часовник - започва отгоре",
    "42 - 27 - запълване по 4-те основни триъгълници",
    "43 - 28 - по 4-те основни квадрата по часовникова стрелка",
    "44 - 29 - по 4-те основни квадрата, тръгвам по центъра и обикалям по основен диагонал",
    "45 - 30 - буквата Ш се изчертава първо",
    "46 - 31 - две хоризонтални насрешни стрелки",
    "47 - 32 - в началото 4 малки кръста, покрива след това ромб",
    "48 - 33 - тръгва от средата, разделя прозореца на 4 квадрата, прави затворническа решетка",
    "49 -  34 - dyrwo",
    "50 - 35 - debela tlysta bukwa sigma",
    "51 - 36 - dwta znaka po-golqmo I rawno I po-malko I rawno",
    "52 - 37 - trojka stawa shestica, posle osmica",
    "53 - 38 - 4 kwadrata sys strana =3 chasti",
    "54 - 39 - wloveni kwadrati",
    "55 - 40 hanojski kuli",
    "56 - 41 - chasha sys stolche",
    "57 - 42 - neshko kato lirata na pechkata ot parnoto",
    "58 - 43 - gyba s petna",
    "59 - 44 - zybci na kula",
    "60 - 45 - trizybec",
    "61 - 46 - mnovestwo rombowe",
    "62 - 47 - zapylwane s malki kwadrati",
    "63 - 48 - wpisani kwadrati sys styrchashi kraisha",
    "64 - 49 - poluotworen prozorec",
    "65 - 50 - poluusmiwka",
    "66 - 51 - bukwata Z mnogokratno",
]

HEADER_ROWS = [
    "66",
    "Не се използва Описание на графични ефекти",
    "Поддържат се 66 ефекта, акот 0-вия ред е текстово описание, а ред 1 -100 "
    "последователността на извикване",
]
LAST_ENTRY = 80  # entries 67..80 exist and stay empty


# ---- building blocks -----------------------------------------------------------------------


def complete(*parts, rest=None):
    """Joins drawing orders, keeping the first appearance of each cell; the cells no part
    named follow in the order `rest` (row by row when not given)."""
    seen = set()
    order = []
    for part in parts + ((rest if rest is not None else CELLS),):
        for cell in part:
            if cell in seen:
                continue
            r, c = cell
            assert 0 <= r < N and 0 <= c < N, cell
            seen.add(cell)
            order.append(cell)
    assert len(order) == N * N
    return order


def rows(row_order, from_right=False, alternate=False):
    order = []
    for i, r in enumerate(row_order):
        right = from_right != (alternate and i % 2 == 1)
        cols = range(N - 1, -1, -1) if right else range(N)
        order += [(r, c) for c in cols]
    return order


def columns(col_order, upwards=False, alternate=False):
    order = []
    for i, c in enumerate(col_order):
        up = upwards != (alternate and i % 2 == 1)
        rs = range(N - 1, -1, -1) if up else range(N)
        order += [(r, c) for r in rs]
    return order


def transpose(order):
    return [(c, r) for r, c in order]


def mirror(order):
    """Left and right swapped."""
    return [(r, N - 1 - c) for r, c in order]


def reverse(order):
    return list(reversed(order))


def sorted_by(key, cells=None):
    return sorted(CELLS if cells is None else cells, key=key)


def quadrant(cell):
    """0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left: clockwise."""
    r, c = cell
    top, left = r < N // 2, c < N // 2
    return {(True, True): 0, (True, False): 1, (False, False): 2, (False, True): 3}[(top, left)]


def ring_index(cell):
    r, c = cell
    return min(r, c, N - 1 - r, N - 1 - c)


def ring(i):
    """The i-th square from the outside, clockwise from its top-left corner."""
    lo, hi = i, N - 1 - i
    if lo == hi:
        return [(lo, lo)]
    cells = [(lo, c) for c in range(lo, hi + 1)]
    cells += [(r, hi) for r in range(lo + 1, hi + 1)]
    cells += [(hi, c) for c in range(hi - 1, lo - 1, -1)]
    cells += [(r, lo) for r in range(hi - 1, lo, -1)]
    return cells


def spiral_in(start_dir="down"):
    """A spiral from the top-left cell inwards; "down" winds anticlockwise, "right" clockwise."""
    dirs = {"down": [(1, 0), (0, 1), (-1, 0), (0, -1)], "right": [(0, 1), (1, 0), (0, -1), (-1, 0)]}
    moves = dirs[start_dir]
    seen = {(0, 0)}
    order = [(0, 0)]
    r = c = d = 0
    while len(order) < N * N:
        dr, dc = moves[d]
        nr, nc = r + dr, c + dc
        if 0 <= nr < N and 0 <= nc < N and (nr, nc) not in seen:
            r, c = nr, nc
            seen.add((r, c))
            order.append((r, c))
        else:
            d = (d + 1) % 4
    return order


def spiral_out(start=(4, 4)):
    """A square spiral growing clockwise from `start` until it has met every cell."""
    r, c = start
    order = [start]
    moves = [(0, 1), (1, 0), (0, -1), (-1, 0)]
    length, d = 1, 0
    while len(order) < N * N:
        for _ in range(2):
            dr, dc = moves[d]
            for _ in range(length):
                r, c = r + dr, c + dc
                if 0 <= r < N and 0 <= c < N:
                    order.append((r, c))
            d = (d + 1) % 4
        length += 1
    return order


def bitmap(*lines):
    """Cells marked '#' in a picture of ten rows of ten characters."""
    assert len(lines) == N, lines
    cells = []
    for r, line in enumerate(lines):
        assert len(line) == N, line
        cells += [(r, c) for c, ch in enumerate(line) if ch == "#"]
    return cells


def segment(a, b):
    """The cells of a straight line from a to b (horizontal, vertical or diagonal), in order."""
    (r0, c0), (r1, c1) = a, b
    steps = max(abs(r1 - r0), abs(c1 - c0))
    assert steps == 0 or r0 == r1 or c0 == c1 or abs(r1 - r0) == abs(c1 - c0), (a, b)
    dr = (r1 > r0) - (r1 < r0)
    dc = (c1 > c0) - (c1 < c0)
    return [(r0 + i * dr, c0 + i * dc) for i in range(steps + 1)]


def strokes(*points_lists):
    """Polylines, each given by its corner points, drawn one after another."""
    order = []
    for points in points_lists:
        for a, b in zip(points, points[1:]):
            order += segment(a, b)
    return order


def by_distance_from_centre(cells):
    return sorted(cells, key=lambda rc: (abs(rc[0] - CENTRE) + abs(rc[1] - CENTRE), quadrant(rc)))


def diagonal_distance(cell):
    r, c = cell
    return min(abs(r - c), abs(r + c - (N - 1)))


def corner_distance(cell):
    r, c = cell
    return min(r, N - 1 - r) + min(c, N - 1 - c)


# ---- the effects ---------------------------------------------------------------------------


def e1():
    return rows(range(N))


def e2():
    return rows(range(N), from_right=True)


def e3():
    return rows(range(N - 1, -1, -1))


def e4():
    return reverse(e1())


INTERLACED = [0, 2, 4, 6, 8, 1, 3, 5, 7, 9]
HALVES = [0, 5, 1, 6, 2, 7, 3, 8, 4, 9]


def e5():
    return rows(INTERLACED)


def e6():
    return rows(INTERLACED, from_right=True)


def e7():
    return rows(HALVES)


def e8():
    return rows(HALVES, from_right=True)


def e9():
    # Down the middle column to the centre, along the middle row to the centre, then a
    # spiral unwinds from there over the rest.
    return complete(segment((0, 4), (4, 4)), segment((4, 0), (4, 3)), rest=spiral_out((4, 4)))


def e10():
    return rows(range(N), alternate=True)


def e11():
    return rows(range(N), from_right=True, alternate=True)


def e12():
    return columns([0, 2, 4, 6, 8, 9, 7, 5, 3, 1], alternate=True)


def e13():
    return rows(range(N - 1, -1, -1), from_right=True, alternate=True)


def e14():
    return rows(range(N - 1, -1, -1), alternate=True)


def e15():
    # The two diagonals from the four corners to the centre, then lines beside them.
    def key(cell):
        r, c = cell
        return (diagonal_distance(cell), min(r, N - 1 - r) + min(c, N - 1 - c), quadrant(cell))

    return sorted_by(key)


def e16():
    # The sand-glass: its top bulb fills from the top, the sand runs into the bottom bulb,
    # which fills from the bottom; the glass around it comes last.
    top = [(r, c) for r, c in rows(range(N // 2)) if abs(c - CENTRE) <= abs(r - CENTRE)]
    bottom = [
        (r, c) for r, c in rows(range(N - 1, N // 2 - 1, -1)) if abs(c - CENTRE) <= abs(r - CENTRE)
    ]
    sides = sorted_by(lambda rc: (abs(rc[1] - CENTRE), rc[0], rc[1]))
    return complete(top, bottom, rest=sides)


def e17():
    return spiral_in("down")


def e18():
    return reverse(e17())


def diagonals(corner, zigzag):
    """Anti-diagonals from a corner; each starts at its top cell, or, zigzag, alternates so
    that the numbering runs on without a jump."""
    cr, cc = corner
    order = []
    for d in range(2 * N - 1):
        cells = sorted(
            [(r, c) for r, c in CELLS if abs(r - cr) + abs(c - cc) == d], key=lambda rc: rc[0]
        )
        if zigzag and d % 2 == 0:
            cells.reverse()
        order += cells
    return order


def e19():
    return diagonals((0, 0), zigzag=False)


def e20():
    return diagonals((0, 0), zigzag=True)


def e21():
    return diagonals((0, N - 1), zigzag=False)


def e22():
    return diagonals((0, N - 1), zigzag=True)


def e23():
    return diagonals((N - 1, 0), zigzag=False)


def e24():
    return diagonals((N - 1, 0), zigzag=True)


def e25():
    order = []
    for k in range(N - 1):
        order += [(k - i, i) for i in range(k + 1)]  # from the top-left, lower-left end first
        order += [(N - 1 - k + i, N - 1 - i) for i in range(k + 1)]  # bottom-right, upper end
    order += [(N - 1 - i, i) for i in range(N)]  # the long diagonal, bottom-left to top-right
    return order


def e26():
    return mirror(e25())


def e27():
    # Triangles grow from the four corners, one corner after the other, until they meet.
    return sorted_by(lambda rc: (corner_distance(rc), quadrant(rc), rc[0], rc[1]))


def e28():
    # Two big sacks, the left half and the right half: each is first drawn as a sack open at
    # the top, starting at its top-left corner, then filled from the bottom.
    sacks = []
    for left in (0, N // 2):
        right = left + N // 2 - 1
        outline = strokes([(0, left), (N - 1, left), (N - 1, right), (0, right)])
        inside = [(r, c) for r, c in rows(range(N - 2, -1, -1)) if left < c < right]
        sacks += outline + inside
    return complete(sacks)


def e29():
    return reverse(e27())


def e30():
    # Diamonds grow from the middles of the four sides.
    mids = [((0, 4), (0, 5)), ((4, 9), (5, 9)), ((9, 4), (9, 5)), ((4, 0), (5, 0))]

    def key(cell):
        r, c = cell
        dists = [min(abs(r - a) + abs(c - b) for a, b in pair) for pair in mids]
        d = min(dists)
        return (d, dists.index(d), r, c)

    return sorted_by(key)


def e31():
    # A thick cross grows from the centre, then the diagonal cross, then the rest outwards.
    plus = by_distance_from_centre([(r, c) for r, c in CELLS if r in (4, 5) or c in (4, 5)])
    x = by_distance_from_centre([rc for rc in CELLS if diagonal_distance(rc) == 0])
    rest = by_distance_from_centre(CELLS)
    return complete(plus, x, rest=rest)


def quadrant_cells(q):
    r0 = 0 if q in (0, 1) else N // 2
    c0 = 0 if q in (0, 3) else N // 2
    return r0, c0


def e32():
    order = []
    for q in (0, 1, 3, 2):  # reading order
        r0, c0 = quadrant_cells(q)
        order += [(r0 + r, c0 + c) for r in range(N // 2) for c in range(N // 2)]
    return complete(order)


WAVE = [0, 1, 1, 0, -1, -1, 0, 1, 1, 0]  # how far a wave line runs below its row


def e33():
    # Wavy lines across the window, one after another from the top down, each from the left.
    return sorted_by(lambda rc: (rc[0] - WAVE[rc[1]], rc[1]))


def e34():
    return transpose(e33())


def e35():
    # Blocks of 2 x 2, from the centre block outwards in a spiral, each block clockwise.
    order = []
    block_spiral = [
        (br, bc)
        for br, bc in (
            (r // 2, c // 2) for r, c in spiral_out((4, 4))
        )
    ]
    seen = []
    for b in block_spiral:
        if b not in seen:
            seen.append(b)
    for br, bc in seen:
        r, c = 2 * br, 2 * bc
        order += [(r, c), (r, c + 1), (r + 1, c + 1), (r + 1, c)]
    return complete(order)


def e36():
    # The initials "ТН".
    t = strokes([(1, 0), (1, 4)], [(2, 2), (8, 2)])
    n = strokes([(1, 6), (8, 6)], [(1, 9), (8, 9)], [(4, 7), (4, 8)])
    return complete(t, n)


def e37():
    # Small squares at the four corners, each growing by one cell a side in turn.
    def key(cell):
        r, c = cell
        size = max(min(r, N - 1 - r), min(c, N - 1 - c))
        return (size, quadrant(cell), corner_distance(cell), r, c)

    return sorted_by(key)


def ring_from_corners(i):
    """The cells of ring i, starting at its four corners and running on from them."""
    cells = ring(i)
    lo, hi = i, N - 1 - i
    corners = {(lo, lo), (lo, hi), (hi, hi), (hi, lo)}

    def key(cell):
        r, c = cell
        along = min(abs(r - a) + abs(c - b) for a, b in corners)
        return (along, quadrant(cell), r, c)

    return sorted(cells, key=key)


def e38():
    order = []
    for i in range(N // 2 - 1, -1, -1):
        order += ring_from_corners(i)
    return complete(order)


CENTRE_SQUARE = [(r, c) for r in range(3, 7) for c in range(3, 7)]


def e39():
    square = ring_from_corners(4) + ring_from_corners(3)
    arms = by_distance_from_centre([rc for rc in CELLS if diagonal_distance(rc) == 0])
    rest = sorted_by(lambda rc: (diagonal_distance(rc), corner_distance(rc), quadrant(rc)))
    return complete(square, arms, rest=rest)


def e40():
    square = ring_from_corners(4) + ring_from_corners(3)
    cross = by_distance_from_centre([(r, c) for r, c in CELLS if 3 <= r <= 6 or 3 <= c <= 6])
    corners = sorted_by(
        lambda rc: (max(min(rc[0], 9 - rc[0]), min(rc[1], 9 - rc[1])), quadrant(rc), rc)
    )
    return complete(square, cross, rest=corners)


def e41():
    # A slim sand-glass in the middle, filled from the top down, each row from its middle.
    half = [3, 3, 2, 2, 1, 1, 2, 2, 3, 3]
    glass = []
    for r in range(N):
        cells = [(r, c) for c in range(5 - half[r], 5 + half[r])]
        glass += sorted(cells, key=lambda rc: (abs(rc[1] - CENTRE), rc[1]))
    return complete(glass)


def triangle(cell):
    """0 top, 1 right, 2 bottom, 3 left: the four triangles the two diagonals cut."""
    y, x = cell[0] - CENTRE, cell[1] - CENTRE
    if abs(y) >= abs(x):
        return 0 if y < 0 else 2
    return 1 if x > 0 else 3


def e42():
    # Each triangle from its outer side in to the centre, clockwise from the top one.
    def key(cell):
        r, c = cell
        depth = {0: r, 1: N - 1 - c, 2: N - 1 - r, 3: c}[triangle(cell)]
        along = {0: c, 1: r, 2: N - 1 - c, 3: N - 1 - r}[triangle(cell)]
        return (triangle(cell), depth, along)

    return sorted_by(key)


def quadrant_spiral(q):
    r0, c0 = quadrant_cells(q)
    half = N // 2
    seen = set()
    order = []
    # A clockwise spiral in a 5 x 5 square, started from the window's corner of that square.
    moves = [(0, 1), (1, 0), (0, -1), (-1, 0)]
    r = c = d = 0
    local = [(0, 0)]
    seen.add((0, 0))
    while len(local) < half * half:
        dr, dc = moves[d]
        nr, nc = r + dr, c + dc
        if 0 <= nr < half and 0 <= nc < half and (nr, nc) not in seen:
            r, c = nr, nc
            seen.add((r, c))
            local.append((r, c))
        else:
            d = (d + 1) % 4
    # Turn the spiral so that it starts at the outer corner of its quadrant.
    for lr, lc in local:
        turned = {
            0: (lr, lc),
            1: (lc, half - 1 - lr),
            2: (half - 1 - lr, half - 1 - lc),
            3: (half - 1 - lc, lr),
        }[q]
        order.append((r0 + turned[0], c0 + turned[1]))
    return order


def e43():
    return complete(*[quadrant_spiral(q) for q in (0, 1, 2, 3)])


def e44():
    # Each quadrant grows from its corner at the centre outwards, the quadrants taken along
    # the main diagonal first, then along the other one.
    order = []
    for q in (0, 2, 1, 3):
        r0, c0 = quadrant_cells(q)
        inner = (4 if q in (0, 1) else 5, 4 if q in (0, 3) else 5)
        cells = [(r0 + r, c0 + c) for r in range(N // 2) for c in range(N // 2)]
        order += sorted(cells, key=lambda rc: (abs(rc[0] - inner[0]) + abs(rc[1] - inner[1]), rc))
    return complete(order)


def e45():
    # The letter Ш, its three strokes from the top, then its base.
    sha = strokes([(1, 1), (8, 1)], [(1, 4), (8, 4)], [(1, 5), (8, 5)], [(1, 8), (8, 8)],
                  [(8, 2), (8, 3)], [(8, 6), (8, 7)])
    return complete(sha)


def e46():
    # Two arrows running at each other: the upper one to the right, the lower one to the left,
    # drawn by turns from their tails to their heads.
    upper = strokes([(2, 0), (2, 8)]) + strokes([(0, 6), (1, 7)], [(4, 6), (3, 7)])
    lower = strokes([(7, 9), (7, 1)]) + strokes([(5, 3), (6, 2)], [(9, 3), (8, 2)])
    both = []
    for i in range(max(len(upper), len(lower))):
        both += upper[i : i + 1] + lower[i : i + 1]
    return complete(both)


def e47():
    centres = [(2, 2), (2, 7), (7, 2), (7, 7)]
    crosses = []
    for r, c in centres:
        crosses += [(r, c), (r - 1, c), (r, c + 1), (r + 1, c), (r, c - 1)]
    rhombus = by_distance_from_centre(
        [rc for rc in CELLS if abs(rc[0] - CENTRE) + abs(rc[1] - CENTRE) <= 5]
    )
    return complete(crosses, rhombus)


def e48():
    # From the middle a cross splits the window into four squares; bars then close it in.
    arms = [segment((4, 4), (4, 9)), segment((4, 4), (4, 0)), segment((4, 4), (0, 4)),
            segment((4, 4), (9, 4))]
    cross = []
    for i in range(N):
        for arm in arms:
            cross += arm[i : i + 1]
    bars = columns([1, 7]) + rows([1, 7])
    return complete(cross, bars)


def e49():
    # A tree: the trunk grows up, then the crown from its foot to its tip.
    trunk = segment((9, 4), (7, 4)) + segment((9, 5), (7, 5))
    crown_rows = {0: (4, 5), 1: (3, 6), 2: (3, 6), 3: (2, 7), 4: (1, 8), 5: (1, 8), 6: (0, 9)}
    crown = []
    for r in range(6, -1, -1):
        a, b = crown_rows[r]
        crown += sorted([(r, c) for c in range(a, b + 1)], key=lambda rc: abs(rc[1] - CENTRE))
    return complete(trunk, crown)


def e50():
    # A thick, fat Σ.
    sigma = strokes([(0, 1), (0, 8)], [(1, 1), (1, 8)], [(2, 2), (4, 4)], [(2, 3), (4, 5)],
                    [(5, 4), (7, 2)], [(5, 5), (7, 3)], [(8, 1), (8, 8)], [(9, 1), (9, 8)])
    return complete(sigma)


def e51():
    # ≥ on the left, ≤ on the right.
    ge = strokes([(0, 0), (3, 3), (6, 0)], [(8, 0), (8, 3)])
    le = strokes([(0, 9), (3, 6), (6, 9)], [(8, 9), (8, 6)])
    return complete(ge, le)


def e52():
    # A 3 in seven strokes; closing its lower loop makes a 6 of it, closing the upper one an 8.
    three = strokes([(0, 2), (0, 7), (4, 7)], [(4, 3), (4, 6)], [(5, 7), (9, 7), (9, 2)])
    six = strokes([(8, 2), (5, 2)])
    eight = strokes([(4, 2), (1, 2)])
    return complete(three, six, eight)


def e53():
    order = []
    for r0, c0 in ((1, 1), (1, 6), (6, 6), (6, 1)):
        order += [(r0 + r, c0 + c) for r in range(3) for c in range(3)]
    return complete(order)


def e54():
    # Squares one inside the other: every other ring first, so that the nest shows.
    return complete(ring(0), ring(2), ring(4), ring(1), ring(3))


def e55():
    # The towers of Hanoi: the base, three pegs, the discs stacked on the middle peg.
    base = rows([9])
    pegs = columns([0]) [2:9] + columns([9])[2:9]
    middle = segment((8, 4), (2, 4)) + segment((8, 5), (2, 5))
    discs = []
    for r, (a, b) in zip((8, 7, 6, 5), ((1, 8), (2, 7), (3, 6), (4, 5))):
        discs += [(r, c) for c in range(a, b + 1)]
    return complete(base, pegs, middle, discs)


def e56():
    # A cup on a stem: the foot, the stem, then the cup fills from the bottom.
    foot = segment((9, 2), (9, 7))
    stem = segment((8, 4), (6, 4)) + segment((8, 5), (6, 5))
    cup = bitmap(
        "##########",
        "##########",
        ".########.",
        ".########.",
        "..######..",
        "...####...",
        "..........",
        "..........",
        "..........",
        "..........",
    )
    cup = sorted(cup, key=lambda rc: (-rc[0], abs(rc[1] - CENTRE)))
    return complete(foot, stem, cup)


def e57():
    # A lyre: its foot, the two arms up, the yoke, then the strings.
    foot = rows([9, 8, 7])
    foot = [rc for rc in foot if rc in bitmap(
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "...####...",
        "...####...",
        "..######..",
    )]
    left = [(6, 2), (5, 1), (4, 1), (3, 0), (2, 0), (1, 0), (0, 1)]
    right = [(r, N - 1 - c) for r, c in left]
    arms = []
    for i in range(max(len(left), len(right))):
        arms += left[i : i + 1] + right[i : i + 1]
    yoke = segment((1, 1), (1, 8))
    strings = segment((6, 3), (2, 3)) + segment((6, 6), (2, 6))
    return complete(foot, arms, yoke, strings)


def e58():
    # A mushroom with spots: the cap, the stem, the ground, and the spots on the cap last.
    cap = bitmap(
        "...####...",
        "..######..",
        ".########.",
        "##########",
        "##########",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    )
    spots = [(1, 4), (2, 2), (2, 7), (3, 5), (4, 1), (4, 8)]
    stem = [(r, c) for r in range(5, 10) for c in (4, 5)] + [(9, 3), (9, 6)]
    background = [rc for rc in CELLS if rc not in spots]
    return complete([rc for rc in cap if rc not in spots], stem, background, spots)


def e59():
    # The battlements of a tower, the wall under them, then the body of the tower.
    merlons = bitmap(
        "##..##..##",
        "##########",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    )
    body = [(r, c) for r in range(2, N) for c in range(1, 9) if not (r >= 7 and c in (4, 5))]
    return complete(merlons, body)


def e60():
    # A trident: the shaft from below, the crossbar, then the three prongs upwards.
    shaft = segment((9, 4), (5, 4)) + segment((9, 5), (5, 5))
    bar = segment((4, 1), (4, 8))
    prongs = []
    for i in range(4):
        for c in (1, 4, 5, 8):
            prongs.append((3 - i, c))
    barbs = [(1, 0), (1, 9), (1, 3), (1, 6)]
    return complete(shaft, bar, prongs, barbs)


def e61():
    # Rhombi of five cells that tile the window (their centres where r + 2c is a multiple of
    # 5), each drawn centre first; every other row of rhombi first, then those between them.
    centres = [(r, c) for r in range(-1, N + 1) for c in range(-1, N + 1) if (r + 2 * c) % 5 == 0]
    centres.sort(key=lambda rc: (rc[0] % 2, rc[0], rc[1]))
    order = []
    for r, c in centres:
        for cell in ((r, c), (r - 1, c), (r, c + 1), (r + 1, c), (r, c - 1)):
            if 0 <= cell[0] < N and 0 <= cell[1] < N:
                order.append(cell)
    return complete(order)


def e62():
    order = []
    for br in range(N // 2):
        for bc in range(N // 2):
            r, c = 2 * br, 2 * bc
            order += [(r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1)]
    return complete(order)


def e63():
    # A square whose sides run on to the edges of the window, and a small square in it.
    lines = []
    for a, b in (((2, 2), (2, 7)), ((2, 7), (7, 7)), ((7, 7), (7, 2)), ((7, 2), (2, 2))):
        lines += segment(a, b)
    ends = (segment((2, 1), (2, 0)) + segment((1, 7), (0, 7)) + segment((2, 8), (2, 9))
            + segment((7, 8), (7, 9)) + segment((8, 7), (9, 7)) + segment((7, 1), (7, 0))
            + segment((8, 2), (9, 2)) + segment((1, 2), (0, 2)))
    inner = ring(4)
    return complete(lines, ends, inner)


def e64():
    # A window with one casement swung open.
    frame = strokes([(0, 0), (0, 9)], [(0, 0), (9, 0)], [(9, 0), (9, 9)], [(0, 4), (9, 4)],
                    [(4, 0), (4, 4)])
    sash = strokes([(1, 5), (3, 7)], [(3, 7), (6, 7)], [(6, 7), (8, 5)])
    left_panes = [(r, c) for r in range(1, 9) for c in range(1, 4) if r != 4]
    return complete(frame, sash, left_panes)


def e65():
    # A face with a half smile.
    outline = bitmap(
        "...####...",
        ".##....##.",
        "#........#",
        "#........#",
        "#........#",
        "#........#",
        "#........#",
        "#........#",
        ".##....##.",
        "...####...",
    )
    # Round the face clockwise from the top.
    angle = lambda rc: math.atan2(rc[1] - CENTRE, -(rc[0] - CENTRE)) % (2 * math.pi)
    outline = sorted(outline, key=angle)
    eyes = [(3, 3), (3, 6)]
    mouth = [(6, 3), (6, 4), (6, 5), (5, 6), (4, 7)]
    face = [rc for rc in CELLS if 1 <= rc[0] <= 8 and 1 <= rc[1] <= 8]
    return complete(outline, eyes, mouth, face)


def e66():
    # The letter Z again and again: one in each quarter, then a big one over them all.
    zs = []
    for r0, c0 in ((0, 0), (0, 5), (5, 0), (5, 5)):
        zs += strokes([(r0, c0), (r0, c0 + 4), (r0 + 4, c0), (r0 + 4, c0 + 4)])
    big = strokes([(0, 0), (0, 9), (9, 0), (9, 9)])
    return complete(zs, big)


EFFECTS = [globals()["e%d" % i] for i in range(1, 67)]


def table(order):
    """Cell numbers by grid position, from a drawing order."""
    assert sorted(order) == CELLS, "not a permutation"
    values = [0] * (N * N)
    for step, (r, c) in enumerate(order, 1):
        values[r * N + c] = step
    return values


def render():
    out = [
        "# Effect tables of the picture reveal, compiled into the program.",
        "# Made by make_rev_graf.py beside this file: change the script, then run it.",
        '# "[n]" opens entry n; each line after it is one row of the entry, except an indented',
        "# line, which holds several rows separated by blanks (here the ten cells of a grid row).",
        "[0]",
    ]
    out += HEADER_ROWS
    for i, make in enumerate(EFFECTS, 1):
        values = table(make())
        out.append("[%d]" % i)
        for r in range(N):
            out.append("".join("%4d" % v for v in values[r * N : (r + 1) * N]))
        out.append(DESCRIPTIONS[i - 1])
    for i in range(len(EFFECTS) + 1, LAST_ENTRY + 1):
        out.append("[%d]" % i)
    return "\n".join(out) + "\n"


def main():
    assert len(EFFECTS) == len(DESCRIPTIONS) == 66
    text = render()
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rev_graf.txt")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print("written", path, file=sys.stderr)


if __name__ == "__main__":
    main()
