# Starting the tool and telling how it ended; sourced by scripts/run.sh (and
# by tests/test_run_script.sh, which runs scratch children through it).
#
# Closing the window ends the tool by force, SIGKILL to itself: that is its
# normal end and needs no word. Just before it, the tool creates the file
# VELK_END_MARK names (in a folder made here, for this run only), which tells
# that end apart from a SIGKILL from elsewhere (the out-of-memory killer, a
# kill -9). Every other end is reported on standard error.

tool_pid=""
tool_mark_dir=""

# start_tool PROGRAM [ARGUMENT...]: starts it in the background; its process
# id is in tool_pid.
start_tool() {
  tool_mark_dir="$(mktemp -d "${TMPDIR:-/tmp}/velk-run.XXXXXX")"
  VELK_END_MARK="$tool_mark_dir/own-end" "$@" &
  tool_pid=$!
}

# wait_tool: waits for the tool started by start_tool and reports its end
# unless it was its own forced end; returns its status (0 for that end).
wait_tool() {
  local status=0 own_end=""
  # The shell's own "Killed" notice is kept off the terminal.
  { wait "$tool_pid"; } 2>/dev/null || status=$?
  tool_pid=""
  if [ -e "$tool_mark_dir/own-end" ]; then own_end=yes; fi
  end_tool_mark
  if [ "$status" -eq 137 ] && [ -n "$own_end" ]; then
    return 0
  fi
  if [ "$status" -gt 128 ]; then
    echo "Velk_hand_ui ended by signal $((status - 128)) ($(kill -l "$((status - 128))" 2>/dev/null || echo '?'))." >&2
  else
    echo "Velk_hand_ui ended with exit status ${status}." >&2
  fi
  return "$status"
}

# end_tool_mark: removes the mark's folder (also when the run is stopped).
end_tool_mark() {
  if [ -n "$tool_mark_dir" ]; then rm -rf "$tool_mark_dir"; fi
  tool_mark_dir=""
}
