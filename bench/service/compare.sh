#!/usr/bin/env bash
# One run, side by side on loopback: cached forecast replies per second and
# latency percentiles at 50 connections from two builds of nimbolux-service
# (before and after a change) and from nginx serving the very same reply
# bytes as a static file (the floor); then the resident memory of the second
# build after 100,000 mixed requests. Recorded data: nothing leaves the machine.
#
#   bench/service/compare.sh <before binary> <after binary> [seconds]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
before=${1:?usage: compare.sh <before binary> <after binary> [seconds]}
after=${2:?usage: compare.sh <before binary> <after binary> [seconds]}
seconds=${3:-10}
port=${NIMBOLUX_BENCH_PORT:-18470}
for tool in wrk nginx; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] \
    || { echo "$tool is needed (scripts/install-deps test)" >&2; exit 1; }
done
nginx=$(command -v nginx || echo /usr/sbin/nginx)
forecast="/weather/api/index.php?lang=ru&city=524901&ver=17&rnd=5"

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT

answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
wait_for_port() { for _ in $(seq 200); do answers && return; sleep 0.05; done; echo "nothing on $port" >&2; exit 1; }
rss() { awk '/^VmRSS/ { print $2 " kB" }' "/proc/$1/status"; }
declare -A rps
load() { # label url
  local line
  line=$(wrk -t2 -c50 -d"${seconds}s" --latency "$2" \
    | awk '/Requests\/sec/ { rps = $2 } / 50%/ { p50 = $2 } / 99%/ { p99 = $2 }
           END { printf "%10s replies/s  p50 %8s  p99 %8s\n", rps, p50, p99 }')
  rps[$1]=$(awk '{ print $1 }' <<<"$line")
  printf '%-8s %s\n' "$1" "$line"
}
serve() { # binary
  (cd "$root" && exec "$1" --source recorded --port "$port" 2>"$work/log") &
  pids+=($!)
  wait_for_port
  curl -s "http://127.0.0.1:$port$forecast" >"$work/reply.xml" # fills the cache
}
stop() { kill "${pids[-1]}"; wait "${pids[-1]}" 2>/dev/null || true; unset 'pids[-1]'; }

echo "cached forecast replies at 50 connections, ${seconds} s each"
serve "$before"; load before "http://127.0.0.1:$port$forecast"; stop
serve "$after"; load after "http://127.0.0.1:$port$forecast"; stop

mkdir -p "$work/www" "$work/nginx"
cp "$work/reply.xml" "$work/www/forecast.xml"
cat >"$work/nginx.conf" <<CONF
daemon off; worker_processes 2; pid $work/nginx/pid; error_log $work/nginx/error.log;
events { worker_connections 1024; }
http { access_log off; client_body_temp_path $work/nginx; proxy_temp_path $work/nginx;
  fastcgi_temp_path $work/nginx; uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
  server { listen 127.0.0.1:$port; root $work/www; } }
CONF
"$nginx" -p "$work/nginx" -c "$work/nginx.conf" -e "$work/nginx/error.log" &
pids+=($!)
wait_for_port
load nginx "http://127.0.0.1:$port/forecast.xml"
stop
for label in before after; do
  echo "$label / nginx: $(awk -v a="${rps[$label]}" -v b="${rps[nginx]}" 'BEGIN { printf "%.2f", a / b }') of its replies per second"
done

# 100,000 requests: forecasts of 200 cities, banner, picture, page, pings, misses.
serve "$after"
echo "resident memory of after, started: $(rss "${pids[-1]}")"
awk -F, 'NR > 1 && NR <= 201 { print $1 }' "$root/data/cities.csv" >"$work/ids"
{
  printf 'local paths = {"/weather/api/banner.php?rnd=1", "/weather/banners/demo.png", "/weather/",\n'
  printf '  "/collect?v=1&tid=UA-17170000-1&cid=1234567&t=appview&an=nimbolux&av=1.7&cd=Start", "/nowhere"}\n'
  while read -r id; do printf 'paths[#paths + 1] = "/weather/api/index.php?lang=ru&ver=17&rnd=1&city=%s"\n' "$id"; done <"$work/ids"
  printf 'local n, limit = 0, 50000\n'
  printf 'request = function() n = n + 1; return wrk.format("GET", paths[(n %% #paths) + 1]) end\n'
  printf 'response = function() if n >= limit then wrk.thread:stop() end end\n'
} >"$work/mixed.lua"
wrk -t2 -c50 -d30s -s "$work/mixed.lua" "http://127.0.0.1:$port" | awk '/requests in/ { print "mixed: " $1 " requests (each wrk thread stops at 50,000; wrk waits out its 30 s)" }'
echo "resident memory of after, after the mixed requests: $(rss "${pids[-1]}")"
