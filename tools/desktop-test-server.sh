#!/usr/bin/env bash
# A throw-away desktop for the tests of keys and focus: an X server in memory
# (Xvfb, 1366x768) with a window manager (openbox) on it, so that windows are
# activated by the window manager, a moment after they are asked to be, as on
# a user's desktop. Installs Xvfb and openbox when they are missing.
#   tools/desktop-test-server.sh start N        starts one on display :N, prints
#                                               the FA_DESKTOP_DISPLAY variable to export
#   tools/desktop-test-server.sh stop N         stops it
#   tools/desktop-test-server.sh check          starts one on a free display and stops it
#   tools/desktop-test-server.sh run CMD ARG... runs CMD on a desktop of its own
#                                               (a free display), stopped when CMD ends
# `run` is how the tests use it: each test has its own desktop, so tests that
# run at the same time never take the focus from each other. Without a
# desktop `run` exits with 77 (the tests' "skipped"), in CI (CI=true) with 1.
set -euo pipefail
action=${1:?start, stop, check or run}
SKIPPED=77

installed() { command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xprop >/dev/null; }

install() {
  local sudo
  sudo=$([ "$(id -u)" = 0 ] || echo sudo)
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    xvfb openbox x11-utils xauth >&2
}

# Waits up to 10 s for the command to succeed.
wait_for() {
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  return 1
}

wm_running() { DISPLAY=$1 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# Starts the X server and the window manager, their process ids and logs in
# DIR; DISPLAYNUM empty: the server takes a free display. Sets $display.
start_desktop() {
  local dir=$1 number=$2
  mkdir -p "$dir"
  : >"$dir/display"
  if [ -n "$number" ]; then
    Xvfb ":$number" -screen 0 1366x768x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    display=:$number
    wait_for xprop -display "$display" -root || { echo "Xvfb did not start on $display" >&2; return 1; }
  else
    # The server writes the display it took once it takes connections.
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    wait_for grep -q . "$dir/display" || { echo "Xvfb did not start" >&2; return 1; }
    display=:$(head -n1 "$dir/display")
  fi
  # The window manager keeps its cache and settings in the desktop's folder.
  DISPLAY=$display XDG_CACHE_HOME=$dir XDG_CONFIG_HOME=$dir openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  echo $! >"$dir/openbox.pid"
  wait_for wm_running "$display" || { echo "openbox did not start on $display" >&2; return 1; }
}

stop_desktop() {
  local dir=$1 pid
  for f in openbox xvfb; do
    [ -f "$dir/$f.pid" ] || continue
    pid=$(cat "$dir/$f.pid")
    kill "$pid" 2>/dev/null && for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    rm -f "$dir/$f.pid"
  done
}

case "$action" in
  start)
    number=${2:?display number}
    installed || install
    dir=/tmp/fa-desktop-$number
    stop_desktop "$dir"
    start_desktop "$dir" "$number" || { stop_desktop "$dir"; exit 1; }
    echo "export FA_DESKTOP_DISPLAY=$display"
    ;;
  stop)
    number=${2:?display number}
    stop_desktop "/tmp/fa-desktop-$number"
    rm -rf "/tmp/fa-desktop-$number"
    ;;
  check)
    installed || install
    dir=$(mktemp -d /tmp/fa-desktop.XXXXXX)
    trap 'stop_desktop "$dir"; rm -rf "$dir"' EXIT
    start_desktop "$dir" ""
    ;;
  run)
    shift
    [ $# -gt 0 ] || { echo "usage: $0 run CMD [ARG...]" >&2; exit 2; }
    unavailable() {
      echo "No desktop for the test: $1" >&2
      if [ "${CI:-}" = true ]; then exit 1; else exit $SKIPPED; fi
    }
    installed || unavailable "Xvfb, openbox or xprop is not installed (make deps installs them)"
    dir=$(mktemp -d /tmp/fa-desktop.XXXXXX)
    trap 'stop_desktop "$dir"; rm -rf "$dir"' EXIT
    # A start that fails (the window manager finding no display, at times) is
    # tried again on a fresh server.
    for try in 1 2 3; do
      start_desktop "$dir" "" && break
      stop_desktop "$dir"
      [ "$try" = 3 ] && unavailable "$(cat "$dir"/*.log 2>/dev/null | tail -n 5)"
    done
    env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@" &
    child=$!
    trap 'kill "$child" 2>/dev/null; exit 143' TERM INT
    status=0
    wait "$child" || status=$?
    # A test's own exit code 77 is a failure, not "skipped".
    [ "$status" = $SKIPPED ] && status=1
    exit "$status"
    ;;
  *) echo "usage: $0 start N | stop N | check | run CMD [ARG...]" >&2; exit 2 ;;
esac
