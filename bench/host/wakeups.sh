#!/usr/bin/env bash
# What the tray program costs while it sits hidden and nothing is due, beside
# the bare Qt tray floor, on a desktop as a user has it (rig.sh): context
# switches (all threads) and CPU time over an idle span, read from /proc, per
# minute, and the ratio to the floor's. The programs idle side by side.
#
#   bench/host/wakeups.sh <build folder> [label=path/to/nimbolux ...]
#   (NIMBOLUX_IDLE_SECONDS, default 60: the span)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/rig.sh"
idle=${NIMBOLUX_IDLE_SECONDS:-60}
rig_start_all "$@"

switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }
# CPU time of all threads in nanoseconds (scheduler statistics: finer than ticks).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { printf "%d", n }'; }
declare -A s0 c0
sleep 5 # start-up and its first requests are over
for entry in "${programs[@]}"; do
  label=${entry%%=*}
  s0[$label]=$(switches "${pid[$label]}")
  c0[$label]=$(cpu_ns "${pid[$label]}")
done
sleep "$idle"
printf '%-10s %22s %16s %8s\n' program "switches / idle minute" "CPU ms / minute" ratio
floor_n=
for entry in "${programs[@]}"; do
  label=${entry%%=*}
  n=$(awk -v d=$(($(switches "${pid[$label]}") - s0[$label])) -v t="$idle" 'BEGIN { printf "%.1f", d * 60 / t }')
  ms=$(awk -v d=$(($(cpu_ns "${pid[$label]}") - c0[$label])) -v t="$idle" \
    'BEGIN { printf "%.1f", d / 1e6 * 60 / t }')
  [ -n "$floor_n" ] || floor_n=$n
  printf '%-10s %22s %16s %8s\n' "$label" "$n" "$ms" "$(ratio "$n" "$floor_n")"
done
