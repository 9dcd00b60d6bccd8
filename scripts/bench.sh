#!/usr/bin/env bash
# Builds the tool and runs every benchmark program (build/bench/bench_*), each
# printing its figures beside what they are compared with and their targets.
# Short settings by default: a 5 s soak and about 0.1 s per Google Benchmark
# case. VELK_SOAK_SECONDS=60 gives the full soak; BENCHMARK_MIN_TIME sets the
# time per case; arguments are passed to every program (for example
# --benchmark_filter=...).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j6
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export VELK_SOAK_SECONDS="${VELK_SOAK_SECONDS:-5}"
export BENCHMARK_MIN_TIME="${BENCHMARK_MIN_TIME:-0.1}"

failed=()
ran=0
for program in "$build"/bench/bench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name="$(basename "$program")"
  echo "=== $name"
  ran=$((ran + 1))
  "$program" "$@" || failed+=("$name")
done
if [ "$ran" -eq 0 ]; then
  echo "no benchmark programs in $build/bench (Google Benchmark not installed?)" >&2
  exit 1
fi
echo "=== $ran benchmark programs run"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
