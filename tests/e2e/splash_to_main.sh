#!/usr/bin/env bash
# The splash gives way to the main window at once: read from the screen frame by frame, the
# splash's pixels are gone within 0.15 s of the main window's mapping, and the splash is no longer
# mapped by then, so no click can land on it. Twice: a key pressed as soon as the splash shows
# (the face models still loading), and the splash's own timer.
# Usage: splash_to_main.sh APP_DIR PROBE SPLASH_WATCH
source "$(dirname "$0")/common.sh"
WATCH=$3
LIMIT_MS=150

now_ms() { date +%s%3N; }
figure() { awk -v n="$1" '$1 == n { print $2 }' "$WORK/watch.txt"; }

# $1: "key" or "timer".
watch_close_down() {
    "$WATCH" 20 >"$WORK/watch.txt" &
    local watcher=$!
    PIDS+=("$watcher")
    local started pressed since="it showed"
    started=$(now_ms)
    start_program
    poll 15 grep -q splash_on_screen "$WORK/watch.txt" || fail "the splash did not come on screen"
    pressed=$(figure splash_on_screen)
    if [ "$1" = key ]; then
        local splash
        splash=$(wait_for_window "^Orvella$") || fail "no splash window"
        xdotool windowfocus --sync "$splash" key space
        pressed=$(now_ms)
        since="the key"
    fi
    wait "$watcher" || fail "the watch saw no main window after the splash ($1)"
    local mapped unmapped gone
    mapped=$(figure main_mapped)
    unmapped=$(figure splash_unmapped)
    gone=$(figure splash_pixels_gone)
    [ -n "$unmapped" ] || fail "the splash stayed mapped after the main window came ($1)"
    [ -n "$gone" ] || fail "the splash's pixels stayed on screen after the main window came ($1)"
    echo "e2e: closed by $1: splash on screen $(($(figure splash_on_screen) - started)) ms after" \
        "the start; main window mapped $((mapped - pressed)) ms after $since; splash unmapped" \
        "$((unmapped - mapped)) ms and its pixels gone $((gone - mapped)) ms after that" \
        "(a frame every $(figure frame_ms) ms)"
    [ $((unmapped - mapped)) -le $LIMIT_MS ] ||
        fail "the splash was still mapped $((unmapped - mapped)) ms after the main window ($1)"
    [ $((gone - mapped)) -le $LIMIT_MS ] ||
        fail "the splash's pixels were on screen $((gone - mapped)) ms after the main window ($1)"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
}

start_display
watch_close_down key
watch_close_down timer
