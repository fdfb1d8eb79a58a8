#!/bin/bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each one on its
# seeds and its growing corpus (build-fuzz/corpus/<target>/).
#   ./fuzz.sh                      every target for its CI time
#   ./fuzz.sh --time 3600          every target for an hour
#   ./fuzz.sh --runs 10000000 picture_fuzz
#                                  one target for ten million inputs
# A finding (crash, hang, sanitizer report) stops the run with a failure and
# leaves the input in build-fuzz/findings/.
set -eu
root="$(cd "$(dirname "$0")" && pwd)"
. "$root/scripts/setup.sh"
ensure_packages "${play_packages[@]}" "${fuzz_packages[@]}"

time_limit=""
runs=""
only=()
while [ $# -gt 0 ]; do
    case "$1" in
        --time) time_limit="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
        *) only+=("$1"); shift ;;
    esac
done

dir="$root/build-fuzz"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
CC=clang CXX=clang++ build_tree "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAMBREL_FUZZ=ON -DTAMBREL_TESTS=OFF -DTAMBREL_BENCH=OFF

list="$dir/tests/fuzz/targets.txt"
mkdir -p "$dir/corpus" "$dir/findings"
ran=0
while read -r name seconds seeds; do
    [ -n "$name" ] || continue
    if [ "${#only[@]}" -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then
        continue
    fi
    limit=(-max_total_time="${time_limit:-$seconds}")
    [ -n "$runs" ] && limit=(-runs="$runs")
    corpus="$dir/corpus/$name"
    mkdir -p "$corpus"
    existing=()
    for s in $seeds; do [ -d "$s" ] && existing+=("$s"); done
    echo "== $name: ${limit[*]}"
    (cd "$dir/findings" && "$dir/tests/fuzz/$name" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$dir/findings/$name-" -print_final_stats=1 "$corpus" "${existing[@]}")
    ran=$((ran + 1))
done < "$list"
[ "$ran" -gt 0 ] || { echo "fuzz.sh: no fuzz target matched" >&2; exit 1; }
echo "fuzz.sh: $ran target(s) ran with no finding"
