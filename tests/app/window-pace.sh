#!/usr/bin/env bash
# The pace of the game in its window, as a player gets it: plays with a record, presses F1 (which
# the game ignores) once a second, and fits the ticks the record shows F1 at against the times
# it was pressed. Prints one line, "pace: ...", a figure to read rather than a check: how busy
# the machine is must not decide whether a test passes. Fails only when the record does not show
# the presses. Needs an X display and xdotool.
#   tests/app/window-pace.sh NAME RECORD PROGRAM [ARGS...]
set -uo pipefail
name=$1 record=$2
shift 2
presses=9
"$@" --record "$record" & game=$!
for attempt in $(seq 1 60); do
    window=$(xdotool search --name '^Quarkfront$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -z "$window" ]; then
    echo "pace: $name: no window"
    kill $game 2>/dev/null
    exit 1
fi
xdotool windowfocus "$window"
# Past the first second, in which nothing moves.
sleep 2
times=()
for press in $(seq 1 $presses); do
    times+=("$(date +%s.%N)")
    xdotool keydown F1
    sleep 0.06
    xdotool keyup F1
    sleep 0.94
done
xdotool keydown Escape
sleep 0.2
xdotool keyup Escape
for attempt in $(seq 1 20); do
    kill -0 $game 2>/dev/null || break
    sleep 0.5
done
kill $game 2>/dev/null
wait $game 2>/dev/null
ticks=($(sed -n 's/^\([0-9]*\) key 59 down$/\1/p' "$record"))
if [ ${#ticks[@]} -ne $presses ]; then
    echo "pace: $name: the record shows ${#ticks[@]} of the $presses presses of F1"
    exit 1
fi
# The least-squares slope of tick against time.
for i in $(seq 0 $((presses - 1))); do
    echo "${times[$i]} ${ticks[$i]}"
done | awk -v name="$name" '
    NR == 1 { first = $1 }
    { t[NR] = $1 - first; k[NR] = $2; st += t[NR]; sk += k[NR] }
    END {
        n = NR; mt = st / n; mk = sk / n
        for (i = 1; i <= n; i++) { num += (t[i] - mt) * (k[i] - mk); den += (t[i] - mt) ^ 2 }
        rate = num / den
        printf "pace: %s: %.2f ticks a second over %.0f s, %+.1f %% (goal: 40 within 1 %%)\n",
               name, rate, t[n], (rate - 40) / 40 * 100
    }'
