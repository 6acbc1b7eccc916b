#!/usr/bin/env python3
"""Writes the generated part of content/ from the generators in tools/content_gen/generators/.

    python3 tools/generate_content.py            rewrite content/, delete the files no
                                                 generator writes any more, and update
                                                 tools/content_gen/generated_files.txt
    python3 tools/generate_content.py --out DIR  write the generated files into DIR instead
    python3 tools/generate_content.py --check [--scratch DIR]
        regenerate into DIR (default: a temporary folder) and compare with content/; fails,
        naming each file, if a generated file was edited by hand, is missing, or is left over
        from a generator that no longer writes it.
"""
import argparse
import difflib
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__ folders

from content_gen.generators import generate_all  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(REPO, "content")
LIST = os.path.join(REPO, "tools", "content_gen", "generated_files.txt")
LIST_HEADER = ("# The files of content/ that tools/generate_content.py writes (it keeps this "
               "list).\n")
COMMAND = "python3 tools/generate_content.py"
SCRATCH_MARK = ".content_check"  # marks a folder --check may empty
DIFF_LINES = 12  # of each differing file, in the check's report


def read_list():
    if not os.path.exists(LIST):
        return set()
    with open(LIST, encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


def write_list(paths):
    with open(LIST, "w", encoding="utf-8") as f:
        f.write(LIST_HEADER + "".join(p + "\n" for p in sorted(paths)))


def remove_left_over(paths):
    """Deletes files of content/ no generator writes any more, and folders left empty."""
    for path in sorted(paths):
        full = os.path.join(CONTENT, path)
        if os.path.exists(full):
            os.remove(full)
            folder = os.path.dirname(full)
            while folder != CONTENT and not os.listdir(folder):
                os.rmdir(folder)
                folder = os.path.dirname(folder)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def diff_excerpt(path, scratch):
    lines = list(difflib.unified_diff(read(os.path.join(CONTENT, path)).splitlines(),
                                      read(os.path.join(scratch, path)).splitlines(),
                                      "content/" + path, "generated", lineterm="", n=1))
    shown = lines[:DIFF_LINES]
    if len(lines) > DIFF_LINES:
        shown.append("...")
    return ["      " + line for line in shown]


def check(scratch):
    """Regenerates into `scratch` and lists every way content/ differs; 0 if it matches."""
    out = generate_all(scratch)
    problems = []
    for path, generator in sorted(out.written.items()):
        shipped = os.path.join(CONTENT, path)
        if not os.path.exists(shipped):
            problems.append(["content/%s: missing (the generator \"%s\" writes it)"
                             % (path, generator)])
        elif read(shipped) != read(os.path.join(scratch, path)):
            problems.append(["content/%s: differs from what the generator \"%s\" writes"
                             % (path, generator)] + diff_excerpt(path, scratch))
    listed = read_list()
    for path in sorted(listed - set(out.written)):
        if os.path.exists(os.path.join(CONTENT, path)):
            problems.append(["content/%s: left over, no generator writes it any more" % path])
        else:
            problems.append(["%s: lists content/%s, which no generator writes"
                             % (os.path.relpath(LIST, REPO), path)])
    for path in sorted(set(out.written) - listed):
        problems.append(["%s: does not list content/%s" % (os.path.relpath(LIST, REPO), path)])
    if not problems:
        print("content/: the %d generated files match their generators" % len(out.written))
        return 0
    print("content/ does not match its generators (%d problem%s):"
          % (len(problems), "" if len(problems) == 1 else "s"))
    for lines in problems:
        print("  " + "\n".join(lines))
    print("Generated files change through their generators (tools/content_gen/generators/),\n"
          "not by hand. After changing a generator, run\n    %s\n"
          "and commit the generator and the JSON together." % COMMAND)
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", help="write the generated files into this folder")
    parser.add_argument("--check", action="store_true",
                        help="compare what the generators write with content/")
    parser.add_argument("--scratch", help="with --check: the folder to regenerate into "
                        "(emptied first, kept afterwards)")
    args = parser.parse_args()
    if args.check:
        if args.out:
            parser.error("--check writes into --scratch, not --out")
        if not args.scratch:
            with tempfile.TemporaryDirectory() as scratch:
                return check(scratch)
        if os.path.exists(args.scratch) and os.listdir(args.scratch) and not os.path.exists(
                os.path.join(args.scratch, SCRATCH_MARK)):
            parser.error("%s is not empty, nor an earlier check's scratch folder" % args.scratch)
        shutil.rmtree(args.scratch, ignore_errors=True)
        os.makedirs(args.scratch)
        open(os.path.join(args.scratch, SCRATCH_MARK), "w").close()
        return check(args.scratch)
    if args.scratch:
        parser.error("--scratch goes with --check")
    if args.out and os.path.realpath(args.out) != os.path.realpath(CONTENT):
        out = generate_all(args.out)
        print("%s: %d generated files, %d rewritten" % (args.out, len(out.written),
                                                         len(out.rewritten)))
        return 0
    out = generate_all(CONTENT)
    left_over = read_list() - set(out.written)
    remove_left_over(left_over)
    write_list(out.written)
    print("content/: %d generated files, %d rewritten, %d left over deleted"
          % (len(out.written), len(out.rewritten), len(left_over)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
