#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The Debian packages on the road a user takes, on this machine (as root):
# - CPack makes tavo-player and tavo-creator from the build; lintian finds
#   nothing to say beyond the overrides the packages carry (each explained);
# - dpkg -i installs them; TavoPlayer --version and TavoCreator --help answer
#   from bin/ without a display;
# - the installed player, started on the installed demo as a file manager's
#   "Open With" starts it (a plain folder), shows its bar, its window class
#   being the one its menu entry names;
# - dpkg -r removes them and no file of theirs is left; a purge forgets them.
set -uo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

[ "$(id -u)" -eq 0 ] || fail "installing the packages needs root (the CI runs the suite as root)"
for p in tavo-player tavo-creator; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q " installed"; then
    fail "$p is installed on this machine already; this test installs and removes its own copy: apt remove it first"
  fi
done

work=$(mktemp -d)
installed=0
cleanup() {
  [ -n "${player:-}" ] && kill "$player" 2>/dev/null
  [ "$installed" = 1 ] && dpkg --purge tavo-creator tavo-player >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
export TAVO_SETTINGS_DIR="$work/settings" XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# 1. The packages, from the build as it is.
(cd "$build" && cpack --config CPackConfig.cmake -B "$work/packages") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work/packages/tavo-player_${version}_amd64.deb" "$work/packages/tavo-creator_${version}_amd64.deb")
for d in "${debs[@]}"; do [ -f "$d" ] || fail "no package $d (made: $(ls "$work/packages"))"; done
dpkg-deb -f "${debs[1]}" Depends | grep -q "tavo-player (= $version)" || fail "tavo-creator does not depend on tavo-player"
for lib in libcurl4 libarchive13; do
  dpkg-deb -f "${debs[1]}" Depends | grep -q "$lib" || fail "tavo-creator does not declare $lib, which it opens at run time"
done
dpkg-deb -f "${debs[0]}" Depends | grep -q "libqt6widgets6" || fail "tavo-player's dependencies were not computed"
echo "ok: packages made"

lintian --fail-on error,warning --no-tag-display-limit "${debs[@]}" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian found faults"; }
echo "ok: lintian"

# 2. Installed.
installed=1
dpkg -i "${debs[@]}" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/TavoPlayer --version)" = "TavoPlayer $version" ] ||
  fail "TavoPlayer --version from bin/ said: $(env -u DISPLAY /usr/bin/TavoPlayer --version 2>&1)"
env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/TavoCreator --help >"$work/help.txt" 2>&1 || fail "TavoCreator --help failed"
grep -q "^Usage: TavoCreator" "$work/help.txt" || fail "TavoCreator --help: $(cat "$work/help.txt")"
echo "ok: --version and --help without a display"

# 3. The installed player on the installed demo.
demo="/usr/share/tavo/demo/Harbour Town"
[ -f "$demo/Project.ini" ] || fail "the demo presentation is not installed"
/usr/bin/TavoPlayer "$demo" 2>"$work/player.err" &
player=$!
E2E_LOGS="$work/player.err"
wait_for 30 window_titled $player TavoPlayer || fail "the installed player showed no bar"
bar=$(window_titled $player TavoPlayer)
read_screen_size
[ "$(window_width "$bar")" = "$screen_width" ] || fail "the installed player's bar is not as wide as the screen"
wm_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.tavo.TavoPlayer.desktop)
xprop -id "$bar" WM_CLASS | grep -q "\"$wm_class\"" || fail "the bar's window class ($(xprop -id "$bar" WM_CLASS)) is not $wm_class"
shot installed-player
kill $player; wait $player 2>/dev/null; player=
echo "ok: the installed player shows the installed demo"

# 4. Removed without a trace.
dpkg-deb --fsys-tarfile "${debs[0]}" | tar -t >"$work/files"
dpkg-deb --fsys-tarfile "${debs[1]}" | tar -t >>"$work/files"
dpkg -r tavo-creator tavo-player >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r failed"; }
installed=0
left=()
while read -r f; do
  f=${f#.}
  case "$f" in */) continue ;; esac
  if [ -e "$f" ] || [ -L "$f" ]; then left+=("$f"); fi
done <"$work/files"
for d in /usr/lib/tavo /usr/share/tavo /usr/share/doc/tavo-player /usr/share/doc/tavo-creator; do
  [ -e "$d" ] && left+=("$d")
done
[ ${#left[@]} -eq 0 ] || fail "files left after removal: ${left[*]}"
# The player's maintainer scripts keep its record until it is purged; no file is left either way.
dpkg --purge tavo-creator tavo-player >/dev/null 2>&1 || fail "dpkg --purge failed"
if dpkg-query -W tavo-player tavo-creator >/dev/null 2>&1; then fail "the packages are still known to dpkg"; fi
echo "ok: removed, nothing left"
