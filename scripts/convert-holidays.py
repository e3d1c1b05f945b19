#!/usr/bin/python3
"""Make data/holidays/*.txt from the holiday data of the npm package date-holidays.

Run at development time only (the program never fetches anything):

    cd /tmp && npm pack date-holidays && tar xzf date-holidays-*.tgz
    scripts/convert-holidays.py /tmp/package data/holidays

The package's data are ISC AND CC-BY-SA-4.0; the converted files keep CC-BY-SA-4.0 and say so
in their header. Only public holidays are kept (no observances, bank or school days). The
rules are rewritten into the grammar that holidays/rules.h reads; a rule this grammar cannot
say is left out and reported here.
"""
import json
import re
import sys
from pathlib import Path

import yaml

COUNTRIES = ("US CA MX BR AR CL GB IE FR DE AT CH IT ES PT NL BE LU DK NO SE FI IS PL CZ SK "
             "HU RO BG GR HR SI EE LV LT UA AU NZ ZA JP IL TR IN EG SA").split()
# Countries whose first-level regions are written too.
WITH_REGIONS = {"DE", "CH", "ES", "US", "CA", "AU", "GB"}

WEEKDAYS = "monday tuesday wednesday thursday friday saturday sunday".split()
MONTHS = ("january february march april may june july august september october november "
          "december").split()


# The language of the local names where the package lists English first.
LOCAL_LANGUAGE = {"IN": "hi"}
# Countries of which only some public holidays are national ones: the keys kept, and why.
NATIONAL_ONLY = {
    "IN": (("01-26", "08-15", "10-02"),
           "only the three national holidays; the other gazetted holidays differ by state"),
}
# Said in the header of a country's file.
NOTES = {
    "TR": "Islamic dates are computed by the Umm al-Qura calendar; the dates the Diyanet\n"
          "#   announces can differ by a day. The half-day eves (arife) are not listed.",
    "EG": "Islamic dates are computed by the Umm al-Qura calendar; Egypt announces them after\n"
          "#   sighting the moon, so they can differ by a day, and holidays are often moved to\n"
          "#   a Thursday or Sunday by decree.",
    "SA": "Islamic dates are computed by the Umm al-Qura calendar; the announced dates follow\n"
          "#   the sighting of the moon and can differ by a day.",
    "IL": "Holidays start at the preceding sunset; the dates listed are the days themselves.",
    "JP": "The equinox days are computed (Meeus, Astronomical Algorithms, ch. 27, in Japan\n"
          "#   Standard Time); the Cabinet Office announces them in February of the year before.",
}

# Where the package's data differ from the law, checked against the public record (see
# scripts/check-holidays.py): key -> value replaced or added, with the reason in the file.
CORRECTIONS = {
    "US": [("11-11", {"_name": "11-11",
                      "rule": "11-11 and if sunday then next monday if saturday then previous "
                              "friday"},
            "Veterans Day is observed on the Friday or Monday next to a weekend (5 U.S.C. 6103)")],
    "BG": [("12-26", {"_name": "12-26"}, "26 December is a public holiday (Labour Code, art. 154)"),
           ("orthodox -1", {"name": {"en": "Holy Saturday", "bg": "Велика събота"}},
            "Holy Saturday is a public holiday (Labour Code, art. 154)")],
    "IS": [("thursday after 04-18", {"_name": "First Day of Summer",
                                     "rule": "thursday from 04-19"},
            "the first day of summer is the Thursday from 19 to 25 April")],
    "JP": [("09-21 if 09-20 and 09-22 is public holiday",
            {"name": {"en": "Citizens’ Holiday", "jp": "国民の休日"}},
            "a day between two holidays is a holiday (Public Holiday Act, art. 3); in September "
            "that can be the 21st too, as in 2032")],
    "IN": [("08-15", {"name": {"en": "Independence Day", "hi": "स्वतंत्रता दिवस"}},
            "the package lacks the Hindi name")],
    "IL": [("5 Iyyar if Friday,Saturday then previous Thursday if Monday then next Tuesday",
            {"active": [{"from": "2004-01-01"}]},
            "Independence Day moves off a Monday since 2004 only"),
           ("5 Iyyar if Friday,Saturday then previous Thursday",
            {"name": {"en": "Independence Day (Yom HaAtzmaut)", "he": "יום העצמאות"},
             "active": [{"to": "2004-01-01"}]},
            "before 2004 it moved off Friday and Saturday only"),
           ("2022-11-01", {"name": {"en": "Election Day", "he": "יום הבחירות"}},
            "the Knesset election of 1 November 2022 was a day off as well")],
    "SA": [("30 Ramadan P4D", {"rule": "islamic 29 ramadan 1 days 4"},
            "Eid al-Fitr is the four days after 29 Ramadan (Labour Law regulations), whether "
            "or not Ramadan has a 30th day")],
}
HEBREW_MONTHS = {"cheshvan": "heshvan", "shvat": "shevat", "adarii": "adar", "adari": "adar-i",
                 "iyyar": "iyar"}


class Skip(Exception):
    pass


def normalise_rule(key, value):
    """Our rule text for one date-holidays key, or Skip."""
    if isinstance(value, dict) and value.get("rule"):
        key = value["rule"]
    r = key.strip()
    r = re.sub(r"\s*#\d+$", "", r)                          # "#1": only tells keys apart
    r = re.sub(r"\s+if \w+ then 00:00", "", r)               # a time change, not a date change
    r = re.sub(r"\s+\d\d:\d\d", "", r)                       # start times
    r = re.sub(r"\s+P(\d+)DT?", lambda m: " days " + m.group(1), r)   # a holiday of n days
    # Hours: a holiday that starts at noon of its eve; the whole days are the public ones.
    r = re.sub(r"\s+PT(\d+)H", lambda m: " days %d" % (int(m.group(1)) // 24), r)
    r = r.lower()
    r = re.sub(r"\s*,\s*", ",", r)                           # weekday lists: "saturday,sunday"
    r = re.sub(r"prior to (\d{4})", lambda m: "until %d" % (int(m.group(1)) - 1), r)
    r = re.sub(r"\s+and (until|since)", r" \1", r)          # "since 1980 and prior to 2014"
    r = re.sub(r"\b(cheshvan|shvat|adarii|adari|iyyar)\b", lambda m: HEBREW_MONTHS[m.group(1)], r)
    r = re.sub(r"^(substitutes )?(march|september) equinox in ([+-]\d\d:\d\d)",
               r"\1equinox \2 \3", r)
    # Japan's citizens' holiday: a day between two holidays.
    between = re.match(r"^(\d\d)-(\d\d) if (\d\d)-(\d\d) and (\d\d)-(\d\d) is public holiday$", r)
    if between:
        m1, d1, m2, d2, m3, d3 = map(int, between.groups())
        if not (m1 == m2 == m3 and d2 == d1 - 1 and d3 == d1 + 1):
            raise Skip("unsupported condition")
        r = "%02d-%02d if between holidays" % (m1, d1)
    other = re.match(r"^(\d+) (muharram|safar|rabi al-awwal|rabi al-thani|jumada al-awwal|"
                     r"jumada al-thani|rajab|shaban|ramadan|shawwal|dhu al-qidah|dhu al-hijjah|"
                     r"tishrei|heshvan|kislev|tevet|shevat|adar|nisan|iyar|sivan|tamuz|av|elul)"
                     r"\b(.*)$", r)
    if other:
        month = other.group(2).replace(" ", "-")
        calendar = "islamic" if "-" in month or month in (
            "muharram", "safar", "rajab", "shaban", "ramadan", "shawwal") else "hebrew"
        r = "%s %s %s%s" % (calendar, other.group(1), month, other.group(3))
    elif not re.match(r"^(substitutes )?(islamic|hebrew|equinox) ", r) and re.search(
            r"solstice|equinox|hebrew|islamic|chinese|jalaali|lunar|bengali|tibetan", r):
        raise Skip("astronomical or other-calendar date")
    if " or " in r or re.search(r"if is \w+ holiday", r):
        raise Skip("unsupported condition")
    # "substitutes X and if ...": the day itself and its substitute (ours yields only the
    # moved day after "substitutes").
    if r.startswith("substitutes ") and " and if " in r:
        r = r[len("substitutes "):]
    # "1st monday before 06-01" and "monday before 06-01" are the same rule.
    r = re.sub(r"^1st (\w+day) (before|after) ", r"\1 \2 ", r)
    # "after" a day of the calendar counts that day itself in date-holidays ("saturday after
    # 06-20" is Midsummer Day, 20 to 26 June): that is "from" in our grammar.
    r = re.sub(r"(\w+day) after (\d\d-\d\d|january|february|march|april|may|june|july|august|"
               r"september|october|november|december)\b", r"\1 from \2", r)
    if isinstance(value, dict):
        for d in value.get("disable") or []:
            r += " disable %s" % str(d)[:10]
        for d in value.get("enable") or []:
            r += " enable %s" % str(d)[:10]
        active = value.get("active")
        if active:   # one rule per period in force
            rules = []
            for a in active:
                period = r
                if "from" in a:
                    period += " since %s" % str(a["from"])[:4]
                if "to" in a:
                    to = str(a["to"])
                    year = int(to[:4])
                    period += " until %d" % (year - 1 if to[5:10] in ("", "01-01") else year)
                rules.append(period)
            return rules
    return [r]


class Names:
    def __init__(self, path):
        self.names = yaml.safe_load(path.read_text(encoding="utf-8"))["names"]

    def get(self, value, langs):
        table = {}
        if value.get("_name"):
            ref = self.names.get(value["_name"])
            if ref:
                table.update(ref.get("name") or {})
        own = value.get("name") or {}
        if isinstance(own, str):   # one name for every language
            return own
        table.update(own)
        for lang in langs:
            for cand in (lang, lang.split("-")[0]):
                if table.get(cand):
                    return str(table[cand])
        return None


def pick(names, value, lang):
    # English-speaking countries keep their own spelling ("Labor Day" in en-us).
    en = names.get(value, [lang, "en"] if lang.startswith("en") else ["en"]) or names.get(value, [lang])
    local = names.get(value, [lang, "en"])
    if en is None or local is None:
        raise Skip("no name")
    return en, local


def clean(text):
    return " ".join(str(text).replace("|", "/").replace("’", "'").split())


def days_of(days, inherited=None):
    """The public days of one level as {key: value}, over the inherited ones."""
    out = dict(inherited or {})
    for key, value in (days or {}).items():
        key = str(key)
        if value is False:
            out.pop(key, None)
            continue
        if not isinstance(value, dict):
            continue
        if value.get("type", "public") != "public":
            out.pop(key, None)
            continue
        if key in out:   # a region's own entry for a national rule replaces it
            merged = dict(out[key])
            merged.update(value)
            value = merged
        out[key] = value
    return out


def lines_for(days, names, lang, where, skipped):
    lines = []
    for key, value in days.items():
        try:
            rules = normalise_rule(key, value)
            en, local = pick(names, value, lang)
        except Skip as e:
            skipped.append("%s: %r: %s" % (where, key, e))
            continue
        for rule in rules:
            lines.append("holiday %s | %s | %s" % (rule, clean(en), clean(local)))
    return lines


def convert(pkg, out_dir):
    data = json.loads((pkg / "data" / "holidays.json").read_text(encoding="utf-8"))["holidays"]
    version = json.loads((pkg / "package.json").read_text(encoding="utf-8"))["version"]
    names = Names(pkg / "data" / "names.yaml")
    substitute = names.names.get("substitutes", {}).get("name", {})
    skipped = []
    out_dir.mkdir(parents=True, exist_ok=True)
    for cc in COUNTRIES:
        c = data[cc]
        lang = LOCAL_LANGUAGE.get(cc, c["langs"][0])
        base = lang.split("-")[0]
        iso = {"cz": "cs", "jp": "ja"}.get(base, base)   # the package's own codes, as ISO 639-1
        cname = c.get("names", {})
        header = [
            "# Public holidays of %s (%s)" % (cname.get("en", cc), cc),
            "# Source: the npm package date-holidays %s, data/countries/%s.yaml" % (version, cc),
            "#   (https://github.com/commenthol/date-holidays), whose data are licensed",
            "#   ISC AND CC-BY-SA-4.0. This file is licensed CC-BY-SA-4.0 as well.",
            "# Made by scripts/convert-holidays.py: public holidays only, rules rewritten into",
            "#   Orvanel's holiday rule grammar. Do not edit by hand; change the script.",
            "country %s | %s | %s" % (cc, clean(cname.get("en", cc)),
                                     clean(cname.get(lang) or cname.get(base) or cname.get("en", cc))),
            "language %s" % iso,
            "substitute | substitute day | %s" % clean(substitute.get(lang) or substitute.get(base)
                                                      or "substitute day"),
        ]
        days = dict(c.get("days") or {})
        if cc in NOTES:
            header.insert(6, "# Note: " + NOTES[cc])
        if cc in NATIONAL_ONLY:
            keep, why = NATIONAL_ONLY[cc]
            days = {k: v for k, v in days.items() if str(k) in keep}
            header.insert(6, "# Kept here: %s." % why)
        for key, value, why in CORRECTIONS.get(cc, []):
            days[key] = dict(days.get(key) or {}, type="public", **value)
            header.insert(6, "# Corrected here: %s: %s." % (key, why))
        national = days_of(days)
        body = lines_for(national, names, lang, cc, skipped)
        if cc in WITH_REGIONS:
            for rc, r in sorted((c.get("states") or c.get("regions") or {}).items()):
                rname = r.get("names", {}) or {}
                title = rname.get("en") or r.get("name") or rc
                local = rname.get(lang) or rname.get(base) or r.get("name") or title
                body.append("")
                body.append("region %s | %s | %s" % (rc, clean(title), clean(local)))
                body += lines_for(days_of(r.get("days"), national), names, lang,
                                  "%s-%s" % (cc, rc), skipped)
        (out_dir / ("%s.txt" % cc)).write_text("\n".join(header + [""] + body) + "\n",
                                                 encoding="utf-8")
    for s in skipped:
        print("skipped", s, file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: convert-holidays.py PACKAGE_DIR OUT_DIR")
    convert(Path(sys.argv[1]), Path(sys.argv[2]))
