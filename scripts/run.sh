#!/usr/bin/env bash
# Builds the tool and starts it on the simulated hand. Without a display it
# runs on a virtual one (Xvfb); Ctrl-C ends the tool and the display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

virtual=""
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  n=99
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
  virtual=":${n}"
  echo "No display: the tool runs on the virtual display ${virtual} (Xvfb, 1920x1080); to look at it: import -display ${virtual} -window root /tmp/velk.png"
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

if [ -z "$virtual" ]; then
  exec "$root/build/Velk_hand_ui"
fi

xvfb_pid=""
tool_pid=""
stop() {
  trap - INT TERM EXIT
  [ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap 'stop; echo "Stopped."; exit 0' INT TERM
trap stop EXIT

Xvfb "$virtual" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  xdpyinfo -display "$virtual" >/dev/null 2>&1 && break
  sleep 0.1
done
echo "Running on ${virtual}; Ctrl-C ends it."
DISPLAY="$virtual" "$root/build/Velk_hand_ui" &
tool_pid=$!
# Closing the window ends the tool by force; that is its normal end.
wait "$tool_pid" || true
tool_pid=""
