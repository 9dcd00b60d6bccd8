#!/usr/bin/env bash
# What scripts/run.sh says when the tool ends (scripts/run_tool.sh): nothing
# for the tool's own forced end on close, one line on standard error with the
# exit status or signal for every other end, and the status passed on. Then
# scripts/run.sh itself without a display, the build left out and the tool
# replaced: each run on a virtual display of its own, two at once included,
# the tool started through start_tool, Ctrl-C, an Xvfb that fails and one
# that ends under the tool; and the build's jobs.
#   tests/test_run_script.sh CLOSE_CHILD
# CLOSE_CHILD is tests/helpers/close_child.cpp built: a copy of the tool that
# closes its window (and so ends itself) with "close".
set -uo pipefail
close_child="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
source "$root/scripts/run_tool.sh"

scratch="$(mktemp -d)"
# Runs of scripts/run.sh still going (each in a process group of its own) are
# ended as Ctrl-C would end them, which ends their tool and display too; an
# Xvfb of theirs seen running is ended should its run have left it.
runs=()
xvfbs=()
end_runs() {
  local pid
  for pid in "${runs[@]}"; do kill -INT -- "-$pid" 2>/dev/null; done
  for pid in "${runs[@]}"; do wait "$pid" 2>/dev/null; done
  for pid in "${xvfbs[@]}"; do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] && kill "$pid"
  done
}
trap 'end_runs; rm -rf "$scratch"' EXIT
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

# --- scripts/run.sh itself ---
# Nothing is installed or built (VELK_RUN_BUILD), and the tool's stand-in
# (VELK_RUN_TOOL) notes its process id, display and end mark, then becomes the
# close child, its output kept apart so that all a run prints is run.sh's own.
cat >"$scratch/tool" <<'END'
#!/bin/sh
echo "$$ ${DISPLAY:-} ${VELK_END_MARK:-}" >"$TOOL_NOTE.part"
mv "$TOOL_NOTE.part" "$TOOL_NOTE"
exec "$CLOSE_CHILD" "$TOOL_MODE" >"$TOOL_NOTE.log" 2>&1
END
chmod +x "$scratch/tool"

# start_run NAME MODE [VARIABLE=VALUE...]: starts scripts/run.sh in the
# background with no display, no build and the stand-in in MODE (close, stay),
# the variables given added to its environment, in a process group of its own
# (where Ctrl-C reaches it as from a terminal); its process id is in run_pid,
# its start (in SECONDS) in run_started, its output in $scratch/NAME.out and
# NAME.err.
start_run() {
  local name="$1" mode="$2"
  shift 2
  run_started=$SECONDS
  set -m
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u VELK_JOBS \
    VELK_RUN_BUILD=true VELK_RUN_TOOL="$scratch/tool" CLOSE_CHILD="$close_child" \
    TOOL_MODE="$mode" TOOL_NOTE="$scratch/$name.tool" "$@" \
    bash "$root/scripts/run.sh" >"$scratch/$name.out" 2>"$scratch/$name.err" &
  run_pid=$!
  set +m
  runs+=("$run_pid")
}

# end_of_run PID: waits (60 s at most) for that run's end; its status is then
# in run_status ("none" when it had to be stopped).
end_of_run() {
  local _
  for _ in $(seq 1 600); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    kill -INT -- "-$1" 2>/dev/null
    wait "$1" 2>/dev/null
    run_status="none"
  else
    run_status=0
    wait "$1" || run_status=$?
  fi
  # Its process id may be another's from now on.
  local left=() pid
  for pid in "${runs[@]}"; do [ "$pid" = "$1" ] || left+=("$pid"); done
  runs=("${left[@]}")
}

# within_a_minute FILE TEXT: waits (60 s at most) for TEXT in FILE.
within_a_minute() {
  local _
  for _ in $(seq 1 600); do
    grep -qF "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# display_of NAME: the display the run's first line names, empty unless that
# line is as promised (the display and how to look at it, into a picture named
# after that display).
display_of() {
  local line="^No display: the tool runs on the virtual display \(:\([0-9][0-9]*\)\) (Xvfb, 1920x1080);"
  line+=" to look at it: import -display \1 -window root /tmp/velk-\2\.png\$"
  sed -n "1s|$line|\1|p" "$scratch/$1.out"
}

# shown_again NAME DISPLAY: the run's line once the window is up names the
# same display and screenshot as its first line.
shown_again() {
  grep -qxF "The window is up on $2; to look at it: import -display $2 -window root /tmp/velk-${2#:}.png" \
    "$scratch/$1.out"
}

answers() { [ -n "$1" ] && xdpyinfo -display "$1" >/dev/null 2>&1; }

# xvfb_of PID: the process id of the Xvfb that run PID started.
xvfb_of() {
  local f pid comm state ppid rest
  for f in /proc/[0-9]*/stat; do
    read -r pid comm state ppid rest 2>/dev/null <"$f" || continue
    if [ "$ppid" = "$1" ] && [ "$comm" = "(Xvfb)" ]; then echo "$pid"; fi
  done
}

# serves PID DISPLAY: process PID listens on that display's socket.
serves() {
  local inode
  [ -n "$1" ] && [ -n "$2" ] || return 1
  for inode in $(awk -v path="/tmp/.X11-unix/X${2#:}" \
    '$8 == path || $8 == "@" path { print $7 }' /proc/net/unix); do
    ls -l "/proc/$1/fd" 2>/dev/null | grep -qF "socket:[$inode]" && return 0
  done
  return 1
}

# gone PID: no such process (any more).
gone() { [ -n "$1" ] && [ ! -e "/proc/$1" ]; }

# verdict NAME RUN...: ok unless problems names any; else the runs' output.
problems=""
verdict() {
  local name="$1" run
  shift
  if [ -n "$problems" ]; then
    echo "FAIL $name:$problems"
    for run in "$@"; do echo "  $run said: $(cat "$scratch/$run".{out,err} 2>/dev/null)"; done
    failed=1
  else
    echo "ok   $name"
  fi
  problems=""
}

# Two runs at once: two displays, each answered by its own Xvfb and with a
# screenshot file of its own, each tool on its run's display and started
# through start_tool (its end mark named).
start_run a stay
pid_a=$run_pid
start_run b stay
pid_b=$run_pid
for r in a b; do
  within_a_minute "$scratch/$r.out" "The window is up on" || problems+=" $r: no window within 60 s;"
done
display_a="$(display_of a)"
display_b="$(display_of b)"
[ -n "$display_a" ] && [ -n "$display_b" ] ||
  problems+=" a first line without its display and the screenshot file named after it;"
[ "$display_a" != "$display_b" ] || problems+=" both on the display '$display_a';"
shown_again a "$display_a" && shown_again b "$display_b" ||
  problems+=" the window's line not naming the first line's display and screenshot;"
read -r tool_a tool_display_a mark_a 2>/dev/null <"$scratch/a.tool"
read -r tool_b tool_display_b mark_b 2>/dev/null <"$scratch/b.tool"
[ "${tool_display_a:-}" = "$display_a" ] && [ "${tool_display_b:-}" = "$display_b" ] ||
  problems+=" the tools on '${tool_display_a:-}' and '${tool_display_b:-}';"
[ -n "${mark_a:-}" ] && [ -n "${mark_b:-}" ] || problems+=" a tool without VELK_END_MARK;"
answers "$display_a" && answers "$display_b" || problems+=" a display that does not answer;"
xvfb_a="$(xvfb_of "$pid_a")"
xvfb_b="$(xvfb_of "$pid_b")"
xvfbs+=($xvfb_a $xvfb_b)
serves "$xvfb_a" "$display_a" && serves "$xvfb_b" "$display_b" ||
  problems+=" a display not served by its run's own Xvfb;"
verdict "two runs at once" a b

# Ctrl-C ends the second run cleanly: its tool and its display end, the
# first run's do not.
kill -INT -- "-$pid_b"
end_of_run "$pid_b"
[ "$run_status" = 0 ] || problems+=" status $run_status (want 0);"
[ "$(tail -n 1 "$scratch/b.out")" = "Stopped." ] || problems+=" no 'Stopped.';"
[ ! -s "$scratch/b.err" ] || problems+=" it said '$(cat "$scratch/b.err")';"
gone "${tool_b:-}" || problems+=" its tool still runs;"
gone "$xvfb_b" || problems+=" its Xvfb still runs;"
serves "$xvfb_a" "$display_a" || problems+=" the other run's display ended with it;"
verdict "Ctrl-C" b

# The first run's tool killed from elsewhere: that end is reported and passed
# on, and its display ends.
[ -n "${tool_a:-}" ] && kill -KILL "$tool_a"
end_of_run "$pid_a"
[ "$run_status" = 137 ] || problems+=" status $run_status (want 137);"
[ "$(cat "$scratch/a.err")" = "Velk_hand_ui ended by signal 9 (KILL)." ] ||
  problems+=" it said '$(cat "$scratch/a.err")';"
gone "$xvfb_a" || problems+=" its Xvfb still runs;"
verdict "the run whose tool is killed from elsewhere" a

# The tool's own end on close says nothing: only a tool started through
# start_tool has the mark that tells that end from a SIGKILL from elsewhere.
start_run close close
end_of_run "$run_pid"
[ "$run_status" = 0 ] || problems+=" status $run_status (want 0);"
[ ! -s "$scratch/close.err" ] || problems+=" it said '$(cat "$scratch/close.err")';"
[ -n "$(display_of close)" ] || problems+=" a first line without its display;"
verdict "the own end on close" close

# Xvfb ending under the running tool (ended from elsewhere): the tool's end
# is reported and passed on, then that the display has ended; nothing of the
# run is left.
start_run lost stay
within_a_minute "$scratch/lost.out" "The window is up on" || problems+=" no window within 60 s;"
lost_display="$(display_of lost)"
lost_xvfb="$(xvfb_of "$run_pid")"
xvfbs+=($lost_xvfb)
read -r lost_tool _ 2>/dev/null <"$scratch/lost.tool"
if [ -n "$lost_xvfb" ]; then kill -TERM "$lost_xvfb"; else problems+=" no Xvfb of its own;"; fi
end_of_run "$run_pid"
case "$run_status" in 0 | none) problems+=" status $run_status (want the tool's failure);" ;; esac
{
  read -r said_tool
  read -r said_display
} <"$scratch/lost.err"
if [ "$run_status" = none ] || [ "$run_status" -le 128 ]; then
  tool_end="Velk_hand_ui ended with exit status $run_status."
else
  tool_end="Velk_hand_ui ended by signal $((run_status - 128)) ($(kill -l "$((run_status - 128))"))."
fi
[ "${said_tool:-}" = "$tool_end" ] &&
  [[ "${said_display:-}" =~ ^"The virtual display $lost_display (Xvfb) has ended (status "[0-9]+"); it said:"$ ]] ||
  problems+=" not the tool's end and then the display's;"
gone "${lost_tool:-}" || problems+=" its tool still runs;"
gone "$lost_xvfb" || problems+=" its Xvfb still runs;"
verdict "an Xvfb that ends under the tool" lost

# The build: VELK_JOBS caps its parallel jobs, all cores without it. The
# packages count as installed, and cmake only notes what it is asked; the
# tool runs headless.
mkdir "$scratch/building"
cat >"$scratch/building/dpkg-query" <<'END'
#!/bin/sh
echo "install ok installed"
END
cat >"$scratch/building/cmake" <<'END'
#!/bin/sh
echo "$*" >>"$CMAKE_NOTE"
END
chmod +x "$scratch/building/dpkg-query" "$scratch/building/cmake"
for jobs in 3 ""; do
  name="jobs${jobs:-_unset}"
  start_run "$name" close PATH="$scratch/building:$PATH" VELK_RUN_BUILD= ${jobs:+VELK_JOBS=$jobs} \
    CMAKE_NOTE="$scratch/$name.cmake" DISPLAY=:none QT_QPA_PLATFORM=offscreen
  end_of_run "$run_pid"
  [ "$run_status" = 0 ] || problems+=" status $run_status (want 0);"
  grep -qxF -- "--build $root/build --target Velk_hand_ui -j${jobs:-$(nproc)}" "$scratch/$name.cmake" ||
    problems+=" built with '$(grep -e --build "$scratch/$name.cmake")' (want -j${jobs:-$(nproc)});"
  verdict "the build's jobs, VELK_JOBS ${jobs:-unset}" "$name"
done

# An Xvfb that cannot start, and one that ends during the build: what it said
# is reported, no tool is started, and the run fails.
mkdir "$scratch/failing" "$scratch/ending"
cat >"$scratch/failing/Xvfb" <<'END'
#!/bin/sh
echo "(EE) a planted failure" >&2
exit 1
END
# This one gives a display number and runs until the build kills it.
cat >"$scratch/ending/Xvfb" <<'END'
#!/bin/sh
echo $$ >"$XVFB_PID.part"
mv "$XVFB_PID.part" "$XVFB_PID"
echo "(EE) a planted end" >&2
echo 4321 >&3
exec sleep 60
END
# The build: ends that Xvfb and returns once it is gone (30 s at most).
cat >"$scratch/ending/build" <<'END'
#!/bin/bash
pid="$(cat "$XVFB_PID")"
kill -KILL "$pid"
for _ in $(seq 1 300); do
  state="$(cut -d ' ' -f 3 "/proc/$pid/stat" 2>/dev/null)"
  [ -z "$state" ] || [ "$state" = Z ] && break
  sleep 0.1
done
END
chmod +x "$scratch/failing/Xvfb" "$scratch/ending/Xvfb" "$scratch/ending/build"
# failed_run NAME WORDS: the run NAME failed with WORDS of its Xvfb said, and
# started no tool. Its Xvfb has ended at once or in a build that returns at
# its end, so the run ends within seconds, not at its 30 s limit for a
# display number.
failed_run() {
  end_of_run "$run_pid"
  [ $((SECONDS - run_started)) -lt 10 ] || problems+=" it took $((SECONDS - run_started)) s (want under 10);"
  [ "$run_status" = 1 ] || problems+=" status $run_status (want 1);"
  grep -qF "$2" "$scratch/$1.err" || problems+=" Xvfb's words not said;"
  [ ! -e "$scratch/$1.tool" ] || problems+=" the tool was started;"
}
start_run failing stay PATH="$scratch/failing:$PATH"
failed_run failing "(EE) a planted failure"
verdict "an Xvfb that fails" failing
start_run ending stay PATH="$scratch/ending:$PATH" VELK_RUN_BUILD="$scratch/ending/build" \
  XVFB_PID="$scratch/ending/xvfb.pid"
failed_run ending "(EE) a planted end"
verdict "an Xvfb that ends during the build" ending

# Nothing is left of the runs' private folders.
left="$(ls -A "$TMPDIR")"
[ -z "$left" ] || { echo "FAIL left in the temporary folder: $left"; failed=1; }
exit "$failed"
