#!/usr/bin/env python3
"""Fails when a header or source includes one of a higher layer, or of another folder of its
own layer, in the order of tools/layers.txt; also when a folder of C++ files has no place in
that order. Only quoted includes of files of the tree are looked at: Qt's and the standard
library's come in angle brackets, and headers the build makes are nobody's layer. Run from
anywhere; prints one line per fault."""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers():
    ranks = {}
    with open(os.path.join(ROOT, "tools", "layers.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            rank = len(set(ranks.values()))
            for unit in line:
                ranks[unit] = rank
    return ranks


def sources():
    try:
        out = subprocess.run(["git", "ls-files", "src", "tools"], cwd=ROOT, check=True,
                             capture_output=True, text=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        out = []
        for base in ("src", "tools"):
            for folder, _, files in os.walk(os.path.join(ROOT, base)):
                out += [os.path.relpath(os.path.join(folder, f), ROOT) for f in files]
    return sorted(p for p in out if p.endswith((".h", ".cpp")))


def unit_of(path):
    """The layer folder a file of the tree belongs to."""
    parts = path.split("/")
    if parts[0] == "tools":
        return "tools"
    if parts[:2] == ["src", "core"]:
        return "core/" + parts[2] if len(parts) > 3 else "core"
    return "/".join(parts[:2])


def resolve(path, included, libraries):
    """The file an include names, as the build's include folders find it; None when it is not
    a file of the tree (a header the build makes)."""
    candidates = [os.path.normpath(os.path.join(os.path.dirname(path), included)),
                  os.path.join("src/core", included)]
    candidates += [os.path.join(lib, included) for lib in libraries]
    for c in candidates:
        if os.path.isfile(os.path.join(ROOT, c)):
            return c
    return None


def main():
    ranks = read_layers()
    # The libraries around the core, whose headers the others include by bare name.
    libraries = [unit for unit in ranks if unit.startswith("src/")]
    faults = []
    unplaced = set()
    for path in sources():
        unit = unit_of(path)
        if unit not in ranks:
            unplaced.add(unit)
            continue
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(path, m.group(1), libraries)
                if target is None:
                    continue
                other = unit_of(target)
                if other == unit:
                    continue
                if other not in ranks:
                    unplaced.add(other)
                elif ranks[other] > ranks[unit]:
                    faults.append(f"{path}:{number}: {unit} includes {m.group(1)} of the "
                                  f"higher layer {other}")
                elif ranks[other] == ranks[unit]:
                    faults.append(f"{path}:{number}: {unit} includes {m.group(1)} of {other}, "
                                  f"a folder of its own layer")
    for unit in sorted(unplaced):
        faults.append(f"{unit}: a folder of C++ files without a layer; give it one in "
                      f"tools/layers.txt")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers of tools/layers.txt", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
