#!/usr/bin/env bash
# Installs what is missing, builds and starts Vexaro.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/cmake/setup.sh"
exec "$root/build/app/vexaro/Vexaro" "$@"
