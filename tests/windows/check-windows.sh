#!/usr/bin/env bash
# Checks the Windows build as a player finds it, under Wine: what the exe imports and carries,
# the unit tests, records crossing between the Linux and the Windows build both ways, bad input,
# the exact bytes of its output, files named beyond the ANSI code page, the game started from a
# console and from the desktop, in its window under Xvfb, and its speed beside the Linux
# build's. Each check prints one line; the last line counts them.
#   tests/windows/check-windows.sh [WINDOWS_BUILD_DIR] [LINUX_RELEASE_BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/../.."
windows=${1:-build/windows}
linux=${2:-build/release}
exe=$windows/quarkfront.exe
# What a console runs for `quarkfront`: it starts the exe and hands back its output and status.
com=$windows/quarkfront.com
native=$linux/quarkfront
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
# Wine keeps its prefix inside the build, made once (about 12 s) and reused.
export WINEPREFIX=$PWD/$windows/wine-prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
work=$(mktemp -d "${TMPDIR:-/tmp}/quarkfront-windows.XXXXXX")
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
# F12 saves into the Pictures folder: in this prefix, while the check runs, one of its own in
# Wine's temporary folder (where the unit tests may save pictures too), given back at the end.
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
check_pictures="$(wine cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')\\quarkfront-check-pictures"
wine reg add "$shell_folders" /v "My Pictures" /t REG_EXPAND_SZ /d "$check_pictures" /f >/dev/null 2>&1
pictures=$(winepath -u "$check_pictures" 2>/dev/null)/Quarkfront
give_back_pictures() {
    wine reg add "$shell_folders" /v "My Pictures" /t REG_EXPAND_SZ /d '%USERPROFILE%\Pictures' \
        /f >/dev/null 2>&1
    rm -rf "$(dirname "$pictures")"
}
trap 'give_back_pictures; wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
source tests/checks.sh

# The game under Wine as a script starts it, through quarkfront.com; its output is the bytes
# the program wrote, as on Linux.
win() {
    wine "$com" "$@"
}
# NAME ARGS...: the same standard error and exit status from both builds.
check_same_refusal() {
    local name=$1 linux_err windows_err linux_status windows_status
    shift
    linux_err=$(env -u DISPLAY "$native" "$@" 2>&1 >/dev/null)
    linux_status=$?
    windows_err=$(win "$@" 2>&1 >/dev/null)
    windows_status=$?
    check_equal "$name: the same line" "$linux_err" "$windows_err"
    check_equal "$name: the same exit status" "$linux_status" "$windows_status"
}
# The state hash at the end of a dump.
final_hash() {
    grep -o '"StateHash": *"[0-9a-f]*"' | grep -o '[0-9a-f]\{16\}'
}
# NAME HASH HASH: both replays reached an end, and the same one.
check_same_end() {
    if [ -z "$2" ] || [ -z "$3" ]; then
        fail "$1" "a replay ended without a state (hashes '$2' and '$3')"
    else
        check_equal "$1" "$2" "$3"
    fi
}

[ -f "$exe" ] || fail "exe" "no $exe"
[ -f "$com" ] || fail "quarkfront.com" "no $com"

# --- the file -------------------------------------------------------------------------------
# Windows' own DLLs only: the C and C++ runtimes and the threads library are linked in.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
foreign=$(tr ' ' '\n' <<<"$imports" | grep -viE '^(kernel32|user32|gdi32|winmm|msvcrt|shell32|ole32)\.dll$' | grep . )
[ -z "$foreign" ] && pass "imports only Windows' own DLLs ($imports)" || fail "imports" "$foreign"
com_imports=$(x86_64-w64-mingw32-objdump -p "$com" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
check_equal "quarkfront.com imports only kernel32 and msvcrt" "KERNEL32.dll msvcrt.dll " "$com_imports"
# Started from the desktop a windowed program shows no console; a console waits for a console
# program, which quarkfront.com is.
subsystem() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem\s.*(\(.*\))$/\1/p'
}
check_equal "quarkfront.exe is a windowed program" "Windows GUI" "$(subsystem "$exe")"
check_equal "quarkfront.com is a console program" "Windows CUI" "$(subsystem "$com")"
# Stripped: no symbols, and none of the C++ runtime's debugging sections.
sections=$(x86_64-w64-mingw32-objdump -h "$exe" "$com" | grep -o '\.debug_[a-z_]*' | sort -u | tr '\n' ' ')
symbols=$(for f in "$exe" "$com"; do x86_64-w64-mingw32-nm "$f" 2>&1 | grep -v ': no symbols$'; done)
[ -z "$sections" ] && [ -z "$symbols" ] && pass "both are stripped" ||
    fail "both are stripped" "sections: ${sections:-none}; symbols: $(head -n 2 <<<"$symbols")"
# The game's arithmetic in SSE registers alone, as on Linux: x87 code works in 80 bits and rounds
# wherever the compiler spills, which would play another game. (The C runtime linked in has
# some, for its own long double; the game's libraries must have none.)
instructions=$(x86_64-w64-mingw32-objdump -d --no-show-raw-insn "$windows"/libquarkfront_*.a 2>&1 |
    grep -E '^\s*[0-9a-f]+:\s')
x87=$(grep -E '^\s*[0-9a-f]+:\s+f[a-z0-9]+(\s|$)' <<<"$instructions")
if [ "$(wc -l <<<"$instructions")" -lt 1000 ]; then
    fail "no x87 instruction in the game's code" "the game's libraries were not disassembled"
elif [ -n "$x87" ]; then
    fail "no x87 instruction in the game's code" "$(head -n 3 <<<"$x87" | tr -s ' \t' ' ')"
else
    pass "no x87 instruction in the game's code"
fi
resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc 2>&1)
grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$resources" && pass "version information $version" ||
    fail "version information" "no ProductVersion $version"
grep -q 'dpiAware' <<<"$resources" && pass "manifest" || fail "manifest" "no manifest resource"
grep -q 'Type: group icon' <<<"$resources" && pass "icon" || fail "icon" "no icon resource"

# --- the command line -----------------------------------------------------------------------
check_equal "--version" "quarkfront $version" "$(win --version)"
check_equal "--help" "$("$native" --help)" "$(win --help)"
check_same_refusal "bad argument" --ticks 10 --bogus
check_same_refusal "a word after --version" --version extra
printf '1 key LeftShift down\n5 key Nope down\n' >"$work/bad-script.txt"
check_same_refusal "bad script" --headless --input "$work/bad-script.txt"
# Standard output gets exactly the bytes a file gets, through quarkfront.com or from the exe
# itself, and they are the Linux build's.
env -u DISPLAY "$native" --headless --input tests/games/tank-battle.txt --dump "$work/linux-dump.json"
win --headless --input tests/games/tank-battle.txt --dump "$work/windows-dump.json" >/dev/null
win --headless --input tests/games/tank-battle.txt --dump - >"$work/com-stdout.json"
wine "$exe" --headless --input tests/games/tank-battle.txt --dump - >"$work/exe-stdout.json"
# A record written to standard output, and the hashes printed on the way, too.
env -u DISPLAY "$native" --headless --input tests/games/tank-battle.txt --record "$work/linux-record.txt" >/dev/null
win --headless --input tests/games/tank-battle.txt --record - >"$work/com-record.txt"
env -u DISPLAY "$native" --headless --input tests/games/tank-battle.txt --hash-every 250 >"$work/linux-hashes.txt"
win --headless --input tests/games/tank-battle.txt --hash-every 250 >"$work/com-hashes.txt"
for output in windows-dump.json:linux-dump.json com-stdout.json:linux-dump.json \
    exe-stdout.json:linux-dump.json com-record.txt:linux-record.txt com-hashes.txt:linux-hashes.txt; do
    got=${output%%:*} linux_file=${output#*:}
    cmp -s "$work/$linux_file" "$work/$got" &&
        pass "$got is the Linux build's ${linux_file#linux-}, byte for byte" ||
        fail "$got is the Linux build's ${linux_file#linux-}, byte for byte" \
            "$(wc -c <"$work/$got") bytes against $(wc -c <"$work/$linux_file")"
done
# The Command Prompt finds quarkfront.com for `quarkfront`, waits for it and gets its status.
said=$(cd "$windows" && wine cmd /c "quarkfront --headless --input $work/bad-script.txt & echo status %errorlevel%" 2>&1)
check_equal "cmd runs quarkfront and gets its line and status" \
    "$(env -u DISPLAY "$native" --headless --input "$work/bad-script.txt" 2>&1)"$'\n'"status 2"$'\r' \
    "$said"
# quarkfront.com with no game beside it says what it cannot start, with a game's status for that.
mkdir "$work/alone"
cp "$com" "$work/alone/"
said=$(wine "$work/alone/quarkfront.com" --version 2>&1)
status=$?
[[ $said == "quarkfront: cannot start "*'\alone\quarkfront.exe: '?* ]] && [ "$status" = 1 ] &&
    pass "quarkfront.com alone says it cannot start quarkfront.exe, with status 1" ||
    fail "quarkfront.com alone says it cannot start quarkfront.exe, with status 1" "status $status: $said"

# --- the unit tests, the scripted games among them ------------------------------------------
if said=$(wine "$windows/quarkfront_tests.exe" --gtest_brief=1 2>&1); then
    pass "unit tests under Wine ($(grep -o '[0-9]* tests from' <<<"$said" | tail -n 1 | cut -d' ' -f1) tests)"
else
    fail "unit tests under Wine" "$(grep -E 'FAILED|Failure' <<<"$said" | head -n 5)"
fi

# --- records cross over ---------------------------------------------------------------------
# Each replay checks the record's hashes as it goes and exits 3 at the first that differs.
env -u DISPLAY "$native" --headless --input tests/games/tank-battle.txt --record "$work/linux.txt" >/dev/null
linux_end=$(env -u DISPLAY "$native" --headless --input "$work/linux.txt" --dump - | final_hash)
windows_end=$(win --headless --input "$work/linux.txt" --dump - | final_hash)
check_same_end "a Linux record replays under Windows" "$linux_end" "$windows_end"
win --headless --input tests/games/air-strike.txt --record "$work/windows.txt" >/dev/null
windows_end=$(win --headless --input "$work/windows.txt" --dump - | final_hash)
linux_end=$(env -u DISPLAY "$native" --headless --input "$work/windows.txt" --dump - | final_hash)
check_same_end "a Windows record replays under Linux" "$windows_end" "$linux_end"

# --- the sound ------------------------------------------------------------------------------
# The mixer works in whole numbers: every scripted game's sound is the Linux build's, byte for
# byte.
differing=()
for game in tests/games/*.txt; do
    name=$(basename "$game" .txt)
    env -u DISPLAY "$native" --headless --input "$game" --audio "$work/$name-linux.wav" >/dev/null
    win --headless --input "$game" --audio "$work/$name-windows.wav" >/dev/null
    cmp -s "$work/$name-linux.wav" "$work/$name-windows.wav" || differing+=("$name")
    rm -f "$work/$name-linux.wav" "$work/$name-windows.wav"
done
[ ${#differing[@]} -eq 0 ] && pass "the scripted games' sound is the Linux build's, byte for byte" ||
    fail "the scripted games' sound is the Linux build's, byte for byte" "${differing[*]} differ"

# --- file names beyond the ANSI code page ---------------------------------------------------
# Wine's code page is 1252, which has the accents but not the Omega nor the Japanese: names
# that only the UTF-16 command line and file functions carry whole.
named_record="$work/partie-été-Ω.txt"
named_dump="$work/état-Ω.json"
named_shot="$work/vue-戦場.png"
win --headless --input tests/games/air-strike.txt --record "$named_record" --dump "$named_dump" \
    --screenshot "$named_shot" >/dev/null
windows_end=$(win --headless --input "$named_record" --dump - | final_hash)
linux_end=$(env -u DISPLAY "$native" --headless --input "$named_record" --dump - | final_hash)
check_same_end "partie-été-Ω.txt recorded and replayed under Windows, replayed under Linux" \
    "$windows_end" "$linux_end"
check_equal "état-Ω.json holds the dump" "$windows_end" "$(final_hash <"$named_dump" 2>&1)"
check_equal "vue-戦場.png holds the picture" "800x600" "$(identify -format '%wx%h' "$named_shot" 2>&1)"
# One canvas draws every platform's picture: the same game's last frame, byte for byte.
env -u DISPLAY "$native" --headless --input tests/games/air-strike.txt --screenshot "$work/linux.png" >/dev/null
cmp -s "$named_shot" "$work/linux.png" && pass "the picture is the Linux build's, byte for byte" ||
    fail "the picture is the Linux build's, byte for byte" "vue-戦場.png and the Linux screenshot differ"
check_same_refusal "a missing absent-été-Ω.txt" --headless --input "$work/absent-été-Ω.txt"
# Windows' names are one file whatever their letter case: an output may not name its input so.
named_copy=$(sed 's/partie-été-Ω/PARTIE-ÉTÉ-Ω/' <<<"$named_record")
refusal=$(win --headless --input "$named_record" --record "$named_copy" 2>&1 >/dev/null)
check_equal "--record PARTIE-ÉTÉ-Ω.txt over its input partie-été-Ω.txt is refused" \
    "quarkfront: --record needs a file other than the one --input reads, which it would overwrite (see quarkfront --help) 2" \
    "$refusal $?"
# The end screen's summary of every scripted game is the picture kept beside it.
for game in tests/games/*.txt; do
    name=$(basename "$game" .txt)
    win --report "$game" --out "$work/$name.report.png" >/dev/null
    cmp -s "$work/$name.report.png" "tests/games/$name.report.png" &&
        pass "--report of $name is the picture kept beside it" ||
        fail "--report of $name is the picture kept beside it" "$name.report.png differs or is missing"
done
check_same_refusal "a bad record for --report" --report "$work/bad-script.txt" --out "$work/bad.png"
# On a console, which shows bytes in its own code page, the name must still read right, and
# the status comes back through quarkfront.com; Wine shows the console on a terminal in the
# terminal's UTF-8 (and ends its lines in CR LF, as a terminal does).
console=$(LC_ALL=C.UTF-8 script -qec "wine '$com' --headless --input '$work/absent-été-Ω.txt'; echo status \$?" \
    /dev/null </dev/null | sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' | tr -d '\r')
check_equal "the console names absent-été-Ω.txt, and gets status 2" \
    "$work/absent-été-Ω.txt: cannot open the input script"$'\n'"status 2" "$console"

# --- the window -----------------------------------------------------------------------------
# What the scripts of the window share, each run by Xvfb's own shell with the game started as
# $game: the game's window, waited for; and the game's end, waited for and said as "exit STATUS".
window_steps='
    game_window() {
        for attempt in $(seq 1 60); do
            xdotool search --name "^Quarkfront$" >/dev/null 2>&1 && break
            sleep 0.5
        done
        xdotool search --name "^Quarkfront$" | head -n 1
    }
    say_exit() {
        for attempt in $(seq 1 20); do
            kill -0 $game 2>/dev/null || break
            sleep 0.5
        done
        if kill -0 $game 2>/dev/null; then echo "exit still running"; kill $game; else wait $game; echo "exit $?"; fi
    }
'
# Under Xvfb with no window manager Wine puts the 800 x 600 client area at (4, 23) or so; the
# samples lie well inside it. Most keys are held for a while, as a player holds them; the presses
# shorter than a tick come after the battlefield is seen.
window_script="$window_steps"'
    wine "$0" --record "$1" & game=$!
    window=$(game_window)
    # The icon Wine gives the window system, from the one the exe carries: its size, and its
    # first pixels.
    echo "icon $(xprop -id "$window" -notype 32c _NET_WM_ICON | sed -n "s/^_NET_WM_ICON = //p" | cut -d, -f1-4 | tr -d " ")"
    xdotool windowfocus "$window"
    for attempt in $(seq 1 20); do
        ground=0
        for p in 300,200 700,200 300,450 700,450 450,550; do
            x=${p%,*}; y=${p#*,}
            pixel=$(import -window root -crop 1x1+$x+$y -depth 8 txt:- | grep -o "#[0-9A-F]\{6\}" | head -n 1)
            # The ground 0x2A4011 is blue 0x2A, green 0x40, red 0x11: #11402A on the screen.
            [ "$pixel" = "#11402A" ] && ground=$((ground + 1))
        done
        [ $ground -ge 4 ] && break
        sleep 0.5
    done
    echo "ground $ground"
    xdotool mousemove_relative -- 40 30
    sleep 0.5
    hold() { xdotool keydown "$@"; sleep 0.3; xdotool keyup "$@"; sleep 0.2; }
    # Presses shorter than a tick: Alt+3 as one chord, a tap of Enter in no time at all, and a
    # click inside one tick on the Scavenger'"'"'s production button, the first at the top left,
    # where the cursor stops when pushed past the corner.
    xdotool key --delay 0 alt+3
    sleep 0.3
    xdotool key --delay 0 Return
    sleep 0.3
    xdotool mousemove_relative -- -1000 -1000
    sleep 0.3
    xdotool mousemove_relative -- 15 15
    sleep 0.3
    xdotool mousedown 1 mouseup 1
    sleep 0.3
    # F1, which the game ignores, marks the record before and after three seconds of pause.
    hold F1
    hold p
    sleep 3
    hold p
    hold F1
    hold F11
    sleep 1
    echo "fullscreen $(xdotool getwindowgeometry "$window" | sed -n "s/.*Geometry: //p")"
    hold F11
    hold F12
    sleep 2
    xdotool keydown alt; sleep 0.2; hold F4; xdotool keyup alt
    say_exit
'
# Wine's own processes keep the display they started with: start them afresh on each, and stop
# them again once it is gone.
wineserver -k 2>/dev/null
wineserver -w
# Without raw input the mouse's motion is the system cursor's, in a window the unit tests open.
said=$(xvfb-run -a -s '-screen 0 1024x768x24' wine "$windows/quarkfront_tests.exe" \
    --gtest_filter='CursorWindow.*' 2>&1 | tr -d '\r')
wineserver -k 2>/dev/null
wineserver -w
if grep -q 'PASSED  \] 2 tests' <<<"$said" && ! grep -q 'SKIPPED' <<<"$said"; then
    pass "without raw input the cursor moves the mouse (the window's unit tests under Xvfb)"
else
    fail "without raw input the cursor moves the mouse" "$(grep -E 'Failure|SKIPPED|Expected|Which is|no window' <<<"$said" | head -n 8)"
fi
# The game runs in a folder of its own, where F12 must leave nothing.
mkdir "$work/window"
# A record named beyond the ANSI code page, made in the window, started from a console (through
# quarkfront.com, which hands back the game's status at the end).
window_record="$work/fenêtre-Ω.txt"
exe_path=$(realpath "$exe")
com_path=$(realpath "$com")
# Wine's sound drivers are left out: with no sound device the game plays on silent.
said=$(cd "$work/window" && WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv,wineoss.drv=" \
    xvfb-run -a -s '-screen 0 1024x768x24' bash -c "$window_script" "$com_path" "$window_record" 2>&1)
wineserver -k 2>/dev/null
wineserver -w
ground=$(sed -n 's/^ground //p' <<<"$said")
[ "${ground:-0}" -ge 4 ] && pass "the window shows the battlefield" || fail "the window shows the battlefield" "$said"
# Between the two presses of F1 (set-1 code 59) some four seconds went by, three of them paused.
f1_ticks=($(sed -n 's/^\([0-9]*\) key 59 .*/\1/p' "$window_record"))
if [ ${#f1_ticks[@]} -eq 4 ] && [ $((f1_ticks[2] - f1_ticks[1])) -lt 100 ]; then
    pass "P pauses ($((f1_ticks[2] - f1_ticks[1])) ticks in some four seconds)"
else
    fail "P pauses" "F1 seen at ticks ${f1_ticks[*]}"
fi
# The ground colour, opaque, in the icon's corner: the game's own icon, not Windows' default.
check_equal "the window carries the game's icon" "32,32,4279320618,4279320618" \
    "$(sed -n 's/^icon //p' <<<"$said")"
check_equal "F11 fills the screen" "1024x768" "$(sed -n 's/^fullscreen //p' <<<"$said")"
shot=$(ls "$pictures"/quarkfront-*.png 2>/dev/null | head -n 1)
[ -z "$(ls "$work/window" 2>/dev/null)" ] && pass "F12 leaves nothing in the working folder" ||
    fail "F12 leaves nothing in the working folder" "$(ls "$work/window")"
[ -n "$shot" ] && [ "$(identify -format '%wx%h' "$shot" 2>&1)" = "800x600" ] &&
    pass "F12 saves the picture as PNG in the Pictures folder" ||
    fail "F12 saves the picture as PNG in the Pictures folder" "no 800 x 600 quarkfront-*.png in $pictures"
check_equal "Alt+F4 quits with status 0" "0" "$(sed -n 's/^exit //p' <<<"$said")"
check_equal "with no sound device the game says so in one line and plays on" \
    "quarkfront: no sound (there is no sound device); the game plays on silent" \
    "$(grep '^quarkfront:' <<<"$said" | tr -d '\r')"
grep -q '^[0-9]* mouse 40 30$' "$window_record" && pass "the mouse moves the cursor (raw input)" ||
    fail "the mouse moves the cursor (raw input)" "no 'mouse 40 30' in the record: $(grep -m 5 ' mouse ' "$window_record" | tr '\n' ' ')"
# The Plasma Tank (type 3) Alt+3 bought is Kelvorn's (player 1) when Linux replays the record.
dump=$(env -u DISPLAY "$native" --headless --input "$window_record" --dump - 2>&1)
tr -d ' \n' <<<"$dump" | grep -q '"UnitType":3,"Owner":1' && pass "Alt+3 bought a Plasma Tank, replayed on Linux" ||
    fail "Alt+3 bought a Plasma Tank, replayed on Linux" "$(head -c 300 <<<"$dump")"
# Each press shorter than a tick was seen down for one tick and up on the next, and acted.
tick_of() {
    sed -n "s/^\([0-9]*\) $1 $2\$/\1/p" "$window_record" | head -n 1
}
seen_one_tick() {
    local down up
    down=$(tick_of "$2" down)
    up=$(tick_of "$2" up)
    if [ -n "$down" ] && [ "$up" = "$((down + 1))" ]; then
        pass "$1 is seen for one tick"
    else
        fail "$1 is seen for one tick" "down at tick '$down', up at '$up'"
    fi
}
seen_one_tick "Alt of Alt+3 as one chord" "key 56"
seen_one_tick "3 of Alt+3 as one chord" "key 4"
seen_one_tick "a tap of Enter" "key 28"
seen_one_tick "a click" "button 0"
replayed_to() {
    env -u DISPLAY "$native" --headless --input "$window_record" --ticks "$1" --dump - 2>&1 | tr -d ' \n'
}
enter=$(tick_of "key 28" down)
if [ -n "$enter" ] && replayed_to "$enter" | grep -q '"Meteors":\[{' &&
    replayed_to "$((enter - 1))" | grep -q '"Meteors":\[\]'; then
    pass "the tap of Enter called a meteor down"
else
    fail "the tap of Enter called a meteor down" "$(replayed_to "${enter:-1}" | grep -o '"Meteors":.\{40\}')"
fi
click=$(tick_of "button 0" up)
queue=$(replayed_to "${click:-1}" | grep -o '"ProductionQueues":\[{[^}]*}')
grep -q '"Building":3,.*"Queue":\[1\]' <<<"$queue" &&
    pass "the click ordered a Scavenger behind the Plasma Tank" ||
    fail "the click ordered a Scavenger behind the Plasma Tank" "$queue"

# Started from the desktop, as Explorer starts it (Wine's start does the same): the window alone.
# A console program would get a console window of its own beside it, if only for a moment: the
# windows shown are looked at from the start, every fifth of a second.
desktop_script='
    shown() {
        for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "shown $(xdotool getwindowname "$window")"
        done
    }
    wine start /unix "$0"
    for attempt in $(seq 1 300); do
        shown
        xdotool search --name "^Quarkfront$" >/dev/null 2>&1 && break
        sleep 0.2
    done
    for attempt in $(seq 1 5); do
        shown
        sleep 0.2
    done
    xdotool windowfocus "$(xdotool search --name "^Quarkfront$" | head -n 1)"
    xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
    for attempt in $(seq 1 20); do
        xdotool search --name "^Quarkfront$" >/dev/null 2>&1 || break
        sleep 0.5
    done
    echo "left $(xdotool search --onlyvisible --name . | wc -l)"
'
said=$(cd "$work/window" &&
    timeout 120 xvfb-run -a -s '-screen 0 1024x768x24' bash -c "$desktop_script" "$exe_path" 2>&1)
wineserver -k 2>/dev/null
wineserver -w
shown=$(grep '^shown ' <<<"$said" | sort -u)
check_equal "started from the desktop: the window, and no console beside it" "shown Quarkfront" \
    "${shown:-$said}"
check_equal "started from the desktop: Escape closes it" "left 0" "$(grep '^left ' <<<"$said")"

# --- saved games ----------------------------------------------------------------------------
# A game played with no record asked for is saved in %LOCALAPPDATA%\Quarkfront\games, and
# --continue plays on from it.
local_app_data=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
saved_games=$(winepath -u "$local_app_data\\Quarkfront\\games" 2>/dev/null)
rm -rf "$saved_games"
wineserver -k 2>/dev/null
wineserver -w
saved_script="$window_steps"'
    wine "$0" $1 & game=$!
    xdotool windowfocus "$(game_window)"
    sleep 2
    xdotool keydown Right; sleep 0.5; xdotool keyup Right; sleep 0.5
    xdotool keydown alt; sleep 0.2; xdotool keydown F4; sleep 0.3; xdotool keyup F4; xdotool keyup alt
    say_exit
'
said=$(cd "$work/window" && xvfb-run -a -s '-screen 0 1024x768x24' bash -c "$saved_script" "$exe_path" "" 2>&1)
wineserver -k 2>/dev/null
wineserver -w
first=$(ls "$saved_games"/quarkfront-*.txt 2>/dev/null | head -n 1)
if [ -n "$first" ] && grep -q '^# end [0-9]* quit$' "$first"; then
    pass "a game is saved in $local_app_data\\Quarkfront\\games"
else
    fail "a game is saved in %LOCALAPPDATA%\\Quarkfront\\games" "nothing in $saved_games: $said"
fi
listed=$(win --games)
grep -q "  quit  .*$(basename "$first")\$" <<<"$listed" && pass "--games lists it, quit" ||
    fail "--games lists it" "$listed"
wineserver -k 2>/dev/null
wineserver -w
said=$(cd "$work/window" && xvfb-run -a -s '-screen 0 1024x768x24' bash -c "$saved_script" "$exe_path" --continue 2>&1 | tr -d '\r')
wineserver -k 2>/dev/null
wineserver -w
from=$(sed -n 's/.*: played on from tick \([0-9]*\), .* on the way$/\1/p' <<<"$said")
newest=$(ls "$saved_games"/quarkfront-*.txt 2>/dev/null | sort | tail -n 1)
if [ -n "$from" ] && [ "$newest" != "$first" ] && [ "$(sed -n 's/^exit //p' <<<"$said")" = 0 ]; then
    old_end=$(env -u DISPLAY "$native" --headless --input "$first" --ticks "$from" --dump - | final_hash)
    new_end=$(env -u DISPLAY "$native" --headless --input "$newest" --ticks "$from" --dump - | final_hash)
    check_same_end "--continue plays on from tick $from of the saved game, replayed on Linux" \
        "$old_end" "$new_end"
else
    fail "--continue plays on from the saved game" "$said"
fi

# Paused, the game still ends by Escape and by Alt+F4, as closing the window ends it.
paused_script="$window_steps"'
    wine "$0" --record "$2" & game=$!
    xdotool windowfocus "$(game_window)"
    sleep 2
    xdotool keydown p; sleep 0.2; xdotool keyup p; sleep 1
    if [ "$1" = escape ]; then
        xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
    else
        xdotool keydown alt; sleep 0.2; xdotool keydown F4; sleep 0.2; xdotool keyup F4; xdotool keyup alt
    fi
    say_exit
'
for way in escape alt-f4; do
    said=$(xvfb-run -a -s '-screen 0 1024x768x24' bash -c "$paused_script" "$exe_path" "$way" \
        "$work/paused-$way.txt" 2>&1)
    wineserver -k 2>/dev/null
    wineserver -w
    if [ "$(sed -n 's/^exit //p' <<<"$said")" = 0 ] && grep -q '^# end ' "$work/paused-$way.txt"; then
        pass "paused, $way ends the game, its record kept"
    else
        fail "paused, $way ends the game" "$(tail -n 3 <<<"$said")"
    fi
done

# A record dropped on the exe, or opened with it, comes as its Windows name alone: the game
# watches it, Escape stops watching, and the exe says how far it replayed.
open_script="$window_steps"'
    wine "$0" "$1" >"$2" & game=$!
    xdotool windowfocus "$(game_window)"
    sleep 3
    xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
    say_exit
'
windows_name=$(winepath -w "$window_record" 2>/dev/null)
wineserver -k 2>/dev/null
wineserver -w
said=$(xvfb-run -a -s '-screen 0 1024x768x24' bash -c "$open_script" "$exe_path" "$windows_name" \
    "$work/opened.txt" 2>&1)
wineserver -k 2>/dev/null
wineserver -w
watched=$(tr -d '\r' <"$work/opened.txt")
if [ "$(sed -n 's/^exit //p' <<<"$said")" = 0 ] && [[ $watched == "$windows_name: replayed to tick "* ]]; then
    pass "a record opened with the exe is watched (${watched#"$windows_name: "})"
else
    fail "a record opened with the exe is watched" "$(tail -n 3 <<<"$said") / $watched"
fi

# --- the window's size ----------------------------------------------------------------------
# The window opens on screens of several sizes, at the display's scale (Windows' LogPixels) or
# at a --scale, and F11 takes it to fullscreen: its inside's place, the screen's pixels along a
# row a little below the top (view row 111, ground from one side to the other), and what it said.
place_script='
    wine "$0" $1 & game=$!
    for attempt in $(seq 1 60); do
        window=$(xdotool search --name "^Quarkfront$" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.5
    done
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "place $WIDTH x $HEIGHT"
    if [ -n "$2" ]; then
        xdotool windowfocus "$window"; sleep 0.3
        xdotool keydown F11; sleep 0.3; xdotool keyup F11; sleep 1.5
        row=$(import -window root -crop 1920x1+0+200 -depth 8 txt:- | grep -o "#[0-9A-F]\{6\}" | tr "\n" " ")
        echo "row $(cut -d" " -f"$2" <<<"$row" | tr "\n" " ")"
    fi
    kill $game 2>/dev/null
    wait $game 2>/dev/null
'
# SCREEN LOGPIXELS ARGS [COLUMNS]: the place_script's lines, Windows' display scale set first.
window_on() {
    if [ -n "$2" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
    fi
    wineserver -w
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv,wineoss.drv=" \
        xvfb-run -a -s "-screen 0 ${1}x24" bash -c "$place_script" "$com_path" "$3" "${4:-}" 2>&1 | tr -d '\r'
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
    wineserver -k 2>/dev/null
    wineserver -w
}
said=$(window_on 1024x768 "" "")
check_equal "the window opens at 1x on an ordinary display" "800 x 600" "$(sed -n 's/^place //p' <<<"$said")"
said=$(window_on 1920x1080 144 "")
check_equal "at a display scale of 150 % the window opens at 1200 x 900" "1200 x 900" \
    "$(sed -n 's/^place //p' <<<"$said")"
said=$(window_on 1280x1024 "" "--scale 2")
check_equal "--scale 2 on a 1280 x 1024 screen opens at 1x" "800 x 600" "$(sed -n 's/^place //p' <<<"$said")"
check_equal "--scale 2 on a 1280 x 1024 screen says why" \
    "quarkfront: --scale 2 does not fit the screen of 1280 x 1024: the window starts at 1x" \
    "$(grep '^quarkfront: --scale' <<<"$said")"
# Columns 1 to 1920 counted from 1: the picture 1.8 times as large from 241 to 1680, the bars
# black on either side.
said=$(window_on 1920x1080 "" "" "1,240,241,1680,1681,1920")
check_equal "F11 on 1920 x 1080 fills the height at 1.8, letterboxed" \
    "#000000 #000000 #11402A #11402A #000000 #000000 " "$(sed -n 's/^row //p' <<<"$said")"

# The pace the window keeps (tests/app/window-pace.sh), told on a "pace:" line: a figure, not a
# check, for how busy the machine is must not decide whether a test passes.
said=$(xvfb-run -a -s '-screen 0 1024x768x24' tests/app/window-pace.sh "the window under Wine" \
    "$work/pace.txt" wine "$exe_path" 2>&1)
paced=$?
wineserver -k 2>/dev/null
wineserver -w
pace=$(grep '^pace:' <<<"$said")
[ $paced -eq 0 ] && pass "the window's pace is measured" || fail "the window's pace is measured" "$pace"
echo "$pace"

# --- speed ----------------------------------------------------------------------------------
# A crowded battle of 40,000 ticks headless, each build timing its own ticks (so Wine's start-up
# is not counted), side by side on the same machine, the best of three runs each taken in turns,
# reported beside the goal of Windows within 1.5 times Linux: a figure, not a check, for how busy
# the machine is must not decide whether a test passes.
soak_args=(--ticks 40000 --crowd 290 --rich 100000 --seed 2)
seconds() {
    tr -d '\r' | sed -n 's/^ *\([0-9.]*\) s$/\1/p'
}
best() {
    printf '%s\n' "$@" | sort -g | head -n 1
}
# Wine's own processes are done starting before the clock runs.
wine "$exe" --version >/dev/null
linux_runs=()
windows_runs=()
for run in 1 2 3; do
    linux_runs+=("$("$linux/quarkfront-soak" "${soak_args[@]}" | seconds)")
    windows_runs+=("$(wine "$windows/quarkfront-soak.exe" "${soak_args[@]}" | seconds)")
done
linux_seconds=$(best "${linux_runs[@]}")
windows_seconds=$(best "${windows_runs[@]}")
if [ -n "$linux_seconds" ] && [ -n "$windows_seconds" ]; then
    pass "both builds timed their battles"
    ratio=$(awk -v l="$linux_seconds" -v w="$windows_seconds" 'BEGIN { printf "%.2f", w / l }')
    echo "speed: $windows_seconds s under Wine, $linux_seconds s on Linux ($ratio times; goal at most 1.5)"
else
    fail "both builds timed their battles" "${windows_runs[*]} / ${linux_runs[*]}"
fi

checks_done
