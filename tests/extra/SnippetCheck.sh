#!/bin/sh
# Compiles every C++ snippet of the README's "Use it from your program"
# section against the installed package (PKG_CONFIG_PATH set by the caller).
# Each ```cpp block there follows a line
#   <!-- snippet: PKG-CONFIG-MODULES [run] -->
# naming what it builds with. A snippet with a main() is linked, and run
# when marked so (it must exit 0); one without is compiled only. Snippets
# use C++20 (designated initializers).
#   SnippetCheck.sh README CXX WORK_DIR [EXTRA_FLAGS]
set -eu
readme=$1 cxx=$2 work=$3 flags=${4:-}
mkdir -p "$work"

# Splits the section into snippet_N.cpp files and a line "N MODULES [run]"
# each in index; an unmarked block is an error.
awk -v work="$work" '
    /^## / { inside = ($0 == "## Use it from your program") ; next }
    !inside { next }
    /^<!-- snippet: .* -->$/ { marker = $0; sub(/^<!-- snippet: /, "", marker); sub(/ -->$/, "", marker); next }
    /^```cpp$/ {
        if (marker == "") { print "README: a cpp block without a snippet marker, line " NR > "/dev/stderr"; exit 1 }
        n++; file = work "/snippet_" n ".cpp"; printf "" > file
        print n " " marker > (work "/index"); marker = ""; inblock = 1; next
    }
    inblock && /^```$/ { inblock = 0; close(file); next }
    inblock { print > file; next }
    { if ($0 != "") marker = "" }
' "$readme"
[ -s "$work/index" ] || { echo "README: no snippets in \"Use it from your program\""; exit 1; }

failed=0
while read -r n rest; do
    run=no
    case " $rest " in *" run "*) run=yes; rest=$(echo " $rest " | sed 's/ run / /') ;; esac
    src="$work/snippet_$n.cpp"
    # A part the build leaves out where its toolkit is missing (Qt) has no
    # .pc file in the prefix: its snippet is skipped, and says so.
    missing=""
    for module in $rest; do
        case "$module" in velmora1*) [ -f "${PKG_CONFIG_PATH%%:*}/$module.pc" ] || missing="$missing $module" ;; esac
    done
    if [ -n "$missing" ]; then
        echo "snippet $n skipped: this build installs no$missing"; continue
    fi
    # shellcheck disable=SC2086
    if ! pkg=$(pkg-config --cflags --libs $rest 2>&1); then
        echo "snippet $n: pkg-config $rest: $pkg"; failed=1; continue
    fi
    if grep -q 'int main' "$src"; then
        # shellcheck disable=SC2086
        if "$cxx" -std=c++20 $flags -o "$work/snippet_$n" "$src" $pkg -ldl; then
            if [ "$run" = yes ] && ! (cd "$work" && "./snippet_$n" >"$work/snippet_$n.out"); then
                echo "snippet $n ran and failed:"; cat "$work/snippet_$n.out"; failed=1
            fi
        else
            echo "snippet $n ($rest) does not build"; failed=1
        fi
    else
        # shellcheck disable=SC2086
        "$cxx" -std=c++20 $flags -c -o "$work/snippet_$n.o" "$src" $pkg || { echo "snippet $n ($rest) does not compile"; failed=1; }
    fi
done <"$work/index"
[ "$failed" = 0 ] && echo "$(wc -l <"$work/index") snippets build"
exit "$failed"
