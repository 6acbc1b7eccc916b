#!/usr/bin/env bash
# Builds the game for the browser into build/web: the tool chain and the web libraries
# first (scripts/web/setup_web.sh, which reuses its cache outside the clone), then the
# `web` preset. Exits with 3, having said why, when the tool chain cannot be installed here.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
"$root/scripts/setup.sh"  # the header-only libraries the web build shares with the desktop one
status=0
prefix=$("$root/scripts/web/setup_web.sh" | tail -n 1) || status=$?
[ "$status" -eq 0 ] || exit "$status"
export NODE_PATH=/usr/share/nodejs
cd "$root"
cmake --preset web -DFS_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web
