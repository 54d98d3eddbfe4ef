#!/usr/bin/env bash
# Builds the benchmark programs (Release, build/bench) and prints once the cost of the check,
# after the stages, that no input changed during the run (against the stages themselves), then,
# for each of [rounds] rounds (default 3), so that the spread shows:
#   1. end to end, each run alternating with the others so that a burst of load falls on all
#      alike: a bare QCoreApplication start, the generator on examples/shaders (the default run),
#      the command line of the CMake function (depfile, stamp, gnu form, no notes, strict), the
#      default run with --catalog examples/catalog.toml, and with --graph-dir; the median of each
#      and its ratio to the bare start (the catalog's also to the default run);
#   2. scan throughput: the five scanners (one pass over the file) on 10 MB and on 100 MB of
#      shader-like code (the same throughput on both shows the cost growing linearly);
# then once the scale run: catalogs of 13, 1,300 and 13,000 presets made from the printed
# built-in one (each a copy of its presets under new names, with the .glslp texts linked under
# them), the generator's time and peak memory on each and toml++'s parse of the file alone, and
# the growth per tenfold presets with and without the parse; and the peak memory (maximum
# resident set size) of the scanners on that source, on 100 MB in one line, and of the generator
# on a tree with one component grown to 100 MB.
# The synthetic sources are made once in build/bench/data (about 330 MB).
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
    bench_scan_file bench_input_check bench_catalog_parse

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

# The command lines the rounds time, in the order they run; the first is the yardstick.
names=(bare default function catalog graph-dir)
commands=(
    "$bare"
    "$loomcast --shaders-dir examples/shaders --out $out/default.h"
    "$loomcast --shaders-dir examples/shaders --out $out/function.h --depfile $out/generation.d
        --error-format gnu --notes off --strict on --depfile-target $out/generation.stamp
        --depfile-readers cmake-ninja --stamp $out/generation.stamp"
    "$loomcast --shaders-dir examples/shaders --out $out/catalog.h --catalog examples/catalog.toml"
    "$loomcast --shaders-dir examples/shaders --out $out/graph-dir.h --graph-dir $out/graphs"
)

for ((round = 1; round <= rounds; ++round)); do
    echo
    echo "== round $round"
    for name in "${names[@]}"; do
        : >"$out/times-$name"
    done
    for ((i = 0; i < pairs + 20; ++i)); do
        for ((k = 0; k < ${#names[@]}; ++k)); do
            t0=$EPOCHREALTIME
            ${commands[k]} >/dev/null
            t1=$EPOCHREALTIME
            ((i < 20)) || echo "$t0 $t1" >>"$out/times-${names[k]}"
        done
    done
    declare -A ms
    for name in "${names[@]}"; do
        ms[$name]=$(awk '{ print ($2 - $1) * 1e3 }' "$out/times-$name" | median)
    done
    echo "end to end, $pairs alternating rounds; load average $(cut -d' ' -f1-3 /proc/loadavg)"
    for name in "${names[@]}"; do
        awk -v n="$name" -v m="${ms[$name]}" -v b="${ms[bare]}" -v d="${ms[default]}" 'BEGIN {
            printf "  %-10s median %6.2f ms, %.2fx the bare start", n, m, m / b
            if (n == "catalog") printf ", %.2fx the default run", m / d
            printf "\n" }'
    done
    for megabytes in 10 100; do
        echo "scanners on $megabytes MB of code:"
        "$scan_file" scanners "$data/code-${megabytes}MB.slang"
    done
done

# The scale run: the printed catalog's presets copied under new names ("<name>-<copy>"), and
# the reference tree with each .glslp text linked under the copies' names.
echo
echo "== scale: catalogs of 13, 1,300 and 13,000 presets"
scale=$data/scale
if [ ! -f "$scale/presets-13000.toml" ]; then
    rm -rf "$scale"
    mkdir -p "$scale"
    cp -r examples/shaders "$scale/tree"
    "$loomcast" --print-catalog "$scale/printed.toml"
    for copies in 1 100 1000; do
        awk -v copies="$copies" '
            /^\[\[presets\]\]$/ { presets = 1; n++ }
            !presets { print; next }
            { block[n] = block[n] $0 "\n" }
            END {
                for (c = 0; c < copies; ++c)
                    for (i = 1; i <= n; ++i) {
                        text = block[i]
                        if (c > 0)
                            sub(/\nname = "[^"]*/, "&-" c, text)
                        printf "%s", text
                    }
            }' "$scale/printed.toml" >"$scale/presets-$((copies * 13)).toml"
    done
    for text in "$scale"/tree/*.glslp; do
        for ((c = 1; c < 1000; ++c)); do
            ln -s "$(basename "$text")" "${text%.glslp}-$c.glslp"
        done
    done
fi
timed() { # label, command...: the best wall time of three runs and the largest peak memory
    local best="" most=0 t0 t1 kilobytes
    for _ in 1 2 3; do
        t0=$EPOCHREALTIME
        /usr/bin/time -f '%M' -o "$out/time" "${@:2}" >/dev/null
        t1=$EPOCHREALTIME
        read -r kilobytes <"$out/time"
        best=$(awk -v b="$best" -v t="$(awk -v a="$t0" -v z="$t1" 'BEGIN { print z - a }')" \
            'BEGIN { print (b == "" || t < b) ? t : b }')
        ((kilobytes > most)) && most=$kilobytes
    done
    echo "$best $most" >"$out/timed"
    awk -v n="$1" -v s="$best" -v k="$most" 'BEGIN { printf "  %-40s %8.3f s %7.0f MB\n", n, s, k / 1024 }'
}
declare -A run_s run_kb parse_s parse_kb
for presets in 13 1300 13000; do
    timed "loomcast, $presets presets" "$loomcast" --shaders-dir "$scale/tree" \
        --out "$out/scale.h" --catalog "$scale/presets-$presets.toml"
    read -r run_s[$presets] run_kb[$presets] <"$out/timed"
    timed "toml++'s parse alone, $presets presets" "$build/bench/bench_catalog_parse" \
        "$scale/presets-$presets.toml"
    read -r parse_s[$presets] parse_kb[$presets] <"$out/timed"
    # The parse itself, without the start of its process: the best of three, as the runs are.
    parse_s[$presets]=$(for _ in 1 2 3; do
        "$build/bench/bench_catalog_parse" "$scale/presets-$presets.toml"
    done | sed -n 's/.*: \([0-9.]*\) ms.*/\1/p' | sort -g | awk 'NR == 1 { print $1 / 1e3 }')
done
for step in "13 1300 2" "1300 13000 1"; do
    read -r from to tenfolds <<<"$step"
    awk -v a="${run_s[$from]}" -v b="${run_s[$to]}" -v pa="${parse_s[$from]}" \
        -v pb="${parse_s[$to]}" -v ka="${run_kb[$from]}" -v kb="${run_kb[$to]}" \
        -v qa="${parse_kb[$from]}" -v qb="${parse_kb[$to]}" \
        -v from="$from" -v to="$to" -v t="$tenfolds" 'BEGIN {
        per = 1 / t
        printf "  %s -> %s presets, per tenfold: time %.1fx (%.1fx without the parse), peak %.1fx (the parse alone %.1fx)\n",
            from, to, (b / a) ^ per, ((b - pb) / (a - pa)) ^ per, (kb / ka) ^ per, (qb / qa) ^ per }'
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
