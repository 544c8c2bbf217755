#!/usr/bin/env bash
# Fails when a header to be installed includes one of ours that is not installed with it.
# Quoted includes must name an installed header; an angle include may name anything but a
# header of this source tree left behind.
# Usage: check-installed-headers.sh <stamp file> <public headers> -- <private headers>
set -euo pipefail
stamp=$1
shift
installed=()
for header in "$@"; do
    [ "$header" = -- ] || installed+=("$header")
done
source_tree=$(cd "$(dirname "$0")/.." && pwd)
declare -A is_installed
for header in "${installed[@]}"; do is_installed[$(basename "$header")]=1; done
declare -A is_ours
while IFS= read -r header; do is_ours[$(basename "$header")]=1; done < <(
    find "$source_tree/platform" "$source_tree/Common" "$source_tree/qt" -name '*.h')

status=0
for header in "${installed[@]}"; do
    while IFS= read -r line; do
        name=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1/' <<<"$line")
        if [[ $line == *'"'* ]] || [ -n "${is_ours[$(basename "$name")]:-}" ]; then
            if [ -z "${is_installed[$(basename "$name")]:-}" ]; then
                echo "$header includes $name, which is not installed" >&2
                status=1
            fi
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$header")
done
[ $status -eq 0 ] && touch "$stamp"
exit $status
