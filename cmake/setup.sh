#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

missing=()
while read -r pkg; do
    [ -z "$pkg" ] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$root/cmake/packages.txt"

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build="$root/build"
# A build folder made for another folder (this tree copied or moved with its
# build/) would rebuild that folder's sources: start a fresh one here.
cache="$build/CMakeCache.txt"
if [ -f "$cache" ]; then
    made_for=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    if [ "$(cd "$made_for" 2>/dev/null && pwd -P)" != "$(cd "$root" && pwd -P)" ]; then
        echo "build/ was made for ${made_for:-another folder}: starting a fresh build folder here."
        rm -rf "$build"
    fi
fi
if [ ! -f "$build/build.ninja" ]; then
    # The compile cache is set up by the build itself (CMakeLists.txt).
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# VEXARO_TARGETS (blank-separated) builds only those targets; unset, all.
# VEXARO_JOBS caps the parallel compiles on a shared machine; unset, one a core.
jobs=${VEXARO_JOBS:-$(nproc)}
read -r -a targets <<< "${VEXARO_TARGETS:-}"
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"
else
    cmake --build "$build" --parallel "$jobs"
fi
