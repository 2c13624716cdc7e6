#!/usr/bin/env python3
"""Saves a drawing as DXF through drawing-probe, opens the export again and
checks it: the same counts of the kinds a DXF file carries back, and, when
Debian's python3-ezdxf is installed, a clean audit with unique and resolvable
table and block names. Prints EXPORT-OK when every check passed."""

import json
import subprocess
import sys

KEPT_KINDS = ["dot", "polyline", "circle", "arc", "ellipse", "elliptic_arc", "text", "compound"]


def probe(binary, *args):
    result = subprocess.run([binary, *args], capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        sys.exit(f"drawing-probe {' '.join(args)} exited {result.returncode}: {result.stdout}{result.stderr}")
    return json.loads(result.stdout.strip().splitlines()[-1])


def peer_audit(path):
    try:
        import ezdxf
    except ImportError:
        print("ezdxf not installed: peer audit left out")
        return
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors or auditor.has_fixes:
        messages = [str(entry.message) for entry in auditor.errors + auditor.fixes]
        sys.exit(f"ezdxf audit of {path}: {messages}")
    for table in (doc.linetypes, doc.layers, doc.blocks):
        names = [entry.name.upper() if hasattr(entry, "name") else entry.dxf.name.upper() for entry in table]
        if len(names) != len(set(names)):
            sys.exit(f"names written twice in {path}: {sorted(names)}")
    linetypes = {entry.dxf.name.upper() for entry in doc.linetypes}
    layers = {entry.dxf.name.upper() for entry in doc.layers}
    blocks = {block.name.upper() for block in doc.blocks}
    for layer in doc.layers:
        if layer.dxf.linetype.upper() not in linetypes:
            sys.exit(f"layer {layer.dxf.name} names a missing line type {layer.dxf.linetype}")
    for block in doc.blocks:
        for entity in block:
            if entity.dxf.hasattr("layer") and entity.dxf.layer.upper() not in layers:
                sys.exit(f"{entity.dxftype()} on a missing layer {entity.dxf.layer}")
            if entity.dxf.hasattr("linetype") and entity.dxf.linetype.upper() not in linetypes:
                sys.exit(f"{entity.dxftype()} of a missing line type {entity.dxf.linetype}")
            if entity.dxftype() == "INSERT" and entity.dxf.name.upper() not in blocks:
                sys.exit(f"INSERT of a missing block {entity.dxf.name}")
    print("peer audit passed")


def main():
    binary, source, saved = sys.argv[1:4]
    before = probe(binary, source, "--save", saved)
    after = probe(binary, saved)
    for kind in KEPT_KINDS:
        if before["counts"][kind] != after["counts"][kind]:
            sys.exit(f"{kind}: {before['counts'][kind]} before, {after['counts'][kind]} after the DXF save")
    # Lines shorter than 0.0001 do not come back (a DXF reader drops them),
    # so the line count may only shrink; the document tests compare lines
    # by their end points.
    if after["counts"]["line"] > before["counts"]["line"]:
        sys.exit(f"line: {before['counts']['line']} before, {after['counts']['line']} after the DXF save")
    peer_audit(saved)
    print("EXPORT-OK")


if __name__ == "__main__":
    main()
