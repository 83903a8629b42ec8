#!/usr/bin/env bash
# The demo's Print at 96 and at 192 dpi (an X server of the test's own, Xft.dpi 192 loaded with xrdb) on a private
# cupsd: the page holds the place's client area at twice the pixels and twice the pixels per inch, so it has the
# same size on paper.
# Needs Xvfb, xrdb, poppler's pdfimages and cups; skips (77) without DISPLAY, like the other end-to-end tests.
# Usage: print_hidpi_e2e.sh path/to/velmorin-demo [folder for the pages]
set -uo pipefail
demo=${1:?usage: print_hidpi_e2e.sh path/to/velmorin-demo [folder for the pages]}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh"
e2e_begin print_hidpi_e2e xdotool xrdb pdfimages pdfinfo cupsd lpadmin lpstat Xvfb
. "$here/../../tools/cupsd.sh"
pages=${2:-$tmp}
mkdir -p "$pages"
e2e_log=$tmp/demo.log
unset VELMORIN_DPI

e2e_xvfb -noreset
export DISPLAY=$xvfb_display
start_cupsd || fail "the private cupsd did not start"
out=$VELMORIN_CUPSD_DIR/Velmorin.pdf

# print_at DPI BUTTON-X BUTTON-Y: starts the demo, clicks its Print button, keeps the page as $pages/DPI.pdf and
# stops the demo; prints the page's one image as "width height x-ppi y-ppi".
print_at() {
  rm -f "$out"
  "$demo" >"$e2e_log" 2>&1 &
  pid=$!
  timeout 20 xdotool search --sync --name '^Form1$' >/dev/null || fail "at $1 dpi the demo's window did not appear"
  sleep 1
  xdotool mousemove "$2" "$3" click 1
  local done=
  for _ in $(seq 1 100); do
    [ -s "$out" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && { done=1; break; }
    sleep 0.1
  done
  [ -n "$done" ] || fail "at $1 dpi no page reached the queue within 10 s"
  kill "$pid"
  wait "$pid" 2>/dev/null
  pid=
  cp "$out" "$pages/$1.pdf"
  pdfimages -list "$pages/$1.pdf" | awk 'NR > 2 { print $4, $5, $13, $14 }'
}

# The Print button's centre: at 96 dpi 75 x 25 at client (16, 304) below the 4-px frame and the 19-px caption;
# at 192 dpi 150 x 50 at (32, 608) below the 8-px frame and the 38-px caption.
read -r w96 h96 xppi96 yppi96 rest <<<"$(print_at 96 $((128 + 4 + 16 + 37)) $((97 + 23 + 304 + 12)))"
echo "page at 96 dpi: image $w96 x $h96 at $xppi96 x $yppi96 ppi"
[ -z "$rest" ] || bad "the 96-dpi page has more than one image"
printf 'Xft.dpi: 192\n' >"$tmp/resources"
xrdb -nocpp -load "$tmp/resources" || fail "xrdb could not load the resources"
read -r w192 h192 xppi192 yppi192 rest <<<"$(print_at 192 $((128 + 8 + 32 + 75)) $((97 + 46 + 608 + 25)))"
echo "page at 192 dpi: image $w192 x $h192 at $xppi192 x $yppi192 ppi"
[ -z "$rest" ] || bad "the 192-dpi page has more than one image"

check() { if eval "$2"; then echo "ok: $1"; else bad "$1"; fi; }
# The place's client area: 477 x 253 at 96 dpi; at 192, 994 x 546 less the 4-px edges and the 32-px bars.
check "at 96 dpi the image is the 477 x 253 client area at 96 ppi" '[ "$w96 $h96 $xppi96 $yppi96" = "477 253 96 96" ]'
check "at 192 dpi the image is the 954 x 506 client area at 192 ppi" '[ "$w192 $h192 $xppi192 $yppi192" = "954 506 192 192" ]'
# Inches on paper, in thousandths: the same at both resolutions.
size() { echo $(($1 * 1000 / $2)); }
check "the same size on paper: $(size "$w96" "$xppi96") x $(size "$h96" "$yppi96") against $(size "$w192" "$xppi192") x $(size "$h192" "$yppi192") thousandths of an inch" \
  '[ "$(size "$w96" "$xppi96") $(size "$h96" "$yppi96")" = "$(size "$w192" "$xppi192") $(size "$h192" "$yppi192")" ]'
pdfinfo "$pages/96.pdf" | grep -E '^Page size' | sed 's/^/96 dpi: /'
pdfinfo "$pages/192.pdf" | grep -E '^Page size' | sed 's/^/192 dpi: /'

e2e_finish
