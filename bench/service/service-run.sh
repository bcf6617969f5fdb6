# Sourced by the service benchmarks: starts "$binary" on loopback port "$port"
# with the recorded source and the options given, waits until it accepts, and
# ends it on exit. Sets $work (a scratch folder) and $service (its pid).
work=$(mktemp -d)
start_service() {
  "$binary" --source recorded --port "$port" "$@" 2>"$work/log" &
  service=$!
  trap 'kill "$service" 2>/dev/null; wait "$service" 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
  done
  kill -0 "$service" 2>/dev/null || { cat "$work/log" >&2; exit 1; }
}
