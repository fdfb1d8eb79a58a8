#!/bin/bash
# Test binaries write into a scratch folder under TMPDIR: after each has run
# (pairs of binary and test filter), nothing of it may be left there. Under a
# TMPDIR that does not exist the same run must fail, which shows that it does
# make its folder there.
set -u
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0
while [ "$#" -ge 2 ]; do
    binary="$1"
    filter="$2"
    shift 2
    if TMPDIR="$tmp/none" "$binary" --gtest_filter="$filter" >/dev/null 2>&1; then
        echo "$(basename "$binary") $filter made no scratch folder under TMPDIR"
        fail=1
    fi
    if ! log="$(TMPDIR="$tmp" "$binary" --gtest_filter="$filter" 2>&1)"; then
        echo "$(basename "$binary") $filter failed:"
        echo "$log"
        fail=1
        continue
    fi
    ran="$(echo "$log" | sed -n -E 's/^\[ +PASSED +\] ([0-9]+) tests?.*/\1/p')"
    [ "${ran:-0}" -gt 0 ] || { echo "$(basename "$binary") $filter ran no test"; fail=1; }
    left="$(ls -A "$tmp")"
    if [ -n "$left" ]; then
        echo "$(basename "$binary") $filter left: $left"
        rm -rf "${tmp:?}"/*
        fail=1
    else
        echo "$(basename "$binary") $filter: $ran tests, nothing left"
    fi
done
exit "$fail"
