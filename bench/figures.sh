#!/usr/bin/env bash
# Figures of the whole program on a real X server (run by `make bench` under xvfb-run):
# start-up to the first shown window and peak memory, each against an empty Qt window started
# the same way, and the CPU a running test uses while the student does nothing for 60 s.
set -euo pipefail
bin=${1:?build folder}
runs=${RUNS:-5}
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

# Starts $1 and waits for a visible window whose title matches $2; sets pid and elapsed (ms).
start_and_wait() {
    rm -f "$home/TEST/$code.0AS"
    local t0; t0=$(now_ms)
    "$1" > /dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --name "$2" > /dev/null
    elapsed=$(( $(now_ms) - t0 ))
}

peak_kib() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

measure() { # binary, title → "start_ms peak_kib" medians over the runs
    local starts="" peaks=""
    for _ in $(seq "$runs"); do
        start_and_wait "$1" "$2"
        starts+="$elapsed"$'\n'
        sleep 1
        peaks+="$(peak_kib "$pid")"$'\n'
        kill "$pid"; wait "$pid" 2> /dev/null || true
    done
    echo "$(printf '%s' "$starts" | median) $(printf '%s' "$peaks" | median)"
}

read -r empty_ms empty_kib < <(measure "$bin/orvanta-empty-window" "Orvanta empty window")
read -r prog_ms prog_kib < <(measure "$bin/orvanta" "Версия")
printf 'start-up to a shown window: %s ms, empty Qt window %s ms, ratio %s (target at most 1.3)\n' \
    "$prog_ms" "$empty_ms" "$(awk -v a="$prog_ms" -v b="$empty_ms" 'BEGIN {printf "%.2f", a/b}')"
printf 'peak memory: %s KiB, empty Qt window %s KiB, ratio %s (target at most 1.3 plus the pictures on screen)\n' \
    "$prog_kib" "$empty_kib" "$(awk -v a="$prog_kib" -v b="$empty_kib" 'BEGIN {printf "%.2f", a/b}')"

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
