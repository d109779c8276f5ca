#!/bin/sh
# The git recipe of docs/zokboards.md, run as written in a scratch repository: the diff of the
# game's files shows the changed rows cell by cell, and the same diff twice is the same text (no
# line of it depends on where git put its temporary copies). zokboards(1) gives the same recipe.
#   tests/zokboards/git_textconv.sh SOURCE_DIR ZOKBOARDS_DIR WORK_DIR
set -eu
source_dir=$1
PATH=$(cd "$2" && pwd):$PATH
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"

recipe=$("$source_dir/tests/examples/readme_block.sh" "$source_dir/docs/zokboards.md" sh \
    'diff.zok.textconv')
man_page=$(groff -man -Tascii -P-cbou "$source_dir/man/zokboards.1")
echo "$recipe" | while IFS= read -r line; do
    echo "$man_page" | grep -qF -- "$line" || { echo "zokboards(1) lacks: $line"; exit 1; }
done

# The user's own git settings stay out of it.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
git init -q .
git config user.name test
git config user.email test@example.org
sh -eu -c "$recipe"

# A blank working file and its ten board files, then board 3's first cell filled.
{
    printf 'ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin\032'
    head -c 2000 /dev/zero
} >ZOK.BE2
zokboards split ZOK.BE2
git add -A
git commit -qm blank
printf '\004' | dd of=ZOK.BE2 bs=1 seek=650 conv=notrunc 2>/dev/null
zokboards split ZOK.BE2
git commit -qam "board 3, one cell"
# And one more, in the working tree only: git reads one side from it and the other from a blob.
printf '\004' | dd of=ZOK.BE2 bs=1 seek=651 conv=notrunc 2>/dev/null

status=0
expect() {  # expect DIFF WHAT LINE...
    diff=$1 what=$2
    shift 2
    for line in "$@"; do
        echo "$diff" | grep -qxF -- "$line" || { echo "$what lacks the line $line"; status=1; }
    done
    others=$(echo "$diff" | grep -E '^[-+]' | grep -vE '^(---|\+\+\+) ' |
        grep -vxF -e "$(printf '%s\n' "$@")" || true)
    [ -z "$others" ] || { echo "$what changes more lines:"; echo "$others"; status=1; }
}
committed=$(git diff HEAD~1 HEAD)
expect "$committed" "git diff HEAD~1 HEAD" \
    '-|..........|' '+|#.........|' '-|..........|' '+|#.........|'
[ "$(git diff HEAD~1 HEAD)" = "$committed" ] || { echo "the same diff twice differs"; status=1; }
[ "$(git log -p -1 --format=)" = "$committed" ] || { echo "git log -p differs from git diff"; status=1; }
expect "$(git diff)" "git diff of the working tree" '-|#.........|' '+|##........|'
[ $status -eq 0 ] || { echo "$committed"; exit 1; }
echo "git diff shows the changed cells alone, the same each time"
