#!/usr/bin/env bash
# usage: tools/build.sh PRESET [TARGET...]
# Installs the Debian packages that are missing, then builds into build/PRESET.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift

missing=()
while read -r package; do
  [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done <tools/packages.txt

if ((${#missing[@]})); then
  echo "Installing ${missing[*]}"
  as_root=()
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
# A compile of the sanitizer build takes up to a gigabyte: no more of them at once than the free memory holds,
# and none started while the machine is busier than its cores. A -j given after the preset wins.
ninja -C "build/$preset" -j "$(tools/jobs.sh 1000 2)" -l "$(nproc)" "$@"
