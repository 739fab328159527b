#!/usr/bin/env bash
# Long soak: the bot plays LEVELS levels (default 20) headless in one data folder and this
# prints the real-time factor (game seconds per wall second) and the peak resident memory.
#
# A level costs 3 stamina and the first day starts with 20; short of it the bot exchanges
# diamonds or watches the stamina ad, so one session usually plays every level. Should a
# session end early, the next one starts with the saved stamina topped up again.
# Goals: 200x real time or more, peak memory under 150 MB.
# Usage: bench/soak.sh [LEVELS] [SEED]     (builds the release binary first, or SPLITFIRE_BIN=path)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
levels=${1:-20} seed=${2:-7}
bin=${SPLITFIRE_BIN:-}  # a binary already built, or the release build made here
[[ -n $bin ]] || bin=$("$root/tools/setup.sh" release | tail -n 1)/app/splitfire
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
save=$work/data/PlayerDataManger.Json
mkdir -p "$work/data"

field() { grep -o "\"$1\":[^,}]*" <<<"$2" | head -n 1 | cut -d: -f2 | tr -d '"'; }

stalled=0 cleared=0 game=0 wall=0 frames=0 peak_kb=0 sessions=0 kills=0 deaths=0 revives=0 peak_viruses=0 peak_objects=0
while ((cleared < levels)); do
  # Three sessions in a row without a level: the bot cannot win this level (report what ran).
  ((stalled < 3)) || break
  ((sessions += 1))
  [[ -f $save ]] && sed -i 's/"tilizhi":[0-9-]*/"tilizhi":30/' "$save"
  status=0
  /usr/bin/time -f '%M' -o "$work/rss" "$bin" --headless --assets "$root/assets" --lang en-US --seed $((seed + sessions - 1)) \
    --autoplay --levels $((levels - cleared)) --summary --data-dir "$work/data" >"$work/out" 2>"$work/err" ||
    status=$?
  line=$(tail -n 1 "$work/out")
  if [[ $line != \{* ]]; then
    echo "soak: session $sessions failed (exit $status)" >&2
    cat "$work/err" >&2
    exit 1
  fi
  [[ $(field save_ok "$line") == true ]] || { echo "soak: the save does not match the record: $line" >&2; exit 1; }
  got=$(field levels_cleared "$line") level=$(field level "$line")
  if ((got == 0)); then ((stalled += 1)); else stalled=0; fi
  ((cleared += got, frames += $(field frames "$line"), kills += $(field kills "$line")))
  ((deaths += $(field deaths "$line"), revives += $(field revives "$line")))
  game=$(awk -v a="$game" -v b="$(field game_seconds "$line")" 'BEGIN { printf "%.3f", a + b }')
  wall=$(awk -v a="$wall" -v b="$(field wall_seconds "$line")" 'BEGIN { printf "%.3f", a + b }')
  kb=$(tail -n 1 "$work/rss")
  ((kb > peak_kb)) && peak_kb=$kb
  pv=$(field peak_live_viruses "$line") po=$(field peak_objects "$line")
  ((pv > peak_viruses)) && peak_viruses=$pv
  ((po > peak_objects)) && peak_objects=$po
  echo "session $sessions: $got levels (level now $level), $(field frames "$line") frames"
done

echo "levels cleared:     $cleared in $sessions sessions, $frames frames"
echo "kills / deaths / revives: $kills / $deaths / $revives"
echo "peak live viruses:  $peak_viruses; peak scene objects: $peak_objects"
echo "game seconds:       $game"
echo "wall seconds:       $wall (the frame loops only)"
awk -v g="$game" -v w="$wall" 'BEGIN { printf "real-time factor:   %.0fx (goal: 200x or more)\n", (w > 0 ? g / w : 0) }'
awk -v k="$peak_kb" 'BEGIN { printf "peak resident:      %.1f MB (goal: under 150 MB)\n", k / 1024 }'
if ((cleared < levels)); then
  echo "soak: stalled at level $level: $cleared of $levels levels cleared" >&2
  exit 1
fi
