#!/usr/bin/env bash
# Desktop habits with real X events. Started as `orvella ritratto.jpg` (a name relative to the
# folder it is started in, as a file manager may give it), the program shows the splash and the
# document page as always; key 1 shows the photo page with that photo open. A photo dragged from
# another program (XDND) onto the photo page opens at once; a text file, or two photos, are
# refused before the drop. Started bare, a photo dropped on the document page waits for the
# document's choice. Every window shows the program's icon (_NET_WM_ICON at 48, 128, 256).
# Usage: open_with_and_drop.sh APP_DIR PROBE DRAG_SOURCE
source "$(dirname "$0")/common.sh"
DRAG_SOURCE=$3

PHOTOS=$WORK/foto
mkdir -p "$PHOTOS"
convert -size 600x800 gradient:'#9bb7d4-#e8eef5' -fill '#f0c4a2' -draw 'ellipse 300,380 120,160 0,360' \
    -quality 90 "$PHOTOS/ritratto.jpg"
convert -size 600x800 xc:'#2e8b57' "$PHOTOS/verde.png"
convert -size 600x800 xc:'#8b2e6f' "$PHOTOS/viola.jpg"
echo "non una foto" >"$PHOTOS/nota.txt"
printf '\xff\xd8\xff\xe0 non davvero una foto' >"$PHOTOS/rotta.jpg"

# The icon's sizes a window carries, as "48 128 256".
icon_sizes() {
    xprop -len 10000000 -id "$1" _NET_WM_ICON 2>/dev/null |
        sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | sort -n | tr '\n' ' ' | sed 's/ $//'
}
expect_icon() {
    local sizes
    sizes=$(icon_sizes "$1")
    [ "$sizes" = "48 128 256" ] || fail "the $2 carries icons of sizes '$sizes', expected '48 128 256'"
}

# Whether the pixel at a point of the photo is within 40 of the colour given as "r,g,b".
photo_shows() {
    local x y
    read -r x y <<<"$(on_photo "$1" "$2")"
    awk -v a="$(pixel "$x" "$y")" -v b="$3" 'BEGIN {
        split(a, p, ","); split(b, q, ",")
        for (i = 1; i <= 3; i++) { d = p[i] - q[i]; if (d < -40 || d > 40) exit 1 }
    }'
}

# Drags the files from the stand-in file manager onto a point of the main window, by the mouse;
# prints what the source was told: copy, link, move or refused.
drag_onto() {
    local x=$1 y=$2 source step sx=60 sy=60
    shift 2
    "$DRAG_SOURCE" "$@" >"$WORK/drag.txt" 2>>"$WORK/drag.log" &
    local pid=$!
    PIDS+=("$pid")
    source=$(wait_for_window "^drag_source$") || fail "the stand-in file manager did not show"
    xdotool mousemove --window "$source" "$sx" "$sy" mousedown 1
    sleep 0.3
    # Across the screen in steps, as a hand drags, then a moment over the target.
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --window "$MAIN" $((x * step / 6)) $((y * step / 6))
        sleep 0.1
    done
    xdotool mousemove --window "$MAIN" "$x" "$y"
    sleep 0.3
    xdotool mouseup 1
    poll 10 test -s "$WORK/drag.txt" || fail "the drag did not end"
    poll 10 bash -c "! kill -0 $pid 2>/dev/null" || fail "the stand-in file manager did not end"
    cat "$WORK/drag.txt"
}

start_display
probe_layout 11000 8600 600 800
read -r PX PY <<<"$(at photo)"

# Started with a photo, from its folder.
(cd "$PHOTOS" && exec "$WORK/orvella" ritratto.jpg) >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
PIDS+=("$PROGRAM_PID")
SPLASH=$(wait_for_window "^Orvella$") || fail "no splash window"
expect_icon "$SPLASH" "splash"
open_main_window
expect_icon "$MAIN" "main window"
! photo_shows 300 380 240,196,162 || fail "the photo showed before the document was chosen"
xdotool windowfocus --sync "$MAIN" key 1
poll 10 photo_shows 300 380 240,196,162 || fail "key 1 did not show the photo page with the photo given at start"
echo "e2e: started with ritratto.jpg, key 1 shows the photo page with it open"

# The open dialog carries the icon too.
read -r x y <<<"$(at open)"
click_at "$x" "$y"
DIALOG=$(wait_for_window "^Carica Immagine$") || fail "no open dialog"
expect_icon "$DIALOG" "open dialog"
xdotool windowfocus --sync "$DIALOG" key Escape
poll 10 dialog_closed || fail "the open dialog did not close on Escape"

said=$(drag_onto "$PX" "$PY" "$PHOTOS/verde.png")
[ "$said" = copy ] || fail "a photo dropped on the photo page was taken as '$said', expected a copy"
poll 10 photo_shows 300 380 46,139,87 || fail "the photo dropped on the photo page did not open"
echo "e2e: a PNG dragged onto the photo page opened at once (taken as a copy)"

for refused in "$PHOTOS/nota.txt" "$PHOTOS/viola.jpg $PHOTOS/ritratto.jpg"; do
    # shellcheck disable=SC2086
    said=$(drag_onto "$PX" "$PY" $refused)
    [ "$said" = refused ] || fail "dropping $refused was '$said', expected refused"
    photo_shows 300 380 46,139,87 || fail "dropping $refused changed the photo"
done
echo "e2e: a text file and two photos were refused before the drop"

said=$(drag_onto "$PX" "$PY" "$PHOTOS/rotta.jpg")
[ "$said" = copy ] || fail "a damaged .jpg was refused before the drop: the reader judges it"
BOX=$(wait_for_window "^481$") || fail "no error box 481 for the damaged photo dropped"
expect_icon "$BOX" "error box"
close_box 481 "$BOX"
photo_shows 300 380 46,139,87 || fail "the damaged photo replaced the one shown"
echo "e2e: a damaged photo dropped is reported as 481, in a box with the icon"

xdotool windowfocus --sync "$MAIN" key ctrl+q
expect_exit_status 0

# Started bare: a photo dropped on the document page waits there for the document's choice.
start_program
open_main_window
shoot "$MAIN" "$WORK/page0.png"
said=$(drag_onto 366 300 "$PHOTOS/viola.jpg")
[ "$said" = copy ] || fail "a photo dropped on the document page was '$said', expected a copy"
sleep 0.5
looks_different "$WORK/page0.png" && fail "a photo dropped on the document page changed it"
xdotool windowfocus --sync "$MAIN" key 2
probe_layout 11000 8600 600 800
poll 10 photo_shows 300 380 139,46,111 || fail "the photo dropped on the document page did not open with key 2"
echo "e2e: a photo dropped on the document page opened once the identity card was chosen"
xdotool windowfocus --sync "$MAIN" key ctrl+q
expect_exit_status 0
