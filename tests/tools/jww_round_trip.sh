#!/bin/sh
# Opens a drawing, saves it as JWW, opens the saved file and compares the
# element counts of the two opens; prints ROUND-TRIP-OK when they agree and
# the saved file starts with the version-700 JWW magic.
# Usage: jww_round_trip.sh PROBE INPUT OUTPUT.jww
probe="$1"
input="$2"
output="$3"
rm -f "$output"
first=$("$probe" "$input" --save "$output") || { echo "SAVE-FAILED: $first"; exit 1; }
second=$("$probe" "$output") || { echo "REOPEN-FAILED: $second"; exit 1; }
counts_before=$(printf '%s' "$first" | grep -o '"counts":{[^}]*}')
counts_after=$(printf '%s' "$second" | grep -o '"counts":{[^}]*}')
magic=$(head -c 12 "$output" | od -An -tx1 | tr -d ' \n')
echo "before: $counts_before"
echo "after:  $counts_after"
if [ "$magic" != "4a7777446174612ebc020000" ]; then
  echo "BAD-MAGIC: $magic"
  exit 1
fi
if [ -n "$counts_before" ] && [ "$counts_before" = "$counts_after" ]; then
  echo "ROUND-TRIP-OK"
fi
