#!/usr/bin/env bash
# The demo's Print while the printing system stalls: a private cupsd of this script's own (tools/cupsd.sh) is
# stopped (SIGSTOP), once before the demo's first Print (which then waits while it asks for the printer) and once
# after a page was printed (the next job then waits from its first request on). Meanwhile the window still paints
# (unmapped and mapped again, it draws itself anew), and SIGTERM ends the demo with status 0 within 2 s; once the
# daemon goes on, no job is left in its queue. Needs DISPLAY (Xvfb, no window manager); skips (77) without one.
# Usage: print_stall_e2e.sh path/to/velmorin-demo
set -uo pipefail
demo=${1:?usage: print_stall_e2e.sh path/to/velmorin-demo}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh"
e2e_begin print_stall_e2e xdotool import convert cupsd lpadmin lpstat
. "$here/../../tools/cupsd.sh"
. "$here/print_lib.sh"
e2e_log=$tmp/demo.log

# stalled_print_then_term WHAT: clicks Print with the daemon stopped; the window, unmapped and mapped again,
# paints itself; SIGTERM ends the program with status 0 within 2 s; the daemon goes on with no job left.
stalled_print_then_term() {
  local what=$1 started ended
  kill -STOP "$VELMORIN_CUPSD_PID"
  click_print
  sleep 1.5
  e2e_running || fail "$what: the program ended during the stalled job"
  xdotool windowunmap --sync "$window"
  xdotool windowmap --sync "$window"
  expect_pixel $((view_x + 5)) $((view_y + 5)) '#FFFFFF' "$what: the window paints during the stalled job"
  started=$(date +%s%N)
  kill -TERM "$pid"
  wait_exit 5 || fail "$what: SIGTERM did not end the program within 5 s"
  ended=$(date +%s%N)
  [ "$status" -eq 0 ] || fail "$what: the program ended with $e2e_ended"
  local ms=$(((ended - started) / 1000000))
  [ "$ms" -le 2000 ] || fail "$what: the program took $ms ms to end after SIGTERM"
  echo "ok: $what: SIGTERM ended the program in $ms ms with status 0"
  kill -CONT "$VELMORIN_CUPSD_PID"
  for _ in $(seq 1 50); do
    [ -z "$(lpstat -o 2>/dev/null)" ] && break
    sleep 0.1
  done
  [ -z "$(lpstat -o 2>/dev/null)" ] || fail "$what: a job was left in the queue: $(lpstat -o)"
  echo "ok: $what: no job left once the daemon went on"
}

start_cupsd || fail "the private cupsd did not start"
# A program that hangs in the stalled job does not act on the SIGTERM of the clean-up: it is killed first.
on_exit '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null'
start_demo
stalled_print_then_term "stopped before the first Print"

start_demo
click_print
wait_for_page || fail "no page reached the queue within 10 s"
echo "ok: a page printed"
stalled_print_then_term "stopped after a page printed"
echo "print_stall_e2e: all checks passed"
