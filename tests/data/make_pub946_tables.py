#!/usr/bin/env python3
"""Writes pub946_a6_residential.csv and pub946_a7a_nonresidential.csv: the
depreciation percentages of IRS Publication 946 (How To Depreciate Property),
Appendix A, Table A-6 (residential rental property, mid-month convention,
straight line, 27.5 years) and Table A-7a (nonresidential real property,
mid-month convention, straight line, 39 years), for the tests of the cost
recovery.

Run by hand:   python3 tests/data/make_pub946_tables.py
(never at build time; the CSVs are committed).

The rows are the published ones, transcribed from the printed tables. The
publication rounds each year to 3 decimals and then evens each column out to
100.000, so its figures are not all the method's own roundings:
- Table A-6: years 10 to 27 alternate 3.637 and 3.636 (months 1 to 6 of
  placing in service take 3.637 in the even years, months 7 to 12 in the odd
  years), where straight line gives 3.636 (100 / 27.5 = 3.6363...);
- Table A-7a: the first year is what the column leaves after the 2.564 of
  years 2 to 39 and the last year, so January reads 2.461 where 11.5 of 468
  months is 2.457; the last year mirrors the first year.
The script checks what it writes against the method, in exact rational
arithmetic independent of the C++ code (straight line over 330 or 468 months,
mid-month convention: property placed in service in month p recovers
12 - p + 0.5 months in its first year): every published cell is within 0.005
percentage points of the method's value, and every column adds up to 100.000.

Columns: year, then the month placed in service, 1 (January) to 12 (December).
"""

from decimal import Decimal
from fractions import Fraction
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def method_column(period_months, placed_month):
    """Months recovered in tax years 1, 2, ... for property placed in service in placed_month."""
    left = Fraction(period_months)
    years = []
    take = min(Fraction(12 - placed_month) + Fraction(1, 2), left)
    years.append(take)
    left -= take
    while left > 0:
        take = min(Fraction(12), left)
        years.append(take)
        left -= take
    return years


def a6_rows():
    rows = [["3.485", "3.182", "2.879", "2.576", "2.273", "1.970", "1.667", "1.364", "1.061", "0.758", "0.455", "0.152"]]
    for year in range(2, 10):
        rows.append(["3.636"] * 12)
    for year in range(10, 28):
        first, second = ("3.637", "3.636") if year % 2 == 0 else ("3.636", "3.637")
        rows.append([first] * 6 + [second] * 6)
    rows.append(["1.970", "2.273", "2.576", "2.879", "3.182", "3.485"] + ["3.636"] * 6)
    rows.append(["0.000"] * 6 + ["0.152", "0.455", "0.758", "1.061", "1.364", "1.667"])
    return rows


def a7a_rows():
    first = ["2.461", "2.247", "2.033", "1.819", "1.605", "1.391", "1.177", "0.963", "0.749", "0.535", "0.321", "0.107"]
    rows = [first]
    for year in range(2, 40):
        rows.append(["2.564"] * 12)
    rows.append(list(reversed(first)))
    return rows


def check(rows, period_months):
    for p in range(1, 13):
        method = method_column(period_months, p)
        published = [Decimal(r[p - 1]) for r in rows]
        assert sum(published) == Decimal("100.000"), (p, sum(published))
        for y, cell in enumerate(published):
            exact = method[y] / Fraction(period_months) * 100 if y < len(method) else Fraction(0)
            assert abs(Fraction(cell) - exact) < Fraction(5, 1000), (p, y + 1, cell, float(exact))


def write(name, title, rows, period_months):
    check(rows, period_months)
    path = os.path.join(HERE, name)
    with open(path, "w", newline="\n") as out:
        out.write("# Source: IRS Publication 946, How To Depreciate Property, Appendix A, %s\n" % title)
        out.write("# The published percentages, transcribed by make_pub946_tables.py, which checks each\n")
        out.write("# against straight line over %d months with the mid-month convention (within 0.005).\n"
                  % period_months)
        out.write("year," + ",".join("month%d" % p for p in range(1, 13)) + "\n")
        for y, row in enumerate(rows):
            out.write("%d,%s\n" % (y + 1, ",".join(row)))


write("pub946_a6_residential.csv",
      "Table A-6: Residential Rental Property, Mid-Month Convention, Straight Line, 27.5 Years",
      a6_rows(), 330)
write("pub946_a7a_nonresidential.csv",
      "Table A-7a: Nonresidential Real Property, Mid-Month Convention, Straight Line, 39 Years",
      a7a_rows(), 468)
