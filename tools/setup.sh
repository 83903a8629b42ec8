#!/usr/bin/env bash
# Installs the Debian packages of the given groups of tools/debian-packages.txt that are not installed yet:
#   tools/setup.sh run        what building and running need (./demo.sh)
#   tools/setup.sh run test   and what the tests add (./test.sh)
# Runs apt-get only when something is missing, and only as root: otherwise it names the missing packages and the
# command that installs them, and stops with status 1 (it never asks for a password).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || { echo "usage: $0 GROUP... (groups: run, test)" >&2; exit 2; }

if ! command -v dpkg-query >/dev/null; then
  echo "setup: not a Debian system; install the equivalents of the packages in tools/debian-packages.txt" \
       "(groups: $*) yourself" >&2
  exit 0
fi

wanted=" $* "
group=""
missing=()
while read -r line; do
  line=${line%%#*}; line=${line//[[:space:]]/}
  [ -n "$line" ] || continue
  if [[ $line =~ ^\[(.*)\]$ ]]; then group=${BASH_REMATCH[1]}; continue; fi
  [[ $wanted == *" $group "* ]] || continue
  status=$(dpkg-query -W -f='${Status}' "$line" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$line")
done < "$here/debian-packages.txt"
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these Debian packages are missing: ${missing[*]}" >&2
  echo "setup: install them as root, for example with:" >&2
  echo "  sudo apt-get update && sudo ${install[*]}" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
"${install[@]}" </dev/null
