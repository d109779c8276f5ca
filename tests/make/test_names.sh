#!/bin/sh
# The names `make test` prints, as ctest lists them: each case of a parameterised test by a name
# its suite gives it, never by the parameter's bytes (which hold addresses, so differ from run to
# run) nor by its number alone, and every line short enough to read.
#   tests/make/test_names.sh BUILD_DIR
set -eu
names=$(cd "$1" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "ctest lists no tests in $1"; exit 1; }
status=0
bytes=$(echo "$names" | grep -E 'GetParam|byte object' || true)
[ -z "$bytes" ] || { echo "named by the parameter's bytes:"; echo "$bytes"; status=1; }
numbered=$(echo "$names" | grep -E '/[0-9]+$' || true)
[ -z "$numbered" ] || { echo "named by a number alone:"; echo "$numbered"; status=1; }
long=$(echo "$names" | awk 'length($0) > 150' || true)
[ -z "$long" ] || { echo "longer than 150 characters:"; echo "$long"; status=1; }
[ $status -ne 0 ] || echo "$(echo "$names" | wc -l) test names, each short and named"
exit $status
