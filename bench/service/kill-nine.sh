#!/usr/bin/env bash
# What survives kill -9 of nimbolux-service during a burst of usage pings.
# Each round starts the service on a fresh database, sends pings from 8
# connections (wrk), kills the service outright after a chosen time, then
# compares the pings answered 204 with the counts found in the database.
# Lost pings over the rate give the loss window: how much of the time before
# the kill was not saved.
#
#   bench/service/kill-nine.sh [path/to/nimbolux-service] [kill times in s...]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
binary=${1:-$root/build-release/service/nimbolux-service}
shift || true
times=("$@")
[ ${#times[@]} -gt 0 ] || times=(0.3 0.7 1.2 1.5 2.1 2.6 3.4 4.8)
port=${NIMBOLUX_BENCH_PORT:-18478}
[ -x "$binary" ] || { echo "no service at $binary" >&2; exit 1; }
for tool in wrk sqlite3; do
  command -v $tool >/dev/null || { echo "$tool is needed (apt-get install $tool)" >&2; exit 1; }
done

cd "$root"
. "$root/bench/service/service-run.sh"
ping="http://127.0.0.1:$port/collect?v=1&t=appview&an=nimbolux&av=1.7&cd=Start"
printf '%-8s %9s %9s %7s %9s %11s  %s\n' kill-at answered saved lost pings/s "lost window" database
for at in "${times[@]}"; do
  rm -f "$work"/usage.sqlite*
  start_service --usage-file "$work/usage.sqlite"
  wrk -t2 -c8 -d"$(awk -v a="$at" 'BEGIN { print int(a) + 2 }')s" "$ping" >"$work/wrk" 2>&1 &
  load=$!
  sleep "$at"
  kill -KILL "$service"
  wait "$service" 2>/dev/null || true
  wait "$load" || true
  answered=$(awk '/requests in/ { print $1 }' "$work/wrk")
  saved=$(sqlite3 "$work/usage.sqlite" 'SELECT coalesce(sum(count), 0) FROM usage')
  check=$(sqlite3 "$work/usage.sqlite" 'PRAGMA quick_check')
  awk -v at="$at" -v a="$answered" -v s="$saved" -v c="$check" 'BEGIN {
    rate = a / at
    printf "%-8s %9d %9d %7d %9.0f %9.2f s  %s\n", at " s", a, s, a - s, rate, (a - s) / rate, c }'
done
