#!/usr/bin/env bash
# Speed and memory of a run, against the copy limit and a mawk script that
# writes the upload file alone (make bench).
#
#   bench/run_bench.sh           the 50 MB and 2 MB exports
#   bench/run_bench.sh --huge    also one run over an export above 4 GiB
#
# Settings by environment: BUILD (build folder root, default build), RUNS
# (timed runs of each command over the big export, default 5), SMALL_RUNS
# (over the small one, default 5 times RUNS: a run takes some milliseconds
# there, so more of them steady the median at little cost), BIG_BYTES,
# SMALL_BYTES, JOBS.
#
# Every figure is a median of wall times. The commands take turns in each
# round, so that a change of machine load hits them alike:
#   tomedesk  the program over the export, console redirected to a file
#             and its hints on standard error dropped;
#   --check   tomedesk --check over the same folder, its lines and hints
#             dropped: it reads what the run reads and writes nothing, so
#             it must cost no more than the run;
#   copy      cat EXPORT > a; cat FILES > b, in one shell, where FILES are
#             every file the program wrote over that export (upload file,
#             bookindx.htm, booklink.lin, the console output);
#   mawk      bench/upload.awk over the same export (the big one only).
# MB/s is the export size (10^6 bytes) over the wall time of each.
set -euo pipefail
export LC_ALL=C

source "$(dirname "$0")/shipped_build.sh"
runs=${RUNS:-5}
small_runs=${SMALL_RUNS:-$((runs * 5))}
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
  (cd "$1" && "$build/tomedesk" >console.txt 2>/dev/null)
}

run_check() {
  (cd "$1" && "$build/tomedesk" --check >/dev/null 2>&1 || true)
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
  (cd "$1" && "$gnu_time" -f %M -o "$work/memory" "$build/tomedesk" >console.txt 2>/dev/null)
  cat "$work/memory"
}

mb_per_s() { awk -v b="$1" -v us="$2" 'BEGIN { printf "%.1f", b / us }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "met" : "MISSED") }'; }

# One untimed run over the export in folder $1 fills the page cache and
# leaves the files the copy command copies; they are kept in folder $2.
keep_written() {
  clear_run_outputs "$1"
  run_tomedesk "$1"
  mkdir -p "$2"
  cp "$1/00001.txt" "$1/bookindx.htm" "$1/booklink.lin" "$1/console.txt" "$2/"
}

# Times ROUNDS rounds over the export in folder $2, whose run wrote the files
# kept in $3; with "mawk" as $5 the mawk script takes its turn too. The
# medians in microseconds go into ${1}_tomedesk_us, ${1}_check_us,
# ${1}_copy_us and ${1}_mawk_us, the bytes the run wrote into ${1}_written.
# The check finds the folder as the run does, without the run's outputs.
time_rounds() {
  local name=$1 folder=$2 kept=$3 rounds=$4 with=${5:-}
  local export_file=$folder/bestand.txt t round
  local files=("$kept/00001.txt" "$kept/bookindx.htm" "$kept/booklink.lin" "$kept/console.txt")
  local times_tomedesk=() times_check=() times_copy=() times_mawk=()
  run_copy "$copy" "$export_file" "${files[@]}"
  for ((round = 1; round <= rounds; round++)); do
    clear_run_outputs "$folder"
    time_into t run_tomedesk "$folder"
    times_tomedesk+=("$t")
    clear_run_outputs "$folder"
    time_into t run_check "$folder"
    times_check+=("$t")
    rm -f "$copy/a" "$copy/b"
    time_into t run_copy "$copy" "$export_file" "${files[@]}"
    times_copy+=("$t")
    if [[ $with == mawk ]]; then
      rm -f "$work/mawk_upload.txt"
      time_into t run_mawk "$export_file" "$work/mawk_upload.txt"
      times_mawk+=("$t")
    fi
  done
  printf -v "${name}_tomedesk_us" '%s' "$(median "${times_tomedesk[@]}")"
  printf -v "${name}_check_us" '%s' "$(median "${times_check[@]}")"
  printf -v "${name}_copy_us" '%s' "$(median "${times_copy[@]}")"
  [[ $with == mawk ]] && printf -v "${name}_mawk_us" '%s' "$(median "${times_mawk[@]}")"
  printf -v "${name}_written" '%s' "$(cat "${files[@]}" | wc -c)"
}

rows_of() { echo $(($(wc -l <"$1/bestand.txt") - 1)); }
megabytes() { awk -v b="$1" 'BEGIN { printf "%g MB", b / 1e6 }'; }

# A line of the table: export size, command, median wall time, MB/s.
figure_line() {
  printf '%-8s %-10s %10.1f %10s\n' "$(megabytes "$1")" "$2" \
    "$(awk -v u="$3" 'BEGIN { print u / 1000 }')" "$(mb_per_s "$1" "$3")"
}

build_programs
work=$(mktemp -d "${TMPDIR:-/tmp}/tomedesk-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

big=$work/big
small=$work/small
copy=$work/copy
mkdir -p "$copy"
"$build/generate_export" "$big" "$big_bytes"
"$build/generate_export" "$small" "$small_bytes"
zustand=$(condition_setting "$big")

# The mawk script must write the same upload file as the program.
keep_written "$big" "$work/written_big"
run_mawk "$big/bestand.txt" "$work/mawk_upload.txt"
if cmp -s "$work/mawk_upload.txt" "$work/written_big/00001.txt"; then
  same_upload="the same bytes"
else
  same_upload="DIFFERENT bytes"
fi
time_rounds big "$big" "$work/written_big" "$runs" mawk
keep_written "$small" "$work/written_small"
time_rounds small "$small" "$work/written_small" "$small_runs"
memory_small=$(peak_memory "$small")
memory_big=$(peak_memory "$big")

say ""
say "TOMEDESK benchmark ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) CPUs)"
say "big export: $big_bytes bytes, $(rows_of "$big") rows; the run wrote $big_written bytes"
say "small export: $small_bytes bytes, $(rows_of "$small") rows; the run wrote $small_written bytes"
say "median of $runs runs each over the big export, $small_runs over the small one, taking turns;" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
say ""
printf '%-8s %-10s %10s %10s\n' export command "wall ms" "MB/s"
figure_line "$big_bytes" tomedesk "$big_tomedesk_us"
figure_line "$big_bytes" --check "$big_check_us"
figure_line "$big_bytes" copy "$big_copy_us"
figure_line "$big_bytes" mawk "$big_mawk_us"
figure_line "$small_bytes" tomedesk "$small_tomedesk_us"
figure_line "$small_bytes" --check "$small_check_us"
figure_line "$small_bytes" copy "$small_copy_us"
say ""
big_to_copy=$(ratio "$big_tomedesk_us" "$big_copy_us")
small_to_copy=$(ratio "$small_tomedesk_us" "$small_copy_us")
to_mawk=$(ratio "$big_tomedesk_us" "$big_mawk_us")
big_check=$(ratio "$big_check_us" "$big_tomedesk_us")
small_check=$(ratio "$small_check_us" "$small_tomedesk_us")
say "tomedesk/copy at $(megabytes "$big_bytes"): $big_to_copy (target at most 3: $(verdict "$big_to_copy" 3))"
say "tomedesk/copy at $(megabytes "$small_bytes"): $small_to_copy (target at most 3: $(verdict "$small_to_copy" 3))"
say "tomedesk/mawk at $(megabytes "$big_bytes"): $to_mawk (target at most 1.5: $(verdict "$to_mawk" 1.5))"
say "--check/tomedesk at $(megabytes "$big_bytes"): $big_check (target at most 1, 1.05 with noise: $(verdict "$big_check" 1.05))"
say "--check/tomedesk at $(megabytes "$small_bytes"): $small_check (target at most 1, 1.05 with noise: $(verdict "$small_check" 1.05))"
say "mawk upload file against the program's: $same_upload"
say "peak memory at $small_bytes bytes: $(mib "$memory_small") MiB (target under 10: $(verdict "$memory_small" 10239))"
say "peak memory at $big_bytes bytes: $(mib "$memory_big") MiB (target under 10: $(verdict "$memory_big" 10239))"

if ((huge)); then
  rm -rf "$big" "$small" "$work/written_big" "$work/written_small" "$copy" "$work/mawk_upload.txt"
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
