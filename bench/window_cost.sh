#!/usr/bin/env bash
# The cost of the game in its window on a private virtual display (Xvfb, no GPU). The title is
# measured over a fresh save; for play the bot first clears a level headless (so the first
# day's introductions are behind it), then plays in the window until SECONDS (default 30) of a
# level have passed. Prints the CPU share of one core on the title and in play, the peak
# resident memory, the time to the first presented frame and the intervals between presented
# frames.
# Goals: play <= 15 % of a core, title <= 10 %, peak <= 60 MB, first frame <= 100 ms,
# 99th percentile of the frame intervals under 20 ms.
# Usage: bench/window_cost.sh [SECONDS]   (builds the release binary first, or SPLITFIRE_BIN=path;
# extra environment such as SPLITFIRE_RENDERER=gpu is passed on to the game)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-30}
bin=${SPLITFIRE_BIN:-}
[[ -n $bin ]] || bin=$("$root/tools/setup.sh" release | tail -n 1)/app/splitfire
command -v Xvfb >/dev/null || { echo "window_cost: Xvfb is missing (tools/setup.sh installs it)" >&2; exit 1; }
work=$(mktemp -d)
xvfb=
cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses; Xvfb reports readiness by signalling its parent when started
# with SIGUSR1 ignored, but polling for the socket is simpler and as reliable.
for n in $(seq 90 140); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [[ -e /tmp/.X11-unix/X$n ]] && break
  sleep 0.05
done
[[ -e /tmp/.X11-unix/X$n ]] || { echo "window_cost: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$n SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# measure NAME FROM TO OPTIONS...: CPU share between FROM and TO seconds after the start, or,
# with FROM "level", after the game logs the start of a level; leaves the peak resident memory
# (kB) in $work/NAME.peak and the output in $work/NAME.out.
measure() {
  local name=$1 from=$2 to=$3
  shift 3
  "$bin" --assets "$root/assets" --lang en-US --data-dir "$work/$name" --summary "$@" \
    >"$work/$name.out" 2>"$work/$name.err" &
  local pid=$! start a=0 b=0 ta=0 tb=0 peak=0 kb t
  start=$(now_ms)
  while kill -0 "$pid" 2>/dev/null; do
    t=$(($(now_ms) - start))
    kb=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
    ((${kb:-0} > peak)) && peak=$kb
    if [[ $from == level ]] && grep -q "level [0-9]* started" "$work/$name.err"; then
      # Into the level: measure from two seconds on, while the fly-in settles.
      from=$(((t + 999) / 1000 + 2)) to=$((from + to))
    fi
    if [[ $from != level ]] && ((ta == 0 && t >= from * 1000)); then a=$(cpu_ticks "$pid") ta=$t; fi
    if [[ $from != level ]] && ((tb == 0 && t >= to * 1000)); then b=$(cpu_ticks "$pid") tb=$t; fi
    sleep 0.1
  done
  wait "$pid" || { echo "window_cost: the $name run failed" >&2; cat "$work/$name.err" >&2; exit 1; }
  echo "$peak" >"$work/$name.peak"
  ((tb > ta)) || { echo "window_cost: the $name run ended before $to s" >&2; exit 1; }
  awk -v d=$((b - a)) -v hz="$ticks" -v ms=$((tb - ta)) 'BEGIN { printf "%.1f", 100 * d / hz / (ms / 1000) }'
}

field() { grep -o "\"$1\":[^,}]*" "$2" | head -n 1 | cut -d: -f2; }
frame_ms() { grep -o '"frame_ms":{[^}]*}' "$1" | sed 's/"frame_ms"://'; }

title=$(measure title 2 6 --seconds 7)
# The first day's introductions, daily gifts and tutorial are behind a player who has cleared a
# level; the same calendar day, so nothing new pops up. The bot still visits the title's
# features once a session before it starts.
day=2026-01-01T12
"$bin" --headless --autoplay --levels 1 --seed 7 --date "${day}:00:00" --assets "$root/assets" --lang en-US \
  --data-dir "$work/play" >/dev/null 2>"$work/seed.err" ||
  { echo "window_cost: the headless level before play failed" >&2; cat "$work/seed.err" >&2; exit 1; }
play=$(measure play level $((seconds - 4)) --autoplay --date "${day}:30:00" --seconds $((seconds + 60)))
line=$(tail -n 1 "$work/play.out")
[[ $line == \{* ]] || { echo "window_cost: no summary from the play run" >&2; cat "$work/play.err" >&2; exit 1; }

grep -h "window:" "$work/play.err" | head -n 2 | sed 's/^/game log: /'
echo "title CPU:          $title % of one core (goal: at most 10 %)"
echo "play CPU:           $play % of one core (goal: at most 15 %)"
awk -v k="$(cat "$work/play.peak")" 'BEGIN { printf "peak resident:      %.1f MB (goal: at most 60 MB)\n", k / 1024 }'
echo "first frame:        $(field first_frame_ms "$work/play.out") ms after the process started (goal: at most 100 ms)"
echo "frame intervals ms: $(frame_ms "$work/play.out") (goal: p99 under 20)"
echo "levels cleared:     $(field levels_cleared "$work/play.out"), frames $(field frames "$work/play.out")"
