#!/usr/bin/python3
"""Compare the holiday dates of orvanel-cli with Debian's python3-holidays, year by year.

A development-time check (CI does not run it): it needs `apt-get install python3-holidays`
and a built orvanel-cli. For each country and year it prints the dates only one side has.

    scripts/check-holidays.py build/cli/orvanel-cli [2025 2030]
"""
import datetime
import json
import subprocess
import sys

import holidays

COUNTRIES = ("US CA MX BR AR CL GB IE FR DE AT CH IT ES PT NL BE LU DK NO SE FI IS PL CZ SK "
             "HU RO BG GR HR SI EE LV LT UA AU NZ ZA JP IL TR IN EG SA").split()
# Names python3-holidays knows a country by, where it is not the code.
ALIASES = {"FR": "FRA", "GB": "England", "IN": "India"}
# Countries whose national days are few and whose regions hold the rest: compared by the
# region python3-holidays takes when none is given (ours, its keyword arguments).
REGIONS = {"CA": ("ON", {"prov": "ON"}), "AU": ("ACT", {"prov": "ACT"}), "GB": ("ENG", {})}


def ours(cli, cc, year):
    args = [cli, "holidays", "--country", cc, "--year", str(year)]
    if cc in REGIONS:
        args += ["--region", REGIONS[cc][0]]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return {datetime.date.fromisoformat(h["date"]): h["name"] for h in json.loads(out)["holidays"]}


def theirs(cc, year):
    name = ALIASES.get(cc, cc)
    cls = getattr(holidays, name, None)
    if cls is None:
        return None
    kwargs = dict(REGIONS.get(cc, (None, {}))[1])
    try:
        table = cls(years=[year], include_sundays=False, **kwargs)
    except TypeError:
        table = cls(years=[year], **kwargs)
    return {d: n for d, n in table.items() if d.year == year}


def main():
    cli = sys.argv[1]
    first, last = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (2025, 2030)
    summary = []
    for cc in COUNTRIES:
        exact, diffs = 0, []
        for year in range(first, last + 1):
            ref = theirs(cc, year)
            if ref is None:
                break
            mine = ours(cli, cc, year)
            only_ours = sorted(set(mine) - set(ref))
            only_theirs = sorted(set(ref) - set(mine))
            if not only_ours and not only_theirs:
                exact += 1
            for d in only_ours:
                diffs.append("  %s only ours:   %s" % (d, mine[d]))
            for d in only_theirs:
                diffs.append("  %s only theirs: %s" % (d, ref[d]))
        else:
            summary.append("%s: %d of %d years exact" % (cc, exact, last - first + 1))
            print(summary[-1])
            for line in diffs:
                print(line)
            continue
        summary.append("%s: not in python3-holidays %s" % (cc, holidays.__version__))
        print(summary[-1])
    print()
    print("\n".join(summary))


if __name__ == "__main__":
    main()
