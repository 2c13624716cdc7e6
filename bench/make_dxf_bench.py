#!/usr/bin/python3
"""Writes the DXF open benchmark's drawing: an R2000 file of 200,000 entities
(50,000 each of LINE, CIRCLE, ARC and TEXT) on 10 layers, from a fixed seed,
about 32 MB. With --time it then reads the file back with ezdxf.readfile and
prints that time, the figure bench_dxf_open is compared with.

Usage: make_dxf_bench.py OUT.dxf [--time]   (needs Debian's python3-ezdxf)
"""
import random
import sys
import time

import ezdxf

PER_KIND = 50_000
LAYERS = 10


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = sys.argv[1]
    rng = random.Random(20261216)
    doc = ezdxf.new("R2000")
    for index in range(LAYERS):
        doc.layers.add(f"LAYER{index}", color=index % 7 + 1)
    msp = doc.modelspace()

    def attribs():
        return {"layer": f"LAYER{rng.randrange(LAYERS)}"}

    def point():
        return (rng.uniform(0, 42000), rng.uniform(0, 29700))

    for _ in range(PER_KIND):
        msp.add_line(point(), point(), dxfattribs=attribs())
    for _ in range(PER_KIND):
        msp.add_circle(point(), rng.uniform(10, 500), dxfattribs=attribs())
    for _ in range(PER_KIND):
        start = rng.uniform(0, 360)
        msp.add_arc(point(), rng.uniform(10, 500), start, start + rng.uniform(10, 300), dxfattribs=attribs())
    for index in range(PER_KIND):
        text = msp.add_text(f"TEXT {index}", dxfattribs={**attribs(), "height": rng.uniform(100, 500)})
        text.dxf.insert = point()
    doc.saveas(out)

    if "--time" in sys.argv[2:]:
        started = time.perf_counter()
        ezdxf.readfile(out)
        print(f"ezdxf readfile {time.perf_counter() - started:.3f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
