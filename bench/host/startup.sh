#!/usr/bin/env bash
# Whole-process start-up of the tray program, headless: the time from exec
# until start-up has finished (its last step sets the tray picture) and the
# resident memory once it has. Each run gets fresh config and runtime folders
# with a city stored, so the first-run dialog stays away.
#
#   bench/host/startup.sh [path/to/nimbolux] [runs]
set -euo pipefail

binary=${1:-build/host/nimbolux}
runs=${2:-10}
[ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }

now_ns() { date +%s%N; }

# Nothing listens on port 9, so usage pings fail at once and the forecast
# request finds no service: start-up must not wait for either.
export QT_QPA_PLATFORM=offscreen
export NIMBOLUX_SERVICE_URL=http://127.0.0.1:9/
export NIMBOLUX_ANALYTICS_HOST=127.0.0.1:9
export QT_LOGGING_RULES="nimbolux.host.debug=true"
unset DISPLAY WAYLAND_DISPLAY

printf '%-5s %12s %12s\n' run start_ms rss_kib
total_ms=0
total_rss=0
for run in $(seq 1 "$runs"); do
  sandbox=$(mktemp -d)
  mkdir -p "$sandbox/config/nimbolux" "$sandbox/runtime"
  chmod 700 "$sandbox/runtime"
  printf 'Nimbolux registry 1\n[Software\\Quellmar\\Nimbolux]\n"city"=dword:00006bdc\n' \
    > "$sandbox/config/nimbolux/registry.reg"

  fifo="$sandbox/log"
  mkfifo "$fifo"
  start=$(now_ns)
  XDG_CONFIG_HOME="$sandbox/config" XDG_RUNTIME_DIR="$sandbox/runtime" \
    "$binary" 2>"$fifo" &
  pid=$!
  ready=""
  while IFS= read -r line; do
    if [[ $line == *"Start-up complete"* ]]; then
      ready=$(now_ns)
      break
    fi
  done <"$fifo"
  # Keep draining the log so the program never blocks on a full pipe.
  cat "$fifo" >/dev/null &
  drain=$!
  [ -n "$ready" ] || { echo "run $run: the program ended before start-up finished" >&2; exit 1; }
  sleep 1 # let the forecast request and the pings settle
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  wait "$drain" 2>/dev/null || true
  rm -rf "$sandbox"

  ms=$(( (ready - start) / 1000000 ))
  printf '%-5s %12s %12s\n' "$run" "$ms" "$rss"
  total_ms=$((total_ms + ms))
  total_rss=$((total_rss + rss))
done
printf '%-5s %12s %12s\n' mean $((total_ms / runs)) $((total_rss / runs))
