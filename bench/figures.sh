#!/usr/bin/env bash
# Figures of the whole program on a real X server (run by `make bench` under xvfb-run):
# start-up to the first painted window against a plain Qt window of the same controls (and, for
# information, an empty one), peak memory against the empty window, each started the same way,
# and the CPU a running test uses while the student does nothing for 60 s.
set -euo pipefail
bin=${1:?build folder}
runs=${RUNS:-21}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home
mkdir -p "$home/TEST"
code=$(sed -n 's/^code *= *//p' banks/sample/demo.ini | tr -d '\r' | tr a-z A-Z)
cat > "$home/bench.ini" <<INI
code = $code
[settings]
Test_Minutes = 20
Show_Clock = 1
Show_Time_Bar = 1
Progress_Strip = 1
Allow_Return = 1
INI
"$bin/orvanta-cfg" write "$home/bench.ini" "$home/TEST/$code.CFG" > /dev/null

now_ms() { date +%s%3N; }

# Starts $1 and waits for a visible window whose title matches $2; sets pid.
start_and_wait() {
    rm -f "$home/TEST/$code.0AS"
    "$1" > /dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --name "$2" > /dev/null
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }

# The yardstick: the student's window as the program builds it, written down, for a plain Qt
# program to build the same controls with nothing behind them.
QT_QPA_PLATFORM=offscreen "$bin/orvanta-describe-window" "$home/TEST" > "$home/window.txt"
rm -f "$home/TEST/$code.0AS"

# Start-up from the spawn to the window mapped and fully painted, watched on the X server, and
# the peak memory a second later. The empty window, the plain window of the same controls and
# the program take turns, so that a change in the machine's load falls on all alike; each start
# adds "map_ms paint_ms cpu_ms peak_kib" to its own list, and the figures are the medians of
# each column.
starts_empty="" starts_plain="" starts_prog=""
start_once() { # title, binary, arguments
    local title=$1
    shift
    rm -f "$home/TEST/$code.0AS"
    "$bin/orvanta-first-paint" --title "$title" --settle 1000 "$@" ||
        echo "note: a start of $1 showed no painted window" >&2
}
for _ in $(seq "$runs"); do
    starts_empty+="$(start_once "Orvanta empty window" "$bin/orvanta-empty-window")"$'\n'
    starts_plain+="$(start_once "Версия" "$bin/orvanta-plain-window" "$home/window.txt")"$'\n'
    starts_prog+="$(start_once "Версия" "$bin/orvanta")"$'\n'
done
medians() { # the starts' lines
    local column
    for column in 1 2 3 4; do
        printf '%s' "$1" | awk -v c="$column" 'NF == 4 {print $c}' | median
    done | paste -sd ' '
}

read -r empty_map empty_ms empty_cpu empty_kib < <(medians "$starts_empty")
read -r plain_map plain_ms plain_cpu plain_kib < <(medians "$starts_plain")
read -r prog_map prog_ms prog_cpu prog_kib < <(medians "$starts_prog")
printf 'start-up to the first painted window (median of %s): %s ms, a plain Qt window of the same controls %s ms, ratio %s (target at most 1.0)\n' \
    "$runs" "$prog_ms" "$plain_ms" "$(ratio "$prog_ms" "$plain_ms")"
printf '  to the map: %s ms against %s ms; CPU by the paint: %s ms against %s ms, ratio %s\n' \
    "$prog_map" "$plain_map" "$prog_cpu" "$plain_cpu" "$(ratio "$prog_cpu" "$plain_cpu")"
printf '  for information, an empty Qt window: %s ms, ratio %s; to the map %s ms\n' \
    "$empty_ms" "$(ratio "$prog_ms" "$empty_ms")" "$empty_map"
printf 'peak memory: %s KiB, empty Qt window %s KiB, ratio %s (target at most 1.3 plus the pictures on screen)\n' \
    "$prog_kib" "$empty_kib" "$(ratio "$prog_kib" "$empty_kib")"

# A test under way with nobody touching it: an anonymous start with "Въведи", then 60 s idle.
start_and_wait "$bin/orvanta" "Версия"
win=$(xdotool search --onlyvisible --name "Версия" | head -n 1)
# "Въведи" (10000, 7050 twips, 1100 × 400), below the menu bar.
xdotool mousemove --window "$win" 703 "$((483 + ${MENU_BAR_PX:-22}))" click 1
sleep 3
xdotool getwindowname "$win" | grep -q "Версия" && echo "note: the test did not start" >&2
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks "$pid"); w0=$(now_ms)
sleep "${IDLE:-60}"
t1=$(ticks "$pid"); w1=$(now_ms)
kill "$pid"; wait "$pid" 2> /dev/null || true
awk -v t="$((t1 - t0))" -v hz="$hz" -v w="$((w1 - w0))" \
    'BEGIN {printf "CPU while a test runs idle for %.0f s: %.3f %% of one core (target under 0.5 %%)\n", w/1000, 100 * (t/hz) / (w/1000)}'
