#!/bin/sh
# Builds the consumer project (examples/consumer) against an installed toolkit both ways, with
# find_package and with pkg-config, and runs its test on the fake front each time.
#   tests/examples/build_consumer.sh PREFIX WORK_DIR [CMAKE_ARGUMENT...]
# PREFIX is where the toolkit was installed (or unpacked); WORK_DIR is emptied and used.
set -eu
prefix=$(cd "$1" && pwd)
work=$2
shift 2
source_dir=$(cd "$(dirname "$0")/../../examples/consumer" && pwd)
rm -rf "$work"
mkdir -p "$work"

# Nothing of the source tree may leak into the builds: only what the prefix holds is used.
pkgconfig_dir=$(dirname "$(find "$prefix" -name zokedit-console-terminal.pc | head -n 1)")
[ -d "$pkgconfig_dir" ] || { echo "no zokedit-console-terminal.pc below $prefix"; exit 1; }
export PKG_CONFIG_PATH="$pkgconfig_dir" PKG_CONFIG_LIBDIR="$pkgconfig_dir"
# The modules hold plain paths below the prefix they were installed for; a tree unpacked
# elsewhere (a Debian package's /usr below a scratch directory) is reached through the sysroot.
pc_prefix=$(pkg-config --variable=prefix zokedit-console-terminal)
if [ "$pc_prefix" != "$prefix" ]; then
    export PKG_CONFIG_SYSROOT_DIR="${prefix%"$pc_prefix"}"
    [ "$PKG_CONFIG_SYSROOT_DIR$pc_prefix" = "$prefix" ] ||
        { echo "zokedit-console-terminal.pc: prefix $pc_prefix, not below $prefix"; exit 1; }
fi
cflags=$(pkg-config --cflags zokedit-console-terminal)
case "$cflags" in
*..*) echo "pkg-config's flags are not plain paths: $cflags"; exit 1 ;;
esac
echo "pkg-config --cflags zokedit-console-terminal: $cflags"

echo "== find_package(zokedit-console 0.7) from $prefix"
cmake -S "$source_dir" -B "$work/find_package" -DCMAKE_PREFIX_PATH="$prefix" "$@" \
    >"$work/find_package.log"
cmake --build "$work/find_package" >>"$work/find_package.log" 2>&1 ||
    { cat "$work/find_package.log"; exit 1; }
"$work/find_package/greeting_test"

echo "== pkg-config zokedit-console-terminal, zokedit-console-fake from $pkgconfig_dir"
cmake -S "$source_dir" -B "$work/pkg-config" -DCONSOLE_FROM=pkg-config "$@" >"$work/pkg-config.log"
cmake --build "$work/pkg-config" >>"$work/pkg-config.log" 2>&1 || { cat "$work/pkg-config.log"; exit 1; }
"$work/pkg-config/greeting_test"
# A version the package does not claim to be compatible with is refused.
if cmake -S "$source_dir" -B "$work/too-new" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCONSOLE_VERSION_WANTED=1.0 "$@" >"$work/too-new.log" 2>&1; then
    echo "find_package(zokedit-console 1.0) accepted version 0.7"
    exit 1
fi
echo "find_package(zokedit-console 1.0) refused, as it should be"
