#!/bin/sh
# The Windows program of docs/windows.md built as it says, with T the toolkit that `make windows`
# installed; the console run then starts build/hello.exe.
#   tests/pc/windows/readme_windows_program.sh TOOLKIT WORK_DIR
set -eu
work=$2
"$(dirname "$0")/../../examples/hello_from_pages.sh" "$1" "$work" docs/windows.md \
    ZOKEDIT_WINDOWS_TOOLKIT
[ -s "$work/build/hello.exe" ] || { echo "no build/hello.exe"; exit 1; }
echo "hello.exe: $(wc -c <"$work/build/hello.exe") bytes, built from the pages' text"
