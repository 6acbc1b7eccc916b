#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt (or in the file FS_PACKAGES names)
# that are missing.
# As root it runs apt-get itself, otherwise through sudo when sudo works without a
# prompt; failing both it prints the exact command to run and exits with 1.
# When another apt or dpkg is running (unattended upgrades on a fresh machine, a second
# checkout's setup) it waits for the package manager's locks instead of failing, for up
# to FS_APT_LOCK_TIMEOUT seconds (default 300).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "${FS_PACKAGES:-$root/packages.txt}")
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  apt_get=(sudo apt-get)
else
  echo "These packages are missing and I cannot install them without root. Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock)
lock_timeout=${FS_APT_LOCK_TIMEOUT:-300}

# Prints "LOCKFILE held by pid PID (NAME)" for the first lock that some process holds.
# apt and dpkg take fcntl locks and `flock` takes flock locks; /proc/locks lists both
# with the holder's pid, and reading it needs no root and disturbs no one.
held_apt_lock() {
  local lock inode pid
  for lock in "${apt_locks[@]}"; do
    [ -e "$lock" ] || continue
    inode=$(stat -c %i "$lock")
    pid=$(awk -v inode="$inode" '{
        for (i = 1; i <= NF; i++)
          if ($i ~ /^[0-9a-f]+:[0-9a-f]+:[0-9]+$/) {
            split($i, id, ":"); if (id[3] == inode) { print $(i - 1); exit }
          }
      }' /proc/locks)
    if [ -n "$pid" ]; then
      echo "$lock held by pid $pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo gone))"
      return 0
    fi
  done
  return 1
}

wait_for_apt_locks() {
  local start=$SECONDS holder last_said=-10
  while holder=$(held_apt_lock); do
    local waited=$((SECONDS - start))
    if [ "$waited" -ge "$lock_timeout" ]; then
      echo "setup: gave up after ${lock_timeout} s: $holder." >&2
      echo "setup: let that package manager finish (or stop it), then run this again;" \
           "FS_APT_LOCK_TIMEOUT=SECONDS waits longer." >&2
      exit 1
    fi
    if [ $((waited - last_said)) -ge 10 ]; then
      echo "setup: waiting for the package manager: $holder (${waited} s of ${lock_timeout} s)"
      last_said=$waited
    fi
    sleep 1
  done
}

export DEBIAN_FRONTEND=noninteractive
# Another apt may still slip in between our look and apt-get's own lock: apt-get then
# waits for the dpkg lock too instead of failing at once.
apt_wait=(-o "DPkg::Lock::Timeout=$lock_timeout")
wait_for_apt_locks
"${apt_get[@]}" "${apt_wait[@]}" update -qq
wait_for_apt_locks
"${apt_get[@]}" "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
