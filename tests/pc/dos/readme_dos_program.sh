#!/bin/sh
# The DOS program of docs/dos.md built as it says, with T the toolkit that `make dos` installed:
# HELLO.COM made, within the size of a .COM.
#   tests/pc/dos/readme_dos_program.sh TOOLKIT WORK_DIR
set -eu
work=$2
"$(dirname "$0")/../../examples/hello_from_pages.sh" "$1" "$work" docs/dos.md ZOKEDIT_DOS_TOOLKIT
size=$(wc -c <"$work/build/HELLO.COM")
[ "$size" -gt 0 ] && [ "$size" -le 65280 ] || { echo "HELLO.COM: $size bytes"; exit 1; }
echo "HELLO.COM: $size bytes, built from the pages' text"
