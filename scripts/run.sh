#!/usr/bin/env bash
# Builds the tool and starts it on the simulated hand. Without a display it
# runs on a virtual one of its own (Xvfb); Ctrl-C ends the tool and the display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# For tests/test_run_script.sh only: VELK_RUN_BUILD names a program run in
# place of installing the packages and building, VELK_RUN_TOOL one started in
# place of the tool.
tool="${VELK_RUN_TOOL:-$root/build/Velk_hand_ui}"
# start_tool, wait_tool: how the tool is started and how its end is told.
source "$root/scripts/run_tool.sh"
# start_display, display_up, stop_display: the virtual display.
source "$root/scripts/virtual_display.sh"

stop() {
  trap - INT TERM EXIT
  if [ -n "$tool_pid" ]; then
    kill "$tool_pid" 2>/dev/null || true
    { wait "$tool_pid"; } 2>/dev/null || true
  fi
  end_tool_mark
  stop_display
}
trap 'stop; echo "Stopped."; exit 0' INT TERM
trap stop EXIT

if [ -z "${VELK_RUN_BUILD:-}" ]; then "$root/scripts/install-deps.sh"; fi

virtual=""
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  start_display || exit 1
  virtual="$display"
  # The picture is named after the display, so that runs at once each keep
  # their own.
  screenshot="import -display ${virtual} -window root /tmp/velk-${virtual#:}.png"
  echo "No display: the tool runs on the virtual display ${virtual} (Xvfb, 1920x1080); to look at it: ${screenshot}"
  export DISPLAY="$virtual"
fi

# Qt wants a private runtime folder and says so on the terminal without one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
fi
if [ -n "${VELK_RUN_BUILD:-}" ]; then
  "$VELK_RUN_BUILD"
else
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  # VELK_JOBS caps the parallel jobs (a shared machine); all cores by default.
  cmake --build "$root/build" --target Velk_hand_ui -j"${VELK_JOBS:-$(nproc)}"
fi

if [ -n "$virtual" ]; then
  # The display has run through the build: the tool starts on it only if it
  # still does.
  display_up || exit 1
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
# An Xvfb that ends takes the tool with it, and Qt says only that the X11
# connection broke: say that the display ended, as during the build.
if [ -n "$virtual" ]; then display_lost || true; fi
exit "$status"
