#!/usr/bin/env bash
# ./play --web [PORT]: builds the game for the browser and serves it on 127.0.0.1:PORT
# (default 8080, or FS_WEB_PORT) until Ctrl-C. Open the address it prints in a browser;
# add ?autoplay=1&seed=1 to watch the bot play a level, &stats=1 for the frame figures.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
port=${1:-${FS_WEB_PORT:-8080}}
case "$port" in
  ''|*[!0-9]*) echo "play: --web takes a port number, not '$port'" >&2; exit 2 ;;
esac
"$root/scripts/web/build_web.sh"
echo "play: the game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 "$root/scripts/web/serve.py" "$root/build/web" "$port"
