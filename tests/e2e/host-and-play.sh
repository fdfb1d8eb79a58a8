#!/bin/bash
# Hosting and playing alone with a bot: menu, game setup, player setup, the
# lobby with the host's own line and the bot's, a few seconds of play, ESC,
# the end table until C, the menu again, and a clean quit.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/private-net.sh"
. "$here/lib.sh"
game="$1"
data="$2"
out="$(mktemp -d)"
stop() {
    kill "$pid" 2>/dev/null
    sleep 0.5
    kill -9 "$pid" 2>/dev/null
    rm -rf "$out"
}
trap stop EXIT

fail() {
    echo "$1"
    [ -f "$out/s.png" ] && echo "the screen showed $(distinct_colours "$out/s.png") colours"
    echo "--- log"; cat "$out/log"
    exit 1
}
now() { shot "$out/s.png"; }
# status_lit ROW: a status screen (white text on black) with text in row ROW.
status_lit() {
    [ "$(distinct_colours "$out/s.png")" -le 2 ] &&
        [ "$(lit_pixels "$out/s.png" "$(frame_box 10 $((10 + 12 * $1)) 400 8)")" -gt 0 ]
}
lit() { [ "$(lit_pixels "$out/s.png" "$(frame_box "$@")")" -gt 0 ]; }
menu_now() { now; [ "$(distinct_colours "$out/s.png")" -gt 20 ] && ! lit 0 690 1024 70; }
game_setup_now() { now; lit 77 724 120 8; }
player_setup_now() { now; lit 130 695 100 8 && ! lit 77 724 120 8; }
lobby_now() { now; status_lit 4; }
bot_added() { now; status_lit 5; }
# The end table: a black box whose foot holds only "Press C to Continue".
table_shown() { lit 257 565 150 8 && ! lit 430 566 330 8; }
table_now() { now; table_shown; }
playing() { now; [ "$(distinct_colours "$out/s.png")" -gt 50 ] && ! table_shown; }
# advance SECONDS GOAL FROM KEY: until GOAL holds, press KEY while FROM
# holds (a missed key is pressed again, but only on its own screen).
advance() {
    local end=$((SECONDS + $1))
    until $2; do
        [ "$SECONDS" -lt "$end" ] || return 1
        if $3; then press "$4"; fi
        sleep 0.5
    done
}
cursor_to() {
    for _ in $(seq 1 20); do
        now
        [ "$(menu_selection "$out/s.png")" -eq "$1" ] && return 0
        tap Down
    done
    return 1
}

cd "$data"
"$game" >"$out/log" 2>&1 &
pid=$!
sleep 2.5
kill -0 "$pid" 2>/dev/null || fail "the game ended at once"
xdotool mousemove 640 512
sleep 0.2

cursor_to 2 || fail "the menu cursor never reached Host and Play"
advance 15 game_setup_now menu_now Return || fail "no game setup screen"
advance 15 player_setup_now game_setup_now Return || fail "no player setup screen"
advance 15 lobby_now player_setup_now Return || fail "no lobby with the host's own line"
echo "the lobby shows the host"
advance 10 bot_added lobby_now 1 || fail "the bot was not added"
advance 10 playing bot_added Return || fail "the game did not start"
echo "playing ($(distinct_colours "$out/s.png") colours)"
press d
press space
press f
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the game ended during play"

# With one point to win the bot may have won already: ESC is then harmless.
advance 10 table_now playing Escape || fail "no end table"
sleep 1
table_now || fail "the end table went without C"
advance 15 menu_now table_now c || fail "C did not return to the menu"
[ "$(menu_selection "$out/s.png")" -eq 0 ] || fail "the menu cursor is not on the first item"
echo "back at the menu"

cursor_to 3 || fail "the menu cursor never reached Quit"
press Return
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not quit"
wait "$pid"
rc=$?
grep -q "Sanitizer" "$out/log" && fail "a sanitizer spoke"
echo "exit code $rc"
[ "$rc" -eq 0 ]
