#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: unit tests on the headless display, the same under
# AddressSanitizer + UndefinedBehaviorSanitizer, end-to-end tests under a private Xvfb, the two fuzzers (form
# reader and whole forms), and the package: installed into a temporary prefix and used from there (static and
# shared), linked into a plug-in, used as a subproject, and the README's install followed by the builds of this
# script and ./demo.sh in a copy of the tree. The Release configuration the README installs is built too (tests
# off), so that it stays free of warnings (-Werror in CI). The print tests (label "print") run against a private
# cupsd with a file queue (tools/cupsd.sh), up from the unit tests to the end and stopped on every exit path;
# nothing of the machine's own printing set-up is touched. The build folders and their options: tools/builds.sh.
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
jobs=$(nproc)
werror=OFF
[ -n "${CI:-}" ] && werror=ON

tools/setup.sh run test
. tools/builds.sh
. tools/xvfb.sh
. tools/cupsd.sh

echo "== normal build"
build_normal $werror
echo "== the Release configuration, tests off"
build_release_check $werror
echo "== private cupsd for the print tests"
start_cupsd
echo "== unit tests"
(cd build && ctest -LE e2e -j"$jobs" --output-on-failure)

echo "== end-to-end tests under Xvfb"
start_xvfb
(cd build && ctest -L e2e --output-on-failure)

echo "== sanitizer build (ASan + UBSan)"
build_asan $werror
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest -LE e2e -j"$jobs" --output-on-failure)

echo "== fuzzing: the form-description reader, then whole forms (the time split between them)"
build_fuzz
total=${FUZZ_SECONDS:-60}
half=$(( total / 2 > 0 ? total / 2 : 1 ))
# run_fuzzer NAME BINARY SECONDS DICT SEEDS...: the seeds are copied, so the run's discoveries stay out of the tree.
run_fuzzer() {
  local name=$1 binary=$2 seconds=$3 dict=$4; shift 4
  local corpus
  corpus=$(mktemp -d)
  cp "$@" "$corpus"/
  # A form at the surface limit holds 1 GiB of surface and as much of presented picture: room beyond that.
  if ! "$binary" -dict="$dict" -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$top/build-fuzz/$name-" "$corpus" >"build-fuzz/$name.log" 2>&1; then
    tail -n 60 "build-fuzz/$name.log"
    echo "test.sh: the $name fuzzer found a failure (artifacts in build-fuzz/)" >&2
    exit 1
  fi
  grep -E 'stat::number_of_executed_units|Done' "build-fuzz/$name.log" || true
  rm -rf "$corpus"
}
run_fuzzer form-reader build-fuzz/tests/classes/fuzz_form_reader "$half" tests/classes/fuzz_reader.dict \
  tests/classes/fuzz_corpus/*
run_fuzzer form build-fuzz/tests/components/fuzz_form $(( total - half )) tests/components/fuzz_form.dict \
  tests/components/fuzz_corpus/* demo/Unit1.dfm

echo "== the package: install, find_package, pkg-config, add_subdirectory, a plug-in, the shared build, the README's"
echo "   install beside the builds of test.sh and demo.sh"
tests/package/package_test.sh build
echo "test.sh: all tests passed"
