#!/usr/bin/env bash
# The manual pages keep up with the binaries: every option and command that --help names is
# in the binary's manual page.
# usage: man_test.sh SOURCE_DIR GAME TOOL
set -u
src=$1
failures=0
check() { # manual page, help text
  local page=$1 help=$2 words
  # The page's text with roff's escaped hyphens read as hyphens.
  words=$(sed 's/\\-/-/g' "$page")
  for flag in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -qF -- "$flag" <<<"$words" || { echo "FAIL: $(basename "$page") does not mention $flag"; failures=$((failures + 1)); }
  done
}
check "$src/data/man/unlit.6" "$("$2" --help)"
tool_help=$("$3" --help)
check "$src/data/man/unlit-tool.6" "$tool_help"
# The tool's commands: the first two words of each line of its command list.
while read -r command sub _; do
  case "$command" in solve|levels|progress|prefs|daily|free) ;; *) continue ;; esac
  case "$command" in solve|daily|free) sub="" ;; esac
  sed 's/\\-/-/g' "$src/data/man/unlit-tool.6" | grep -qE "^\.B[I]? \"?(unlit-tool )?$command${sub:+ $sub}" ||
    { echo "FAIL: unlit-tool.6 has no entry for $command $sub"; failures=$((failures + 1)); }
done <<<"$tool_help"
[ "$failures" -eq 0 ] && echo "manual pages: passed" || exit 1
