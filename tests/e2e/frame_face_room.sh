#!/usr/bin/env bash
# INQUADRA VISO on a real portrait with no room above the head, against a plain wall, clicked with
# real X events: the border turns green, OK saves a FotoAppoggio.bmp whose head lies in the bands
# and whose top rows, which the photo never had, are its wall carried on; the opened file is
# unchanged, byte for byte. The page with the room made is shot at the start size and at the
# smallest into the folder given as fourth argument. Then, back on the photo page, a close-cropped
# real portrait (the fifth argument's folder) whose clothes run into the bottom edge: green, and
# the accepted photo's last rows mirror those above them.
source "$(dirname "$0")/common.sh"
FRAMING_PROBE=$3
DOCS=$4
mkdir -p "$DOCS"

# python3-skimage's astronaut at twice its size, cut 26 rows lower: 6 rows above the hair are left,
# where a passport framing needs about 37. The wall above the head is plain; the flag and the
# rocket stand beside it.
PHOTO="$WORK/ritratto senza spazio.jpg"
convert "$5/astronaut.png" -resize 200% -crop 1024x990+0+26 +repage -quality 92 "$PHOTO"
ROOM_LEFT=6
HEAD_CENTRE=450
opened=$(md5sum <"$PHOTO")

start_display
start_program
open_main_window
probe_layout 11000 8600 1024 990
press passport
open_photo "$PHOTO"
sleep 0.5

press frameface
expect_border "$GREEN" "INQUADRA VISO"
shoot_both_sizes "$DOCS/page1-room-made"

press ok
[ -f "$WORK/FotoAppoggio.bmp" ] || fail "OK wrote no FotoAppoggio.bmp"
[ "$(md5sum <"$PHOTO")" = "$opened" ] || fail "the opened photo was changed"
read -r _ verdict crown head centre _ <<<"$("$FRAMING_PROBE" "$WORK/FotoAppoggio.bmp" "$WORK/Modelli/selfie_segmentation.onnx")"
[ "$verdict" = fits ] || fail "the accepted photo reads '$verdict' (crown $crown %, head $head %, off centre $centre %)"
awk -v c="$crown" -v h="$head" -v o="$centre" 'BEGIN { exit !(c >= 6.7 && c <= 11.1 && h >= 71 && h <= 80 && o <= 5) }' ||
    fail "the head is out of the bands: crown $crown %, head $head %, off centre $centre %"

# The rows above the photo's own: at least 15, since the crown lies that far below the top edge
# of the accepted photo and the photo left 6.
read -r width height <<<"$(identify -format '%w %h' "$WORK/FotoAppoggio.bmp")"
added=$(awk -v c="$crown" -v h="$height" -v r="$ROOM_LEFT" 'BEGIN { printf "%d", c * h / 100 - r }')
[ "$added" -ge 15 ] || fail "the accepted photo holds $added rows above the opened photo's top edge, expected 15 or more"

# The top 12 of them look like the wall: the colour of the photo's own top rows over the same
# columns, within 10 levels, and no rougher than that wall.
stats() { convert "$1" -crop "$2" +repage -colorspace sRGB \
    -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)] %[fx:int(255*standard_deviation)]' info:; }
read -r er eg eb es <<<"$(stats "$WORK/FotoAppoggio.bmp" "${width}x12+0+0")"
read -r wr wg wb ws <<<"$(stats "$PHOTO" "${width}x${ROOM_LEFT}+$((HEAD_CENTRE - width / 2))+0")"
awk -v a="$er $eg $eb" -v b="$wr $wg $wb" 'BEGIN { split(a, x); split(b, y);
    for (k = 1; k <= 3; k++) if (x[k] - y[k] > 10 || y[k] - x[k] > 10) exit 1 }' ||
    fail "the added rows are $er,$eg,$eb where the wall is $wr,$wg,$wb"
[ "$es" -le $((ws + 4)) ] || fail "the added rows spread by $es levels, the wall by $ws"

echo "e2e: INQUADRA VISO made $added rows of room above the head (wall $wr,$wg,$wb ±$ws, added $er,$eg,$eb ±$es); FotoAppoggio.bmp: crown $crown %, head $head %, centre off by $centre %; the opened photo unchanged"

# libdlib19.1's collage of bald heads, the close-cropped one on a grey wall: 12 rows above the
# crown, the shirt on the bottom edge 56 rows under the chin, where a framing in the bands wants
# about 64.
TILE="$WORK/primo piano.png"
convert "$6/bald_guys.jpg" -crop 432x455+291+671 +repage "$TILE"
press back2
open_photo "$TILE"
sleep 0.5
press frameface
expect_border "$GREEN" "INQUADRA VISO on the close-cropped portrait"
rm -f "$WORK/FotoAppoggio.bmp"
press ok
[ -f "$WORK/FotoAppoggio.bmp" ] || fail "OK wrote no FotoAppoggio.bmp for the close-cropped portrait"
read -r _ verdict crown head centre _ <<<"$("$FRAMING_PROBE" "$WORK/FotoAppoggio.bmp" "$WORK/Modelli/selfie_segmentation.onnx")"
[ "$verdict" = fits ] || fail "the accepted close-cropped photo reads '$verdict' (crown $crown %, head $head %)"
awk -v c="$crown" -v h="$head" 'BEGIN { exit !(c >= 6.7 && c <= 11.1 && h >= 71 && h <= 80) }' ||
    fail "the close-cropped head is out of the bands: crown $crown %, head $head %"
# The last rows mirror the ones above the tile's own last row, for some depth up to 2 % of the
# height: rows L + d and L - d alike, d = 1 .. depth.
read -r width height <<<"$(identify -format '%w %h' "$WORK/FotoAppoggio.bmp")"
mirrored=0
for ((d = height / 50; d >= 1; d--)); do
    below=$(convert "$WORK/FotoAppoggio.bmp" -crop "${width}x$d+0+$((height - d))" +repage -flip rgb:- | md5sum)
    above=$(convert "$WORK/FotoAppoggio.bmp" -crop "${width}x$d+0+$((height - 2 * d - 1))" +repage rgb:- | md5sum)
    if [ "$below" = "$above" ]; then mirrored=$d; break; fi
done
[ "$mirrored" -ge 2 ] || fail "the accepted close-cropped photo's last rows mirror no rows above them"

read -r qx qy <<<"$(at exit2)"
xdotool mousemove --window "$MAIN" "$qx" "$qy" click 1
expect_exit_status 0
echo "e2e: the close-cropped portrait framed green, crown $crown %, head $head %, its last $mirrored rows mirrored"
