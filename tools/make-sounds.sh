#!/usr/bin/env bash
# Synthesises the game's sound effects (assets/Sound/*.ogg) and its music loop
# (assets/Music/*.ogg) with sox. Nothing is recorded: every clip is built from oscillators and
# noise, and sox's fixed random seed (-R) makes each run write the same files.
#   tools/make-sounds.sh          rebuild every clip
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v sox >/dev/null; then
    echo "make-sounds: sox is not installed (run tools/install-deps.sh)" >&2
    exit 1
fi

RATE=44100
SOUND_DIR=assets/Sound
MUSIC_DIR=assets/Music
mkdir -p "$SOUND_DIR" "$MUSIC_DIR"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Working files are 32-bit float mono, so nothing clips or loses bits before the final level.
RAW=(-r "$RATE" -c 1 -e floating-point -b 32)
sx() { sox -R -V1 "$@"; }

# The frequency of a note name such as C5, F#4 or Bb3 (A4 = 440 Hz).
hz() {
    awk -v name="$1" 'BEGIN {
        split("C D E F G A B", letters, " "); split("0 2 4 5 7 9 11", steps, " ")
        for (i = 1; i <= 7; i++) semis[letters[i]] = steps[i]
        s = semis[substr(name, 1, 1)]; rest = substr(name, 2)
        if (substr(rest, 1, 1) == "#") { s++; rest = substr(rest, 2) }
        else if (substr(rest, 1, 1) == "b") { s--; rest = substr(rest, 2) }
        printf "%.3f", 440 * 2 ^ ((12 * (rest + 1) + s - 69) / 12)
    }'
}

# tone OUT SECONDS SYNTH-ARGS... -- EFFECTS...: one synthesised part. With several oscillators
# each becomes a channel; they are mixed down to mono by the remix given among the effects.
tone() {
    local out=$1 len=$2 channels=1
    shift 2
    local synth=() effects=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    effects=("$@")
    for word in "${synth[@]}"; do
        case $word in sine|square|triangle|sawtooth|whitenoise|pinknoise|brownnoise|pluck)
            channels=$((channels + 1)) ;;
        esac
    done
    channels=$((channels - 1))
    # Oscillators run at full scale; half of that leaves filters room to ring without clipping.
    sx -r "$RATE" -c "$channels" -n -e floating-point -b 32 "$out" synth "$len" "${synth[@]}" \
        vol 0.5 "${effects[@]}"
}

# place OUT FILE START [FILE START...]: mixes parts, each starting START seconds in. sox scales
# each of n parts by 1/n, so the sum cannot clip; finish() brings the level back up.
place() {
    local out=$1
    shift
    local inputs=() n=0
    while [ $# -gt 0 ]; do
        sx "$1" "${RAW[@]}" "$tmp/placed$n.wav" pad "$2"
        inputs+=("$tmp/placed$n.wav")
        n=$((n + 1))
        shift 2
    done
    if [ "$n" -eq 1 ]; then
        cp "$tmp/placed0.wav" "$out"
    else
        sx -m "${inputs[@]}" "${RAW[@]}" "$out"
    fi
}

# finish IN NAME PEAK-DB: the final clip, peak-normalised, as Ogg Vorbis.
finish() {
    sx "$1" -r "$RATE" -c 1 -C 4 "$2" gain -n "$3"
}

# A short metallic ding: a fundamental with a quieter inharmonic partial, decaying fast.
ding() {
    local out=$1 f=$2 len=$3
    tone "$out" "$len" sine "$f" sine "$(awk -v f="$f" 'BEGIN{printf "%.2f", f * 2.76}')" \
        -- remix 1v0.75,2v0.25 fade q 0.003 fade l 0 "$len" "$len"
}

# A bell: three partials with a long soft tail.
bell() {
    local out=$1 f=$2 len=$3
    tone "$out" "$len" sine "$f" sine "$(awk -v f="$f" 'BEGIN{printf "%.2f", f * 2}')" \
        sine "$(awk -v f="$f" 'BEGIN{printf "%.2f", f * 3.01}')" \
        -- remix 1v0.6,2v0.3,3v0.1 fade q 0.004 fade l 0 "$len" "$len"
}

# --- Click: a short, soft tick for every button --------------------------------------------
make_click() {
    tone "$tmp/click_body.wav" 0.045 sine 1700-900 -- fade l 0.001 0.045 0.044
    tone "$tmp/click_tap.wav" 0.008 whitenoise -- highpass 2500 fade 0 0.008 0.007 vol 0.5
    place "$tmp/click.wav" "$tmp/click_body.wav" 0 "$tmp/click_tap.wav" 0
    finish "$tmp/click.wav" "$SOUND_DIR/Click.ogg" -9
}

# --- Energy: a rising sparkle as a flying coin lands on the counter -------------------------
make_energy() {
    tone "$tmp/energy_sweep.wav" 0.22 sine 900+2600 -- tremolo 28 60 fade q 0.01 0.22 0.12
    ding "$tmp/energy_p1.wav" "$(hz E7)" 0.14
    ding "$tmp/energy_p2.wav" "$(hz G7)" 0.14
    ding "$tmp/energy_p3.wav" "$(hz C8)" 0.16
    place "$tmp/energy.wav" "$tmp/energy_sweep.wav" 0 "$tmp/energy_p1.wav" 0.08 \
        "$tmp/energy_p2.wav" 0.14 "$tmp/energy_p3.wav" 0.20
    finish "$tmp/energy.wav" "$SOUND_DIR/Energy.ogg" -4
}

# --- LotCoin: a shower of coin dings, for payments and collected tables ---------------------
make_lotcoin() {
    # Fixed pitches and an uneven rhythm, so the shower sounds scattered but is the same each run.
    local notes=(E7 C7 G7 D7 A7 E7 B6 G7 C7 F7 D7 A6 E7 G7)
    local starts=(0 0.05 0.09 0.16 0.20 0.27 0.31 0.36 0.43 0.47 0.54 0.60 0.66 0.74)
    local args=()
    for i in "${!notes[@]}"; do
        ding "$tmp/coin$i.wav" "$(hz "${notes[$i]}")" 0.20
        tone "$tmp/chink$i.wav" 0.006 whitenoise -- highpass 5000 fade 0 0.006 0.005 vol 0.4
        args+=("$tmp/coin$i.wav" "${starts[$i]}" "$tmp/chink$i.wav" "${starts[$i]}")
    done
    place "$tmp/lotcoin.wav" "${args[@]}"
    finish "$tmp/lotcoin.wav" "$SOUND_DIR/LotCoin.ogg" -3
}

# --- GetEnergy: a power-up arpeggio when a commodity or an animal is handed over ------------
make_getenergy() {
    local args=() start=0 i=0
    for note in C5 E5 G5 C6 E6; do
        local f len=0.09
        f=$(hz "$note")
        [ "$note" = E6 ] && len=0.26
        tone "$tmp/up$i.wav" "$len" square "$f" triangle "$f" \
            -- remix 1v0.3,2v0.7 lowpass 3500 fade q 0.004 "$len" 0.06
        args+=("$tmp/up$i.wav" "$start")
        start=$(awk -v s="$start" 'BEGIN{printf "%.3f", s + 0.06}')
        i=$((i + 1))
    done
    tone "$tmp/up_glint.wav" 0.25 sine "$(hz E7)" -- tremolo 18 50 fade l 0.005 0.25 0.24 vol 0.4
    args+=("$tmp/up_glint.wav" 0.24)
    place "$tmp/getenergy.wav" "${args[@]}"
    finish "$tmp/getenergy.wav" "$SOUND_DIR/GetEnergy.ogg" -3
}

# --- Stack: the soft pop of putting something on the tray -----------------------------------
make_stack() {
    tone "$tmp/stack_thud.wav" 0.12 sine 260-70 -- fade l 0.002 0.12 0.11
    tone "$tmp/stack_pop.wav" 0.03 sine 700-420 -- fade l 0.001 0.03 0.029 vol 0.5
    tone "$tmp/stack_tap.wav" 0.02 brownnoise -- lowpass 900 fade 0 0.02 0.018
    place "$tmp/stack.wav" "$tmp/stack_thud.wav" 0 "$tmp/stack_pop.wav" 0 "$tmp/stack_tap.wav" 0
    finish "$tmp/stack.wav" "$SOUND_DIR/Stack.ogg" -5
}

# --- Unlock: a bright fanfare chime when a plot is bought -----------------------------------
make_unlock() {
    local args=() i=0
    local notes=(G5 C6 E6 G6) starts=(0 0.07 0.14 0.21)
    for note in "${notes[@]}"; do
        bell "$tmp/chime$i.wav" "$(hz "$note")" 0.5
        args+=("$tmp/chime$i.wav" "${starts[$i]}")
        i=$((i + 1))
    done
    for note in C6 E6 G6 C7; do
        bell "$tmp/chord$i.wav" "$(hz "$note")" 1.0
        args+=("$tmp/chord$i.wav" 0.32)
        i=$((i + 1))
    done
    tone "$tmp/shimmer.wav" 0.6 sine 3000-6000 -- tremolo 24 80 fade q 0.05 0.6 0.4 vol 0.25
    args+=("$tmp/shimmer.wav" 0.34)
    place "$tmp/unlock_dry.wav" "${args[@]}"
    sx "$tmp/unlock_dry.wav" "${RAW[@]}" "$tmp/unlock_wet.wav" pad 0 0.3 reverb 25 50 60
    sx "$tmp/unlock_wet.wav" "${RAW[@]}" "$tmp/unlock.wav" trim 0 1.45 fade 0 1.45 0.3
    finish "$tmp/unlock.wav" "$SOUND_DIR/Unlock.ogg" -2
}

# --- Drift: a quick whoosh for each step of gold flowing into a plot ------------------------
make_drift() {
    tone "$tmp/whoosh.wav" 0.24 pinknoise -- sinc 400-3000 fade h 0.14 0.24 0.10
    tone "$tmp/swish.wav" 0.24 sine 500+1500 -- fade h 0.12 0.24 0.12 vol 0.15
    place "$tmp/drift.wav" "$tmp/whoosh.wav" 0 "$tmp/swish.wav" 0
    finish "$tmp/drift.wav" "$SOUND_DIR/Drift.ogg" -7
}

# --- startTheGame: a short cheerful jingle when a blind box opens ---------------------------
make_jingle() {
    local notes=(G4 C5 E5 G5 E5 G5) lens=(0.1 0.1 0.1 0.16 0.1 0.1)
    local args=() start=0 i=0
    for note in "${notes[@]}"; do
        local f
        f=$(hz "$note")
        tone "$tmp/jingle$i.wav" "${lens[$i]}" triangle "$f" square "$f" \
            -- remix 1v0.75,2v0.25 lowpass 4000 fade q 0.004 "${lens[$i]}" 0.04
        args+=("$tmp/jingle$i.wav" "$start")
        start=$(awk -v s="$start" -v l="${lens[$i]}" 'BEGIN{printf "%.3f", s + l}')
        i=$((i + 1))
    done
    for note in C5 E5 G5 C6; do
        local f
        f=$(hz "$note")
        tone "$tmp/jingle$i.wav" 0.6 triangle "$f" square "$f" \
            -- remix 1v0.75,2v0.25 lowpass 4000 fade q 0.004 0.6 0.45
        args+=("$tmp/jingle$i.wav" "$start")
        i=$((i + 1))
    done
    bell "$tmp/jingle_bell.wav" "$(hz C7)" 0.6
    args+=("$tmp/jingle_bell.wav" "$start")
    place "$tmp/jingle.wav" "${args[@]}"
    finish "$tmp/jingle.wav" "$SOUND_DIR/startTheGame.ogg" -2
}

# --- Music: a bouncy loop in C major -------------------------------------------------------
# Twelve bars of eight steps. Every part is a chain of whole steps, each sound fading out inside
# its own step, so the clip's end runs straight into its start and the loop has no seam.
STEP=10000  # samples per eighth note: about 132 beats a minute
BARS=12
CHORDS=(C G Am F C F G G C Am F G)

# Melody, bar by bar: note:steps, "r" for a rest.
MELODY=(
    "E5:1 G5:1 C6:2 B5:1 C6:1 G5:2"
    "D5:1 G5:1 B5:2 A5:1 B5:1 G5:2"
    "C6:1 B5:1 A5:2 E5:1 A5:1 C6:2"
    "A5:1 G5:1 F5:2 A5:2 C6:2"
    "G5:2 E5:1 G5:1 C6:3 r:1"
    "A5:1 C6:1 A5:1 F5:1 A5:2 C6:2"
    "B5:1 D6:1 B5:1 G5:1 D6:2 B5:2"
    "A5:1 B5:1 C6:1 D6:1 G5:4"
    "E5:1 G5:1 C6:2 E6:2 D6:1 C6:1"
    "A5:2 C6:1 A5:1 E5:2 A5:2"
    "F5:1 A5:1 C6:1 A5:1 G5:1 F5:1 E5:1 F5:1"
    "D6:1 B5:1 G5:1 B5:1 D6:2 r:2"
)

chord_notes() {
    case $1 in
        C) echo "C4 E4 G4" ;;
        G) echo "B3 D4 G4" ;;
        Am) echo "C4 E4 A4" ;;
        F) echo "C4 F4 A4" ;;
    esac
}
chord_root() {
    case $1 in C) echo "C3 G2" ;; G) echo "G2 D3" ;; Am) echo "A2 E3" ;; F) echo "F2 C3" ;; esac
}

silence() { sx -r "$RATE" -c 1 -n -e floating-point -b 32 "$1" trim 0 "${2}s"; }

make_music() {
    local lead=() harmony=() bass=() drums=() n=0
    silence "$tmp/rest1.wav" "$STEP"

    # Drum hits, each exactly one step long.
    tone "$tmp/kick.wav" "${STEP}s" sine 150-45 -- fade l 0.002 "${STEP}s" 0.2
    tone "$tmp/clap.wav" "${STEP}s" whitenoise -- bandpass 1800 1.2q fade l 0.001 "${STEP}s" 0.2 vol 0.6
    tone "$tmp/hat.wav" "${STEP}s" whitenoise -- highpass 7000 fade l 0.001 "${STEP}s" 0.2 vol 0.35
    # A bar of drums: kick on 1 and 3, clap on 2 and 4, hats on the off-beats.
    sx "$tmp/kick.wav" "$tmp/hat.wav" "$tmp/clap.wav" "$tmp/hat.wav" \
        "$tmp/kick.wav" "$tmp/hat.wav" "$tmp/clap.wav" "$tmp/hat.wav" "${RAW[@]}" "$tmp/drumbar.wav"

    for bar in $(seq 0 $((BARS - 1))); do
        # Lead: triangle with a touch of square, plucked.
        for token in ${MELODY[$bar]}; do
            local note=${token%%:*} steps=${token##*:}
            local len=$((steps * STEP))
            if [ "$note" = r ]; then
                silence "$tmp/lead$n.wav" "$len"
            else
                local f
                f=$(hz "$note")
                tone "$tmp/lead$n.wav" "${len}s" triangle "$f" square "$f" \
                    -- remix 1v0.8,2v0.2 lowpass 3800 fade q 0.005 "${len}s" 0.12
            fi
            lead+=("$tmp/lead$n.wav")
            n=$((n + 1))
        done

        # Harmony: the chord on each off-beat, rests on the beats.
        local chord=${CHORDS[$bar]} c1 c2 c3
        read -r c1 c2 c3 <<<"$(chord_notes "$chord")"
        if [ ! -f "$tmp/stab_$chord.wav" ]; then
            tone "$tmp/stab_$chord.wav" "${STEP}s" triangle "$(hz "$c1")" triangle "$(hz "$c2")" \
                triangle "$(hz "$c3")" -- remix 1v0.33,2v0.33,3v0.33 fade l 0.003 "${STEP}s" 0.2
        fi
        for _ in 1 2 3 4; do harmony+=("$tmp/rest1.wav" "$tmp/stab_$chord.wav"); done

        # Bass: root and fifth, two steps each.
        local root fifth
        read -r root fifth <<<"$(chord_root "$chord")"
        for b in "$root" "$fifth"; do
            if [ ! -f "$tmp/bass_$b.wav" ]; then
                tone "$tmp/bass_$b.wav" "$((2 * STEP))s" triangle "$(hz "$b")" sine "$(hz "$b")" \
                    -- remix 1v0.6,2v0.4 fade q 0.005 "$((2 * STEP))s" 0.3
            fi
        done
        bass+=("$tmp/bass_$root.wav" "$tmp/bass_$fifth.wav" "$tmp/bass_$root.wav" "$tmp/bass_$fifth.wav")
        drums+=("$tmp/drumbar.wav")
    done

    sx "${lead[@]}" "${RAW[@]}" "$tmp/m_lead.wav"
    sx "${harmony[@]}" "${RAW[@]}" "$tmp/m_harmony.wav"
    sx "${bass[@]}" "${RAW[@]}" "$tmp/m_bass.wav"
    sx "${drums[@]}" "${RAW[@]}" "$tmp/m_drums.wav"
    local total=$((BARS * 8 * STEP))
    sx -m -v 0.36 "$tmp/m_lead.wav" -v 0.16 "$tmp/m_harmony.wav" -v 0.3 "$tmp/m_bass.wav" \
        -v 0.18 "$tmp/m_drums.wav" "${RAW[@]}" "$tmp/music.wav" trim 0 "${total}s"
    sx "$tmp/music.wav" -r "$RATE" -c 1 -C 3 "$MUSIC_DIR/Theme.ogg" gain -n -3
}

make_click
make_energy
make_lotcoin
make_getenergy
make_stack
make_unlock
make_drift
make_jingle
make_music

for f in "$SOUND_DIR"/*.ogg "$MUSIC_DIR"/*.ogg; do
    printf '%-28s %6.2f s %7d bytes\n' "$f" "$(soxi -D "$f")" "$(stat -c %s "$f")"
done
