#!/bin/sh
# The program as it ships is compiled by a training run's profile, the tested
# one without: both must write the same bytes, hints included. Runs each on
# its own copy of the demo data and of a generated export and compares the
# folders; the hints (the generated prices without a comma) stay in them.
#
#   tests/release_matches_tested.sh TESTED_PROGRAM SHIPPED_PROGRAM GENERATOR
set -eu
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
tested=$(absolute "$1") shipped=$(absolute "$2") generator=$(absolute "$3")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tomedesk-release.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir "$work/cases"
cp -R "$root/examples/demo" "$work/cases/demo"
"$generator" --seed=11 "$work/cases/generated" 3000000
for case in demo generated; do
  for program in tested shipped; do
    cp -R "$work/cases/$case" "$work/$case-$program"
    eval binary=\$$program
    (cd "$work/$case-$program" && "$binary" >console.txt 2>hints.txt)
  done
  if ! diff -r "$work/$case-tested" "$work/$case-shipped" >/dev/null; then
    echo "release_matches_tested: the shipped program differs on $case" >&2
    exit 1
  fi
done
echo "release_matches_tested: the shipped program writes what the tested one writes"
