#!/usr/bin/env bash
# Builds the tool and starts it on the simulated hand.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --target Velk_hand_ui -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the tool under Xvfb (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$root/build/Velk_hand_ui"
fi
exec "$root/build/Velk_hand_ui"
