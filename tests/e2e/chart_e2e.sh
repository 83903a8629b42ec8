#!/usr/bin/env bash
# velmorin-chart on a real X server with real input from xdotool: a 200-row CSV without positions opens arranged;
# a member held at the place's right edge scrolls it (DragAutoScroll) and drops where the pointer is; Save writes
# its content position; started again, the program keeps every saved position; Print whole chart gives one page
# on a private cupsd whose text (pdftotext) holds every caption once, and Export writes such a PDF beside the file.
# Needs DISPLAY (Xvfb, no window manager); skips (77) without one. Starts and stops its own cupsd.
# Usage: chart_e2e.sh path/to/velmorin-chart [folder for the screenshots and the page]
set -uo pipefail
chart=${1:?usage: chart_e2e.sh path/to/velmorin-chart [shot folder]}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh"
e2e_begin chart_e2e xdotool import convert pdfinfo pdftotext cupsd lpadmin lpstat
. "$here/../../tools/cupsd.sh"
e2e_shots=${2:-$tmp}
mkdir -p "$e2e_shots"
e2e_log=$tmp/chart.log
check() { if eval "$2"; then echo "ok: $1"; else bad "$1"; fi; }

# The window is 900 x 640 at (60, 40) with the classic frame (4-px border, 19-px caption): the client area starts
# at screen (64, 63). The buttons lie 4 px down the client area, 25 px high; the place starts 33 px down, full
# width, inside a 2-px sunken edge, so its client area starts at screen (66, 98); it ends 18 px above the client
# area's bottom (the status line), less the scroll bar.
view_x=66 view_y=98 view_w=872
save_at="$((64 + 83 + 37)) $((63 + 4 + 12))"
print_whole_at="$((64 + 241 + 60)) $((63 + 4 + 12))"
export_at="$((64 + 365 + 37)) $((63 + 4 + 12))"
close_at="$((60 + 900 - 4 - 2 - 8)) $((40 + 4 + 2 + 7))"
at() { echo $((view_x + $1)) $((view_y + $2)); }
settle() { sleep 0.4; }

# The chart: a board, 9 departments, 190 staff; the captions carry unique tokens (B000, D01, S001) for pdftotext.
csv=$tmp/org.csv
{
  echo "id,parent,caption,Dept"
  echo "b,,Board B000 of Zoë,\"Board, all\""
  for d in $(seq 1 9); do printf 'd%d,b,Department D%02d,"D, %d"\n' "$d" "$d" "$d"; done
  for s in $(seq 1 190); do printf 's%d,d%d,Staff S%03d,\n' "$s" $(((s - 1) % 9 + 1)) "$s"; done
} >"$csv"
tokens() { echo B000; for d in $(seq 1 9); do printf 'D%02d\n' "$d"; done; for s in $(seq 1 190); do printf 'S%03d\n' "$s"; done; }

# captions_once PDF WHAT: the PDF is one page whose text (pdftotext) holds each caption's token exactly once.
captions_once() {
  local pdf=$1 what=$2 missing=0 token n
  check "$what is one page" 'pdfinfo "$pdf" | grep -Eq "^Pages: +1$"'
  pdftotext "$pdf" "$tmp/page.txt"
  while read -r token; do
    n=$(grep -ow "$token" "$tmp/page.txt" | wc -l)
    [ "$n" = 1 ] || { echo "caption token $token: $n times"; missing=$((missing + 1)); }
  done < <(tokens)
  check "$what: pdftotext finds each of the 200 captions once" '[ "$missing" = 0 ]'
  check "$what: the non-ASCII caption is in the text" 'grep -q "Zoë" "$tmp/page.txt"'
}

# cell ID COLUMN: a cell of the saved CSV, by its id and the column's name in the header (the cells read lie
# before any quoted comma of the row, or are x and y, counted from the header).
cell() {
  awk -F, -v id="$1" -v col="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == col) c = i; next }
    $1 == id { print $c }' "$csv"
}
# Started from the chart's folder with the file's bare name, which is what the caption shows.
start_chart() {
  (cd "$tmp" && exec "$chart" org.csv) >"$e2e_log" 2>&1 &
  pid=$!
  timeout 20 xdotool search --sync --name '^org\.csv - velmorin-chart$' >/dev/null ||
    fail "no window named 'org.csv - velmorin-chart' appeared within 20 s"
  expect_pixel $((view_x + 3)) $((view_y + 3)) '#FFFFFF' "the place's white background"
  settle
}
# Clicks Save and waits for the file to change.
save() {
  local before
  before=$(md5sum <"$csv")
  xdotool mousemove $save_at click 1
  for _ in $(seq 1 50); do
    [ "$(md5sum <"$csv")" != "$before" ] && return 0
    sleep 0.1
  done
  return 1
}
positions() { awk -F, 'NR > 1 { print $1, $(NF - 1), $NF }' "$csv" | sort; }

# The private cupsd first: the program finds it through CUPS_SERVER, read when it starts.
start_cupsd || fail "the private cupsd did not start"
start_chart
shot opened
save || fail "Save did not write the file"
head -1 "$csv" | grep -q '^id,parent,caption,Dept,x,y$' || fail "the saved header is $(head -1 "$csv")"
check "every row has a position" '[ "$(awk -F, "NR > 1 && (\$(NF-1) == \"\" || \$NF == \"\")" "$csv" | wc -l)" = 0 ]'

# The staff member nearest the left: dragged to the right edge, held there while the place scrolls, dropped.
read -r member x y < <(awk -F, 'NR > 1 && $1 ~ /^s/ { print $1, $(NF - 1), $NF }' "$csv" | sort -k2 -n | head -1)
cx=$((x + 50)) cy=$((y + 12))   # within the box whatever its width (every staff box is wider than 100)
drop_x=$((view_w - 8)) drop_y=400
echo "dragging $member from content ($x, $y)"
xdotool mousemove $(at "$cx" "$cy"); settle
xdotool mousedown 1; settle
xdotool mousemove $(at $(((cx + drop_x) / 2)) $(((cy + drop_y) / 2))); sleep 0.1
xdotool mousemove $(at "$drop_x" "$drop_y")
sleep 1.5
shot held
xdotool mouseup 1; settle
shot dropped
# Dropped centred on the pointer: its face (the member's cream) is under the release point.
check "the member's face lies under the release point" '[ "$(pixel $((view_x + drop_x)) $((view_y + drop_y)))" = FFFFDE ]'
save || fail "Save after the drop did not write the file"
nx=$(cell "$member" x) ny=$(cell "$member" y)
echo "saved at content ($nx, $ny)"
# Its centre's content position is the release point plus how far the place scrolled: past the visible edge.
check "the member's new place lies past the right edge of the view (x $nx > $view_w)" '[ "$nx" -gt "$view_w" ]'
check "the member's centre is level with the release point (y $ny + 12 = $drop_y)" '[ $((ny + 12)) -eq "$drop_y" ]'
cp "$csv" "$tmp/saved.csv"
positions >"$tmp/before.txt"

xdotool mousemove $close_at click 1
wait_exit 5 || fail "the close button did not end the program within 5 s"
[ "$status" -eq 0 ] || fail "the program ended with $e2e_ended"

# Started again: nothing is arranged anew, every member where it was saved, the dragged one too.
start_chart
shot reopened
# A save without any change writes the same positions.
xdotool mousemove $save_at click 1
sleep 1
positions >"$tmp/after.txt"
check "every position is kept on reopening" 'cmp -s "$tmp/before.txt" "$tmp/after.txt"'
check "the file is written back unchanged" 'cmp -s "$csv" "$tmp/saved.csv"'

# Export: the whole chart beside the file as org.pdf.
xdotool mousemove $export_at click 1
for _ in $(seq 1 100); do [ -s "$tmp/org.pdf" ] && break; sleep 0.1; done
if [ -s "$tmp/org.pdf" ]; then
  cp "$tmp/org.pdf" "$e2e_shots/exported.pdf"
  captions_once "$tmp/org.pdf" "the exported chart"
else
  bad "Export wrote no org.pdf within 10 s"
fi

# Print whole chart on the private cupsd: one page, every caption's token in its text exactly once.
xdotool mousemove $print_whole_at click 1
out=$VELMORIN_CUPSD_DIR/Velmorin.pdf
for _ in $(seq 1 150); do
  [ -s "$out" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && break
  sleep 0.1
done
shot printed
if [ -s "$out" ]; then
  cp "$out" "$e2e_shots/whole_chart.pdf"
  captions_once "$out" "the printed chart"
else
  bad "Print whole chart delivered no page within 15 s"
fi
xdotool mousemove $close_at click 1
wait_exit 5 || fail "the close button did not end the program within 5 s"
e2e_finish
