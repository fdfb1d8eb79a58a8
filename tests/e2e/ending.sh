#!/bin/bash
# The game ends at once, its port closed, when its display goes away or when
# it gets SIGTERM or SIGINT: at the menu and in the lobby with a player
# connected. Each case runs under a display of its own.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/private-net.sh"
game="$1"
data="$2"

if [ "${3:-}" != case ]; then
    fail=0
    for c in "display menu" "display lobby" \
             "TERM menu" "INT menu" "TERM lobby" "INT lobby"; do
        "$here/with-xvfb.sh" "$0" "$game" "$data" case $c || fail=1
    done
    exit "$fail"
fi
# One case: what ends the game (display, TERM or INT) and where it stands.
ender="$4"
state="$5"
trap '' PIPE
. "$here/lib.sh"
out="$(mktemp -d)"
trap 'exec 3<&- 3>&- 2>/dev/null; kill -9 "$pid" 2>/dev/null; rm -rf "$out"' EXIT
fail() {
    echo "$ender in the $state: $1"
    echo "--- log"; cat "$out/log"
    exit 1
}

cd "$data"
# Started with job control, so that the game does not inherit SIGINT ignored.
set -m
"$game" >"$out/log" 2>&1 &
pid=$!
set +m
sleep 2.5
kill -0 "$pid" 2>/dev/null || fail "the game ended at once"
if [ "$state" = lobby ]; then
    connect_to_lobby || fail "no lobby listening"
    sleep 0.5
fi

case "$ender" in
    display)
        # The menu redrawing all the while: the display may go in mid-drawing.
        if [ "$state" = menu ]; then
            (while xdotool key --delay 20 Down Down Down Down 2>/dev/null; do :; done) &
            sleep 0.5
        fi
        kill "$XVFB_PID"
        ;;
    *) kill -s "$ender" "$pid" ;;
esac
start=$(date +%s%N)
while kill -0 "$pid" 2>/dev/null && [ $(( $(date +%s%N) - start )) -lt 5000000000 ]; do sleep 0.05; done
took=$(( ($(date +%s%N) - start) / 1000000 ))
kill -0 "$pid" 2>/dev/null && fail "the game still runs after ${took} ms"
wait "$pid"
rc=$?
echo "$ender in the $state: ended after ${took} ms with result $rc"
[ "$took" -le 1500 ] || fail "the game took ${took} ms to end"
grep -q "Sanitizer" "$out/log" && fail "a sanitizer spoke"
if [ "$state" = lobby ]; then
    IFS= read -r -t 2 -u 3 _
    [ $? -le 128 ] || fail "the player's connection stayed open"
    exec 3<&- 3>&-
    if exec 3<>/dev/tcp/127.0.0.1/35212; then fail "the port still listens"; fi 2>/dev/null
fi
exit 0
