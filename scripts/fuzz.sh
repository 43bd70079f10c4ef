#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time, several at once, and
# prints per target the inputs executed and whether it found anything.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [PARALLEL_TARGETS]
# Corpora grow in BUILD_DIR/fuzz-corpus/<target>, findings land in
# BUILD_DIR/fuzz-findings/<target> (keep each in tests/fuzz/regressions/<target>
# once mended), logs in BUILD_DIR/fuzz-logs.
set -uo pipefail
build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS] [PARALLEL]}
seconds=${2:-180}
parallel=${3:-$(nproc)}
list=$build/fuzz-targets.txt
[ -f "$list" ] || { echo "no fuzz targets in $build (build it with make fuzz)" >&2; exit 2; }

mkdir -p "$build/fuzz-logs"
running=0
while read -r name program seeds regressions; do
    corpus=$build/fuzz-corpus/$name
    findings=$build/fuzz-findings/$name
    mkdir -p "$corpus" "$findings"
    inputs=("$corpus" "$seeds")
    [ -d "$regressions" ] && inputs+=("$regressions")
    "$program" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
        -artifact_prefix="$findings/" "${inputs[@]}" > "$build/fuzz-logs/$name.log" 2>&1 &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n
        running=$((running - 1))
    fi
done < "$list"
wait

status=0
printf '%-16s %14s %10s  %s\n' target executions 'per second' findings
while read -r name program seeds regressions; do
    log=$build/fuzz-logs/$name.log
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    found=$(find "$build/fuzz-findings/$name" -type f | wc -l)
    [ "$found" -gt 0 ] && status=1
    printf '%-16s %14s %10s  %s\n' "$name" "${runs:-?}" "${speed:-?}" "$found"
done < "$list"
exit $status
