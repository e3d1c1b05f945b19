#!/usr/bin/env bash
# A year of notes to one PDF, side by side: `orvanel-cli pdf` on twelve documents (each month
# with a three-line note in every day cell) against pcal writing the same notes as PostScript
# piped into ps2pdf. Runs each N times (default 10) and prints the median wall time of both,
# their ratio and the size of both PDFs. The same year is also printed from one design with a
# recurring dates store and an event file (pcal gets the events as dated notes too).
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

# An event file for the year from one design: a weekly evening event, a monthly all-day one, a
# birthday and a cancelled meeting (left out). pcal gets the same lines as dated notes.
cat >"$folder/docs/range/family.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//bench//year//EN
BEGIN:VEVENT
UID:choir@bench
DTSTAMP:${year}0101T000000Z
DTSTART:${year}0105T190000
DTEND:${year}0105T210000
RRULE:FREQ=WEEKLY;BYDAY=TU
SUMMARY:Choir
END:VEVENT
BEGIN:VEVENT
UID:rent@bench
DTSTAMP:${year}0101T000000Z
DTSTART;VALUE=DATE:${year}0115
RRULE:FREQ=MONTHLY;BYMONTHDAY=15
SUMMARY:Rent due
END:VEVENT
BEGIN:VEVENT
UID:birthday@bench
DTSTAMP:${year}0101T000000Z
DTSTART;VALUE=DATE:${year}0614
RRULE:FREQ=YEARLY
SUMMARY:Anna's birthday
END:VEVENT
BEGIN:VEVENT
UID:cancelled@bench
DTSTAMP:${year}0101T000000Z
DTSTART:${year}0310T090000
DTEND:${year}0310T100000
STATUS:CANCELLED
SUMMARY:Cancelled meeting
END:VEVENT
END:VCALENDAR
ICS
{
  for day in $(seq 0 365); do
    d=$(date -d "$year-01-01 + $day days" +%Y-%m-%d)
    [ "${d:0:4}" = "$year" ] || continue
    md="${d:5:2}/${d:8:2}"
    [ "$(date -d "$d" +%u)" = 2 ] && echo "$md 19:00 Choir"
    [ "${d:8:2}" = 15 ] && echo "$md Rent due"
    [ "$md" = "06/14" ] && echo "$md Anna's birthday"
  done
} >>"$folder/docs/pcal-notes.txt"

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
    --recur "$folder/docs/range/QVRECUR.DAX" --events "$folder/docs/range/family.ics" \
    -o "$folder/range.pdf"
}
pcalpipe() { pcal -P letter -f "$folder/docs/pcal-notes.txt" 1 "$year" 12 | ps2pdf - "$folder/pcal.pdf"; }

ours=$(measure orvanel)
ranged=$(measure range)
theirs=$(measure pcalpipe)
size() { stat -c %s "$1"; }
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
echo "orvanel-cli pdf: ${ours} ms, $(pages "$folder/orvanel.pdf") pages, $(size "$folder/orvanel.pdf") bytes"
echo "one design + store + events: ${ranged} ms, $(pages "$folder/range.pdf") pages, $(size "$folder/range.pdf") bytes"
echo "pcal | ps2pdf:   ${theirs} ms, $(pages "$folder/pcal.pdf") pages, $(size "$folder/pcal.pdf") bytes"
echo "ratio (orvanel / pcal): $(awk "BEGIN {printf \"%.2f\", $ours / $theirs}")"
echo "ratio (design + store + events / pcal): $(awk "BEGIN {printf \"%.2f\", $ranged / $theirs}")"
