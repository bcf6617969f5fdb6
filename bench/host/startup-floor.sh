#!/usr/bin/env bash
# Start-up of the tray program beside the bare Qt tray floor, on a desktop as
# a user has it (rig.sh): the instructions from exec until it is at rest with
# its first picture (callgrind, stable from run to run), then the wall time
# from exec until its icon is embedded in the tray and until it is at rest
# (the floor: its event loop first waits; the tray program: the forecast is
# shown in the tray), alternating runs, medians; each with its ratio to the
# floor's.
#
#   bench/host/startup-floor.sh <build folder> [label=path/to/nimbolux ...]
#   (NIMBOLUX_STARTUP_RUNS, default 12: timed runs per program)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/rig.sh"
runs=${NIMBOLUX_STARTUP_RUNS:-12}
rig_begin "$@"
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }

# Instructions until the program is at rest: a dump once its marker is
# logged and it has had time to paint (the dump counts everything from exec).
declare -A instructions
for entry in "${programs[@]}"; do
  label=${entry%%=*}
  rig_run "$label" valgrind --tool=callgrind --callgrind-out-file="$rig_dir/$label.cg" \
    "${entry#*=}"
  rig_wait_log "$label" "$(rig_ready_text "$label")" 300
  sleep 3
  callgrind_control -d "$rig_pid" >/dev/null
  for _ in $(seq 100); do ls "$rig_dir/$label.cg".* >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 0.5
  instructions[$label]=$(awk '/^(summary|totals):/ { print $2; exit }' "$rig_dir/$label.cg".*)
  rig_end "$rig_pid"
done

now_ms() { echo $(($(date +%s%N) / 1000000)); }
declare -A icon_ms idle_ms
for ((run = 0; run < runs; ++run)); do
  for entry in "${programs[@]}"; do
    label=${entry%%=*}
    class=$(rig_class "$label")
    ready=$(rig_ready_text "$label")
    start=$(now_ms)
    rig_run "$label" "${entry#*=}"
    icon= idle=
    for _ in $(seq 1000); do
      [ -n "$icon" ] || { rig_has_icon "$class" && icon=$(($(now_ms) - start)); }
      [ -n "$idle" ] || { grep -q "$ready" "$rig_dir/$label.log" && idle=$(($(now_ms) - start)); }
      [ -n "$icon" ] && [ -n "$idle" ] && break
      sleep 0.005
    done
    rig_end "$rig_pid"
    icon_ms[$label]+="${icon:-0} "
    idle_ms[$label]+="${idle:-0} "
  done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-10s %22s %8s %18s %8s %18s %8s\n' program "instructions to rest" ratio \
  "exec -> icon ms" ratio "exec -> rest ms" ratio
floor_i=${instructions[floor]}
floor_icon=$(median <<<"${icon_ms[floor]}")
floor_idle=$(median <<<"${idle_ms[floor]}")
for entry in "${programs[@]}"; do
  label=${entry%%=*}
  icon=$(median <<<"${icon_ms[$label]}")
  idle=$(median <<<"${idle_ms[$label]}")
  printf '%-10s %22s %8s %18s %8s %18s %8s\n' "$label" "${instructions[$label]}" \
    "$(ratio "${instructions[$label]}" "$floor_i")" "$icon" "$(ratio "$icon" "$floor_icon")" \
    "$idle" "$(ratio "$idle" "$floor_idle")"
done
