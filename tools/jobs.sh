#!/usr/bin/env bash
# usage: tools/jobs.sh MB_EACH [EXTRA]
# Prints how many jobs of MB_EACH megabytes to run at once: the cores (plus EXTRA), but no more than the
# memory available now holds, and at least one.
set -euo pipefail
each=$1
extra=${2:-0}
cores=$(($(nproc) + extra))
free_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
fit=$((free_mb / each))
((fit < cores)) || fit=$cores
((fit > 0)) || fit=1
echo "$fit"
