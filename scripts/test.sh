#!/usr/bin/env bash
# Builds everything and runs every test headless.
#   scripts/test.sh            normal build, then the same suite under ASan+UBSan
#                              and under TSan (what CI runs)
#   scripts/test.sh normal     normal build only
#   scripts/test.sh address    ASan+UBSan build only
#   scripts/test.sh thread     TSan build only
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
# VELK_JOBS caps the parallel jobs (a shared machine); all cores by default.
jobs="${VELK_JOBS:-$(nproc)}"

run_suite() {
  local kind="$1" dir="$2"
  shift 2
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELK_WERROR=ON "$@"
  cmake --build "$dir" -j"$jobs"
  echo "== tests ($kind) =="
  # A build that finds no test is a broken build, not a green one.
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs"
}

normal() { run_suite normal "$root/build"; }
address() {
  ASAN_OPTIONS="detect_leaks=0:halt_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    run_suite "asan+ubsan" "$root/build-asan" -DVELK_SANITIZE=address -DVELK_BUILD_BENCH=OFF
}
thread() {
  # Every test: each one that builds the window starts its threads.
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp" \
    run_suite tsan "$root/build-tsan" -DVELK_SANITIZE=thread -DVELK_BUILD_BENCH=OFF
}

what="${1:-all}"
case "$what" in
  normal) normal ;;
  address) address ;;
  thread) thread ;;
  all) normal; address; thread ;;
  *) echo "usage: $0 [all|normal|address|thread]" >&2; exit 2 ;;
esac
