#!/bin/sh
# Renders the gallery: every layout of the start-up style at zoom 0.6 for January 1998 (the day
# planners on Monday the 5th), and the start-up page with notes at zoom 1.0 and 0.6.
# usage: docs/gallery/render.sh [path/to/orvanel-cli]
set -e
cli=${1:-build/cli/orvanel-cli}
out=$(dirname "$0")
set -- full-portrait full-landscape minis-in-title minis-in-title-landscape \
    six-before-six-after six-before-six-after-landscape twelve-after twelve-after-landscape \
    sheet-6 sheet-6-landscape sheet-12 sheet-12-landscape sheet-24 sheet-24-landscape \
    sheet-48 sheet-48-landscape sheet-60 sheet-60-landscape week two-weeks day-10 day-15
i=0
for name in "$@"; do
    "$cli" render -o "$out/$(printf %02d $i)-$name.png" --startup --layout $i --reset-mini-fonts \
        --month 1 --year 1998 --day 5 --zoom 0.6 >/dev/null
    i=$((i + 1))
done
"$cli" render -o "$out/default.png" --startup --month 1 --year 1998 --sample-notes >/dev/null
"$cli" render -o "$out/default-zoom60.png" --startup --month 1 --year 1998 --sample-notes \
    --zoom 0.6 >/dev/null
