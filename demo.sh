#!/usr/bin/env bash
# Installs what building and running need (not the test kit), builds the demo into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh run
# A fresh build folder leaves the tests and benchmarks out (their packages belong to ./test.sh); an existing one
# keeps the options it has, so this never undoes what ./test.sh set up.
opts=()
[ -f build/CMakeCache.txt ] || opts=(-DVELMORIN_TESTS=OFF -DVELMORIN_BENCH=OFF)
if ! tools/build.sh build "${opts[@]}" -- velmorin-demo; then
  echo "demo.sh: the demo program could not be built." >&2
  exit 1
fi
exec build/demo/velmorin-demo "$@"
