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
