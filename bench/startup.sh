#!/usr/bin/env bash
# Start-up time, side by side: Orvanel from launch to its first painted window against a bare
# Qt Widgets program showing an empty window. Runs each N times (default 10) and prints the
# median of both and their ratio. Uses the display in DISPLAY, else the offscreen platform.
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
runs="${2:-10}"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
export ORV_QUIT_AFTER_FIRST_PAINT=1
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
# A fresh user: no stored settings, no recent document.
export HOME="$folder" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" XDG_RUNTIME_DIR="$folder"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
measure() {
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000))
  done | median
}
bare=$(measure "$build/bench/orvanel-bare-start")
app=$(measure "$build/shell/orvanel")
echo "bare Qt window: ${bare} ms, Orvanel: ${app} ms, ratio: $(awk "BEGIN {printf \"%.2f\", $app / $bare}")"
