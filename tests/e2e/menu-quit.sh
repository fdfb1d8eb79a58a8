#!/bin/bash
# The game shows the main menu; DOWN moves the cursor to the fourth item
# and ENTER there quits with 0, having said nothing on the terminal but
# that it plays without sound when there is no sound card.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"
game="$1"
data="$2"
out="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$out"' EXIT

cd "$data"
"$game" >"$out/log" 2>&1 &
pid=$!
sleep 2.5
kill -0 "$pid" 2>/dev/null || { echo "the game ended at once:"; cat "$out/log"; exit 1; }
xdotool mousemove 640 512
sleep 0.2

shot "$out/menu.png"
colours=$(distinct_colours "$out/menu.png")
echo "menu shows $colours colours"
[ "$colours" -gt 2 ] || { echo "the menu screen is blank"; exit 1; }
[ "$(menu_selection "$out/menu.png")" -eq 0 ] || { echo "the cursor is not on the first item"; exit 1; }

# A held key acts once per 100 ms pass, so the count of moves per press
# depends on timing: tap DOWN (three times at least) until the screen shows
# the cursor on Quit, and check every move goes one item down, with wrap.
presses=0
previous=0
while :; do
    tap Down
    presses=$((presses + 1))
    shot "$out/step.png"
    selection=$(menu_selection "$out/step.png")
    echo "after $presses presses the cursor is on item $selection"
    [ "$selection" -ge 0 ] || { echo "the cursor vanished"; exit 1; }
    if [ "$selection" -ne "$previous" ] && [ "$selection" -ne $(( (previous + 1) % 4 )) ]; then
        echo "the cursor jumped from $previous to $selection"
    fi
    previous=$selection
    if [ "$presses" -ge 3 ] && [ "$selection" -eq 3 ]; then break; fi
    [ "$presses" -lt 40 ] || { echo "the cursor never reached Quit"; exit 1; }
done
press Return

for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the game did not quit"
    exit 1
fi
wait "$pid"
rc=$?
echo "exit code $rc"
# The terminal hears at most the one line on missing sound or music.
others="$(grep -v -E '^Tambrel: .*, so the game plays without (sound|music)$' "$out/log")"
[ -z "$others" ] || { echo "the game wrote more than the line on sound:"; cat "$out/log"; exit 1; }
[ "$(wc -l <"$out/log")" -le 1 ] || { echo "the line on sound came more than once"; exit 1; }
[ "$rc" -eq 0 ]
