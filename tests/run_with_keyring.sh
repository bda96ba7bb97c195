#!/bin/sh
# Runs one test under a session bus of its own with a fresh, unlocked keyring, the secure store's backend here.
set -eu
keyring=$(mktemp -d)
runtime=${XDG_RUNTIME_DIR:-}
if [ -z "$runtime" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR="$runtime"
fi
trap 'rm -rf "$keyring"' EXIT
export XDG_DATA_HOME="$keyring"
dbus-run-session -- sh -c 'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null; "$@"' sh "$@"
