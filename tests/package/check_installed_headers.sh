#!/usr/bin/env bash
# What a consumer reads carries nothing internal: tests/package/check_installed_headers.sh INCLUDE_DIR SOURCE_TOP
# (INCLUDE_DIR: the installed include/velmorin folder; SOURCE_TOP: the source tree it was installed from).
# Refuses an installed header that
#  - includes (with quotes) a header that is not installed beside it;
#  - declares at namespace scope a function, or defines a class, struct, union, enum or alias, that a header in a
#    layer's src/ folder declares there too (the layer's internals: they stay in src/);
#  - names anything that a test-only header (a layer's testing/ folder) declares at namespace scope (a test hook).
# It then checks itself: on a copy of INCLUDE_DIR with one header added that breaks one rule, it must refuse.
set -euo pipefail
include=$(cd "${1:?usage: check_installed_headers.sh INCLUDE_DIR SOURCE_TOP}" && pwd)
top=$(cd "${2:?usage: check_installed_headers.sh INCLUDE_DIR SOURCE_TOP}" && pwd)

# The names a header declares at namespace scope. The sources keep namespace members at the first column and
# class members indented, so a line that starts with a name is a namespace-scope declaration: a function (the name
# right before the first parenthesis), a constant, a class, struct, union or enum defined there (a forward
# declaration names a type without showing it, so it is not counted), or an alias.
declared_names() {
  sed -E 's|//.*||' "$@" | grep -E '^[A-Za-z_]' |
    grep -vE '^(namespace|template|extern|static_assert|friend|public|protected|private)\b' |
    sed -nE -e 's/^(class|struct|union|enum( class| struct)?) +([A-Za-z_][A-Za-z0-9_]*)( +final)? *(:[^:].*|\{.*|)$/\3/p' \
            -e 's/^using +([A-Za-z_][A-Za-z0-9_]*) *=.*/\1/p' \
            -e '/^(class|struct|union|enum|using|typedef)\b/d' \
            -e 's/^((inline|static) +)*(constexpr|const) [^=(]*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*) *(\[[^]]*\])* *(=|\{).*/\4/p' \
            -e 's/^([^(]*[^A-Za-z0-9_])?([A-Za-z_][A-Za-z0-9_]*)\(.*/\2/p' |
    grep -vE '^(operator|VCL_[A-Z_]*|[A-Z_]+)$' | sort -u || true  # a header may declare nothing
}

internal_headers=$(find "$top/platform" "$top/components" -path '*/src/*' -name '*.h' | sort)
internal=$(cat $internal_headers /dev/null | declared_names /dev/stdin)
hooks=$(find "$top/platform" -path '*/testing/*' -name '*.h' -print0 | xargs -0 -r cat | declared_names /dev/stdin)
[ -n "$internal" ] && [ -n "$hooks" ] || { echo "check_installed_headers: no src/ or testing/ headers found" >&2; exit 1; }

# Prints every breach of the rules in the headers under $1, one a line; prints nothing when there is none.
breaches() {
  local dir=$1 headers h inc name
  headers=$(cd "$dir" && find . -name '*.h' | sed 's|^\./||' | sort)
  [ -n "$headers" ] || { echo "no headers under $dir"; return; }
  for h in $headers; do
    # Quoted includes name installed headers, from the include folder's root or beside the header.
    while IFS= read -r inc; do
      [ -f "$dir/$inc" ] || [ -f "$dir/$(dirname "$h")/$inc" ] || echo "$h includes \"$inc\", which is not installed"
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$dir/$h")
    # Nothing declared in a layer's src/ headers is declared here too.
    for name in $(declared_names "$dir/$h" | comm -12 - <(echo "$internal")); do
      echo "$h declares $name, which is internal (declared in a src/ header)"
    done
    # No test hook is named here, outside comments.
    for name in $(sed -E 's|//.*||' "$dir/$h" | grep -owE '[A-Za-z_][A-Za-z0-9_]*' | sort -u |
                  comm -12 - <(echo "$hooks")); do
      echo "$h names $name, a test hook (declared in a testing/ header)"
    done
  done
}

found=$(breaches "$include")
[ -z "$found" ] || { echo "$found" >&2; echo "check_installed_headers: internals in the installed headers" >&2; exit 1; }
echo "check_installed_headers: $(cd "$include" && find . -name '*.h' | wc -l) installed headers carry no internals"

# The rules can fail: each of these headers breaks one, and a copy of the installed folder with it must be refused.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# One of each: a src/ header as a layer's own files include it, an internal name, a test hook.
some_internal_header=$(echo "$internal_headers" | head -n 1 | sed -E 's|.*/src/||')
some_internal=$(echo "$internal" | head -n 1)
some_hook=$(echo "$hooks" | grep -E "^T[A-Z]" | head -n 1)  # a type, so it can be a member's type too
declare -A cases=(
  [includes-src]="#include \"$some_internal_header\""
  [declares-internal]="void $some_internal(int);"
  [names-test-hook]="namespace vcl { class $some_hook; }"
  [names-test-hook-in-a-member]="struct TView { vcl::$some_hook* Hook; };"
)
for c in "${!cases[@]}"; do
  rm -rf "$tmp/include"
  cp -r "$include" "$tmp/include"
  printf '#pragma once\n%s\n' "${cases[$c]}" >"$tmp/include/breach.h"
  [ -n "$(breaches "$tmp/include")" ] || { echo "check_installed_headers: a header that $c passed" >&2; exit 1; }
  echo "check_installed_headers: refused, as it should be: $c ($(breaches "$tmp/include" | head -n 1))"
done
echo "check_installed_headers: a header that includes a src/ header, declares an internal or names a test hook is refused"
