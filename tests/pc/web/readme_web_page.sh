#!/bin/sh
# The own web page of docs/web.md built as the page says: its CMakeLists.txt in a directory of its
# own, its commands run there as they stand, with SOURCE and PROGRAM and either ZOKEDIT_PREFIX
# or ZOKEDIT_CHECKOUT from the environment; the page must be in site/ then.
#   tests/pc/web/readme_web_page.sh WORK_DIR
set -eu
work=$1
root=$(cd "$(dirname "$0")/../../.." && pwd)
block="$root/tests/examples/readme_block.sh"
rm -rf "$work"
mkdir -p "$work"
"$block" "$root/docs/web.md" cmake "zokedit_add_web_page" >"$work/CMakeLists.txt"
command=$("$block" "$root/docs/web.md" sh "ZOKEDIT_PREFIX")
(cd "$work" && sh -c "$command") >"$work.log" 2>&1 || { cat "$work.log"; exit 1; }
for file in "$PROGRAM.html" "$PROGRAM.js" "$PROGRAM.wasm" page.js worker.js \
    manifest.webmanifest icon-192.png icon-512.png; do
    [ -s "$work/site/$file" ] || { echo "site/$file: not made"; exit 1; }
done
