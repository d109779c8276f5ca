#!/bin/sh
# The man pages render without a single warning, by both of Debian's formatters: mandoc's lint
# (down to style remarks) and groff with every warning switched on.
#   tests/man/lint.sh MAN_DIR
set -u
status=0
for page in "$1"/*.[1-9]; do
    out=$(mandoc -Tlint -Wstyle "$page" 2>&1)
    if [ -n "$out" ]; then
        echo "$out"
        status=1
    fi
    out=$(groff -ww -z -man "$page" 2>&1)
    if [ -n "$out" ]; then
        echo "$page: $out"
        status=1
    fi
    echo "$page: checked"
done
exit $status
