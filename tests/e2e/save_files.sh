#!/usr/bin/env bash
# SALVA FOGLIO and SALVA FOTO by their keys, with real X events: Ctrl+S does nothing on the photo
# page; on the passport's sheet page Ctrl+S and a path typed into "Salva foglio" write the sheet
# for a photo shop, Ctrl+Shift+S and a path typed into "Salva foto" the single photo, and a path in
# a folder that does not exist brings a message titled 75. The files are checked for their size,
# density, quality and colour space, the sheet for its likeness to the working sheet and for its
# scale, found and measured on it at 300 pixels to the inch.
source "$(dirname "$0")/common.sh"
SCALE_PROBE=$3

# The user's Pictures folder, as their desktop names it.
PICTURES="$WORK/Immagini di Zoë"
mkdir -p "$PICTURES" "$WORK/config"
echo "XDG_PICTURES_DIR=\"$PICTURES\"" >"$WORK/config/user-dirs.dirs"
convert -size 600x800 gradient:'#9bb7d4-#e8eef5' -fill '#3b2a20' -draw 'ellipse 300,330 150,170 0,360' \
    -fill '#f0c4a2' -draw 'ellipse 300,380 120,160 0,360' -quality 90 "$WORK/ritratto.jpg"

start_display
start_program env XDG_CONFIG_HOME="$WORK/config"
open_main_window
probe_layout 11000 8600 600 800

# Presses keys on the main window and waits for a dialog titled $2; types the path $3 into its
# file name, over the name it proposes, and presses Return.
save_with_keys() {
    local dialog
    xdotool windowfocus --sync "$MAIN" key "$1"
    dialog=$(wait_for_window "^$2\$") || fail "$1 on the sheet page showed no dialog titled $2"
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 15 "$3"
    xdotool key Return
}

read -r x y <<<"$(at passport)"
click_at "$x" "$y"
open_photo "$WORK/ritratto.jpg"
xdotool windowfocus --sync "$MAIN" key ctrl+s
sleep 1.5
! xdotool search --onlyvisible --name '^Salva foglio$' >/dev/null 2>&1 || fail "Ctrl+S on the photo page opened Salva foglio"
drag 170 200 430 560
sleep 0.5
read -r x y <<<"$(at ok)"
click_at "$x" "$y"
poll 30 test -s "$WORK/Passaporto.jpg" || fail "OK composed no passport sheet"

SHEET="$PICTURES/foglio per il negozio.jpg"
save_with_keys ctrl+s "Salva foglio" "$SHEET"
poll 10 test -s "$SHEET" || fail "Salva foglio wrote nothing at $SHEET"
header=$(identify -format '%w %h %x %y %U %Q %[icc:description]' "$SHEET")
[ "$header" = "1800 1200 300 300 PixelsPerInch 95 sRGB" ] ||
    fail "the shop's sheet is '$header', expected '1800 1200 300 300 PixelsPerInch 95 sRGB'"
# Three times the working sheet, within JPEG: the copies and their marks compared at 100 dpi.
convert "$SHEET" -filter box -resize '600x400!' -crop 530x318+35+41 +repage "$WORK/shop-copies.png"
convert "$WORK/Passaporto.jpg" -crop 530x318+35+41 +repage "$WORK/working-copies.png"
rmse=$({ compare -metric RMSE "$WORK/shop-copies.png" "$WORK/working-copies.png" null: 2>&1 || true; } |
    sed -n 's/.*(\(.*\))/\1/p')
awk -v e="$rmse" 'BEGIN { exit !(e < 0.025) }' ||
    fail "the shop's sheet shrunk to 600 x 400 differs from Passaporto.jpg by $rmse (RMSE), expected below 0.025"
# The scale: 51 ticks over 50 mm, across the sheet, above the copies (whose top is 123 pixels down
# at 300 dpi) and below the 4.05 mm (48 pixels) that 10 x 15 cm paper with margins leaves blank.
read -r found ticks span vertical from to line <<<"$("$SCALE_PROBE" "$SHEET" 300)"
[ "$found" = scale ] || fail "no scale found on the shop's sheet"
[ "$ticks $vertical" = "51 0" ] || fail "the scale has $ticks ticks, vertical $vertical; expected 51 across"
awk -v s="$span" 'BEGIN { exit !(s > 49.95 && s < 50.05) }' || fail "the scale spans $span mm, expected 50"
[ "$from" -ge 48 ] && [ "$to" -lt 123 ] || fail "the scale's ticks reach from $from to $to, expected within 48..122"
echo "e2e: shop's sheet $header, RMSE $rmse against Passaporto.jpg, scale $span mm over $ticks ticks at rows $from..$to"

PHOTO="$PICTURES/foto per il modulo.jpg"
save_with_keys ctrl+shift+s "Salva foto" "$PHOTO"
poll 10 test -s "$PHOTO" || fail "Salva foto wrote nothing at $PHOTO"
header=$(identify -format '%w %h %x %y %U %Q %[icc:description]' "$PHOTO")
[ "$header" = "638 827 600 600 PixelsPerInch 95 sRGB" ] ||
    fail "the single photo is '$header', expected '638 827 600 600 PixelsPerInch 95 sRGB'"
echo "e2e: single photo $header"

save_with_keys ctrl+s "Salva foglio" "$WORK/manca/foglio.jpg"
BOX=$(wait_for_window "^75$") || fail "a path in a missing folder showed no message titled 75"
close_box 75 "$BOX"
[ ! -e "$WORK/manca" ] || fail "something was made for a path in a missing folder"
[ "$(ls -A "$PICTURES" | wc -l)" = 2 ] || fail "the Pictures folder holds $(ls -A "$PICTURES"), expected the two files"

xdotool windowfocus --sync "$MAIN" key ctrl+q
expect_exit_status 0
echo "e2e: the sheet for a shop and the photo for a form saved by their keys"
