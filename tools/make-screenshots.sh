#!/usr/bin/env bash
# Remakes the screenshots of docs/ from the scripts in docs/shots (the game draws them itself,
# offscreen): the loading screen, the settings fly-out on its way, the language dialog, and the
# HUD with the settings open in each language, portrait and landscape, the hiring dialog, the
# waiters at work, the daily sign-in with a card turned, the daily missions, the random events'
# offers and panel, and a blind box's offer, close-up and prize.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/app/critter-clinic
[ -x "$game" ] || { echo "build the game first (./run.sh or cmake --build build)"; exit 1; }
export SDL_VIDEODRIVER=offscreen
play() {  # play OUT.png SECONDS [args...]: a first start, so the daily sign-in opens
    local out=$1 at=$2
    shift 2
    "$game" --data-dir "$(mktemp -d)" --seed 3 --screenshot "docs/$out" --at "$at" "$@"
    echo "docs/$out"
}
shot() {  # shot OUT.png SECONDS [args...]: the same with the sign-in's panel left closed
    play "$@" --no-sign-in
}
shot loading.png 0.06 --from-load --lang en
shot settings-flyout.png 1.8 --script docs/shots/flyout.txt --lang en
shot language-dialog.png 3 --script docs/shots/language.txt --lang en
for lang in cn en tw; do
    shot "hud-$lang-portrait.png" 2.8 --script docs/shots/settings.txt --lang "$lang"
    shot "hud-$lang-landscape.png" 2.8 --script docs/shots/settings.txt --lang "$lang" \
        --window 960x540
done
shot hiring.png 2.5 --script docs/shots/hiring.txt --lang en
shot waiters.png 26 --script docs/shots/waiters.txt --lang en
play sign-in.png 2.4 --script docs/shots/sign-in.txt --lang en
shot missions.png 3.4 --script docs/shots/missions.txt --lang en --ads none
shot event-offers.png 106.6 --script docs/shots/event-offers.txt --lang en --ads none
shot events.png 96 --script docs/shots/events.txt --lang en
shot blind-box-offer.png 1.5 --script docs/shots/blind-box.txt --lang en
shot blind-box.png 2.4 --script docs/shots/blind-box.txt --lang en
shot blind-box-prize.png 5 --script docs/shots/blind-box.txt --lang en
