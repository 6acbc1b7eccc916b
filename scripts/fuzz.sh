#!/usr/bin/env bash
# Runs the libFuzzer programs of the `fuzz` preset (built here when needed).
#   scripts/fuzz.sh TARGET SECONDS   one program for that long, e.g. fuzz_saved_record 300
#   scripts/fuzz.sh --budget         every program for its fixed number of inputs (./check)
#   scripts/fuzz.sh --list           the programs
# Each run works on a fresh copy of fuzz/corpus/<target>/ under build/fuzz/runs/<target>/;
# the committed corpus is never written. A crash, a sanitizer report, a leak or an input
# slower than 10 s fails the run, and libFuzzer leaves the input as crash-*, leak-* or
# timeout-* in that run folder (printed at the end). Reproduce one with
#   build/fuzz/fuzz/TARGET build/fuzz/runs/TARGET/crash-...
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# name, longest input, inputs in the ./check budget (about 20-30 s each on the CI machine).
# The longest inputs sit above the largest seed of each corpus: a record holding every skin
# and room, a preferences file, a content file, four small files, a long command line.
targets=(
  "fuzz_saved_record   16384 350000"
  "fuzz_preferences     4096 150000"
  "fuzz_content_file   16384 22000"
  "fuzz_content_folder 16384 14000"
  "fuzz_options          512 50000"
)

# The programs write their scratch files (preferences saved with fsync, content folders) in
# the system's temporary folder; in memory they run some thirty times faster than on disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

usage() { sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; }

build() {
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
}

# run TARGET MAX_LEN LIBFUZZER-LIMIT...: 0 when the program found nothing.
run() {
  local name=$1 max_len=$2
  shift 2
  local dir="$root/build/fuzz/runs/$name"
  rm -rf "$dir"
  mkdir -p "$dir/corpus"
  cp -R "$root/fuzz/corpus/$name/." "$dir/corpus/"
  local started=$SECONDS status=0
  "$root/build/fuzz/fuzz/$name" -seed=1 -max_len="$max_len" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$dir/" "$@" "$dir/corpus" >"$dir/log.txt" 2>&1 || status=$?
  local execs
  execs=$(sed -n -E 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$dir/log.txt" | tail -1)
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $name FAILED (exit $status) after $((SECONDS - started)) s; the end of its log:" >&2
    tail -n 40 "$dir/log.txt" >&2
    echo "fuzz: the full log is $dir/log.txt; the input that failed:" >&2
    find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
      -o -name 'oom-*' -o -name 'slow-unit-*' \) -printf '  %p\n' >&2
    return 1
  fi
  printf 'fuzz: %-20s %8s inputs in %3d s, nothing found\n' "$name" "${execs:-?}" \
    $((SECONDS - started))
}

case "${1:-}" in
  --budget)
    build
    failed=0
    for entry in "${targets[@]}"; do
      read -r name max_len runs <<<"$entry"
      run "$name" "$max_len" -runs="$runs" || failed=1
    done
    exit "$failed"
    ;;
  --list)
    for entry in "${targets[@]}"; do read -r name _ <<<"$entry"; echo "$name"; done
    ;;
  -h|--help|"")
    usage
    [ -n "${1:-}" ]
    ;;
  *)
    [ $# -eq 2 ] && [[ $2 =~ ^[0-9]+$ ]] || { usage >&2; exit 2; }
    for entry in "${targets[@]}"; do
      read -r name max_len _ <<<"$entry"
      if [ "$name" = "$1" ]; then
        build
        run "$name" "$max_len" -max_total_time="$2"
        exit
      fi
    done
    echo "fuzz: no program named '$1' (scripts/fuzz.sh --list)" >&2
    exit 2
    ;;
esac
