#!/bin/bash
# Two Tambrels on two displays: one hosts (with a bot), the other joins from
# its player setup screen, plays a few seconds; the host ends the game with
# ESC, the player sees the end table until C, and both are back at the menu.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
e2e="$here/../e2e"
. "$e2e/private-net.sh"
# The second display: run again under one more Xvfb, keeping the first.
if [ -z "${HOST_DISPLAY:-}" ]; then
    HOST_DISPLAY="$DISPLAY" exec "$e2e/with-xvfb.sh" env HOST_DISPLAY="$DISPLAY" "$0" "$@"
fi
PLAYER_DISPLAY="$DISPLAY"
. "$e2e/lib.sh"
game="$1"
data="$2"
out="$(mktemp -d)"
# Allegro may hang in its exit handler once its display is gone: make sure.
stop() {
    kill "$host" "$player" 2>/dev/null
    sleep 0.5
    kill -9 "$host" "$player" 2>/dev/null
    rm -rf "$out"
}
trap stop EXIT

onHost() { DISPLAY="$HOST_DISPLAY" "$@"; }
onPlayer() { DISPLAY="$PLAYER_DISPLAY" "$@"; }
# status_lit FILE ROW: a status screen (white text on black) with text in row ROW.
status_lit() {
    [ "$(distinct_colours "$1")" -le 2 ] && [ "$(lit_pixels "$1" "$(frame_box 10 $((10 + 12 * $2)) 400 8)")" -gt 0 ]
}
# wait_until SECONDS COMMAND...: retry every 0.3 s.
wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.3
    done
}
fail() {
    echo "$1"
    [ -n "${2:-}" ] && echo "the screen showed $(distinct_colours "$2") colours"
    echo "--- host log"; cat "$out/host.log"; echo "--- player log"; cat "$out/player.log"
    exit 1
}

cd "$data"
DISPLAY="$HOST_DISPLAY" "$game" >"$out/host.log" 2>&1 &
host=$!
DISPLAY="$PLAYER_DISPLAY" "$game" >"$out/player.log" 2>&1 &
player=$!
sleep 2.5
kill -0 "$host" 2>/dev/null || fail "the host ended at once"
kill -0 "$player" 2>/dev/null || fail "the player ended at once"
onHost xdotool mousemove 640 512
onPlayer xdotool mousemove 640 512

# Host only, the first map, Chicken Fight. Watch which screen shows and
# press a key only on the screen it is meant for (an ENTER that reached the
# lobby would start the game).
game_setup_shown() { onHost shot "$out/host.png"; [ "$(lit_pixels "$out/host.png" "$(frame_box 77 724 120 8)")" -gt 0 ]; }
in_lobby() { onHost shot "$out/host.png"; status_lit "$out/host.png" 3; }
setup_or_lobby() { game_setup_shown || status_lit "$out/host.png" 3; }
# menu_shown FILE: the main menu (pictures, nothing along the bottom).
menu_shown() {
    [ "$(distinct_colours "$1")" -gt 20 ] && [ "$(lit_pixels "$1" "$(frame_box 0 690 1024 70)")" -eq 0 ]
}
# advance SECONDS GOAL FROM KEY...: until GOAL holds, press KEY while FROM
# holds (a busy machine can miss a key: press again, but only on the screen
# it is meant for).
advance() {
    local end=$((SECONDS + $1))
    until $2; do
        [ "$SECONDS" -lt "$end" ] || return 1
        if $3; then "${@:4}"; fi
        sleep 1
    done
}
host_menu_now() { onHost shot "$out/host.png"; menu_shown "$out/host.png"; }
advance 15 setup_or_lobby host_menu_now onHost press Return || fail "the host shows no game setup screen" "$out/host.png"
advance 15 in_lobby game_setup_shown onHost press Return || fail "the host shows no lobby" "$out/host.png"
echo "the host's lobby listens"

# The player: join from the menu, confirm the player setup screen as it is
# (the empty address becomes 127.0.0.1).
player_on_join() { onPlayer shot "$out/player.png"; [ "$(menu_selection "$out/player.png")" -eq 1 ]; }
for _ in $(seq 1 20); do
    player_on_join && break
    onPlayer tap Down
done
player_on_join || fail "the player's menu cursor never reached Join" "$out/player.png"
setup_shown() { [ "$(distinct_colours "$out/player.png")" -gt 20 ] && ! menu_shown "$out/player.png"; }
waiting() { status_lit "$out/player.png" 4; }
setup_or_waiting() { onPlayer shot "$out/player.png"; setup_shown || waiting; }
player_menu_now() { onPlayer shot "$out/player.png"; menu_shown "$out/player.png"; }
player_setup_now() { onPlayer shot "$out/player.png"; setup_shown; }
player_waits() { onPlayer shot "$out/player.png"; waiting; }
advance 15 setup_or_waiting player_menu_now onPlayer press Return || fail "no player setup screen" "$out/player.png"
advance 15 player_waits player_setup_now onPlayer press Return || fail "the player is not waiting for the start" "$out/player.png"
joined() { onHost shot "$out/host.png"; status_lit "$out/host.png" 4; }
wait_until 5 joined || fail "the host never showed the player" "$out/host.png"
echo "the player waits in the lobby"

# A bot, then the start.
onHost press 1
onHost press Return
playing() {
    onPlayer shot "$out/player.png"
    [ "$(distinct_colours "$out/player.png")" -gt 50 ] && ! menu_shown "$out/player.png"
}
wait_until 10 playing || fail "the player shows no game" "$out/player.png"
echo "the player shows the game ($(distinct_colours "$out/player.png") colours)"
onPlayer press d
onPlayer press space
sleep 2
kill -0 "$player" 2>/dev/null || fail "the player ended during the game"

# The host ends the game (a bot may have won already: ESC is then harmless).
onHost press Escape
host_menu() { onHost shot "$out/host.png"; menu_shown "$out/host.png" && [ "$(menu_selection "$out/host.png")" -eq 0 ]; }
wait_until 10 host_menu || fail "the host did not return to the menu" "$out/host.png"

# The player shows the end table until C, then the menu. The table is a
# black box whose foot holds only "Press C to Continue".
table_shown() {
    onPlayer shot "$out/player.png"
    [ "$(lit_pixels "$out/player.png" "$(frame_box 257 565 150 8)")" -gt 0 ] &&
        [ "$(lit_pixels "$out/player.png" "$(frame_box 430 566 330 8)")" -eq 0 ]
}
wait_until 10 table_shown || fail "the player shows no end table" "$out/player.png"
sleep 1
table_shown || fail "the player left the end table without C" "$out/player.png"
player_menu() {
    onPlayer shot "$out/player.png"
    menu_shown "$out/player.png" && [ "$(menu_selection "$out/player.png")" -eq 0 ]
}
advance 15 player_menu table_shown onPlayer press c || fail "the player did not return to the menu" "$out/player.png"
kill -0 "$host" 2>/dev/null || fail "the host ended"
kill -0 "$player" 2>/dev/null || fail "the player ended"
echo "host and player are back at the menu"
if grep -q "Sanitizer" "$out/host.log" "$out/player.log"; then fail "a sanitizer spoke"; fi
