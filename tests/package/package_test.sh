#!/usr/bin/env bash
# The package as its users meet it: tests/package/package_test.sh BUILD_DIR (a built folder of this project, static
# libraries).
# 1. Brings BUILD_DIR up to date and installs it into a temporary prefix; none of the installed text files may name
#    the source or the build folder; every installed header compiles on its own, included by a source file as a
#    consumer includes it, and has no using-directive; the installed velmorin-chart shows its manual page and
#    exports a chart without a display.
# 2. Takes the README's examples out of README.md into a folder of their own and builds them against that prefix,
#    once with find_package(Velmorin) and once with pkg-config (the README's own commands), and runs every program
#    for one frame on the headless display; the arrangement example twice more, to see it read back what it wrote.
# 3. Builds a consumer's plug-in, a shared library that links the static package, and a host that loads it with
#    dlopen, and runs it for one frame.
# 4. Builds the README's first example in a project that takes Velmorin in with add_subdirectory and the default
#    options (GoogleTest and Google Benchmark made unfindable), and runs it the same way; that project installs
#    only its own program.
# 5. Builds the libraries shared (BUILD_SHARED_LIBS=ON), installs them into a second prefix (versioned sonames, the
#    libraries finding each other there) and builds and runs the README's examples against it with find_package
#    and with pkg-config, each program loading the prefix's libvelmorin.so.
# 6. In a copy of the source tree: follows the README's install block, then builds as ./demo.sh does (the real
#    script, which also runs the demo, here for one frame) and as `CI=1 ./test.sh` does (tools/builds.sh): none of
#    these folders breaks another, and the README's install still works afterwards.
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
  VELMORIN_DISPLAY=headless VELMORIN_QUIT_AFTER_FIRST_PRESENT=1 timeout 60 "$@" || rc=$?
  [ $rc -eq 0 ] || fail "$* ended with status $rc"
  echo "package_test: $(basename "$1") showed its first frame and ended"
}

# No path into the source or build tree in what a consumer reads (archives carry debug information and are left out).
no_tree_paths() {
  local hits
  hits=$(grep -rlI -e "$top" -e "$build" "$@" 2>/dev/null || true)
  [ -z "$hits" ] || fail "these files name the source or build tree: $hits"
}

# A README block written to a script, with the install prefix it names (/opt/velmorin) replaced by PREFIX.
# readme_script FILE PREFIX: prints the script's path.
readme_script() {
  grep -q /opt/velmorin "$example/$1" || fail "README.md's $1 does not name the prefix /opt/velmorin"
  sed "s|/opt/velmorin|$2|g" "$example/$1" >"$tmp/$1.$(basename "$2")"
  echo "$tmp/$1.$(basename "$2")"
}

echo "== install into $prefix"
cmake --build "$build" -j "$jobs" >/dev/null
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"
no_tree_paths "$prefix"
for f in include/velmorin/Velmorin.h include/velmorin/base/types.h include/velmorin/controls/control.h \
         lib/cmake/Velmorin/VelmorinConfig.cmake lib/cmake/Velmorin/VelmorinConfigVersion.cmake \
         lib/pkgconfig/velmorin.pc lib/libvelmorin.a bin/velmorin-chart; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# The installed chart program runs from the prefix: its manual page, and a chart exported without a display.
"$prefix/bin/velmorin-chart" --help | grep -q '^SYNOPSIS' || fail "the installed velmorin-chart --help shows no manual page"
printf 'id,parent,caption\nb,,Board\ns,b,Sales\n' >"$tmp/chart.csv"
"$prefix/bin/velmorin-chart" "$tmp/chart.csv" --export "$tmp/chart.png" && [ -s "$tmp/chart.png" ] ||
  fail "the installed velmorin-chart did not export a chart"
echo "package_test: the installed velmorin-chart exports a chart without a display"
# Every installed header compiles on its own with only the installed folder on the include path: none of them
# reaches a header that stayed behind in the source tree. Each is included by a source file of its own, as a
# consumer includes it.
(cd "$prefix/include/velmorin" && find . -name '*.h' | sed 's|^\./||' | sort) >"$tmp/headers"
[ -s "$tmp/headers" ] || fail "no headers installed"
mkdir -p "$tmp/headers.d"
while read -r h; do echo "#include \"$h\"" >"$tmp/headers.d/${h//\//__}.cpp"; done <"$tmp/headers"
(cd "$tmp/headers.d" && ls | xargs -P "$jobs" -I{} c++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror \
   -I"$prefix/include/velmorin" {}) || fail "an installed header does not compile on its own"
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
for f in install.sh CMakeLists.txt build-with-cmake.sh main.cpp OrgForm.dfm org_form.cpp arrangement.cpp \
         build-with-pkg-config.sh build-shared-with-pkg-config.sh; do
  [ -s "$example/$f" ] || fail "README.md has no example file $f"
done
programs=(my_hierarchy org_form arrangement)

# The arrangement example keeps its arrangement in arrangement.dfm in the folder it runs in: the first run builds
# it in code and writes it; a run after the file was changed (as a drop would) reads it and leaves it as it is
# (built in code it would be written back with the first run's values).
check_arrangement() {
  local dir=$1 file=$1/arrangement.dfm
  rm -f "$file"
  (cd "$dir" && run_one_frame ./arrangement)
  grep -q 'object Right: THierarchyMember' "$file" && grep -q 'ParentMember = Root' "$file" ||
    fail "the arrangement example wrote no arrangement: $(cat "$file" 2>/dev/null)"
  sed -i '/object Right: THierarchyMember/,/end/s/Left = 236/Left = 250/' "$file"
  grep -q 'Left = 250' "$file" || fail "the arrangement file has not the expected form"
  (cd "$dir" && run_one_frame ./arrangement)
  grep -q 'Left = 250' "$file" || fail "the arrangement example did not read its file back"
  echo "package_test: the arrangement example wrote its arrangement and read it back"
}

# build_examples PREFIX DIR: the README's CMake consumer (its own configure and build commands) against PREFIX.
build_examples() {
  mkdir -p "$2"
  cp "$example"/CMakeLists.txt "$example"/*.cpp "$example"/*.dfm "$2/"
  (cd "$2" && bash -eu "$(readme_script build-with-cmake.sh "$1")" >"$tmp/cmake.log" 2>&1) ||
    { cat "$tmp/cmake.log"; fail "building the README's examples with find_package against $1 failed"; }
  no_tree_paths "$2/build/build.ninja" "$2/build/CMakeCache.txt"
}

echo "== find_package(Velmorin)"
build_examples "$prefix" "$example/cmake"
for p in "${programs[@]}"; do run_one_frame "$example/cmake/build/$p"; done
check_arrangement "$example/cmake/build"

echo "== pkg-config velmorin"
mkdir -p "$example/build-pkg-config"
cp "$example"/*.cpp "$example"/*.dfm "$example/build-with-pkg-config.sh" "$example/build-pkg-config/"
(cd "$example/build-pkg-config" && PKG_CONFIG_PATH="$prefix/lib/pkgconfig" bash -eu build-with-pkg-config.sh)
for p in "${programs[@]}"; do run_one_frame "$example/build-pkg-config/$p"; done

echo "== a plug-in linking the static package, loaded with dlopen"
cmake -S "$here/plugin" -B "$tmp/plugin" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >"$tmp/plugin.log" 2>&1 &&
  cmake --build "$tmp/plugin" -j "$jobs" >>"$tmp/plugin.log" 2>&1 ||
  { tail -n 40 "$tmp/plugin.log"; fail "building the plug-in failed"; }
run_one_frame "$tmp/plugin/plugin_host" "$tmp/plugin/libhierarchy_plugin.so"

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

echo "== the shared libraries: install, find_package, pkg-config"
shared=$tmp/prefix-shared
cmake -S "$top" -B "$tmp/build-shared" -G Ninja -DBUILD_SHARED_LIBS=ON -DVELMORIN_TESTS=OFF -DVELMORIN_BENCH=OFF \
      -DVELMORIN_DEMO=OFF >"$tmp/shared.log" 2>&1 &&
  cmake --build "$tmp/build-shared" -j "$jobs" >>"$tmp/shared.log" 2>&1 ||
  { tail -n 40 "$tmp/shared.log"; fail "building the shared libraries failed"; }
cmake --install "$tmp/build-shared" --prefix "$shared" >/dev/null
no_tree_paths "$shared"
version=$(sed -n 's/^Version: //p' "$shared/lib/pkgconfig/velmorin.pc")
soversion=${version%.*}
[ -z "$(find "$shared" -name '*.a')" ] || fail "the shared build installed static archives"
for lib in velmorin velmorin_base velmorin_classes velmorin_gdi velmorin_window velmorin_graphics \
           velmorin_printers velmorin_controls; do
  so=$shared/lib/lib$lib.so
  [ -f "$so.$version" ] && [ "$(readlink "$so.$soversion")" = "lib$lib.so.$version" ] &&
    [ "$(readlink "$so")" = "lib$lib.so.$soversion" ] || fail "lib$lib.so.$version and its links are not installed"
  objdump -p "$so.$version" | grep -Eq "^ +SONAME +lib$lib\.so\.$soversion$" ||
    fail "lib$lib has not the soname lib$lib.so.$soversion"
  if objdump -p "$so.$version" | grep -E '^ +(RPATH|RUNPATH) ' | grep -q -e "$top" -e "$tmp/build-shared"; then
    fail "the installed lib$lib looks for libraries in the build tree"
  fi
done
echo "package_test: the shared libraries carry the soname .so.$soversion"
# uses_shared PROGRAM: the program loads the prefix's libvelmorin.so, and nothing of the package is linked into it.
uses_shared() {
  local loaded
  loaded=$(ldd "$1" | awk -v lib="libvelmorin.so.$soversion" '$1 == lib && $2 == "=>" { print $3 }')
  [ -n "$loaded" ] && [ "$(readlink -f "$loaded")" = "$(readlink -f "$shared/lib/libvelmorin.so.$soversion")" ] ||
    fail "$1 does not load $shared/lib/libvelmorin.so.$soversion: $(ldd "$1" | grep velmorin)"
  ! nm -C "$1" | grep -q ' T Velmorin::THierarchyPlace::' || fail "$1 has the place's code linked in"
}
build_examples "$shared" "$example/cmake-shared"
for p in "${programs[@]}"; do
  uses_shared "$example/cmake-shared/build/$p"
  run_one_frame "$example/cmake-shared/build/$p"
done
check_arrangement "$example/cmake-shared/build"
mkdir -p "$example/shared-pkg-config"
cp "$example"/*.cpp "$example"/*.dfm "$example/shared-pkg-config/"
(cd "$example/shared-pkg-config" && PKG_CONFIG_PATH="$shared/lib/pkgconfig" \
   bash -eu "$example/build-shared-with-pkg-config.sh")
for p in "${programs[@]}"; do
  uses_shared "$example/shared-pkg-config/$p"
  run_one_frame "$example/shared-pkg-config/$p"
done

echo "== the README's install, then the builds of ./demo.sh and CI=1 ./test.sh, in a copy of the tree"
tree=$tmp/tree
mkdir -p "$tree"
if git -C "$top" rev-parse --show-toplevel >/dev/null 2>&1; then
  # The files git knows and those it would take, as they are now (a file deleted but not yet committed is left out).
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 -I{} find {} -maxdepth 0 -type f -print0 | tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  (cd "$top" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$tree"
fi
readme_prefix=$tmp/prefix-readme
(cd "$tree" && bash -eu "$(readme_script install.sh "$readme_prefix")" >"$tmp/readme-install.log" 2>&1) ||
  { tail -n 40 "$tmp/readme-install.log"; fail "the README's install block failed"; }
[ -f "$readme_prefix/lib/libvelmorin.a" ] || fail "the README's install block installed no libvelmorin.a"
[ ! -e "$tree/build" ] || fail "the README's install block made or used build/, the folder of ./demo.sh and ./test.sh"
# ./demo.sh itself (it builds into build/ and starts the demo, here for one frame).
(cd "$tree" && run_one_frame ./demo.sh >"$tmp/demo.log" 2>&1) ||
  { tail -n 40 "$tmp/demo.log"; fail "./demo.sh failed"; }
# The builds of CI=1 ./test.sh; build/ had the demo's options and takes the tests' now.
(. "$tree/tools/builds.sh" && build_normal ON && build_release_check ON) >"$tmp/test-builds.log" 2>&1 ||
  { grep -E -A12 'FAILED|error' "$tmp/test-builds.log" | head -n 60
    fail "the builds of CI=1 ./test.sh failed after the README's install"; }
grep -q '^VELMORIN_TESTS:BOOL=ON$' "$tree/build/CMakeCache.txt" || fail "build/ did not take the tests' options"
# And the README's folder still installs as it did.
(cd "$tree" && bash -eu "$(readme_script install.sh "$readme_prefix")" >"$tmp/readme-install.log" 2>&1) ||
  { tail -n 40 "$tmp/readme-install.log"; fail "the README's install block failed the second time"; }
echo "package_test: the README's install, ./demo.sh and the builds of CI=1 ./test.sh passed in one tree"

echo "package_test: all passed"
