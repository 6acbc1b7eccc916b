#!/usr/bin/env python3
"""Reports every quoted include that runs up the layer stack or reaches into another
module's detail/ folder.

Each layer is its own static library and may use only the layers below it, so an include
that points up (or sideways, between the programs at the top) is a link-order bug waiting
to happen and a dependency the next reorganisation has to undo.

Usage: scripts/check_layers.py [ROOT]   (ROOT defaults to the repository)
Exit code 1 when anything is reported.
"""

import os
import re
import sys

# Top to bottom. Layers on one row share a rank: none of them may include another.
# Everything that is not ours (angle includes, unknown quoted ones) sits below engine.
LAYER_ORDER = [
    ("app", "tools", "bench"),
    ("host",),
    ("ui",),
    ("game",),
    ("services",),
    ("toolkit",),
    ("engine",),
]

RANK = {layer: len(LAYER_ORDER) - row for row, names in enumerate(LAYER_ORDER) for layer in names}
SRC_LAYERS = {"app", "host", "ui", "game", "services", "toolkit", "engine"}
SOURCE_SUFFIXES = (".h", ".cpp")
# Data and fixture files are not part of the build; this script's own fixtures live there.
SKIPPED_DIRS = {os.path.join("tests", "fixtures")}
# Test help shared by the suites of every layer, included as "support/...".
SUPPORT = "support"

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def scan_roots(root):
    for top in ("src", "tools", "bench", "tests"):
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            rel_dir = os.path.relpath(dirpath, root)
            dirnames[:] = sorted(
                d for d in dirnames if os.path.join(rel_dir, d) not in SKIPPED_DIRS)
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(rel_dir, name)


def parts_of(rel_path):
    return rel_path.replace(os.sep, "/").split("/")


def owner_of(rel_path):
    """Who a file belongs to: ('src', layer), ('tests', layer), ('tests', 'support'),
    ('top', 'tools'|'bench'), or None for a file outside every layer."""
    parts = parts_of(rel_path)
    if parts[0] in ("tools", "bench"):
        return ("top", parts[0])
    if len(parts) >= 3 and parts[0] == "src" and parts[1] in SRC_LAYERS:
        return ("src", parts[1])
    if len(parts) >= 3 and parts[0] == "tests" and (parts[1] in SRC_LAYERS or parts[1] == SUPPORT):
        return ("tests", parts[1])
    return None


def resolve(root, rel_file, include):
    """The repository path the compiler would pick for a quoted include: the including
    file's folder first, then src/ (and tests/ for test code). An include found nowhere is
    placed by its first component, so a header that was moved still counts."""
    candidates = [os.path.join(os.path.dirname(rel_file), include), os.path.join("src", include)]
    if parts_of(rel_file)[0] == "tests":
        candidates.append(os.path.join("tests", include))
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    first = parts_of(include)[0]
    if first in SRC_LAYERS:
        return os.path.normpath(os.path.join("src", include))
    if first == SUPPORT:
        return os.path.normpath(os.path.join("tests", include))
    return None  # third-party


def layer_problem(file_owner, target_owner):
    """Why file_owner must not include target_owner, or None when it may."""
    kind, layer = file_owner
    target_kind, target = target_owner
    if target_kind == "tests":
        if kind != "tests":
            return "test code is not part of the build"
        if target == SUPPORT or layer == SUPPORT:
            return None
    if kind == "tests" and layer in (SUPPORT, "app"):
        return None  # the top suite and the shared test help may use every layer
    if target == layer:
        return None
    if target_kind == "top":
        return "%s is above it" % target if RANK[target] > RANK[layer] else "%s is not below it" % target
    if RANK[target] > RANK[layer]:
        return "%s is above it" % target
    if RANK[target] == RANK[layer]:
        return "%s is not below it" % target
    return None


def detail_owner(target):
    """The folder that owns the innermost detail/ folder on the path, or None."""
    parts = parts_of(target)
    for i in range(len(parts) - 2, 0, -1):
        if parts[i] == "detail":
            return parts[:i]
    return None


def within(path_parts, folder_parts):
    return path_parts[:len(folder_parts)] == folder_parts


def detail_allowed(rel_file, owner):
    """A detail/ folder is private to the module that holds it and to that module's tests."""
    parts = parts_of(rel_file)
    if within(parts, owner):
        return True
    if owner[0] == "src" and parts[0] == "tests":
        return within(parts[1:], owner[1:])
    return False


def check(root):
    findings = []
    files = list(scan_roots(root))
    for rel_file in files:
        file_owner = owner_of(rel_file)
        shown = rel_file.replace(os.sep, "/")
        if file_owner is None:
            findings.append("%s:1: %s is in no layer (%s)" % (
                shown, shown, ", ".join(n for row in LAYER_ORDER for n in row)))
            continue
        with open(os.path.join(root, rel_file), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE_RE.match(line)
                if not match:
                    continue
                include = match.group(1)
                target = resolve(root, rel_file, include)
                if target is None:
                    continue
                owner = detail_owner(target)
                if owner is not None and not detail_allowed(rel_file, owner):
                    findings.append("%s:%d: %s must not include %s (internals of %s)" % (
                        shown, number, file_owner[1], include, "/".join(owner)))
                    continue
                target_owner = owner_of(target)
                if target_owner is None:
                    continue  # a file in no layer is reported where it lives
                why = layer_problem(file_owner, target_owner)
                if why is not None:
                    findings.append("%s:%d: %s must not include %s (%s)" % (
                        shown, number, file_owner[1], include, why))
    return files, findings


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1] in ("-h", "--help")):
        print(__doc__.strip())
        return 0 if len(argv) == 2 else 2
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if not os.path.isdir(os.path.join(root, "src")):
        print("check_layers: %s has no src/ folder" % root, file=sys.stderr)
        return 2
    files, findings = check(root)
    for finding in findings:
        print(finding)
    if findings:
        print("layers: %d files, %d include(s) break the layering" % (len(files), len(findings)))
        return 1
    print("layers: %d files, no include runs up" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
