#!/usr/bin/env bash
# Rebuilds every sound of the program: the WAV effects that are compiled in (resources/embedded/wav/)
# and the files of the program's sound folder (resources/program/sound/): the pacing beat, the
# background music, the meditation tracks and the spoken guidance.
# Needs sox, lame and espeak-ng (scripts/install-deps.sh --generators installs them). Deterministic: sox runs in
# repeatable mode (-R), so a rebuild gives the same sounds (MP3 bytes may differ with the lame version).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
wav_out=$root/resources/embedded/wav
snd_out=$root/resources/program/sound
mkdir -p "$wav_out" "$snd_out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
SOX="sox -V1 -R"   # -R: no dither, repeatable output

# ---------------------------------------------------------------- helpers
# tone OUT RATE LEN "f1 g1 f2 g2 ..." FADE-IN  : sum of sine partials (frequency, gain) with a log decay
tone() {
  local out=$1 rate=$2 len=$3 partials=$4 fin=$5
  local n=0 args=() mix=()
  set -- $partials
  while [ $# -gt 0 ]; do
    n=$((n + 1)); args+=(sine "$1"); mix+=("${n}v$2"); shift 2
  done
  local joined; joined=$(IFS=,; echo "${mix[*]}")
  $SOX -n -r "$rate" -c "$n" -b 16 "$work/_p.wav" synth "$len" "${args[@]}"
  $SOX "$work/_p.wav" -c 1 "$out" remix "$joined" fade q "$fin" "$len" "$(echo "$len - $fin" | bc -l)"
}
# bell OUT RATE FREQ LEN : a soft chime: fundamental, octave and a faint bright partial, long decay
bell() {
  local f=$3
  tone "$work/_b.wav" "$2" "$4" "$f 0.62 $(echo "$f*2" | bc -l) 0.22 $(echo "$f*3.01" | bc -l) 0.07 $(echo "$f*4.2" | bc -l) 0.03" 0.004
  $SOX "$work/_b.wav" "$1" fade l 0 "$4" "$(echo "$4 - 0.01" | bc -l)"
}
# mix OUT IN... : sum of files, normalised afterwards by the caller
mixall() { local out=$1; shift; if [ $# -eq 1 ]; then cp "$1" "$out"; else $SOX -m "$@" "$out"; fi; }
note_hz() { echo "440 * e(l(2) * ($1 - 69) / 12)" | bc -l; }  # MIDI note -> Hz

# ---------------------------------------------------------------- WAV effects (22.05 kHz, 16 bit, mono)
R=22050
# right: a rising four-note chime, about 1.7 s
parts=()
i=0
for f in 523.25 659.26 783.99 1046.50; do
  bell "c$i.wav" $R "$f" 1.2
  $SOX "c$i.wav" "cp$i.wav" pad "$(echo "$i * 0.14" | bc -l)"
  parts+=("cp$i.wav"); i=$((i + 1))
done
mixall right_raw.wav "${parts[@]}"
$SOX right_raw.wav right_rev.wav reverb 30 50 40 100 0 0 trim 0 1.7 fade q 0 1.7 0.25 norm -3
cp right_rev.wav "$wav_out/right.wav"

# err: a soft low buzz, two detuned low notes falling a little, about 0.8 s
tone e1.wav $R 0.8 "147 0.5 294 0.25 441 0.12 588 0.06 735 0.03" 0.01
tone e2.wav $R 0.8 "139 0.5 278 0.25 417 0.12 556 0.06 695 0.03" 0.01
$SOX -m e1.wav e2.wav err_raw.wav
$SOX err_raw.wav "$wav_out/err.wav" tremolo 18 35 lowpass 1400 fade q 0.01 0.8 0.3 norm -5

# btn: a short dry click, 0.03 s
tone k1.wav $R 0.03 "1900 0.6 3100 0.25 5200 0.1" 0.001
$SOX k1.wav "$wav_out/btn.wav" fade l 0 0.03 0.028 norm -6

# mybeep: a short clean beep, 0.05 s
tone b1.wav $R 0.05 "1046.5 0.8 2093 0.15" 0.004
$SOX b1.wav "$wav_out/mybeep.wav" fade q 0.004 0.05 0.012 norm -6

# click: a soft wooden click for finished reading, 0.08 s
tone w1.wav $R 0.08 "820 0.55 1640 0.2 2460 0.12 3900 0.05" 0.001
$SOX w1.wav "$wav_out/click.wav" fade l 0 0.08 0.075 norm -5

# ---------------------------------------------------------------- program sound folder
# beep.wav: the pacing beat of the readers, a light tick, 0.07 s
tone t1.wav 44100 0.07 "1318.5 0.6 2637 0.25 3955 0.08" 0.002
$SOX t1.wav -r 22050 "$snd_out/beep.wav" fade l 0 0.07 0.065 norm -6

mp3() {  # mp3 IN OUT KBPS MODE(j|m) TITLE
  lame --quiet --noreplaygain -q 2 -b "$3" -m "$4" --tt "$5" --ta "Morva trainer" --ty 2024 "$1" "$2"
}

# A chord pad: chord OUT LEN "midi..." : triangle-ish tones, slow swell, detuned pairs for width
pad_chord() {
  local out=$1 len=$2 files=() k=0
  for m in $3; do
    local f; f=$(note_hz "$m")
    $SOX -n -r 44100 -c 2 -b 16 "pc$k.wav" synth "$len" sine "$f" sine "$(echo "$f*1.003" | bc -l)" \
      fade h "$(echo "$len*0.35" | bc -l)" "$len" "$(echo "$len*0.4" | bc -l)" vol 0.3
    files+=("pc$k.wav"); k=$((k + 1))
  done
  mixall "$out" "${files[@]}"
}
# A plucked arpeggio over one chord: arp OUT STEP COUNT "midi..." (notes cycle up and down)
arp() {
  local out=$1 step=$2 count=$3; local -a notes=($4); local -a seq=()
  local n=${#notes[@]} files=() j
  for ((j = 0; j < n; j++)); do seq+=("${notes[j]}"); done
  for ((j = n - 2; j > 0; j--)); do seq+=("${notes[j]}"); done
  for ((j = 0; j < count; j++)); do
    local m=${seq[$((j % ${#seq[@]}))]} f
    f=$(note_hz "$m")
    $SOX -n -r 44100 -c 1 -b 16 "note$j.wav" synth 2.2 pluck "$f" fade l 0.005 2.2 2.1 vol 0.5 pad "$(echo "$j * $step" | bc -l)"
    files+=("note$j.wav")
  done
  mixall "$out" "${files[@]}"
  rm -f note*.wav
}

# bgm.mp3: calm background music, a plucked arpeggio over a soft pad, I-vi-IV-V in C, about 2 minutes
step=0.4; bar=8
chords=("48 55 60 64 67 71 74" "45 52 57 60 64 67 71" "41 48 53 57 60 64 69" "43 50 55 59 62 67 69")
pads=("48 55 64 71" "45 52 60 67" "41 48 57 64" "43 50 59 62")
blocks=()
for rep in 0 1; do
  for c in 0 1 2 3; do
    arp "arp$rep$c.wav" $step 20 "${chords[c]}"
    pad_chord "pad$c.wav" $((bar + 2)) "${pads[c]}"
    $SOX "arp$rep$c.wav" -c 2 "arps.wav" remix 1 1
    $SOX -m "arps.wav" "pad$c.wav" "blk$rep$c.wav" trim 0 $bar
    blocks+=("blk$rep$c.wav")
  done
  # second pass of the progression: the arpeggio one octave higher and sparser
  chords=("60 67 72 76 79" "57 64 69 72 76" "53 60 65 69 72" "55 62 67 71 74")
done
$SOX "${blocks[@]}" "${blocks[@]}" bgm_dry.wav       # 2 x 64 s
$SOX bgm_dry.wav bgm.wav reverb 45 50 70 100 12 0 trim 0 124 fade q 3 124 6 norm -4
mp3 bgm.wav "$snd_out/bgm.mp3" 80 j "背景音乐"

# Meditation layers
# drone OUT LEN ROOT_MIDI : a slow, breathing drone on root, fifth and octave
drone() {
  local out=$1 len=$2 r=$3
  local f1 f2 f3; f1=$(note_hz "$r"); f2=$(note_hz $((r + 7))); f3=$(note_hz $((r + 12)))
  $SOX -n -r 44100 -c 2 -b 16 dr1.wav synth "$len" sine "$f1" sine "$(echo "$f1*1.002" | bc -l)" vol 0.5 tremolo 0.07 30
  $SOX -n -r 44100 -c 2 -b 16 dr2.wav synth "$len" sine "$f2" sine "$(echo "$f2*0.998" | bc -l)" vol 0.3 tremolo 0.05 40
  $SOX -n -r 44100 -c 2 -b 16 dr3.wav synth "$len" sine "$f3" sine "$(echo "$f3*1.001" | bc -l)" vol 0.18 tremolo 0.11 50
  $SOX -m dr1.wav dr2.wav dr3.wav "$out" fade q 6 "$len" 8
}
# bowls OUT LEN EVERY "midi..." : a soft singing-bowl strike every EVERY seconds, cycling the notes
bowls() {
  local out=$1 len=$2 every=$3; local -a ns=($4); local files=() j=0 t
  for ((t = 4; t < len - 10; t += every)); do
    local f; f=$(note_hz "${ns[$((j % ${#ns[@]}))]}")
    tone "bw.wav" 44100 9 "$f 0.5 $(echo "$f*2.71" | bc -l) 0.18 $(echo "$f*5.2" | bc -l) 0.05" 0.01
    $SOX bw.wav "bw$j.wav" fade l 0 9 8.9 vol 0.5 pad "$t"
    files+=("bw$j.wav"); j=$((j + 1))
  done
  mixall "$out" "${files[@]}"
  $SOX "$out" -c 2 _st.wav remix 1 1 pad 0 20 trim 0 "$len"; mv _st.wav "$out"
  rm -f bw*.wav
}
# water OUT LEN KIND : running water (river) or slow waves (sea); sox -R fixes the noise seed
water() {
  local out=$1 len=$2 kind=$3
  if [ "$kind" = river ]; then
    $SOX -n -r 44100 -c 2 -b 16 w1.wav synth "$len" pinknoise vol 0.5 highpass 300 lowpass 3500 tremolo 5.3 25 tremolo 0.13 35
    $SOX -n -r 44100 -c 2 -b 16 w2.wav synth "$len" brownnoise vol 0.4 lowpass 600 tremolo 0.21 30
  else
    $SOX -n -r 44100 -c 2 -b 16 w1.wav synth "$len" brownnoise vol 0.6 lowpass 900 tremolo 0.09 85
    $SOX -n -r 44100 -c 2 -b 16 w2.wav synth "$len" pinknoise vol 0.15 highpass 1200 lowpass 5000 tremolo 0.09 90
  fi
  $SOX -m w1.wav w2.wav "$out" fade q 5 "$len" 8
}

L=150; S=90
# aa.mp3 (自然纯音): pure drone with singing bowls, 2.5 minutes
drone d_aa.wav $L 45; bowls b_aa.wav $L 14 "69 76 72 81"
$SOX -m d_aa.wav b_aa.wav aa.wav reverb 60 40 90 100 30 0 trim 0 $L norm -5
mp3 aa.wav "$snd_out/aa.mp3" 64 j "自然纯音"
# 自然冥想.mp3: the shorter stand-in of aa.mp3, another key
drone d_zr.wav $S 43; bowls b_zr.wav $S 16 "67 74 71"
$SOX -m d_zr.wav b_zr.wav zr.wav reverb 60 40 90 100 30 0 trim 0 $S norm -5
mp3 zr.wav "$snd_out/自然冥想.mp3" 64 j "自然冥想"
# bb.mp3 (河水流淌): a river with a low drone, 2.5 minutes
water w_bb.wav $L river; drone d_bb.wav $L 38
$SOX -m -v 0.9 w_bb.wav -v 0.6 d_bb.wav bb.wav trim 0 $L norm -6
mp3 bb.wav "$snd_out/bb.mp3" 64 j "河水流淌"
# 河边冥想.mp3: the shorter stand-in of bb.mp3
water w_hb.wav $S river; drone d_hb.wav $S 40; bowls b_hb.wav $S 20 "64 71"
$SOX -m -v 0.9 w_hb.wav -v 0.6 d_hb.wav -v 0.6 b_hb.wav hb.wav trim 0 $S norm -6
mp3 hb.wav "$snd_out/河边冥想.mp3" 64 j "河边冥想"
# 海边冥想.mp3 (海边徘徊): slow waves on a shore, a warm drone, 2.5 minutes
water w_hai.wav $L sea; drone d_hai.wav $L 41
$SOX -m -v 1.0 w_hai.wav -v 0.5 d_hai.wav hai.wav trim 0 $L norm -6
mp3 hai.wav "$snd_out/海边冥想.mp3" 64 j "海边冥想"

# mx.mp3 (人声引导): spoken guidance (espeak-ng, Mandarin) over a soft drone and bowls
guide=(
  "欢迎进入冥想练习。"
  "请找一个舒适的姿势坐好，双肩放松，轻轻闭上眼睛。"
  "慢慢地吸气，让空气充满你的胸腔。"
  "再慢慢地呼气，把身体里的紧张一点一点放下。"
  "吸气，一，二，三，四。"
  "呼气，一，二，三，四，五，六。"
  "把注意力放在呼吸上，感受气息进来，又出去。"
  "如果有杂念出现，不要着急，只是看着它，让它像云一样飘走。"
  "现在，想象你的眼前有一个明亮的光点。"
  "光点很安静，你的目光也很安静。"
  "继续保持平稳的呼吸，心里越来越清明。"
  "放松额头，放松眼睛，放松双手。"
  "你的注意力正在变得集中而柔和。"
  "接下来，请跟着呼吸，再静坐一会儿。"
  "好，慢慢地深吸一口气，动一动手指。"
  "准备好以后，轻轻睁开眼睛，带着平静的心情开始今天的训练。"
)
voice=()
t=6
for ((i = 0; i < ${#guide[@]}; i++)); do
  espeak-ng -v cmn -s 120 -p 40 -a 120 -w "v$i.raw.wav" "${guide[i]}"
  $SOX "v$i.raw.wav" -r 44100 -c 2 "v$i.wav" highpass 90 lowpass 6000 reverb 20 50 40 norm -3 pad "$t"
  d=$(soxi -D "v$i.wav")
  voice+=("v$i.wav")
  t=$(echo "$d + 4.5" | bc -l)
  if [ $i -eq 13 ]; then t=$(echo "$d + 20" | bc -l); fi   # the silent sitting
done
Lmx=$(echo "($t + 12)/1" | bc)
mixall voice.wav "${voice[@]}"
drone d_mx.wav "$Lmx" 43; bowls b_mx.wav "$Lmx" 30 "67 74"
$SOX -m -v 0.45 d_mx.wav -v 0.35 b_mx.wav bed.wav reverb 50 40 80 100 20 0 trim 0 "$Lmx"
$SOX -m -v 1.0 voice.wav -v 1.0 bed.wav mx.wav trim 0 "$Lmx" fade q 2 "$Lmx" 6 norm -3
mp3 mx.wav "$snd_out/mx.mp3" 64 j "人声引导"

echo "sounds written to $wav_out and $snd_out"
