# Sourced first by the tests that use the game's fixed port, with the test's
# own arguments: the test runs again in a private network, so that no other
# Tambrel on this machine takes part. Root makes one with `unshare -n`,
# anyone else in a user namespace of their own (`unshare -r -n`). Loopback
# must come up there, or the test stops and says why. Where no private
# network can be had, the test runs on this machine's network, but stops
# at once while another program listens on the port (guard_port, 35212 unless
# the test sets it; empty for a test that listens on none).
case "${TAMBREL_NETNS:-}" in
"")
    if unshare -n true 2>/dev/null; then
        exec env TAMBREL_NETNS=1 unshare -n "$0" "$@"
    elif unshare -r -n true 2>/dev/null; then
        exec env TAMBREL_NETNS=1 unshare -r -n "$0" "$@"
    fi
    export TAMBREL_NETNS=shared
    guard_port="${guard_port-35212}"
    why="no private network can be made here (unshare -n and unshare -r -n fail)"
    if [ -n "$guard_port" ]; then
        # Read the listening sockets, never connect: another program's
        # lobby must not see the test.
        printf -v port_hex ':%04X' "$guard_port"
        for table in /proc/net/tcp /proc/net/tcp6; do
            [ -r "$table" ] || continue
            while read -r _ local _ state _; do
                if [ "$state" = 0A ] && [ "${local%"$port_hex"}" != "$local" ]; then
                    echo "port $guard_port is in use by another program, and $why: end that program" \
                         "(a hosted Tambrel game, for one) and run the test again"
                    exit 1
                fi
            done <"$table"
        done
    fi
    echo "$why: the test runs on this machine's network"
    ;;
1)
    export TAMBREL_NETNS=private
    if command -v ip >/dev/null 2>&1; then
        bring_up=(ip link set lo up)
    elif command -v ifconfig >/dev/null 2>&1; then
        bring_up=(ifconfig lo up)
    else
        echo "cannot bring up loopback in the private network: neither ip nor ifconfig is installed" \
             "(apt-get install iproute2)"
        exit 1
    fi
    net_error="$("${bring_up[@]}" 2>&1)" || {
        echo "cannot bring up loopback in the private network: $net_error"
        exit 1
    }
    ;;
esac
