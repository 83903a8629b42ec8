#!/usr/bin/env bash
# velmorin-chart from its command line without a display: the exit status, what it says on standard error and
# whether it wrote its output, for good and bad input, a loop of parents, standard input and bad options.
# Usage: chart_cli_test.sh path/to/velmorin-chart
set -uo pipefail
chart=$(realpath "${1:?usage: chart_cli_test.sh path/to/velmorin-chart}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
bad() { echo "chart_cli_test: FAIL: $*"; failures=$((failures + 1)); }

# run NAME STATUS STDERR OUTPUT [ARG...]: runs the program in $tmp; its exit status must be STATUS, its standard
# error exactly STDERR, and OUTPUT (a file name, or -) written (status 0) or not.
run() {
  local name=$1 want_status=$2 want_err=$3 out=$4 before=$failures
  shift 4
  [ "$out" = - ] || rm -f "$tmp/$out"
  (cd "$tmp" && "$chart" "$@" 2>"$tmp/err" >"$tmp/stdout" </dev/null)
  local status=$?
  [ "$status" = "$want_status" ] || bad "$name: exit status $status, expected $want_status ($(cat "$tmp/err"))"
  [ "$(cat "$tmp/err")" = "$want_err" ] || bad "$name: said '$(cat "$tmp/err")', expected '$want_err'"
  if [ "$out" != - ]; then
    if [ "$want_status" = 0 ]; then
      [ -s "$tmp/$out" ] || bad "$name: wrote no $out"
    else
      [ ! -e "$tmp/$out" ] || bad "$name: wrote $out although it failed"
    fi
  fi
  [ "$failures" != "$before" ] || echo "ok: $name"
}

printf 'id,parent,caption\nb,,Board\ns,b,Sales\n' >"$tmp/good.csv"
printf 'id,parent,caption\nb,,Board\nb,,Again\n' >"$tmp/dup.csv"
printf 'id,parent,caption\nb,,Board\ns,x,Sales\n' >"$tmp/parent.csv"
printf 'id,parent,caption\nb,,"Board\n' >"$tmp/quote.csv"
printf '[{"id":"b","caption":"Board"},\n {"id":"s","parent":"b","width":"wide"}]' >"$tmp/type.json"
printf 'id,parent,caption\na,b,A\nb,a,B\n' >"$tmp/loop.csv"

run "a good CSV to PNG" 0 "" out.png good.csv --export out.png
run "a good CSV to PDF, arranged anew" 0 "" out.pdf good.csv --export out.pdf --arrange
run "a duplicate id" 2 "dup.csv:3:1: duplicate id \"b\" (first on line 2)" out.png dup.csv --export out.png
run "a parent that names no row" 2 "parent.csv:3:3: parent \"x\" names no row" out.png parent.csv --export out.png
run "malformed CSV" 2 "quote.csv:2:4: a quoted field is not closed" out.png quote.csv --export out.png
run "a JSON value of the wrong type" 2 \
  "type.json:2:33: \"width\" must be a whole number from 1 to 100000, not \"wide\"" out.png type.json --export out.png
run "a loop of parents, reported once" 0 \
  "loop.csv:2:3: the parents form a loop: a -> b -> a; \"a\" is taken as a root" out.png loop.csv --export out.png
run "a file that is not there" 2 "nowhere.csv: cannot read: No such file or directory" out.png nowhere.csv \
  --export out.png
run "an unknown export format" 1 \
  "velmorin-chart: out.gif: Unknown picture file extension (.gif): the content is saved as .pdf, .svg, .ps or .png" \
  out.gif good.csv --export out.gif
# On A4 pages with --fit or --actual-size (PDF and PostScript only): a chart of 60 members in a row, boxes 100
# pixels wide 20 apart, six to each stretch of 793 screen pixels (an A4 page's width at 96 dpi), so that at actual
# size they take ten pages, none cut by a page's edge.
{
  echo 'id,parent,caption,width,height,x,y'
  for i in $(seq 0 59); do echo "m$i,,Member$i,100,30,$((i / 6 * 793 + i % 6 * 120)),0"; done
} >"$tmp/row.csv"
# pdf_check NAME PDF PAGES: pdfinfo gives PAGES pages of A4, and pdftotext finds every caption once.
pdf_check() {
  local name=$1 pdf=$tmp/$2 pages=$3 before=$failures
  [ "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" = "$pages" ] || bad "$name: $(pdfinfo "$pdf" | grep Pages), not $pages"
  [ "$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')" = "595 x 842 pts (A4)" ] || bad "$name: pages not A4"
  local text
  text=$(pdftotext "$pdf" - | tr -s ' \n\f' '\n\n\n')
  for i in $(seq 0 59); do
    [ "$(grep -cx "Member$i" <<<"$text")" = 1 ] || bad "$name: Member$i not found once"
  done
  [ "$failures" != "$before" ] || echo "ok: $name, its pages"
}
run "--export PDF --fit: one A4 page" 0 "" fit.pdf row.csv --export fit.pdf --fit
pdf_check "--export PDF --fit" fit.pdf 1
run "--export PDF --actual-size: A4 pages" 0 "" actual.pdf row.csv --export actual.pdf --actual-size
pdf_check "--export PDF --actual-size" actual.pdf 10
pdftotext -f 10 -l 10 "$tmp/actual.pdf" - | grep -qx 'Page 10 of 10 (row 1, column 10)' ||
  bad "--export PDF --actual-size: the last page has no footer"
run "--export PostScript --actual-size" 0 "" actual.ps row.csv --export actual.ps --actual-size
grep -qx '%%Pages: 10' "$tmp/actual.ps" || bad "--export PostScript --actual-size: not 10 pages"
run "--export PDF alone: one page of the chart's size" 0 "" whole.pdf row.csv --export whole.pdf
[ "$(pdfinfo "$tmp/whole.pdf" | sed -n 's/^Pages: *//p')" = 1 ] &&
  ! pdfinfo "$tmp/whole.pdf" | grep -q 'A4' || bad "--export PDF alone: not the chart's own page"
run "--export SVG --fit refused" 1 \
  "velmorin-chart: out.svg: The content is saved on pages only as .pdf or .ps, not as .svg" out.svg good.csv \
  --export out.svg --fit
run "--export PNG --actual-size refused" 1 \
  "velmorin-chart: out.png: The content is saved on pages only as .pdf or .ps, not as .png" out.png good.csv \
  --export out.png --actual-size
run "an unknown option" 2 "velmorin-chart: unknown option --colour
Try 'velmorin-chart --help'." - good.csv --colour
run "no file" 2 "velmorin-chart: no chart file given
Try 'velmorin-chart --help'." -
run "the manual page" 0 "" - --help
grep -q '^SYNOPSIS' "$tmp/stdout" || bad "--help printed no SYNOPSIS"

# Standard input, by content.
printf 'id,parent,caption\n1,,A\n1,,B\n' >"$tmp/stdin.csv"
(cd "$tmp" && "$chart" - --export in.png <stdin.csv 2>"$tmp/err")
status=$?
[ "$status" = 2 ] && [ "$(cat "$tmp/err")" = '-:3:1: duplicate id "1" (first on line 2)' ] && [ ! -e "$tmp/in.png" ] ||
  bad "standard input: status $status, said '$(cat "$tmp/err")'"
(cd "$tmp" && "$chart" - --export in.png <good.csv 2>"$tmp/err") && [ -s "$tmp/in.png" ] ||
  bad "a good chart on standard input was not exported: $(cat "$tmp/err")"

if [ "$failures" -gt 0 ]; then
  echo "chart_cli_test: $failures checks failed"
  exit 1
fi
echo "chart_cli_test: passed"
