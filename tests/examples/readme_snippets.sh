#!/bin/sh
# The snippets of docs/toolkit.md and of the section 3 page for the installed toolkit, built as
# written: the toolkit page's hello.cpp with its whole CMakeLists.txt and with its pkg-config
# line, the section 3 page's example with its own command; and every toolkit routine named as a section 3 page.
#   tests/examples/readme_snippets.sh PREFIX WORK_DIR [CMAKE_ARGUMENT...]
set -eu
prefix=$(cd "$1" && pwd)
work=$2
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
# A build with run-time checks has archives that need them at link time: the command lines as
# written get the same linker flags as the CMake builds, after them.
link_flags=""
for argument in "$@"; do
    case "$argument" in
    -DCMAKE_EXE_LINKER_FLAGS=*) link_flags=${argument#-DCMAKE_EXE_LINKER_FLAGS=} ;;
    esac
done
block="$root/tests/examples/readme_block.sh"
rm -rf "$work"
mkdir -p "$work/cmake" "$work/pkg-config" "$work/man"

"$block" "$root/docs/toolkit.md" cpp "int main()" >"$work/cmake/hello.cpp"
cp "$work/cmake/hello.cpp" "$work/pkg-config/hello.cpp"

echo "== the toolkit page's CMakeLists.txt"
"$block" "$root/docs/toolkit.md" cmake "zokedit::pc_terminal)" >"$work/cmake/CMakeLists.txt"
cmake -S "$work/cmake" -B "$work/cmake/build" -DCMAKE_PREFIX_PATH="$prefix" "$@" \
    >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; exit 1; }
cmake --build "$work/cmake/build" >>"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; exit 1; }
test -x "$work/cmake/build/hello"

echo "== the toolkit page's pkg-config line"
pkgconfig_dir=$(dirname "$(find "$prefix" -name zokedit-console-terminal.pc | head -n 1)")
line=$("$block" "$root/docs/toolkit.md" sh "pkg-config --cflags --libs zokedit-console-terminal")
(cd "$work/pkg-config" && PKG_CONFIG_PATH="$pkgconfig_dir" PKG_CONFIG_LIBDIR="$pkgconfig_dir" \
    sh -c "$line $link_flags") || { echo "failed: $line"; exit 1; }
test -x "$work/pkg-config/hello"

echo "== zokedit-console(3)'s example, with the page's command"
page="$root/man/zokedit-console.3"
# The page's blocks after EXAMPLES, the roff escapes undone: the program, then the command.
examples() {
    awk -v want="$1" '
        /^\.SH EXAMPLES/ { examples = 1; next }
        /^\.SH / { examples = 0 }
        examples && /^\.EX/ { n++; inside = (n == want); next }
        /^\.EE/ { inside = 0 }
        inside { print }
    ' "$page" | sed -e 's/\\-/-/g' -e 's/\\(dq/"/g' -e 's/\\e/\\/g'
}
examples 1 >"$work/man/hello.cpp"
command=$(examples 2)
(cd "$work/man" && PKG_CONFIG_PATH="$pkgconfig_dir" PKG_CONFIG_LIBDIR="$pkgconfig_dir" \
    sh -c "$command $link_flags") || { echo "failed: $command"; cat "$work/man/hello.cpp"; exit 1; }
test -x "$work/man/hello"

echo "== a section 3 name for every toolkit routine"
status=0
count=0
for routine in $(sed -n 's/^[a-z][a-z0-9_ ]*[ *]\([a-z_0-9]*\)(.*/\1/p' "$root/console/console.h"); do
    count=$((count + 1))
    found=$(man -M "$prefix/share/man" -w 3 "$routine" 2>/dev/null || true)
    [ "$(readlink -f "$found")" = "$(readlink -f "$prefix/share/man/man3/zokedit-console.3.gz")" ] ||
        { echo "man 3 $routine finds \"$found\", not zokedit-console(3)"; status=1; }
    grep -q "$routine" "$page" || { echo "zokedit-console(3) does not name $routine"; status=1; }
done
[ $count -gt 50 ] || { echo "only $count routines found in console.h"; status=1; }
[ $status -eq 0 ] || exit 1
echo "$count routines, each found by man as zokedit-console(3)"
