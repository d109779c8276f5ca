#!/bin/sh
# The Windows program of docs/windows.md built as it says: the toolkit page's hello.cpp and the
# Windows page's CMakeLists.txt in a directory of their own, its command run there with T the
# toolkit that `make windows` installed; the console run then starts build/hello.exe.
#   tests/pc/windows/readme_windows_program.sh TOOLKIT WORK_DIR
set -eu
T=$(cd "$1" && pwd)
export T
work=$2
root=$(cd "$(dirname "$0")/../../.." && pwd)
block="$root/tests/examples/readme_block.sh"
rm -rf "$work"
mkdir -p "$work"
"$block" "$root/docs/toolkit.md" cpp "int main()" >"$work/hello.cpp"
"$block" "$root/docs/windows.md" cmake "ZOKEDIT_WINDOWS_TOOLKIT" >"$work/CMakeLists.txt"
command=$("$block" "$root/docs/windows.md" sh "CMAKE_TOOLCHAIN_FILE=\$T")
(cd "$work" && sh -c "$command") >"$work.log" 2>&1 || { cat "$work.log"; exit 1; }
[ -s "$work/build/hello.exe" ] || { echo "no build/hello.exe"; exit 1; }
echo "hello.exe: $(wc -c <"$work/build/hello.exe") bytes, built from the pages' text"
