#!/usr/bin/env bash
# Installs what building and running need (not the test kit), builds the demo into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh run
# build/ is configured for the demo whatever an earlier run left in it (tools/build.sh passes every option): tests
# and benchmarks off, since their packages belong to ./test.sh, which turns them on again when it runs.
. tools/builds.sh
if ! build_demo; then
  echo "demo.sh: the demo program could not be built." >&2
  exit 1
fi
exec build/demo/velmorin-demo "$@"
