#!/bin/sh
# sh tests/guide_html_check.sh MARKDOWN HTML
# The guide's page as a browser shows it: headless Chromium loads HTML and
# its DOM must hold every heading of MARKDOWN as a heading element and one
# table element per table, keep the umlauts (no "Ã" of UTF-8 read as
# Windows-1252), and show no Markdown mark as text. Without Chromium the
# check is skipped with a message, except in CI (CI set), where it fails.
set -eu
markdown=$1
html=$2
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  if [ -n "${CI:-}" ]; then
    echo "guide_html_check: chromium is missing" >&2
    exit 1
  fi
  echo "guide_html_check: skipped, chromium is not installed (apt-get install chromium)"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "guide_html_check: $html: $1" >&2
  exit 1
}

grep -q '<meta charset="utf-8">' "$html" || fail "declares no UTF-8"
grep -q '<title>[^<]' "$html" || fail "has no title"

"$browser" --headless --no-sandbox --disable-gpu --user-data-dir="$work/profile" \
  --dump-dom "file://$(realpath "$html")" >"$work/dom.html" 2>"$work/chromium.log" ||
  { cat "$work/chromium.log" >&2; fail "chromium could not load it"; }

# Each heading's words, as the DOM holds them in a heading element (a code
# span's marks left out; the guide's headings hold no other Markdown and no
# character that HTML escapes).
grep -E '^#{1,3} ' "$markdown" | sed -E 's/^#+ +//; s/`//g' >"$work/headings"
[ -s "$work/headings" ] || fail "the guide has no heading"
tr -d '\n' <"$work/dom.html" | sed -E 's#</?code>##g' | grep -oE '<h[1-3][^>]*>[^<]*</h[1-3]>' |
  sed -E 's/<[^>]*>//g' >"$work/shown"
while IFS= read -r heading; do
  grep -qxF "$heading" "$work/shown" || fail "the heading \"$heading\" is not shown as a heading"
done <"$work/headings"

tables=$(grep -cE '^\|( *:?-+:? *\|)+ *$' "$markdown" || true)
shown=$(grep -o '<table>' "$work/dom.html" | wc -l)
[ "$tables" -gt 0 ] || fail "the guide has no table"
[ "$shown" -eq "$tables" ] || fail "shows $shown tables of the guide's $tables"

# Markdown that was not converted: a table's rule, bold marks, a heading's #.
if grep -nE '\| *-{3}|\*\*|(^|>)#{1,6} ' "$work/dom.html" >&2; then
  fail "shows Markdown as text"
fi
if grep -n 'Ã' "$work/dom.html" >&2; then
  fail "shows UTF-8 read in another code page"
fi
echo "guide_html_check: $html shows $(wc -l <"$work/headings") headings and $shown tables"
