#!/usr/bin/env bash
# Fails when an include runs against the layers. The engine is the bottom layer,
# the preset library sits on it, the editor on both; plugin/ joins them all.
# Every include names its folder from the repository root, so a grep sees the
# direction of each one.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"

status=0
report() {
    if [ -n "$1" ]; then
        printf '%s\n-> %s\n\n' "$1" "$2"
        status=1
    fi
}
includes() { # folder...: every quoted include as file:line:name
    grep -rnoE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$@" \
        | sed -E 's/#[[:space:]]*include[[:space:]]*"([^"]+)"/\1/; s/:[[:space:]]+/:/'
}

report "$(includes engine  | grep -E ':(presets|ui|plugin|tools|tests)/')" "engine/ uses nothing above it"
report "$(includes presets | grep -E ':(ui|plugin|tools|tests)/')"        "presets/ uses only engine/"
report "$(includes ui      | grep -E ':(plugin|tools|tests)/' | grep -v ':plugin/RumloAudioProcessor\.h$')" \
       "ui/ uses engine/, presets/ and the processor it edits (plugin/RumloAudioProcessor.h)"
# A bare name hides where a file comes from; the generated BinaryData.h is the one exception.
report "$(includes engine presets ui plugin tools tests bench resources | grep -vE ':[^:]*/[^:]*$' | grep -v ':BinaryData\.h$')" \
       "includes name their folder from the repository root"

exit $status
