#!/usr/bin/env bash
# Wall time and peak memory of one run over many small exports listed in
# one folder: every export's upload file is looked up case-blind in that
# folder before it exists, so the time shows whether a lookup costs the same
# in a folder of ten files and of ten thousand, and the memory whether the
# run keeps anything per export that gives no hint (100,000 list lines must
# stay under 16 MiB).
#
#   bench/many_exports.sh [N ...]   one run for each count of exports (default 16000)
#
# Settings by environment: BUILD (build folder root, default build), JOBS,
# PROGRAM (a program to time instead of the one as it ships, which is built
# in BUILD/bench as bench/run_bench.sh builds it).
set -euo pipefail
export LC_ALL=C

source "$(dirname "$0")/shipped_build.sh"
counts=("$@")
((${#counts[@]})) || counts=(16000)

if [[ -n ${PROGRAM:-} ]]; then
  program=$(readlink -f "$PROGRAM")
else
  build_shipped tomedesk
  program=$build/tomedesk
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tomedesk-many.XXXXXX")
trap 'rm -rf "$work"' EXIT

# n exports of one book each, e00001.txt on, and the list that names them;
# none of them gives a hint.
lay_folder() {
  local folder=$1 n=$2
  mkdir -p "$folder"
  printf 'datei=liste.txt\r\nzustand=Gut\r\nuser=77\r\n' >"$folder/tomedesk.inp"
  (cd "$folder" && awk -v n="$n" 'BEGIN {
    for (i = 1; i <= n; i++) {
      name = sprintf("e%05d.txt", i)
      printf "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n" > name
      printf "%d\tAutor %d\tTitel %d\t300\t5,00\t%d\t1\r\n", i, i, i, i > name
      close(name)
      printf "%s\r\n", name > "liste.txt"
    }
  }')
}

say() { printf '%s\n' "$*"; }

say "program: $program"
say "load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%8s %10s %16s %10s\n' exports "wall s" "ms per 1000" "peak MiB"
for n in "${counts[@]}"; do
  folder=$work/$n
  lay_folder "$folder" "$n"
  start=$EPOCHREALTIME
  (cd "$folder" && /usr/bin/time -f %M -o "$work/peak.txt" "$program" >console.txt 2>/dev/null)
  end=$EPOCHREALTIME
  us=$((${end/./} - ${start/./}))
  if ! grep -q Berechnet "$folder/console.txt"; then
    say "many_exports.sh: the run over $n exports did not complete" >&2
    exit 1
  fi
  awk -v n="$n" -v us="$us" -v kib="$(tail -n 1 "$work/peak.txt")" \
    'BEGIN { printf "%8d %10.2f %16.1f %10.1f\n", n, us / 1e6, us / n, kib / 1024 }'
  rm -rf "$folder"
done
