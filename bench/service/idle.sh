#!/usr/bin/env bash
# The idle service: how often its threads wake with no request coming (system
# calls made in a minute, strace), and how long SIGTERM takes to end it with
# nothing in flight. Recorded source; one forecast and one usage ping first,
# so that the cache and the usage counter have had work. Goals: no wake-up a
# minute beyond one, the end within 100 ms.
#
#   bench/service/idle.sh [path/to/nimbolux-service] [seconds]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
binary=${1:-$root/build-release/service/nimbolux-service}
seconds=${2:-60}
port=${NIMBOLUX_BENCH_PORT:-18479}
[ -x "$binary" ] || { echo "no service at $binary" >&2; exit 1; }
command -v strace >/dev/null || { echo "strace is needed (apt-get install strace)" >&2; exit 1; }

cd "$root"
. "$root/bench/service/service-run.sh"
start_service --usage-file "$work/usage.sqlite"
get() { (exec 3<>"/dev/tcp/127.0.0.1/$port"; printf 'GET %s HTTP/1.1\r\nHost: b\r\nConnection: close\r\n\r\n' "$1" >&3; cat <&3 >/dev/null); }
get "/weather/api/index.php?city=524901"
get "/collect?v=1&t=appview&an=nimbolux&av=1.7&cd=Start"
# The wake-ups those requests cause (the connection's idle limit, the wait limit)
# come within 15 s; the minute watched starts after them.
sleep 20

# Counted: system calls that ended while watched. A call a thread was waiting
# in when strace came is listed "unfinished" and counts only if it ends; the
# restarts that attaching causes are not counted.
timeout -s INT "$seconds" strace -f -qq -p "$service" -o "$work/calls" 2>/dev/null || true
calls=$(grep -cv 'unfinished \.\.\.>$\|restart_syscall' "$work/calls" || true)
echo "system calls in ${seconds} s idle: $calls ($(awk -v c="$calls" -v s="$seconds" 'BEGIN { printf "%.1f", c * 60 / s }') a minute; goal: at most 1)"
grep -v 'unfinished \.\.\.>$\|restart_syscall' "$work/calls" | sed -E 's/^[0-9]+ +(<\.\.\. )?([a-z_0-9]+).*/\2/' | sort | uniq -c | sort -rn | head -5 || true

start=$(date +%s%N)
kill -TERM "$service"
wait "$service" || true
end=$(date +%s%N)
echo "SIGTERM to exit: $(( (end - start) / 1000000 )) ms (goal: at most 100)"
