#!/bin/sh
# velmora::qt::ScrollBar beside a Fusion QScrollBar in one run: the paint
# (QWidget::render, offscreen), then processor time and heap per bar on X11
# (xcb under an Xvfb of its own) and on Wayland (a headless weston of its
# own, composing with pixman), with the server's time beside the client's.
# The machine's load is printed before and after: compare the ratios.
#   bench/qt/side-by-side.sh BUILD_DIR [SECONDS]
set -u
build=$1
seconds=${2:-3}
cpu=$build/bench/velmora-qt-cpu
render=$build/bench/velmora-qt-bench

echo "== load before: $(uptime)"
echo "== paint, offscreen"
QT_QPA_PLATFORM=offscreen "$render" --benchmark_min_time=0.2s --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_filter='Bar/' 2>/dev/null | grep -E 'median|Benchmark'

runtime=$(mktemp -d "${TMPDIR:-/tmp}/velmora-bench.XXXXXX") || exit 1
chmod 700 "$runtime"
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

# A display number whose socket does not exist yet.
display=70
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
server_pid=$!
tries=0
until [ -e "/tmp/.X11-unix/X$display" ] || [ $tries -ge 100 ]; do tries=$((tries + 1)); sleep 0.1; done
echo "== X11: xcb under Xvfb :$display"
XDG_RUNTIME_DIR="$runtime" DISPLAY=":$display" QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1 VELMORA_SERVER_PID=$server_pid \
    "$cpu" "$seconds" 2>/dev/null
kill "$server_pid"; wait "$server_pid" 2>/dev/null; server_pid=

socket=velmora-bench-$$
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
    --socket="$socket" --idle-time=0 >"$runtime/weston.log" 2>&1 </dev/null &
server_pid=$!
tries=0
until [ -S "$runtime/$socket" ] || [ $tries -ge 100 ]; do tries=$((tries + 1)); sleep 0.1; done
echo "== Wayland: a headless weston, pixman"
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland VELMORA_SERVER_PID=$server_pid \
    "$cpu" "$seconds" 2>/dev/null
echo "== load after: $(uptime)"
