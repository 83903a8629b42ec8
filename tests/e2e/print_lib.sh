# Sourced by the print end-to-end scripts after e2e_lib.sh (and with $demo set): the demo's geometry (see
# demo_e2e.sh) and the steps they share.
# The place's client area, 477 x 253, at screen (150, 138); the Print button, 75 x 25, at screen (148, 424).
view_x=150 view_y=138 view_w=477 view_h=253
button_x=$((148 + 37)) button_y=$((424 + 12))

# start_demo: starts the demo (its output in $tmp/demo.log), waits for its window ($window) to show the place.
start_demo() {
  "$demo" >"$tmp/demo.log" 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Form1$' | head -1)
  [ -n "$window" ] || fail "the demo's window did not appear"
  expect_pixel $((view_x + 5)) $((view_y + 5)) '#FFFFFF' "the place's white background"
}
click_print() { xdotool mousemove "$button_x" "$button_y" click 1; }
# Waits up to 10 s for the queue's output to appear with no job left active.
wait_for_page() {
  local out=$VELMORIN_CUPSD_DIR/Velmorin.pdf
  for _ in $(seq 1 100); do
    [ -s "$out" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}
