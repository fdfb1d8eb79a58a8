#!/bin/bash
# Installs what is missing, builds, and starts Tambrel in its data folder.
set -eu
root="$(cd "$(dirname "$0")" && pwd)"
. "$root/scripts/setup.sh"
ensure_packages
build_tree "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -z "${DISPLAY:-}" ]; then
    echo "Tambrel is built, but there is no graphical display (DISPLAY is not set)." >&2
    echo "Run ./play.sh from a desktop session." >&2
    exit 1
fi
cd "$root/build/data"
exec ../Tambrel
