#!/usr/bin/env bash
# Shared set-up of ./play and ./test: installs the Debian packages the build needs (skipping
# what is already there) and configures a build folder. Source it; it defines hv_configure.
set -euo pipefail

HV_PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libbullet-dev libopenal-dev
    libstb-dev libfontconfig-dev fonts-wqy-microhei
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth libgl1-mesa-dri
    desktop-file-utils appstream
    clang libclang-rt-dev
)

hv_install_packages() {
    local missing=()
    for p in "${HV_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# hv_configure BUILD_DIR CMAKE_ARGS...
hv_configure() {
    local dir=$1
    shift
    cmake -S "$HV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

HV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
HV_JOBS=$(nproc 2>/dev/null || echo 2)
