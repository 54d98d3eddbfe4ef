#!/usr/bin/env bash
# Installs the Debian packages that building and testing loomcast needs, and only those
# that are missing: a second run changes nothing and needs no network.
set -euo pipefail

packages=(cmake g++ ninja-build qt6-base-dev libtomlplusplus-dev locales "$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
# Another install may hold the package manager's lock: wait for it instead of failing.
lock_wait=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock_wait[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock_wait[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
