#!/usr/bin/env bash
# One fuzz target in the test run: every kept input it once failed on must pass
# as it is, then the seeds and a few thousand mutations of them.
# Usage: run-fuzz-check.sh PROGRAM SEEDS REGRESSIONS RUNS
set -euo pipefail
program=$1 seeds=$2 regressions=$3 runs=$4

if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    "$program" -timeout=60 "$regressions"/*
fi

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$program" -runs="$runs" -seed=1 -timeout=60 -max_total_time=400 "$corpus" "$seeds"
