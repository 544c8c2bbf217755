#!/usr/bin/env bash
# The sanitizer stage: a build with AddressSanitizer, UndefinedBehaviorSanitizer (no
# recovery) and LeakSanitizer in its own build directory, then
#   1. the whole test suite, the programs' start-and-close tests included;
#   2. bounded libFuzzer runs of the description reader and of the category control's
#      RestoreState on the seed corpora in fuzz/corpus/form_reader and
#      fuzz/corpus/category_state (new inputs go to scratch copies, the repository is left
#      alone);
#   3. random operations on each control, with handlers that free the control or its form:
#      fixed seeds, then one fresh seed, printed so that
#      a failure can be replayed with  build-asan/stress/random_<control> --seed S --ops N.
# Limits: FUZZ_SECONDS (default 120) for the reader, STATE_FUZZ_SECONDS (default 60) for
# RestoreState, RANDOM_OPS per seed (default 20000), JOBS (2).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ASAN_BUILD:-build-asan}
jobs=${JOBS:-2}
fuzz_seconds=${FUZZ_SECONDS:-120}
state_fuzz_seconds=${STATE_FUZZ_SECONDS:-60}
random_ops=${RANDOM_OPS:-20000}
fixed_seeds=(1 2 3)

flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DQALIX_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs"

# No strict_string_checks: libxkbcommon hands strndup buffers without a terminator, which
# is valid and would abort every program at start.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen
# The offscreen platform warns on every window raise; nothing else is silenced.
export QT_LOGGING_RULES='default.warning=false'

step() { printf '\n== %s\n' "$*"; }
SECONDS=0

step "test suite under the sanitizers"
(cd "$build" && ctest --output-on-failure -j "$jobs")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Runs a fuzz target on its seed corpus for the given seconds; a finding is kept for replay.
fuzz() {
    local target=$1 seconds=$2 work="$scratch/$1"
    mkdir -p "$work"
    "$build/fuzz/${target}_fuzzer" "$work" "fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$work/" 2>"$work/fuzz.log" || {
        tail -60 "$work/fuzz.log"
        for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
            [ -f "$crash" ] && cp "$crash" . && echo "kept $(basename "$crash") for replay"
        done
        exit 1
    }
    grep -E 'Loaded [0-9]+ modules|^#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|stat::new_units_added' "$work/fuzz.log"
}

step "fuzzing the description reader for ${fuzz_seconds}s"
fuzz form_reader "$fuzz_seconds"
step "fuzzing the category control's RestoreState for ${state_fuzz_seconds}s"
fuzz category_state "$state_fuzz_seconds"

for control in buttongroup categories windowbar; do
    seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
    for s in "${fixed_seeds[@]}" "$seed"; do
        step "random operations on $control, seed $s, $random_ops operations"
        "$build/stress/random_$control" --seed "$s" --ops "$random_ops" |
            grep -E 'handlers ran|handlers freed|operations done'

    done
done

step "sanitizer stage passed in ${SECONDS}s"
