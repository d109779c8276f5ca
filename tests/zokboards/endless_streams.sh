#!/bin/sh
# zokboards on standard streams with no end: an input that never stops (zeros, comments that
# read as a text would, a link) is refused once it is longer than any board file's text, in
# bounded memory, and an output that cannot be written is a failure for --help and --version
# too. The test's own timeout bounds a run that would not stop.
#   tests/zokboards/endless_streams.sh ZOKBOARDS WORK_DIR [unbounded]
# (unbounded: no limit on the address space, which AddressSanitizer's shadow memory needs; the
# refusal is still seen, the memory it would take is not bounded.)
set -u
zokboards=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
# Far more than the text's bound, far less than an endless read would take.
[ "${3:-}" = unbounded ] || ulimit -v 400000

status=0
refused() {  # refused WHAT: standard input was refused with the message and status 1, no file
    what=$1 wrong=0
    case "$(cat err)" in
    "zokboards: standard input: longer than "*" bytes, more than any board file's text; nothing written")
        ;;
    *) echo "$what: not refused as too long: $(cat err)"; wrong=1 ;;
    esac
    [ "$result" -eq 1 ] || { echo "$what: exit status $result, not 1"; wrong=1; }
    [ ! -e out ] || { echo "$what: a file was written"; wrong=1; }
    [ $wrong -ne 0 ] || echo "$what: refused, nothing written"
    [ $wrong -eq 0 ] || status=1
}

cat /dev/zero | "$zokboards" import - -o out 2>err
result=$?
refused "endless zeros"
yes '# a comment, as a text may hold' | "$zokboards" import - -o out 2>err
result=$?
refused "endless comments"
{ printf '#b=1'; tr '\0' A </dev/zero; } | "$zokboards" import - -o out 2>err
result=$?
refused "an endless link"

for args in --help --version "pack --help"; do
    # shellcheck disable=SC2086 # each is words
    "$zokboards" $args >/dev/full 2>err
    result=$?
    [ "$result" -eq 1 ] || { echo "zokboards $args >/dev/full: exit status $result"; status=1; }
    grep -qx "zokboards: standard output: No space left on device" err ||
        { echo "zokboards $args >/dev/full: said $(cat err)"; status=1; }
done
[ $status -ne 0 ] || echo "--help and --version to a full disk: failed, as they should"
exit $status
