#!/bin/sh
# The Turbo C style programs of tests/conio/programs, built as their users would build them: the
# toolkit installed with `cmake --install` into a scratch prefix, each program compiled unchanged
# by `cc -std=gnu89` with pkg-config's flags for zokedit-console-conio, MENU.C also by `c++` and by a C
# project on the CMake package. A source saved by a DOS editor ends in the end-of-file byte 1Ah,
# which is stripped first, as the README says.
#   tests/conio/build_programs.sh BUILD_DIR OUT_DIR [LINK_FLAG...]
set -eu
build=$(cd "$1" && pwd)
out=$2
shift 2
programs=$(cd "$(dirname "$0")/programs" && pwd)
prefix=$build/installed-conio/prefix
rm -rf "$prefix" "$out"
mkdir -p "$out"
cmake --install "$build" --prefix "$prefix" >/dev/null
for header in conio.h dos.h; do
    [ -f "$prefix/include/zokedit/conio/$header" ] || { echo "not installed: $header"; exit 1; }
done
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name zokedit-console-conio.pc | head -n 1)")
export PKG_CONFIG_PATH
flags=$(pkg-config --cflags --libs zokedit-console-conio)
for name in MENU GUESS KEYS; do
    lower=$(echo "$name" | tr 'A-Z' 'a-z')
    tr -d '\032' <"$programs/$name.C" >"$out/$lower.c"
    echo "cc -std=gnu89 $lower.c \$(pkg-config --cflags --libs zokedit-console-conio)"
    cc -std=gnu89 -o "$out/$lower" "$out/$lower.c" $flags "$@"
done
echo "c++ -x c++ menu.c \$(pkg-config --cflags --libs zokedit-console-conio)"
c++ -x c++ -o "$out/menu-c++" "$out/menu.c" $flags "$@"
echo "find_package(zokedit-console) and zokedit::conio, in C"
link_flags=""
[ $# -gt 0 ] && link_flags="-DCMAKE_EXE_LINKER_FLAGS=$*"
cmake -S "$(dirname "$0")/installed_project" -B "$out/cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DPROGRAM="$out/menu.c" $link_flags >/dev/null
cmake --build "$out/cmake" >/dev/null
cp "$out/cmake/program" "$out/menu-cmake"
