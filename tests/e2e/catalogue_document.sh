#!/usr/bin/env bash
# A document of the catalogue, chosen and framed with real X events: Escape in the chooser changes
# nothing; key 4, "stati uniti passaporto", Return, a real portrait through the open dialog,
# INQUADRA VISO and OK give a sheet of 200 x 200 copies whose photo has the head and the eyes in
# the United States' bands; the same with the Italian passport gives 138 x 177 copies with the head
# in ICAO's bands. The photo page with the United States' eye band is shot at the start size and at
# the smallest into the folder given as fifth argument, and so are the chooser, searched and at its
# smallest size, and the sheet page of the United States passport.
source "$(dirname "$0")/common.sh"
FRAMING_PROBE=$3
DOCS=$5
mkdir -p "$DOCS"
# The chooser remembers the last documents in the user's settings: this run's own.
export XDG_CONFIG_HOME="$WORK/config"

PHOTO="$WORK/ritratto con spazio.jpg"
portrait_with_room "$4" "$PHOTO"

start_display
start_program
open_main_window
probe_layout 11000 8600 1600 1520
chooser_closed() { ! xdotool search --onlyvisible --name "^Scegli il documento$" >/dev/null 2>&1; }

# Opens the chooser with key 4 and leaves it with the keys given; shoots it, searched, into the
# file given third, and as it opened at its smallest size into the fourth.
choose() {
    local chooser
    xdotool windowfocus --sync "$MAIN" key 4
    chooser=$(wait_for_window "^Scegli il documento$") || fail "key 4 opened no dialog 'Scegli il documento'"
    xdotool windowfocus --sync "$chooser"
    sleep 0.3
    if [ -n "${4:-}" ]; then
        # No window manager here to hold the dialog to its minimum: size it to the one it declares.
        read -r minw minh < <(xprop -id "$chooser" WM_NORMAL_HINTS |
            sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
        [ -n "$minw" ] || fail "the chooser declares no minimum size"
        xdotool windowsize --sync "$chooser" "$minw" "$minh"
        sleep 0.5
        shoot "$chooser" "$DOCS/$4"
        xdotool windowsize --sync "$chooser" 520 560
        sleep 0.3
    fi
    [ -z "$1" ] || xdotool type --delay 15 "$1"
    sleep 0.3
    [ -z "${3:-}" ] || shoot "$chooser" "$DOCS/$3"
    xdotool key "$2"
    poll 10 chooser_closed || fail "the chooser stayed open after $2"
    sleep 0.5
}

# The accepted photo's head against a document's bands, in per cent of its height (the eyes from
# the bottom edge): "crown from to", "head from to", "eyes from to"; a band 0 0 is not judged.
check_accepted() {
    local verdict crown head centre eyes
    read -r _ verdict crown head centre eyes <<<"$("$FRAMING_PROBE" "$WORK/FotoAppoggio.bmp" "$WORK/Modelli/selfie_segmentation.onnx")"
    [ -n "$eyes" ] || fail "no face found in the accepted photo for $1"
    awk -v c="$crown" -v h="$head" -v o="$centre" -v e="$eyes" -v bands="$2" 'BEGIN {
        split(bands, b)
        if (b[2] > 0 && (c < b[1] || c > b[2])) exit 1
        if (h < b[3] || h > b[4] || o > 5) exit 1
        if (b[6] > 0 && (e < b[5] || e > b[6])) exit 1 }' ||
        fail "$1: the head is out of its bands ($2): crown $crown %, head $head %, eyes $eyes % from the bottom, off centre $centre %"
    echo "e2e: $1: crown $crown %, head $head %, eyes $eyes % from the bottom, off centre $centre %"
}

# The sheet holds the resampled photo, of the size given, at every copy the layout places.
check_sheet() {
    local id=$1 size=$2 sheet="$WORK/Foglio-$1.jpg" x y w h count=0 error
    [ "$(identify -format '%wx%h' "$WORK/FotoResize.bmp")" = "$size" ] ||
        fail "FotoResize.bmp is $(identify -format '%wx%h' "$WORK/FotoResize.bmp"), expected $size for $id"
    [ "$(identify -format '%wx%h' "$sheet")" = 600x400 ] || fail "no 600 x 400 sheet $sheet"
    # Inside its cut marks, each copy is the photo, as its JPEG keeps it.
    convert "$WORK/FotoResize.bmp" -shave 4x4 "$WORK/inner.png"
    while read -r _ _ x y w h; do
        convert "$sheet" -crop "$((w - 8))x$((h - 8))+$((x + 4))+$((y + 4))" +repage "$WORK/copy.png"
        error=$({ compare -metric RMSE "$WORK/copy.png" "$WORK/inner.png" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/')
        awk -v e="$error" 'BEGIN { exit !(e < 0.03) }' || fail "the copy at $x,$y of $sheet is not the photo (RMSE $error)"
        count=$((count + 1))
    done < <(awk -v id="$id" '$1 == "copy" && $2 == id' "$WORK/probe.txt")
    [ "$count" -gt 0 ] || fail "the layout placed no copy of $id"
    echo "e2e: $sheet holds $count copies of $size"
}

# Escape leaves the first page as it was.
settled() {
    shoot "$MAIN" "$WORK/page0.png"
    sleep 0.3
    ! looks_different "$WORK/page0.png"
}
poll 10 settled || fail "the first page did not settle"
choose "" Escape
shoot "$MAIN" "$WORK/page0-after.png"
[ "$(compare -metric AE "$WORK/page0.png" "$WORK/page0-after.png" null: 2>&1 || true)" = 0 ] ||
    fail "Escape in the chooser changed the first page"

choose "stati uniti passaporto" Return chooser.png chooser-small.png
open_photo "$PHOTO"
sleep 0.5
press frameface
expect_border "$GREEN" "INQUADRA VISO on the US passport"
shoot_both_sizes "$DOCS/page1-us-eyes"
press ok
check_sheet us-passport 200x200
shoot "$MAIN" "$DOCS/page2-us-passport.png"
# The United States: the head 25.4 to 34.9 mm of 50.8, the eyes 28.6 to 34.9 mm above the bottom.
check_accepted "US passport" "0 0 50 68.75 56.25 68.75"

press back2
press back1
choose "italia passaporto" Return
press frameface
expect_border "$GREEN" "INQUADRA VISO on the Italian passport"
press ok
check_sheet it-passaporto 138x177
# Italy: the head 31.5 to 36 mm of 45, the crown 3 to 5 mm below the top (ICAO's proportion).
check_accepted "Italian passport" "6.67 11.11 70 80 0 0"

read -r qx qy <<<"$(at exit2)"
xdotool mousemove --window "$MAIN" "$qx" "$qy" click 1
expect_exit_status 0
