#!/bin/sh
# Runs a command under a window manager on the X server in DISPLAY:
#   under-window-manager.sh WINDOW-MANAGER COMMAND [ARGS...]
# The command waits for the window manager itself; its exit status is ours.
wm="$1"
shift
"$wm" >/dev/null 2>&1 &
wm_pid=$!
"$@"
status=$?
kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
exit "$status"
