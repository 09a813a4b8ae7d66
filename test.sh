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
# As many tests side by side as there are cores, but no more than the memory free now holds: a test of the
# sanitizer build keeps up to a gigabyte, most of it the instrumented program itself.
per_test_mb=250
if [[ $preset != release ]]; then
  per_test_mb=1100
  # One such suite fills the machine; a second one on it (another clone, say) waits for the first to end.
  exec 9>"${TMPDIR:-/tmp}/pellwick-$preset-tests.lock"
  flock 9
fi
exec ctest --test-dir "build/$preset" --parallel "$(tools/jobs.sh "$per_test_mb")" --output-on-failure \
  --no-tests=error "${pattern[@]}" "$@"
