#!/bin/sh
# Regenerates ../gdi_regions.txt by running gdiprobe under Wine, then checks
# the observed rules (check_rules.py) against it.
# Needs: wine64 and gcc-mingw-w64-x86-64 (Debian packages), /usr/bin/python3.
# Wine is only a reference generator here: nothing of it enters the build.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../gdi_regions.txt"
work=$(mktemp -d /tmp/gdiprobe.XXXXXX)
trap 'rm -rf "$work"' EXIT

x86_64-w64-mingw32-gcc -O2 -Wall -o "$work/gdiprobe.exe" "$here/gdiprobe.c" -lgdi32

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine64
unset DISPLAY WAYLAND_DISPLAY
export WINEDEBUG=-all WINEPREFIX="$work/prefix" WINEDLLOVERRIDES="mscoree,mshtml="

/usr/bin/python3 "$here/gen_cases.py" > "$work/cases.txt"
grep -v '^#' "$work/cases.txt" | tac > "$work/reversed.txt"
grep -v '^#' "$work/cases.txt" | sort -R --random-source="$here/gen_cases.py" > "$work/shuffled.txt"

# Four runs that leave different garbage behind: results that differ between
# them come from memory Wine's region code never wrote.
probe() { "$wine" "$work/gdiprobe.exe" "$@" | tr -d '\r'; }
MALLOC_PERTURB_=85 probe < "$work/cases.txt" > "$work/run1.txt"
MALLOC_PERTURB_=170 probe < "$work/reversed.txt" > "$work/run2.txt"
probe < "$work/shuffled.txt" > "$work/run3.txt"
probe --poison < "$work/cases.txt" > "$work/run4.txt"

{
    echo "# GDI region reference data: <call> : <l,t,r,b rects from GetRegionData> or empty."
    echo "# Made by tests/data/gdiprobe/make-data.sh with $("$wine" --version 2>/dev/null || echo wine)."
    echo "# Compare covered pixels, not rectangle lists: the bands are not always merged."
    /usr/bin/python3 "$here/merge_runs.py" "$work/run1.txt" "$work/run2.txt" "$work/run3.txt" "$work/run4.txt"
} > "$out"
wineserver_bin=/usr/lib/wine/wineserver64
[ -x "$wineserver_bin" ] || wineserver_bin=wineserver
WINEPREFIX="$work/prefix" "$wineserver_bin" -w 2>/dev/null || true
echo "wrote $out ($(grep -vc '^#' "$out") cases, $(grep -c '^# unreliable' "$out") unreliable)"
/usr/bin/python3 "$here/check_rules.py" "$out"
