#!/usr/bin/env bash
# Checks the game as a player and a packager find it: `cmake --install` of the release build into
# a temporary prefix, and the packages ./play --package left in dist/. Each check prints one line;
# the last line counts them.
#   tests/package/check-packages.sh [RELEASE_BUILD_DIR] [DIST_DIR]
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
dist=${2:-dist}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d "${TMPDIR:-/tmp}/quarkfront-packages.XXXXXX")
trap 'rm -rf "$work"' EXIT
source tests/checks.sh

# check_silent NAME COMMAND...: passes when the command succeeds and prints nothing at all.
check_silent() {
    local name=$1 said
    shift
    if said=$("$@" 2>&1) && [ -z "$said" ]; then
        pass "$name"
    else
        fail "$name" "$(printf '%s' "$said" | head -n 5)"
    fi
}
# check_files NAME ROOT FILE...: every FILE is a file under ROOT.
check_files() {
    local name=$1 root=$2 missing=()
    shift 2
    for f in "$@"; do
        [ -f "$root/$f" ] || missing+=("$f")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        pass "$name"
    else
        fail "$name" "missing ${missing[*]}"
    fi
}
# How many pixels of colour RRGGBB an ImageMagick histogram on standard input counts.
pixels_of() {
    sed -n "s/^ *\([0-9]*\): .*#$1 .*/\1/p"
}
# The state hashes a scripted game must reach, as `--hash-every 500` prints them.
expected_hashes() {
    grep -o '"[0-9]*": "[0-9a-f]\{16\}"' "tests/games/$1.expected.json" | tr -d '":' |
        awk '{ print "tick " $1 " " $2 }'
}
# The Copyright fields, continuation lines and all, of the paragraphs of a Debian copyright file
# ($1) whose Files field matches the pattern $2.
copyright_holders() {
    awk -v files="$2" 'BEGIN { RS = ""; FS = "\n" }
        $1 ~ "^Files: " files {
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^Copyright:/) holding = 1
                else if ($i !~ /^[ \t]/) holding = 0
                if (holding) print $i
            }
        }' "$1"
}
# The paragraph of a Debian copyright file ($1) that gives the licence $2 on its own.
licence_paragraph() {
    awk -v first="License: $2" 'BEGIN { RS = "" } $0 == first || index($0, first "\n") == 1' "$1"
}

[ -n "$version" ] || fail "version" "no project version in $build/CMakeCache.txt"

# --- cmake --install into a temporary prefix ------------------------------------------------
prefix=$work/prefix
if cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    pass "cmake --install"
else
    fail "cmake --install" "$(tail -n 3 "$work/install.log")"
fi
check_files "installed files" "$prefix" bin/quarkfront share/applications/quarkfront.desktop \
    share/mime/packages/quarkfront.xml \
    share/metainfo/quarkfront.metainfo.xml share/man/man6/quarkfront.6 \
    share/doc/quarkfront/LICENSE share/doc/quarkfront/LICENSE.DejaVu share/doc/quarkfront/README.md
check_equal "installed --version" "quarkfront $version" "$("$prefix/bin/quarkfront" --version)"
# The optimised build ships without symbols or debugging sections.
said=$(file -b "$prefix/bin/quarkfront")
[[ $said == *", stripped"* ]] && pass "the installed program is stripped" ||
    fail "the installed program is stripped" "$said"
# The installed game plays a scripted game to the same hashes as the tests expect, and draws it.
check_equal "installed game plays headless" "$(expected_hashes tank-battle)" \
    "$(env -u DISPLAY "$prefix/bin/quarkfront" --headless --input tests/games/tank-battle.txt \
        --hash-every 500 --screenshot "$work/shot.png" 2>&1)"
check_equal "installed game's screenshot" "PNG 800 600" "$(identify -format '%m %w %h' "$work/shot.png" 2>&1)"

# The icons: PNGs of their sizes showing Kelvorn's Plasma Tank (fill #0000A0, outline #0000FF)
# on the ground colour #11402A, which the corners keep.
for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quarkfront.png
    if [ ! -f "$icon" ]; then
        fail "icon $size" "no $icon"
        continue
    fi
    check_equal "icon $size: a PNG of ${size}x${size}" "PNG $size $size" "$(identify -format '%m %w %h' "$icon")"
    last=$((size - 1))
    check_equal "icon $size: ground in the corners" "11402A 11402A 11402A 11402A" \
        "$(convert "$icon" -format "%[hex:p{0,0}] %[hex:p{$last,0}] %[hex:p{0,$last}] %[hex:p{$last,$last}]" info:)"
    histogram=$(convert "$icon" -format %c histogram:info:-)
    fill=$(pixels_of 0000A0 <<<"$histogram") outline=$(pixels_of 0000FF <<<"$histogram")
    # Drawn to about four fifths of the side, the tank covers at least a twentieth of the icon.
    if [ -n "$fill" ] && [ -n "$outline" ] && [ $((20 * (fill + outline))) -ge $((size * size)) ]; then
        pass "icon $size: the tank"
    else
        fail "icon $size: the tank" "fill ${fill:-0} and outline ${outline:-0} pixels of $((size * size))"
    fi
done

# The Windows icon holds the same pictures, every size.
ico=$build/icons/quarkfront.ico
check_equal "windows icon: six sizes" "16 32 48 64 128 256 " "$(identify -format '%w ' "$ico" 2>&1)"
for index in 0 1 2 3 4 5; do
    size=$(identify -format '%w' "$ico[$index]" 2>/dev/null)
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/quarkfront.png
    check_equal "windows icon $size: the PNG's pixels" "0" \
        "$(compare -metric AE "$ico[$index]" "$png" null: 2>&1)"
done

check_silent "desktop-file-validate" desktop-file-validate "$prefix/share/applications/quarkfront.desktop"
# The record's file type, as a file manager finds it: by the extension .quarkfront, or by a
# record's first line under any other name, and opened with the game's entry, which gets the file
# (a stand-in for the game, first on the PATH, writes down what it was given).
desktop() {
    env -u DISPLAY PATH="$work/stand-in:$PATH" XDG_DATA_HOME="$work/none" \
        XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_CONFIG_HOME="$work/none" \
        XDG_CONFIG_DIRS="$work/none" "$@"
}
check_silent "update-mime-database" desktop update-mime-database "$prefix/share/mime"
check_silent "update-desktop-database" desktop update-desktop-database "$prefix/share/applications"
mkdir -p "$work/stand-in" "$work/opened"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/opened/$$"\n' "$work" >"$work/stand-in/quarkfront"
chmod +x "$work/stand-in/quarkfront"
env -u DISPLAY "$prefix/bin/quarkfront" --headless --ticks 20 --record "$work/a game.quarkfront" >/dev/null
cp "$work/a game.quarkfront" "$work/a game"
printf 'no record\n' >"$work/a note"
for file in "a game.quarkfront" "a game" "a note"; do
    type=$(desktop gio info -a standard::content-type "$work/$file" 2>&1 | sed -n 's/^ *standard::content-type: //p')
    expected=application/x-quarkfront-record
    [ "$file" = "a note" ] && expected=text/plain
    check_equal "the type of '$file'" "$expected" "$type"
done
for file in "a game.quarkfront" "a game"; do
    rm -f "$work/opened"/*
    desktop gio open "$work/$file" 2>&1
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        [ -n "$(ls "$work/opened")" ] && break
        sleep 0.2
    done
    check_equal "opening '$file' starts the game with it" "$work/$file" "$(cat "$work/opened"/* 2>&1)"
done
metainfo=$prefix/share/metainfo/quarkfront.metainfo.xml
said=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)
check_equal "appstreamcli validate --no-net --pedantic" "✔ Validation was successful." "$said"
grep -q "<release version=\"$version\"" "$metainfo" && pass "metainfo release $version" ||
    fail "metainfo release $version" "no <release version=\"$version\">"
check_silent "man --warnings" sh -c 'man --warnings -l "$1" >/dev/null' sh "$prefix/share/man/man6/quarkfront.6"
manual=$(MANWIDTH=80 man -l "$prefix/share/man/man6/quarkfront.6" 2>/dev/null)
for section in SYNOPSIS OPTIONS KEYS FILES "EXIT STATUS" "Quarkfront $version"; do
    grep -q "$section" <<<"$manual" && pass "manual shows $section" || fail "manual shows $section" "not found"
done

# --- the Debian package ---------------------------------------------------------------------
deb=$dist/quarkfront_${version}_amd64.deb
if [ -f "$deb" ]; then
    check_equal "deb version" "$version" "$(dpkg-deb -f "$deb" Version)"
    depends=$(dpkg-deb -f "$deb" Depends)
    grep -q 'libsdl2' <<<"$depends" && pass "deb depends on SDL" || fail "deb depends on SDL" "$depends"
    if dpkg-deb -x "$deb" "$work/deb"; then
        pass "dpkg-deb -x"
        check_files "deb files" "$work/deb" usr/games/quarkfront usr/share/applications/quarkfront.desktop \
            usr/share/metainfo/quarkfront.metainfo.xml usr/share/man/man6/quarkfront.6.gz \
            usr/share/doc/quarkfront/copyright usr/share/doc/quarkfront/changelog.gz \
            usr/share/icons/hicolor/16x16/apps/quarkfront.png usr/share/icons/hicolor/256x256/apps/quarkfront.png
        copyright=$work/deb/usr/share/doc/quarkfront/copyright
        grep -q '^License: MIT$' "$copyright" && grep -q '^License: bitstream-vera$' "$copyright" &&
            pass "deb copyright: both licences" || fail "deb copyright" "MIT or bitstream-vera missing"
        # nlohmann's JSON is compiled in: its notice, as the zips carry it, from Debian's own
        # file, for all its files and those under include/, which the program includes.
        json_copyright=/usr/share/doc/nlohmann-json3-dev/copyright
        holders=$(copyright_holders "$json_copyright" '(\*|include/)')
        expat=$(licence_paragraph "$json_copyright" Expat)
        if [ -n "$holders" ] && [ -n "$expat" ]; then
            check_equal "deb copyright: nlohmann JSON's holders" "$holders" \
                "$(copyright_holders "$copyright" 'nlohmann/')"
            check_equal "deb copyright: nlohmann JSON's licence" "$expat" "$(licence_paragraph "$copyright" Expat)"
        else
            fail "deb copyright: nlohmann JSON" "no holders or no Expat licence in $json_copyright"
        fi
        game=$work/deb/usr/games/quarkfront
        check_equal "deb game --version" "quarkfront $version" "$("$game" --version)"
        # The packaged game, built with Debian's hardening, plays every scripted game to the
        # hashes the tests expect.
        for script in tests/games/*.txt; do
            name=$(basename "$script" .txt)
            check_equal "deb game plays $name" "$(expected_hashes "$name")" \
                "$(env -u DISPLAY "$game" --headless --input "$script" --hash-every 500 2>&1)"
        done
    else
        fail "dpkg-deb -x" "cannot extract $deb"
    fi
    # Running as root draws a warning from lintian, not about the package. Its notes (-I) tell
    # whether the game is built as Debian builds its own: hardened, and without the compilers'
    # notes of their versions.
    lintian -I --fail-on error "$deb" >"$work/lintian.log" 2>&1
    linted=$?
    if [ $linted -eq 0 ] && ! grep -q '^E: ' "$work/lintian.log"; then
        pass "lintian"
    else
        fail "lintian" "$(grep -v '^running with root privileges' "$work/lintian.log" | head -n 5)"
    fi
    unhardened=$(grep -E '^[EWI]: [^ ]+ (hardening-|binary-has-unneeded-section)' "$work/lintian.log")
    if [ $linted -le 1 ] && [ -z "$unhardened" ]; then
        pass "lintian: hardened, no unneeded section"
    else
        fail "lintian: hardened, no unneeded section" "${unhardened:-lintian did not run}"
    fi
else
    fail "deb" "no $deb"
fi

# --- the zips -------------------------------------------------------------------------------
# zip_holds NAME ZIP FILE...: the zip holds every FILE, and nothing else.
zip_holds() {
    local name=$1 zip=$2 listed expected
    shift 2
    if [ ! -f "$zip" ]; then
        fail "$name" "no $zip"
        return
    fi
    listed=$(cmake -E tar tf "$zip" | grep -v '/$' | sort)
    expected=$(printf '%s\n' "$@" | sort)
    check_equal "$name" "$expected" "$listed"
}
# has_lines NAME FILE LINE...: FILE holds every LINE (fixed text) as a line or a part of one.
has_lines() {
    local name=$1 file=$2 missing=()
    shift 2
    for line in "$@"; do
        grep -qF -- "$line" "$file" || missing+=("'$line'")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        pass "$name"
    else
        fail "$name" "missing ${missing[*]}"
    fi
}
# crlf_only NAME FILE: every line of FILE ends in CR LF, as a Windows editor wants.
crlf_only() {
    local bare
    bare=$(grep -c $'[^\r]$\|^$' "$2")
    [ "$bare" -eq 0 ] && pass "$1" || fail "$1" "$bare lines end in a bare line feed"
}
windows=quarkfront-$version-windows-x86_64
zip_holds "windows zip" "$dist/$windows.zip" "$windows/quarkfront.exe" "$windows/quarkfront.com" \
    "$windows/README.txt" "$windows/LICENSE.txt" "$windows/THIRD-PARTY-LICENSES.txt"
if [ -f "$dist/$windows.zip" ]; then
    (cd "$work" && cmake -E tar xf "$(realpath "$OLDPWD/$dist/$windows.zip")")
    # The readme a Windows player reads: what the game is, how to start it and the keys, where
    # the games and pictures go, SmartScreen's warning, and how to remove it all.
    readme=$work/$windows/README.txt
    check_equal "README.txt: its first line" "Quarkfront $version for Windows" "$(head -n 1 "$readme" | tr -d '\r')"
    has_lines "README.txt: starting, the keys, the saved games, SmartScreen, removing" "$readme" \
        "real-time strategy game" "double-click quarkfront.exe" "runs quarkfront.com" \
        "Escape, Alt+F4" "Ctrl+1 .. Ctrl+0" "F12" "N starts a new game" "Enter takes the game over" \
        "%LOCALAPPDATA%\Quarkfront\games" \
        "Pictures\\Quarkfront" "SmartScreen" '"Run anyway"' "Delete the game's folder" \
        "%LOCALAPPDATA%\Quarkfront."
    crlf_only "README.txt: Windows line ends" "$readme"
    longest=$(tr -d '\r' <"$readme" | awk '{ if (length > n) n = length } END { print n }')
    [ "$longest" -le 78 ] && pass "README.txt: lines of 78 columns at most" ||
        fail "README.txt: lines of 78 columns at most" "a line of $longest"
    # Every runtime the exe links in has its licence: GCC's C++ library and its support library
    # under the GPL with the runtime library exception, whose texts come whole; mingw-w64's C
    # runtime and threads; nlohmann's JSON; the DejaVu fonts.
    licences=$work/$windows/THIRD-PARTY-LICENSES.txt
    has_lines "THIRD-PARTY-LICENSES.txt: every runtime linked in" "$licences" \
        "==== GCC: libstdc++ and libgcc" "libstdc++-v3" "GCC RUNTIME LIBRARY EXCEPTION" \
        "Version 3.1, 31 March 2009" "2. No Weakening of GCC Copyleft." \
        "GNU GENERAL PUBLIC LICENSE" "Version 3, 29 June 2007" "END OF TERMS AND CONDITIONS" \
        "<https://www.gnu.org/licenses/why-not-lgpl.html>." "Files: mingw-w64-libraries/winpthreads/*" \
        "==== nlohmann JSON" "==== The DejaVu fonts"
    crlf_only "THIRD-PARTY-LICENSES.txt: Windows line ends" "$licences"
    exe=$work/$windows/quarkfront.exe
    check_equal "exe's version resource" "$(printf 'FileVersion %s\nProductVersion %s' "$version" "$version")" \
        "$(strings -el "$exe" | awk '/^(FileVersion|ProductVersion)$/ { name = $0; getline; print name " " $0 }')"
    # The Windows build's own Wine prefix, made once.
    export WINEPREFIX=$PWD/build/windows/wine-prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
    check_equal "quarkfront.com --version under Wine" "quarkfront $version" \
        "$(env -u DISPLAY wine "$work/$windows/quarkfront.com" --version 2>/dev/null)"
    wineserver -k 2>/dev/null
fi
web=quarkfront-$version-web
check_equal "the web build's --version under Node" "quarkfront $version" \
    "$(node build/web/node/quarkfront.js --version 2>&1)"
zip_holds "web zip" "$dist/$web.zip" "$web/index.html" "$web/quarkfront.js" "$web/quarkfront.wasm" \
    "$web/index.html.gz" \
    "$web/quarkfront.js.gz" "$web/quarkfront.wasm.gz" \
    "$web/LICENSE.txt" "$web/THIRD-PARTY-LICENSES.txt" "$web/screenshot.png" \
    "$web/icon-32.png" "$web/icon-256.png"
# What the page's wasm links in has its licence too: emscripten's runtime, musl, and LLVM's
# libc++, libc++abi and compiler-rt under the Apache License with the LLVM exception, whose text
# comes whole.
if [ -f "$dist/$web.zip" ]; then
    (cd "$work" && cmake -E tar xf "$(realpath "$OLDPWD/$dist/$web.zip")")
    has_lines "the web zip's THIRD-PARTY-LICENSES.txt: every runtime linked in" \
        "$work/$web/THIRD-PARTY-LICENSES.txt" "==== emscripten:" "system/lib/libc/musl/*" \
        "system/lib/libcxx/*" "system/lib/libcxxabi/*" "system/lib/compiler-rt/*" \
        "License: Apache-2.0 with LLVM exception" "==== The Apache License, version 2.0" \
        "TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION" "==== nlohmann JSON" \
        "==== The DejaVu fonts"
fi

# --- built again ----------------------------------------------------------------------------
# Every package built a second time, from a copy of the sources in another folder with build
# folders of its own, under another time zone and a packager's strict umask, is the same to the
# byte: the packages are reproducible.
again=$work/again
mkdir -p "$again"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done |
        xargs -0 cp --parents -t "$again"
else
    tar -cf - --exclude=./build --exclude=./dist . | tar -xf - -C "$again"
fi
if (cd "$again" && umask 077 && TZ=Pacific/Kiritimati scripts/package.sh) >"$work/again.log" 2>&1; then
    pass "the packages built again from a copy of the sources"
    check_equal "the same packages built again" "$(ls "$dist")" "$(ls "$again/dist")"
    for package in "$dist"/*; do
        name=$(basename "$package")
        if cmp -s "$package" "$again/dist/$name"; then
            pass "$name built again: the same bytes"
        else
            fail "$name built again: the same bytes" "$(cmp "$package" "$again/dist/$name" 2>&1)"
        fi
    done
else
    fail "the packages built again from a copy of the sources" "$(tail -n 5 "$work/again.log")"
fi

checks_done
