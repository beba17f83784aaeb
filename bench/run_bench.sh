#!/usr/bin/env bash
# Speed and memory of a run, against the copy limit and a mawk script that
# writes the upload file alone (make bench).
#
#   bench/run_bench.sh           the 50 MB and 2 MB exports
#   bench/run_bench.sh --huge    also one run over an export above 4 GiB
#
# Settings by environment: BUILD (build folder root, default build), RUNS
# (timed runs of each command, default 5), BIG_BYTES, SMALL_BYTES, JOBS.
#
# Every figure is a median of RUNS wall times. The three commands take turns
# in each round, so that a change of machine load hits them alike:
#   tomedesk  the program over the big export, console redirected to a file;
#   copy      cat EXPORT > a; cat FILES > b, in one shell, where FILES are
#             every file the program wrote (upload file, bookindx.htm,
#             booklink.lin, the console output);
#   mawk      bench/upload.awk over the same export.
# MB/s is the export size (10^6 bytes) over the wall time of each.
set -euo pipefail
export LC_ALL=C

source "$(dirname "$0")/shipped_build.sh"
runs=${RUNS:-5}
big_bytes=${BIG_BYTES:-50000000}
small_bytes=${SMALL_BYTES:-2000000}
huge=0
[[ ${1:-} == --huge ]] && huge=1

mawk=/usr/bin/mawk
gnu_time=/usr/bin/time

say() { printf '%s\n' "$*"; }

for tool in "$mawk" "$gnu_time"; do
  if [[ ! -x $tool ]]; then
    say "run_bench.sh: $tool is missing (apt-get install mawk time libbenchmark-dev)" >&2
    exit 1
  fi
done

build_programs() {
  local targets="tomedesk;generate_export"
  [[ -f $root/bench/number_bench.cpp ]] && targets+=";number_bench"
  build_shipped "$targets"
}

# The "zustand" value of a folder's settings, as the mawk script takes it.
condition_setting() {
  sed -n 's/^zustand=\(.*\)\r$/\1/p' "$1/tomedesk.inp"
}

clear_run_outputs() {
  rm -f "$1/00001.txt" "$1/bookindx.htm" "$1/booklink.lin" "$1/console.txt"
}

run_tomedesk() {
  (cd "$1" && "$build/tomedesk" >console.txt)
}

run_copy() {
  (cd "$1" && /bin/sh -c 'cat "$1" > a; shift; cat "$@" > b' sh "$2" "${@:3}")
}

run_mawk() {
  "$mawk" -v zustand="$zustand" -f "$root/bench/upload.awk" "$1" >"$2"
}

# Wall time of a command in microseconds, into the variable named first.
time_into() {
  local into=$1 start end
  shift
  start=$EPOCHREALTIME
  "$@"
  end=$EPOCHREALTIME
  printf -v "$into" '%d' $((${end/./} - ${start/./}))
}

median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Peak resident memory of one run, in KiB.
peak_memory() {
  clear_run_outputs "$1"
  (cd "$1" && "$gnu_time" -f %M -o "$work/memory" "$build/tomedesk" >console.txt)
  cat "$work/memory"
}

mb_per_s() { awk -v b="$1" -v us="$2" 'BEGIN { printf "%.1f", b / us }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "met" : "MISSED") }'; }

build_programs
work=$(mktemp -d "${TMPDIR:-/tmp}/tomedesk-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

big=$work/big
small=$work/small
written=$work/written
copy=$work/copy
mkdir -p "$written" "$copy"
"$build/generate_export" "$big" "$big_bytes"
"$build/generate_export" "$small" "$small_bytes"
zustand=$(condition_setting "$big")
export_file=$big/bestand.txt
rows=$(($(wc -l <"$export_file") - 1))

# One untimed run of each fills the page cache, and gives the files the
# copy command copies; the mawk script must write the same upload file.
clear_run_outputs "$big"
run_tomedesk "$big"
cp "$big/00001.txt" "$big/bookindx.htm" "$big/booklink.lin" "$big/console.txt" "$written/"
files=("$written/00001.txt" "$written/bookindx.htm" "$written/booklink.lin" "$written/console.txt")
run_mawk "$export_file" "$work/mawk_upload.txt"
if cmp -s "$work/mawk_upload.txt" "$written/00001.txt"; then
  same_upload="the same bytes"
else
  same_upload="DIFFERENT bytes"
fi
run_copy "$copy" "$export_file" "${files[@]}"
written_bytes=$(cat "${files[@]}" | wc -c)

times_tomedesk=()
times_copy=()
times_mawk=()
for ((round = 1; round <= runs; round++)); do
  clear_run_outputs "$big"
  time_into t run_tomedesk "$big"
  times_tomedesk+=("$t")
  rm -f "$copy/a" "$copy/b"
  time_into t run_copy "$copy" "$export_file" "${files[@]}"
  times_copy+=("$t")
  rm -f "$work/mawk_upload.txt"
  time_into t run_mawk "$export_file" "$work/mawk_upload.txt"
  times_mawk+=("$t")
done

tomedesk_us=$(median "${times_tomedesk[@]}")
copy_us=$(median "${times_copy[@]}")
mawk_us=$(median "${times_mawk[@]}")
memory_small=$(peak_memory "$small")
memory_big=$(peak_memory "$big")

say ""
say "TOMEDESK benchmark ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) CPUs)"
say "export: $big_bytes bytes, $rows rows; the run wrote $written_bytes bytes"
say "median of $runs runs each, taking turns; load average $(cut -d' ' -f1-3 /proc/loadavg)"
say ""
printf '%-10s %10s %10s\n' command "wall ms" "MB/s"
for name in tomedesk copy mawk; do
  us_var=${name}_us
  printf '%-10s %10.1f %10s\n' "$name" "$(awk -v u="${!us_var}" 'BEGIN { print u / 1000 }')" \
    "$(mb_per_s "$big_bytes" "${!us_var}")"
done
say ""
to_copy=$(ratio "$tomedesk_us" "$copy_us")
to_mawk=$(ratio "$tomedesk_us" "$mawk_us")
say "tomedesk/copy: $to_copy (target at most 3: $(verdict "$to_copy" 3))"
say "tomedesk/mawk: $to_mawk (target at most 1.5: $(verdict "$to_mawk" 1.5))"
say "mawk upload file against the program's: $same_upload"
say "peak memory at $small_bytes bytes: $(mib "$memory_small") MiB (target under 10: $(verdict "$memory_small" 10239))"
say "peak memory at $big_bytes bytes: $(mib "$memory_big") MiB (target under 10: $(verdict "$memory_big" 10239))"

if ((huge)); then
  rm -rf "$big" "$small" "$written" "$copy" "$work/mawk_upload.txt"
  huge_folder=$work/huge
  "$build/generate_export" --huge "$huge_folder"
  huge_bytes=$(stat -c %s "$huge_folder/bestand.txt")
  clear_run_outputs "$huge_folder"
  time_into t peak_memory "$huge_folder" >"$work/huge_memory"
  say ""
  say "huge export: $huge_bytes bytes, one run: $(awk -v u="$t" 'BEGIN { printf "%.1f", u / 1e6 }') s," \
    "$(mb_per_s "$huge_bytes" "$t") MB/s, peak memory $(mib "$(cat "$work/huge_memory")") MiB," \
    "upload file $(stat -c %s "$huge_folder/00001.txt") bytes"
fi

if [[ -x $build/number_bench ]]; then
  say ""
  say "number forms (bench/number_bench.cpp):"
  "$build/number_bench"
fi
