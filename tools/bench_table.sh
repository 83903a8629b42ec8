#!/usr/bin/env bash
# Runs every benchmark program of a built folder and writes what each one prints as its summary (its goals, the
# ratios it measured against its reference in the same run, and whether they were met: every line after Google
# Benchmark's own rows) into README.md, between the lines <!-- bench-table: begin --> and <!-- bench-table: end -->.
# The README's figures are then the programs' own words of one run, never typed in by hand.
# Usage: tools/bench_table.sh [BUILD_DIR]   (build/ by default; built with -DVELMORIN_BENCH=ON)
# startup_bench needs an X display and print_bench a CUPS queue: a private Xvfb and a private cupsd are started
# here for them (tools/xvfb.sh, tools/cupsd.sh) and stopped at the end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
readme=$top/README.md
programs=(gdi_raster_bench gdi_text_bench place_paint_bench place_edit_bench place_delete_bench drag_drop_bench
          arrange_bench place_content_bench print_bench
          startup_bench chart_batch_bench)

grep -qx '<!-- bench-table: begin -->' "$readme" && grep -qx '<!-- bench-table: end -->' "$readme" ||
  { echo "bench_table.sh: README.md has no <!-- bench-table: begin/end --> lines" >&2; exit 1; }
for p in "${programs[@]}"; do
  [ -x "$build/bench/$p" ] || { echo "bench_table.sh: $build/bench/$p is not built (VELMORIN_BENCH=ON)" >&2; exit 1; }
done

. "$top/tools/xvfb.sh"
. "$top/tools/cupsd.sh"
tmp=$(mktemp -d)
on_exit 'rm -rf "$tmp"'
start_xvfb >/dev/null
start_cupsd

load=$(cut -d' ' -f1 /proc/loadavg)
{
  echo "Measured by \`tools/bench_table.sh\` on $(date -u +%Y-%m-%d), $(nproc) cores, load average $load at the"
  echo "start (a shared machine: expect about +-30 % between runs). Each program prints its own summary after its"
  echo "benchmark rows; these are those lines as printed."
} >"$tmp/table.md"
for p in "${programs[@]}"; do
  echo "bench_table.sh: running $p" >&2
  if ! "$build/bench/$p" --benchmark_color=false >"$tmp/$p.out" 2>"$tmp/$p.err"; then
    cat "$tmp/$p.err" >&2
    echo "bench_table.sh: $p failed" >&2
    exit 1
  fi
  # The summary: what follows the last row of Google Benchmark's table, without the blank lines around it (and
  # without the colours the programs' reporters write whatever --benchmark_color says).
  sed 's/\x1b\[[0-9;]*m//g' "$tmp/$p.out" | awk '/^BM_/ { n = NR } { line[NR] = $0 } END {
         for (i = n + 1; i <= NR; i++) if (line[i] != "") { first = i; break }
         for (i = NR; i > n; i--) if (line[i] != "") { last = i; break }
         for (i = first; first && i <= last; i++) print line[i]
       }' >"$tmp/$p.summary"
  [ -s "$tmp/$p.summary" ] || { echo "bench_table.sh: $p printed no summary" >&2; exit 1; }
  { echo; echo "\`$p\`:"; echo; echo '```'; cat "$tmp/$p.summary"; echo '```'; } >>"$tmp/table.md"
done

awk -v table="$tmp/table.md" '
  $0 == "<!-- bench-table: begin -->" { print; while ((getline l < table) > 0) print l; skip = 1; next }
  $0 == "<!-- bench-table: end -->" { skip = 0 }
  !skip { print }
' "$readme" >"$tmp/README.md"
cp "$tmp/README.md" "$readme"
echo "bench_table.sh: README.md's benchmark figures written from this run" >&2
