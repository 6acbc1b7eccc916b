#!/usr/bin/env bash
# The browser test of the web build (tests/web/browser_test.mjs) with a node that has a
# WebSocket. Its screenshots and log go to OUT_DIR (default build/web/browser-test).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${1:-$root/build/web/browser-test}
node_flags=()
if [ "$(node -e 'process.stdout.write(typeof WebSocket)')" != function ]; then
  node_flags+=(--experimental-websocket)
fi
exec node "${node_flags[@]}" "$root/tests/web/browser_test.mjs" "$root/build/web" "$out"
