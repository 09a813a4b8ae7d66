#!/usr/bin/env bash
# usage: ./test.sh [sanitize|debug] [CTEST OPTION...]
# Builds everything and runs the tests; with "sanitize", under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
preset=release
if [[ ${1:-} == sanitize || ${1:-} == debug ]]; then
  preset=$1
  shift
fi
tools/build.sh "$preset"
exec ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
