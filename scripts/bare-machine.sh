#!/usr/bin/env bash
# Runs the README from nothing on a bare Debian 12 root, as a newcomer would: debootstraps a
# minimal root into a temporary folder, then inside it (root, no display, no X server) installs
# git, clones this checkout's committed HEAD, runs the play command (the headless demo) and the
# test command, and checks what a newcomer relies on along the way. Prints each step's time and
# how many packages it installed; exits 1 if any step or check failed.
#
# Needs root and the network; takes 15 minutes or more. Not part of CI.
#   bash scripts/bare-machine.sh
# Environment:
#   BARE_JOBS=N      cores the root may use (default 4); the README's commands size their builds by it
#   BARE_OUT=DIR     where step logs and the screenshot go (default build-bare/ in this checkout)
#   BARE_MIRROR=URL  the Debian mirror, when the machine's own apt sources name none
#   BARE_KEEP=1      leave the root in place afterwards (its path is printed)
set -euo pipefail
# Braces: bash reads the whole script before running it, so editing it mid-run changes nothing.
{
cd "$(dirname "$0")/.."
repo=$(pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "bare-machine: debootstrap and chroot need root: sudo bash scripts/bare-machine.sh" >&2
  exit 1
fi
suite=bookworm
jobs=${BARE_JOBS:-4}
out=${BARE_OUT:-$repo/build-bare}
mkdir -p "$out"
out=$(cd "$out" && pwd)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "bare-machine: uncommitted changes are not tested: the root clones the committed HEAD" >&2
fi

# The first URI that serves SUITE's main component in this machine's apt sources (one-line
# .list files and deb822 .sources files alike).
mirror_for() {
  local want=$1 f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v want="$want" '
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
        uri = $i; s = $(i + 1)
        for (c = i + 2; c <= NF; c++) if (s == want && $c == "main") { print uri; exit }
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v want="$want" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && enabled != "no" && (" " suites " ") ~ (" " want " ") &&
            (" " comps " ") ~ / main /) { split(uris, u, " "); print u[1]; exit }
        types = uris = suites = comps = enabled = ""
      }
      /^#/ { next }
      /^[ \t]*$/ { flush(); next }
      {
        key = tolower($1); sub(/:$/, "", key); $1 = ""; val = $0; gsub(/^ +| +$/, "", val)
        if (key == "types") types = val; else if (key == "uris") uris = val
        else if (key == "suites") suites = val; else if (key == "components") comps = val
        else if (key == "enabled") enabled = tolower(val)
      }
      END { flush() }' "$f"
  done
}
first() { sed -n 1p; }

host_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=${BARE_MIRROR:-$(mirror_for "$suite" | first)}
# A mirror that serves this machine's own release serves Debian 12 too.
[ -n "$mirror" ] || [ -z "$host_suite" ] || mirror=$(mirror_for "$host_suite" | first)
if [ -z "$mirror" ]; then
  echo "bare-machine: no Debian mirror with a main component in /etc/apt; set BARE_MIRROR=URL" >&2
  exit 1
fi
updates=$(mirror_for "$suite-updates" | first)
security=$(mirror_for "$suite-security" | first)
echo "bare-machine: mirror $mirror${security:+, security $security}"

if ! command -v debootstrap >/dev/null; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap
fi

root=$(mktemp -d /var/tmp/puffgrove-bare.XXXXXX)
chmod 755 "$root"  # it becomes "/": users other than root (apt's _apt) must get through
chroot_pids() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
  done
  return 0
}
cleanup() {
  local m pids
  # Whatever the steps left running inside (a daemon a package started) holds the mounts.
  pids=$(chroot_pids)
  [ -z "$pids" ] || kill $pids 2>/dev/null || true
  for m in dev sys proc; do
    if mountpoint -q "$root/$m"; then umount -R "$root/$m" 2>/dev/null || umount -R -l "$root/$m"; fi
  done
  if [ -n "${BARE_KEEP:-}" ]; then
    echo "bare-machine: the root stays in $root"
  elif findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "bare-machine: something is still mounted under $root; not removing it" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

report=()
failed=0
note() { report+=("$1"); echo "bare-machine: $1"; }
check() {  # check NAME COMMAND...: a pass/fail line in the report
  local name=$1; shift
  if "$@"; then note "check: $name: ok"; else note "check: $name: FAILED"; failed=1; fi
}
packages() { chroot "$root" dpkg-query -W -f '${db:Status-Abbrev}\n' | grep -c '^ii'; }

start=$(date +%s)
echo "bare-machine: debootstrap $suite (minbase) into $root"
if ! debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$out/debootstrap.log" 2>&1; then
  tail -n 20 "$out/debootstrap.log" >&2
  echo "bare-machine: debootstrap failed (log: $out/debootstrap.log)" >&2
  exit 1
fi
note "debootstrap: $(($(date +%s) - start)) s, $(packages) packages in the bare root"

{
  echo "deb $mirror $suite main"
  [ -z "$updates" ] || echo "deb $updates $suite-updates main"
  [ -z "$security" ] || echo "deb $security $suite-security main"
} >"$root/etc/apt/sources.list"
apt-config dump | grep -i '^Acquire::[a-z]*::Proxy ' >"$root/etc/apt/apt.conf.d/01proxy" || true
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# Services that packages would start have no place in a root that is unmounted at the end.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
branch=$(git branch --show-current)
git bundle create "$root/root/puffgrove.bundle" HEAD ${branch:+"refs/heads/$branch"} 2>/dev/null

# The root gets the last BARE_JOBS cores: nproc, ninja and ctest inside see only those.
ncpu=$(nproc)
[ "$jobs" -lt "$ncpu" ] || jobs=$ncpu
cpus="$((ncpu - jobs))-$((ncpu - 1))"
# step NAME SCRIPT: runs SCRIPT in the root as a login with no display; logs to $out/NAME.log.
step() {
  local name=$1 script=$2 before t0 rc=0
  before=$(packages)
  t0=$(date +%s)
  echo "bare-machine: [$name] $script"
  taskset -c "$cpus" nice -n 10 chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    bash -c "cd /root && $script" >"$out/$name.out" 2>"$out/$name.err" || rc=$?
  tail -n 5 "$out/$name.out"
  [ "$rc" -eq 0 ] || { failed=1; tail -n 20 "$out/$name.err" >&2; }
  note "$name: exit $rc, $(($(date +%s) - t0)) s, $(($(packages) - before)) packages installed"
  return "$rc"
}
has() { grep -q -- "$2" "$out/$1"; }

# The README, from nothing.
step git "apt-get update && apt-get install -y git" || exit 1
step clone "git clone /root/puffgrove.bundle puffgrove" || exit 1
if step play "cd puffgrove && bash scripts/play.sh"; then
  check "play: says there is no display" has play.out "No display"
  check "play: the autopilot ends with a summary" has play.out "^autopilot: "
  check "play: the summary says where progress went" has play.out "progress"
  check "play: the player's real store is untouched" \
    test ! -e "$root/root/.local/share/puffgrove/progress.db"
fi
if step screenshot "cd puffgrove && ./build/puffgrove --screenshot /root/shot.png --frames 30"; then
  cp "$root/root/shot.png" "$out/shot.png"
  check "screenshot: Mesa renders offscreen ($out/shot.png)" test -s "$out/shot.png"
fi
if step no-x-server "cd puffgrove && DISPLAY=:99 timeout 300 ./build/puffgrove --levels 1"; then
  check "no X server: says the window cannot be shown" has no-x-server.err "window"
  check "no X server: plays headless" has no-x-server.out "^autopilot: "
fi
step test "cd puffgrove && bash scripts/test.sh" || true
[ ! -f "$out/test.out" ] || check "test: every test passed" has test.out "100% tests passed"

echo
echo "bare-machine: summary ($((($(date +%s) - start) / 60)) min in all, $jobs cores; logs in $out)"
printf '  %s\n' "${report[@]}"
exit "$failed"
}
