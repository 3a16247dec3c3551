#!/bin/sh
# Installs a build tree into a scratch prefix and builds outside programs
# against it: the Qt widget from code and from a .ui file, the README's
# ten-line program and the embedded host's loop, with find_package(Velmora1)
# and with pkg-config velmora1-qt.
#   QtInstallTest.sh BUILD_DIR SOURCE_DIR CXX [EXTRA_FLAGS]
set -eu
build=$1 source=$2 cxx=$3 flags=${4:-}
consumer=$source/tests/qt/consumer
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-qt-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
plugin=$(find "$prefix/lib" -path "*qt6/plugins/designer/*velmora1_designer*.so")
[ -n "$plugin" ] || { echo "the Designer plugin is not under PREFIX/lib/qt6/plugins/designer"; exit 1; }
# One versioned library that programs and the plugin load; the plugin finds
# the prefix's copy, wherever the prefix is.
library=$(find "$prefix/lib" -name "libvelmora1-qt.so.1")
[ -n "$library" ] || { echo "libvelmora1-qt.so.1 is not installed"; exit 1; }
[ -e "$(dirname "$library")/libvelmora1-qt.so" ] || { echo "libvelmora1-qt.so, the development link, is not installed"; exit 1; }
soname=$(objdump -p "$library" | sed -n 's/^ *SONAME *//p')
[ "$soname" = "libvelmora1-qt.so.1" ] || { echo "the library's SONAME is '$soname'"; exit 1; }
found=$(env -u LD_LIBRARY_PATH ldd "$plugin" | sed -n 's/.*libvelmora1-qt.so.1 => \([^ ]*\).*/\1/p')
[ "$(realpath "$found")" = "$(realpath "$library")" ] || { echo "the plugin loads '$found', not the prefix's library"; exit 1; }

echo "== find_package(Velmora1): Velmora1::qt"
cmake -S "$consumer" -B "$scratch/with-cmake" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
      -DEMBEDDED_LOOP_SOURCE="$source/programs/velmora-embedded-loop.cpp" \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$scratch/with-cmake" -j4 >/dev/null
# The plugin folder of the prefix alone makes the .ui file's bar.
QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$prefix/lib/qt6/plugins" \
    "$scratch/with-cmake/check" "$source/tests/qt/forms/two-bars.ui" "$prefix/share/velmora1/skins"

echo "== pkg-config velmora1-qt"
export PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name velmora1-qt.pc)")"
# shellcheck disable=SC2046,SC2086
"$cxx" $flags -std=c++20 -o "$scratch/ten-lines" "$consumer/ten-lines.cpp" $(pkg-config --cflags --libs velmora1-qt)
echo "ok: the ten-line program builds with pkg-config"
