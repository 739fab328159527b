#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, each target for SECONDS (default 60), starting from the seed
# corpus in tests/fuzz/corpus. Prints executions and findings per target; findings are kept in
# build/fuzz/findings/TARGET, where the ordinary test run replays them until they are fixed
# and moved into the seed corpus.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(save_player save_yindao text_table input_script command_line)

dir=$("$root/tools/setup.sh" fuzz | tail -n 1)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
printf '%-14s %14s %9s\n' target executions findings
for target in "${targets[@]}"; do
  work=$dir/corpus/$target findings=$dir/findings/$target log=$dir/$target.log
  mkdir -p "$work" "$findings"
  # Inputs above 64 KB are the corpus replay's business; the fuzzer explores small ones fast.
  "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 \
    -artifact_prefix="$findings/" -close_fd_mask=3 "$work" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1 || status=1
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  found=$(find "$findings" -type f | wc -l)
  printf '%-14s %14s %9s\n' "$target" "$runs" "$found"
  ((found == 0)) || status=1
done
exit $status
