#!/usr/bin/env bash
# The window service's calls into the drawing service while the demo starts, up to its first complete frame on
# the headless display, counted with valgrind's call-graph tool: at most LIMIT. The profile is cut where the
# program, its first picture complete, posts its quit message.
# Usage: gdi_calls_test.sh DEMO LIMIT
set -euo pipefail
demo=$1
limit=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
VELMORIN_DISPLAY=headless VELMORIN_QUIT_AFTER_FIRST_PRESENT=1 \
  valgrind --tool=callgrind --dump-before='vcl::PostQuitMessage*' --callgrind-out-file="$work/profile" \
  "$demo" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
if [ ! -f "$work/profile.1" ]; then
  echo "no profile part ends at the first complete frame"
  cat "$work/log"
  exit 1
fi
count=$(awk -f "$here/gdi_calls.awk" "$work/profile.1")
echo "window service -> drawing service calls before the first complete frame: $count (at most $limit)"
[ "$count" -le "$limit" ]
