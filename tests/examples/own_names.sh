#!/bin/sh
# Everything a developer's tree installs below PREFIX goes by the project's own name: headers only
# in include/zokedit, archives libzokedit-*, CMake packages and pkg-config modules zokedit-*, so
# that the toolkit takes no name as common as console from another library.
#   tests/examples/own_names.sh PREFIX
set -eu
prefix=$1
others=$(
    find "$prefix" -mindepth 1 -maxdepth 4 -path '*/include/*' -prune ! -name zokedit
    find "$prefix" -name '*.a' ! -name 'libzokedit-*'
    find "$prefix" -mindepth 1 -path '*/lib*/cmake/*' -prune ! -name 'zokedit-*'
    find "$prefix" -path '*/pkgconfig/*' ! -name 'zokedit-*'
)
if [ -n "$others" ]; then
    echo "installed under names not the project's own:"
    echo "$others" | sed "s|^$prefix/|  |"
    exit 1
fi
echo "every installed header, archive, CMake package and pkg-config module is named zokedit"
