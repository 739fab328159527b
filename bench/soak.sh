#!/usr/bin/env bash
# Long soak: the bot plays LEVELS levels (default 20) headless in one data folder and this
# prints the real-time factor (game seconds per wall second) and the peak resident memory.
#
# A level costs 3 stamina and the first day starts with 20; short of it the bot exchanges
# diamonds or watches the stamina ad, so it could play on for ever: a session is half an hour
# of game time. Should a session end early, the next one starts with the stamina topped up.
# Goals: 200x real time or more, peak memory under 150 MB, and no growth: the session that plays
# the last level stays within 10 % of the resident memory of the one that played level 10. After
# every session the save must parse and match the record (`save_ok`) with no temporary file left.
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

rss_at_10=0 rss_last=0
stalled=0 cleared=0 game=0 wall=0 frames=0 peak_kb=0 sessions=0 kills=0 deaths=0 revives=0 peak_viruses=0 peak_objects=0
switches=0 offers_owned=0 owned=0
while ((cleared < levels)); do
  # Six sessions in a row without a level: the bot cannot win this level (report what ran).
  ((stalled < 6)) || break
  ((sessions += 1))
  # A long-time player: stamina for every session, and a ship that grows when the bot is stuck
  # (fire power four times over after a session without a level, as months of upgrades would),
  # so that all the levels and their kinds are played.
  if [[ -f $save ]]; then
    sed -i 's/"tilizhi":[0-9-]*/"tilizhi":30/' "$save"
    if ((stalled > 0)); then
      atk=$(grep -o '"playerAtk":[0-9]*' "$save" | cut -d: -f2)
      sed -i "s/\"playerAtk\":[0-9]*/\"playerAtk\":$((atk * 4))/" "$save"
    fi
  fi
  status=0
  /usr/bin/time -f '%M' -o "$work/rss" "$bin" --headless --assets "$root/assets" --lang en-US --seed $((seed + sessions - 1)) \
    --autoplay --levels $((levels - cleared)) --seconds 1800 --summary --data-dir "$work/data" >"$work/out" 2>"$work/err" ||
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
  # Assignments, not (( )): a sum that comes to 0 would end the script under set -e.
  cleared=$((cleared + got)) frames=$((frames + $(field frames "$line"))) kills=$((kills + $(field kills "$line")))
  deaths=$((deaths + $(field deaths "$line"))) revives=$((revives + $(field revives "$line")))
  # What the diamonds of a long run buy: weapons, today's offers, and switches between them.
  switches=$((switches + $(field weapon_switches "$line"))) owned=$(field weapons_owned "$line")
  [[ $(field offer_owned "$line") == true ]] && offers_owned=$((offers_owned + 1))
  game=$(awk -v a="$game" -v b="$(field game_seconds "$line")" 'BEGIN { printf "%.3f", a + b }')
  wall=$(awk -v a="$wall" -v b="$(field wall_seconds "$line")" 'BEGIN { printf "%.3f", a + b }')
  leftovers=$(find "$work/data" -maxdepth 1 -type f ! -name '*.Json' ! -name '*.unreadable-*' ! -name '*.lock' | wc -l)
  ((leftovers == 0)) || { echo "soak: session $sessions left files beside the save:" >&2; ls -la "$work/data" >&2; exit 1; }
  kb=$(tail -n 1 "$work/rss")
  ((kb > peak_kb)) && peak_kb=$kb
  ((got > 0)) && rss_last=$kb
  ((rss_at_10 == 0 && cleared >= 10)) && rss_at_10=$kb
  pv=$(field peak_live_viruses "$line") po=$(field peak_objects "$line")
  ((pv > peak_viruses)) && peak_viruses=$pv
  ((po > peak_objects)) && peak_objects=$po
  echo "session $sessions: $got levels (level now $level), $(field frames "$line") frames, $((kb / 1024)) MB resident"
done

echo "levels cleared:     $cleared in $sessions sessions, $frames frames"
echo "kills / deaths / revives: $kills / $deaths / $revives"
echo "peak live viruses:  $peak_viruses; peak scene objects: $peak_objects"
echo "weapons owned:      $owned at the end; $switches weapon switches; today's offer owned after $offers_owned of $sessions sessions"
echo "game seconds:       $game"
echo "wall seconds:       $wall (the frame loops only)"
awk -v g="$game" -v w="$wall" 'BEGIN { printf "real-time factor:   %.0fx (goal: 200x or more)\n", (w > 0 ? g / w : 0) }'
awk -v k="$peak_kb" 'BEGIN { printf "peak resident:      %.1f MB (goal: under 150 MB)\n", k / 1024 }'
if ((rss_at_10 > 0)); then
  awk -v a="$rss_at_10" -v b="$rss_last" 'BEGIN { printf "resident at level 10 / at the end: %.1f / %.1f MB (goal: within 10 %%)\n", a / 1024, b / 1024 }'
  if ((rss_last * 10 > rss_at_10 * 11)); then
    echo "soak: resident memory grew by more than 10 % from level 10 to the end" >&2
    exit 1
  fi
fi
if ((cleared < levels)); then
  echo "soak: stalled at level $level: $cleared of $levels levels cleared" >&2
  exit 1
fi
