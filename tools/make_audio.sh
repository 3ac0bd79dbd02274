#!/usr/bin/env bash
# Synthesises every sound of the game with sox and writes them into assets/audio:
#   se/*.wav   effects, mono 44.1 kHz 16-bit, peak -3 dBFS
#   bgm/*.ogg  music, ambient loops and the clear jingle (Vorbis, 44.1 kHz)
#   README.md  the list of files with their lengths
# Nothing here is random except through fixed seeds: melodies come from our own
# LCG, and sox runs with -R so its noise and pluck generators start from the same
# seed every time. Running the script twice gives the same bytes.
#
# Usage: tools/make_audio.sh [--check | OUTPUT_DIR]
#   --check     only print length, rate, channels and peak of the files already made
#   OUTPUT_DIR  write there instead of assets/audio (to compare a fresh run with what is committed)
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT_DIR=$ROOT/assets/audio
if [[ -n "${1:-}" && "${1:-}" != --check ]]; then OUT_DIR=$1; fi
SE_DIR=$OUT_DIR/se
BGM_DIR=$OUT_DIR/bgm
RATE=44100
JOBS=${JOBS:-6}
MUSIC_QUALITY=2     # Vorbis quality for music (stereo, about 80-100 kbit/s)
MUSIC_RMS=-18       # every music track is brought to this loudness (dBFS RMS), peak at most -3.5
AMB_RMS=-28         # ambient loops sit well under the music, peak at most -9
AMB_QUALITY=1       # ambient loops are mono noise beds; lower quality is plenty

# ---------------------------------------------------------------- setup

sox_has_vorbis() {
    local formats
    formats=$(sox -h 2>/dev/null) || return 1
    grep -qw vorbis <<< "$formats"
}
ensure_sox() {
    if command -v sox >/dev/null 2>&1 && sox_has_vorbis; then
        return
    fi
    echo "make_audio: sox with Vorbis support is missing, installing it" >&2
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y sox libsox-fmt-all; then
        apt-get update
        apt-get install -y sox libsox-fmt-all
    fi
    if ! sox_has_vorbis; then
        echo "make_audio: sox still cannot write Vorbis; giving up" >&2
        exit 1
    fi
}

WORK=""
cleanup() { if [[ -n "$WORK" && -d "$WORK" && -z "${KEEP_WORK:-}" ]]; then rm -rf "$WORK"; fi; }

# ---------------------------------------------------------------- sox helpers
# Every helper writes 24-bit mono intermediates unless told otherwise, so that
# quiet layers keep their detail until the final 16-bit or Vorbis write.

LOG=/dev/null
sx() { echo "+ sox $*" >>"$LOG"; sox -R -D "$@" 2>>"$LOG"; }

# gen OUT EFFECT... : render from the null input (mono)
gen() { local out=$1; shift; sx -r $RATE -c 1 -n -b 24 "$out" "$@"; }
# genc CHANNELS OUT EFFECT... : several synth tones, one per channel; the chain must remix to mono
genc() { local ch=$1 out=$2; shift 2; sx -r $RATE -c "$ch" -n -b 24 "$out" "$@"; }
# mixv OUT VOL FILE [VOL FILE]... : sum the files with the given gains (shorter ones padded with silence)
mixv() {
    local out=$1; shift
    if (( $# == 2 )); then sx -v "$1" "$2" -b 24 "$out"; return; fi
    local -a args=()
    while (( $# )); do args+=(-v "$1" "$2"); shift 2; done
    sx -m "${args[@]}" -b 24 "$out"
}
# after SECONDS IN OUT : IN delayed by SECONDS
after() { sx "$2" -b 24 "$3" pad "$1"; }
# catf OUT FILE... : concatenation, in chunks so the open-file count stays small
catf() {
    local out=$1; shift
    local -a files=("$@") parts=()
    if (( ${#files[@]} <= 120 )); then
        if (( ${#files[@]} == 1 )); then sx "${files[0]}" -b 24 "$out"; else sx "${files[@]}" -b 24 "$out"; fi
        return
    fi
    local i=0 n=0
    while (( i < ${#files[@]} )); do
        local part="$out.part$n.wav"
        catf "$part" "${files[@]:i:120}"
        parts+=("$part"); i=$(( i + 120 )); n=$(( n + 1 ))
    done
    catf "$out" "${parts[@]}"
}
# fit IN OUT SAMPLES : pad with silence or cut to an exact length
fit() { sx "$1" -b 24 "$2" pad 0 "$3s" trim 0 "$3s"; }
samples_of() { soxi -s "$1"; }

# wrap_add IN LOOP_SAMPLES OUT : whatever rings past the loop point is added onto the
# head, so that the last sample flows into the first one when the loop restarts.
wrap_add() {
    local in=$1 len=$2 out=$3
    local total; total=$(samples_of "$in")
    if (( total <= len )); then fit "$in" "$out" "$len"; return; fi
    sx "$in" -b 24 "$out.head.wav" trim 0 "${len}s"
    sx "$in" -b 24 "$out.tail.wav" trim "${len}s"
    sx -m -v 1 "$out.head.wav" -v 1 "$out.tail.wav" -b 24 "$out"
    rm -f "$out.head.wav" "$out.tail.wav"
}

# xfade_loop IN LOOP_SAMPLES XFADE_SAMPLES OUT : for noise beds rendered LOOP+XFADE long:
# the extra stretch is crossfaded (equal power) into the head.
xfade_loop() {
    local in=$1 len=$2 x=$3 out=$4
    sx "$in" -b 24 "$out.h.wav" trim 0 "${x}s" fade q "${x}s"
    sx "$in" -b 24 "$out.t.wav" trim "${len}s" "${x}s" fade q 0 "${x}s" "${x}s"
    sx -m -v 1 "$out.h.wav" -v 1 "$out.t.wav" -b 24 "$out.x.wav"
    sx "$in" -b 24 "$out.b.wav" trim "${x}s" "$(( len - x ))s"
    sx "$out.x.wav" "$out.b.wav" -b 24 "$out"
    rm -f "$out.h.wav" "$out.t.wav" "$out.x.wav" "$out.b.wav"
}

# Our own generator, so melodies do not depend on the shell's RANDOM.
RNG=1
rng_seed() { RNG=$(( $1 % 2147483648 )); }
rnd() { RNG=$(( (RNG * 1103515245 + 12345) % 2147483648 )); REPLY=$(( (RNG >> 9) % $1 )); }
# rnd_range LO HI : integer in [LO, HI]
rnd_range() { rnd $(( $2 - $1 + 1 )); REPLY=$(( $1 + REPLY )); }

# ---------------------------------------------------------------- sound effects

SE_LEN_MIN=0.05
SE_LEN_MAX=0.6

# bell OUT FREQ LENGTH DECAY [LEVEL2 LEVEL3] : struck-bell tone, harmonic partials 1, 2, 3
bell() {
    local out=$1 f=$2 len=$3 dec=$4 l2=${5:-0.25} l3=${6:-0.08}
    genc 3 "$out" synth "$dec" sine "$f" sine "$(awk -v f="$f" 'BEGIN{printf "%.3f", f*2.001}')" \
        sine "$(awk -v f="$f" 'BEGIN{printf "%.3f", f*3.003}')" \
        remix "1v0.6,2v$l2,3v$l3" fade l 0.0015 "$dec" "$dec" trim 0 "$len" fade t 0 "$len" 0.01
}
# blip OUT WAVE FREQ LENGTH : short decaying tone
blip() { gen "$1" synth "$4" "$2" "$3" fade l 0.001 "$4" "$4"; }
# burst OUT NOISE LENGTH FILTER... : short decaying noise burst
burst() { local out=$1 n=$2 len=$3; shift 3; gen "$out" synth "$len" "$n" gain -10 "$@" fade l 0.0005 "$len" "$len"; }

# finish_se TMP NAME LENGTH : exact length, normalised, 16-bit mono
finish_se() {
    local tmp=$1 name=$2 len=$3
    sx "$tmp" -b 16 -e signed-integer -c 1 -r $RATE "$SE_DIR/$name.wav" \
        pad 0 "$len" trim 0 "$len" fade t 0 "$len" 0.004 gain -n -3
}

make_effects() {
    local d=$WORK/se; mkdir -p "$d"; LOG=$d/sox.log
    cd "$d"

    # item pick-up: bright two-note chime, a fourth upwards
    bell a.wav 1568 0.5 1.2 0.3 0.1
    bell b.wav 2093 0.42 1.1 0.3 0.1
    after 0.08 b.wav b2.wav
    mixv t.wav 0.5 a.wav 0.6 b2.wav
    finish_se t.wav se_item_get 0.5

    # soft tap: low thump with a little felt noise
    gen a.wav synth 0.06 sine 190:110 fade l 0.001 0.07 0.07
    burst b.wav brownnoise 0.03 lowpass 1200
    mixv t.wav 0.7 a.wav 0.4 b.wav
    finish_se t.wav se_tap 0.06

    # right answer: rising major arpeggio C E G C
    local i f
    local -a fs=(1046.5 1318.5 1568 2093)
    for i in 0 1 2 3; do
        f=${fs[i]}
        bell n$i.wav "$f" 0.55 1.0 0.2 0.06
        gen p$i.wav synth 0.4 pluck "$f" fade l 0.001 0.5 0.5 trim 0 0.4
        mixv m$i.wav 0.6 n$i.wav 0.4 p$i.wav
        after "$(awk -v i=$i 'BEGIN{printf "%.3f", i*0.07}')" m$i.wav d$i.wav
    done
    mixv t.wav 0.4 d0.wav 0.4 d1.wav 0.4 d2.wav 0.5 d3.wav
    finish_se t.wav se_correct 0.55

    # wrong answer: two low buzzes, the second sagging downwards
    gen a.wav synth 0.13 square 233 gain -10 lowpass 1400 tremolo 28 40 fade h 0.01 0.13 0.04
    gen b.wav synth 0.28 square 175:140 gain -10 lowpass 1100 tremolo 24 50 fade h 0.01 0.28 0.12
    after 0.17 b.wav b2.wav
    mixv t.wav 0.5 a.wav 0.5 b2.wav
    finish_se t.wav se_wrong 0.45

    # door opens: latch click, then a slow hinge creak
    burst a.wav whitenoise 0.02 bandpass 2500 1o
    blip a2.wav sine 900 0.03
    gen c.wav synth 0.5 sawtooth 150:240 tremolo 36 70 bandpass 1100 1.2o fade h 0.06 0.5 0.2
    after 0.07 c.wav c2.wav
    mixv t.wav 0.5 a.wav 0.3 a2.wav 0.7 c2.wav
    finish_se t.wav se_door_open 0.6

    # door locked: the handle rattles against the latch three times
    burst a.wav whitenoise 0.04 bandpass 900 2q
    blip b.wav sine 320 0.06
    mixv k.wav 0.6 a.wav 0.5 b.wav
    after 0.085 k.wav k2.wav
    after 0.17 k.wav k3.wav
    mixv t.wav 0.5 k.wav 0.4 k2.wav 0.3 k3.wav
    finish_se t.wav se_door_locked 0.35

    # lid or drawer opens: wooden friction rising, small knock at the stop
    gen a.wav synth 0.3 brownnoise gain -10 bandpass 700 1o tremolo 19 40 fade p 0.18 0.3 0.08
    blip b.wav sine 170 0.1
    burst b1.wav brownnoise 0.03 lowpass 900
    mixv k.wav 0.6 b.wav 0.4 b1.wav
    after 0.28 k.wav k2.wav
    mixv t.wav 0.6 a.wav 0.7 k2.wav
    finish_se t.wav se_open 0.4

    # close: a dull thunk with a short rattle
    gen a.wav synth 0.25 sine 115:70 fade l 0.001 0.3 0.3 trim 0 0.25
    burst b.wav brownnoise 0.04 lowpass 700
    burst c.wav whitenoise 0.03 bandpass 1400 1o
    after 0.06 c.wav c2.wav
    mixv t.wav 0.7 a.wav 0.5 b.wav 0.15 c2.wav
    finish_se t.wav se_close 0.3

    # tile slides: short scrape, tiny tick when it lands
    gen a.wav synth 0.22 pinknoise gain -10 bandpass 1800 1o fade h 0.05 0.22 0.12
    blip b.wav sine 1250 0.02
    after 0.21 b.wav b2.wav
    mixv t.wav 0.7 a.wav 0.3 b2.wav
    finish_se t.wav se_slide 0.25

    # dial: two quick detent ticks
    burst a.wav whitenoise 0.004 highpass 2500
    blip b.wav sine 3200 0.02
    mixv k.wav 0.5 a.wav 0.5 b.wav
    after 0.025 k.wav k2.wav
    mixv t.wav 0.5 k.wav 0.35 k2.wav
    finish_se t.wav se_dial 0.07

    # UI button: soft round blip
    gen a.wav synth 0.12 sine 1046.5 fade l 0.002 0.2 0.2 trim 0 0.12
    gen b.wav synth 0.12 triangle 523.25 fade l 0.002 0.15 0.15 trim 0 0.12
    mixv t.wav 0.6 a.wav 0.3 b.wav
    finish_se t.wav se_button 0.12

    # cancel: two soft notes stepping down
    gen a.wav synth 0.09 triangle 659.25 fade l 0.002 0.2 0.2 trim 0 0.09 fade t 0 0.09 0.01
    gen b.wav synth 0.13 triangle 493.9 fade l 0.002 0.2 0.2 trim 0 0.13
    catf t.wav a.wav b.wav
    finish_se t.wav se_cancel 0.22

    # cat piece: quick climbing sparkle high up
    local -a sp=(1318.5 1661.2 1975.5 2637 3322.4)
    for i in 0 1 2 3 4; do
        bell s$i.wav "${sp[i]}" 0.4 0.9 0.15 0.05
        after "$(awk -v i=$i 'BEGIN{printf "%.3f", i*0.035}')" s$i.wav ds$i.wav
    done
    gen sh.wav synth 0.5 whitenoise gain -10 highpass 7000 tremolo 17 80 fade h 0.05 0.5 0.35
    mixv t.wav 0.3 ds0.wav 0.3 ds1.wav 0.3 ds2.wav 0.3 ds3.wav 0.35 ds4.wav 0.06 sh.wav
    finish_se t.wav se_piece_get 0.55

    # all pieces: fast arpeggio up two octaves, then the chord rings and shimmers
    local -a ar=(523.25 659.25 783.99 1046.5 1318.5 1568)
    local -a mix_args=()
    for i in 0 1 2 3 4 5; do
        gen q$i.wav synth 0.3 pluck "${ar[i]}" fade l 0.001 0.4 0.4 trim 0 0.3
        after "$(awk -v i=$i 'BEGIN{printf "%.3f", i*0.04}')" q$i.wav dq$i.wav
        mix_args+=(0.25 dq$i.wav)
    done
    genc 4 ch.wav synth 0.34 sine 1046.5 sine 1318.5 sine 1568 sine 2093 \
        remix 1v0.25,2v0.25,3v0.25,4v0.2 tremolo 11 40 fade q 0.02 0.34 0.2
    after 0.26 ch.wav dch.wav
    gen lo.wav synth 0.34 pluck 261.63 fade l 0.001 0.6 0.6 trim 0 0.34
    after 0.26 lo.wav dlo.wav
    mixv t.wav "${mix_args[@]}" 0.5 dch.wav 0.35 dlo.wav
    finish_se t.wav se_piece_complete 0.6

    # meow: buzzy tone that rises and falls, shaped by two formant bands
    gen a.wav synth 0.48 sawtooth 520 gain -14 bend 0.02,600,0.14 0,-1000,0.3 lowpass 3200 \
        equalizer 900 1.5q 8 equalizer 2400 2q 5 fade q 0.07 0.48 0.18
    finish_se a.wav se_cat_meow 0.5

    # happy cat: low purr under a short rising trill
    gen p.wav synth 0.6 brownnoise gain -10 lowpass 350 tremolo 25 95 fade h 0.1 0.6 0.2
    gen s.wav synth 0.6 sawtooth 52 lowpass 300 tremolo 25 90 fade h 0.1 0.6 0.2
    gen m.wav synth 0.3 sawtooth 620 gain -14 bend 0,500,0.2 lowpass 3000 tremolo 30 35 \
        equalizer 1100 1.5q 6 fade q 0.05 0.3 0.12
    after 0.15 m.wav m2.wav
    mixv t.wav 0.6 p.wav 0.4 s.wav 0.35 m2.wav
    finish_se t.wav se_cat_happy 0.6

    # sleepy cat: a slow breath and a soft falling mew
    gen b.wav synth 0.6 brownnoise gain -10 lowpass 600 fade h 0.25 0.6 0.3
    gen m.wav synth 0.4 triangle 440 gain -14 bend 0.05,-500,0.3 lowpass 2000 fade h 0.08 0.4 0.25
    after 0.12 m.wav m2.wav
    mixv t.wav 0.6 b.wav 0.3 m2.wav
    finish_se t.wav se_cat_sleep 0.6

    # background change: airy whoosh
    gen t.wav synth 0.5 pinknoise gain -10 bandpass 1000 0.7q phaser 0.8 0.74 3 0.4 2 -t fade h 0.22 0.5 0.26
    finish_se t.wav se_bg_change 0.5

    # trophy: bright chord that shimmers, with a thin rising glint
    bell g1.wav 1568 0.6 1.6 0.2 0.05
    bell g2.wav 1975.5 0.6 1.5 0.2 0.05
    bell g3.wav 2349.3 0.6 1.4 0.2 0.05
    after 0.03 g2.wav dg2.wav
    after 0.06 g3.wav dg3.wav
    gen gl.wav synth 0.35 sine 2500:6000 fade h 0.1 0.35 0.2
    mixv ch.wav 0.35 g1.wav 0.35 dg2.wav 0.35 dg3.wav 0.1 gl.wav
    sx ch.wav -b 24 t.wav tremolo 9 30
    finish_se t.wav se_trophy 0.6

    # item bar page: paper flick
    gen t.wav synth 0.15 whitenoise gain -10 bandpass 3000 0.8q tremolo 40 50 fade h 0.01 0.15 0.12
    finish_se t.wav se_page 0.15

    # close-up opens: soft rising sweep with air
    gen a.wav synth 0.3 sine 300:1200 fade q 0.05 0.3 0.15
    gen b.wav synth 0.3 triangle 150:600 fade q 0.05 0.3 0.15
    gen c.wav synth 0.3 pinknoise gain -10 highpass 2000 fade h 0.1 0.3 0.18
    mixv t.wav 0.5 a.wav 0.25 b.wav 0.15 c.wav
    finish_se t.wav se_zoom 0.3

    # water: two drops, the second smaller and higher
    gen a.wav synth 0.09 sine 700:1800 fade l 0.001 0.12 0.12 trim 0 0.09
    gen b.wav synth 0.08 sine 950:2300 fade l 0.001 0.1 0.1 trim 0 0.08
    burst c.wav whitenoise 0.05 bandpass 4000 1o
    after 0.15 b.wav b2.wav
    after 0.01 c.wav c2.wav
    mixv t.wav 0.6 a.wav 0.4 b2.wav 0.1 c2.wav
    finish_se t.wav se_water 0.35

    # bell: one clear ding with a bell's inharmonic partials
    genc 4 t.wav synth 1.6 sine 1760 sine 3520 sine 4857.6 sine 9504 \
        remix 1v0.5,2v0.25,3v0.15,4v0.05 fade l 0.001 1.6 1.6 trim 0 0.6
    finish_se t.wav se_bell 0.6

    # click: single sharp mechanical click, lower than the dial
    burst a.wav whitenoise 0.005 highpass 1500
    blip b.wav sine 2200 0.018
    mixv t.wav 0.6 a.wav 0.4 b.wav
    finish_se t.wav se_click 0.06

    # lever: ratchet clicks, then a solid clunk
    burst a.wav whitenoise 0.012 bandpass 2000 1o
    blip b.wav sine 1500 0.02
    mixv k.wav 0.5 a.wav 0.4 b.wav
    mix_args=()
    for i in 0 1 2 3; do
        after "$(awk -v i=$i 'BEGIN{printf "%.3f", i*0.06}')" k.wav dk$i.wav
        mix_args+=(0.4 dk$i.wav)
    done
    gen c.wav synth 0.17 sine 140:80 fade l 0.001 0.2 0.2 trim 0 0.17
    burst c1.wav brownnoise 0.05 lowpass 900
    mixv cl.wav 0.7 c.wav 0.4 c1.wav
    after 0.28 cl.wav dcl.wav
    mixv t.wav "${mix_args[@]}" 0.7 dcl.wav
    finish_se t.wav se_lever 0.45

    # pop: bubble pop
    gen a.wav synth 0.06 sine 400:1300 fade l 0.001 0.08 0.08 trim 0 0.06
    burst b.wav whitenoise 0.006 highpass 3000
    mixv t.wav 0.7 a.wav 0.2 b.wav
    finish_se t.wav se_pop 0.08

    # snip: garden shears, two quick metal-on-metal cuts
    burst a.wav whitenoise 0.03 highpass 3500
    blip b.wav sine 2900 0.03
    mixv k.wav 0.6 a.wav 0.35 b.wav
    after 0.11 k.wav k2.wav
    mixv t.wav 0.7 k.wav 0.55 k2.wav
    finish_se t.wav se_snip 0.2

    # sweep: a broom brushes through dry leaves, rising then falling
    gen a.wav synth 0.32 pinknoise gain -8 bandpass 3200 0.7o fade q 0.08 0.32 0.2
    burst b.wav whitenoise 0.05 bandpass 5000 1o
    after 0.12 b.wav b2.wav
    mixv t.wav 0.8 a.wav 0.25 b2.wav
    finish_se t.wav se_sweep 0.35

    # munch: a mouse nibbling, three soft crunchy bites
    burst a.wav brownnoise 0.045 bandpass 1800 1o
    burst b.wav whitenoise 0.02 bandpass 4200 1o
    mixv k.wav 0.7 a.wav 0.3 b.wav
    after 0.09 k.wav k2.wav
    after 0.18 k.wav k3.wav
    mixv t.wav 0.7 k.wav 0.6 k2.wav 0.65 k3.wav
    finish_se t.wav se_munch 0.26

    # note: one music-box tine, short and bright (E7 with its octave)
    gen a.wav synth 0.35 sine 2637 fade l 0.001 0.35 0.34
    gen b.wav synth 0.35 sine 5274 fade l 0.001 0.2 0.19
    mixv t.wav 0.7 a.wav 0.2 b.wav
    finish_se t.wav se_note 0.35

    # ignite: the gas of the hob catches, a click and a soft whoomp
    blip a.wav sine 2400 0.015
    gen b.wav synth 0.3 brownnoise gain -6 lowpass 700 fade q 0.03 0.3 0.22
    after 0.03 b.wav b2.wav
    mixv t.wav 0.4 a.wav 0.8 b2.wav
    finish_se t.wav se_ignite 0.35

    # chime: a clock strikes, two low mellow dongs a fifth apart
    bell a.wav 523 0.6 1.4 0.2 0.06
    bell b.wav 392 0.6 1.4 0.2 0.06
    after 0.22 b.wav b2.wav
    mixv t.wav 0.55 a.wav 0.6 b2.wav
    finish_se t.wav se_chime 0.6

    # tick: a clock hand clicks one step on (tick, then a softer tock)
    burst a.wav whitenoise 0.006 bandpass 3500 1o
    blip b.wav sine 3100 0.012
    mixv k.wav 0.6 a.wav 0.4 b.wav
    burst c.wav whitenoise 0.006 bandpass 2200 1o
    after 0.06 c.wav c2.wav
    mixv t.wav 0.8 k.wav 0.45 c2.wav
    finish_se t.wav se_tick 0.1

    # cord: a bell-pull cord drawn down (rope swish) and let go (soft knock)
    gen a.wav synth 0.18 pinknoise gain -8 bandpass 1800 0.8o fade q 0.03 0.18 0.12
    gen c.wav synth 0.07 sine 220:150 fade l 0.001 0.08 0.08 trim 0 0.07
    after 0.17 c.wav c2.wav
    mixv t.wav 0.7 a.wav 0.6 c2.wav
    finish_se t.wav se_cord 0.3
}

# Harbour attic (stage 6): the model boat's horn, a gull, the sea through the window, a ring falling short.
effects_stage06() {
    local d=$WORK/se06; mkdir -p "$d"; LOG=$d/sox.log
    cd "$d"
    # foghorn: two low reedy tones a fifth apart, slow attack, long swell
    gen a.wav synth 0.6 sawtooth 110 gain -8 lowpass 700 fade q 0.08 0.6 0.15
    gen b.wav synth 0.6 sawtooth 165 gain -8 lowpass 600 fade q 0.1 0.6 0.15
    gen c.wav synth 0.6 square 55 gain -8 lowpass 300 fade q 0.1 0.6 0.15
    mixv t.wav 0.5 a.wav 0.3 b.wav 0.25 c.wav
    finish_se t.wav se_foghorn 0.6
    # gull: two falling cries, the second shorter
    gen a.wav synth 0.22 sine 2200:1300 tremolo 28 60 fade q 0.02 0.22 0.08
    gen b.wav synth 0.16 sine 2000:1200 tremolo 30 60 fade q 0.02 0.16 0.06
    gen c.wav synth 0.22 sine 4400:2600 fade q 0.02 0.22 0.08
    after 0.28 b.wav b2.wav
    mixv t.wav 0.55 a.wav 0.45 b2.wav 0.1 c.wav
    finish_se t.wav se_gull 0.5
    # waves: a soft wash that loops without a seam (same level at both ends)
    gen t.wav synth 0.6 pinknoise gain -6 lowpass 900 tremolo 1.6667 35 fade h 0.02 0.6 0.02
    finish_se t.wav se_waves 0.6
    # splash: a ring drops into the water
    burst a.wav whitenoise 0.25 lowpass 2500 highpass 300
    gen b.wav synth 0.12 sine 600:180 fade l 0.001 0.14 0.14 trim 0 0.12
    mixv t.wav 0.6 a.wav 0.5 b.wav
    finish_se t.wav se_splash 0.3
}

# ---------------------------------------------------------------- music
# A track is described by a few variables (tempo, key, scale, phrases of chord
# degrees, instruments); melodies are drawn from the seed, chord tones on strong
# beats and steps in between, so a phrase label always gives the same tune.

MAJOR=(0 2 4 5 7 9 11)
MINOR=(0 2 3 5 7 8 10)
DORIAN=(0 2 3 5 7 9 10)

P44=("2 2 2 2" "4 2 2" "2 2 4" "3 1 2 2" "2 1 1 4" "4 4" "6 2" "2 2 1 1 2" "2 -2 2 2")
E44=("4 4" "2 2 4" "6 2" "8")
P34=("2 2 2" "4 2" "3 1 2" "2 4" "2 1 1 2" "6")
E34=("2 4" "6" "4 2")

reset_track() {
    NAME=""; EIGHTH=13230; BAR=8; KEY=-9; SCALE=("${MAJOR[@]}"); LO=0; HI=9; SEED=1
    PATTERNS=("${P44[@]}"); ENDPATS=("${E44[@]}"); PHRASES=()
    LEAD=pluck; ARP=none; ARP_INS=pluck; ARP_OCT=-1; BASS=root5; BASS_INS=bass
    PAD=on; DRUMS=none
    LV_LEAD=0.42; LV_ARP=0.2; LV_BASS=0.36; LV_PAD=0.26; LV_DRUM=0.22
    REVERB="45 50 80 100 12 -4"; LOOP=1; PEAK=-3.5; TAIL=$(( 4 * RATE ))
    QUALITY=$MUSIC_QUALITY
}

scale_semi() {
    local i=$1 o r
    if (( i >= 0 )); then o=$(( i / 7 )); else o=$(( -((-i + 6) / 7) )); fi
    r=$(( i - 7 * o ))
    REPLY=$(( KEY + 12 * o + SCALE[r] ))
}
is_chord_tone() { local m=$(( (($1 - $2) % 7 + 7) % 7 )); (( m == 0 || m == 2 || m == 4 )); }

# near_chord_tone PREV DEGREE ROOT_ONLY
near_chord_tone() {
    local prev=$1 deg=$2 root=$3 c best="" bestd=99 dd
    local -a close=()
    for (( c = LO; c <= HI; c++ )); do
        if (( root )); then (( ((c - deg) % 7 + 7) % 7 == 0 )) || continue
        else is_chord_tone "$c" "$deg" || continue; fi
        dd=$(( c > prev ? c - prev : prev - c ))
        (( dd <= 3 )) && close+=("$c")
        if (( dd < bestd )); then bestd=$dd; best=$c; fi
    done
    if (( ${#close[@]} )); then rnd ${#close[@]}; REPLY=${close[REPLY]}; else REPLY=$best; fi
}
STEPS=(-2 -1 -1 -1 1 1 1 2)
step_from() {
    local prev=$1 s c
    rnd ${#STEPS[@]}; s=${STEPS[REPLY]}
    c=$(( prev + s ))
    if (( c > HI )); then c=$(( prev - (s < 0 ? -s : s) )); fi
    if (( c < LO )); then c=$(( prev + (s < 0 ? -s : s) )); fi
    REPLY=$c
}

# gen_phrase LABEL DEGREE... : melody tokens "index:eighths" (or "r:eighths")
declare -A MELODY
gen_phrase() {
    local label=$1; shift
    local -a degs=("$@")
    if [[ -n "${MELODY[$label]:-}" ]]; then REPLY=${MELODY[$label]}; return; fi
    local code; printf -v code '%d' "'$label"
    rng_seed $(( SEED * 131 + code * 7919 ))
    local nb=${#degs[@]} b k u d pat first_pat="" toks="" prev
    prev=$(( (LO + HI) / 2 ))
    for (( b = 0; b < nb; b++ )); do
        d=${degs[b]}
        if (( b == nb - 1 )); then rnd ${#ENDPATS[@]}; pat=${ENDPATS[REPLY]}
        elif (( b == 2 )) && [[ -n "$first_pat" ]]; then pat=$first_pat   # bar 3 echoes bar 1's rhythm
        else rnd ${#PATTERNS[@]}; pat=${PATTERNS[REPLY]}; fi
        (( b == 0 )) && first_pat=$pat
        local -a us=($pat)
        for (( k = 0; k < ${#us[@]}; k++ )); do
            u=${us[k]}
            if (( u < 0 )); then toks+=" r:$(( -u ))"; continue; fi
            if (( b == nb - 1 && k == ${#us[@]} - 1 )); then near_chord_tone "$prev" "$d" 1
            elif (( k == 0 || u >= 3 )); then near_chord_tone "$prev" "$d" 0
            else step_from "$prev"; fi
            prev=$REPLY
            toks+=" $prev:$u"
        done
    done
    MELODY[$label]=$toks
    REPLY=$toks
}

# pitches for one bar's chord, each in a window of semitones
in_window() { local s=$1 lo=$2 hi=$3; while (( s < lo )); do s=$(( s + 12 )); done; while (( s > hi )); do s=$(( s - 12 )); done; REPLY=$s; }
bass_root() { scale_semi "$1"; in_window "$REPLY" -26 -15; }
bass_fifth() { local r; bass_root "$1"; r=$REPLY; scale_semi $(( $1 + 4 )); in_window "$REPLY" $(( r - 5 )) $(( r + 7 )); }
pad_chord() {
    local d=$1 a b c
    scale_semi "$d"; in_window "$REPLY" -17 -6; a=$REPLY
    scale_semi $(( d + 2 )); in_window "$REPLY" -17 -6; b=$REPLY
    scale_semi $(( d + 4 )); in_window "$REPLY" -17 -6; c=$REPLY
    REPLY="c${a}_${b}_${c}"
}
arp_tone() { scale_semi $(( $1 + ARP_OCT * 7 + $2 )); }   # degree, chord step (0,2,4,7)

# note_file INSTRUMENT TOKEN SAMPLES : cached render of one note, exactly SAMPLES long
note_file() {
    local ins=$1 tok=$2 n=$3
    local f="$NOTES/${ins}_${tok}_${n}.wav"
    REPLY=$f
    [[ -f "$f" ]] && return
    if [[ "$tok" == r ]]; then gen "$f" trim 0 "${n}s"; return; fi
    local nat dec
    case $ins in
        pluck)
            gen "$f" synth "${n}s" pluck "%$tok" lowpass 4500 gain -n -6 fade t 0.002 "${n}s" 0.03 ;;
        keys|marimba|bell|bass)
            case $ins in keys) dec=70560 ;; marimba) dec=39690 ;; bell) dec=132300 ;; bass) dec=220500 ;; esac
            nat=$(( n < dec ? n : dec ))
            case $ins in
                keys) genc 2 "$f.n.wav" synth "${dec}s" sine "%$tok" sine "%$(( tok + 12 ))" remix 1v0.8,2v0.2 ;;
                marimba) genc 2 "$f.n.wav" synth "${dec}s" sine "%$tok" sine "%$(( tok + 24 ))" remix 1v0.9,2v0.1 ;;
                bell) genc 3 "$f.n.wav" synth "${dec}s" sine "%$tok" sine "%$(( tok + 12 ))" sine "%$(( tok + 19 ))" remix 1v0.65,2v0.25,3v0.1 ;;
                bass) genc 2 "$f.n.wav" synth "${dec}s" sine "%$tok" triangle "%$tok" remix 1v0.75,2v0.25 lowpass 1200 ;;
            esac
            sx "$f.n.wav" -b 24 "$f" fade l 0.003 "${dec}s" "${dec}s" trim 0 "${nat}s" gain -n -6 \
                fade t 0 "${nat}s" 0.02 pad 0 "$(( n - nat ))s"
            rm -f "$f.n.wav" ;;
        flute)
            genc 2 "$f" synth "${n}s" sine "%$tok" triangle "%$tok" remix 1v0.75,2v0.25 lowpass 3500 \
                gain -n -6 fade q 0.04 "${n}s" 0.08 ;;
        pbass)
            gen "$f" synth "${n}s" pluck "%$tok" lowpass 1500 gain -n -6 fade t 0.003 "${n}s" 0.04 ;;
        pad|stab)
            local -a t; IFS=_ read -r -a t <<< "${tok#c}"
            if [[ $ins == pad ]]; then
                genc 4 "$f" synth "${n}s" sine "%${t[0]}" sine "%${t[1]}" sine "%${t[2]}" triangle "%$(( t[0] - 12 ))" \
                    remix 1v0.28,2v0.28,3v0.28,4v0.16 lowpass 1600 gain -n -6 fade h "${PAD_OVL}s" "${n}s" "${PAD_OVL}s"
            else
                dec=26460; nat=$(( n < dec ? n : dec ))
                genc 3 "$f.n.wav" synth "${dec}s" sine "%${t[0]}" sine "%${t[1]}" sine "%${t[2]}" remix 1v0.33,2v0.33,3v0.33
                sx "$f.n.wav" -b 24 "$f" fade l 0.003 "${dec}s" "${dec}s" trim 0 "${nat}s" gain -n -6 \
                    fade t 0 "${nat}s" 0.02 pad 0 "$(( n - nat ))s"
                rm -f "$f.n.wav"
            fi ;;
        drum)
            local src="$NOTES/drum_$tok.wav"
            if [[ ! -f "$src" ]]; then
                case $tok in
                    k) gen "$src" synth 0.3 sine 120:45 fade l 0.002 0.3 0.3 gain -n -3 ;;
                    c) gen "$src" synth 0.2 whitenoise gain -10 bandpass 1800 1.2o fade l 0.001 0.2 0.2 gain -n -6 ;;
                    h) gen "$src" synth 0.06 whitenoise gain -10 highpass 7000 fade l 0.001 0.06 0.06 gain -n -9 ;;
                    s) gen "$src" synth 0.08 whitenoise gain -10 bandpass 6000 1o fade h 0.015 0.08 0.06 gain -n -14 ;;
                    S) gen "$src" synth 0.09 whitenoise gain -10 bandpass 6000 1o fade h 0.01 0.09 0.07 gain -n -8 ;;
                esac
            fi
            nat=$(samples_of "$src")
            if (( n >= nat )); then sx "$src" -b 24 "$f" pad 0 "$(( n - nat ))s"
            else sx "$src" -b 24 "$f" trim 0 "${n}s" fade t 0 "${n}s" 0.005; fi ;;
        *) echo "make_audio: unknown instrument $ins" >&2; return 1 ;;
    esac
}

# render_voice INSTRUMENT OUT TOKEN:EIGHTHS... (index tokens already turned into semitones)
render_voice() {
    local ins=$1 out=$2; shift 2
    local -a files=()
    local t
    for t in "$@"; do
        note_file "$ins" "${t%%:*}" $(( ${t##*:} * EIGHTH ))
        files+=("$REPLY")
    done
    catf "$out" "${files[@]}"
}

# arp_bar DEGREE : arpeggio tokens for one bar
arp_bar() {
    local d=$1 s0 s1 s2 s3 ch
    arp_tone "$d" 0; s0=$REPLY; arp_tone "$d" 2; s1=$REPLY; arp_tone "$d" 4; s2=$REPLY; arp_tone "$d" 7; s3=$REPLY
    ch="c${s0}_${s1}_${s2}"
    case "$ARP/$BAR" in
        up8/8) REPLY="$s0:1 $s1:1 $s2:1 $s3:1 $s0:1 $s1:1 $s2:1 $s3:1" ;;
        up8/6) REPLY="$s0:1 $s1:1 $s2:1 $s3:1 $s2:1 $s1:1" ;;
        broken/8) REPLY="$s0:1 $s2:1 $s1:1 $s3:1 $s0:1 $s2:1 $s1:1 $s3:1" ;;
        broken/6) REPLY="$s0:1 $s2:1 $s1:1 $s3:1 $s1:1 $s2:1" ;;
        quarter/8) REPLY="$s0:2 $s1:2 $s2:2 $s1:2" ;;
        quarter/6) REPLY="$s0:2 $s1:2 $s2:2" ;;
        oompah/8) REPLY="r:2 $ch:2 r:2 $ch:2" ;;
        oompah/6) REPLY="r:2 $ch:2 $ch:2" ;;
        *) echo "make_audio: no arpeggio $ARP for $BAR eighths" >&2; return 1 ;;
    esac
}
bass_bar() {
    local d=$1 r f
    bass_root "$d"; r=$REPLY; bass_fifth "$d"; f=$REPLY
    case "$BASS/$BAR" in
        hold/*) REPLY="$r:$BAR" ;;
        root5/8) REPLY="$r:4 $f:4" ;;
        root5/6) REPLY="$r:3 $f:3" ;;
        pulse/8) REPLY="$r:2 $r:2 $f:2 $r:2" ;;
        pulse/6) REPLY="$r:2 $f:2 $f:2" ;;
        *) echo "make_audio: no bass $BASS for $BAR eighths" >&2; return 1 ;;
    esac
}
drum_bars() {   # sets DRA and DRB for one bar
    case "$DRUMS/$BAR" in
        festive/8) DRA="k:2 c:2 k:2 c:2"; DRB="r:1 h:1 r:1 h:1 r:1 h:1 r:1 h:1" ;;
        soft/8) DRA="k:2 r:2 k:2 r:2"; DRB="s:1 s:1 S:1 s:1 s:1 s:1 S:1 s:1" ;;
        shaker/8) DRA="r:8"; DRB="S:1 s:1 s:1 s:1 S:1 s:1 s:1 s:1" ;;
        shaker/6) DRA="r:6"; DRB="S:1 s:1 s:1 S:1 s:1 s:1" ;;
        *) echo "make_audio: no drums $DRUMS for $BAR eighths" >&2; return 1 ;;
    esac
}

# render_music OUT_OGG : builds every voice from the phrases, mixes, adds room, loops
render_music() {
    local dir=$WORK/$NAME; mkdir -p "$dir/notes"; NOTES=$dir/notes; LOG=$dir/sox.log
    local barlen=$(( BAR * EIGHTH ))
    PAD_OVL=$(( barlen / 5 ))
    local -a lead=() bass=() arp=() dra=() drb=() padA=() padB=()
    local ph label t idx nbars=0 d
    for ph in "${PHRASES[@]}"; do
        local -a parts=($ph); label=${parts[0]}
        gen_phrase "$label" "${parts[@]:1}"
        for t in $REPLY; do
            idx=${t%%:*}
            if [[ $idx == r ]]; then lead+=("$t"); else scale_semi "$idx"; lead+=("$REPLY:${t##*:}"); fi
        done
        for d in "${parts[@]:1}"; do
            bass_bar "$d"; bass+=($REPLY)
            if [[ $ARP != none ]]; then arp_bar "$d"; arp+=($REPLY); fi
            if [[ $DRUMS != none ]]; then drum_bars; dra+=($DRA); drb+=($DRB); fi
            pad_chord "$d"
            # two pad voices take turns so each chord can swell over the bar line
            if (( nbars % 2 == 0 )); then padA+=("$REPLY:0"); else padB+=("$REPLY:0"); fi
            nbars=$(( nbars + 1 ))
        done
    done
    local len=$(( nbars * barlen )) total
    (( LOOP )) || len=$(( len + EXTRA_END ))
    total=$(( len + TAIL ))

    local -a mix=()
    render_voice "$LEAD" "$dir/lead.wav" "${lead[@]}"; fit "$dir/lead.wav" "$dir/lead_f.wav" $total
    mix+=("$LV_LEAD" "$dir/lead_f.wav")
    render_voice "$BASS_INS" "$dir/bass.wav" "${bass[@]}"; fit "$dir/bass.wav" "$dir/bass_f.wav" $total
    mix+=("$LV_BASS" "$dir/bass_f.wav")
    if (( ${#arp[@]} )); then
        local ains=$ARP_INS; [[ $ARP == oompah ]] && ains=stab
        render_voice "$ains" "$dir/arp.wav" "${arp[@]}"; fit "$dir/arp.wav" "$dir/arp_f.wav" $total
        mix+=("$LV_ARP" "$dir/arp_f.wav")
    fi
    if (( ${#dra[@]} )); then
        render_voice drum "$dir/dra.wav" "${dra[@]}"; fit "$dir/dra.wav" "$dir/dra_f.wav" $total
        render_voice drum "$dir/drb.wav" "${drb[@]}"; fit "$dir/drb.wav" "$dir/drb_f.wav" $total
        mix+=("$LV_DRUM" "$dir/dra_f.wav" "$LV_DRUM" "$dir/drb_f.wav")
    fi
    if [[ $PAD == on ]]; then
        local -a fa=() fb=() ; local c
        note_file r r $(( barlen - PAD_OVL )); local gap=$REPLY
        note_file r r "$barlen"; local bargap=$REPLY
        for c in "${padA[@]}"; do note_file pad "${c%%:*}" $(( barlen + PAD_OVL )); fa+=("$REPLY" "$gap"); done
        fb+=("$bargap")
        for c in "${padB[@]}"; do note_file pad "${c%%:*}" $(( barlen + PAD_OVL )); fb+=("$REPLY" "$gap"); done
        catf "$dir/padA.wav" "${fa[@]}"; fit "$dir/padA.wav" "$dir/padA_f.wav" $total
        catf "$dir/padB.wav" "${fb[@]}"; fit "$dir/padB.wav" "$dir/padB_f.wav" $total
        mix+=("$LV_PAD" "$dir/padA_f.wav" "$LV_PAD" "$dir/padB_f.wav")
    fi
    mixv "$dir/dry.wav" "${mix[@]}"
    sx "$dir/dry.wav" -b 24 "$dir/wet.wav" channels 2 reverb $REVERB
    if (( LOOP )); then
        wrap_add "$dir/wet.wav" "$len" "$dir/done.wav"
    else
        sx "$dir/wet.wav" -b 24 "$dir/done.wav" trim 0 "${len}s" fade t 0 "${len}s" "$FADE_END"
    fi
    level_gain "$dir/done.wav" "$MUSIC_RMS" "$PEAK"
    sx "$dir/done.wav" -C "$QUALITY" "$BGM_DIR/$NAME.ogg" gain "$REPLY"
}

# level_gain FILE TARGET_RMS_DB PEAK_CAP_DB : gain (dB) that brings the file to the target
# loudness without its peak rising above the cap, so tracks sit at the same level
level_gain() {
    REPLY=$(sox "$1" -n stats 2>&1 | awk -v t="$2" -v c="$3" '
        /^Pk lev dB/ {pk = $4} /^RMS lev dB/ {rms = $4}
        END {g = t - rms; if (pk + g > c) g = c - pk; printf "%.2f", g}')
}

# Tempo is given as samples per eighth note so every bar is a whole number of samples.
track_title() {
    reset_track; NAME=bgm_title; SEED=11; EIGHTH=13230      # 100 bpm, G major, welcoming
    KEY=-2; LO=-1; HI=9
    PHRASES=("A 0 5 3 4" "B 3 4 2 5" "C 1 3 4 4")
    LEAD=pluck; ARP=broken; ARP_INS=pluck; BASS=root5; LV_ARP=0.16
    render_music
}
track_home() {
    reset_track; NAME=bgm_home; SEED=23; EIGHTH=15750        # 84 bpm, F major, calm
    KEY=-4; LO=0; HI=9
    PATTERNS=("4 4" "2 2 4" "6 2" "8" "4 2 2" "3 1 4" "2 2 2 2")
    PHRASES=("A 0 5 3 4" "B 3 0 1 4" "C 5 3 1 4")
    LEAD=keys; ARP=quarter; ARP_INS=pluck; LV_ARP=0.12; BASS=hold
    REVERB="60 60 90 100 20 -3"
    render_music
}
track_home_clear() {
    reset_track; NAME=bgm_home_clear; SEED=37; EIGHTH=13230  # 100 bpm, A major, brighter
    KEY=0; LO=-2; HI=8
    PHRASES=("A 0 3 4 0" "B 5 3 1 4" "C 0 5 3 4")
    LEAD=pluck; ARP=up8; ARP_INS=bell; ARP_OCT=0; LV_ARP=0.11; BASS=root5; DRUMS=shaker; LV_DRUM=0.18
    render_music
}
track_home_allclear() {
    reset_track; NAME=bgm_home_allclear; SEED=41; EIGHTH=10500  # 126 bpm, D major, festive
    KEY=-7; LO=2; HI=11
    PHRASES=("A 0 3 4 0" "B 5 3 4 4" "A 0 3 4 0" "C 3 4 5 4")
    LEAD=bell; ARP=up8; ARP_INS=pluck; ARP_OCT=0; LV_ARP=0.14; BASS=pulse; BASS_INS=pbass
    DRUMS=festive; LV_DRUM=0.2; LV_LEAD=0.4
    render_music
}
track_stage01() {
    reset_track; NAME=bgm_stage01; SEED=53; EIGHTH=14700; BAR=6   # 90 bpm waltz, Eb major: cosy living room
    KEY=-6; LO=0; HI=9; PATTERNS=("${P34[@]}"); ENDPATS=("${E34[@]}")
    PHRASES=("A 0 3 4 0" "B 5 1 4 4" "A 0 3 4 0" "C 3 4 0 4")
    LEAD=pluck; ARP=oompah; LV_ARP=0.16; BASS=hold; BASS_INS=pbass
    REVERB="40 60 60 100 10 -5"
    render_music
}
track_stage02() {
    reset_track; NAME=bgm_stage02; SEED=67; EIGHTH=18375; BAR=6   # 72 bpm, D minor: winter night, music box
    KEY=-7; SCALE=("${MINOR[@]}"); LO=2; HI=11
    PATTERNS=("4 2" "6" "2 2 2" "2 4" "3 1 2"); ENDPATS=("6" "2 4")
    PHRASES=("A 0 5 3 4" "B 0 5 2 6" "C 3 0 4 4")
    LEAD=bell; ARP=none; BASS=hold; LV_PAD=0.3
    REVERB="75 30 100 100 30 -2"
    render_music
}
track_stage03() {
    reset_track; NAME=bgm_stage03; SEED=79; EIGHTH=12600   # 105 bpm, C major: sunny garden
    KEY=-9; LO=2; HI=11
    PHRASES=("A 0 3 4 0" "B 5 3 1 4" "C 0 3 1 4")
    LEAD=flute; ARP=broken; ARP_INS=pluck; ARP_OCT=0; LV_ARP=0.15; BASS=root5; BASS_INS=pbass
    DRUMS=shaker; LV_DRUM=0.16; LV_PAD=0.18
    render_music
}
track_stage04() {
    reset_track; NAME=bgm_stage04; SEED=83; EIGHTH=11025   # 120 bpm, Bb major: playful kitchen marimba
    KEY=1; LO=-3; HI=7
    PATTERNS=("1 1 2 1 1 2" "2 2 2 2" "2 1 1 2 2" "1 1 1 1 2 2" "2 -1 1 2 2" "3 1 2 2")
    ENDPATS=("2 2 4" "1 1 2 4")
    PHRASES=("A 0 3 4 0" "B 1 4 0 5" "A 0 3 4 0" "C 3 4 1 4")
    LEAD=marimba; ARP=none; BASS=pulse; BASS_INS=pbass; DRUMS=soft; LV_DRUM=0.2; LV_PAD=0.16
    REVERB="30 50 50 100 5 -6"
    render_music
}
track_stage05() {
    reset_track; NAME=bgm_stage05; SEED=97; EIGHTH=18900   # 70 bpm, A dorian: quiet study
    KEY=-12; SCALE=("${DORIAN[@]}"); LO=5; HI=13
    PATTERNS=("4 4" "6 2" "2 2 4" "8" "3 1 4")
    PHRASES=("A 0 3 0 3" "B 2 6 3 4")
    LEAD=flute; ARP=quarter; ARP_INS=keys; ARP_OCT=0; LV_ARP=0.12; BASS=hold
    REVERB="65 60 90 100 20 -3"
    render_music
}
track_stage06() {
    reset_track; NAME=bgm_stage06; SEED=101; EIGHTH=14700; BAR=6   # 6/8, E minor: harbour attic, salt and wood
    KEY=-5; SCALE=("${MINOR[@]}"); LO=0; HI=9
    PATTERNS=("2 1 3" "3 3" "1 1 1 3" "2 1 2 1" "3 2 1"); ENDPATS=("6" "3 3")
    PHRASES=("A 0 6 5 6" "B 0 3 6 2" "A 0 6 5 6" "C 5 3 4 4")
    LEAD=flute; ARP=up8; ARP_INS=pluck; LV_ARP=0.15; BASS=root5; BASS_INS=pbass
    REVERB="60 50 90 100 15 -3"
    render_music
}
track_story() {
    reset_track; NAME=bgm_story; SEED=113; EIGHTH=15750; BAR=6   # 84 bpm 3/4, C major: gentle telling
    KEY=-9; LO=2; HI=10; PATTERNS=("4 2" "2 2 2" "6" "2 4" "3 1 2"); ENDPATS=("6" "2 4")
    PHRASES=("A 0 3 0 4" "B 5 3 1 4" "C 0 5 3 4")
    LEAD=flute; ARP=oompah; LV_ARP=0.12; BASS=hold; LV_LEAD=0.38
    REVERB="60 60 90 100 20 -3"
    render_music
}
track_gallery() {
    reset_track; NAME=bgm_gallery; SEED=127; EIGHTH=14700   # 90 bpm, Ab major: strolling past the trophies
    KEY=-1; LO=-2; HI=7
    PHRASES=("A 0 5 1 4" "B 3 4 2 5" "C 1 4 0 4")
    LEAD=bell; ARP=up8; ARP_INS=pluck; LV_ARP=0.12; BASS=root5
    REVERB="55 50 80 100 15 -3"
    render_music
}
track_ending() {
    reset_track; NAME=bgm_ending; SEED=131; EIGHTH=17640   # 75 bpm, F major: plays once, lands home
    KEY=-4; LO=0; HI=9
    PATTERNS=("4 4" "2 2 4" "6 2" "4 2 2" "3 1 4")
    PHRASES=("A 0 5 3 4" "B 3 4 0 0" "Z 0")
    MELODY[Z]=" 7:8"    # last bar: the tonic held while the room rings out
    LEAD=keys; ARP=quarter; ARP_INS=pluck; LV_ARP=0.12; BASS=hold
    LOOP=0; EXTRA_END=$(( RATE * 8 / 5 )); FADE_END=3
    REVERB="60 60 90 100 20 -3"
    render_music
}

# The clear jingle: a quick run up to the tonic and a ringing chord, C major.
make_jingle() {
    local dir=$WORK/jingle; mkdir -p "$dir/notes"; NOTES=$dir/notes; LOG=$dir/sox.log
    EIGHTH=4410   # 0.1 s steps
    local len=$(( 2 * RATE ))
    render_voice pluck "$dir/run.wav" "-14:1" "-9:1" "-5:1" "3:1" "7:16"
    render_voice bell "$dir/top.wav" "r:4" "15:16"
    PAD_OVL=2205
    render_voice pad "$dir/chord.wav" "r:4" "c-9_-5_-2:16"
    render_voice bass "$dir/low.wav" "r:4" "-21:16"
    mixv "$dir/dry.wav" 0.45 "$dir/run.wav" 0.4 "$dir/top.wav" 0.3 "$dir/chord.wav" 0.35 "$dir/low.wav"
    sx "$dir/dry.wav" -b 24 "$dir/wet.wav" channels 2 reverb 50 50 80 100 10 -4
    sx "$dir/wet.wav" -b 24 "$dir/done.wav" trim 0 "${len}s" fade t 0 "${len}s" 0.6
    level_gain "$dir/done.wav" "$MUSIC_RMS" -3.5
    sx "$dir/done.wav" -C "$MUSIC_QUALITY" "$BGM_DIR/jingle_clear.ogg" gain "$REPLY"
}

# ---------------------------------------------------------------- ambient loops

AMB_LEN=$(( 20 * RATE ))
AMB_X=$RATE           # crossfade for noise beds
AMB_TAIL=$(( 2 * RATE ))

amb_setup() {
    AMBDIR=$WORK/$1; mkdir -p "$AMBDIR"; LOG=$AMBDIR/sox.log
    gen "$AMBDIR/bank_w.wav" synth 80 whitenoise gain -10
    gen "$AMBDIR/bank_p.wav" synth 80 pinknoise gain -10
    gen "$AMBDIR/bank_b.wav" synth 80 brownnoise gain -10
}
# bed OUT NOISE OFFSET_SECONDS EFFECT... : seamless 20 s noise bed, normalised to -3 dB
bed() {
    local out=$1 n=$2 off=$3; shift 3
    sx "$AMBDIR/bank_$n.wav" -b 24 "$out.raw.wav" trim "$off" "$(( AMB_LEN + AMB_X ))s" "$@"
    xfade_loop "$out.raw.wav" $AMB_LEN $AMB_X "$out.l.wav"
    sx "$out.l.wav" -b 24 "$out" gain -n -3
    rm -f "$out.raw.wav" "$out.l.wav"
}
# events OUT "SAMPLE_POS FILE"... : one-shot sounds placed in time (sorted, later ones wait for
# earlier ones to finish), looped so that sounds near the end spill into the head.
events() {
    local out=$1; shift
    local cursor=0 e pos file n k=0
    local -a files=()
    for e in "$@"; do
        pos=${e%% *}; file=${e#* }
        (( pos < cursor )) && pos=$cursor
        if (( pos > cursor )); then sx "$file" -b 24 "$out.e$k.wav" pad "$(( pos - cursor ))s"; else cp "$file" "$out.e$k.wav"; fi
        files+=("$out.e$k.wav"); k=$(( k + 1 ))
        n=$(samples_of "$file")
        cursor=$(( pos + n ))
    done
    catf "$out.all.wav" "${files[@]}"
    fit "$out.all.wav" "$out.fit.wav" $(( AMB_LEN + AMB_TAIL ))
    wrap_add "$out.fit.wav" $AMB_LEN "$out.w.wav"
    sx "$out.w.wav" -b 24 "$out" gain -n -3
    rm -f "$out".e*.wav "$out.all.wav" "$out.fit.wav" "$out.w.wav"
}
amb_finish() {   # NAME VOL FILE...
    local name=$1; shift
    mixv "$AMBDIR/mix.wav" "$@"
    level_gain "$AMBDIR/mix.wav" "$AMB_RMS" -9
    sx "$AMBDIR/mix.wav" -C "$AMB_QUALITY" "$BGM_DIR/$name.ogg" gain "$REPLY"
}
sec() { REPLY=$(awk -v s="$1" -v r=$RATE 'BEGIN{printf "%d", s*r}'); }

amb_stage01() {   # living room: mantel clock, a few fire crackles, room tone
    amb_setup amb_stage01; local d=$AMBDIR i
    bed "$d/room.wav" b 3 lowpass 300 highpass 40
    genc 2 "$d/tick.wav" synth 0.035 sine 2700 whitenoise gain -10 remix 1v0.5,2v0.4 highpass 1200 fade l 0.0005 0.035 0.035
    genc 2 "$d/tock.wav" synth 0.045 sine 1900 whitenoise gain -10 remix 1v0.5,2v0.3 highpass 900 fade l 0.0005 0.045 0.045
    local -a ev=()
    for (( i = 0; i < 20; i++ )); do
        if (( i % 2 )); then ev+=("$(( i * RATE )) $d/tock.wav"); else ev+=("$(( i * RATE )) $d/tick.wav"); fi
    done
    events "$d/ticks.wav" "${ev[@]}"
    rng_seed 1001; ev=(); local t=$(( RATE / 10 )) len off f a
    while (( t < AMB_LEN )); do
        rnd_range 130 520; len=$(( REPLY ))              # 3..12 ms
        rnd_range 0 3000000; off=$REPLY
        rnd_range 1500 4500; f=$REPLY
        rnd_range 20 100; a=$REPLY
        sx "$d/bank_w.wav" -b 24 "$d/cr$t.wav" trim "${off}s" "${len}s" bandpass "$f" 1o vol "0.$(printf %02d $(( a == 100 ? 99 : a )))" \
            fade l 0.0003 "${len}s" "${len}s"
        ev+=("$t $d/cr$t.wav")
        rnd_range 6000 40000; t=$(( t + REPLY ))
    done
    events "$d/crackle.wav" "${ev[@]}"
    amb_finish amb_stage01 0.5 "$d/room.wav" 0.35 "$d/ticks.wav" 0.2 "$d/crackle.wav"
}
amb_stage02() {   # winter night: wind in two bands that swell and ebb
    amb_setup amb_stage02; local d=$AMBDIR
    bed "$d/low.wav" b 5 lowpass 500 highpass 50
    bed "$d/mid.wav" p 30 bandpass 700 1.5o
    bed "$d/whistle.wav" p 55 bandpass 1600 8q
    sx "$d/low.wav" -b 24 "$d/low_t.wav" tremolo 0.15 60
    sx "$d/mid.wav" -b 24 "$d/mid_t.wav" tremolo 0.1 80
    sx "$d/whistle.wav" -b 24 "$d/whistle_t.wav" tremolo 0.05 90
    amb_finish amb_stage02 0.5 "$d/low_t.wav" 0.3 "$d/mid_t.wav" 0.15 "$d/whistle_t.wav"
}
amb_stage03() {   # garden: soft breeze and birds calling now and then
    amb_setup amb_stage03; local d=$AMBDIR
    bed "$d/breeze.wav" p 7 lowpass 1200 highpass 100
    sx "$d/breeze.wav" -b 24 "$d/breeze_t.wav" tremolo 0.1 50
    rng_seed 3003
    local -a ev=(); local t=$(( RATE / 2 )) k=0 n j kind f1 f2 clen
    while (( t < AMB_LEN - RATE )); do
        rnd_range 2 4; n=$REPLY; rnd 3; kind=$REPLY
        local -a parts=()
        for (( j = 0; j < n; j++ )); do
            case $kind in
                0) rnd_range 2500 3000; f1=$REPLY; f2=$(( f1 + 1400 )); clen=0.06 ;;
                1) rnd_range 4200 4700; f1=$REPLY; f2=$(( f1 - 1500 )); clen=0.08 ;;
                2) rnd_range 2100 2300; f1=$REPLY; f2=$(( f1 + 400 )); clen=0.18 ;;
            esac
            gen "$d/ch$k-$j.wav" synth "$clen" sine "$f1:$f2" fade h 0.01 "$clen" 0.03
            gen "$d/gap$k-$j.wav" trim 0 0.05
            parts+=("$d/ch$k-$j.wav" "$d/gap$k-$j.wav")
        done
        catf "$d/call$k.wav" "${parts[@]}"
        ev+=("$t $d/call$k.wav")
        rnd_range 55000 150000; t=$(( t + REPLY )); k=$(( k + 1 ))
    done
    events "$d/birds.wav" "${ev[@]}"
    amb_finish amb_stage03 0.45 "$d/breeze_t.wav" 0.25 "$d/birds.wav"
}
amb_stage04() {   # kitchen: a pot simmering on the stove, a breath of steam
    amb_setup amb_stage04; local d=$AMBDIR
    bed "$d/steam.wav" p 11 highpass 2500 lowpass 8000
    sx "$d/steam.wav" -b 24 "$d/steam_t.wav" tremolo 0.25 30
    bed "$d/hum.wav" b 40 lowpass 180
    rng_seed 4004
    local -a ev=(); local t=2000 f len a
    while (( t < AMB_LEN )); do
        rnd_range 180 420; f=$REPLY
        rnd_range 660 1550; len=$REPLY
        rnd_range 20 99; a=$REPLY
        gen "$d/bu$t.wav" synth "${len}s" sine "$f:$(( f * 2 ))" vol "0.$(printf %02d $a)" fade l 0.001 "${len}s" "${len}s"
        ev+=("$t $d/bu$t.wav")
        rnd_range 1800 11000; t=$(( t + len + REPLY ))
    done
    events "$d/bubbles.wav" "${ev[@]}"
    amb_finish amb_stage04 0.2 "$d/steam_t.wav" 0.35 "$d/hum.wav" 0.3 "$d/bubbles.wav"
}
amb_stage05() {   # study: rain on the window and a page turning from time to time
    amb_setup amb_stage05; local d=$AMBDIR
    bed "$d/rain.wav" p 13 highpass 800 lowpass 7000
    bed "$d/room.wav" b 45 lowpass 250
    rng_seed 5005
    local -a ev=(); local t=$(( RATE * 2 )) off n j k=0
    while (( t < AMB_LEN - RATE )); do
        rnd_range 1 2; n=$REPLY
        local -a parts=()
        for (( j = 0; j < n; j++ )); do
            rnd_range 0 3000000; off=$REPLY
            sx "$d/bank_w.wav" -b 24 "$d/pg$k-$j.wav" trim "${off}s" 0.3 highpass 1500 bandpass 3500 1.2o \
                tremolo 18 70 fade h 0.05 0.3 0.15
            parts+=("$d/pg$k-$j.wav")
        done
        catf "$d/page$k.wav" "${parts[@]}"
        ev+=("$t $d/page$k.wav")
        rnd_range 130000 260000; t=$(( t + REPLY )); k=$(( k + 1 ))
    done
    events "$d/pages.wav" "${ev[@]}"
    amb_finish amb_stage05 0.3 "$d/rain.wav" 0.3 "$d/room.wav" 0.3 "$d/pages.wav"
}
amb_stage06() {   # harbour attic: waves below, a gull, old beams creaking
    amb_setup amb_stage06; local d=$AMBDIR
    bed "$d/sea.wav" b 9 lowpass 700 highpass 40
    bed "$d/surf.wav" p 35 highpass 1500 lowpass 4000
    sx "$d/sea.wav" -b 24 "$d/sea_t.wav" tremolo 0.2 80
    sx "$d/surf.wav" -b 24 "$d/surf_t.wav" tremolo 0.2 90
    gen "$d/g1.wav" synth 0.22 sine 1500:900 fade h 0.02 0.22 0.1
    gen "$d/g2.wav" synth 0.22 sine 3000:1800 fade h 0.02 0.22 0.1
    mixv "$d/gc.wav" 0.7 "$d/g1.wav" 0.2 "$d/g2.wav"
    gen "$d/gg.wav" trim 0 0.12
    catf "$d/gull.wav" "$d/gc.wav" "$d/gg.wav" "$d/gc.wav" "$d/gg.wav" "$d/gc.wav"
    gen "$d/creak.wav" synth 0.5 sawtooth 90:125 tremolo 25 90 bandpass 600 1o fade h 0.1 0.5 0.2
    local -a ev=()
    sec 3.2; ev+=("$REPLY $d/gull.wav")
    sec 8.5; ev+=("$REPLY $d/creak.wav")
    sec 13.1; ev+=("$REPLY $d/gull.wav")
    sec 17.4; ev+=("$REPLY $d/creak.wav")
    events "$d/events.wav" "${ev[@]}"
    amb_finish amb_stage06 0.5 "$d/sea_t.wav" 0.25 "$d/surf_t.wav" 0.15 "$d/events.wav"
}

# ---------------------------------------------------------------- README and checks

describe() {
    case $1 in
        se_item_get) echo "item picked up: bright two-note chime (the sound manager's first effect)" ;;
        se_tap) echo "soft tap on a scene object" ;;
        se_correct) echo "answer right: rising major arpeggio" ;;
        se_wrong) echo "answer wrong: two low buzzes falling" ;;
        se_door_open) echo "door opens: latch click and hinge creak" ;;
        se_door_locked) echo "door is locked: handle rattles" ;;
        se_open) echo "lid or drawer opens" ;;
        se_close) echo "lid, drawer or door closes" ;;
        se_slide) echo "tile slides" ;;
        se_dial) echo "dial turns one step" ;;
        se_button) echo "UI button" ;;
        se_cancel) echo "UI cancel / back" ;;
        se_piece_get) echo "cat piece found: sparkle" ;;
        se_piece_complete) echo "all cat pieces: celebration" ;;
        se_cat_meow) echo "cat meows" ;;
        se_cat_happy) echo "happy cat: purr and trill" ;;
        se_cat_sleep) echo "sleepy cat: breath and soft mew" ;;
        se_bg_change) echo "room view changes: whoosh" ;;
        se_trophy) echo "trophy shines" ;;
        se_page) echo "item bar turns a page" ;;
        se_zoom) echo "close-up view opens" ;;
        se_water) echo "water drops" ;;
        se_bell) echo "bell ding" ;;
        se_click) echo "mechanical click" ;;
        se_lever) echo "lever pulled: ratchet and clunk" ;;
        se_pop) echo "pop" ;;
        se_snip) echo "garden shears cut: two quick snips" ;;
        se_sweep) echo "broom sweeps dry leaves" ;;
        se_munch) echo "mouse nibbles: three soft bites" ;;
        se_note) echo "music-box tine" ;;
        se_ignite) echo "gas hob catches: click and whoomp" ;;
        se_foghorn) echo "model boat's horn: low reedy swell" ;;
        se_gull) echo "gull: two falling cries" ;;
        se_waves) echo "sea wash through an open window: loops" ;;
        se_splash) echo "something falls into the water" ;;
        se_chime) echo "clock strikes: two low mellow dongs" ;;
        se_tick) echo "clock hand steps on: tick and tock" ;;
        se_cord) echo "bell-pull cord drawn down and let go" ;;
        bgm_title) echo "title screen, G major, loop" ;;
        bgm_home) echo "home screen, calm, F major, loop" ;;
        bgm_home_clear) echo "home screen after the ending, brighter, A major, loop" ;;
        bgm_home_allclear) echo "home screen with everything cleared, festive, D major, loop" ;;
        bgm_stage01) echo "stage 1 living room: cosy waltz, Eb major, loop" ;;
        bgm_stage02) echo "stage 2 winter night: music box, D minor, loop" ;;
        bgm_stage03) echo "stage 3 garden: flute and guitar, C major, loop" ;;
        bgm_stage04) echo "stage 4 kitchen: playful marimba, Bb major, loop" ;;
        bgm_stage05) echo "stage 5 study: slow and thoughtful, A dorian, loop" ;;
        bgm_stage06) echo "stage 6 harbour attic: 6/8, E minor, loop" ;;
        amb_stage01) echo "stage 1 ambient: clock ticking, fire crackle, loop" ;;
        amb_stage02) echo "stage 2 ambient: winter wind, loop" ;;
        amb_stage03) echo "stage 3 ambient: breeze and birds, loop" ;;
        amb_stage04) echo "stage 4 ambient: simmering pot, steam, loop" ;;
        amb_stage05) echo "stage 5 ambient: rain and page rustle, loop" ;;
        amb_stage06) echo "stage 6 ambient: waves, gull, creaking beams, loop" ;;
        bgm_story) echo "story scenes, gentle 3/4, C major, loop" ;;
        jingle_clear) echo "stage clear jingle, plays once" ;;
        bgm_ending) echo "ending music, F major, plays once" ;;
        bgm_gallery) echo "gallery, Ab major, loop" ;;
        *) echo "" ;;
    esac
}

write_readme() {
    local f=$OUT_DIR/README.md name len
    {
        echo "# Game audio"
        echo
        echo "Generated by \`tools/make_audio.sh\` from fixed seeds; do not edit by hand, change the script"
        echo "and run it again. The file stem is the asset name the sound manager and the scenes use."
        echo
        echo "## Effects (\`se/\`, WAV, mono, 44.1 kHz, 16-bit, peak -3 dBFS)"
        echo
        echo "| File | Length (s) | Use |"
        echo "|---|---|---|"
        for name in "${SE_NAMES[@]}"; do
            len=$(soxi -D "$SE_DIR/$name.wav")
            printf '| %s.wav | %.2f | %s |\n' "$name" "$len" "$(describe "$name")"
        done
        echo
        echo "## Music and ambient loops (\`bgm/\`, Ogg Vorbis, 44.1 kHz)"
        echo
        echo "Loops are seamless: whatever rings past the loop point is folded back onto the start."
        echo "Music is stereo, levelled to $MUSIC_RMS dBFS RMS (peak at most -3.5 dBFS); the ambient loops"
        echo "(played on the second music channel under the stage music) are mono and much quieter,"
        echo "$AMB_RMS dBFS RMS (peak at most -9 dBFS)."
        echo
        echo "| File | Length (s) | Use |"
        echo "|---|---|---|"
        for name in "${BGM_NAMES[@]}"; do
            len=$(soxi -D "$BGM_DIR/$name.ogg")
            printf '| %s.ogg | %.2f | %s |\n' "$name" "$len" "$(describe "$name")"
        done
    } > "$f"
}

SE_NAMES=(se_item_get se_tap se_correct se_wrong se_door_open se_door_locked se_open se_close se_slide
          se_dial se_button se_cancel se_piece_get se_piece_complete se_cat_meow se_cat_happy se_cat_sleep
          se_bg_change se_trophy se_page se_zoom se_water se_bell se_click se_lever se_pop)
SE_NAMES+=(se_snip se_sweep)  # stage 3, the garden
SE_NAMES+=(se_munch se_note se_ignite)  # stage 4, the kitchen
SE_NAMES+=(se_foghorn se_gull se_waves se_splash)  # stage 6, the harbour attic
SE_NAMES+=(se_chime se_tick se_cord)  # stage 5, the study
BGM_NAMES=(bgm_title bgm_home bgm_home_clear bgm_home_allclear
           bgm_stage01 bgm_stage02 bgm_stage03 bgm_stage04 bgm_stage05 bgm_stage06
           amb_stage01 amb_stage02 amb_stage03 amb_stage04 amb_stage05 amb_stage06
           bgm_story jingle_clear bgm_ending bgm_gallery)

check_files() {
    local bad=0 f name len peak
    for name in "${SE_NAMES[@]}"; do
        f=$SE_DIR/$name.wav
        if [[ ! -f $f ]]; then echo "missing $f"; bad=1; continue; fi
        len=$(soxi -D "$f")
        peak=$(sox "$f" -n stat 2>&1 | awk '/Maximum amplitude/{m=$3} /Minimum amplitude/{n=-$3} END{print (m>n?m:n)}')
        printf '%-22s %6.3fs %sHz %sch %sbit peak %s\n' "$name" "$len" "$(soxi -r "$f")" "$(soxi -c "$f")" "$(soxi -b "$f")" "$peak"
        awk -v l="$len" -v a=$SE_LEN_MIN -v b=$SE_LEN_MAX 'BEGIN{exit !(l >= a && l <= b)}' || { echo "  length out of range"; bad=1; }
    done
    for name in "${BGM_NAMES[@]}"; do
        f=$BGM_DIR/$name.ogg
        if [[ ! -f $f ]]; then echo "missing $f"; bad=1; continue; fi
        len=$(soxi -D "$f")
        printf '%-22s %6.2fs %sHz %sch %6s\n' "$name" "$len" "$(soxi -r "$f")" "$(soxi -c "$f")" "$(du -k "$f" | cut -f1)K"
    done
    return $bad
}

# ---------------------------------------------------------------- main

main() {
    ensure_sox
    if [[ "${1:-}" == --check ]]; then check_files; return; fi
    WORK=$(mktemp -d -t make_audio.XXXXXX)
    trap cleanup EXIT
    mkdir -p "$SE_DIR" "$BGM_DIR"
    rm -f "$SE_DIR"/*.wav "$BGM_DIR"/*.ogg

    local -a tasks=(make_effects effects_stage06 make_jingle track_title track_home track_home_clear track_home_allclear
                    track_stage01 track_stage02 track_stage03 track_stage04 track_stage05 track_stage06
                    track_story track_gallery track_ending
                    amb_stage01 amb_stage02 amb_stage03 amb_stage04 amb_stage05 amb_stage06)
    local t failed=0
    for t in "${tasks[@]}"; do
        while (( $(jobs -rp | wc -l) >= JOBS )); do wait -n || true; done
        ( set +e; ( set -e; "$t" ) > "$WORK/$t.out" 2>&1; echo $? > "$WORK/$t.rc" ) &
    done
    wait
    for t in "${tasks[@]}"; do
        if [[ "$(cat "$WORK/$t.rc" 2>/dev/null)" != 0 ]]; then echo "make_audio: $t failed" >&2; failed=1; fi
    done
    for t in "${tasks[@]}"; do [[ -s "$WORK/$t.out" ]] && { echo "== $t" >&2; cat "$WORK/$t.out" >&2; }; done
    # sox only warns about clipping; report it so a level change gets noticed
    if grep -rh "clipped" "$WORK" --include=sox.log 2>/dev/null | sort -u | head -20 | grep . >&2; then
        echo "make_audio: some renders clipped (see above)" >&2
    fi
    if (( failed )); then
        grep -rh . "$WORK" --include=sox.log 2>/dev/null | tail -20 >&2
        echo "make_audio: failed" >&2
        exit 1
    fi
    write_readme
    check_files
}

main "$@"
