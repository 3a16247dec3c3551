#!/bin/sh
# GtkScrollbar and VelmoraScrollbar side by side in one window on a private
# Xvfb, driven by x11-compare's xbench (XTest pointer, CPU from /proc):
# CPU at rest, CPU per drag motion (client and server), press to new
# pixels, and the memory a bar holds. Prints "BAR KEY=VALUE" lines, RUNS
# times over (default 3), with the machine's load before each run.
#   compare.sh BESIDE_PROGRAM XBENCH [RUNS] [DISPLAY_NUMBER]
set -eu
beside=$1 xbench=$2 runs=${3:-3} number=${4:-87}
title="velmora gtk beside"
if [ -e "/tmp/.X11-unix/X$number" ]; then
    echo "display :$number is taken (a crashed run can leave its socket behind)" >&2
    exit 1
fi
export DISPLAY=:$number GDK_BACKEND=x11 NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory GTK_A11Y=none
runtime=$(mktemp -d "${TMPDIR:-/tmp}/velmora-gtk-compare-XXXXXX")
export XDG_RUNTIME_DIR=$runtime
Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
client=""
stop() { [ -z "$client" ] || { kill "$client" 2>/dev/null; wait "$client" 2>/dev/null; } || true; client=""; }
trap 'stop; kill $server 2>/dev/null; rm -rf "$runtime"' EXIT
sleep 1

start() {  # ARGS...: the window afresh, so that a drag starts on the thumb at its first place
    stop
    "$beside" "$@" &
    client=$!
    for _ in 1 2 3 4 5 6 7 8 9 10; do "$xbench" locate "$title" >/dev/null 2>&1 && break; sleep 0.3; done
    sleep 0.5
}
rss() { sed -n "s/^$1:[[:space:]]*\([0-9]*\).*/\1/p" "/proc/$client/status"; }
say() { sed "s/^/$1 /"; }

for run in $(seq "$runs"); do
    echo "run $run load $(cut -d' ' -f1-3 /proc/loadavg)"
    # Both bars in the window: the window at rest, then each bar measured
    # in turn (the other one resting beside it).
    start
    "$xbench" rest "$title" 300 200 1 5 "$client" "$server" | say "window rest-off"
    #               name     thumb   press   the bar's rectangle
    for bar in "gtk 28 40 28 150 20" "velmora 68 45 68 202 60"; do
        set -- $bar
        name=$1 tx=$2 ty=$3 px=$4 py=$5 rx=$6
        start
        "$xbench" rest "$title" "$tx" "$ty" 1 5 "$client" "$server" | say "$name rest-on-thumb"
        "$xbench" latency "$title" "$px" "$py" "$rx" 20 17 190 30 600 | grep -v '^samples\|^first' | say "$name press"
        start
        "$xbench" drag "$title" "$tx" "$ty" y 40 190 5 1000 "$client" "$server" 300 200 | say "$name drag"
    done
    # The memory a bar holds: one window of one kind of bar, then of 101.
    for name in gtk velmora; do
        start --only "$name"
        one=$(rss VmRSS)
        start --only "$name" --count 101
        echo "$name rss-kb-per-bar=$(( ($(rss VmRSS) - one) / 100 ))"
    done
done
