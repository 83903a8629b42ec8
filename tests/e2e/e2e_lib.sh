# Sourced by the end-to-end scripts: the common start of a test on a real X server.
# e2e_begin NAME TOOL...: skips (77) without DISPLAY, checks the tools, makes $tmp, and on exit kills the program
# whose pid is in $pid and removes $tmp. A program that ended by itself while its pid was still in $pid ended
# before the script expected: the clean-up says how it ended and the test fails.
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools" && pwd)/xvfb.sh"
e2e_begin() {
  e2e_name=$1
  shift
  if [ -z "${DISPLAY:-}" ]; then
    echo "$e2e_name: DISPLAY is empty, skipping"
    exit 77
  fi
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$e2e_name: $tool missing (tools/debian-packages.txt)"; exit 1; }
  done
  tmp=$(mktemp -d)
  pid=
  e2e_ended=
  e2e_ended_told=
  e2e_helpers=
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  local rc=$?
  if [ -n "$pid" ] && ! e2e_running; then
    echo "$e2e_name: FAIL: the program ended before the test was over, with $e2e_ended"
    e2e_show_log
    [ "$rc" -ne 0 ] || rc=1
  fi
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  local helper
  for helper in $e2e_helpers; do kill "$helper" 2>/dev/null; done
  rm -rf "$tmp"
  exit "$rc"
}

# e2e_xvfb: starts an X server of the script's own (1280 x 1024, black root) on a free display, which the server
# picks itself, and checks that it answers (tools/xvfb.sh); sets xvfb_display and xvfb_pid. The clean-up stops it.
# Further Xvfb options may follow (-noreset keeps what a client such as xrdb left on the server after it went).
e2e_xvfb() {
  local rc=0
  xvfb_launch "$tmp" -br "$@" || rc=$?
  e2e_helper "$xvfb_pid"
  [ $rc -eq 0 ] || { echo "$e2e_name: FAIL: no X server of its own"; exit 1; }
}

# ---- The program under test ---------------------------------------------------------------------------------
# The script starts it in the background and keeps its pid in $pid. e2e_running: whether it still runs; once it
# has ended it is reaped: $status holds its exit status, $pid is empty and $e2e_ended says how it ended in words
# ("exit status 1", "signal 11 (SIGSEGV)"), which fail and the clean-up report.
e2e_running() {
  [ -n "$pid" ] || return 1
  kill -0 "$pid" 2>/dev/null && return 0
  wait "$pid"
  status=$?
  pid=
  e2e_ended=$(e2e_status_words "$status")
  e2e_ended_told=
  return 1
}
# e2e_status_words STATUS: a shell's exit status in words: above 128 it is the signal that ended the program.
e2e_status_words() {
  local name
  if [ "$1" -gt 128 ] && name=$(kill -l $(($1 - 128)) 2>/dev/null); then
    echo "signal $(($1 - 128)) (SIG$name)"
  else
    echo "exit status $1"
  fi
}
# e2e_say_how_ended: for a failure message: how the program ended, when it has and nobody has said so yet.
e2e_say_how_ended() {
  if ! e2e_running && [ -n "$e2e_ended" ] && [ -z "$e2e_ended_told" ]; then
    echo "$e2e_name: the program had ended, with $e2e_ended"
    e2e_ended_told=1
  fi
}

# e2e_helper PID: a process besides the program that the clean-up stops (an X server, a window manager).
e2e_helper() { e2e_helpers="$e2e_helpers $1"; }

# ---- Checks ------------------------------------------------------------------------------------------------------
# fail WHAT ends the test at once; bad WHAT counts a failed check in $e2e_failures and goes on, so one run (and its
# screenshots) shows every failure. fail also says how the program ended, when it has, and prints its output kept
# in $e2e_log when the script set it. A script with needs of its own defines its fail() after sourcing this file,
# calling e2e_say_how_ended.
e2e_failures=0
e2e_show_log() {
  if [ -n "${e2e_log:-}" ] && [ -s "$e2e_log" ]; then
    echo "$e2e_name: the program said:"
    cat "$e2e_log"
  fi
}
fail() {
  echo "$e2e_name: FAIL: $*"
  e2e_say_how_ended
  e2e_show_log
  exit 1
}
bad() {
  echo "$e2e_name: FAIL: $*"
  e2e_say_how_ended
  e2e_failures=$((e2e_failures + 1))
}

# ---- Screenshots and pixels, for scripts that define fail() ----------------------------------------------------
# shot [NAME]: a screenshot of the whole screen into $shot_png: $e2e_shots/NAME.png when the script set e2e_shots
# (screenshots kept for people to look at), else $tmp/shot.png; a raw RGB copy is kept for fast pixel reads.
shot_png=
shot() {
  if [ -n "${1:-}" ] && [ -n "${e2e_shots:-}" ]; then shot_png="$e2e_shots/$1.png"; else shot_png="$tmp/shot.png"; fi
  import -window root "$shot_png" 2>/dev/null || fail "cannot take a screenshot"
  convert "$shot_png" -depth 8 "rgb:$tmp/shot.rgb" || fail "cannot convert the screenshot"
  shot_w=$(identify -format %w "$shot_png")
}
# pixel X Y: the colour of a screen pixel of the last screenshot, as RRGGBB in upper case.
pixel() { od -An -tx1 -j $((($2 * shot_w + $1) * 3)) -N3 "$tmp/shot.rgb" | tr -d ' \n' | tr a-f A-F; }
# wait_pixel X Y RRGGBB [NAME]: waits up to 10 s for a screen pixel to take a colour, taking a new screenshot
# (NAME) each time; gives false when it never does.
wait_pixel() {
  local want=${3#\#}
  for _ in $(seq 1 50); do
    shot "${4:-}"
    [ "$(pixel "$1" "$2")" = "${want^^}" ] && return 0
    sleep 0.2
  done
  return 1
}
# expect_pixel X Y COLOUR WHAT: wait_pixel, or fail naming WHAT.
expect_pixel() {
  if wait_pixel "$1" "$2" "$3"; then
    echo "ok: $4 ($1, $2) is $3"
  else
    fail "$4: pixel ($1, $2) is #$(pixel "$1" "$2"), expected $3"
  fi
}
# count_colour X Y W H RRGGBB: how many pixels of an area of the last screenshot are exactly that colour.
count_colour() {
  convert "$shot_png" -crop "$3x$4+$1+$2" +repage -depth 8 -format %c histogram:info:- |
    awk -v c="#$5" 'toupper($3) == c { n += $1 } END { print n + 0 }'
}
# count_ink X Y W H [dark|light] [PERCENT]: how many pixels of an area of the last screenshot are ink: darker
# than PERCENT grey (50 by default), or with "light" brighter.
count_ink() {
  local op=-negate
  [ "${5:-dark}" = light ] && op=
  convert "$shot_png" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold "${6:-50}%" $op \
    -format '%[fx:round(mean*w*h)]' info:
}
# ink_rows X Y W H: the runs of rows that hold ink (darker than 50% grey) in an area of the last screenshot, as
# "first-last" pairs of rows relative to the area's top.
ink_rows() {
  convert "$shot_png" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 50% -negate -scale "1x$4!" \
    -depth 16 txt:- | awk -F'[:,]' 'NR > 1 { row = $2 + 0; ink = ($0 !~ /#000000000000/);
        if (ink && start < 0) start = row; if (!ink && start >= 0) { printf "%d-%d ", start, row - 1; start = -1 } }
      BEGIN { start = -1 } END { if (start >= 0) printf "%d-%d ", start, row }'
}
# wait_exit SECONDS: waits for the program whose pid is in $pid to end; gives false when it is still running.
# Once it ended, $status holds its exit status, $e2e_ended says it in words and $pid is empty.
wait_exit() {
  for _ in $(seq 1 $(($1 * 10))); do
    e2e_running || { e2e_ended_told=1; return 0; }
    sleep 0.1
  done
  e2e_running && return 1
  e2e_ended_told=1
}

# e2e_finish: the script's verdict: the number of failed checks (and status 1) if any, else "passed".
e2e_finish() {
  if [ "$e2e_failures" -gt 0 ]; then
    echo "$e2e_name: $e2e_failures checks failed"
    exit 1
  fi
  echo "$e2e_name: passed"
}
