#!/usr/bin/env bash
# Fault soak: a headless autoplay run is killed with SIGKILL at KILLS random moments (default
# 200), each time resuming from the data folder the last one left behind. After every kill:
# the save parses and matches what the game reads (a check run's `save_ok`), nothing was kept
# aside as unreadable, and the saved coins did not go down unless an upgrade was bought in between.
# A temporary file is named only between its link and its rename (two system calls: POSIX cannot
# put an unnamed file over an existing name); a kill that lands there is counted, and the file it
# left must be gone after the next run that saves.
# Usage: bench/kill_soak.sh [KILLS] [SEED]     (builds the release binary first, or SPLITFIRE_BIN=path)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kills=${1:-200} seed=${2:-7}
bin=${SPLITFIRE_BIN:-}
[[ -n $bin ]] || bin=$("$root/tools/setup.sh" release | tail -n 1)/app/splitfire
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data save=$work/data/PlayerDataManger.Json
mkdir -p "$data"
RANDOM=$seed

field() { grep -o "\"$1\":[^,}]*" <<<"$2" | head -n 1 | cut -d: -f2 | tr -d '"'; }
# What coins buy: the upgrade levels of the ship and of every weapon slot.
bought() { grep -o '"dataBean":{[^}]*}\|"atkLv":[0-9]*\|"sheshuLv":[0-9]*' "$save" 2>/dev/null | tr '\n' ' '; }
fail() { echo "kill soak: after kill $1: $2" >&2; ls -la "$data" >&2; exit 1; }

coins=-1 purchases="" saved_kills=0 levels=0 total_ms=0 window_hits=0 leftover=""
for ((k = 1; k <= kills; k++)); do
  [[ -f $save ]] && sed -i 's/"tilizhi":[0-9-]*/"tilizhi":30/' "$save"
  ms=$((50 + RANDOM % 1450))
  ((total_ms += ms))
  "$bin" --headless --assets "$root/assets" --lang en-US --seed $((seed + k)) --autoplay --levels 1000 \
    --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v m="$ms" 'BEGIN { printf "%.3f", m / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  [[ -n $leftover && -e $leftover && $(stat -c %Y "$save") -gt $leftover_time ]] &&
    fail "$k" "the temporary file $leftover outlived a later save"
  others=$(find "$data" -maxdepth 1 -type f ! -name '*.Json' ! -name '*.lock' ! -name '*.Json.tmp-*' | wc -l)
  ((others == 0)) || fail "$k" "unknown files are left in the data folder"
  temps=$(find "$data" -maxdepth 1 -type f -name '*.Json.tmp-*')
  if [[ -n $temps ]]; then
    ((window_hits += 1))
    leftover=$(head -n 1 <<<"$temps") leftover_time=$(stat -c %Y "$save")
  fi
  [[ -f $save ]] || continue  # killed before the first save
  ((saved_kills += 1))
  line=$("$bin" --headless --assets "$root/assets" --frames 1 --summary --data-dir "$data" 2>/dev/null | tail -n 1)
  [[ $line == \{* ]] || fail "$k" "the check run printed no summary"
  compgen -G "$data/*.unreadable-*" >/dev/null && fail "$k" "the save was unreadable and kept aside"
  [[ $(field save_ok "$line") == true ]] || fail "$k" "the save does not match the record: $line"
  now=$(field coins "$line") now_bought=$(bought)
  if ((coins >= 0 && now < coins)) && [[ $now_bought == "$purchases" ]]; then
    fail "$k" "the saved coins went down from $coins to $now without a purchase"
  fi
  coins=$now purchases=$now_bought levels=$(grep -o "\"currGuanqia\":[0-9]*" "$save" | cut -d: -f2)
done
echo "kills:              $kills ($saved_kills after the first save), at 0.05 to 1.5 s, $((total_ms / 1000)) s of play in all"
echo "level reached:      $levels; saved coins at the end: $coins"
echo "kills between a temporary file's link and rename: $window_hits (each such file gone after the next save)"
echo "every kill: the save parsed and matched, nothing kept aside, coins never lost"
