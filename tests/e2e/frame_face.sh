#!/usr/bin/env bash
# INQUADRA VISO on a real portrait, clicked with real X events: the preview's border turns green
# and the line under the button says so; OK then saves a FotoAppoggio.bmp whose head lies in the
# bands. The page, framed, is shot at the start size and at the smallest into the folder given
# as fourth argument. Ctrl+I does the same as the click.
source "$(dirname "$0")/common.sh"
FRAMING_PROBE=$3
DOCS=$4
mkdir -p "$DOCS"

PHOTO="$WORK/ritratto con spazio.jpg"
portrait_with_room "$5" "$PHOTO"

start_display
start_program
open_main_window
probe_layout 11000 8600 1600 1520
press passport
open_photo "$PHOTO"
sleep 0.5

press frameface
expect_border "$GREEN" "INQUADRA VISO"
# At the smallest window too, the line under the button is whole.
shoot_both_sizes "$DOCS/page1-framed"

# A loose drag turns the border amber; Ctrl+I frames the head again.
drag 400 150 1100 1100
expect_border "$AMBER" "a loose drag"
xdotool windowfocus --sync "$MAIN" key ctrl+i
expect_border "$GREEN" "Ctrl+I"

press ok
[ -f "$WORK/FotoAppoggio.bmp" ] || fail "OK wrote no FotoAppoggio.bmp"
read -r _ verdict crown head centre _ <<<"$("$FRAMING_PROBE" "$WORK/FotoAppoggio.bmp" "$WORK/Modelli/selfie_segmentation.onnx")"
[ "$verdict" = fits ] || fail "the accepted photo reads '$verdict' (crown $crown %, head $head %, off centre $centre %)"
awk -v c="$crown" -v h="$head" -v o="$centre" 'BEGIN { exit !(c >= 6.7 && c <= 11.1 && h >= 71 && h <= 80 && o <= 5) }' ||
    fail "the head is out of the bands: crown $crown %, head $head %, off centre $centre %"

read -r qx qy <<<"$(at exit2)"
xdotool mousemove --window "$MAIN" "$qx" "$qy" click 1
expect_exit_status 0
echo "e2e: INQUADRA VISO and Ctrl+I framed the head; FotoAppoggio.bmp: crown $crown %, head $head %, centre off by $centre %"
