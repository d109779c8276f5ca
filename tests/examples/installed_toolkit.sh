#!/bin/sh
# `cmake --install` of a build into a scratch prefix below it: the installed tree has the layout
# the package promises (headers below include/zokedit, archives and programs of the project's
# own names, man pages), the README's snippets build on it as written, and the consumer project
# builds against it both ways.
#   tests/examples/installed_toolkit.sh BUILD_DIR [CMAKE_ARGUMENT...]
set -eu
build=$(cd "$1" && pwd)
shift
prefix=$build/installed-toolkit/prefix
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
for path in bin/zokedit bin/zokdemo \
    include/zokedit/console/console.h include/zokedit/console/key_codes.h \
    include/zokedit/pc/pc.h include/zokedit/pc/files.h include/zokedit/pc/fake/fake_pc.h \
    include/zokedit/conio/conio.h include/zokedit/conio/dos.h \
    share/man/man1/zokedit.1.gz share/man/man1/zokdemo.1.gz share/man/man3/zokedit-console.3.gz; do
    [ -e "$prefix/$path" ] || { echo "missing: $path"; status=1; }
done
for name in libzokedit-console.a libzokedit-conio.a libzokedit-pc-terminal.a libzokedit-pc-fake.a \
    zokedit-console-config.cmake zokedit-console-config-version.cmake \
    zokedit-console-terminal.pc zokedit-console-fake.pc zokedit-console-conio.pc; do
    [ -n "$(find "$prefix" -name "$name")" ] || { echo "missing: $name"; status=1; }
done
[ $status -eq 0 ] || exit 1
"$(dirname "$0")/own_names.sh" "$prefix"
echo "installed tree: $(find "$prefix" -type f | wc -l) files below $prefix"

"$(dirname "$0")/readme_snippets.sh" "$prefix" "$build/installed-toolkit/snippets" "$@"
exec "$(dirname "$0")/build_consumer.sh" "$prefix" "$build/installed-toolkit/consumer" "$@"
