# Sourced: the build folders of ./test.sh and ./demo.sh and the options each is built with, in one place, so that
# the package test builds a copy of the tree exactly as they do. Each function builds in the tree this file lies
# in; WERROR is ON or OFF.
velmorin_builds_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# build/: the tests and benchmarks (./test.sh).
build_normal() {
  "$velmorin_builds_top/tools/build.sh" build -DVELMORIN_WERROR="$1" -DVELMORIN_TESTS=ON -DVELMORIN_BENCH=ON \
    -DVELMORIN_SANITIZE=OFF
}
# build-release-check/: the Release configuration the README installs from, tests off, so that it stays free of
# warnings (./test.sh, with -Werror in CI).
build_release_check() {
  "$velmorin_builds_top/tools/build.sh" build-release-check -DCMAKE_BUILD_TYPE=Release -DVELMORIN_WERROR="$1" \
    -DVELMORIN_TESTS=OFF -DVELMORIN_BENCH=OFF
}
# build-asan/: the tests under AddressSanitizer + UndefinedBehaviorSanitizer (./test.sh).
build_asan() {
  "$velmorin_builds_top/tools/build.sh" build-asan -DVELMORIN_WERROR="$1" -DVELMORIN_SANITIZE=ON \
    -DVELMORIN_TESTS=ON -DVELMORIN_BENCH=OFF
}
# build-fuzz/: the two fuzzers, built by clang (./test.sh).
build_fuzz() {
  CC=clang CXX=clang++ "$velmorin_builds_top/tools/build.sh" build-fuzz -DVELMORIN_FUZZ=ON -DVELMORIN_TESTS=ON \
    -DVELMORIN_BENCH=OFF -- fuzz_form_reader fuzz_form
}
# build/ again, for the demo only: tests and benchmarks off, since their packages belong to ./test.sh (./demo.sh).
build_demo() {
  "$velmorin_builds_top/tools/build.sh" build -DVELMORIN_TESTS=OFF -DVELMORIN_BENCH=OFF -- velmorin-demo
}
