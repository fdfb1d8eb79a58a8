#!/bin/bash
# Installs what is missing, builds, and runs every test.
#   ./test.sh             the normal build in build/
#   ./test.sh --sanitize  once more with AddressSanitizer and UBSan in build-asan/
set -eu
root="$(cd "$(dirname "$0")" && pwd)"
. "$root/scripts/setup.sh"
ensure_packages "${play_packages[@]}" "${test_packages[@]}"
dir="$root/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBREL_TESTS=ON -DTAMBREL_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
    dir="$root/build-asan"
    options+=(-DTAMBREL_SANITIZE=ON -DTAMBREL_BENCH=OFF)
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
fi
build_tree "$dir" "${options[@]}"
cd "$dir"
ctest --output-on-failure -j"$(nproc)"
