#!/usr/bin/env bash
# e2e_clipboard_manager.sh <xfce4-clipman|parcellite|diodon|copyq> [close-at-once]: lumvex
# beside a real clipboard manager (its defaults, a private session bus). Every Copy stays on the
# clipboard, an 8K picture among them; a fast drag ends with the last sample's text; a Copy
# whose click is older than another program's copy reports the error box; and after the window
# closes the last copy is pasteable pixel for pixel: the manager took it over (the process then
# ends soon after a close some seconds after the copy) or lumvex keeps serving it until another
# program takes the clipboard. With close-at-once: two copies, and the window closes right
# after the 8K copy, while the manager is still busy with it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/managers.sh"
if [[ ${2:-} == close-at-once ]]; then
    copies=2 pause=0
else
    copies=20 pause=3
fi
start_display with-wm
start_manager "$1"
echo "$MANAGER ready after $MANAGER_READY_MS ms"
make_fixture "$WORK/picture.png" 120 80
convert docs/screenshot.png -write mpr:tile +delete -size 7680x4320 tile:mpr:tile \
    -type TrueColor "PNG24:$WORK/8k.png"
printf 'the later copy' >"$WORK/text.txt"

offer image/png "$WORK/picture.png"
start_lumvex
win=$(wait_window lumvex)
wait_for 10 "the start-up paste" shows "$win" "$WORK/picture.png"
# xclip ends when lumvex takes the clipboard: the clipboard never goes without an owner here,
# which would have the manager put back a copy of its own.

sampled() { [[ "$(clipboard_out)" == '#'* ]] 2>/dev/null; }
exited() { ! kill -0 "$1" 2>/dev/null; }
lumvex_owns_png() {
    [[ "$(selection_owner CLIPBOARD)" == *" $LUMVEX_PID" ]] && clipboard_has image/png
}
# copy_round: a sample (a text on the clipboard), then Copy (the picture), then a second for
# the manager to react; counts the round in KEPT when the picture is still lumvex's then.
KEPT=0
copy_round() {
    click_client "$win" $((IMAGE_X + 15)) $((IMAGE_Y + 15))
    wait_for 10 "the sample" sampled
    press "$win" Tab Tab space Tab # Copy, then the focus back on Paste
    sleep 1
    if lumvex_owns_png; then KEPT=$((KEPT + 1)); fi
}
for _ in $(seq $((copies - 1))); do
    copy_round
done

# A fast drag from the red rectangle down to the marker in the bottom-left corner.
read -r ox oy < <(client_origin "$win")
xdotool mousemove $((ox + IMAGE_X + 14)) $((oy + IMAGE_Y + 14)) mousedown 1
for step in $(seq 12); do
    xdotool mousemove $((ox + IMAGE_X + 15 - step)) $((oy + IMAGE_Y + 15 + step * 5))
done
xdotool mouseup 1
wait_for 5 "the drag's last sample" clipboard_text_is "#123456"

# A Copy pressed before another program's copy, while lumvex was busy.
press "$win" Tab Tab # the focus on Copy
copy_outrun "$win" "$WORK/text.txt"
press "$win" Tab # the focus back on Paste

# The last round copies an 8K picture, pasted just before.
offer image/png "$WORK/8k.png"
press "$win" Return # handled before the round's click, which so samples the 8K picture
copy_round # its sample takes the clipboard, and xclip ends
echo "$MANAGER: $KEPT of $copies copies kept"
((KEPT == copies)) || fail "$MANAGER: $KEPT of $copies copies kept"

# Closing: lumvex hands the copy over to a manager that takes it (xfce4-clipman, by copying
# every content) once the manager serves the same bytes, then ends; where it cannot confirm
# that (the others keep no pictures; a manager too busy to serve its copy within the tries),
# lumvex keeps serving the copy itself. Its log says which.
sleep "$pause"
closed=$(now_us)
close_window "$win"
settled() { exited "$LUMVEX_PID" || grep -q -- '-> Serving' "$WORK/lumvex.log"; }
wait_for 120 "lumvex to hand the copy over or to serve it" settled
if exited "$LUMVEX_PID"; then
    wait_exit "$LUMVEX_PID" 1
    [[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
    [[ $MANAGER == xfce4-clipman ]] || fail "lumvex ended beside $MANAGER, which keeps no pictures"
    echo "$MANAGER: lumvex ended $((($(now_us) - closed) / 1000)) ms after the close"
    taken_over=1
else
    echo "$MANAGER: lumvex keeps serving after the close"
    taken_over=0
fi
# A manager that took the copy over offers it a moment after lumvex has gone.
pasteable() {
    clipboard_out -t image/png >"$WORK/after-close.png" &&
        [[ "$(pixels_differ "$WORK/after-close.png" "$WORK/8k.png")" == 0 ]]
}
wait_for 10 "$MANAGER: the 8K copy pasteable after the close" pasteable
echo "$MANAGER: the copy is pasteable after the close"
if ((!taken_over)); then
    [[ "$(selection_owner CLIPBOARD)" == *" $LUMVEX_PID" ]] || fail "lumvex does not serve it"
    offer UTF8_STRING "$WORK/text.txt"
    wait_exit "$LUMVEX_PID" 60
    [[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
fi
echo "PASS"
