#!/usr/bin/env bash
# Starts the client, sends it a signal once it runs, and checks that it quits cleanly.
# Usage: client_stops_on_signal.sh CLIENT SIGNAL
set -u
client=$1
signal=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$client" --data-dir "$dir/data" --seconds 60 2>"$dir/log" &
pid=$!
for _ in $(seq 200); do
  grep -q "client: starting" "$dir/log" && break
  sleep 0.05
done
kill "-$signal" "$pid"
wait "$pid"
rc=$?
cat "$dir/log"
if [ "$rc" -ne 0 ]; then
  echo "client exited with $rc after SIG$signal" >&2
  exit 1
fi
grep -q "client: stopping after .* (SIG$signal)" "$dir/log" && grep -q "client: stopped cleanly" "$dir/log"
