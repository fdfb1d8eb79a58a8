#!/bin/bash
# Hosting without playing: a plain TCP player joins the lobby, the host adds
# a bot and starts; the player gets its welcome, the roster and frames, and
# after the host's ESC the final scores; the host returns to the main menu.
set -u
# The host may end the game (and close) first: a write then fails, not kills.
trap '' PIPE
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/private-net.sh"
. "$here/lib.sh"
game="$1"
data="$2"
out="$(mktemp -d)"
trap 'exec 3<&- 3>&- 2>/dev/null; kill -9 "$pid" 2>/dev/null; rm -rf "$out"' EXIT

cd "$data"
"$game" >"$out/log" 2>&1 &
pid=$!
sleep 2.5
kill -0 "$pid" 2>/dev/null || { echo "the game ended at once:"; cat "$out/log"; exit 1; }
xdotool mousemove 640 512
sleep 0.2

connect_to_lobby || { echo "no lobby listening"; exit 1; }
printf 'Eve\n255\n0\n0\n' >&3
for k in 1 2 3; do
    IFS= read -r -t 10 -u 3 "welcome$k" || { echo "no welcome message"; exit 1; }
done
echo "welcome: $welcome1 / $welcome2 / $welcome3"
[ "$welcome2" = 0 ] || { echo "the first player is not wizard 0"; exit 1; }
[ "$welcome3" = 0 ] || { echo "the game type is not Chicken Fight"; exit 1; }
grep -qx "$welcome1" maps/maps.txt || { echo "the welcome names no listed map"; exit 1; }

sleep 0.5
press 1             # a bot, Bursar 2 (held for a pass or two)
sleep 0.5
press Return        # start
IFS= read -r -t 10 -u 3 count || { echo "no start message"; exit 1; }
IFS= read -r -t 5 -u 3 name0
echo "roster: $count wizards, the first $name0"
[ "$count" -ge 2 ] || { echo "the roster lacks the bot"; exit 1; }
[ "$name0" = Eve ] || { echo "the roster does not begin with the player"; exit 1; }
for _ in 1 2 3; do IFS= read -r -t 5 -u 3 _; done
IFS= read -r -t 5 -u 3 name1
[ "$name1" = "Bursar 2" ] || { echo "the second wizard is '$name1', not Bursar 2"; exit 1; }

# From here on a reader keeps the stream, so nothing waits unread when the
# host closes. The player sends its input for a second; with one point to
# win the bots may end the game themselves meanwhile.
cat <&3 >"$out/stream" &
reader=$!
for _ in $(seq 1 20); do
    printf '0\n1\n0\n0\n0\n1\n' >&3 2>/dev/null || break
    sleep 0.05
done
press Escape
final=0
for _ in $(seq 1 100); do
    if grep -qx x "$out/stream"; then final=1; break; fi
    sleep 0.1
done
[ "$final" = 1 ] || { echo "no final scores"; exit 1; }
echo "final scores arrived after $(grep -cx q "$out/stream") frames"
[ "$(grep -cx q "$out/stream")" -ge 1 ] || { echo "no frame came before the final scores"; exit 1; }
kill "$reader" 2>/dev/null
exec 3<&- 3>&-

# Back at the main menu, cursor on the first item.
sleep 2.5
shot "$out/menu.png"
[ "$(menu_selection "$out/menu.png")" -eq 0 ] || { echo "the host did not return to the menu"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the game ended"; cat "$out/log"; exit 1; }
echo "host-only game ran from lobby to menu"
