#!/usr/bin/env bash
# Prepares the WebAssembly tool chain: Debian's emscripten and chromium (scripts/web/
# packages.txt), then SDL2 and Bullet built from Debian's own source packages with
# emcmake into a prefix outside the clone, so every clone and run after the first reuses
# them (emscripten's SDL2 port would download its sources, which cannot work here).
#   FS_WEB_CACHE=DIR  where sources, builds and the prefix live
#                     (default: ${XDG_CACHE_HOME:-~/.cache}/fortune-sprint-web)
#   FS_WEB_JOBS=N     parallel compile jobs for the libraries (default: nproc)
# Prints the prefix on its last line of standard output; everything else goes to stderr.
# Exits with 3 when the tool chain cannot be installed on this machine (no root, no
# package), so callers can tell "cannot build here" from a build that broke.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
cache=${FS_WEB_CACHE:-${XDG_CACHE_HOME:-$home/.cache}/fortune-sprint-web}
jobs=${FS_WEB_JOBS:-$(nproc)}
prefix="$cache/prefix"
say() { echo "setup-web: $*" >&2; }

# Debian's emscripten runs its JavaScript tools with a node that does not look in
# Debian's own module folder.
export NODE_PATH=/usr/share/nodejs

FS_PACKAGES="$here/packages.txt" "$here/../setup.sh" >&2 || {
  say "cannot install the web tool chain ($(tr '\n' ' ' < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")))"
  exit 3
}

# The source packages come from the machine's own Debian archive: one deb-src entry per
# deb entry of this release, written beside the existing sources.
add_source_entries() {
  local list=/etc/apt/sources.list.d/fortune-sprint-deb-src.sources codename
  [ -e "$list" ] && return 0
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { say "no VERSION_CODENAME in /etc/os-release"; return 1; }
  local entries
  entries=$(python3 "$here/deb_src_entries.py" "$codename" /etc/apt/sources.list.d/*.sources \
    /etc/apt/sources.list)
  [ -n "$entries" ] || { say "no apt source entry for $codename to take deb-src from"; return 1; }
  if [ "$(id -u)" -ne 0 ]; then
    say "adding deb-src entries needs root; run this script as root once"
    return 1
  fi
  printf '%s\n' "$entries" >"$list"
  apt-get update -qq >&2
}

# Fetches the Debian source package $1 into $cache/src/$1 once; prints the unpacked folder.
source_folder() {
  local pkg=$1 dir="$cache/src/$1"
  if ! compgen -G "$dir/*/CMakeLists.txt" >/dev/null; then
    add_source_entries || exit 3
    rm -rf "$dir" && mkdir -p "$dir"
    # A package list older than the deb-src entries knows no sources yet: update once.
    (cd "$dir" && apt-get source -qq "$pkg" >&2) ||
      { [ "$(id -u)" -eq 0 ] && apt-get update -qq >&2 && (cd "$dir" && apt-get source -qq "$pkg" >&2); } ||
      { say "apt-get source $pkg failed"; exit 3; }
  fi
  dirname "$(compgen -G "$dir/*/CMakeLists.txt" | head -n 1)"
}

# Builds and installs one CMake project into the prefix unless its stamp says it is there.
build_library() {
  local name=$1 src=$2; shift 2
  local stamp="$prefix/.built-$name-$(basename "$src")" started=$SECONDS
  [ -e "$stamp" ] && return 0
  say "building $name for WebAssembly with $jobs jobs (once; kept in $cache)"
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$src" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$cache/build-$name.log" 2>&1 &&
    cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build-$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >>"$cache/build-$name.log" 2>&1 || {
    say "$name failed to build; see $cache/build-$name.log"
    tail -n 20 "$cache/build-$name.log" >&2
    exit 1
  }
  touch "$stamp"
  say "$name built in $((SECONDS - started)) s"
}

mkdir -p "$cache" "$prefix"
sdl_src=$(source_folder libsdl2)
bullet_src=$(source_folder bullet)
build_library sdl2 "$sdl_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
# The game uses Bullet's collision world only.
build_library bullet "$bullet_src" -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
  -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
echo "$prefix"
