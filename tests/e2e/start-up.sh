#!/bin/bash
# Started where it cannot run, a program says why in one line and ends with
# 1: without a display to open (a number with no server, a stale ssh
# display, an empty or missing DISPLAY), or outside the data folder, where
# QUAV says so before it asks anything.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# In a private network no server of this machine can answer; the game's
# port is not used.
guard_port=""
. "$here/private-net.sh"
game="$1"
editor="$2"
data="$3"
free=""
for n in $(seq 500 600); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then free=":$n"; break; fi
done
[ -n "$free" ] || { echo "no free display number"; exit 1; }
out="$(mktemp)"
elsewhere="$(mktemp -d)"
trap 'rm -rf "$out" "$elsewhere"' EXIT
fail=0
# Rows: the folder, DISPLAY ("unset": none), the program, the start of its line.
while IFS='|' read -r folder display program line; do
    cd "$folder"
    if [ "$display" = unset ]; then
        timeout 20 env -u DISPLAY "$program" </dev/null >"$out" 2>&1
    else
        DISPLAY="$display" timeout 20 "$program" </dev/null >"$out" 2>&1
    fi
    rc=$?
    said="$(cat "$out")"
    echo "$(basename "$program") in $folder with DISPLAY '$display': result $rc, said: $said"
    if [ "$rc" -ne 1 ] || [ "$(wc -l <"$out")" -ne 1 ] || [[ "$said" != "$line"* ]]; then
        echo "expected result 1 and one line starting \"$line\""
        fail=1
    fi
done <<ROWS
$data|$free|$game|Tambrel: found no display
$data|localhost${free}.0|$game|Tambrel: found no display
$data||$game|Tambrel: found no display
$data|unset|$game|Tambrel: found no display
$elsewhere|$free|$game|Tambrel: the game's pictures are not in this folder; start it from the repository with ./play.sh, or with cd build/data && ../Tambrel
$elsewhere|$free|$editor|QUAV: the editor's pictures are not in this folder; start it from the repository with cd build/data && ../QUAV
ROWS
exit "$fail"
