#!/usr/bin/env bash
# Runs the generator once for every k-th allocation after start-up failing (the fault shim,
# tests/FaultShim.cpp, makes that allocation return NULL once), or under a range of address-space
# limits (ulimit -v), and sorts every run into what it ended with. Two endings are allowed:
#   ok             what a clean run (no allocation failing) ends with: its status, standard
#                  output and standard error, and every output file byte for byte (a clean run
#                  may fail, with its one line)
#   out-of-memory  status 1, standard error the one line "loomcast: out of memory" (or its gnu
#                  form, "loomcast: error: out of memory"), standard output the beginning of a
#                  clean run's, and the run's directory exactly as it was
# and with --limits a third, a failure before the generator's own start (the dynamic loader, or
# a library's constructor, cannot map or allocate):
#   start-up       status 127 or 1, standard error not a line of the generator's
# Anything else is a fault: the run's k (or limit), status and first line of standard error are
# printed, and the script exits 1. Each run has a time limit.
#
#   tests/AllocationSweep.sh [options] [-- <loomcast arguments>]
#     --build <dir>       the build tree (default build/test): <dir>/tools/loomcast/loomcast and
#                         <dir>/tests/libloomcast_fault_shim.so
#     --loomcast <file>   the generator, --shim <file> the shim (instead of --build)
#     --step <n>          fail every n-th allocation only: 1, n + 1, 2n + 1, ... (default 1)
#     --limits <a:b:c>    instead of the shim, run under ulimit -v <v> KiB for v = a, a+c, ... b
#     --jobs <n>          runs at once (default 4)
#     --timeout <s>       each run's time limit in seconds (default 60)
#     --before <dir>      the run's directory starts as a copy of <dir> (default: one file h.h,
#                         "old header")
#     --quiet             print only the summary and the faults
# The arguments name the run's outputs in @DIR@, the run's own directory; the default is
#   --shaders-dir examples/shaders --catalog examples/catalog.toml --out @DIR@/h.h
# (paths relative to the source tree). The summary is one line per ending with its count.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)

build=$source_dir/build/test
loomcast=""
shim=""
step=1
limits=""
jobs=4
timeout_s=60
quiet=false
before=""
while [ $# -gt 0 ]; do
    case $1 in
    --build) build=$2; shift 2 ;;
    --loomcast) loomcast=$2; shift 2 ;;
    --shim) shim=$2; shift 2 ;;
    --step) step=$2; shift 2 ;;
    --limits) limits=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --timeout) timeout_s=$2; shift 2 ;;
    --before) before=$2; shift 2 ;;
    --quiet) quiet=true; shift ;;
    --) shift; break ;;
    *) echo "usage: tests/AllocationSweep.sh [--build <dir>] [--step <n>] [--limits <a:b:c>] [--jobs <n>] [--timeout <s>] [--before <dir>] [--quiet] [-- <loomcast arguments>]" >&2
       exit 2 ;;
    esac
done
loomcast=${loomcast:-$build/tools/loomcast/loomcast}
shim=${shim:-$build/tests/libloomcast_fault_shim.so}
if [ $# -gt 0 ]; then
    arguments=("$@")
else
    arguments=(--shaders-dir "$source_dir/examples/shaders" --catalog
        "$source_dir/examples/catalog.toml" --out @DIR@/h.h)
fi
for file in "$loomcast" "$shim"; do
    if [ ! -f "$file" ]; then
        echo "tests/AllocationSweep.sh: no $file" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
mkdir -p "$work/before/d"
if [ -n "$before" ]; then
    cp -a "$before/." "$work/before/d/"
else
    printf 'old header\n' >"$work/before/d/h.h"
fi

# Runs the generator in a new directory of the same length as every other, so that the paths,
# and with them the allocations, are the same in every run. $1: the fault ("k" for the shim,
# "limit" for ulimit -v), $2 its value (0: none). Leaves the directory's path in $run.
run_once() {
    run=$(mktemp -d "$work/run.XXXXXX")
    cp -a "$work/before/d" "$run/d"
    local expanded=()
    for argument in "${arguments[@]}"; do
        expanded+=("${argument//@DIR@/$run/d}")
    done
    local status=0
    if [ "$1" = k ]; then
        LOOMCAST_SHIM_FAIL_ALLOCATION=$2 LOOMCAST_SHIM_COUNT_FILE=$run/count LD_PRELOAD=$shim \
            timeout -s KILL "$timeout_s" "$loomcast" "${expanded[@]}" >"$run/out" 2>"$run/err" ||
            status=$?
    else
        timeout -s KILL "$timeout_s" bash -c 'ulimit -v "$0" && exec "$@"' "$2" "$loomcast" \
            "${expanded[@]}" >"$run/out" 2>"$run/err" || status=$?
    fi
    echo "$status" >"$run/status"
}

# The clean run, whose ending every run that ends well must have.
run_once k 0
clean=$run
if [ ! -f "$clean/count" ]; then
    echo "tests/AllocationSweep.sh: the clean run counted no allocations:" >&2
    cat "$clean/err" >&2
    exit 1
fi
total=$(cat "$clean/count")

# True when the directory $1/d holds the same files as $2/d, with the same bytes but for the
# directories' own paths (a depfile names the header).
same_files() {
    [ "$(cd "$1/d" && find . | sort)" = "$(cd "$2/d" && find . | sort)" ] || return 1
    local file
    while IFS= read -r file; do
        cmp -s <(sed "s|$1|@|g" "$1/d/$file") <(sed "s|$2|@|g" "$2/d/$file") || return 1
    done < <(cd "$1/d" && find . -type f)
}

# Prints "<fault value> <ending>" for one run.
classify() {
    run_once "$1" "$2"
    local status
    status=$(cat "$run/status")
    local ending=""
    if [ "$status" = "$(cat "$clean/status")" ] && cmp -s "$run/out" "$clean/out" &&
        cmp -s <(sed "s|$run|@|g" "$run/err") <(sed "s|$clean|@|g" "$clean/err") &&
        same_files "$run" "$clean"; then
        ending=ok
    elif [ "$status" = 1 ] && [ "$(wc -l <"$run/err")" = 1 ] &&
        { [ "$(cat "$run/err")" = "loomcast: out of memory" ] ||
            [ "$(cat "$run/err")" = "loomcast: error: out of memory" ]; } &&
        cmp -s "$run/out" <(head -c "$(stat -c %s "$run/out")" "$clean/out") &&
        same_files "$run" "$work/before"; then
        ending=out-of-memory
    elif [ "$1" = limit ] && { [ "$status" = 127 ] || [ "$status" = 1 ]; } &&
        ! grep -q '^loomcast: ' "$run/err"; then
        ending=start-up
    elif [ "$status" = 137 ]; then
        ending="fault: killed at the time limit"
    else
        local what
        what=$(head -n 1 "$run/err" | cut -c 1-200)
        [ "$status" = 0 ] && what="wrong output or streams: $what"
        ending="fault: status $status: $what"
    fi
    rm -rf "$run"
    echo "$2 $ending"
}
export -f run_once same_files classify
export work loomcast shim timeout_s clean
export arguments_text
arguments_text=$(printf '%s\n' "${arguments[@]}")

if [ -n "$limits" ]; then
    IFS=: read -r from to by <<<"$limits"
    values=$(seq "$from" "$by" "$to")
    fault=limit
    what="address-space limits from $from to $to KiB by $by"
else
    values=$(seq 1 "$step" "$total")
    fault=k
    what="allocations 1 to $total after start-up, every $step"
fi
# The workers rebuild the argument array from its lines.
results=$(echo "$values" | xargs -P "$jobs" -I{} bash -c \
    'mapfile -t arguments <<<"$arguments_text"; classify "$0" "$1"' "$fault" {} 2>/dev/null)

faults=$(echo "$results" | grep ' fault: ' | sort -n || true)
if ! $quiet || [ -n "$faults" ]; then
    echo "$what; runs: $(echo "$values" | wc -l)"
fi
echo "$results" | cut -d' ' -f2- | sed 's/^fault: .*/fault/' | sort | uniq -c
if [ -n "$faults" ]; then
    echo "$faults"
    exit 1
fi
