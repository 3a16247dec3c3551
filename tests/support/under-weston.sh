#!/bin/sh
# Runs a Qt or GTK test program on Wayland, under a headless weston of its
# own whose output has the scale factor GDK_SCALE gives (1 where unset):
#   under-weston.sh PROGRAM [ARGS...]
# Exits 77 (ctest: skipped), saying why, when weston cannot start here.
set -u
program=$1
shift

if ! command -v weston >/dev/null 2>&1; then
    echo "skipped: weston is not installed (Debian: weston)"
    exit 77
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/velmora-wayland.XXXXXX") || exit 1
chmod 700 "$runtime"
socket=velmora-test-$$
export XDG_RUNTIME_DIR="$runtime"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --scale="${GDK_SCALE:-1}" \
       >"$runtime/weston.log" 2>&1 </dev/null &
weston_pid=$!
cleanup() {
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

# The compositor is ready once its socket exists (up to 10 s).
tries=0
while [ ! -S "$runtime/$socket" ]; do
    if ! kill -0 "$weston_pid" 2>/dev/null || [ $tries -ge 100 ]; then
        echo "skipped: weston's headless backend did not start:"
        sed 's/^/  /' "$runtime/weston.log" | tail -n 15
        exit 77
    fi
    tries=$((tries + 1))
    sleep 0.1
done

# Both toolkits on Wayland, and neither able to fall back to X11.
unset DISPLAY
QT_QPA_PLATFORM=wayland GDK_BACKEND=wayland WAYLAND_DISPLAY="$socket" "$program" "$@"
