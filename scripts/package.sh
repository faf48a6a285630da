#!/usr/bin/env bash
# Builds every package of the game into dist/ (./play --package): the Debian package, and the
# Windows and web zips from the windows and web builds, each carrying the project's version.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qf_ensure_packages "${qf_packages[@]}" "${qf_package_packages[@]}"
rm -rf dist
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
cpack --config build/package/CPackConfig.cmake >/dev/null

# A checkout without the windows or web preset has no such build to package yet.
has_preset() {
    cmake --list-presets 2>/dev/null | grep -q "\"$1\"" && return 0
    echo "quarkfront: no $1 build to package here" >&2
    return 1
}
if has_preset windows; then
    qf_ensure_packages "${qf_windows_packages[@]}"
    # The exe carries the icon that the release build draws.
    cmake --preset release >/dev/null
    cmake --build --preset release --target quarkfront_icons -j "$(nproc)"
    cmake --preset windows >/dev/null
    cmake --build --preset windows --target quarkfront -j "$(nproc)"
    cmake --build --preset package --target quarkfront_windows_zip
fi
if has_preset web; then
    qf_ensure_packages "${qf_web_packages[@]}"
    cmake --preset web >/dev/null
    cmake --build --preset web -j "$(nproc)"
    cmake --build --preset package --target quarkfront_web_zip
fi
ls -1 dist
