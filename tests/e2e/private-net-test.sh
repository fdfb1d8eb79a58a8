#!/bin/bash
# The tests on the game's port run in a private network with loopback up,
# and say plainly when they cannot bring it up.
set -u
# The probe may run with a PATH that lacks dirname.
export here="${here:-$(cd "$(dirname "$0")" && pwd)}"
if [ "${1:-}" = probe ]; then
    . "$here/private-net.sh"
    echo "network $(readlink /proc/self/ns/net)"
    ip -o link show lo 2>/dev/null | grep -q '[<,]UP[,>]' && echo "loopback up"
    exit 0
fi
unshare -n true 2>/dev/null || { echo "no private network can be made here"; exit 77; }

fail=0
outside="$(readlink /proc/self/ns/net)"
inside="$("$0" probe)"
echo "$inside"
if ! echo "$inside" | grep -q "^network " || echo "$inside" | grep -qF "network $outside"; then
    echo "the test did not move into a private network"
    fail=1
fi
echo "$inside" | grep -qx "loopback up" || { echo "loopback is not up in the private network"; fail=1; }

# Without ip and ifconfig: one plain line naming the package, and result 1.
bin="$(mktemp -d)"
trap 'rm -rf "$bin"' EXIT
ln -s "$(command -v unshare)" "$(command -v env)" "$(type -P true)" "$bin/"
said="$(PATH="$bin" "$0" probe)"
rc=$?
echo "without ip and ifconfig: result $rc, \"$said\""
if [ "$rc" -ne 1 ] || [ "$(echo "$said" | wc -l)" -ne 1 ] || ! echo "$said" | grep -q "iproute2"; then
    echo "a private network without loopback went unreported"
    fail=1
fi
exit "$fail"
