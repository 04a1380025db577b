#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed copies from a folder whose
# own "assets" is empty: the game must clear a level and save, the tool must read that save
# with the installed settings' key.
# usage: install_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
for f in games/unlit games/unlit-tool share/unlit/settings.ini share/unlit/assets/map \
         share/unlit/assets/il8n/English share/applications/unlit.desktop \
         share/man/man6/unlit.6.gz share/man/man6/unlit-tool.6.gz; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

mkdir -p "$work/elsewhere/assets" && cd "$work/elsewhere" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
out=$("$prefix/games/unlit" --headless --autoplay --levels 1 --frame-ms 40 --data-dir "$work/data" 2>&1) ||
  fail "installed game exited $?: $out"
echo "$out" | grep -qE '^level 1 steps [0-9]+ best [0-9]+ stars [1-3]$' || fail "no level cleared: $out"
shown=$("$prefix/games/unlit-tool" progress show "$work/data/map" 2>&1) || fail "installed tool: $shown"
echo "$shown" | grep -q '<LevelId>1</LevelId>' || fail "save not read back: $shown"

[ "$failures" -eq 0 ] && echo "install: passed" || exit 1
