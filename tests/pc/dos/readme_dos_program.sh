#!/bin/sh
# The DOS program of docs/dos.md built as it says: the toolkit page's hello.cpp and the DOS
# page's CMakeLists.txt in a directory of their own, its command run there with T the toolkit that `make dos` installed,
# and HELLO.COM made, within the size of a .COM.
#   tests/pc/dos/readme_dos_program.sh TOOLKIT WORK_DIR
set -eu
T=$(cd "$1" && pwd)
export T
work=$2
root=$(cd "$(dirname "$0")/../../.." && pwd)
block="$root/tests/examples/readme_block.sh"
rm -rf "$work"
mkdir -p "$work"
"$block" "$root/docs/toolkit.md" cpp "int main()" >"$work/hello.cpp"
"$block" "$root/docs/dos.md" cmake "ZOKEDIT_DOS_TOOLKIT" >"$work/CMakeLists.txt"
command=$("$block" "$root/docs/dos.md" sh "CMAKE_TOOLCHAIN_FILE=\$T")
(cd "$work" && sh -c "$command") >"$work.log" 2>&1 || { cat "$work.log"; exit 1; }
size=$(wc -c <"$work/build/HELLO.COM")
[ "$size" -gt 0 ] && [ "$size" -le 65280 ] || { echo "HELLO.COM: $size bytes"; exit 1; }
echo "HELLO.COM: $size bytes, built from the pages' text"
