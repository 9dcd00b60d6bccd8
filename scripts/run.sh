#!/usr/bin/env bash
# Builds the tool and starts it on the simulated hand. Without a display it
# runs on a virtual one (Xvfb); Ctrl-C ends the tool and the display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tool="$root/build/Velk_hand_ui"
# start_tool, wait_tool: how the tool is started and how its end is told.
source "$root/scripts/run_tool.sh"

virtual=""
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  n=99
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
  virtual=":${n}"
  screenshot="import -display ${virtual} -window root /tmp/velk.png"
  echo "No display: the tool runs on the virtual display ${virtual} (Xvfb, 1920x1080); to look at it: ${screenshot}"
fi

"$root/scripts/install-deps.sh"
# Qt wants a private runtime folder and says so on the terminal without one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --target Velk_hand_ui -j"$(nproc)"

xvfb_pid=""
stop() {
  trap - INT TERM EXIT
  [ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  { wait; } 2>/dev/null || true
  end_tool_mark
}
trap 'stop; echo "Stopped."; exit 0' INT TERM
trap stop EXIT

if [ -n "$virtual" ]; then
  Xvfb "$virtual" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    xdpyinfo -display "$virtual" >/dev/null 2>&1 && break
    sleep 0.1
  done
  export DISPLAY="$virtual"
  echo "Starting on ${virtual}; Ctrl-C ends it."
fi

start_tool "$tool"

if [ -n "$virtual" ]; then
  # The first line has scrolled away under the build output by now: say it
  # again once the window is there.
  while kill -0 "$tool_pid" 2>/dev/null; do
    if xwininfo -display "$virtual" -root -tree 2>/dev/null | grep -q '"Velk_ui_mainwindow"'; then
      echo "The window is up on ${virtual}; to look at it: ${screenshot}"
      break
    fi
    sleep 0.2
  done
fi

# Closing the window ends the tool by force: that needs no word; any other
# end is reported (scripts/run_tool.sh).
status=0
wait_tool || status=$?
exit "$status"
