#!/bin/sh
# The toolkit page's hello.cpp built for another system as that system's page says: its
# CMakeLists.txt (the cmake block holding MARK) beside hello.cpp in a directory of their own, and
# its command (the sh block setting the toolchain file from $T) run there with T the toolkit.
# What the build made is in WORK_DIR/build; the build's output, on failure, on standard output.
#   tests/examples/hello_from_pages.sh TOOLKIT WORK_DIR PAGE MARK
set -eu
T=$(cd "$1" && pwd)
export T
work=$2
page=$3
mark=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
block="$root/tests/examples/readme_block.sh"
rm -rf "$work"
mkdir -p "$work"
"$block" "$root/docs/toolkit.md" cpp "int main()" >"$work/hello.cpp"
"$block" "$root/$page" cmake "$mark" >"$work/CMakeLists.txt"
command=$("$block" "$root/$page" sh "CMAKE_TOOLCHAIN_FILE=\$T")
(cd "$work" && sh -c "$command") >"$work.log" 2>&1 || { cat "$work.log"; exit 1; }
