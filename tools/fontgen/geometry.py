"""Small plane-geometry helpers on (x, y) tuples of floats."""

import math


def Dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def ProjectOnSegment(p, a, b):
    """The point of segment a-b nearest to p, and its parameter t in 0..1."""
    vx, vy = b[0] - a[0], b[1] - a[1]
    ll = vx * vx + vy * vy
    if ll == 0:
        return a, 0.0
    t = ((p[0] - a[0]) * vx + (p[1] - a[1]) * vy) / ll
    t = max(0.0, min(1.0, t))
    return (a[0] + t * vx, a[1] + t * vy), t


def DistToPolyline(p, line):
    if len(line) == 1:
        return Dist(p, line[0]), line[0], 0
    best = None
    for i, (a, b) in enumerate(zip(line, line[1:])):
        q, _ = ProjectOnSegment(p, a, b)
        d = Dist(p, q)
        if best is None or d < best[0]:
            best = (d, q, i)
    return best


def Simplify(points, tolerance):
    """Douglas-Peucker simplification; keeps the end points."""
    if len(points) < 3:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        i, j = stack.pop()
        best, index = -1.0, None
        for k in range(i + 1, j):
            q, _ = ProjectOnSegment(points[k], points[i], points[j])
            d = Dist(points[k], q)
            if d > best:
                best, index = d, k
        if index is not None and best > tolerance:
            keep[index] = True
            stack.append((i, index))
            stack.append((index, j))
    return [p for p, k in zip(points, keep) if k]


def PolylineLength(line):
    return sum(Dist(a, b) for a, b in zip(line, line[1:]))


def SegmentIntersection(a, b, c, d):
    """The crossing point of segments a-b and c-d with its parameter on a-b, or None."""
    rx, ry = b[0] - a[0], b[1] - a[1]
    sx, sy = d[0] - c[0], d[1] - c[1]
    den = rx * sy - ry * sx
    if den == 0:
        return None
    t = ((c[0] - a[0]) * sy - (c[1] - a[1]) * sx) / den
    u = ((c[0] - a[0]) * ry - (c[1] - a[1]) * rx) / den
    if 0 <= t <= 1 and 0 <= u <= 1:
        return (a[0] + t * rx, a[1] + t * ry), t
    return None


def Dedup(pts):
    """The points without immediate repeats."""
    return [pts[0]] + [b for a, b in zip(pts, pts[1:]) if a != b]


def DropCollinear(pts):
    """Drops interior points that continue straight on (exact integer test); reversals stay."""
    out = [pts[0]]
    for k in range(1, len(pts) - 1):
        a, b, c = out[-1], pts[k], pts[k + 1]
        cross = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        dot = (b[0] - a[0]) * (c[0] - b[0]) + (b[1] - a[1]) * (c[1] - b[1])
        if cross == 0 and dot > 0:
            continue
        out.append(b)
    if len(pts) > 1:
        out.append(pts[-1])
    return out
