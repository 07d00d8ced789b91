#!/usr/bin/env python3
"""Every shipped script that flashes ("flash: yes" in its first line) has a
row in mapper/README.md's table of flash boards, with its board and the
layout of a smaller image filled in, and no row names a mapper whose script
does not flash."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
HEADER = re.compile(r"^//\s*kdriver-mapper:\s*(\d+)\s*;(.*)$")
MARKER = "<!-- flash boards:"


def flashing_scripts():
    numbers = set()
    for path in sorted((ROOT / "mapper").glob("*.nut")):
        first = path.read_text(encoding="utf-8").splitlines()[:1]
        m = HEADER.match(first[0]) if first else None
        if not m:
            sys.exit(f"{path.name}: first line is not a kdriver-mapper line")
        fields = dict(part.strip().partition(":")[::2] for part in m.group(2).split(";"))
        if fields.get("flash", "").strip() == "yes":
            numbers.add(int(m.group(1)))
    return numbers


def table_rows():
    lines = (ROOT / "mapper" / "README.md").read_text(encoding="utf-8").splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith(MARKER)), None)
    if start is None:
        sys.exit("mapper/README.md: no table of flash boards (a line starting " + MARKER + ")")
    rows = {}
    header = None
    for line in lines[start + 1:]:
        if not line.strip():
            if header:
                break
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if header is None:
            header = cells
            continue
        if set(line.replace("|", "").strip()) <= set("-: "):
            continue
        rows[int(cells[0])] = dict(zip(header, cells))
    return rows


def main():
    scripts = flashing_scripts()
    rows = table_rows()
    faults = []
    for n in sorted(scripts - rows.keys()):
        faults.append(f"mapper {n}: its script flashes, but the table of flash boards has no row for it")
    for n in sorted(rows.keys() - scripts):
        faults.append(f"mapper {n}: a row of the table of flash boards, but its script does not flash")
    for n in sorted(scripts & rows.keys()):
        for column in ("Board", "Layout of a smaller image"):
            if not rows[n].get(column):
                faults.append(f"mapper {n}: no '{column}' in the table of flash boards")
    if faults:
        print("\n".join(faults))
        sys.exit(1)


main()
