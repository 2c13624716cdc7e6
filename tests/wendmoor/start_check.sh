#!/bin/sh
# start_check.sh PROGRAM DRAWING HOME
# Starts the program on the drawing with its own empty configuration and
# data folders, checks after 5 s that it still runs and ends it by its
# process id.
program="$1"
drawing="$2"
home="$3"
rm -rf "$home"
mkdir -p "$home/config" "$home/data"
XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" "$program" "$drawing" &
pid=$!
sleep 5
if kill -0 "$pid" 2>/dev/null; then
  echo STILL-RUNNING
  kill "$pid"
  wait "$pid" 2>/dev/null
  exit 0
fi
wait "$pid"
echo "ENDED-EARLY status $?"
exit 1
