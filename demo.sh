#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the demo.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh build -DVELMORIN_TESTS=OFF -DVELMORIN_BENCH=OFF
if [ ! -x build/demo/velmorin-demo ]; then
  echo "demo.sh: the demo program is not built yet (build/demo/velmorin-demo does not exist)." >&2
  exit 1
fi
exec build/demo/velmorin-demo "$@"
