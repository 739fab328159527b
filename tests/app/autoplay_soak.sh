#!/usr/bin/env bash
# Soak of the whole game under the bot, as ./test runs it: LEVELS levels headless from a fresh
# data folder, recorded; the same run again must print the same summary (but the wall time);
# the record replayed without the bot must end in the same state; screenshots work with the bot.
# Usage: autoplay_soak.sh SPLITFIRE_BINARY ASSETS_DIR [LEVELS] [SEED]
set -euo pipefail
bin=$1 assets=$2 levels=${3:-3} seed=${4:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # run NAME OPTIONS...: prints the summary without its wall time
  local name=$1
  shift
  mkdir -p "$work/$name"
  if ! "$bin" --headless --assets "$assets" --lang en-US --seed "$seed" --levels "$levels" --summary \
    --data-dir "$work/$name" "$@" >"$work/$name.out" 2>"$work/$name.err"; then
    echo "FAIL: $name run exited non-zero" >&2
    cat "$work/$name.err" "$work/$name.out" >&2
    exit 1
  fi
  tail -n 1 "$work/$name.out" | sed 's/"wall_seconds":[0-9.]*,//; s/,"frame_ms":{[^}]*}//'
}

first=$(run first --autoplay --record "$work/input.txt")
echo "first:    $first"
for want in "\"levels_cleared\":$levels," '"save_ok":true'; do
  [[ $first == *"$want"* ]] || { echo "FAIL: the run's summary lacks $want" >&2; exit 1; }
done
# Every side feature the bot uses was used, and what it switched is back as it was.
for want in '"sound_on":true' '"music_on":true' '"language":10,'; do
  [[ $first == *"$want"* ]] || { echo "FAIL: the run's summary lacks $want" >&2; exit 1; }
done
for figure in coin_exchanges switch_flips language_choices pauses ads_watched arrow_key_presses confirm_presses \
  gifts_doubled wheel_ad_spins shop_ad_tryouts focus_pauses; do
  [[ $first =~ \"$figure\":[1-9] ]] || { echo "FAIL: the run never touched $figure" >&2; exit 1; }
done

second=$(run second --autoplay)
echo "second:   $second"
[[ $second == "$first" ]] || { echo "FAIL: the same run twice gave two summaries" >&2; exit 1; }

replayed=$(run replayed --replay "$work/input.txt")
echo "replayed: $replayed"
hash() { grep -o '"state_hash":"[0-9a-f]*"' <<<"$1"; }
[[ $(hash "$replayed") == "$(hash "$first")" ]] || { echo "FAIL: the replayed record ended elsewhere" >&2; exit 1; }
echo "$(grep -c . "$work/input.txt") input events recorded"

# The record alone says how it was made: replayed with no other option it checks its own end.
mkdir -p "$work/alone"
"$bin" --assets "$assets" --replay "$work/input.txt" --data-dir "$work/alone" >/dev/null 2>"$work/alone.err" ||
  { echo "FAIL: the record replayed alone did not end as recorded" >&2; cat "$work/alone.err" >&2; exit 1; }
# An edited record is caught: the drags of the middle third of the run pinned to one corner
# change the game.
moves=$(grep -c ' move ' "$work/input.txt")
awk -v from=$((moves / 3)) -v to=$((2 * moves / 3)) '/ move / && ++n >= from && n <= to { $3 = 100; $4 = 1700 } { print }' \
  "$work/input.txt" >"$work/edited.txt"
mkdir -p "$work/edited"
if "$bin" --assets "$assets" --replay "$work/edited.txt" --data-dir "$work/edited" >/dev/null 2>"$work/edited.err"; then
  echo "FAIL: an edited record replayed as if it were the same" >&2; exit 1
fi
grep -q 'replay diverged: state hash [0-9a-f]*, recorded [0-9a-f]*' "$work/edited.err" ||
  { echo "FAIL: the edited record's replay did not say it diverged" >&2; cat "$work/edited.err" >&2; exit 1; }

# Frames of an autoplay run can be looked at one by one.
mkdir -p "$work/shots" "$work/shots-data"
"$bin" --headless --assets "$assets" --seed "$seed" --autoplay --frames 240 --data-dir "$work/shots-data" \
  --screenshot-every 120 "$work/shots" --screenshot-size 108x192 >/dev/null 2>&1 ||
  { echo "FAIL: the autoplay run with screenshots exited non-zero" >&2; exit 1; }
shots=$(find "$work/shots" -name 'frame_*.png' | wc -l)
((shots == 2)) || { echo "FAIL: $shots screenshots instead of 2" >&2; exit 1; }
