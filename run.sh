#!/usr/bin/env bash
# Installs what is missing, builds and starts Vexaro. On the first run it
# also makes this user's installation (registry values, the companies, base
# data and settings folders under ~/.local/share/Vexaro) unless one exists.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/cmake/setup.sh"
"$root/build/app/VexaroAsennus" "$root/build/app" "$root/resources"
exec "$root/build/app/Vexaro" "$@"
