#!/usr/bin/env python3
"""Writes dates_reference.csv: calendar dates, their day numbers and their
texts, for the tests of common/dates.

Run by hand after changing a case:   python3 tests/data/make_dates_reference.py
(never at build time; the CSV is committed).

Method (independent of Qt's QDate): day numbers count days from 30 December
1899 (day 0) in the proleptic Gregorian calendar, computed here from the
Gregorian rules by hand (days of the years and months before the date) and
cross-checked with Python's datetime ordinals; the time of day is the fraction
seconds / 86400, written with 17 significant digits. Texts use the US English
month abbreviations and the pictures the program shows:
  long      "mmm d, yyyy"        Mar 4, 2021
  short     "m/d/yy"             3/4/21
  mmddyy    "mm/dd/yy"           03/04/21
  mmddyyyy  "mm/dd/yyyy"         03/04/2021
  iso       "yyyy-mm-dd"
  stamp     "yyyy-mm-dd_hh-mm-ss"
  time12    "h:mm AM/PM", empty at midnight itself
short_reads_as is the day number that the short text reads back as: its
two-digit year means 2000-2078 for 00-78 and 1979-1999 for 79-99.
mmddyyyy_reads_as is the day number that the mm/dd/yyyy text reads back as,
"error" where the year lies beyond 3000 (the reader's range).
"""

import csv
import datetime
import os
from decimal import Decimal as D, getcontext

getcontext().prec = 40

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


def leap(y):
    return y % 4 == 0 and (y % 100 != 0 or y % 400 == 0)


def days_before_year(y):  # days from 1 January of year 1 to 1 January of year y
    p = y - 1
    return p * 365 + p // 4 - p // 100 + p // 400


def days_before_month(y, m):
    lengths = [31, 29 if leap(y) else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    return sum(lengths[: m - 1])


def day_number(y, m, d):
    own = days_before_year(y) + days_before_month(y, m) + d - 1
    epoch = days_before_year(1899) + days_before_month(1899, 12) + 30 - 1
    n = own - epoch
    assert n == (datetime.date(y, m, d) - datetime.date(1899, 12, 30)).days
    return n


def full_year(yy):
    return 2000 + yy if yy <= 78 else 1900 + yy


def time12(h, mi, s):
    if h == 0 and mi == 0 and s == 0:
        return ""
    hh = 12 if h % 12 == 0 else h % 12
    return f"{hh}:{mi:02d} {'AM' if h < 12 else 'PM'}"


CASES = [
    # around the start of March 1900 (the day numbers have no 29 February 1900)
    ("1899-12-31", "00:00:00"), ("1900-01-01", "00:00:00"), ("1900-02-28", "00:00:00"),
    ("1900-03-01", "00:00:00"), ("1900-03-02", "00:00:00"), ("1900-12-31", "00:00:00"),
    ("1800-01-01", "00:00:00"),
    # leap days and century years
    ("1904-02-29", "00:00:00"), ("1996-02-29", "00:00:00"), ("2000-02-29", "00:00:00"),
    ("2000-03-01", "00:00:00"), ("2020-02-29", "00:00:00"), ("2024-02-29", "06:30:00"),
    ("2100-02-28", "00:00:00"), ("2100-03-01", "00:00:00"),
    # 2000
    ("1999-12-31", "23:59:59"), ("2000-01-01", "00:00:00"), ("2000-01-01", "00:00:01"),
    # the two-digit year window
    ("1978-12-31", "00:00:00"), ("1979-01-01", "00:00:00"), ("2078-12-31", "00:00:00"),
    ("2079-01-01", "00:00:00"),
    # ordinary days with times
    ("2021-03-04", "14:05:09"), ("2021-03-04", "15:05:00"), ("2021-03-10", "12:00:00"),
    ("2021-11-09", "00:30:00"), ("2021-12-25", "12:30:00"),
    # far ends of the calendar
    ("3000-12-31", "00:00:00"), ("9999-12-31", "23:59:59"),
]

rows = []
for iso, hms in CASES:
    y, m, d = (int(p) for p in iso.split("-"))
    h, mi, s = (int(p) for p in hms.split(":"))
    n = day_number(y, m, d)
    seconds = h * 3600 + mi * 60 + s
    serial = D(n) + D(seconds) / D(86400)
    serial_text = format(serial.quantize(D("1e-12")) if seconds else serial, "f")
    yy = y % 100
    short = f"{m}/{d}/{yy:02d}"
    ry = full_year(yy)
    try:
        reads = str(day_number(ry, m, d))
    except ValueError:
        reads = "error"
    rows.append({
        "iso": iso,
        "time": hms,
        "serial": serial_text,
        "long": f"{MONTHS[m - 1]} {d}, {y:04d}",
        "short": short,
        "mmddyy": f"{m:02d}/{d:02d}/{yy:02d}",
        "mmddyyyy": f"{m:02d}/{d:02d}/{y:04d}",
        "short_reads_as": reads,
        "mmddyyyy_reads_as": str(n) if y <= 3000 else "error",
        "stamp": f"{y:04d}-{m:02d}-{d:02d}_{h:02d}-{mi:02d}-{s:02d}",
        "time12": time12(h, mi, s),
    })

assert day_number(1900, 3, 1) == 61 and day_number(1899, 12, 30) == 0

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "dates_reference.csv"), "w", newline="") as out:
    w = csv.DictWriter(out, fieldnames=list(rows[0].keys()), lineterminator="\n")
    w.writeheader()
    w.writerows(rows)
print(f"{len(rows)} rows")
