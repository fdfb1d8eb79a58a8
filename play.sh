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
ensure_packages "${play_packages[@]}"
# Without the tests' tools the tests cannot be configured: ./test.sh turns
# them on again in the same tree.
build_targets "$root/build" "Tambrel QUAV data" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAMBREL_TESTS=OFF -DTAMBREL_BENCH=OFF
cd "$root/build/data"
exec ../Tambrel
