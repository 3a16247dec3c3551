#!/bin/sh
# The README block after the line "<!-- snippet: MARKER -->" is FILE, to
# the byte, so that a program the build compiles is the one the README shows.
#   snippet-is-file.sh README MARKER FILE
set -eu
readme=$1 marker=$2 file=$3
awk -v marker="<!-- snippet: $marker -->" '
    $0 == marker { found = 1; next }
    found == 1 && /^```(cpp|c)$/ { found = 2; next }
    found == 2 && /^```$/ { exit }
    found == 2 { print }
' "$readme" | diff -u "$file" - || { echo "README: the \"$marker\" snippet is not $file"; exit 1; }
