#!/usr/bin/env bash
# Runs one test on a virtual X display of its own (1366x768) with a window manager (openbox), as on a real
# desktop: the manager places, frames and moves new windows, which the offscreen platform never does.
# Usage: run_under_window_manager.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

work=$(mktemp -d)
cleanup() {
    [ -n "${openbox_pid:-}" ] && kill "$openbox_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "run_under_window_manager: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

openbox --startup "touch $work/managing" >/dev/null 2>&1 &
openbox_pid=$!
for _ in $(seq 100); do [ -e "$work/managing" ] && break; sleep 0.1; done
[ -e "$work/managing" ] || { echo "run_under_window_manager: openbox did not start" >&2; exit 1; }

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
"$@"
