#!/bin/sh
# Installs a build tree into a scratch prefix and uses it as a program
# outside the project would: the headers on their own, beside Xlib in either
# order; a small program built with find_package(Velmora1) and with
# pkg-config; and every C++ snippet of the README's "Use it from your
# program" section.
#   InstallTest.sh BUILD_DIR CONSUMER_SOURCE_DIR CXX EXTRA_FLAGS README PUBLIC_HEADERS
# where PUBLIC_HEADERS is the source tree's include/velmora1.
set -eu
build=$1 consumer=$2 cxx=$3 flags=${4:-} readme=${5:-} public=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

# The installed include tree is the source tree's include/velmora1 as it
# is, file for file and byte for byte, less the folder of a part this build
# leaves out (its .pc file is missing then); nothing else is installed.
installed=$prefix/include/velmora1
pcdir=$(dirname "$(find "$prefix" -name velmora1.pc)")
(cd "$public" && find . -name '*.h' | sort) | while read -r h; do
    part=$(echo "$h" | cut -d/ -f2)
    case "$part" in
        qt|x11) [ -f "$pcdir/velmora1-$part.pc" ] || continue ;;
        gtk) [ -f "$pcdir/velmora1-gtk4.pc" ] || continue ;;
    esac
    echo "$h"
done >"$scratch/expected"
(cd "$installed" && find . -type f | sort) >"$scratch/installed"
if ! diff -u "$scratch/expected" "$scratch/installed"; then
    echo "the installed include tree is not include/velmora1 (- missing, + not a public header)"; exit 1
fi
while read -r h; do
    cmp -s "$public/$h" "$installed/$h" || { echo "installed $h differs from include/velmora1/$h"; exit 1; }
done <"$scratch/expected"
echo "$(wc -l <"$scratch/installed") public headers installed as they are"
# The scripted host comes with the library and runs from where it lies.
[ -x "$prefix/bin/velmora-script" ] || { echo "not installed: bin/velmora-script"; exit 1; }
[ "$(echo 'new; get Max' | "$prefix/bin/velmora-script")" = "Max = 100" ] || { echo "velmora-script does not run"; exit 1; }
# The skin tool, and the shipped skins it finds nothing to mend in: the
# demo skin and the gallery beneath it.
[ -x "$prefix/bin/velmora-skin" ] || { echo "not installed: bin/velmora-skin"; exit 1; }
skins="$prefix/share/velmora1/skins"
[ "$(find "$skins" -mindepth 2 -name skin.json | wc -l)" -ge 3 ] || { echo "the gallery skins are not installed"; exit 1; }
for skin in "$skins" "$skins"/*/; do
    "$prefix/bin/velmora-skin" check "$skin" >"$scratch/check" ||
        { cat "$scratch/check"; echo "velmora-skin check: the installed skin $skin has something to mend"; exit 1; }
done
# The programs the README runs from an installed tree, built with the X11 host and Qt.
for program in velmora-demo velmora-qt-viewer; do
    [ -x "$prefix/bin/$program" ] || { echo "not installed: bin/$program"; exit 1; }
done
ocx=$(find "$prefix" -name Velmora1.ocx)
[ -n "$ocx" ] || { echo "Velmora1.ocx not installed"; exit 1; }
export PKG_CONFIG_PATH="$pcdir"

echo "== installed headers"
# Each names the others as <velmora1/...>, never by a path of the source tree.
if grep -rln '#include "' "$prefix/include/velmora1"; then
    echo "the headers above include by a source-tree path"; exit 1
fi
sh "$here/HeaderCheck.sh" "$prefix/include/velmora1" "$cxx" "$scratch/headers"

echo "== find_package(Velmora1)"
cmake -S "$consumer" -B "$scratch/with-cmake" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
found=$(sed -n 's/^Velmora1_DIR:PATH=//p' "$scratch/with-cmake/CMakeCache.txt")
case "$found" in
    "$prefix"/*) ;;
    *) echo "find_package found Velmora1 outside the installed tree: $found"; exit 1 ;;
esac
cmake --build "$scratch/with-cmake" >/dev/null
"$scratch/with-cmake/consumer"

echo "== pkg-config velmora1"
[ "$(pkg-config --modversion velmora1)" = "1.0.0.0" ] || { echo "wrong version"; exit 1; }
[ "$(pkg-config --variable=ocx velmora1)" -ef "$ocx" ] || { echo "ocx variable wrong"; exit 1; }
case " $(pkg-config --cflags velmora1) " in
    *" -std="*) echo "velmora1.pc sets the language standard: $(pkg-config --cflags velmora1)"; exit 1 ;;
esac
# Built with the compiler's own default standard: the program and the
# headers it includes are C++17.
# shellcheck disable=SC2046,SC2086
"$cxx" $flags -o "$scratch/with-pkg-config" "$consumer/main.cpp" \
    -DVELMORA_OCX="\"$(pkg-config --variable=ocx velmora1)\"" \
    -DVELMORA_SKINS="\"$(pkg-config --variable=skins velmora1)\"" \
    $(pkg-config --cflags --libs velmora1) -ldl
"$scratch/with-pkg-config"

if [ -n "$readme" ]; then
    echo "== README snippets"
    sh "$here/SnippetCheck.sh" "$readme" "$cxx" "$scratch/snippets" "$flags"
fi
