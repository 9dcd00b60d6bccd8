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
# check NAME STATUS SAID WANT_STATUS WANT_SAID: the status wait_tool gave and
# all it printed against what is wanted; no mark folder may be left.
check() {
  local left
  left="$(ls -A "$TMPDIR")"
  if [ "$2" != "$4" ] || [ "$3" != "$5" ] || [ -n "$left" ]; then
    echo "FAIL $1: status $2 (want $4), said '$3' (want '$5')${left:+, left $left}"
    failed=1
  else
    echo "ok   $1"
  fi
}

# case_of NAME WANT_STATUS WANT_SAID COMMAND...: runs COMMAND as the tool, its
# own output dropped.
case_of() {
  local name="$1" want_status="$2" want_said="$3" said status=0
  shift 3
  said="$({ start_tool sh -c 'exec "$@" >/dev/null 2>&1' child "$@"; wait_tool; } 2>&1)" || status=$?
  check "$name" "$status" "$said" "$want_status" "$want_said"
}

case_of "own end on close" 0 "" "$close_child" close
case_of "SIGKILL" 137 "Velk_hand_ui ended by signal 9 (KILL)." sh -c 'kill -KILL $$'
case_of "SIGSEGV" 139 "Velk_hand_ui ended by signal 11 (SEGV)." sh -c 'ulimit -c 0; kill -SEGV $$'
case_of "SIGABRT" 134 "Velk_hand_ui ended by signal 6 (ABRT)." sh -c 'ulimit -c 0; kill -ABRT $$'
case_of "exit 0" 0 "Velk_hand_ui ended with exit status 0." true
case_of "exit 3" 3 "Velk_hand_ui ended with exit status 3." sh -c 'exit 3'

# The tool itself, up with its window, killed from elsewhere (as the
# out-of-memory killer would): it left no mark, so that end is reported.
ready="$scratch/ready"
status=0
said="$({
  start_tool sh -c 'exec "$@" >"$0" 2>/dev/null' "$ready" "$close_child" stay
  for _ in $(seq 1 600); do
    grep -q ready "$ready" 2>/dev/null && break
    sleep 0.1
  done
  kill -KILL "$tool_pid"
  wait_tool
} 2>&1)" || status=$?
check "the tool killed from elsewhere" "$status" "$said" 137 "Velk_hand_ui ended by signal 9 (KILL)."
exit "$failed"
