#!/usr/bin/env bash
# Resident memory of the tray program beside the bare Qt tray floor (rig.sh):
# hidden 30 s after start, after the tray menu has been opened and closed,
# with the week window open, after it has been closed, and after ten more
# openings; RSS and PSS in MiB and the ratio to the
# floor's. The week window is opened as a user does: a right click on the
# icon, then the item below "Показать прогноз"; Escape closes it. The service
# is a plain file server holding the sample replies, so that the week is there
# whatever service the build has.
#
#   bench/host/week.sh <build folder> [label=path/to/nimbolux ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/rig.sh"
rig_begin "$@"

site="$rig_dir/site"
mkdir -p "$site/weather/api"
cp "$root/tests/view/golden/sample-reply.xml" "$site/weather/api/index.php"
cp "$root/tests/week/golden/week-reply.xml" "$site/weather/api/week.php"
port=${NIMBOLUX_BENCH_WEEK_PORT:-18472}
rig_spawn python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" 2>/dev/null >&2
for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.05; done
export NIMBOLUX_SERVICE_URL="http://127.0.0.1:$port/"
rig_run_all

title='^Прогноз на неделю'
open_week() { # nth program
  rig_click_icon nimbolux "$1" 3
  sleep 1 # the menu is up
  xdotool mousemove 5 5 key Down key Down key Return
  xdotool search --sync --name "$title" >/dev/null
}
close_week() {
  local id
  for id in $(xdotool search --name "$title"); do
    xdotool windowfocus --sync "$id" key Escape
  done
  sleep 2 # closed and freed
}
with_each() { # action
  local entry n=0
  for entry in "${programs[@]}"; do
    [ "${entry%%=*}" = floor ] || "$1" $((++n))
  done
}

menu_once() { # nth program
  rig_click_icon nimbolux "$1" 3
  sleep 1
  xdotool key Escape
}

sleep 30
rig_measure hidden
# The menu's own first use (its font, the keyboard) apart from the window's.
with_each menu_once
sleep 2
rig_measure "menu used"
with_each open_week
sleep 2 # the week has come and is drawn
rig_measure "week open"
close_week
rig_measure "closed"
for ((i = 0; i < 10; ++i)); do
  with_each open_week
  sleep 2
  close_week
done
rig_measure "10 more"

rig_print_figures hidden "menu used" "week open" closed "10 more"
for entry in "${programs[@]}"; do
  label=${entry%%=*}
  [ "$label" = floor ] && continue
  read -r hidden _ <<<"${figures[$label.hidden]}"
  read -r menu _ <<<"${figures[$label.menu used]}"
  read -r closed _ <<<"${figures[$label.closed]}"
  echo "$label: RSS after closing minus hidden: $(mib $((closed - hidden))) MiB," \
    "minus hidden with the menu used: $(mib $((closed - menu))) MiB"
done
