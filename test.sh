#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then checks that the
# tests left the work tree as they found it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
unset VEXARO_TARGETS # everything, tests included
source "$root/cmake/setup.sh"

tila() { git -C "$root" status --porcelain --untracked-files=all; }
git_puu=0
git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 && git_puu=1
ennen=""
[ "$git_puu" -eq 1 ] && ennen=$(tila)

cd "$root/build"
tulos=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${VEXARO_JOBS:-$(nproc)}" "$@" || tulos=$?

if [ "$git_puu" -eq 1 ]; then
    jaljet=$(comm -13 <(printf '%s\n' "$ennen" | sort) <(tila | sort) | sed '/^$/d')
    if [ -n "$jaljet" ]; then
        echo "The tests left these in the work tree:" >&2
        printf '%s\n' "$jaljet" >&2
        [ "$tulos" -ne 0 ] || tulos=1
    fi
fi
exit "$tulos"
