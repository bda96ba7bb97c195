#!/usr/bin/env bash
# The Windows side of the host, checked with MinGW on this machine.
#
# 1. The window layer, which needs no Qt: built for Windows with the resource script, and its check program run
#    under Wine in a virtual display.
# 2. Every source of the host, of the window layer, of the engine library and of the plugins: compiled for
#    Windows against the Qt headers of this machine (Qt for Windows is not installed here; the headers are the
#    same, and the compiler's own _WIN32 selects their Windows side), the meta-object code of their Q_OBJECT
#    headers with them, and all the objects linked into one program with the Windows system libraries. What Qt's
#    and QtKeychain's DLLs export stays unresolved, since their import libraries are missing here; any other
#    unresolved symbol (one of the program's own that only the Qt stand-in of the window layer defines, say)
#    fails the check.
#
# Usage: windows_cross_check.sh SOURCE_DIR RESOURCE_SCRIPT WORK_DIR MOC QT_INCLUDE_DIR KEYCHAIN_HEADER_DIR
# (QT_INCLUDE_DIR holds QtCore, QtGui, ...; KEYCHAIN_HEADER_DIR holds QtKeychain's keychain.h.)
set -euo pipefail
source_dir=$1
resource_script=$2
work=$3
moc=$4
qt_include=$5
keychain_headers=$6
mkdir -p "$work"

cxx=x86_64-w64-mingw32-g++
windres=x86_64-w64-mingw32-windres
flags=(-std=c++20 -O1 -Wall -Wextra -Werror -DUNICODE -D_UNICODE
    -I"$source_dir/platform/win32" -I"$source_dir/host")
system_libraries=(-luser32 -lgdi32 -ldwmapi -lole32 -lshell32 -ladvapi32)

# --- 1. The window layer under Wine -------------------------------------------------------------------------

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
    "${system_libraries[@]}"

# A fresh Wine prefix each run; Wine's own chatter stays out of the output.
export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
xvfb-run -a -s '-screen 0 2560x1600x24' "$wine" "$work/win32_layer_check.exe" 2>/dev/null | tr -d '\r' | tee "$work/result.txt"
grep -q '^0 failure(s)$' "$work/result.txt"

# --- 2. Every source of the program's native side, with Qt ---------------------------------------------------

objects="$work/program"
rm -rf "$objects"
mkdir -p "$objects/include"
# QtKeychain's headers alone, under the folder name the sources include them by, not the whole system folder.
ln -s "$keychain_headers" "$objects/include/qt6keychain"
folders=(host platform/win32 platform/engine)
for plugin in "$source_dir"/platform/plugins/*/; do
    folders+=("platform/plugins/$(basename "$plugin")")
done

# Qt's headers are the system's, kept out of the warnings; the engine library's symbols are compiled as
# exported everywhere, so that one program holds the library and its users and every reference between them
# is an ordinary one.
qt_flags=(-std=c++20 -O0 -Wall -Wextra -Werror -DUNICODE -D_UNICODE -DRIBOLTA_ENGINE_LIBRARY
    -DRIBOLTA_PRODUCT_VERSION='"0.0.0+0"' -isystem "$qt_include" -isystem "$objects/include")
for module in QtCore QtGui QtWidgets QtNetwork QtDBus QtPrintSupport QtPdf; do
    qt_flags+=(-isystem "$qt_include/$module")
done
for folder in "${folders[@]}"; do
    qt_flags+=(-I"$source_dir/$folder")
done

# The meta-object code of every Q_OBJECT header.
sources=()
for folder in "${folders[@]}"; do
    for header in "$source_dir/$folder"/*.h; do
        if grep -q 'Q_OBJECT' "$header"; then
            generated="$objects/moc_$(basename "$header" .h).cpp"
            "$moc" "$header" -o "$generated"
            sources+=("$generated")
        fi
    done
    sources+=("$source_dir/$folder"/*.cpp)
done

# Qt's widget headers, read once into a precompiled header that every compilation takes first: most of their
# time went into reading them. The header is large and goes with the check.
trap 'rm -f "$objects/qt.h.gch"' EXIT
printf '#include <QtCore/QObject>\n#include <QtCore/QString>\n#include <QtWidgets/QWidget>\n' >"$objects/qt.h"
"$cxx" "${qt_flags[@]}" -x c++-header "$objects/qt.h" -o "$objects/qt.h.gch"

# Two compilers at a time: the check runs beside the other tests.
compile() {
    "$cxx" "${qt_flags[@]}" -include "$objects/qt.h" -c "$1" -o "$2" \
        || { echo "FAILED: $1 does not compile for Windows"; return 1; }
}
failed=0
running=()
for index in "${!sources[@]}"; do
    source=${sources[$index]}
    compile "$source" "$objects/${index}_$(basename "$source" .cpp).o" &
    running+=($!)
    if ((${#running[@]} >= 2)); then
        wait "${running[0]}" || failed=1
        running=("${running[@]:1}")
    fi
done
for pid in "${running[@]}"; do
    wait "$pid" || failed=1
done
((failed == 0))
echo "${#sources[@]} sources compiled for Windows"

# One program of all the objects. The linker names every unresolved symbol: Qt's and QtKeychain's, which their
# missing import libraries would give (classes, functions and operators of Qt are named Q..., q... and qt_...),
# and any of the program's own that nothing defines for Windows.
"$cxx" -o "$objects/program.exe" "$objects"/*.o "${system_libraries[@]}" -Wl,--no-demangle \
    >"$objects/link.txt" 2>&1 || true
grep -o "undefined reference to \`[^']*'" "$objects/link.txt" | sed "s/undefined reference to \`//; s/'\$//" \
    | sed 's/^__imp_//' | x86_64-w64-mingw32-c++filt | sort -u >"$objects/unresolved.txt" || true
sed -E 's/^(vtable for |typeinfo for |typeinfo name for |non-virtual thunk to |guard variable for )//' \
    "$objects/unresolved.txt" | grep -v -E '^[Qq]|^operator[^(]*\((const )?Q' >"$objects/missing.txt" || true
if [ -s "$objects/missing.txt" ]; then
    echo "Symbols that the Windows program needs and nothing defines for Windows:"
    cat "$objects/missing.txt"
    exit 1
fi
if grep -v -e 'undefined reference to' -e 'ld returned' -e ': in function' -e 'more undefined references' \
    "$objects/link.txt" | grep -q .; then
    echo "The link failed for another reason than the missing Qt import libraries:"
    cat "$objects/link.txt"
    exit 1
fi
echo "every symbol of the Windows program is defined, but the $(wc -l <"$objects/unresolved.txt") of Qt's DLLs"
