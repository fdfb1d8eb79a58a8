#!/bin/bash
# Without a display to open (a number with no server, a stale ssh display,
# an empty or missing DISPLAY) the game says so in one line and ends with 1.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# In a private network no server of this machine can answer; the game's
# port is not used.
guard_port=""
. "$here/private-net.sh"
game="$1"
data="$2"
free=""
for n in $(seq 500 600); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then free=":$n"; break; fi
done
[ -n "$free" ] || { echo "no free display number"; exit 1; }
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
cd "$data"
fail=0
for display in "$free" "localhost${free}.0" "" unset; do
    if [ "$display" = unset ]; then
        timeout 20 env -u DISPLAY "$game" >"$out" 2>&1
    else
        DISPLAY="$display" timeout 20 "$game" >"$out" 2>&1
    fi
    rc=$?
    echo "DISPLAY '$display': result $rc, said: $(cat "$out")"
    if [ "$rc" -ne 1 ] || [ "$(wc -l <"$out")" -ne 1 ] || ! grep -q "^Tambrel: found no display" "$out"; then
        echo "expected result 1 and one line saying that no display was found"
        fail=1
    fi
done
exit "$fail"
