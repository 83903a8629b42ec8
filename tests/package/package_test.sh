#!/usr/bin/env bash
# The package as its users meet it: tests/package/package_test.sh BUILD_DIR (a built folder of this project).
# 1. Brings BUILD_DIR up to date and installs it into a temporary prefix; none of the installed text files may name
#    the source or the build folder; every installed header compiles on its own and has no using-directive.
# 2. Takes the README's examples out of README.md into a folder of their own and builds them against that prefix,
#    once with find_package(Velmorin) and once with pkg-config (the README's own commands), and runs every program
#    for one frame on the headless display.
# 3. Builds the README's first example in a project that takes Velmorin in with add_subdirectory and the default
#    options (GoogleTest and Google Benchmark made unfindable), and runs it the same way; that project installs
#    only its own program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: package_test.sh BUILD_DIR}" && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-8}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
example=$tmp/example

fail() { echo "package_test: $*" >&2; exit 1; }

# Ends once the first complete frame is on the display; a program that does not end on its own fails.
run_one_frame() {
  local rc=0
  VELMORIN_DISPLAY=headless VELMORIN_QUIT_AFTER_FIRST_PRESENT=1 timeout 60 "$1" || rc=$?
  [ $rc -eq 0 ] || fail "$1 ended with status $rc"
  echo "package_test: $(basename "$1") showed its first frame and ended"
}

# No path into the source or build tree in what a consumer reads (archives carry debug information and are left out).
no_tree_paths() {
  local hits
  hits=$(grep -rlI -e "$top" -e "$build" "$@" 2>/dev/null || true)
  [ -z "$hits" ] || fail "these files name the source or build tree: $hits"
}

echo "== install into $prefix"
cmake --build "$build" -j "$jobs" >/dev/null
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"
no_tree_paths "$prefix"
for f in include/velmorin/Velmorin.h include/velmorin/base/types.h include/velmorin/controls/control.h \
         lib/cmake/Velmorin/VelmorinConfig.cmake lib/cmake/Velmorin/VelmorinConfigVersion.cmake \
         lib/pkgconfig/velmorin.pc lib/libvelmorin.a; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# Every installed header compiles on its own with only the installed folder on the include path: none of them
# reaches a header that stayed behind in the source tree.
(cd "$prefix/include/velmorin" && find . -name '*.h' | sort) >"$tmp/headers"
[ -s "$tmp/headers" ] || fail "no headers installed"
(cd "$prefix/include/velmorin" &&
  xargs -P "$jobs" -I{} c++ -std=c++20 -fsyntax-only -I. -x c++ {} <"$tmp/headers") \
  || fail "an installed header does not compile on its own"
echo "package_test: $(wc -l <"$tmp/headers") installed headers compile on their own"
# A consumer gets only the names it asks for.
hits=$(grep -rnE '^[[:space:]]*using[[:space:]]+namespace' "$prefix/include" || true)
[ -z "$hits" ] || fail "an installed header brings a namespace into its includers: $hits"
"$here/check_installed_headers.sh" "$prefix/include/velmorin" "$top" || fail "an installed header carries internals"

echo "== the README's examples"
mkdir -p "$example"
# Every fenced block right after a line <!-- example: FILE --> is written to FILE.
awk -v dir="$example" '
  /^<!-- example: [^ ]+ -->$/ { file = dir "/" $3; want = 1; next }
  want && /^```/ { want = 0; inside = 1; printf "" > file; next }
  inside && /^```$/ { inside = 0; close(file); next }
  inside { print > file }
' "$top/README.md"
for f in CMakeLists.txt main.cpp OrgForm.dfm org_form.cpp build-with-pkg-config.sh; do
  [ -s "$example/$f" ] || fail "README.md has no example file $f"
done

echo "== find_package(Velmorin)"
cmake -S "$example" -B "$example/build-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >"$tmp/cmake.log" \
  || { cat "$tmp/cmake.log"; fail "configuring the example with find_package failed"; }
cmake --build "$example/build-cmake" -j "$jobs"
no_tree_paths "$example/build-cmake/build.ninja" "$example/build-cmake/CMakeCache.txt"
run_one_frame "$example/build-cmake/my_hierarchy"
run_one_frame "$example/build-cmake/org_form"

echo "== pkg-config velmorin"
mkdir -p "$example/build-pkg-config"
cp "$example"/*.cpp "$example"/*.dfm "$example/build-with-pkg-config.sh" "$example/build-pkg-config/"
(cd "$example/build-pkg-config" && PKG_CONFIG_PATH="$prefix/lib/pkgconfig" bash -eu build-with-pkg-config.sh)
run_one_frame "$example/build-pkg-config/my_hierarchy"
run_one_frame "$example/build-pkg-config/org_form"

echo "== add_subdirectory with the default options"
cmake -S "$here/subproject" -B "$tmp/subproject" -G Ninja -DVELMORIN_SOURCE_DIR="$top" \
      -DCONSUMER_SOURCE="$example/main.cpp" \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli \
      >"$tmp/sub.log" \
  || { cat "$tmp/sub.log"; fail "configuring the subproject consumer failed"; }
cmake --build "$tmp/subproject" -j "$jobs" >"$tmp/sub-build.log" \
  || { tail -n 40 "$tmp/sub-build.log"; fail "building the subproject consumer failed"; }
run_one_frame "$tmp/subproject/consumer"
cmake --install "$tmp/subproject" --prefix "$tmp/subproject-prefix" >/dev/null
installed=$(cd "$tmp/subproject-prefix" && find . -type f | sort)
[ "$installed" = "./bin/consumer" ] || fail "the subproject consumer installed more than its program: $installed"

echo "package_test: all passed"
