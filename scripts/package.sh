#!/usr/bin/env bash
# Builds every package of the game into dist/ (./play --package): the Debian package, and the
# Windows and web zips from the windows and web builds, each carrying the project's version.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qf_ensure_packages "${qf_packages[@]}" "${qf_package_packages[@]}" "${qf_windows_packages[@]}"
rm -rf dist
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
cpack --config build/package/CPackConfig.cmake >/dev/null

# A zip from the build of that preset; a checkout without the preset has no such build yet.
zip_of_build() {
    local preset=$1 target=$2
    if ! cmake --list-presets 2>/dev/null | grep -q "\"$preset\""; then
        echo "quarkfront: no $preset build to package here" >&2
        return 0
    fi
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
    cmake --build --preset package --target "$target"
}
zip_of_build windows quarkfront_windows_zip
zip_of_build web quarkfront_web_zip
ls -1 dist
