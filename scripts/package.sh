#!/usr/bin/env bash
# Builds every package of the game into dist/ (./play --package): the Debian package, and the
# Windows and web zips from the windows and web builds, each carrying the project's version.
# The same sources give the same packages, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qf_ensure_packages "${qf_packages[@]}" "${qf_package_packages[@]}"
rm -rf dist
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
cmake --build --preset package --target quarkfront_deb >/dev/null

# The Windows zip: the game and the console's quarkfront.com beside it; the exe carries the icon
# that the game's renderer draws, in the windows build.
qf_ensure_packages "${qf_windows_packages[@]}"
cmake --preset windows >/dev/null
cmake --build --preset windows --target quarkfront quarkfront_console -j "$(nproc)"
cmake --build --preset package --target quarkfront_windows_zip

qf_ensure_packages "${qf_web_packages[@]}"
cmake --preset web >/dev/null
cmake --build --preset web --target quarkfront_site -j "$(nproc)"
cmake --build --preset package --target quarkfront_web_zip
ls -1 dist
