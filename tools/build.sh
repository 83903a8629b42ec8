#!/usr/bin/env bash
# Configures and builds one build folder: tools/build.sh DIR [cmake options...] [-- targets...]
# The folder always ends up configured as a fresh one would be with the options given: every option of the project
# is passed, its default first and the caller's -D options after it (the last one counts), so whatever an earlier
# configure left in the folder's cache (another build type, tests off, -Werror on) is overridden. A folder made with
# another generator or another compiler (CC/CXX) than asked for now is configured again from nothing, since CMake
# cannot change those in place.
set -euo pipefail
dir=$1; shift
opts=(); targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
  opts+=("$1"); shift
done
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/$dir

# The project's options with the defaults they have when the project is built on its own (CMakeLists.txt).
defaults=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=OFF -DVELMORIN_WERROR=OFF -DVELMORIN_SANITIZE=OFF
          -DVELMORIN_FUZZ=OFF -DVELMORIN_TESTS=ON -DVELMORIN_BENCH=ON -DVELMORIN_DEMO=ON -DVELMORIN_INSTALL=ON)

# cached NAME: the value of NAME in the folder's cache (empty without one).
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt" 2>/dev/null | head -1; }
# same_program A B: whether two commands name the same file (either may be a bare name found on PATH).
same_program() {
  local a b
  a=$(command -v "$1" 2>/dev/null) && b=$(command -v "$2" 2>/dev/null) || return 1
  [ "$(readlink -f "$a")" = "$(readlink -f "$b")" ]
}
if [ -f "$build/CMakeCache.txt" ]; then
  stale=
  [ "$(cached CMAKE_GENERATOR)" = Ninja ] || stale="the generator $(cached CMAKE_GENERATOR)"
  same_program "$(cached CMAKE_CXX_COMPILER)" "${CXX:-c++}" || stale="the C++ compiler $(cached CMAKE_CXX_COMPILER)"
  same_program "$(cached CMAKE_C_COMPILER)" "${CC:-cc}" || stale="the C compiler $(cached CMAKE_C_COMPILER)"
  if [ -n "$stale" ]; then
    echo "build.sh: $dir was configured with $stale; configuring it again from nothing"
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  fi
fi

cmake -S "$top" -B "$build" -G Ninja "${defaults[@]}" "${opts[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" --target "${targets[@]}"
else
  cmake --build "$build"
fi
