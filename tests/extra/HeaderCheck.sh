#!/bin/sh
# Builds the installed headers as a consumer's program would include them:
# each on its own, and all together with <X11/Xlib.h> before and after them
# (Xlib's True, False, Bool, None and Status are macros). The headers build
# with the compiler's default standard (C++17 or later), except those of the
# runtime, which take std::span and need C++20.
# The Qt and GTK headers need their toolkit's flags and are left to their
# part's own tests.
#   HeaderCheck.sh INCLUDE_VELMORA1_DIR CXX WORK_DIR
set -eu
root=$1 cxx=$2 work=$3
mkdir -p "$work"
include=$(dirname "$root")

needs_cxx20() {
    case "$1" in
        runtime/*) return 0 ;;
        *) return 1 ;;
    esac
}

: >"$work/c17.list"
: >"$work/c20.list"
(cd "$root" && find . -name '*.h' ! -path './qt/*' ! -path './gtk/*' | sed 's|^\./||' | sort) | while read -r h; do
    if needs_cxx20 "$h"; then echo "$h" >>"$work/c20.list"; else echo "$h" >>"$work/c17.list"; fi
done

# One file per header, each compiled alone.
alone() {  # STANDARD_FLAG LIST
    while read -r h; do
        stem=$(echo "$h" | tr '/.' '__')
        printf '#include <velmora1/%s>\n' "$h" >"$work/alone_$stem.cpp"
        echo "$work/alone_$stem.cpp"
    done <"$2" | xargs -P 4 -n 1 "$cxx" $1 -fsyntax-only -I"$include"
}
alone "" "$work/c17.list"
alone "-std=c++20" "$work/c20.list"

xlib=""
[ -f /usr/include/X11/Xlib.h ] && xlib=yes
together() {  # STANDARD_FLAG LIST NAME
    {
        [ -n "$xlib" ] && echo '#include <X11/Xlib.h>'
        sed 's|.*|#include <velmora1/&>|' "$2"
    } >"$work/$3_xlib_first.cpp"
    {
        sed 's|.*|#include <velmora1/&>|' "$2"
        if [ -n "$xlib" ]; then
            echo '#include <X11/Xlib.h>'
            # Xlib's own names still mean what Xlib says after the headers.
            echo 'static_assert(True == 1 && False == 0, "Xlib macros intact");'
            echo 'inline Bool XlibStillUsable(Display* d) { return d != None ? True : False; }'
        fi
    } >"$work/$3_xlib_last.cpp"
    # shellcheck disable=SC2086
    "$cxx" $1 -fsyntax-only -I"$include" "$work/$3_xlib_first.cpp"
    # shellcheck disable=SC2086
    "$cxx" $1 -fsyntax-only -I"$include" "$work/$3_xlib_last.cpp"
}
together "" "$work/c17.list" c17
together "-std=c++20" "$work/c20.list" c20
[ -n "$xlib" ] || echo "no <X11/Xlib.h> here: built the headers without it"
echo "$(cat "$work/c17.list" | wc -l) headers build with the default standard, $(cat "$work/c20.list" | wc -l) need C++20"
