#!/bin/bash
# Side by side: two builds of one benchmark program run alternately, each pinned to one
# core, then each one's medians and ranges over all its runs.
#   bench/compare.sh BASE_PROGRAM NEW_PROGRAM [ROUNDS] [benchmark flags...]
# e.g. bench/compare.sh /work/main/build/bench/bench_categoryfilter \
#          build/bench/bench_categoryfilter 2 --benchmark_filter=FilterChange
set -e
base=$1 new=$2 rounds=${3:-2}
shift $(($# < 3 ? $# : 3))
out=$(mktemp -d)
export QT_QPA_PLATFORM=offscreen
for ((r = 1; r <= rounds; ++r)); do
    for side in base new; do
        taskset -c 1 "${!side}" --benchmark_enable_random_interleaving \
            --benchmark_repetitions=5 --benchmark_out="$out/$side-$r.json" \
            --benchmark_out_format=json "$@" > /dev/null 2>&1
    done
done
for side in base new; do
    echo "== $side: ${!side}"
    python3 "$(dirname "$0")/ratios.py" "$out"/$side-*.json
    echo
done
echo "JSON kept in $out"
