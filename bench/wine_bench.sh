#!/usr/bin/env bash
# The Windows figure of make bench: the 50 MB and 2 MB exports converted by
# the program as it ships on Linux and by tomedesk.exe under Wine, taking
# turns, in one run. Settings by environment: BUILD, JOBS, RUNS (timed runs
# of each over the big export, default 5; five times as many over the
# small one), BIG_BYTES, SMALL_BYTES.
set -euo pipefail
export LC_ALL=C

source "$(dirname "$0")/shipped_build.sh"
runs=${RUNS:-5}
small_runs=$((runs * 5))
big_bytes=${BIG_BYTES:-50000000}
small_bytes=${SMALL_BYTES:-2000000}
windows=$build_root/win-bench

build_shipped "tomedesk;generate_export"
cmake -S "$root" -B "$windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DTOMEDESK_TESTS=OFF >/dev/null
cmake --build "$windows" -j "$jobs" --target tomedesk >/dev/null

export WINEPREFIX=$windows/wine WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

work=$(mktemp -d)
now_us() { date +%s%6N; }
median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
run_in() {  # run_in FOLDER COMMAND...: one run, its outputs cleared first
  local folder=$1
  shift
  rm -f "$folder/00001.txt" "$folder/bookindx.htm" "$folder/booklink.lin"
  (cd "$folder" && "$@" >console.txt 2>/dev/null) || true
}

for size in big small; do
  bytes=$big_bytes count=$runs
  [[ $size == small ]] && bytes=$small_bytes count=$small_runs
  folder=$work/$size
  "$build/generate_export" "$folder" "$bytes"
  # Both fill the page cache once, and must write the same bytes.
  run_in "$folder" "$build/tomedesk"
  mkdir -p "$work/$size-linux" && cp "$folder"/{00001.txt,bookindx.htm,booklink.lin,console.txt} "$work/$size-linux/"
  run_in "$folder" wine "$windows/tomedesk.exe"
  for f in 00001.txt bookindx.htm booklink.lin console.txt; do
    cmp -s "$folder/$f" "$work/$size-linux/$f" || { echo "wine_bench: $f differs under Wine" >&2; exit 1; }
  done
  linux_times=() wine_times=()
  for ((i = 0; i < count; ++i)); do
    start=$(now_us); run_in "$folder" "$build/tomedesk"; linux_times+=($(($(now_us) - start)))
    start=$(now_us); run_in "$folder" wine "$windows/tomedesk.exe"; wine_times+=($(($(now_us) - start)))
  done
  printf -v "${size}_linux" '%s' "$(median "${linux_times[@]}")"
  printf -v "${size}_wine" '%s' "$(median "${wine_times[@]}")"
  # A run of the Windows build that reads nothing: Wine's start and end.
  mkdir -p "$work/empty"
  start_times=()
  for ((i = 0; i < count; ++i)); do
    start=$(now_us); (cd "$work/empty" && wine "$windows/tomedesk.exe" --version >/dev/null 2>&1); start_times+=($(($(now_us) - start)))
  done
  printf -v "${size}_start" '%s' "$(median "${start_times[@]}")"
done

line() {
  awk -v b="$1" -v l="$2" -v w="$3" -v s="$4" 'BEGIN {
    printf "%5.1f MB  Linux %7.3f s  Wine %7.3f s  (%.2f times; Wine'"'"'s start and end %.3f s of it)\n",
      b / 1e6, l / 1e6, w / 1e6, w / l, s / 1e6 }'
}
echo "tomedesk.exe under Wine beside the Linux build (medians of wall time, taking turns; same outputs):"
line "$big_bytes" "$big_linux" "$big_wine" "$big_start"
line "$small_bytes" "$small_linux" "$small_wine" "$small_start"
