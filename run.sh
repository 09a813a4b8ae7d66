#!/usr/bin/env bash
# Builds the game and starts it. Options go to the game: try --help.
set -euo pipefail
root=$(dirname "$0")
"$root/tools/build.sh" release pellwick >&2
exec "$root/build/release/pellwick" "$@"
