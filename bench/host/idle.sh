#!/usr/bin/env bash
# What the tray program costs while its window is hidden and nothing is due:
# context switches (all threads) and CPU time over an idle span, measured from
# outside through /proc, then the whole run's totals from /usr/bin/time -v.
#
#   bench/host/idle.sh [path/to/nimbolux] [idle_seconds]
set -euo pipefail

binary=${1:-build/host/nimbolux}
idle=${2:-60}
[ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }

sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/config/nimbolux" "$sandbox/runtime"
chmod 700 "$sandbox/runtime"
# update = 10 minutes, display mode 0: nothing falls due within the span.
printf 'Nimbolux registry 1\n[Software\\Quellmar\\Nimbolux]\n"city"=dword:00006bdc\n"update"=dword:0000000a\n"window"=dword:00000000\n' \
  > "$sandbox/config/nimbolux/registry.reg"

export QT_QPA_PLATFORM=offscreen
export NIMBOLUX_SERVICE_URL=http://127.0.0.1:9/
export NIMBOLUX_ANALYTICS_HOST=127.0.0.1:9
export XDG_CONFIG_HOME="$sandbox/config" XDG_RUNTIME_DIR="$sandbox/runtime"
unset DISPLAY WAYLAND_DISPLAY

/usr/bin/time -v -o "$sandbox/time.txt" "$binary" 2>"$sandbox/log" &
timepid=$!
sleep 0.2
pid=$(pgrep -P "$timepid")

# Sums voluntary and involuntary switches over every thread of the process.
switches() {
  cat /proc/"$pid"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}
# utime + stime of the whole process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
threads() { ls /proc/"$pid"/task | wc -l; }

sleep 5 # start-up and its network attempts are over
s0=$(switches)
c0=$(cpu_ticks)
sleep "$idle"
s1=$(switches)
c1=$(cpu_ticks)
hz=$(getconf CLK_TCK)
echo "threads: $(threads)"
echo "idle span: ${idle} s"
echo "context switches in span: $((s1 - s0)) ($(awk -v n=$((s1 - s0)) -v t="$idle" 'BEGIN { printf "%.2f", n / t }') per second)"
echo "CPU time in span: $(awk -v c=$((c1 - c0)) -v hz="$hz" 'BEGIN { printf "%.0f", c * 1000 / hz }') ms"

kill "$pid"
wait "$timepid" 2>/dev/null || true
echo "--- /usr/bin/time -v, whole run"
grep -E 'Maximum resident|context switches|User time|System time|Elapsed' "$sandbox/time.txt"
