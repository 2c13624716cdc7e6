#!/usr/bin/env python3
"""Opens a DXF file through drawing-probe and compares its texts with those
ezdxf reads from the same file (blocks and dimensions exploded): every TEXT
and every line of an MTEXT comes in with its string, at its place (the
first line of an MTEXT) and turned by its rotation. With --circles N the
drawing must also hold N circles. Prints TEXTS-OK when all agree.

usage: dxf_texts_check.py PROBE FILE.dxf ELEMENTS.json [--circles N]"""

import json
import math
import re
import subprocess
import sys

import ezdxf

TOLERANCE = 0.01  # mm
ANGLE_TOLERANCE = 0.01  # degrees


def expected_texts(doc):
    """(string, x, y, rotation) for TEXTs and first MTEXT lines; (string,
    None, None, rotation) for further MTEXT lines."""
    found = []

    def visit(entity, depth):
        kind = entity.dxftype()
        if kind in ("INSERT", "DIMENSION") and depth < 32:
            inserts = list(entity.multi_insert()) if kind == "INSERT" and entity.mcount > 1 else [entity]
            for insert in inserts:
                for child in insert.virtual_entities():
                    visit(child, depth + 1)
        elif kind == "TEXT":
            aligned = (entity.dxf.halign, entity.dxf.valign) != (0, 0) and entity.dxf.halign not in (3, 5)
            point = entity.dxf.align_point if aligned and entity.dxf.hasattr("align_point") else entity.dxf.insert
            found.append((entity.dxf.text, point.x, point.y, entity.dxf.rotation))
        elif kind == "MTEXT":
            lines = [line for line in entity.plain_text(split=True) if line]
            for index, line in enumerate(lines):
                point = entity.dxf.insert if index == 0 else None
                found.append((line, point.x if point else None, point.y if point else None, entity.get_rotation()))

    for entity in doc.modelspace():
        visit(entity, 0)
    return found


def with_symbols(text):
    """The drawing keeps the %%d, %%c and %%p codes as they stand; ezdxf's
    plain MTEXT lines give their symbols."""
    symbols = {"d": "\u00b0", "c": "\u2205", "p": "\u00b1"}
    return re.sub(r"%%([dDcCpP])", lambda m: symbols[m.group(1).lower()], text)


def angle_close(a, b):
    d = (a - b) % 360.0
    return min(d, 360.0 - d) <= ANGLE_TOLERANCE


def main():
    binary, source, elements_path = sys.argv[1:4]
    circles = int(sys.argv[5]) if len(sys.argv) > 5 and sys.argv[4] == "--circles" else None
    result = subprocess.run([binary, source, "--elements", elements_path], capture_output=True, text=True,
                            timeout=600)
    if result.returncode != 0:
        sys.exit(f"DIFFERS: drawing-probe exited {result.returncode}: {result.stderr}")
    with open(elements_path, encoding="utf-8") as f:
        elements = json.load(f)
    ours = [row[1:] for row in elements["text"]]  # string, x, y, height, width, spacing, rotation, base
    problems = []
    for string, x, y, rotation in expected_texts(ezdxf.readfile(source)):
        candidates = [row for row in ours
                      if string in (row[0], with_symbols(row[0])) and angle_close(row[6], rotation)]
        if x is not None:
            candidates = [row for row in candidates
                          if math.hypot(row[1] - x, row[2] - y) <= TOLERANCE]
        if not candidates:
            problems.append(f"{string!r} at ({x}, {y}) turned {rotation}")
        else:
            ours.remove(candidates[0])
    if circles is not None and len(elements["circle"]) != circles:
        problems.append(f"{len(elements['circle'])} circles, {circles} expected")
    if problems:
        sys.exit(f"DIFFERS: {len(problems)} texts not found: {problems[:5]}")
    print("TEXTS-OK")


if __name__ == "__main__":
    main()
