#!/usr/bin/env bash
# A year of notes to one PDF, side by side: `orvanel-cli pdf` on twelve documents (each month
# with a three-line note in every day cell) against pcal writing the same notes as PostScript
# piped into ps2pdf. Runs each N times (default 10) and prints the median wall time of both,
# their ratio and the size of both PDFs.
#
#     bench/pdf_year.sh [BUILD] [RUNS]
#
# pcal and ghostscript are installed here, for this benchmark only (bench/packages.txt).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-10}"
year=2027

source "$root/scripts/lib.sh"
missing=()
while read -r pkg; do
  case "$pkg" in "" | \#*) continue ;; esac
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done <"$root/bench/packages.txt"
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing for this benchmark: ${missing[*]}"
  orv_sudo apt-get update -qq
  orv_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$folder"
"$build/bench/orvanel-bench-year" "$folder/docs" "$year"
docs=("$folder"/docs/*.qvf)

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
orvanel() { "$build/cli/orvanel-cli" pdf "${docs[@]}" -o "$folder/orvanel.pdf"; }
# The same year from one design and a recurring dates store.
range() {
  "$build/cli/orvanel-cli" pdf "$folder/docs/range/design.qvf" --months 12 \
    --recur "$folder/docs/range/QVRECUR.DAX" -o "$folder/range.pdf"
}
pcalpipe() { pcal -P letter -f "$folder/docs/pcal-notes.txt" 1 "$year" 12 | ps2pdf - "$folder/pcal.pdf"; }

ours=$(measure orvanel)
ranged=$(measure range)
theirs=$(measure pcalpipe)
size() { stat -c %s "$1"; }
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
echo "orvanel-cli pdf: ${ours} ms, $(pages "$folder/orvanel.pdf") pages, $(size "$folder/orvanel.pdf") bytes"
echo "one design + store: ${ranged} ms, $(pages "$folder/range.pdf") pages, $(size "$folder/range.pdf") bytes"
echo "pcal | ps2pdf:   ${theirs} ms, $(pages "$folder/pcal.pdf") pages, $(size "$folder/pcal.pdf") bytes"
echo "ratio (orvanel / pcal): $(awk "BEGIN {printf \"%.2f\", $ours / $theirs}")"
echo "ratio (design + store / pcal): $(awk "BEGIN {printf \"%.2f\", $ranged / $theirs}")"
