#!/usr/bin/env python3
"""Runs clang-tidy (with the repository's .clang-tidy) over our own code.

Usage: scripts/tidy.py [--all] [FILE...]

Without arguments it checks the files changed relative to a base: FS_TIDY_BASE when set,
else the merge-base with origin/main (or with main where there is no origin), else
HEAD~1; on main itself, as in CI, that is its last commit. Uncommitted and untracked
files count as changed.
--all (or FS_TIDY_ALL=1), or a change to .clang-tidy, checks every translation unit.
Named FILEs are checked as given.

Sources come from the test build's compile database (build/asan-ubsan), and from the
release build's (build/release) for the benchmarks, which only it builds. A changed header
is checked through its own .cpp, else through one translation unit that includes it.
FS_TIDY_JOBS sets the parallelism (default: every core it may use). Exit code 1 on any finding.
"""

import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATABASES = [os.path.join(ROOT, "build", "asan-ubsan"), os.path.join(ROOT, "build", "release")]
OUR_DIRS = ("src", "tests", "bench", "tools")
SUFFIXES = (".h", ".cpp")
# The code under tidy's fixture folders is data for the scripts' tests, not built code.
SKIPPED = ("tests/fixtures/",)
DIAGNOSTIC_RE = re.compile(r"^(/[^:]+):\d+:\d+: (warning|error): ")


def git(*args):
    return subprocess.run(["git", "-C", ROOT, *args], check=True, capture_output=True,
                          text=True).stdout


def git_ok(*args):
    return subprocess.run(["git", "-C", ROOT, *args], capture_output=True).returncode == 0


def tidy_base():
    base = os.environ.get("FS_TIDY_BASE")
    if base:
        return base, "FS_TIDY_BASE"
    head = git("rev-parse", "HEAD").strip()
    # A worktree of a local repository has main but no origin/main.
    for main in ("origin/main", "main"):
        if git_ok("rev-parse", "--verify", "-q", main + "^{commit}"):
            merge_base = git("merge-base", "HEAD", main).strip()
            if merge_base != head:
                return merge_base, "the merge-base with " + main
            break  # on main itself: its last commit
    if git_ok("rev-parse", "--verify", "-q", "HEAD~1^{commit}"):
        return "HEAD~1", "HEAD~1"
    return None, "no earlier commit"


def changed_files(base):
    names = git("diff", "--name-only", "--diff-filter=d", base, "--").splitlines()
    names += git("ls-files", "--others", "--exclude-standard").splitlines()
    return sorted({n for n in names if is_ours(n) and os.path.isfile(os.path.join(ROOT, n))})


def is_ours(rel):
    return (rel.endswith(SUFFIXES) and rel.split("/")[0] in OUR_DIRS
            and not rel.startswith(SKIPPED))


def load_databases():
    """Maps each translation unit (relative path) to the build folder that compiles it."""
    units = {}
    for database in DATABASES:
        path = os.path.join(database, "compile_commands.json")
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            for entry in json.load(f):
                full = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
                rel = os.path.relpath(full, ROOT)
                if is_ours(rel):
                    units.setdefault(rel, database)
    return units


def spellings_of(header):
    """How includers spell a header: rooted at src/ or tests/, or by bare name nearby."""
    parts = header.split("/")
    found = {'"%s"' % "/".join(parts[1:])}
    if parts[0] == "tests":
        found.add('"%s"' % parts[-1])
    return found


def unit_for_header(header, units):
    """A translation unit that compiles the header: its own .cpp, else the first one found
    through the chain of files that include it."""
    own = os.path.splitext(header)[0] + ".cpp"
    if own in units:
        return own
    texts = {}
    for rel in git("ls-files", "--", *OUR_DIRS).splitlines():
        if is_ours(rel) and os.path.isfile(os.path.join(ROOT, rel)):
            with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
                texts[rel] = f.read()
    seen, frontier = {header}, [header]
    while frontier:
        wanted = set().union(*(spellings_of(h) for h in frontier))
        includers = sorted(rel for rel, text in texts.items()
                           if rel not in seen and any(w in text for w in wanted))
        for rel in includers:
            if rel in units:
                return rel
        seen.update(includers)
        frontier = [rel for rel in includers if rel.endswith(".h")]
    return None


def run_one(unit, database):
    command = [
        "clang-tidy", "-p", database, "--quiet",
        # The build uses GCC; clang does not know a few of its warning flags.
        "--extra-arg=-Wno-unknown-warning-option",
        # Compiler warnings are the compiler's business (GCC, with -Werror, in the builds);
        # as errors here they would slip past the check list.
        "--extra-arg=-Wno-error",
        "--header-filter=^%s/(%s)/" % (re.escape(ROOT), "|".join(OUR_DIRS)),
        "--warnings-as-errors=*",
        os.path.join(ROOT, unit),
    ]
    proc = subprocess.run(command, capture_output=True, text=True, cwd=ROOT)
    noise = re.compile(r"^\d+ (warnings?|errors?)( and \d+ errors?)? generated\.$")
    err = [l for l in proc.stderr.splitlines() if l and not noise.match(l)]
    return unit, proc.returncode, proc.stdout, err


def blocks(output):
    """Splits clang-tidy's output into one block per diagnostic, with its source lines."""
    current = []
    for line in output.splitlines():
        if DIAGNOSTIC_RE.match(line) and current:
            yield current
            current = []
        if current or DIAGNOSTIC_RE.match(line):
            current.append(line)
    if current:
        yield current


def main(argv):
    args = argv[1:]
    if "-h" in args or "--help" in args:
        print(__doc__.strip())
        return 0
    check_all = "--all" in args or os.environ.get("FS_TIDY_ALL") == "1"
    named = [a for a in args if a != "--all"]
    if shutil.which("clang-tidy") is None:
        print("tidy: clang-tidy is not installed (apt-get install clang-tidy)", file=sys.stderr)
        return 1
    units = load_databases()
    if not units:
        print("tidy: no compile database; configure first: cmake --preset asan-ubsan",
              file=sys.stderr)
        return 1

    if check_all:
        files, what = sorted(units), "every translation unit"
    elif named:
        files = [os.path.relpath(os.path.realpath(n), ROOT) for n in named]
        what = "the named files"
    else:
        base, why = tidy_base()
        if base is None:
            files, what = sorted(units), "every translation unit (%s)" % why
        else:
            files = changed_files(base)
            what = "files changed since %s (%s)" % (git("rev-parse", "--short", base).strip(), why)
            if git("diff", "--name-only", base, "--", ".clang-tidy").strip():
                files, what = sorted(units), "every translation unit (.clang-tidy changed)"

    todo, skipped = {}, []
    for rel in files:
        if not os.path.isfile(os.path.join(ROOT, rel)):
            print("tidy: no such file: %s" % rel, file=sys.stderr)
            return 1
        unit = rel if rel in units else (unit_for_header(rel, units) if rel.endswith(".h") else None)
        if unit is None:
            skipped.append(rel)
        else:
            todo[unit] = units[unit]
    print("tidy: %s: %d file(s), %d translation unit(s)" % (what, len(files), len(todo)))
    if skipped:
        print("tidy: not built by any preset, so not checked: %s" % " ".join(skipped))
    if not todo:
        return 0

    jobs = int(os.environ.get("FS_TIDY_JOBS", "0")) or len(os.sched_getaffinity(0))
    start = time.monotonic()
    seen, findings, broken = set(), 0, []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for unit, code, out, err in pool.map(lambda u: run_one(u, todo[u]), sorted(todo)):
            for block in blocks(out):
                if block[0] not in seen:
                    seen.add(block[0])
                    findings += 1
                    print("\n".join(block))
            if code != 0 and not list(blocks(out)):
                broken.append(unit)
                print("\n".join(["tidy: clang-tidy failed (exit code %d) on %s:" % (code, unit)] + err),
                      file=sys.stderr)
    took = time.monotonic() - start
    if findings or broken:
        print("tidy: %d finding(s)%s in %.0f s; fix them, or for a false alarm add "
              "// NOLINT(check-name) with the reason" % (
                  findings, ", %d file(s) failed" % len(broken) if broken else "", took))
        return 1
    print("tidy: %d translation unit(s) clean in %.0f s" % (len(todo), took))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
