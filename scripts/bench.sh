#!/usr/bin/env bash
# Builds the benchmark programs (Release, build/bench) and prints once the cost of the check,
# after the stages, that no input changed during the run (against the stages themselves), then,
# for each of [rounds] rounds (default 3), so that the spread shows:
#   1. end to end: the generator on examples/shaders against a bare QCoreApplication start,
#      run in alternating pairs, median of each and their ratio;
#   2. scan throughput: the five scanners (one pass over the file) on 10 MB and on 100 MB of
#      shader-like code (the same throughput on both shows the cost growing linearly);
# and once the peak memory (maximum resident set size) of the scanners on that source, on
# 100 MB in one line, and of the generator on a tree with one component grown to 100 MB.
# The synthetic sources are made once in build/bench/data (about 310 MB).
#   scripts/bench.sh [rounds] [pairs-per-round]    (defaults 3 and 300)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3}
pairs=${2:-300}
if ! [[ $rounds =~ ^[1-9][0-9]*$ && $pairs =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/bench.sh [rounds] [pairs-per-round]" >&2
    exit 2
fi

scripts/install-deps.sh time

build=build/bench
data=$build/data
jobs=$(nproc)
if ((jobs > 4)); then
    jobs=4
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOOMCAST_BENCH=ON \
    -DLOOMCAST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$jobs" --target loomcast bench_bare_start bench_make_source \
    bench_scan_file bench_input_check

loomcast=$build/tools/loomcast/loomcast
bare=$build/bench/bench_bare_start
make_source=$build/bench/bench_make_source
scan_file=$build/bench/bench_scan_file
mkdir -p "$data"
for megabytes in 10 100; do
    [ -f "$data/code-${megabytes}MB.slang" ] ||
        "$make_source" code "$megabytes" "$data/code-${megabytes}MB.slang"
done
[ -f "$data/oneline-100MB.slang" ] || "$make_source" oneline 100 "$data/oneline-100MB.slang"
# The reference tree with one component grown by 100 MB of code that keeps its preset valid.
if [ ! -f "$data/big-tree/vulkan/components/crt-scanline.slang" ]; then
    rm -rf "$data/big-tree"
    cp -r examples/shaders "$data/big-tree"
    "$make_source" component 100 "$data/big-tree/vulkan/components/crt-scanline.slang"
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "machine: $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg)"

median() { # numbers on standard input
    sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo "cost of the check that no input changed during the run:"
"$build/bench/bench_input_check" examples/shaders | grep -v "^loomcast: "

for ((round = 1; round <= rounds; ++round)); do
    echo
    echo "== round $round"
    # The two run alternately, so that a burst of load on the machine falls on both alike.
    : >"$out/pairs"
    for ((i = 0; i < pairs + 20; ++i)); do
        t0=$EPOCHREALTIME
        "$bare"
        t1=$EPOCHREALTIME
        "$loomcast" --shaders-dir examples/shaders --out "$out/manifest.h" >/dev/null
        t2=$EPOCHREALTIME
        ((i < 20)) || echo "$t0 $t1 $t2" >>"$out/pairs"
    done
    b=$(awk '{ print ($2 - $1) * 1e3 }' "$out/pairs" | median)
    l=$(awk '{ print ($3 - $2) * 1e3 }' "$out/pairs" | median)
    awk -v b="$b" -v l="$l" -v n="$pairs" 'BEGIN {
        printf "end to end, %d alternating pairs: median %.2f ms bare start, %.2f ms loomcast, ratio %.2fx\n", n, b, l, l / b }'
    for megabytes in 10 100; do
        echo "scanners on $megabytes MB of code:"
        "$scan_file" scanners "$data/code-${megabytes}MB.slang"
    done
done

echo
echo "== peak memory (maximum resident set size)"
peak() { # label, command...
    local label=$1
    shift
    /usr/bin/time -f '%e %M' -o "$out/time" "$@" >/dev/null
    read -r seconds kilobytes <"$out/time"
    awk -v n="$label" -v s="$seconds" -v k="$kilobytes" 'BEGIN { printf "%-52s %6.2f s %6.0f MB\n", n, s, k / 1024 }'
}
peak "bare QCoreApplication start" "$bare"
peak "loomcast on examples/shaders" "$loomcast" --shaders-dir examples/shaders --out "$out/m1.h"
peak "the five scanners, 100 MB of code" "$scan_file" scanners "$data/code-100MB.slang"
peak "strippedCodeLines, 100 MB of code" "$scan_file" code "$data/code-100MB.slang"
peak "the five scanners, 100 MB in one line" "$scan_file" scanners "$data/oneline-100MB.slang"
peak "strippedCodeLines, 100 MB in one line" "$scan_file" code "$data/oneline-100MB.slang"
peak "loomcast, one component grown to 100 MB" "$loomcast" --shaders-dir "$data/big-tree" \
    --out "$out/m2.h"
