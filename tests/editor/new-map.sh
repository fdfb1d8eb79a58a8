#!/bin/bash
# A new 20 x 10 map made through the console dialogue: one cell raised with
# the mouse, one marked with F, saved with S; the file then holds exactly that.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../e2e/lib.sh"
quav="$1"
data="$2"
fixtures="$3"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

mkdir "$work/maps"
pictures="basefloor.bmp basefloor2.bmp basefloor3.bmp brick.bmp"
have_all=1
for p in $pictures; do [ -f "$data/$p" ] || have_all=0; done
if [ "$have_all" -eq 1 ]; then
    for p in $pictures; do cp "$data/$p" "$work/"; done
else
    echo "the data folder lacks the editor pictures: using stand-ins"
    "$fixtures" "$work" || { echo "cannot draw the stand-in pictures"; exit 1; }
fi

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

# Top face of a level-1 stack at offsets (i, j): (24i + 31, 24j + 28) for
# an even i, 12 pixels lower for an odd i.
xdotool mousemove --window "$window" $((24 * 4 + 31)) $((24 * 3 + 28))
sleep 0.3
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
sleep 0.5
xdotool mousemove --window "$window" $((24 * 9 + 31)) $((24 * 5 + 40))
sleep 0.3
press f
sleep 0.5
press s
sleep 0.5
press Escape

for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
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
exit "$fail"
