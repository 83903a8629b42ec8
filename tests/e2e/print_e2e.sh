#!/usr/bin/env bash
# The demo's Print button on a real X server with a private cupsd: a click delivers one page that shows the
# place's client area as on the screen, scaled 300/96 at the printable area's corner; with no default printer a
# click shows the error box, Enter closes it, the program goes on, and a click after a printer is added prints.
# Needs DISPLAY (Xvfb, no window manager); skips (77) without one. Starts and stops its own cupsd.
# Usage: print_e2e.sh path/to/velmorin-demo [folder for the screenshots and pages]
set -uo pipefail
demo=${1:?usage: print_e2e.sh path/to/velmorin-demo [shot folder]}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh"
e2e_begin print_e2e xdotool import convert compare pdftoppm pdfinfo cupsd lpadmin lpstat
. "$here/../../tools/cupsd.sh"
. "$here/print_lib.sh"
shots=${2:-$tmp}
mkdir -p "$shots"
e2e_log=$tmp/demo.log

# At 300 dpi the client area prints as MulDiv(477, 300, 96) x MulDiv(253, 300, 96) from (75, 150).
page_w=1491 page_h=791

# Closes the demo with its caption's close button (16 x 14, 2 px inside the border at the caption's right end)
# and expects it to end with status 0.
close_demo() {
  xdotool mousemove $((128 + 538 - 4 - 2 - 8)) $((97 + 4 + 2 + 7)) click 1
  wait_exit 5 || fail "the close button did not end the program within 5 s"
  [ "$status" -eq 0 ] || fail "the program ended with $e2e_ended"
}
# The delivered page against the screen: printer pixels (read at 1200 dpi, taken at their centres) equal the
# screenshot of the client area enlarged by the nearest pixel, but for the edges' rounding.
check_page() {
  local pdf=$VELMORIN_CUPSD_DIR/Velmorin.pdf what=$1
  cp "$pdf" "$shots/$what.pdf"
  pdfinfo "$pdf" | grep -Eq '^Pages: +1$' || fail "$what: the document has not one page"
  pdfinfo "$pdf" | grep -q '^Title:' && fail "$what: the document has a title"
  pdftoppm -r 1200 -x 300 -y 600 -W $((page_w * 4)) -H $((page_h * 4)) -singlefile "$pdf" "$tmp/fine" ||
    fail "$what: poppler cannot read the page"
  convert "$tmp/fine.ppm" -filter point -sample "${page_w}x${page_h}!" "$tmp/page.png"
  convert "$tmp/shot.png" -crop "${view_w}x${view_h}+${view_x}+${view_y}" +repage \
    -filter point -sample "${page_w}x${page_h}!" "$tmp/screen.png"
  local differ
  differ=$(compare -metric AE -fuzz 2% "$tmp/page.png" "$tmp/screen.png" "$shots/$what-diff.png" 2>&1 >/dev/null)
  differ=${differ%% *}
  # The edges' rounding differs in about 0.4 % of the printer pixels; the picture one screen pixel off differs in
  # about 4.4 %.
  [ "${differ%.*}" -le $((page_w * page_h / 100)) ] || fail "$what: $differ of $((page_w * page_h)) printer pixels differ from the screen"
  echo "ok: $what: one page without title, the client area scaled 300/96 ($differ printer pixels differ at edges)"
}

# ---- A click on Print delivers the page ------------------------------------------------------------------------
start_cupsd || fail "the private cupsd did not start"
start_demo
shot
cp "$tmp/shot.png" "$shots/before-print.png"
click_print
wait_for_page || fail "no page reached the queue within 10 s"
check_page printed
e2e_running || fail "the program ended after printing"
close_demo

# ---- No default printer: the error box, Enter, the program goes on ---------------------------------------------
stop_cupsd
start_cupsd --no-queue || fail "the private cupsd did not start"
start_demo
shot
cp "$tmp/shot.png" "$shots/no-printer-before.png"
click_print
box=$(timeout 10 xdotool search --sync --name '^velmorin-demo$' | head -1)
[ -n "$box" ] || fail "no error box appeared"
import -window root "$shots/no-printer-box.png" 2>/dev/null
echo "ok: the error box shows (window $box)"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 10)) key Return
for _ in $(seq 1 50); do
  [ -z "$(xdotool search --name '^velmorin-demo$' 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --name '^velmorin-demo$' 2>/dev/null)" ] || fail "Enter did not close the error box"
echo "ok: Enter closed the error box"
e2e_running || fail "the program ended after the error"
[ -z "$(lpstat -o 2>/dev/null)" ] || fail "a job was left in the queue"
# The program goes on: with a printer added, the next click prints.
cupsd_add_queue
shot
click_print
wait_for_page || fail "the click after adding a printer printed nothing"
check_page printed-later
close_demo
echo "print_e2e: all checks passed"
