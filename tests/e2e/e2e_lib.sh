# Sourced by the end-to-end scripts: the common start of a test on a real X server.
# e2e_begin NAME TOOL...: skips (77) without DISPLAY, checks the tools, makes $tmp, and on exit kills the program
# whose pid is in $pid and removes $tmp.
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
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$tmp"
}

# Screenshots and pixels for scripts that define fail(): shot takes one into $tmp/shot.png, pixel X Y gives a
# screen pixel of it as #RRGGBB, expect_pixel X Y COLOUR WHAT waits up to 10 s for the pixel to take the colour.
shot() { import -window root "$tmp/shot.png" 2>/dev/null; }
pixel() { convert "$tmp/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1; }
# Waits up to 10 s for a screen pixel to take a colour.
expect_pixel() {
  local x=$1 y=$2 want=$3 what=$4 got=
  for _ in $(seq 1 50); do
    shot && got=$(pixel "$x" "$y")
    [ "${got^^}" = "${want^^}" ] && { echo "ok: $what ($x, $y) is $want"; return 0; }
    sleep 0.2
  done
  fail "$what: pixel ($x, $y) is ${got:-unreadable}, expected $want"
}
