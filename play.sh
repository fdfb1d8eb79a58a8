#!/bin/bash
# Installs what is missing, builds the game, the editor and their data folder,
# and starts Tambrel in it. The tests and benchmarks are built by ./test.sh.
set -eu
root="$(cd "$(dirname "$0")" && pwd)"
. "$root/scripts/setup.sh"
if [ -z "${DISPLAY:-}" ]; then
    echo "Tambrel needs a graphical display, and DISPLAY is not set." >&2
    echo "Run ./play.sh from a desktop session." >&2
    exit 1
fi
ensure_packages
build_targets "$root/build" "Tambrel QUAV data" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$root/build/data"
exec ../Tambrel
