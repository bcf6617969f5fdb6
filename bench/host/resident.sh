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

show_all() { # times
  for ((i = 0; i < $1; ++i)); do
    rig_click_all
    sleep 2 # shown, slid in and painted
    rig_click_all
    sleep 2 # slid out and hidden
  done
}

sleep 30
rig_measure hidden
show_all 1
rig_measure "one show"
show_all 19
rig_measure "20 shows"

rig_print_figures hidden "one show" "20 shows"
