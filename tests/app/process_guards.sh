#!/usr/bin/env bash
# What the binary refuses before it plays: a window with no display to show it, and a second
# copy on a data folder that a running copy saves into.
# Usage: process_guards.sh SPLITFIRE_BINARY ASSETS_DIR
set -euo pipefail
bin=$1 assets=$2
work=$(mktemp -d)
first=
cleanup() {
  [[ -n $first ]] && kill -9 "$first" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# No display: one line naming the way out, status 1, at once (not a window nobody sees).
start=$(date +%s%N)
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$bin" --assets "$assets" --data-dir "$work/nodisplay" \
  >"$work/nodisplay.out" 2>"$work/nodisplay.err" || status=$?
ms=$((($(date +%s%N) - start) / 1000000))
[[ $status == 1 ]] || fail "without a display the game exited with $status, not 1"
((ms < 1000)) || fail "without a display the game took $ms ms to give up"
[[ $(wc -l <"$work/nodisplay.err") == 1 ]] || fail "without a display: $(cat "$work/nodisplay.err")"
grep -q -- "--headless" "$work/nodisplay.err" || fail "the message does not name --headless: $(cat "$work/nodisplay.err")"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --headless --assets "$assets" --frames 5 \
  --data-dir "$work/nodisplay" >/dev/null || fail "--headless does not run without a display"

# A copy that plays and saves; stopped once its save is there, so the file cannot change
# under the test but the copy still holds its folder.
"$bin" --headless --assets "$assets" --frames 10000000 --data-dir "$work/a" >/dev/null 2>&1 &
first=$!
for _ in $(seq 200); do
  [[ -s $work/a/PlayerDataManger.Json ]] && break
  sleep 0.05
done
[[ -s $work/a/PlayerDataManger.Json ]] || fail "the first copy wrote no save"
kill -STOP "$first"
before=$(md5sum <"$work/a/PlayerDataManger.Json")

status=0
"$bin" --headless --assets "$assets" --frames 120 --data-dir "$work/a" >/dev/null 2>"$work/second.err" || status=$?
[[ $status == 1 ]] || fail "a second copy on the same folder exited with $status, not 1"
grep -qF "splitfire is already running with the data folder $work/a" "$work/second.err" ||
  fail "the second copy said: $(cat "$work/second.err")"
[[ $(md5sum <"$work/a/PlayerDataManger.Json") == "$before" ]] || fail "the second copy changed the first copy's save"

"$bin" --headless --assets "$assets" --frames 120 --data-dir "$work/b" >/dev/null ||
  fail "a copy on another data folder was refused"

# The kernel drops the lock with the process, even on a kill.
kill -9 "$first"
wait "$first" 2>/dev/null || true
first=
"$bin" --headless --assets "$assets" --frames 120 --data-dir "$work/a" >/dev/null ||
  fail "after the first copy was killed, the folder stayed locked"
echo "process guards: ok"
