#!/usr/bin/env bash
# Resident memory of the tray program beside the bare Qt tray floor, on a
# desktop as a user has it (rig.sh): hidden 30 s after start, after one show
# and after 20 shows (each shown by a click on its icon, hidden by another),
# RSS and PSS in MiB and the ratio to the floor's. All programs run side by
# side in the same session.
#
#   bench/host/resident.sh <build folder> [label=path/to/nimbolux ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/rig.sh"
rig_start_all "$@"

declare -A figures
measure() { # state
  for entry in "${programs[@]}"; do
    label=${entry%%=*}
    figures[$label.$1]=$(rig_rss_pss "${pid[$label]}")
  done
}
show_all() { # times
  for ((i = 0; i < $1; ++i)); do
    rig_click_all
    sleep 2 # shown, slid in and painted
    rig_click_all
    sleep 2 # slid out and hidden
  done
}

sleep 30
measure hidden
show_all 1
measure "one show"
show_all 19
measure "20 shows"

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
printf '%-10s %-10s %16s %10s\n' state program "RSS / PSS MiB" "ratio"
for state in hidden "one show" "20 shows"; do
  read -r floor_rss floor_pss <<<"${figures[floor.$state]}"
  for entry in "${programs[@]}"; do
    label=${entry%%=*}
    read -r rss pss <<<"${figures[$label.$state]}"
    printf '%-10s %-10s %16s %10s\n' "$state" "$label" "$(mib "$rss") / $(mib "$pss")" \
      "$(ratio "$rss" "$floor_rss") / $(ratio "$pss" "$floor_pss")"
  done
done
