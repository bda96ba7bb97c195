#!/usr/bin/env bash
# Runs the program as a screen-reader user meets it: on a virtual X display with a window manager (openbox),
# accessibility on, a private session bus with the accessibility bus, and an AT-SPI client
# (screen_reader_walk.py) that presses every entry of the navigation drawer through the "Press" action while it
# reads the accessible tree. Each walk starts a copy of the program on a new database. Fails when the program
# dies or stops answering during a walk.
#
# Usage: screen_reader_walk.sh BUILD_DIR [WALKS [ENTRIES]]
#   WALKS    how many walks (default 1); ENTRIES how many drawer entries each walk presses (default all 18).
#   RIBOLTA_WALK_WRAPPER, when set, is put before the program (for example "valgrind --log-file=/tmp/vg.%p").
#   RIBOLTA_WALK_TIMEOUT: milliseconds an accessibility call may take (for a program slowed by a wrapper).
#   RIBOLTA_WALK_GDB=1 attaches gdb to the program and keeps its backtraces in the work folder.
#   RIBOLTA_WALK_KEEP=1 keeps the work folder (program output of each walk) and prints where it is.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${RIBOLTA_WALK_WORK:-}" ]; then
    build=$(cd "$1" && pwd)
    work=$(mktemp -d)
    cleanup() {
        [ -n "${openbox_pid:-}" ] && kill "$openbox_pid" 2>/dev/null || true
        [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
        wait 2>/dev/null || true
        if [ "${RIBOLTA_WALK_KEEP:-}" = 1 ]; then echo "screen_reader_walk: work folder $work"; else rm -rf "$work"; fi
    }
    trap cleanup EXIT

    # A copy of the program, so that its data folder (and the database in it) is the walk's own.
    mkdir -p "$work/program/data" "$work/runtime"
    cp "$build/Ribolta" "$build/libribolta_engine.so" "$work/program/"
    cp "$build/data/app.so" "$work/program/data/"
    ln -s "$build/data/assets" "$work/program/data/assets"

    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "screen_reader_walk: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox >/dev/null 2>&1 &
    openbox_pid=$!

    status=0
    chmod 700 "$work/runtime"
    RIBOLTA_WALK_WORK=$work XDG_RUNTIME_DIR="$work/runtime" dbus-run-session -- "$0" "$@" 2>/dev/null || status=$?
    exit "$status"
fi

# On the private session bus.
work=$RIBOLTA_WALK_WORK
walks=${2:-1}
entries=${3:-18}
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true' EXIT

read -r -a wrapper <<<"${RIBOLTA_WALK_WRAPPER:-}"
failed=0
for walk in $(seq 1 "$walks"); do
    rm -f "$work/program/data/ribolta.db"*
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        "${wrapper[@]}" "$work/program/Ribolta" >"$work/program-$walk.log" 2>&1 &
    program_pid=$!
    if [ "${RIBOLTA_WALK_GDB:-}" = 1 ]; then
        gdb -q -batch -p "$program_pid" -ex "handle SIGPIPE nostop noprint" -ex continue \
            -ex "bt 30" -ex "info sharedlibrary" -ex "thread apply all bt" -ex kill >"$work/gdb-$walk.log" 2>&1 &
    fi
    client=0
    /usr/bin/python3 "$here/screen_reader_walk.py" "$program_pid" --entries "$entries" \
        --verbose ${RIBOLTA_WALK_TIMEOUT:+--timeout "$RIBOLTA_WALK_TIMEOUT"} >"$work/client-$walk.log" 2>&1 ||
        client=$?
    if kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid"
        wait "$program_pid" 2>/dev/null || true
        died=""
    else
        code=0
        wait "$program_pid" || code=$?
        died="the program ended with status $code"
        [ "$code" -gt 128 ] && died="$died (signal $((code - 128)))"
    fi
    if [ -n "$died" ] || [ "$client" -ne 0 ]; then
        failed=$((failed + 1))
        echo "walk $walk: FAILED${died:+: $died}"
        tail -n 8 "$work/client-$walk.log" | sed 's/^/    client: /'
        tail -n 20 "$work/program-$walk.log" | sed 's/^/    program: /'
        [ -f "$work/gdb-$walk.log" ] && grep -A30 "received signal" "$work/gdb-$walk.log" | sed 's/^/    gdb: /'
    else
        echo "walk $walk: ok ($(tail -n1 "$work/client-$walk.log" | sed 's/^screen_reader_walk: //'))"
    fi
done
echo "screen_reader_walk: $((walks - failed)) of $walks walks ran to the end"
[ "$failed" -eq 0 ]
