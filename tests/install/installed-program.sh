#!/usr/bin/env bash
# Installs the build into a temporary prefix and tries it as a user meets it:
# the desktop files validate; the command line answers without a display;
# started from / with a fresh configuration, no NIMBOLUX_* variables and
# nothing serving, the program gets its forecast from the service it starts
# itself, and the service ends with the program, also when the program is
# killed.
#
# Usage: installed-program.sh <build folder>
set -euo pipefail

# A private network namespace has its own loopback, where the service's port is
# free whatever runs on this machine; without one the machine's loopback serves.
if [ "${1:-}" = --in-namespace ]; then
  shift
  ip link set lo up
elif unshare -rn true 2>/dev/null && command -v ip >/dev/null; then
  exec unshare -rn bash "$0" --in-namespace "$@"
elif (exec 3<>/dev/tcp/127.0.0.1/8460) 2>/dev/null; then
  echo "SKIP: no private network namespace here, and 127.0.0.1:8460 is taken" >&2
  exit 77
fi
build=${1:?usage: installed-program.sh <build folder>}
work=$(mktemp -d)
program=""
# A failed run leaves nothing behind: its service ends with the program.
trap '[ -z "$program" ] || kill -KILL "$program" 2>/dev/null; rm -rf "$work"' EXIT
# The forecast must come within 10 s; a sanitizer build on a crowded machine may
# need longer (NIMBOLUX_TEST_FORECAST_MS).
limit_ms=${NIMBOLUX_TEST_FORECAST_MS:-10000}
prefix=$work/prefix
id=io.github.nimbolux.Nimbolux

fail() { echo "FAIL: $*" >&2; exit 1; }
# Running, not a zombie left for a parent that does not reap.
alive() { [ -r "/proc/$1/stat" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat")" != Z ]; }
milliseconds() { echo $((${EPOCHREALTIME/./} / 1000)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/nimbolux bin/nimbolux-service libexec/nimbolux/nimbolux-fetch share/applications/$id.desktop \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/icons/hicolor/symbolic/apps/$id-symbolic.svg share/metainfo/$id.metainfo.xml \
    share/nimbolux/data/cities.csv lib/systemd/user/nimbolux-service.socket \
    lib/systemd/user/sockets.target.wants/nimbolux-service.socket; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
grep -q "^ExecStart=$prefix/bin/nimbolux-service " "$prefix/lib/systemd/user/nimbolux-service.service" \
  || fail "the service unit does not name the installed service"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop file"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
  || { appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"; fail "metainfo"; }

# A clean environment: the sanitizer settings of a test build pass, nothing else.
home=$work/home
mkdir -p "$home" "$work/run" && chmod 700 "$work/run"
clean=(env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8
  ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS}
  ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS})

[ "$("${clean[@]}" "$prefix/bin/nimbolux" --version)" = "nimbolux 1.7" ] || fail "--version"
"${clean[@]}" "$prefix/bin/nimbolux" --help | grep -q -- "--version" || fail "--help"
status=0
message=$("${clean[@]}" "$prefix/bin/nimbolux" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "without a display: status $status, expected 1"
grep -q "no desktop session" <<<"$message" || fail "without a display: $message"

# One run of the installed program against nothing: the forecast within 10 s,
# then the program ends by the given signal and its service must go too.
run_once() {
  local signal=$1
  local log=$work/$signal.log config=$work/config-$signal
  mkdir -p "$config/nimbolux"
  printf 'Nimbolux registry 1\n[Software\\Quellmar\\Nimbolux]\n"city"=dword:00080265\n' \
    >"$config/nimbolux/registry.reg" # Moscow
  (cd / && exec "${clean[@]}" QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" \
    XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="nimbolux.*.debug=true" \
    "$prefix/bin/nimbolux" >"$log" 2>&1) &
  program=$!
  local started
  started=$(milliseconds)
  # The view logs the summary it hands the host: |code|,|temperature|,|description|
  until grep -qE '\|[a-z_]+\|,\|[-+]?[0-9]+°\|,\|' "$log"; do
    kill -0 "$program" 2>/dev/null || { cat "$log"; fail "the program ended"; }
    [ $(($(milliseconds) - started)) -lt "$limit_ms" ] \
      || { cat "$log"; fail "no forecast within $limit_ms ms"; }
    sleep 0.1
  done
  local service elapsed=$(($(milliseconds) - started))
  # Its other children are short fetches, gone within seconds.
  service=$(pgrep -P "$program" -f '/nimbolux-service( |$)' || true)
  [ -n "$service" ] || fail "no service started by the program"
  kill "-$signal" "$program"
  wait "$program" 2>/dev/null || true
  program=""
  for _ in $(seq 100); do # its orderly stop may take a few seconds
    alive "$service" || break
    sleep 0.1
  done
  if alive "$service"; then
    kill "$service"
    fail "the service outlived the program ($signal)"
  fi
  echo "forecast after $elapsed ms; the service ended with the program (SIG$signal)"
}

run_once TERM
run_once KILL
