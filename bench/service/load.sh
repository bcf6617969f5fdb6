#!/usr/bin/env bash
# Whole-process figures of nimbolux-service on loopback: resident memory with
# the whole catalogue loaded, then cached forecast replies per second and
# their latency percentiles at 50 concurrent clients (wrk, bounded in time).
# The recorded source stands in for Open-Meteo, so nothing leaves the machine.
# NIMBOLUX_BENCH_REPLY=week measures the week's replies instead.
#
#   bench/service/load.sh [path/to/nimbolux-service] [seconds] [cities]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
binary=${1:-$root/build-release/service/nimbolux-service}
seconds=${2:-10}
cities=${3:-200}
port=${NIMBOLUX_BENCH_PORT:-18470}
reply=${NIMBOLUX_BENCH_REPLY:-index}
[ -x "$binary" ] || { echo "no service at $binary" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is needed (apt-get install wrk)" >&2; exit 1; }

cd "$root"
. "$root/bench/service/service-run.sh"
start_service "${@:4}"

rss() { awk '/^VmRSS/ { print $2 " kB" }' "/proc/$service/status"; }
echo "catalogue: $(grep -o '[0-9]* cities' "$work/log")"
echo "resident memory, catalogue loaded: $(rss)"

# The first $cities cities of the catalogue, each fetched once so that the
# measured replies all come from the cache.
awk -F, -v n="$cities" 'NR > 1 && NR <= n + 1 { print $1 }' data/cities.csv > "$work/ids"
while read -r id; do
  (exec 3<>"/dev/tcp/127.0.0.1/$port"
   printf 'GET /weather/api/%s.php?city=%s HTTP/1.0\r\n\r\n' "$reply" "$id" >&3
   cat <&3 >"$work/last")
done < "$work/ids"
echo "$reply.php reply of the last city: $(sed '1,/^\r$/d' "$work/last" | wc -c) bytes"
echo "resident memory, $cities forecasts cached: $(rss)"

{
  printf 'local ids = {'
  paste -sd, "$work/ids"
  printf '}\nlocal n = 0\nrequest = function()\n  n = n + 1\n'
  printf '  return wrk.format("GET", "/weather/api/%s.php?lang=ru&ver=17&rnd=" .. (n %% 1000) .. "&city=" .. ids[(n %% #ids) + 1])\nend\n' "$reply"
} > "$work/cities.lua"
wrk -t2 -c50 -d"${seconds}s" --latency -s "$work/cities.lua" "http://127.0.0.1:$port" \
  | grep -E 'Requests/sec|Latency|50%|90%|99%|requests in|Non-2xx'
echo "resident memory after the load: $(rss)"
