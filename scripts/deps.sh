# Installs the Debian packages the game needs to build, play and test, when they are missing.
# Sourced by ./play and ./test; uses apt-get directly as root, through sudo otherwise.

# The game needs SDL2 and the C++ runtime only; FreeType and the DejaVu fonts check the baked
# glyphs, and zlib reads pictures back, in the tests; MPFR checks the game's own math.
qf_packages=(cmake g++ make pkg-config libsdl2-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev
    libfreetype-dev fonts-dejavu-core fonts-dejavu-extra zlib1g-dev libmpfr-dev)
# For ./play --package: dpkg-shlibdeps and file find the Debian package's Depends, zip packs the
# Windows and web zips.
qf_package_packages=(dpkg-dev file zip)
# For checking the packages in ./test: the validators of the desktop entry, the metainfo, the
# manual page and the Debian package; the record's file type as the desktop finds it (gio).
qf_package_check_packages=(desktop-file-utils appstream man-db lintian shared-mime-info
    libglib2.0-bin)
# For measuring the game's sound in the tests: sox reads the WAV files headless runs write.
qf_sound_check_packages=(sox)
# For the Windows build (./play --windows): the cross compiler, and googletest's sources for its
# unit tests; for checking it in ./test, Wine.
qf_windows_packages=(g++-mingw-w64-x86-64-posix googletest)
qf_windows_check_packages=(wine wine64)
# For the browser build (./play --web): emscripten, with Node and Python, whose http.server
# serves the page. Its tests in ./test also drive Debian's Chromium, through npm's Playwright
# (see qf_ensure_npm).
qf_web_packages=(emscripten)
qf_web_test_packages=(chromium)
# Only for tools/fuzz.sh: libFuzzer comes with clang.
qf_fuzz_packages=(clang libclang-rt-14-dev)

qf_missing_packages() {
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$p"
        fi
    done
}

qf_ensure_packages() {
    local missing
    mapfile -t missing < <(qf_missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "quarkfront: these packages are missing and there is no apt-get to install them: ${missing[*]}" >&2
        return 1
    fi
    local run=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            run=(sudo)
        else
            echo "quarkfront: need root or sudo to install: ${missing[*]}" >&2
            return 1
        fi
    fi
    echo "quarkfront: installing ${missing[*]}" >&2
    if ! { "${run[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >&2; then
        echo "quarkfront: could not install ${missing[*]} (try: apt-get install ${missing[*]})" >&2
        return 1
    fi
}

# npm, from Debian unless the Node already installed brings its own (the Debian package would
# conflict with such a Node).
qf_ensure_npm() {
    command -v npm >/dev/null 2>&1 || qf_ensure_packages npm
}
