#!/usr/bin/env bash
# The Debian 13 stage of the test command: builds and runs the preset "test" (GCC) and
# "test-clang" (clang) in a Debian 13 (trixie) root, so every run proves the newest stable
# toolchain (Qt 6.8, CMake 3.31, GCC 14, clang 19) besides the machine's own. Needs root
# (debootstrap and chroot), as CI has.
#
# The root is made with debootstrap from the Debian mirror this machine's apt uses (or
# debootstrap's default) in build/debian13-root and reused by later runs; a marker written
# after the last step of the bootstrap tells a complete root from an interrupted one, which is
# removed and made again. The packages come from scripts/install-deps.sh run inside the root.
# The sources are copied into the root (src/, its build directories kept between runs), so the
# root's builds never write into this tree and the copy keeps the files' times, which keeps a
# rebuild incremental. /proc and /dev are mounted for the run and unmounted on exit.
#   scripts/debian13.sh
set -euo pipefail
cd "$(dirname "$0")/.."

suite=trixie
root=$PWD/build/debian13-root
marker=$root/.loomcast-bootstrap-complete
# What the tests need besides install-deps.sh's own list: clang for the second compiler,
# Graphviz for the dot checks, make for the package tests with Unix Makefiles, python3-jsonschema
# for the check of the catalog's schema.
extra_packages=(clang graphviz make python3-jsonschema)

if [ "$(id -u)" -ne 0 ]; then
    echo "scripts/debian13.sh: needs root (debootstrap, chroot)" >&2
    exit 1
fi

# The mount points at or under the root, shallowest first, from the kernel's table (which
# writes a blank as \040).
mounts_under_root() {
    ROOT="${root// /\\040}" awk '$5 == ENVIRON["ROOT"] || index($5, ENVIRON["ROOT"] "/") == 1 {
        print $5
    }' /proc/self/mountinfo | sort
}

unmount_all() {
    local point
    while point=$(mounts_under_root | head -n 1) && [ -n "$point" ]; do
        point=$(printf '%b' "$point")
        # A busy one (a process of the root still running) is detached at once instead.
        umount -R "$point" || umount -R -l "$point" || return 1
    done
}

# A run that was killed can leave its mounts behind: take them down first.
unmount_all
trap unmount_all EXIT
# A signal ends the script through its exit, so the mounts come down then too.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

scripts/install-deps.sh debootstrap

# 1. The root: reused when its bootstrap completed, otherwise made again.
if [ ! -e "$marker" ]; then
    if [ -n "$(mounts_under_root)" ]; then
        echo "scripts/debian13.sh: mounts remain under $root; not removing it" >&2
        exit 1
    fi
    rm -rf "$root"
    mkdir -p "$root"
    # The mirror of the machine's Debian release (labelled "Debian", a code name without a
    # suffix: not its security, updates or backports archive).
    mirror=$(apt-get indextargets --format '$(CODENAME) $(REPO_URI) $(LABEL)' 2>/dev/null |
        awk 'NF == 3 && $3 == "Debian" && $1 !~ /-/ { print $2; exit }')
    echo "== bootstrapping Debian 13 in build/debian13-root from ${mirror:-the default mirror}"
    debootstrap --variant=minbase "$suite" "$root" ${mirror:+"$mirror"}
fi

mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# 2. The sources: a fresh copy each run, beside the root's build directories.
mkdir -p "$root/src"
find "$root/src" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
tar -c --exclude=./build --exclude=./.git . | tar -x -C "$root/src"

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        bash -c 'cd /src && "$@"' bash "$@"
}

# 3. The packages (a second run installs nothing); the marker is written last.
in_root scripts/install-deps.sh "${extra_packages[@]}"
touch "$marker"

jobs=$(nproc)
if ((jobs > 4)); then
    jobs=4
fi

# 4. The suite with each compiler.
for preset in test test-clang; do
    echo "== Debian 13: preset $preset"
    in_root cmake --preset "$preset"
    in_root cmake --build --preset "$preset" --parallel "$jobs"
    in_root ctest --preset "$preset"
done
