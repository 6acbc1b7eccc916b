#!/usr/bin/env bash
# Soak run (not part of CI): the steering bot plays LEVELS levels headless, and the game's
# memory is read from /proc every EVERY levels, as the level lines come out:
#   scripts/soak.sh [LEVELS [EVERY]]        (defaults 1000 and 100)
#   GAME=build/asan-ubsan/fortune-sprint scripts/soak.sh 200
# Prints "levels N  VmHWM … kB  VmRSS … kB" lines, the bot's summary, and the growth of
# VmRSS from the first sample to the last. Exits 1 when the game fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${GAME:-$root/build/release/fortune-sprint}
levels=${1:-1000}
every=${2:-100}
[ -x "$game" ] || { echo "soak: no game at $game (build the release preset, or set GAME)" >&2; exit 2; }

# A fresh temporary data folder is used by --autoplay, so the run never touches a save.
coproc PLAY { exec "$game" --headless --autoplay "$levels" --seed 1 --content "$root/content" 2>/dev/null; }
pid=$PLAY_PID
out=${PLAY[0]}

memory() {  # "VmHWM VmRSS" of the running game, in kB
  awk '/^VmHWM:/ {h = $2} /^VmRSS:/ {r = $2} END {print h, r}' "/proc/$pid/status"
}

played=0
first_rss=""
last_rss=""
while IFS= read -r line <&"$out"; do
  case $line in
    '{"level"'*)
      played=$((played + 1))
      if ((played % every == 0)); then
        read -r hwm rss < <(memory)
        printf 'levels %5d  VmHWM %7d kB  VmRSS %7d kB\n' "$played" "$hwm" "$rss"
        first_rss=${first_rss:-$rss}
        last_rss=$rss
      fi
      ;;
    '{"summary"'*) echo "$line" ;;
  esac
done
status=0
wait "$pid" || status=$?
if [ -n "$first_rss" ]; then
  echo "VmRSS growth from level $every to level $((played - played % every)): $((last_rss - first_rss)) kB"
fi
[ "$status" -eq 0 ] || { echo "soak: the game exited with $status" >&2; exit 1; }
