#!/usr/bin/env bash
# Builds the benchmarks (Release, build/bench), runs them and prints the figures:
#   1. the generator on examples/shaders against a bare QCoreApplication start (hyperfine);
#   2. throughput of the line reader, strippedCodeLines and the five scanners on 100 MB of
#      synthetic shader code, next to grep -cP with the same patterns on the same file;
#   3. how the cost grows: 1, 10 and 100 MB of code, 1k, 10k and 100k directive lines;
#   4. time and peak memory (maximum resident set size) of whole runs on large inputs.
# The synthetic sources are made once in build/bench/data (about 330 MB).
#   scripts/bench.sh [repetitions]    (default 5; the fastest and the median run are shown)
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=${1:-5}
if ! [[ $repetitions =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/bench.sh [repetitions]" >&2
    exit 2
fi

scripts/install-deps.sh libbenchmark-dev hyperfine jq time

build=build/bench
data=$build/data
jobs=$(nproc)
if ((jobs > 4)); then
    jobs=4
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOOMCAST_BENCH=ON \
    -DLOOMCAST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$jobs" --target loomcast bench_bare_start bench_make_source \
    bench_scan_file bench_scanners

loomcast=$build/tools/loomcast/loomcast
bare=$build/bench/bench_bare_start
make_source=$build/bench/bench_make_source
scan_file=$build/bench/bench_scan_file
mkdir -p "$data"

# The same files bench_scanners reads; made only when missing (the bytes never change).
make_data() { # kind amount file
    [ -f "$data/$3" ] || "$make_source" "$1" "$2" "$data/$3"
}
for megabytes in 1 10 100; do
    make_data code "$megabytes" "code-${megabytes}MB.slang"
done
for lines in 1000 10000 100000 1000000; do
    make_data directives "$lines" "directives-$lines.slang"
done
make_data oneline 100 oneline-100MB.slang
# The reference tree with one component grown by 100 MB of code that keeps its preset valid.
if [ ! -f "$data/big-tree/vulkan/components/crt-scanline.slang" ]; then
    rm -rf "$data/big-tree"
    cp -r examples/shaders "$data/big-tree"
    "$make_source" component 100 "$data/big-tree/vulkan/components/crt-scanline.slang"
fi

cores=$(nproc)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo
echo "machine: $cores cores, ${cpu:-unknown CPU}; load average $(cut -d' ' -f1-3 /proc/loadavg)"

mean_of() { # hyperfine json, command index
    jq -r ".results[$2].mean" "$1"
}
min_of() {
    jq -r ".results[$2].min" "$1"
}

echo
echo "== 1. end to end on examples/shaders, against a bare QCoreApplication start"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
hyperfine -N --warmup 20 --min-runs 300 --export-json "$out/start.json" \
    "$bare" "$loomcast --shaders-dir examples/shaders --out $out/manifest.h"
awk -v bm="$(mean_of "$out/start.json" 0)" -v lm="$(mean_of "$out/start.json" 1)" \
    -v bn="$(min_of "$out/start.json" 0)" -v ln="$(min_of "$out/start.json" 1)" 'BEGIN {
    printf "| | bare start | loomcast | ratio |\n|---|---|---|---|\n"
    printf "| mean | %.2f ms | %.2f ms | %.2fx |\n", bm * 1e3, lm * 1e3, lm / bm
    printf "| fastest | %.2f ms | %.2f ms | %.2fx |\n", bn * 1e3, ln * 1e3, ln / bn
    printf "target: within 2.5x of the bare start\n" }'

# The same pair run alternately, so that a burst of load on the machine falls on both alike;
# the medians are the figures least moved by it.
pairs=600
times=$out/pairs.tsv
: >"$times"
for ((i = 0; i < pairs + 30; ++i)); do
    t0=$EPOCHREALTIME
    "$bare"
    t1=$EPOCHREALTIME
    "$loomcast" --shaders-dir examples/shaders --out "$out/manifest.h" >/dev/null
    t2=$EPOCHREALTIME
    ((i < 30)) || echo "$t0 $t1 $t2" >>"$times"
done
awk '{ print ($2 - $1) * 1e3, ($3 - $2) * 1e3 }' "$times" >"$out/pair-ms.tsv"
median_col() { # column of pair-ms.tsv
    cut -d' ' -f"$1" "$out/pair-ms.tsv" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
awk -v b="$(median_col 1)" -v l="$(median_col 2)" -v n="$pairs" 'BEGIN {
    printf "alternating, %d pairs: median %.2f ms bare, %.2f ms loomcast, ratio %.2fx\n", n, b, l, l / b }'

echo
echo "== 2. and 3. throughput and scaling (Google Benchmark, $repetitions repetitions)"
LOOMCAST_BENCH_DATA=$data "$build/bench/bench_scanners" \
    --benchmark_repetitions="$repetitions" --benchmark_display_aggregates_only=true \
    --benchmark_out="$out/scanners.json" --benchmark_out_format=json >"$out/scanners.txt"
# One row per benchmark: size, lines, fastest and median time in ms.
jq -r '[.benchmarks[] | select(.run_type == "iteration")] | group_by(.run_name)
    | map({name: .[0].run_name, mb: .[0].MB, lines: .[0].lines,
           times: (map(.real_time * (if .time_unit == "us" then 1e-3 else 1 end)) | sort)})
    | .[] | [.name, .mb, .lines, .times[0], .times[(.times | length) / 2 | floor]] | @tsv' \
    "$out/scanners.json" | sed 's|/real_time||' >"$out/rows.tsv"

echo
echo "Throughput in the process, on $(awk -F'\t' '$1 == "BM_ForEachTextLine/100" { printf "%.1f MB, %d lines", $2, $3 }' "$out/rows.tsv") of synthetic code (MB = 10^6 bytes):"
echo "| reader | fastest | median |"
echo "|---|---|---|"
while IFS=$'\t' read -r name mb lines fastest median; do
    base=${name%/100}
    [ "$base" != "$name" ] || continue
    awk -v n="${base#BM_}" -v mb="$mb" -v f="$fastest" -v m="$median" \
        'BEGIN { printf "| %s | %.0f MB/s | %.0f MB/s |\n", n, mb / (f / 1e3), mb / (m / 1e3) }'
done <"$out/rows.tsv"

# Each reader as a whole process next to grep -cP with its pattern on the same file, timed
# one right after the other so that both see the same machine. grep stops at the first match
# when its output is /dev/null, so the output goes to a pipe.
echo
echo "Against grep -cP (LC_ALL=C, same pattern, same 100 MB file; whole processes, 10 runs each):"
echo "| reader | reader fastest | grep fastest | speed vs grep, fastest | reader mean | grep mean | speed vs grep, mean |"
echo "|---|---|---|---|---|---|---|"
against_grep() { # label, bench_scan_file reader, pattern
    LC_ALL=C hyperfine -N --output=pipe --warmup 2 --runs 10 --export-json "$out/grep.json" \
        "$scan_file $2 $data/code-100MB.slang" "grep -cP '$3' $data/code-100MB.slang" >/dev/null
    awk -v n="$1" -v of="$(min_of "$out/grep.json" 0)" -v gf="$(min_of "$out/grep.json" 1)" \
        -v om="$(mean_of "$out/grep.json" 0)" -v gm="$(mean_of "$out/grep.json" 1)" 'BEGIN {
        printf "| %s | %.0f ms | %.0f ms | %.2f | %.0f ms | %.0f ms | %.2f |\n",
            n, of * 1e3, gf * 1e3, gf / of, om * 1e3, gm * 1e3, gm / om }'
}
slot='\bpc\s*\.\s*params\s*\[\s*(\d+)\s*\]'
against_grep usedParamSlotIndices slots "$slot"
against_grep strippedCodeLines code "$slot"
against_grep sourceUsesFrameCount frame '\bpc\s*\.\s*(frameCount|frameDirection)\b'
against_grep sourceReadsHdrOutputActive hdr '\bpc\s*\.\s*hdrOutputActive\b'
against_grep declaredAliasInputs inputs '^\s*//!\s*input\s+(\w+)\s*$'
against_grep declaredParameterIds params '^\s*//!\s*param\s+(\w+)\s*$'
echo "target: usedParamSlotIndices at least 0.5 of grep's speed"

echo
echo "Cost per MB of code (fastest run):"
echo "| reader | 1 MB | 10 MB | 100 MB |"
echo "|---|---|---|---|"
awk -F'\t' '$1 ~ /^BM_[A-Za-z]+\/(1|10|100)$/ {
        split($1, part, "/"); name = substr(part[1], 4)
        if (!(name in seen)) { seen[name] = 1; order[++n] = name }
        cost[name, part[2]] = sprintf("%.2f ms/MB", $4 / $2) }
    END { for (i = 1; i <= n; ++i) { m = order[i]
        printf "| %s | %s | %s | %s |\n", m, cost[m, 1], cost[m, 10], cost[m, 100] } }' \
    "$out/rows.tsv"
echo
echo "Cost per directive line (fastest run; every line a directive with a new name):"
echo "| reader | 1k lines | 10k lines | 100k lines |"
echo "|---|---|---|---|"
awk -F'\t' '$1 ~ /^BM_DirectiveLines/ {
        split($1, part, "/"); name = substr(part[1], 18)
        if (!(name in seen)) { seen[name] = 1; order[++n] = name }
        cost[name, part[2]] = sprintf("%.0f ns", $4 * 1e6 / $3) }
    END { for (i = 1; i <= n; ++i) { m = order[i]
        printf "| %s | %s | %s | %s |\n", m, cost[m, 1000], cost[m, 10000], cost[m, 100000] } }' \
    "$out/rows.tsv"

echo
echo "== 4. whole runs: wall time and peak memory (maximum resident set size)"
run() { # label, command...
    local label=$1
    shift
    /usr/bin/time -f '%e %M' -o "$out/time.txt" "$@" >/dev/null 2>"$out/stderr.txt" || true
    read -r seconds kilobytes <"$out/time.txt"
    printf "| %s | %.2f s | %.0f MB |\n" "$label" "$seconds" "$(awk -v k="$kilobytes" 'BEGIN { print k / 1024 }')"
}
echo "| run | wall time | peak RSS |"
echo "|---|---|---|"
run "bare QCoreApplication start" "$bare"
run "loomcast on examples/shaders" "$loomcast" --shaders-dir examples/shaders --out "$out/m1.h"
big=$data/code-100MB.slang
for what in scanners slots frame hdr inputs params lines code; do
    run "bench_scan_file $what, 100 MB of code" "$scan_file" "$what" "$big"
done
run "loomcast, one component of 100 MB" "$loomcast" --shaders-dir "$data/big-tree" \
    --out "$out/m2.h"
for what in scanners lines code; do
    run "bench_scan_file $what, 100 MB in one line" "$scan_file" "$what" "$data/oneline-100MB.slang"
done
for what in inputs params; do
    run "bench_scan_file $what, 1M directive lines" "$scan_file" "$what" \
        "$data/directives-1000000.slang"
done
echo "target: the scanners on the 100 MB source at most 3x its size (300 MB)"

echo
echo "Google Benchmark's own report:"
cat "$out/scanners.txt"
