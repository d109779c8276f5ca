#!/bin/sh
# `make programs`, the build `make run` (and a plain `make`) starts the editor after, into a
# scratch build directory: every program is there where the README says, and each one runs.
#   tests/make/programs.sh SOURCE_DIR BUILD_DIR
set -eu
source_dir=$1
build=$2
# Run from a test that make itself may have started: the inner make gets no jobserver it cannot
# reach.
unset MAKEFLAGS MFLAGS MAKELEVEL
rm -rf "$build"
make -s -C "$source_dir" programs BUILD="$build"

status=0
for program in zokedit zokboards/zokboards examples/zokdemo; do
    if [ ! -x "$build/$program" ]; then
        echo "make programs left no $program"
        status=1
    elif ! "$build/$program" --version >/dev/null; then
        echo "$program --version failed"
        status=1
    else
        echo "$program: built, $("$build/$program" --version)"
    fi
done
rm -rf "$build"
exit $status
