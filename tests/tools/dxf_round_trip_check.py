#!/usr/bin/env python3
"""Saves a drawing as DXF through drawing-probe, opens the export again and
compares the two drawings element by element: counts by kind, every line,
arc, circle, ellipse and elliptic arc within 0.01 mm, layers by name, texts
with their strings, heights relative to the geometry, rotations and
mirroring. The only differences allowed are those of CANNOT_CARRY below.
When Debian's python3-ezdxf is installed, the export also passes its audit,
holds no text of height 0 or less and gives ezdxf the same numbers of lines,
arcs, circles, ellipses and polyline segments (blocks exploded) as the
original (a DXF file) and as the reopened drawing. Prints ROUND-TRIP-OK when
every check passed.

usage: dxf_round_trip_check.py PROBE SOURCE OUT.dxf"""

import json
import math
import os
import subprocess
import sys

TOLERANCE = 0.01  # mm
HEIGHT_TOLERANCE = 0.001  # relative
ANGLE_TOLERANCE = 0.01  # degrees

# What DXF cannot carry, and what the round trip makes of it instead.
CANNOT_CARRY = {
    "character spacing": "a text's spacing has no DXF group: it comes back 0",
    "dimensions": "linear, angular, radius and diameter dimensions are written as blocks of their lines, "
                  "arcs and texts: they come back as compound figures of those parts",
    "line hatchings": "written as their lines: they come back as lines",
    "splines": "not written",
    "nested compound figures": "written as the members of the outer figure's block",
    "dot shapes": "a POINT has no shape: only the place comes back",
    "texts of several lines": "written as MTEXT: each line comes back as a text of its own",
    "leaders without points": "a LEADER needs its vertices: one read without any is not written",
    "compound outlines": "only as the frames of solid fills",
}

GEOMETRY_KINDS = ["dot", "line", "polyline", "circle", "arc", "ellipse", "elliptic_arc", "text", "leader",
                  "solid_hatch"]


def fail(message):
    sys.exit(f"DIFFERS: {message}")


def probe(binary, *args):
    result = subprocess.run([binary, *args], capture_output=True, text=True, timeout=900)
    if result.returncode != 0:
        fail(f"drawing-probe {' '.join(args)} exited {result.returncode}: {result.stdout}{result.stderr}")
    return json.loads(result.stdout.strip().splitlines()[-1])


def close(a, b):
    return abs(a - b) <= TOLERANCE


def points_close(a, b):
    return all(close(x, y) for x, y in zip(a, b))


def pairs(values):
    return [tuple(values[i:i + 2]) for i in range(0, len(values) - 1, 2)]


def same_point_set(a, b):
    rest = list(b)
    for p in a:
        for i, q in enumerate(rest):
            if points_close(p, q):
                del rest[i]
                break
        else:
            return False
    return not rest


def centre(points):
    if not points:
        return (0.0, 0.0)
    return (sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points))


def angle_close(a, b):
    d = (a - b) % 360.0
    return min(d, 360.0 - d) <= ANGLE_TOLERANCE


class Matcher:
    """Pairs the rows of one kind before and after, by layer and geometry."""

    def __init__(self, kind):
        self.kind = kind

    def anchor(self, row):
        """A point that does not depend on the order of the row's points."""
        kind, v = self.kind, row
        if kind in ("polyline", "leader", "solid_hatch"):
            if isinstance(v[1], dict):
                return tuple(v[1]["circle"][0:2])
            pts = pairs(v[1])
            return centre(pts)
        if kind == "line":
            return centre(pairs(v[1:5]))
        if kind == "text":
            return tuple(v[2:4])
        return tuple(v[1:3])

    def same(self, a, b):
        kind = self.kind
        if a[0] != b[0]:
            return False
        if kind == "dot":
            return points_close(a[1:3], b[1:3])
        if kind == "line":
            return same_point_set(pairs(a[1:5]), pairs(b[1:5]))
        if kind == "polyline":
            pa, pb = pairs(a[1]), pairs(b[1])
            return len(pa) == len(pb) and (all(map(points_close, pa, pb)) or all(map(points_close, pa, pb[::-1])))
        if kind == "circle":
            return points_close(a[1:4], b[1:4])
        if kind == "arc":
            return (points_close(a[1:4], b[1:4]) and points_close(a[6:8], b[6:8])
                    and same_point_set([a[4:6], a[8:10]], [b[4:6], b[8:10]]))
        if kind == "ellipse":
            return points_close(a[1:3], b[1:3]) and same_point_set(pairs(a[3:11]), pairs(b[3:11]))
        if kind == "elliptic_arc":
            return (points_close(a[1:3], b[1:3]) and points_close(a[5:7], b[5:7])
                    and same_point_set([a[3:5], a[7:9]], [b[3:5], b[7:9]]))
        if kind == "text":
            return self.same_text(a, b)
        if kind == "leader":
            pa, pb = pairs(a[1]), pairs(b[1])
            return a[2] == b[2] and len(pa) == len(pb) and all(map(points_close, pa, pb))
        if kind == "solid_hatch":
            if isinstance(a[1], dict) or isinstance(b[1], dict):
                return a[1] == b[1] or (isinstance(a[1], dict) and isinstance(b[1], dict)
                                        and points_close(a[1]["circle"], b[1]["circle"]))
            pa, pb = pairs(a[1]), pairs(b[1])
            # The outline may start at another corner and repeat its first point.
            return same_point_set(set(pa), set(pb))
        return True

    def same_text(self, a, b):
        # [layer, string, x, y, height, width, spacing, rotation, base position]
        # (height, width and spacing in drawing units: at each drawing's scale,
        # so relative to the geometry).
        if a[1] != b[1] or not points_close(a[2:4], b[2:4]):
            return False
        for i in (4, 5):
            before, after = a[i], b[i]
            if before == 0.0 or abs(after / before - 1.0) > HEIGHT_TOLERANCE:
                return False
        return angle_close(a[7], b[7]) and a[8] == b[8]

    def unmatched(self, before, after):
        """The rows found on one side only. Rows that agree to a millionth are
        paired first, so that close neighbours (the short strokes of an arrow)
        do not take each other's partners."""
        global TOLERANCE
        cells = {}
        for index, row in enumerate(after):
            x, y = self.anchor(row)
            cells.setdefault((round(x), round(y)), []).append(index)
        used = set()
        missing = list(before)
        saved = TOLERANCE
        try:
            for TOLERANCE in (1e-6, saved):
                left = []
                for row in missing:
                    found = self.find(row, after, cells, used)
                    if found is None:
                        left.append(row)
                    else:
                        used.add(found)
                missing = left
        finally:
            TOLERANCE = saved
        extra = [row for index, row in enumerate(after) if index not in used]
        return missing, extra

    def find(self, row, after, cells, used):
        x, y = self.anchor(row)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for index in cells.get((round(x) + dx, round(y) + dy), []):
                    if index not in used and self.same(row, after[index]):
                        return index
        return None


def expected_counts(before, elements_before):
    """The counts the reopened drawing should show, with the table applied."""
    expected = dict(before)
    dims = sum(before[k] for k in ("line_dim", "angle_dim", "radius_dim", "diameter_dim"))
    for kind in ("line_dim", "angle_dim", "radius_dim", "diameter_dim", "line_hatch", "spline",
                 "rounded_polyline", "picture", "ole"):
        expected[kind] = 0
    nested = sum(1 for row in elements_before["compound"] if row[3])
    expected["leader"] = sum(1 for row in elements_before["leader"] if len(row[1]) >= 4)
    expected["outline"] = before["solid_hatch"]
    expected["compound"] = before["compound"] + dims - nested
    return expected


def ezdxf_counts(doc):
    """LINE, ARC, CIRCLE, ELLIPSE and polyline segments with blocks exploded;
    bulged polyline segments count as arcs; also the smallest text height."""
    counts = {"LINE": 0, "ARC": 0, "CIRCLE": 0, "ELLIPSE": 0, "segments": 0}
    lowest = [math.inf]

    def visit(entity, depth):
        kind = entity.dxftype()
        if kind in ("INSERT", "DIMENSION") and depth < 32:
            inserts = [entity]
            if kind == "INSERT" and entity.mcount > 1:
                inserts = list(entity.multi_insert())
            for insert in inserts:
                try:
                    children = list(insert.virtual_entities())
                except Exception:  # noqa: BLE001 - a block ezdxf cannot explode counts as nothing
                    children = []
                for child in children:
                    visit(child, depth + 1)
        elif kind in ("LINE", "ARC", "CIRCLE", "ELLIPSE"):
            counts[kind] += 1
        elif kind in ("RAY", "XLINE"):
            counts["LINE"] += 1  # read as the line of its first two points
        elif kind == "LWPOLYLINE" or (kind == "POLYLINE" and not (entity.is_poly_face_mesh
                                                                  or entity.is_polygon_mesh)):
            if kind == "LWPOLYLINE":
                vertices = [(p[0], p[1], p[4]) for p in entity.get_points("xyseb")]
            else:
                vertices = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in entity.vertices]
            closed = entity.closed if kind == "LWPOLYLINE" else entity.is_closed
            segments = len(vertices) if closed else max(len(vertices) - 1, 0)
            for i in range(segments):
                (x1, y1, bulge), (x2, y2, _) = vertices[i], vertices[(i + 1) % len(vertices)]
                if x1 == x2 and y1 == y2:
                    continue  # a polyline holds no segment whose ends meet
                if abs(bulge) > 1e-12:
                    counts["ARC"] += 1
                else:
                    counts["segments"] += 1
        elif kind in ("TEXT", "MTEXT", "ATTRIB"):
            height = entity.dxf.height if kind != "MTEXT" else entity.dxf.char_height
            lowest[0] = min(lowest[0], height)

    spaces = [doc.modelspace()]
    try:
        spaces.append(doc.layouts.active_layout())
    except Exception:  # noqa: BLE001 - a file without layouts has model space only
        pass
    for space in spaces:
        for entity in space:
            visit(entity, 0)
    return counts, lowest[0]


def own_counts(elements):
    """The same numbers from a drawing's elements (the reopened export)."""
    counts = {"LINE": len(elements["line"]), "ARC": len(elements["arc"]), "CIRCLE": len(elements["circle"]),
              "ELLIPSE": len(elements["ellipse"]) + len(elements["elliptic_arc"]),
              "segments": sum(max(len(row[1]) // 2 - 1, 0) for row in elements["polyline"])}
    return counts


def peer_checks(source, saved, elements_after):
    try:
        import ezdxf
        from ezdxf import recover
    except ImportError:
        print("ezdxf not installed: peer checks left out")
        return
    doc = ezdxf.readfile(saved)
    auditor = doc.audit()
    if auditor.has_errors or auditor.has_fixes:
        messages = [str(entry.message) for entry in auditor.errors + auditor.fixes]
        fail(f"ezdxf audit of {saved}: {messages[:10]}")
    for table in (doc.linetypes, doc.layers):
        names = [entry.dxf.name.upper() for entry in table]
        if len(names) != len(set(names)):
            fail(f"names written twice in {saved}")
    layers = {entry.dxf.name.upper() for entry in doc.layers}
    for block in doc.blocks:
        for entity in block:
            if entity.dxf.hasattr("layer") and entity.dxf.layer.upper() not in layers:
                fail(f"{entity.dxftype()} on a missing layer {entity.dxf.layer}")
    ours, lowest = ezdxf_counts(doc)
    if lowest <= 0.0:
        fail(f"a text of height {lowest} in {saved}")
    reopened = own_counts(elements_after)
    if ours != reopened:
        fail(f"ezdxf reads {ours} from the export, the reopened drawing holds {reopened}")
    if source.lower().endswith(".dxf"):
        try:
            original = ezdxf.readfile(source)
        except ezdxf.DXFStructureError:
            original, _ = recover.readfile(source)
        theirs, _ = ezdxf_counts(original)
        if ours != theirs:
            fail(f"ezdxf reads {ours} from the export and {theirs} from the original")
    print("peer checks passed")


def main():
    binary, source, saved = sys.argv[1:4]
    stem = os.path.splitext(saved)[0]
    before = probe(binary, source, "--save", saved, "--elements", stem + ".before.json")
    after = probe(binary, saved, "--elements", stem + ".after.json")
    with open(stem + ".before.json", encoding="utf-8") as f:
        elements_before = json.load(f)
    with open(stem + ".after.json", encoding="utf-8") as f:
        elements_after = json.load(f)
    expected = expected_counts(before["counts"], elements_before)
    problems = []
    for kind, count in expected.items():
        if kind in ("line", "arc", "circle", "text", "ellipse", "polyline"):
            continue  # compared below, where the parts of dimensions and hatchings are known
        if after["counts"][kind] != count:
            problems.append(f"{kind}: {count} expected, {after['counts'][kind]} after the DXF save")
    # Dimensions and line hatchings come back as their parts; full-turn arcs
    # as circles. Without them, no element may come back that was not there.
    parts = sum(before["counts"][k] for k in ("line_dim", "angle_dim", "radius_dim", "diameter_dim", "line_hatch"))
    for kind in GEOMETRY_KINDS:
        matcher = Matcher(kind)
        missing, extra = matcher.unmatched(elements_before[kind], elements_after[kind])
        if kind == "leader":
            missing = [row for row in missing if len(row[1]) >= 4]
        if kind in ("line", "arc", "circle", "text", "ellipse", "polyline") and (parts or kind == "circle"):
            extra = []
        if missing or extra:
            problems.append(f"{kind}: {len(missing)} of {len(elements_before[kind])} not found again, "
                            f"{len(extra)} new, first {(missing + extra)[:3]}")
    if problems:
        fail("; ".join(problems))
    peer_checks(source, saved, elements_after)
    print("ROUND-TRIP-OK")


if __name__ == "__main__":
    main()
