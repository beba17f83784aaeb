#!/bin/sh
# Runs the fuzz targets built in BUILD_DIR (cmake -S fuzz -B BUILD_DIR).
#
#   run_fuzz.sh BUILD_DIR SECONDS
#
# First every target replays its seed corpus (fuzz/corpus/<target>); then,
# when libFuzzer was found, each target is fuzzed for SECONDS with the seeds
# and a working corpus kept in BUILD_DIR/work/<target>/corpus. Prints one
# line per target with its executions, executions per second and findings;
# the findings (crash, leak, timeout and out-of-memory inputs) are kept in
# BUILD_DIR/work/<target>/findings-<time>. Fails when a replay fails or
# anything was found.
set -u
build=$1
seconds=$2
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
targets=$(tr ';' ' ' < "$build/fuzz_targets.txt")
status=0

for target in $targets; do
  if ! "$build/${target}_replay" "$seeds/$target" > "$build/${target}_replay.log" 2>&1; then
    echo "$target: replay of the seed corpus FAILED, see $build/${target}_replay.log"
    status=1
  else
    tail -n 1 "$build/${target}_replay.log"
  fi
done

if [ "$(cat "$build/have_libfuzzer.txt")" != "TRUE" ] && [ "$(cat "$build/have_libfuzzer.txt")" != "1" ]; then
  echo "libFuzzer is not available with this compiler: the seed corpora were replayed, nothing was fuzzed."
  exit $status
fi

stamp=$(date +%Y%m%d-%H%M%S)
for target in $targets; do
  work="$build/work/$target"
  findings="$work/findings-$stamp"
  mkdir -p "$work/corpus" "$findings"
  log="$work/fuzz-$stamp.log"
  "$build/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work/corpus" "$seeds/$target" > "$log" 2>&1
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  found=$(ls "$findings" | wc -l)
  echo "$target: ${runs:-?} executions in ${seconds} s, ${speed:-?} exec/s, $found findings (log: $log)"
  if [ "$found" -ne 0 ]; then
    echo "  findings in $findings:"
    ls "$findings" | sed 's/^/    /'
    status=1
  else
    rmdir "$findings"
  fi
done
exit $status
