#!/usr/bin/env bash
# The headless runs a player meets without asking for them: no display, a display that does not
# answer, and where the autopilot's progress goes. Each case runs the game with a fresh home and
# temporary folder, then checks its output and what it left in the home's store.
#   HeadlessRuns.sh PATH/TO/puffgrove
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL [$case]: $*"; failures=$((failures + 1)); }

# run CASE ENV... -- ARGS...: the game's stdout and stderr land in $work/CASE.out and .err.
run() {
  case=$1; shift
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  home=$work/$case/home tmp=$work/$case/tmp
  mkdir -p "$home" "$tmp"
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u PUFFGROVE_DATA_DIR -u XDG_DATA_HOME \
    HOME="$home" TMPDIR="$tmp" "${env[@]}" timeout 120 "$game" "$@" \
    >"$work/$case.out" 2>"$work/$case.err"
  local rc=$?
  [ "$rc" -eq 0 ] || { fail "exit $rc"; cat "$work/$case.err"; }
}
out_has() { grep -q -- "$1" "$work/$case.out" || fail "stdout lacks \"$1\""; }
out_lacks() { ! grep -q -- "$1" "$work/$case.out" || fail "stdout has \"$1\""; }
err_has() { grep -q -- "$1" "$work/$case.err" || fail "stderr lacks \"$1\""; }
own_store_untouched() { [ ! -e "$home/.local/share/puffgrove" ] || fail "wrote into the player's own store"; }
tmp_cleared() { [ -z "$(ls -A "$tmp")" ] || fail "left $(ls -A "$tmp") in the temporary folder"; }

run no-display -- --levels 1 --force-result win
out_has "^No display: running the autopilot headless"
out_has "throwaway store"
out_has "^autopilot: 1 won"
out_has "^progress: thrown away"
own_store_untouched
tmp_cleared

# An X display number nobody serves: SDL would fall back to its offscreen driver and "show" the
# window to no one.
if [ ! -e /tmp/.X11-unix/X4321 ]; then
  run display-without-server DISPLAY=:4321 -- --levels 1 --force-result win
  err_has "no display answers at DISPLAY=:4321"
  out_has "^No display: running the autopilot headless"
  out_has "^autopilot: 1 won"
  own_store_untouched
  tmp_cleared
fi

run headless-lose -- --headless --levels 1 --force-result lose
out_has "^autopilot: 0 won, 1 lost"
out_has "^progress: thrown away"
own_store_untouched
tmp_cleared

run data-dir-given -- --headless --levels 1 --force-result win --data-dir "$work/given"
out_lacks "throwaway"
out_has "^progress: saved in $work/given/progress.db"
[ -s "$work/given/progress.db" ] || fail "no store in the --data-dir given"
own_store_untouched

run data-dir-variable PUFFGROVE_DATA_DIR="$work/variable" -- --headless --levels 1 --force-result win
out_lacks "throwaway"
out_has "^progress: saved in $work/variable/progress.db"
[ -s "$work/variable/progress.db" ] || fail "no store in \$PUFFGROVE_DATA_DIR"

[ "$failures" -eq 0 ] && echo "all headless runs behave" || exit 1
