#!/usr/bin/env bash
# usage: ./test.sh [sanitize|debug] [PATTERN] [CTEST OPTION...]
# Builds everything and runs the tests, or those whose names match the pattern ("Turn\.|Play\.powers"); with
# "sanitize", under ASan and UBSan. Each test runs in a process of its own.
set -euo pipefail
cd "$(dirname "$0")"
preset=release
if [[ ${1:-} == sanitize || ${1:-} == debug ]]; then
  preset=$1
  shift
fi
pattern=()
if [[ $# -gt 0 && ${1:-} != -* ]]; then
  pattern=(-R "$1")
  shift
fi
tools/build.sh "$preset"
exec ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error "${pattern[@]}" "$@"
