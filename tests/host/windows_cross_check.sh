#!/usr/bin/env bash
# Builds the host's window layer for Windows with MinGW, compiles the resource script with windres, and runs
# the layer's check program under Wine in a virtual display.
# Usage: windows_cross_check.sh SOURCE_DIR RESOURCE_SCRIPT WORK_DIR
set -euo pipefail
source_dir=$1
resource_script=$2
work=$3
mkdir -p "$work"

cxx=x86_64-w64-mingw32-g++
windres=x86_64-w64-mingw32-windres
flags=(-std=c++20 -O1 -Wall -Wextra -Werror -DUNICODE -D_UNICODE
    -I"$source_dir/platform/win32" -I"$source_dir/host")

# The Win32 implementation and the host sources that need no Qt.
for source in platform/win32/win32_api_windows.cpp platform/win32/win32_seams.cpp \
    host/win32_window.cpp host/host_entry.cpp; do
    "$cxx" "${flags[@]}" -c "$source_dir/$source" -o "$work/$(basename "$source" .cpp).o"
done

# The resources: icon 101, manifest, version information.
"$windres" -i "$resource_script" -o "$work/ribolta_res.o"

"$cxx" "${flags[@]}" -Wno-unused-parameter -c "$source_dir/tests/host/win32_layer_check.cpp" -o "$work/check.o"
"$cxx" -static -o "$work/win32_layer_check.exe" "$work"/check.o "$work/win32_api_windows.o" \
    "$work/win32_seams.o" "$work/win32_window.o" "$work/host_entry.o" "$work/ribolta_res.o" \
    -luser32 -lgdi32 -ldwmapi -lole32 -lshell32 -ladvapi32

# A fresh Wine prefix each run; Wine's own chatter stays out of the output.
export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
xvfb-run -a -s '-screen 0 2560x1600x24' "$wine" "$work/win32_layer_check.exe" 2>/dev/null | tr -d '\r' | tee "$work/result.txt"
grep -q '^0 failure(s)$' "$work/result.txt"
