#!/usr/bin/env bash
# Runs unlit-tool as a user would: answers, errors and exit codes of every command.
# usage: unlit-tool_test.sh TOOL SOURCE_DIR
set -u
tool=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

pass() { passes=$((passes + 1)); }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_out EXPECTED ARGS...: exit 0 and exactly EXPECTED on standard output
expect_out() {
  local expected=$1; shift
  local out
  out=$("$tool" "$@" 2>"$work/err") || { fail "$* exited $?: $(cat "$work/err")"; return; }
  [ "$out" = "$expected" ] && pass || fail "$*: got '$out', expected '$expected'"
}
# expect_error ARGS...: non-zero exit and a message on standard error
expect_error() {
  if "$tool" "$@" >"$work/out" 2>"$work/err"; then fail "$* succeeded"; return; fi
  [ -s "$work/err" ] && pass || fail "$*: no error message"
}
# expect_exit CODE MESSAGE ARGS...: exit CODE with MESSAGE on standard error's first line; a
# usage error (2) also prints the usage.
expect_exit() {
  local code=$1 message=$2; shift 2
  "$tool" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  [ "$rc" = "$code" ] || { fail "$*: exit $rc, expected $code: $(head -n 1 "$work/err")"; return; }
  [ "$(head -n 1 "$work/err")" = "unlit-tool: $message" ] ||
    { fail "$*: said '$(head -n 1 "$work/err")', expected 'unlit-tool: $message'"; return; }
  if [ "$code" = 2 ]; then grep -q '^usage: unlit-tool' "$work/err" || { fail "$*: no usage"; return; }; fi
  pass
}

# solve
expect_out "2,4,5,6,8" solve 3 3 5
expect_out "1,3,5,7,9" solve 3 3 1,2,3,4,5,6,7,8,9
expect_out "1,2,3,4
4 answers · shortest 2: 1,6" solve 2 3 1,2,3,4,5,6
expect_out "1
2 answers · shortest 1: 1" solve 1 2 1,2
expect_out "1,2,3,4,5,8,9,10,11,12
16 answers · shortest 4: 2,8,9,15" solve 4 4 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16
expect_out "" solve 3 3 ""
expect_out "2,4,5,6,8" solve 3 3 " 5 "
expect_error solve 3 3
expect_error solve 3 x 5
expect_error solve 3 3 10
expect_error solve 3 3 0
expect_error solve 3 3 1,,2
expect_error solve 0 3 1
expect_error solve 100 100 1

# help on every command
for cmd in "--help" "solve --help" "levels --help" "levels check --help" "levels generate --help" \
           "progress --help" "progress show --help" "progress new --help"; do
  # shellcheck disable=SC2086
  out=$("$tool" $cmd) && [ -n "$out" ] && pass || fail "$cmd"
done
expect_error
expect_error frobnicate
expect_error levels
expect_error levels frobnicate
expect_error progress show

# levels check names each offending line
cat >"$work/bad" <<'MAP'
0;3,3;2,4,5,6,8

x;3,3;5
x;4,4;1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16
x;3;5
x;1,3;1
x;3,3;1,1
x;3,3;10
x;4,4;1
x;3,3;5
MAP
"$tool" levels check "$work/bad" >"$work/out" 2>"$work/err" && fail "bad catalogue passed"
for line in "bad:4: level 2: the solver's answer has 10 clicks but 4 suffice" \
            "bad:5: level 3: does not parse: size is erro" \
            "bad:6: level 4: the board must be at least 2 x 2" \
            "bad:7: level 5: a lit cell is listed twice" \
            "bad:8: level 6: does not parse: The cell 10 is not on the 3 x 3 board" \
            "bad:9: level 7: the start cannot be cleared" \
            "bad:10: level 8: the same board as an earlier level"; do
  grep -qF "$line" "$work/err" && pass || fail "levels check did not report: $line"
done
[ "$(grep -c ': level ' "$work/err")" = 7 ] && pass || fail "levels check reported $(grep -c ': level ' "$work/err") problems, expected 7"
printf 'x;3,3;2,4,5,6,8\n' >"$work/one"
expect_error levels check "$work/one"
printf '0;3,3;1\nx;3,3;5\n' >"$work/tutorial"
"$tool" levels check "$work/tutorial" 2>&1 | grep -qF "level 0 must light cells 2, 4, 5, 6, 8" && pass || fail "tutorial cells"
expect_error levels check "$work/missing"

# levels generate: reproducible, and its output passes the check
"$tool" levels generate --seed 5 --output "$work/a" || fail "generate"
"$tool" levels generate --seed 5 >"$work/b" || fail "generate to stdout"
"$tool" levels generate --seed 6 --output "$work/c" || fail "generate seed 6"
cmp -s "$work/a" "$work/b" && pass || fail "same seed, different catalogues"
cmp -s "$work/a" "$work/c" && fail "different seeds, same catalogue" || pass
"$tool" levels check "$work/c" >/dev/null && pass || fail "generated catalogue fails the check"
# the game's catalogue: its 9 x 9 levels have 256 answers each, listed as the game says it
"$tool" levels check "$src/assets/map" >"$work/out" || fail "the game's catalogue fails the check"
grep -qE '^level [0-9]+: 256 answers · shortest [0-9]+$' "$work/out" && pass || fail "levels check lists no 9 x 9 answers"
[ "$(grep -c . "$work/a")" = 121 ] && pass || fail "generated catalogue is not 121 lines"
expect_error levels generate
expect_error levels generate --seed
expect_error levels generate --seed -1
expect_error levels generate --seed 1 --colour red

# daily and free: the game's boards, the same as the model's tests expect
expect_out $'2027-01-04\n4,4;5,6,7,8,10,11,13,14,15,16\npar 4\nanswer 9,10,11,12' daily 2027-01-04
"$tool" daily >"$work/today" && [ "$(wc -l <"$work/today")" = 4 ] && pass || fail "daily of today"
"$tool" free 6 3 >"$work/f1" && "$tool" free 6 3 >"$work/f2" && cmp -s "$work/f1" "$work/f2" && pass ||
  fail "free boards differ for one index"
grep -q '^6,6;' "$work/f1" && pass || fail "free 6 is not 6 x 6"
expect_exit 2 "DATE must be a date written YYYY-MM-DD, not 2027-02-29" daily 2027-02-29
expect_exit 2 "SIZE expects a whole number from 3 to 10, not '2'" free 2
expect_error free
expect_error daily 2027-01-04 2027-01-05

# progress new / show
key=abcdefghijabcdefghijabcdefghij12
"$tool" progress new "$work/map" --items 1:3,2:1 --help-count 2 --help-date 17 --key $key || fail "progress new"
expect_out '<?xml version="1.0" encoding="utf-8"?><XMapData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema"><Items><XMapItem><LevelId>1</LevelId><Star>3</Star></XMapItem><XMapItem><LevelId>2</LevelId><Star>1</Star></XMapItem></Items><HelpCount>2</HelpCount><HelpDate>17</HelpDate></XMapData>' \
  progress show "$work/map" --key $key
# The same with the values attached by "=".
"$tool" progress new "$work/map2" --items=1:3,2:1 --help-count=2 --help-date 17 --key=$key || fail "progress new --name=value"
cmp -s <("$tool" progress show "$work/map" --key $key) <("$tool" progress show "$work/map2" --key=$key) && pass ||
  fail "--name=value reads as --name value"
expect_error progress show "$work/map" --key ${key/a/b}
expect_error progress show "$work/map" --bogus=1
expect_error progress show "$work/map" --key short
expect_error progress show "$work/nothing" --key $key
"$tool" progress new "$work/empty" --items "" --help-count 4 --help-date 1 --key $key || fail "empty record"
"$tool" progress show "$work/empty" --key $key | grep -qF "<Items />" && pass || fail "empty record"
expect_error progress new "$work/x" --items 1-3 --help-count 1 --help-date 1 --key $key
expect_error progress new "$work/x" --items 1:3 --help-date 1 --key $key
expect_error progress new "$work/map/x" --items 1:3 --help-count 1 --help-date 1 --key $key
# Without --key: the shipped settings, found beside the assets.
(cd "$src" && "$tool" progress new "$work/shipped" --items 1:2 --help-count 3 --help-date 5) || fail "shipped key"
(cd "$src" && "$tool" progress show "$work/shipped") | grep -qF "<Star>2</Star>" && pass || fail "shipped key show"
(cd "$work" && "$tool" progress show "$work/shipped") | grep -qF "<Star>2</Star>" && pass || fail "settings found from the binary"
expect_error progress show "$work/shipped" --key $key

# progress new refuses what no game could store; running errors (1) name the file, usage
# errors (2) print the usage.
new=(progress new "$work/refused" --key $key)
while IFS='|' read -r code message args; do
  # shellcheck disable=SC2086
  expect_exit "$code" "$message" "${new[@]}" $args
  [ -e "$work/refused" ] && fail "refused record written: $args" && rm -f "$work/refused"
done <<'CASES'
2|level 1: stars are 1 to 3, not 0|--items 1:0 --help-count 1 --help-date 1
2|level 1: stars are 1 to 3, not 4|--items 1:4 --help-count 1 --help-date 1
2|level 0 is not in the catalogue (levels 1 to 120)|--items 0:3 --help-count 1 --help-date 1
2|level 121 is not in the catalogue (levels 1 to 120)|--items 121:3 --help-count 1 --help-date 1
2|level 2 is given twice|--items 2:1,3:3,2:3 --help-count 1 --help-date 1
2|--help-count expects a whole number from 0 to 4, not '-1'|--items 1:3 --help-count -1 --help-date 1
2|--help-count expects a whole number from 0 to 4, not '5'|--items 1:3 --help-count 5 --help-date 1
2|--help-date expects a whole number from 1 to 31, not '0'|--items 1:3 --help-count 4 --help-date 0
2|--help-date expects a whole number from 1 to 31, not '32'|--items 1:3 --help-count 4 --help-date 32
2|--help-count expects a whole number from 0 to 4, not 'x'|--items 1:3 --help-count x --help-date 1
CASES
"$tool" "${new[@]}" --items 1:1,120:3 --help-count 0 --help-date 31 && pass || fail "the limits themselves refused"
"$tool" "${new[@]}" --items "" --help-count 4 --help-date 1 && pass || fail "no items refused"
printf 'not a record\n' >"$work/text"
head -c 64 /dev/urandom | base64 -w0 >"$work/noise"
while IFS='|' read -r code message args; do
  # shellcheck disable=SC2086
  expect_exit "$code" "$message" $args
done <<CASES
1|cannot read $work/nothing: No such file or directory|progress show $work/nothing --key $key
1|cannot decrypt $work/map: wrong key or not a progress file|progress show $work/map --key ${key/a/b}
1|cannot decrypt $work/text: wrong key or not a progress file|progress show $work/text --key $key
1|cannot decrypt $work/noise: wrong key or not a progress file|progress show $work/noise --key $key
1|cannot read $work/missing: No such file or directory|levels check $work/missing
1|cannot read $work: a folder, not a file|levels check $work
2|--key must be exactly 32 characters|progress show $work/map --key short
2|unknown command frobnicate|frobnicate
2|progress show takes FILE|progress show
1|cannot write $work/map/x:|progress new $work/map/x --items 1:3 --help-count 1 --help-date 1 --key $key
CASES

# prefs: what is set reads back; a damaged line is named and fails the reading
mkdir -p "$work/data"
"$tool" prefs set "$work/data" MusicStatus 0 language ChineseSimplified && pass || fail "prefs set"
[ "$("$tool" prefs show "$work/data")" = "$(printf 'MusicStatus=0\nlanguage=ChineseSimplified')" ] && pass || fail "prefs show"
printf 'i\tEffectStatus\tnone\r\n' >>"$work/data/prefs"
"$tool" prefs show "$work/data" >"$work/out" 2>"$work/err" && fail "a damaged line read" || pass
grep -qF "damaged line(s) 3 dropped" "$work/err" && pass || fail "prefs show did not name the line: $(cat "$work/err")"
grep -qx "MusicStatus=0" "$work/out" && pass || fail "the other lines were lost"

# prefs set refuses what the game would not read back, and leaves the file as it was
cp "$work/data/prefs" "$work/prefs.before"
long=$(head -c 70000 /dev/zero | tr '\0' x)
while IFS='|' read -r message args; do
  # shellcheck disable=SC2086
  expect_exit 2 "$message" prefs set "$work/data" $args
done <<CASES
IsIntro is 0 or 1, not "yes"|IsIntro yes
MusicStatus is 0 or 1, not "2"|MusicStatus 2
language: unknown language "Klingon"|language Klingon
CASES
expect_exit 2 "an empty key" prefs set "$work/data" "" 1
"$tool" prefs set "$work/data" note "$long" >/dev/null 2>"$work/err" && fail "a note too long to read back" ||
  { [ $? = 2 ] && grep -qF "the game reads at most 65536" "$work/err" && pass || fail "note: $(cat "$work/err")"; }
cmp -s "$work/prefs.before" "$work/data/prefs" && pass || fail "a refused prefs set changed the file"
"$tool" prefs set "$work/data" language 1 && "$tool" prefs show "$work/data" | grep -qx "language=1" && pass ||
  fail "a language given by number"

# solve: a board no taps clear is said to be one
expect_exit 1 "no taps clear this 5 x 5 board" solve 5 5 1
expect_exit 1 "no taps clear this 1 x 2 board" solve 1 2 1

# Standard output that cannot take what is written fails the command
for args in "solve 3 3 5" "levels generate --seed 1" "levels check $src/assets/map" "prefs show $work/data" \
  "progress show $work/map --key $key" "--version" "--help"; do
  # shellcheck disable=SC2086
  "$tool" $args >/dev/full 2>"$work/err" && fail "$args >/dev/full succeeded" ||
    { grep -qF "cannot write standard output: No space left on device" "$work/err" && pass ||
      fail "$args >/dev/full: $(cat "$work/err")"; }
  # shellcheck disable=SC2086
  "$tool" $args >&- 2>"$work/err" && fail "$args with standard output closed succeeded" ||
    { grep -qF "cannot write standard output" "$work/err" && pass || fail "$args >&-: $(cat "$work/err")"; }
done
# A command that writes nothing there needs none.
"$tool" progress new "$work/quiet" --items 1:3 --help-count 1 --help-date 1 --key $key >&- && pass ||
  fail "progress new with standard output closed"

# Devices, FIFOs, folders and links are never written over (or through). The device is one
# of the test's own (a null device, where it may be made), so that a tool that writes over it
# spoils nothing of the machine's.
mkfifo "$work/fifo"
mkdir -p "$work/folder" && echo mine >"$work/folder/file"
echo outside >"$work/outside" && ln -s "$work/outside" "$work/link"
nodes=("$work/fifo" "$work/folder" "$work/link")
mknod "$work/device" c 1 3 2>/dev/null && nodes+=("$work/device")
for node in "${nodes[@]}"; do
  for args in "progress new $node --items 1:3 --help-count 1 --help-date 1 --key $key" \
    "levels generate --seed 1 --output $node"; do
    # shellcheck disable=SC2086
    "$tool" $args >/dev/null 2>"$work/err" && fail "$args succeeded" ||
      { grep -qF "will not write over $node" "$work/err" && pass || fail "$args: $(cat "$work/err")"; }
  done
done
{ [ ! -e "$work/device" ] || [ -c "$work/device" ]; } && [ -p "$work/fifo" ] &&
  [ "$(cat "$work/folder/file")" = mine ] && [ "$(cat "$work/outside")" = outside ] && [ -L "$work/link" ] &&
  pass || fail "a node was written over"

# --version: the project's version, on both binaries
expect_out "unlit-tool $(sed -n 's/^project(unlit VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")" --version

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
