#!/bin/sh
# start_check.sh PROGRAM DRAWING HOME
# Starts the program on the drawing with its own empty configuration and
# data folders and has it report what it shows a few seconds later
# (WENDMOOR_STATE_REPORT). Passes, printing SHOWS-DRAWING, when the main
# window is shown with a drawing window titled with the drawing's file name
# and no message box or other dialog is open. Ends the program by its
# process id.
program="$1"
drawing="$2"
home="$3"
rm -rf "$home"
mkdir -p "$home/config" "$home/data"
report="$home/state.txt"
WENDMOOR_STATE_REPORT="$report" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  "$program" "$drawing" &
pid=$!
# The report comes about 3 s after the start; a loaded machine may take longer.
tries=0
while [ ! -s "$report" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "ENDED-EARLY status $?"
    exit 1
  fi
  tries=$((tries + 1))
  if [ "$tries" -gt 240 ]; then
    echo "NO-REPORT"
    kill "$pid"
    wait "$pid" 2>/dev/null
    exit 1
  fi
  sleep 0.5
done
cat "$report"
status=0
if ! grep -qx "main-window: shown" "$report"; then
  echo "MAIN-WINDOW-NOT-SHOWN"
  status=1
fi
if ! grep -qxF "drawing: $(basename "$drawing")" "$report"; then
  echo "DRAWING-NOT-SHOWN"
  status=1
fi
if grep -q "^message-box: \|^dialog: " "$report"; then
  echo "BOX-OPEN"
  status=1
fi
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  echo "ENDED-EARLY status $?"
  status=1
fi
if [ "$status" -eq 0 ]; then
  echo "SHOWS-DRAWING"
fi
exit "$status"
