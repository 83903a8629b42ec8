#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the demo.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
if ! tools/build.sh build -- velmorin-demo; then
  echo "demo.sh: the demo program could not be built." >&2
  exit 1
fi
exec build/demo/velmorin-demo "$@"
