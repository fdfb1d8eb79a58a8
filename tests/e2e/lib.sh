# Helpers for the end-to-end tests; sourced under with-xvfb.sh.

# press KEY: hold a key across the program's 100 ms poll.
press() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.15
}

# tap KEY: a hold shorter than one poll; a loop sees it once or not at all,
# so a test that watches the screen can step one item at a time.
tap() {
    xdotool keydown "$1"
    sleep 0.06
    xdotool keyup "$1"
    sleep 0.15
}

# shot FILE: the whole root window as PNG.
shot() {
    xwd -root -silent | convert xwd:- "$1"
}

# distinct_colours FILE: how many colours the picture holds.
distinct_colours() {
    convert "$1" -format '%k' info:
}

# connect_to_lobby: from the main menu, the first item (host only), then the
# game setup screen's first map in Chicken Fight, until the lobby listens;
# fd 3 is then a connection to it. One hold may carry through both screens,
# so confirm again only while no lobby listens.
connect_to_lobby() {
    press Return
    local attempt
    for attempt in $(seq 1 40); do
        if exec 3<>/dev/tcp/127.0.0.1/35212; then return 0; fi 2>/dev/null
        [ "$attempt" -eq 10 ] && press Return
        sleep 0.25
    done
    return 1
}

# wait_for_window NAME: until a window of that name exists, or fail.
wait_for_window() {
    for _ in $(seq 1 100); do
        if xdotool search --name "$1" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}

# frame_box X Y W H: the geometry of a 1024 x 768 frame rectangle on the
# 1280 x 1024 screen (the frame is shown 1280 x 960 at (0, 32)).
frame_box() {
    local x=$(( $1 * 5 / 4 )) y=$(( 32 + $2 * 5 / 4 )) w=$(( $3 * 5 / 4 )) h=$(( $4 * 5 / 4 ))
    echo "${w}x${h}+${x}+${y}"
}

# lit_pixels FILE GEOMETRY: the number of non-black pixels in that rectangle.
lit_pixels() {
    convert "$1" -crop "$2" +repage txt:- | grep -vc -E '#000000|^#'
}

# menu_selection FILE: which of the four menu spots shows the cursor (-1: none).
menu_selection() {
    local k
    for k in 0 1 2 3; do
        if [ "$(lit_pixels "$1" "$(frame_box 230 $((354 + 79 * k)) 32 32)")" -gt 0 ]; then
            echo "$k"
            return
        fi
    done
    echo -1
}
