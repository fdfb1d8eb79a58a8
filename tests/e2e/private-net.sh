# Sourced first by the tests that use the game's fixed port, with the test's
# own arguments: where a private network is to be had, the test runs again
# in one, so that no other Tambrel on this machine takes part. Loopback must
# come up there, or the test stops and says why.
if [ -z "${TAMBREL_NETNS:-}" ] && unshare -n true 2>/dev/null; then
    exec env TAMBREL_NETNS=1 unshare -n "$0" "$@"
fi
if [ "${TAMBREL_NETNS:-}" = 1 ]; then
    export TAMBREL_NETNS=2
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
fi
