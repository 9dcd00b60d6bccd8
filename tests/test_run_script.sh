#!/usr/bin/env bash
# What scripts/run.sh says when the tool ends (scripts/run_tool.sh): nothing
# for the tool's own forced end on close, one line on standard error with the
# exit status or signal for every other end, and the status passed on.
#   tests/test_run_script.sh CLOSE_CHILD
# CLOSE_CHILD is tests/helpers/close_child.cpp built: a copy of the tool that
# closes its window (and so ends itself) with "close".
set -uo pipefail
close_child="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../scripts/run_tool.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The mark's folders go here, and nothing may be left of them.
export TMPDIR="$scratch/tmp"
mkdir "$TMPDIR"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

failed=0
# case_of NAME STATUS SAID COMMAND...: runs COMMAND as the tool (its own output
# dropped) and checks the status wait_tool gives and all it prints.
case_of() {
  local name="$1" want_status="$2" want_said="$3"
  shift 3
  local said status=0
  said="$({ start_tool sh -c 'exec "$@" >/dev/null 2>&1' child "$@"; wait_tool; } 2>&1)" || status=$?
  local left
  left="$(ls -A "$TMPDIR")"
  if [ "$status" != "$want_status" ] || [ "$said" != "$want_said" ] || [ -n "$left" ]; then
    echo "FAIL $name: status $status (want $want_status), said '$said' (want '$want_said')${left:+, left $left}"
    failed=1
  else
    echo "ok   $name"
  fi
}

case_of "own end on close" 0 "" "$close_child" close
case_of "SIGKILL from elsewhere" 137 "Velk_hand_ui ended by signal 9 (KILL)." sh -c 'kill -KILL $$'
case_of "SIGSEGV" 139 "Velk_hand_ui ended by signal 11 (SEGV)." sh -c 'ulimit -c 0; kill -SEGV $$'
case_of "SIGABRT" 134 "Velk_hand_ui ended by signal 6 (ABRT)." sh -c 'ulimit -c 0; kill -ABRT $$'
case_of "exit 0" 0 "Velk_hand_ui ended with exit status 0." true
case_of "exit 3" 3 "Velk_hand_ui ended with exit status 3." sh -c 'exit 3'
exit "$failed"
