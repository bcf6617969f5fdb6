# Sourced by the whole-program benchmarks beside it: a desktop as a user's
# machine has it, on a display of its own (Xvfb, a private session bus, an
# XEmbed tray at the top edge, clear of the windows that show at the bottom,
# no window manager) and a forecast service already answering on
# loopback, so the program neither starts nor waits for one. Each program runs
# in a sandbox of its own with a city stored and its updates ten minutes apart.
#
#   rig_start <build folder>   rig_run <label> <program...>   rig_stop
# rig_run leaves the pid in $rig_pid and the program's stderr in $rig_dir/<label>.log.

rig_dir=$(mktemp -d)
rig_pids=()
rig_pid=

rig_stop() {
  local p
  for p in "${rig_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$rig_dir"
}
trap rig_stop EXIT

rig_spawn() { "$@" & rig_pids+=($!); }

rig_start() {
  local build=$1 port=${NIMBOLUX_BENCH_PORT:-18471} root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  for tool in Xvfb trayer dbus-daemon xwininfo xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/install-deps test)" >&2; exit 1; }
  done
  rig_spawn Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp >"$rig_dir/display" 2>/dev/null
  for _ in $(seq 100); do [ -s "$rig_dir/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -1 "$rig_dir/display")"
  rig_spawn dbus-daemon --session --nofork --print-address=1 >"$rig_dir/bus"
  for _ in $(seq 100); do [ -s "$rig_dir/bus" ] && break; sleep 0.05; done
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$rig_dir/bus")
  export DBUS_SESSION_BUS_ADDRESS
  rig_spawn trayer --edge top --align right --height 24 --widthtype pixel --width 200 \
    --SetDockType true --expand false
  for _ in $(seq 100); do rig_tray_window=$(rig_tray) && break; sleep 0.05; done
  (cd "$root" && exec "$build/service/nimbolux-service" --source recorded --port "$port" \
    2>"$rig_dir/service.log") &
  rig_pids+=($!)
  for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.05; done
  export NIMBOLUX_SERVICE_URL="http://127.0.0.1:$port/"
  export NIMBOLUX_ANALYTICS_HOST=127.0.0.1:9 # nothing listens: pings fail at once
  export QT_LOGGING_RULES="nimbolux.host.debug=true"
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

# The tray's window, once it is up.
rig_tray() { xdotool search --classname '^panel$' 2>/dev/null | head -1 | grep .; }

# Whether the tray holds an icon of the program whose window class is `name`.
rig_has_icon() { xwininfo -tree -id "$rig_tray_window" 2>/dev/null | grep -q "(\"$1\""; }

rig_run() {
  local label=$1
  shift
  local home="$rig_dir/$label.home"
  rm -rf "$home"
  mkdir -p "$home/config/nimbolux" "$home/runtime" "$home/state"
  chmod 700 "$home/runtime"
  printf 'Nimbolux registry 1\n[Software\\Quellmar\\Nimbolux]\n"city"=dword:00080265\n"update"=dword:0000000a\n"window"=dword:00000000\n' \
    >"$home/config/nimbolux/registry.reg"
  XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" XDG_STATE_HOME="$home/state" \
    "$@" 2>"$rig_dir/$label.log" &
  rig_pid=$!
  rig_pids+=("$rig_pid")
}

# Waits until the log of `label` has a line with `text`; false after `seconds`.
rig_wait_log() {
  local label=$1 text=$2 seconds=${3:-30} i
  for ((i = 0; i < seconds * 20; ++i)); do
    grep -q "$text" "$rig_dir/$label.log" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "$label: no '$text' in its log within $seconds s; it says:" >&2
  tail -5 "$rig_dir/$label.log" >&2
  return 1
}

rig_end() { # pid
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# The marker each program logs once it is at rest with its first picture.
rig_ready_text() { [ "$1" = floor ] && echo "Start-up complete" || echo "Forecast shown in the tray"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# The programs to compare, as label=path: the floor from the build folder
# first, then each given one (default: the build's own tray program as "after").
rig_programs() { # build folder, label=path...
  local build=$1
  shift
  programs=("floor=$build/bench/floor/tray_floor")
  [ $# -gt 0 ] && programs+=("$@") || programs+=("after=$build/host/nimbolux")
  local entry
  for entry in "${programs[@]}"; do
    [ -x "${entry#*=}" ] || { echo "no program at ${entry#*=}" >&2; exit 1; }
  done
}

rig_class() { [ "$1" = floor ] && echo tray_floor || echo nimbolux; }

# Clicks the icon of the program whose window class is `name`; of several
# such programs, the `nth` started (from 1); with `button` 1 unless given.
rig_click_icon() {
  local line x y w h
  line=$(xwininfo -tree -id "$rig_tray_window" | grep "(\"$1\"" | sed -n "${2:-1}p")
  read -r w h x y < <(sed -E 's/.* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/' <<<"$line")
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click "${3:-1}"
}

# Clicks every program's icon once, in the order they were started.
rig_click_all() {
  local entry n=0
  for entry in "${programs[@]}"; do
    [ "${entry%%=*}" = floor ] && rig_click_icon tray_floor || rig_click_icon nimbolux $((++n))
  done
}

# Resident and proportional set sizes of `pid`, in KiB.
rig_rss_pss() { awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } END { print r, p }' "/proc/$1/smaps_rollup"; }

# The common start of a benchmark: <build folder> [label=path ...] as given to
# it; sets $build and $programs and starts the desktop.
rig_begin() {
  build=$(cd "$1" && pwd)
  shift
  rig_programs "$build" "$@"
  rig_start "$build"
}

# rig_begin, then every program started side by side and at rest (rig_run_all).
rig_start_all() {
  rig_begin "$@"
  rig_run_all
}

# Every program started side by side and at rest; their pids in the
# associative array $pid.
rig_run_all() {
  declare -gA pid
  local entry label
  for entry in "${programs[@]}"; do
    label=${entry%%=*}
    rig_run "$label" "${entry#*=}"
    pid[$label]=$rig_pid
    rig_wait_log "$label" "$(rig_ready_text "$label")"
  done
}

# Resident and proportional set sizes of every program in `state`, kept in
# the associative array $figures under "<label>.<state>".
declare -A figures
rig_measure() { # state
  local entry label
  for entry in "${programs[@]}"; do
    label=${entry%%=*}
    figures[$label.$1]=$(rig_rss_pss "${pid[$label]}")
  done
}

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# The figures of each state measured, in MiB and as ratios to the floor's.
rig_print_figures() { # states...
  local state entry label floor_rss floor_pss rss pss
  printf '%-10s %-10s %16s %12s\n' state program "RSS / PSS MiB" "ratio"
  for state in "$@"; do
    read -r floor_rss floor_pss <<<"${figures[floor.$state]}"
    for entry in "${programs[@]}"; do
      label=${entry%%=*}
      read -r rss pss <<<"${figures[$label.$state]}"
      printf '%-10s %-10s %16s %12s\n' "$state" "$label" "$(mib "$rss") / $(mib "$pss")" \
        "$(ratio "$rss" "$floor_rss") / $(ratio "$pss" "$floor_pss")"
    done
  done
}
