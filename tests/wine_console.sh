#!/bin/sh
# wine_console.sh LINUX_PROGRAM WINDOWS_PROGRAM WORK_DIR: the Windows build
# in a console window under Wine, seen through tmux's screen (Wine redraws
# its console with escapes of its own, so its bytes say nothing): the
# window shows what the Linux build's terminal shows, a bare start (which
# is a double click's: the only process of its console) waits for a key at
# the normal end, a start from a console (cmd /c) does not, and Ctrl-C at
# the wait ends the program with Windows' status for it (0xC000013A, of
# which a Unix parent sees the low byte, 58). Every wait is for what the
# screen or a file shows, up to a deadline.
set -eu
linux=${1:?LINUX_PROGRAM}
exe=${2:?WINDOWS_PROGRAM}
work=${3:?WORK_DIR}
socket=tomedesk-wine-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null || true' EXIT
prompt='Beliebige Taste zum Fortsetzen'

# until CONDITION...: true once the condition holds, within 60 s.
until_true() {
  tries=0
  while ! "$@"; do
    tries=$((tries + 1))
    [ "$tries" -lt 300 ] || return 1
    sleep 0.2
  done
}
screen() { tmux -L "$socket" capture-pane -p -t "$1"; }
shows() { screen "$1" | grep -q "$2"; }
ended() { [ -s "$work/$1.exit" ]; }

# start NAME COMMAND: COMMAND in a fresh copy of the demo, in a window of
# its own (100 columns, so that no line wraps).
start() {
  rm -rf "${work:?}/$1" "$work/$1.exit"
  cp -R "$(dirname "$0")/../examples/demo" "$work/$1"
  cp "$exe" "$work/$1/tomedesk.exe"
  if tmux -L "$socket" has-session 2>/dev/null; then
    tmux -L "$socket" new-window -d -n "$1"
  else
    tmux -L "$socket" new-session -d -s wine -n "$1" -x 100 -y 50
  fi
  tmux -L "$socket" send-keys -t "wine:$1" "cd '$work/$1' && $2; echo \$? > '$work/$1.exit'; clear" Enter
}

fail() {
  echo "wine_console: $1"
  exit 1
}

# The screen of a run up to its last line of the report.
report_screen() { sed -n '/^TOMEDESK/,/^Sparten/p' "$1"; }

start click "clear; wine tomedesk.exe"
until_true shows wine:click "$prompt" || fail "a bare start shows no prompt at the normal end"
screen wine:click >"$work/click.screen"
tmux -L "$socket" send-keys -t wine:click x
until_true ended click || fail "a key did not end the wait"
[ "$(cat "$work/click.exit")" = 0 ] || fail "a bare start ended with $(cat "$work/click.exit")"

start console "clear; wine cmd /c tomedesk.exe"
until_true ended console || fail "a console start did not end by itself"
[ "$(cat "$work/console.exit")" = 0 ] || fail "a console start ended with $(cat "$work/console.exit")"

start interrupt "clear; wine tomedesk.exe"
until_true shows wine:interrupt "$prompt" || fail "a bare start shows no prompt"
tmux -L "$socket" send-keys -t wine:interrupt C-c
until_true ended interrupt || fail "Ctrl-C did not end the wait"
[ "$(cat "$work/interrupt.exit")" = 58 ] || fail "Ctrl-C at the wait ended with $(cat "$work/interrupt.exit")"

# The Linux build's screen; the sleep keeps the shell's prompt off it.
start linux "clear; '$linux'; sleep 60"
until_true shows wine:linux '^Sparten' || fail "the Linux build's screen shows no report"
screen wine:linux >"$work/linux.screen"
report_screen "$work/linux.screen" >"$work/linux.report"
report_screen "$work/click.screen" >"$work/click.report"
[ -s "$work/linux.report" ] || fail "the Linux build's screen shows no report"
cmp -s "$work/linux.report" "$work/click.report" || {
  diff "$work/linux.report" "$work/click.report" || true
  fail "the console window shows another screen than the Linux build's terminal"
}
echo "wine_console: the window shows the Linux build's screen; a double click waits, a console start does not; Ctrl-C ends the wait with 0xC000013A"
