#!/usr/bin/env bash
# Fails when a file of a platform folder includes a header of a folder above it.
# The layers, from the bottom up; a folder may use its own headers and those below.
set -euo pipefail
platform=${1:-platform}
layers=(core host graphics controls forms)

declare -A rank_of_header
for i in "${!layers[@]}"; do
    for header in "$platform/${layers[$i]}"/*.h; do
        [ -e "$header" ] && rank_of_header[$(basename "$header")]=$i
    done
done

status=0
for i in "${!layers[@]}"; do
    for file in "$platform/${layers[$i]}"/*.h "$platform/${layers[$i]}"/*.cpp; do
        [ -e "$file" ] || continue
        while IFS= read -r line; do
            header=${line#*\"}
            header=${header%%\"*}
            rank=${rank_of_header[$header]:-}
            if [ -n "$rank" ] && [ "$rank" -gt "$i" ]; then
                echo "$file includes $header of ${layers[$rank]}/, a layer above ${layers[$i]}/"
                status=1
            fi
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
    done
done
[ $status -eq 0 ] && echo "platform layers: no include runs upward"
exit $status
