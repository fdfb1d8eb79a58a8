#!/bin/bash
# The tests on the game's port run in a private network with loopback up,
# made either way (network namespace, or user namespace with one), and say
# plainly when they cannot bring it up; without a private network they
# refuse a port another program listens on, and never connect to it.
set -u
# The probe may run with a PATH that lacks dirname.
export here="${here:-$(cd "$(dirname "$0")" && pwd)}"
if [ "${1:-}" = probe ]; then
    export outside="${outside:-$(readlink /proc/self/ns/net) $(readlink /proc/self/ns/user)}"
    . "$here/private-net.sh"
    echo "from $outside to $(readlink /proc/self/ns/net) $(readlink /proc/self/ns/user)"
    ip -o link show lo 2>/dev/null | grep -q '[<,]UP[,>]' && echo "loopback up"
    exit 0
fi

if [ "${1:-}" = busy-port ]; then
    fail=0
    . "$here/private-net.sh"
    # Reports, once its input ends, whether a connection ever came.
    coproc listener {
        exec perl -MIO::Socket::INET -e '
            my $s = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 35212,
                                          Listen => 1, ReuseAddr => 1) or die "cannot listen: $!\n";
            $| = 1;
            print "listening\n";
            1 while <STDIN>;
            my $in = ""; vec($in, fileno($s), 1) = 1;
            print select($in, undef, undef, 0) > 0 ? "connected\n" : "untouched\n";'
    }
    IFS= read -r -t 10 -u "${listener[0]}" ready
    [ "${ready:-}" = listening ] || { echo "the listener did not start"; exit 1; }
    said="$(env -u TAMBREL_NETNS -u outside PATH="$bin/no-way:$PATH" "$0" probe)"
    rc=$?
    echo "port taken, no private network: result $rc, \"$said\""
    if [ "$rc" -ne 1 ] || [ "$(echo "$said" | wc -l)" -ne 1 ] ||
        ! echo "$said" | grep -q "^port 35212 is in use by another program"; then
        echo "a taken port went unreported"
        fail=1
    fi
    to_listener="${listener[1]}"
    exec {to_listener}>&-
    IFS= read -r -t 10 -u "${listener[0]}" verdict
    wait "$listener_PID"
    echo "the listener: ${verdict:-no word}"
    [ "${verdict:-}" = untouched ] || { echo "the probe connected to the other program"; fail=1; }

    said="$(env -u TAMBREL_NETNS -u outside PATH="$bin/no-way:$PATH" "$0" probe)"
    rc=$?
    echo "port free, no private network: result $rc, \"$said\""
    net="$(readlink /proc/self/ns/net)"
    read -r _ from_net _ _ to_net _ <<<"$(echo "$said" | grep "^from ")"
    if [ "$rc" -ne 0 ] || ! echo "$said" | grep -q "^no private network can be made here" ||
        [ "${from_net:-}" != "$net" ] || [ "${to_net:-}" != "$net" ]; then
        echo "without a private network the test did not run on the network it had"
        fail=1
    fi
    exit "$fail"
fi

fail=0
bin="$(mktemp -d)"
trap 'rm -rf "$bin"' EXIT
real_unshare="$(command -v unshare)"
# Stand-ins for unshare, each leaving one way or none.
mkdir "$bin/root-way" "$bin/user-way" "$bin/no-way"
printf '#!/bin/bash\nfor a in "$@"; do case "$a" in -r|--map-root-user) exit 1 ;; esac; done\nexec %q "$@"\n' \
    "$real_unshare" >"$bin/root-way/unshare"
printf '#!/bin/bash\nfor a in "$@"; do case "$a" in -r|--map-root-user) exec %q "$@" ;; esac; done\nexit 1\n' \
    "$real_unshare" >"$bin/user-way/unshare"
printf '#!/bin/bash\nexit 1\n' >"$bin/no-way/unshare"
chmod +x "$bin"/*/unshare

# check_way NAME USERS [COMMAND...]: the probe run by COMMAND moves into a
# network of its own with loopback up; its user namespace changes when
# USERS is "new" and stays when "same".
check_way() {
    local name="$1" users="$2"
    shift 2
    local said
    said="$("$@" env -u TAMBREL_NETNS -u outside PATH="$bin/$name:$PATH" "$0" probe)"
    echo "$name: $said"
    local from_net from_user to_net to_user
    read -r _ from_net from_user _ to_net to_user <<<"$(echo "$said" | grep "^from ")"
    if [ -z "${to_net:-}" ] || [ "$to_net" = "$from_net" ]; then
        echo "$name: the test did not move into a private network"
        fail=1
    elif [ "$users" = new ] && [ "$to_user" = "$from_user" ]; then
        echo "$name: the private network is not in a user namespace of its own"
        fail=1
    elif [ "$users" = same ] && [ "$to_user" != "$from_user" ]; then
        echo "$name: a user namespace was made where none was needed"
        fail=1
    fi
    echo "$said" | grep -qx "loopback up" || { echo "$name: loopback is not up in the private network"; fail=1; }
}

ways=0
if unshare -n true 2>/dev/null; then
    check_way root-way same
    ways=$((ways + 1))
elif unshare -r unshare -n true 2>/dev/null; then
    # Not root: as root of a user namespace, the same way in.
    check_way root-way same unshare -r
    ways=$((ways + 1))
else
    echo "root-way: cannot be tried here"
fi
if unshare -r -n true 2>/dev/null; then
    check_way user-way new
    ways=$((ways + 1))
else
    echo "user-way: cannot be tried here"
fi
[ "$ways" -gt 0 ] || { echo "no private network can be made here"; exit 77; }

# Without ip and ifconfig: one plain line naming the package, and result 1.
mkdir "$bin/bare"
ln -s "$real_unshare" "$(command -v env)" "$(type -P true)" "$(command -v readlink)" "$bin/bare/"
said="$(env -u TAMBREL_NETNS PATH="$bin/bare" "$0" probe)"
rc=$?
echo "without ip and ifconfig: result $rc, \"$said\""
if [ "$rc" -ne 1 ] || [ "$(echo "$said" | wc -l)" -ne 1 ] || ! echo "$said" | grep -q "iproute2"; then
    echo "a private network without loopback went unreported"
    fail=1
fi

# Without any private network, in a network of this test's own: while a
# listener holds the port the probe stops at once with one line and never
# connects; once the port is free it runs, on the network it was given.
bin="$bin" "$0" busy-port || fail=1
exit "$fail"
