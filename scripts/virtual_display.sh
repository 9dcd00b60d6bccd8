# The virtual display scripts/run.sh starts when there is none; sourced by it.
#
# Xvfb chooses the display number itself, one no other server holds, and
# writes it once it accepts connections (-displayfd): so two runs at once get
# two displays, and the number is this Xvfb's own. What Xvfb says is kept in a
# folder made here, for this run only, to tell why when it fails.

display=""
display_pid=""
display_dir=""

# start_display: starts Xvfb (1920x1080) in the background and waits for its
# number; then display is ":N" and display_pid its process id. If it does not
# come up, says why on standard error and returns 1.
start_display() {
  local number="" _
  display_dir="$(mktemp -d "${TMPDIR:-/tmp}/velk-xvfb.XXXXXX")" || return 1
  # There to be read at once, before Xvfb's own start has opened it.
  : >"$display_dir/number"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp \
    3>"$display_dir/number" >/dev/null 2>"$display_dir/errors" &
  display_pid=$!
  # A fraction of a second as a rule; the limit is for a machine under load.
  for _ in $(seq 1 600); do
    # The number is whole once its line has ended.
    if IFS= read -r number <"$display_dir/number"; then break; fi
    number=""
    kill -0 "$display_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$number" ]; then
    if kill -0 "$display_pid" 2>/dev/null; then
      echo "The virtual display (Xvfb) gave no display number within 30 s." >&2
    else
      display_ended
    fi
    stop_display
    return 1
  fi
  display=":$number"
  display_up && return 0
  stop_display
  return 1
}

# display_up: returns 0 while the Xvfb of start_display runs; once it has
# ended, says so with what Xvfb said, and returns 1.
display_up() {
  kill -0 "$display_pid" 2>/dev/null && return 0
  display_ended
  return 1
}

# display_lost: after the tool has ended, tells whether its display ended
# under it: once the Xvfb of start_display has ended, says so as display_up
# does and returns 0; returns 1 as soon as the display answers. An Xvfb that
# is ending closes its connections, and so ends the tool, a moment before it
# exits: it is given 5 s for that.
display_lost() {
  local _
  for _ in $(seq 1 50); do
    if ! kill -0 "$display_pid" 2>/dev/null; then
      display_ended
      return 0
    fi
    xwininfo -display "$display" -root >/dev/null 2>&1 && return 1
    sleep 0.1
  done
  return 1
}

display_ended() {
  local status=0
  { wait "$display_pid"; } 2>/dev/null || status=$?
  echo "The virtual display${display:+ $display} (Xvfb) has ended (status ${status}); it said:" >&2
  if [ -s "$display_dir/errors" ]; then
    sed 's/^/  /' "$display_dir/errors" >&2
  else
    echo "  nothing." >&2
  fi
}

# stop_display: ends that Xvfb, if it still runs, and removes the folder.
stop_display() {
  if [ -n "$display_pid" ]; then
    kill "$display_pid" 2>/dev/null || true
    { wait "$display_pid"; } 2>/dev/null || true
  fi
  display_pid=""
  if [ -n "$display_dir" ]; then rm -rf "$display_dir"; fi
  display_dir=""
}
