#!/bin/sh
# Installs a build tree into a scratch prefix and builds outside programs
# against it alone: the README's text viewer (C) and a C++ program, with
# find_package(Velmora1) and with pkg-config velmora1-gtk4; the header
# builds on its own as C and as C++. DRIVER then runs the text viewer on a
# private X server and scrolls it by clicks on its bar.
#   GtkInstallTest.sh BUILD_DIR SOURCE_DIR CC CXX DRIVER [EXTRA_FLAGS]
set -eu
build=$1 source=$2 cc=$3 cxx=$4 driver=$5 flags=${6:-}
consumer=$source/tests/gtk/consumer
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-gtk-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
export PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name velmora1-gtk4.pc)")"

echo "== the header alone, as C and as C++"
echo '#include <velmora1/gtk/velmora-scrollbar.h>' >"$scratch/alone.c"
cp "$scratch/alone.c" "$scratch/alone.cpp"
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Werror -fsyntax-only $(pkg-config --cflags velmora1-gtk4) "$scratch/alone.c"
# shellcheck disable=SC2046
"$cxx" -std=c++17 -Wall -Werror -fsyntax-only $(pkg-config --cflags velmora1-gtk4) "$scratch/alone.cpp"

echo "== find_package(Velmora1): Velmora1::gtk"
cmake -S "$consumer" -B "$scratch/with-cmake" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$scratch/with-cmake" -j4 >/dev/null
"$scratch/with-cmake/from-cpp"

echo "== pkg-config velmora1-gtk4"
# shellcheck disable=SC2046,SC2086
"$cc" $flags -std=c11 -o "$scratch/lines" "$consumer/hundred-thousand-lines.c" $(pkg-config --cflags --libs velmora1-gtk4)
echo "ok: the README's text viewer builds with pkg-config"

echo "== the text viewer, run and scrolled by its bar"
# Built with the sanitizers, the viewer exits through GTK, fontconfig and
# the GL driver, which keep allocations for the life of the process: its
# leaks go unchecked (the library beneath is leak-checked by the build's
# own tests).
"$driver" env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$scratch/lines"
