#!/usr/bin/env bash
# usage: tools/soak.sh [--frames N] [--jobs N] [--build PRESET] SEED...
# Plays the monkey of build/PRESET/pellwick-drive (release unless said) once for each seed, several side by
# side, each on a data folder of its own. Fails if any crashed, hung, stalled or logged an error, naming the
# seed and the frame of its last deed.
set -uo pipefail
cd "$(dirname "$0")/.."

frames=100000
build=release
# A monkey keeps about two cores busy.
jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
while [[ ${1:-} == --* ]]; do
  case $1 in
    --frames) frames=$2 ;;
    --jobs) jobs=$2 ;;
    --build) build=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
(($#)) || { echo "usage: $0 [--frames N] [--jobs N] [--build PRESET] SEED..." >&2; exit 2; }

drive=build/$build/pellwick-drive
[[ -x $drive ]] || { echo "$drive is not built" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A run that hangs makes no more deeds. So long without one, however slow the machine, is a hang: a deed
# comes every few hundred frames, which take well under a second, and the sanitizers make the game about five
# times slower. A whole run takes as long as the machine lets it.
patience=300
[[ $build == release ]] || patience=$(( patience * 5 ))

# The frame of the last deed in a log.
last_deed() { grep -o 'frame [0-9]*: .*' "$1" | tail -n 1; }

play() {
  local seed=$1 dir=$work/$1
  mkdir -p "$dir/data"
  "$drive" monkey --frames "$frames" --seed "$seed" --data-dir "$dir/data" --verbose \
    >"$dir/out" 2>"$dir/log" </dev/null &
  local monkey=$! deed='' now still=0
  while kill -0 "$monkey" 2>/dev/null; do
    sleep 5
    now=$(last_deed "$dir/log")
    if [[ $now != "$deed" ]]; then
      deed=$now
      still=0
    elif (( (still += 5) >= patience )); then
      kill "$monkey"
      wait "$monkey"
      echo hung >"$dir/rc"
      return
    fi
  done
  wait "$monkey"
  echo $? >"$dir/rc"
}

running=0
for seed in "$@"; do
  play "$seed" &
  if (( ++running >= jobs )); then
    wait -n
    ((running--))
  fi
done
wait

failed=0
for seed in "$@"; do
  dir=$work/$seed
  rc=$(cat "$dir/rc")
  last=$(last_deed "$dir/log")
  summary=$(grep -o '"frames":[0-9]*,"stalls":[0-9]*,"errors":[0-9]*' "$dir/out" | tail -n 1)
  if [[ $rc == 0 ]]; then
    echo "seed $seed: ${summary:-no summary}"
    continue
  fi
  failed=1
  if [[ $rc == hung ]]; then
    what="hung, no deed for ${patience} s"
  elif [[ -n $summary ]]; then
    what="stalled or logged an error ($summary)"
  else
    what="crashed (exit $rc)"
  fi
  echo "seed $seed FAILED: $what; last deed at ${last:-no deed}"
  grep -E '^(error|fatal)|stall|runtime error' "$dir/log" | head -n 5 | sed 's/^/    /'
done
exit $failed
