#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build/fuzz (the preset "fuzz") and runs each one for a while on a copy of its seed corpus in
# tests/fuzz/corpus.
# Fails when any harness crashes, trips a sanitizer or finds a violated invariant; the input
# that did it is kept in build/fuzz/artifacts.
#   scripts/fuzz.sh [seconds-per-harness]    (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [seconds-per-harness]" >&2
    exit 2
fi

# The sanitizer and libFuzzer runtime of the installed clang: Debian's libclang-rt-dev where
# the archive has it, else the one named after the major version of clang.
scripts/install-deps.sh clang
runtime=libclang-rt-dev
if ! apt-cache show "$runtime" 2>/dev/null | grep -q '^Version:'; then
    major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
    if [ -z "$major" ]; then
        echo "scripts/fuzz.sh: cannot read the version of clang" >&2
        exit 1
    fi
    runtime=libclang-rt-$major-dev
fi
scripts/install-deps.sh "$runtime"

build=build/fuzz
jobs=$(nproc)
if ((jobs > 4)); then
    jobs=4
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs"

# harness and its own libFuzzer options
harnesses=(
    "fuzz_code_lines -dict=tests/fuzz/shader.dict"
    "fuzz_scanners -dict=tests/fuzz/shader.dict"
    "fuzz_line_patterns -dict=tests/fuzz/line_patterns.dict"
    "fuzz_glslp -dict=tests/fuzz/glslp.dict"
    "fuzz_float_literal -max_len=4"
    "fuzz_c_escape"
    "fuzz_compile_preset -dict=tests/fuzz/shader.dict"
    "fuzz_catalog -dict=tests/fuzz/catalog.dict"
)

# The working corpora grow during the run; they live on tmpfs when there is one and never
# touch the committed seeds.
scratch=/dev/shm
[ -d "$scratch" ] && [ -w "$scratch" ] || scratch=${TMPDIR:-/tmp}
work=$(mktemp -d "$scratch/loomcast-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
artifacts=$build/artifacts
mkdir -p "$artifacts"

export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

status=0
for entry in "${harnesses[@]}"; do
    read -r name extra <<<"$entry"
    corpus=$work/$name
    mkdir "$corpus"
    cp tests/fuzz/corpus/"$name"/* "$corpus"/
    options=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
        -artifact_prefix="$artifacts/$name-" $extra)
    log=$work/$name.log
    if "$build/tests/fuzz/$name" "${options[@]}" "$corpus" >"$log" 2>&1; then
        result=ok
    else
        result=FAILED
        status=1
    fi
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    printf '%-20s %10s executions %8s/s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "$result"
    if [ "$result" = FAILED ]; then
        tail -n 60 "$log" >&2
    fi
done
exit "$status"
