"""Turns hanzi stroke medians into polylines on the 16 x 16 font grid.

The source data (one JSON file per character) gives every stroke's median,
the centre line in writing order, in a 1024-unit em square with Y up and the
em's bottom edge at y = -124. A 16-unit grid is coarse, so the medians are
tidied before snapping: small brush hooks at the stroke ends go, nearly
horizontal and vertical pieces become exact, and after snapping the stroke ends
that touched another stroke are put back onto it.
"""

import json
import math
import os
import re

from geometry import Dedup, Dist, DistToPolyline, DropCollinear, SegmentIntersection, Simplify

EM = 1024.0
EM_BOTTOM = -124.0
GRID = 16

HOOK_SIMPLIFY_TOLERANCE = 0.2 # grid units
SIMPLIFY_TOLERANCE = 0.45
CORNER_BEVEL = 1.3            # bevels this short between horizontal and vertical pieces become corners
START_HOOK_LENGTH = 1.5       # end pieces shorter than these that turn away are brush hooks
END_HOOK_LENGTH = 0.9
HOOK_TURN_DEGREES = 20.0
LEVEL_DEGREES = 18.0          # pieces this close to horizontal become exactly horizontal,
PLUMB_DEGREES = 15.0          # this close to vertical exactly vertical
CROSS_KEEP = 0.9              # an end running on across a stroke by less than this is trimmed
JOIN_RADIUS = 1.2             # a stroke end this close to another stroke's median may touch it,
TOUCH_RADIUS = 1.0            # when its outline this close to the end reaches into the other's
JOIN_MAX_MOVE = 2.5           # along the end piece's own line
CORNER_TAIL = 1.0             # a run-on this short past a joint near a stroke's end goes
OFF_LINE_MAX_MOVE = 1.5       # how far a snapped end may move to meet its stroke again


class Character:
    def __init__(self, medians, outlines):
        self.medians = medians      # per stroke: [(x, y), ...] in source units
        self.outlines = outlines    # per stroke: closed polygon [(x, y), ...] in source units


def LoadCharacter(folder, char):
    """The character's strokes, or None when the data has no file for it."""
    path = os.path.join(folder, char + ".json")
    if not os.path.exists(path):
        return None
    with open(path, "r", encoding="utf-8") as f:
        data = json.load(f)
    medians = [[(float(x), float(y)) for x, y in m] for m in data["medians"]]
    outlines = [FlattenPath(p) for p in data["strokes"]]
    return Character(medians, outlines)


def FlattenPath(path, pieces=6):
    """Turns an SVG outline (absolute M, L, Q, C, Z) into one polygon."""
    tokens = re.findall(r"[MLQCZ]|-?\d+(?:\.\d+)?", path)
    pts = []
    i = 0
    cur = (0.0, 0.0)

    def Num(k):
        return (float(tokens[k]), float(tokens[k + 1]))

    while i < len(tokens):
        cmd = tokens[i]
        if cmd in ("M", "L"):
            cur = Num(i + 1)
            pts.append(cur)
            i += 3
        elif cmd == "Q":
            c, e = Num(i + 1), Num(i + 3)
            for s in range(1, pieces + 1):
                t = s / pieces
                u = 1 - t
                pts.append((u * u * cur[0] + 2 * u * t * c[0] + t * t * e[0],
                            u * u * cur[1] + 2 * u * t * c[1] + t * t * e[1]))
            cur = e
            i += 5
        elif cmd == "C":
            c1, c2, e = Num(i + 1), Num(i + 3), Num(i + 5)
            for s in range(1, pieces + 1):
                t = s / pieces
                u = 1 - t
                pts.append((u ** 3 * cur[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * e[0],
                            u ** 3 * cur[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * e[1]))
            cur = e
            i += 7
        else:
            i += 1
    return pts


def InsidePolygon(p, poly):
    inside = False
    n = len(poly)
    for k in range(n):
        a, b = poly[k], poly[k - 1]
        if (a[1] > p[1]) != (b[1] > p[1]):
            x = a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
            if x > p[0]:
                inside = not inside
    return inside


def OutlinesTouchNear(own, other, near, radius, step=0.1):
    """Whether outline `own`, within `radius` of the point `near`, reaches into outline `other`."""
    for k in range(len(own)):
        a, b = own[k - 1], own[k]
        n = max(1, int(Dist(a, b) / step))
        for s in range(n):
            p = (a[0] + (b[0] - a[0]) * s / n, a[1] + (b[1] - a[1]) * s / n)
            if Dist(p, near) <= radius and InsidePolygon(p, other):
                return True
    return False


def ToGrid(p):
    return (p[0] * GRID / EM, (p[1] - EM_BOTTOM) * GRID / EM)


def Snap(v):
    # Halves go up: deterministic and independent of the platform's rounding mode.
    return int(math.floor(v + 0.5))


def _Angle(a, b):
    return math.atan2(b[1] - a[1], b[0] - a[0])


def _Turn(a, b, c):
    t = abs(_Angle(a, b) - _Angle(b, c))
    return math.degrees(min(t, 2 * math.pi - t))


def _ExtendOnto(p, a, b):
    """The point of the infinite line a-b nearest to p."""
    vx, vy = b[0] - a[0], b[1] - a[1]
    ll = vx * vx + vy * vy
    t = ((p[0] - a[0]) * vx + (p[1] - a[1]) * vy) / ll
    return (a[0] + t * vx, a[1] + t * vy)


def RemoveHooks(line):
    """Replaces a short end piece that turns away by the main piece extended as far.

    Brush entries at a stroke's start are up to START_HOOK_LENGTH long; at the
    end only very short turns go, so that real hooks stay.
    """
    line = list(line)
    if _IsHook(line[0], line[1], line[2] if len(line) >= 3 else None, START_HOOK_LENGTH):
        start = _ExtendOnto(line[0], line[1], line[2])
        line = [start] + line[2:] if Dist(start, line[2]) > 0 else line[1:]
    if _IsHook(line[-1], line[-2], line[-3] if len(line) >= 3 else None, END_HOOK_LENGTH):
        end = _ExtendOnto(line[-1], line[-3], line[-2])
        line = line[:-2] + [end] if Dist(end, line[-3]) > 0 else line[:-1]
    return line


def _IsHook(tip, corner, beyond, limit):
    if beyond is None:
        return False
    hook = Dist(tip, corner)
    return (hook < limit and Dist(corner, beyond) >= hook
            and _Turn(tip, corner, beyond) > HOOK_TURN_DEGREES)


def Straighten(line):
    """Makes runs of nearly horizontal (vertical) pieces exactly horizontal (vertical)."""
    pts = [list(p) for p in line]
    for axis in (1, 0):            # axis 1: level the Y of horizontal runs; 0: the X of vertical runs
        other = 1 - axis
        limit = math.tan(math.radians(LEVEL_DEGREES if axis == 1 else PLUMB_DEGREES))
        i = 0
        n = len(pts)
        while i < n - 1:
            j = i
            while j < n - 1:
                d_along = abs(pts[j + 1][other] - pts[j][other])
                d_across = abs(pts[j + 1][axis] - pts[j][axis])
                if d_along == 0 or d_across > limit * d_along:
                    break
                j += 1
            if j > i:
                total = sum(abs(pts[k + 1][other] - pts[k][other]) for k in range(i, j))
                level = sum((pts[k][axis] + pts[k + 1][axis]) / 2 * abs(pts[k + 1][other] - pts[k][other])
                            for k in range(i, j)) / total
                for k in range(i, j + 1):
                    pts[k][axis] = level
                i = j
            else:
                i += 1
    return [tuple(p) for p in pts]


def _LatticeOnSegment(a, b):
    """The integer points on the segment between integer points a and b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    g = math.gcd(abs(dx), abs(dy))
    if g == 0:
        return [a]
    return [(a[0] + dx * k // g, a[1] + dy * k // g) for k in range(g + 1)]


def _OnPolyline(p, line):
    for a, b in zip(line, line[1:]):
        cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
        if cross == 0 and min(a[0], b[0]) <= p[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= p[1] <= max(a[1], b[1]):
            return True
    return False


def _FindJoin(i, which, tidy, outlines):
    """The stroke that the end `which` of stroke i meets, and where, or None.

    An end that runs on across another stroke by more than CROSS_KEEP is a
    crossing and stays; a shorter run-on is trimmed back onto that stroke. An
    end that stops short joins the nearest stroke whose outline its own
    outline reaches into.
    """
    line = tidy[i]
    end = line[which]
    pieces = list(zip(line, line[1:]))
    if which == -1:
        pieces = [(b, a) for a, b in reversed(pieces)]
    else:
        pieces = [(a, b) for a, b in pieces]
    # Walk inward from the end looking for the first crossing.
    best = None
    walked = 0.0
    for a, b in pieces:
        if walked > CROSS_KEEP:
            break
        for j, other in enumerate(tidy):
            if j == i:
                continue
            for c, d in zip(other, other[1:]):
                hit = SegmentIntersection(a, b, c, d)
                if hit is None:
                    continue
                run = walked + Dist(a, hit[0])
                if run > 1e-9 and (best is None or run < best[0]):
                    best = (run, j, hit[0])
        walked += Dist(a, b)
    if best is not None and best[0] <= CROSS_KEEP:
        return best[1], best[2]
    if best is not None and best[0] <= JOIN_RADIUS:
        return None        # a real crossing close to the end: the end runs on beyond it
    best = None
    for j, other in enumerate(tidy):
        if j == i:
            continue
        d, q, _ = DistToPolyline(end, other)
        if d > JOIN_RADIUS or (best is not None and d >= best[0]):
            continue
        if OutlinesTouchNear(outlines[i], outlines[j], end, TOUCH_RADIUS):
            best = (d, j, q)
    return (best[1], best[2]) if best else None


def _MeetPoint(end, inner, target, float_goal, along_only):
    """Where a snapped stroke end should go to meet the snapped polyline `target`.

    In order of preference: a grid point of `target` on the line of the end
    piece (the piece keeps its direction); a grid point on that line that lies
    within half a unit of `target` (it crosses between grid points); when
    `along_only` is off, the grid point of `target` nearest to where the end
    met the stroke before snapping.
    """
    dx, dy = end[0] - inner[0], end[1] - inner[1]
    g = math.gcd(abs(dx), abs(dy))
    step = (dx // g, dy // g)
    along = []
    for k in range(-4, 5):
        q = (end[0] + step[0] * k, end[1] + step[1] * k)
        if Dist(q, end) > JOIN_MAX_MOVE:
            continue
        # Never move the end back past the stroke's inner point.
        if (q[0] - inner[0]) * dx + (q[1] - inner[1]) * dy <= 0:
            continue
        along.append(q)
    exact = [q for q in along if _OnPolyline(q, target)]
    if exact:
        return min(exact, key=lambda q: (Dist(q, end), q))
    near = []
    for q in along:
        d = _DistToSnapped(q, target)
        if d <= 0.5:
            near.append((round(d, 9), Dist(q, end), q))
    if near:
        return min(near)[2]
    if along_only:
        return None
    candidates = []
    for a, b in zip(target, target[1:]):
        candidates.extend(_LatticeOnSegment(a, b))
    best = None
    for q in candidates:
        if Dist(q, end) > OFF_LINE_MAX_MOVE:
            continue
        if (q[0] - inner[0]) * dx + (q[1] - inner[1]) * dy <= 0:
            continue
        key = (round(Dist(q, float_goal), 9), q)
        if best is None or key < best[0]:
            best = (key, q)
    return best[1] if best else None


def _DistToSnapped(p, line):
    if len(line) == 1:
        return Dist(p, line[0])
    return DistToPolyline(p, line)[0]


def TidyStrokes(char):
    """The medians in grid units, simplified, without brush hooks, straightened."""
    tidy = []
    for m in char.medians:
        # Hooks are found on a lightly simplified line, where they are still short pieces.
        line = Simplify([ToGrid(p) for p in m], HOOK_SIMPLIFY_TOLERANCE)
        line = RemoveHooks(line)
        line = Simplify(line, SIMPLIFY_TOLERANCE)
        line = Straighten(line)
        line = SharpenCorners(line)
        tidy.append(line)
    return tidy


def SharpenCorners(line):
    """Replaces a short bevel between a horizontal and a vertical piece by a square corner."""
    pts = list(line)
    k = 1
    while k + 2 < len(pts):
        a, b, c, d = pts[k - 1], pts[k], pts[k + 1], pts[k + 2]
        before_h, before_v = a[1] == b[1], a[0] == b[0]
        after_h, after_v = c[1] == d[1], c[0] == d[0]
        if Dist(b, c) < CORNER_BEVEL and ((before_h and after_v) or (before_v and after_h)):
            corner = (c[0], b[1]) if before_h else (b[0], c[1])
            pts[k:k + 2] = [corner]
        k += 1
    return pts


def FitInto(strokes, x0, y0, x1, y1):
    """Float strokes scaled uniformly into a box and centred in it."""
    pts = [p for s in strokes for p in s]
    gx0, gx1 = min(p[0] for p in pts), max(p[0] for p in pts)
    gy0, gy1 = min(p[1] for p in pts), max(p[1] for p in pts)
    scale = min((x1 - x0) / max(1.0, gx1 - gx0), (y1 - y0) / max(1.0, gy1 - gy0))
    ox = (x0 + x1) / 2 - (gx0 + gx1) / 2 * scale
    oy = (y0 + y1) / 2 - (gy0 + gy1) / 2 * scale
    return [[(ox + x * scale, oy + y * scale) for x, y in s] for s in strokes]


def GridStrokes(char):
    """The strokes of one character as polylines of integer grid points."""
    outlines = [[ToGrid(p) for p in o] for o in char.outlines]
    tidy = TidyStrokes(char)

    joins = []
    for i, line in enumerate(tidy):
        for which in (0, -1):
            join = _FindJoin(i, which, tidy, outlines)
            if join:
                joins.append((i, which) + join)

    snapped = []
    for line in tidy:
        pts = [(Snap(x), Snap(y)) for x, y in line]
        snapped.append(Dedup(pts))

    # First only moves along the end piece's own line, so that the other end of
    # a corner can move first; then any short move.
    for along_only in (True, True, False, False):
        for i, which, j, goal in joins:
            line = snapped[i]
            if len(line) < 2 or _OnPolyline(line[which], snapped[j]):
                continue
            inner = line[1] if which == 0 else line[-2]
            q = _MeetPoint(line[which], inner, snapped[j], goal, along_only)
            if q is not None:
                line[which] = q

    # A stroke that runs on by a unit past where another one joins it near its
    # end (a brush style of box corners) ends at the joint instead.
    joined_ends = {(i, which) for i, which, _, _ in joins}
    for i, which, j, _ in joins:
        joint = snapped[i][which]
        other = snapped[j]
        if len(other) < 2 or not _OnPolyline(joint, other):
            continue
        for end_index, inner_index in ((0, 1), (-1, -2)):
            if (j, end_index) in joined_ends:
                continue
            end, inner = other[end_index], other[inner_index]
            if 0 < Dist(joint, end) <= CORNER_TAIL and joint != inner and _OnPolyline(joint, [inner, end]):
                other[end_index] = joint

    out = []
    for line, source in zip(snapped, tidy):
        line = DropCollinear(Dedup(line))
        if len(line) < 2:
            line = _Dot(source)
        out.append(line)
    return out


def _Dot(source):
    """A stroke that snapped to one point keeps a one-unit piece in its own direction."""
    a, b = source[0], source[-1]
    angle = math.atan2(b[1] - a[1], b[0] - a[0])
    step = (Snap(math.cos(angle)), Snap(math.sin(angle)))
    if step == (0, 0):
        step = (1, -1)
    mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    start = (Snap(mx - step[0] / 2), Snap(my - step[1] / 2))
    return [start, (start[0] + step[0], start[1] + step[1])]
