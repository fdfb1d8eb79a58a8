#!/bin/bash
# A new 20 x 10 map made through the console dialogue: one cell raised with
# the mouse, one marked with F, saved with S; the file then holds exactly that.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../e2e/lib.sh"
quav="$1"
data="$2"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

mkdir "$work/maps"
# A scratch copy of the editor's part of the data folder.
for p in basefloor.bmp basefloor2.bmp basefloor3.bmp brick.bmp; do
    cp "$data/$p" "$work/" || { echo "the data folder lacks $p"; exit 1; }
done

cd "$work"
printf 'e2e.bmp\n20\n10\n' | "$quav" >"$work/log" 2>&1 &
pid=$!
wait_for_window QUAV || { echo "no editor window:"; cat "$work/log"; exit 1; }
window=$(xdotool search --name QUAV | head -n 1)
sleep 1

# cell_colours FILE: "x,y #RRGGBB" for every pixel of a picture.
cell_colours() {
    convert "$1" txt:- | sed -n -E 's/^([0-9]+,[0-9]+):.*(#[0-9A-Fa-f]{6}).*/\1 \2/p' | tr 'a-f' 'A-F'
}

# The new map is on disk, all level 1, before any edit.
[ -f maps/e2e.bmp ] || { echo "the new map was not saved at once"; cat "$work/log"; exit 1; }
[ "$(cell_colours maps/e2e.bmp | wc -l)" -eq 200 ] || { echo "the new map is not 20 x 10"; exit 1; }
[ "$(cell_colours maps/e2e.bmp | grep -vc ' #0000FE$')" -eq 0 ] || { echo "the new map is not all level 1"; exit 1; }

shot "$work/start.png"
[ "$(distinct_colours "$work/start.png")" -gt 2 ] || { echo "the preview is blank"; exit 1; }

# point_at I J: the mouse over the top face of the level-1 stack at cell
# offsets (I, J): (24i + 31, 24j + 28), 12 pixels lower for an odd i.
point_at() {
    xdotool mousemove --window "$window" $((24 * $1 + 31)) $((24 * $2 + 28 + 12 * ($1 % 2)))
    sleep 0.3
}

# dot_shown COLOUR: the edit's dot left of the pointer's tip has that colour.
dot_shown() {
    local x y
    eval "$(xdotool getmouselocation --shell)"
    x=$((X - 2))
    y=$Y
    shot "$work/dot.png"
    convert "$work/dot.png" -crop "1x1+$x+$y" +repage txt:- | grep -qi "$1"
}

# act WHAT COLOUR: repeat the action until its dot shows; a held input acts
# once per five 50 ms passes, so a short hold acts at most once.
act() {
    local tries
    for tries in 1 2 3 4 5; do
        "$1"
        sleep 0.3
        dot_shown "$2" && return 0
        echo "no dot after $1, again"
    done
    return 1
}
click() { xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; }
mark() { press f; }

point_at 4 3
act click '#00FF00' || { echo "the click left no green dot"; exit 1; }
point_at 9 5
act mark '#00FFFF' || { echo "F left no cyan dot"; exit 1; }

# S shows nothing when it works: press it until the file holds the edits.
saved=0
for _ in 1 2 3 4 5; do
    press s
    sleep 0.3
    if cell_colours maps/e2e.bmp | grep -q '^9,5 #0001FE$'; then saved=1; break; fi
done
[ "$saved" -eq 1 ] || { echo "S did not save the map"; exit 1; }

for _ in 1 2 3 4 5; do
    press Escape
    for _ in $(seq 1 20); do
        kill -0 "$pid" 2>/dev/null || break 2
        sleep 0.1
    done
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the editor did not quit on ESC"
    exit 1
fi
wait "$pid"
rc=$?
pid=""
[ "$rc" -eq 0 ] || { echo "exit code $rc:"; cat "$work/log"; exit 1; }

colours="$(cell_colours maps/e2e.bmp)"
fail=0
check() {
    local got
    got=$(echo "$colours" | grep "^$1 " | cut -d' ' -f2)
    if [ "$got" != "$2" ]; then
        echo "cell $1 is $got, expected $2"
        fail=1
    fi
}
check 4,3 '#00FE00'
check 9,5 '#0001FE'
others=$(echo "$colours" | grep -v -E '^(4,3|9,5) ' | grep -vc ' #0000FE$')
[ "$others" -eq 0 ] || { echo "$others other cells changed"; fail=1; }
[ "$fail" -eq 0 ] && echo "the saved map holds both edits and nothing else"

# Without its block picture the editor names the file and ends with 1 before
# it opens a screen or creates the new map.
rm brick.bmp
printf 'other.bmp\n20\n10\n' | "$quav" >"$work/log" 2>&1
rc=$?
if [ "$rc" -ne 1 ] || ! grep -q 'brick.bmp' "$work/log" || [ -e maps/other.bmp ]; then
    echo "a missing brick.bmp gave exit code $rc, a map: $(ls maps), and:"
    cat "$work/log"
    fail=1
fi
cp "$data/brick.bmp" .

# An existing map that does not read ends the editor with 1 and a line that
# names the file and the reason; the file is left as it was.
byte() { printf "\\$(printf %03o "$1")"; }
le32() { byte $(($1 & 255)); byte $(($1 >> 8 & 255)); byte $(($1 >> 16 & 255)); byte $(($1 >> 24 & 255)); }
bmp_header() {  # width height bits: the 54 bytes of a Windows BMP header
    printf BM; le32 0; le32 0; le32 54; le32 40; le32 "$1"; le32 "$2"; byte 1; byte 0; byte "$3"; byte 0
    head -c 24 /dev/zero
}
bmp_header 32768 32768 32 >maps/huge.bmp
{ bmp_header 40 30 24; head -c 1000 /dev/zero; } >maps/cut.bmp
for refused in "huge.bmp:is too large" "cut.bmp:is damaged"; do
    name="${refused%%:*}"
    cp "maps/$name" "$work/before"
    printf '%s\n' "$name" | timeout 30 "$quav" >"$work/log" 2>&1
    rc=$?
    if [ "$rc" -ne 1 ] || ! grep -q "maps/$name.*${refused#*:}" "$work/log" || ! cmp -s "maps/$name" "$work/before"; then
        echo "the refused map $name gave exit code $rc, and:"
        cat "$work/log"
        fail=1
    fi
done

# Names it cannot save, and names like patterns, are refused at the prompt
# before any file is made; the end of the input then ends it with 1. A name
# too long for the game's maps list is taken with a note.
cp maps/e2e.bmp maps/tin1.bmp
listing="$(ls -A maps)"
printf 'mymap2\npic.png\nshot.jpg\ntin?.bmp\ntow*.bmp\n' | timeout 30 "$quav" >"$work/log" 2>&1
rc=$?
if [ "$rc" -ne 1 ] || [ "$(grep -c '\.bmp, \.pcx or \.tga' "$work/log")" -ne 3 ] ||
    [ "$(grep -c 'no ? or \*' "$work/log")" -ne 2 ] || [ "$(ls -A maps)" != "$listing" ]; then
    echo "the refused names gave exit code $rc, the maps $(ls -A maps | tr '\n' ' '), and:"
    cat "$work/log"
    fail=1
fi
printf 'longer-than-twenty.bmp\n' | timeout 30 "$quav" >"$work/log" 2>&1
rc=$?
if [ "$rc" -ne 1 ] || ! grep -q 'at most 20 characters' "$work/log" || ! grep -q 'Width of new map' "$work/log" ||
    [ "$(ls -A maps)" != "$listing" ]; then
    echo "the long name gave exit code $rc, the maps $(ls -A maps | tr '\n' ' '), and:"
    cat "$work/log"
    fail=1
fi
exit "$fail"
