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

# Ten times what a run of 100000 frames takes, for one that neither ends nor crashes; the sanitizers make
# the game about five times slower.
limit=$(( frames / 250 + 60 ))
[[ $build == release ]] || limit=$(( limit * 5 ))

play() {
  local seed=$1 dir=$work/$1
  mkdir -p "$dir/data"
  timeout "$limit" "$drive" monkey --frames "$frames" --seed "$seed" --data-dir "$dir/data" --verbose \
    >"$dir/out" 2>"$dir/log" </dev/null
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
  last=$(grep -o 'frame [0-9]*: .*' "$dir/log" | tail -n 1)
  summary=$(grep -o '"frames":[0-9]*,"stalls":[0-9]*,"errors":[0-9]*' "$dir/out" | tail -n 1)
  if ((rc == 0)); then
    echo "seed $seed: ${summary:-no summary}"
    continue
  fi
  failed=1
  if ((rc == 124)); then
    what="hung, still running after ${limit} s"
  elif [[ -n $summary ]]; then
    what="stalled or logged an error ($summary)"
  else
    what="crashed (exit $rc)"
  fi
  echo "seed $seed FAILED: $what; last deed at ${last:-no deed}"
  grep -E '^(error|fatal)|stall|runtime error' "$dir/log" | head -n 5 | sed 's/^/    /'
done
exit $failed
