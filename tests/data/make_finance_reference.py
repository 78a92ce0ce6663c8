#!/usr/bin/env python3
"""Writes finance_reference.csv: reference values of the spreadsheet financial
functions PMT, IPMT, PPMT, CUMPRINC, CUMIPMT, FV, NPV, IRR and MIRR as the
OpenDocument formula standard defines them, for the tests of common/finance.

Run by hand after changing a case:   python3 tests/data/make_finance_reference.py
(never at build time; the CSV is committed).

Method (independent of the C++ code, which uses closed forms in doubles and a
secant search):
- Every value is computed in 50-digit decimal arithmetic (Python decimal).
- PMT and FV come from the annuity equation
      PV (1+r)^n + PMT (1 + r type) ((1+r)^n - 1) / r + FV = 0   (r = 0: PV + PMT n + FV = 0);
  each PMT is then checked by running its schedule period by period to FV.
- IPMT, PPMT, CUMPRINC and CUMIPMT run the amortisation schedule period by
  period: the interest part of a payment is the interest accrued on the balance
  since the previous payment (none for the first payment when payments fall at
  the start of periods); the principal part is the payment less the interest;
  CUMPRINC and CUMIPMT sum the parts of payments Start to End.
- NPV(rate; v1 ... vn) = sum of vi / (1 + rate)^i; i from 1: the standard
  discounts its first value.
- IRR: the real roots of the NPV on (-1, 10) are bracketed by a scan and
  refined by bisection to 1e-40; with several roots the one nearest the guess
  is taken; with none the standard gives an error.
- MIRR(values; finance; reinvest) = (-FV of the positive values at the
  reinvestment rate / PV of the negative values at the finance rate)^(1/(n-1)) - 1,
  with PV and FV at time 0 and at the last value.

Columns: function, arguments, expected, note.
- A standard function with the standard's arguments (";" between them,
  {a;b;...} for a list of values, "v*k" in a list for k values v) and the
  standard's result, or "error" where the standard gives an error.
- A row of our own routine (name beginning "fi"), where our rule and the
  standard part ways; its arguments follow the routine (rates per period, one
  period a year) and its expected value is our rule's, "none" for no value,
  computed here by the same decimal schedule.
- A standard row whose note begins "differs:" is recorded for the record; the
  tests check only the fi row after it.
How a standard row maps onto our routines (the tests do this):
  PMT(r;n;pv;fv;t)        fiPayment(n, t, r, pv, -fv): ours takes the balance owed
  FV(r;n;pmt;pv;t)        fiFutureValue(n, t, r, pmt, pv)
  PPMT(r;k;n;pv;0;t)      fiCumulativePrincipal(n, k, k, t, r, pv)
  IPMT(r;k;n;pv;0;t)      fiPayment(...) - fiCumulativePrincipal(n, k, k, ...)
  CUMPRINC(r;n;pv;s;e;t)  fiCumulativePrincipal(n, s, e, t, r, pv)
  CUMIPMT(r;n;pv;s;e;t)   (e - s + 1) fiPayment(...) - fiCumulativePrincipal(n, s, e, ...)
  NPV(r;{v1..vn})         fiNetPresentValue({0, v1..vn}, r): ours does not discount c0
  IRR({...};g)            fiInternalRateOfReturn({...}, g)
  MIRR({...};a;b)         fiModifiedIRR({...}, a, b)
  "error" maps to no value.
"""

import csv
import math
import os
from decimal import Decimal as D, getcontext, ROUND_HALF_EVEN

getcontext().prec = 50
ZERO, ONE = D(0), D(1)


class Err(Exception):
    pass


# --- annuity equation --------------------------------------------------------

def pmt(r, n, pv, fv=ZERO, t=0):
    if n <= 0:
        raise Err("n")
    if r == 0:
        return -(pv + fv) / n
    g = (ONE + r) ** n
    return -(fv + pv * g) * r / ((ONE + r * t) * (g - ONE))


def fv(r, n, p, pv, t=0):
    if r == 0:
        return -(pv + p * n)
    g = (ONE + r) ** n
    return -(pv * g + p * (ONE + r * t) * (g - ONE) / r)


# --- the schedule, period by period -------------------------------------------

def schedule(r, n, pv, fvalue, t):
    """(payment, [(interest part, principal part) of payments 1..n], end balances E0..En).
    Balances are what is owed (positive for a loan); parts carry the payment's sign."""
    p = pmt(r, n, pv, fvalue, t)
    parts, ends = [], [pv]
    owed = pv
    if t == 0:
        for _ in range(n):
            interest = owed * r
            parts.append((-interest, p + interest))
            owed = owed + interest + p
            ends.append(owed)
    else:
        accrued = ZERO  # interest accrued since the previous payment
        for _ in range(n):
            parts.append((-accrued, p + accrued))
            owed = owed + p
            accrued = owed * r
            ends.append(owed + accrued)  # owed at the end of the period
            owed = owed + accrued
    assert abs(ends[-1] + fvalue) < D("1e-30"), "schedule does not reach FV"
    return p, parts, ends


def ipmt(r, k, n, pv, fvalue=ZERO, t=0):
    if not 1 <= k <= n:
        raise Err("k")
    return schedule(r, n, pv, fvalue, t)[1][k - 1][0]


def ppmt(r, k, n, pv, fvalue=ZERO, t=0):
    if not 1 <= k <= n:
        raise Err("k")
    return schedule(r, n, pv, fvalue, t)[1][k - 1][1]


def cum_check(r, n, pv, s, e, t):
    if r <= 0 or n <= 0 or pv <= 0 or s < 1 or e < s or e > n or t not in (0, 1):
        raise Err("domain")


def cumprinc(r, n, pv, s, e, t):
    cum_check(r, n, pv, s, e, t)
    return sum((pp for _, pp in schedule(r, n, pv, ZERO, t)[1][s - 1:e]), ZERO)


def cumipmt(r, n, pv, s, e, t):
    cum_check(r, n, pv, s, e, t)
    return sum((ip for ip, _ in schedule(r, n, pv, ZERO, t)[1][s - 1:e]), ZERO)


def balance_principal(r, n, pv, s, e, t):
    """Our cumulative principal: the change of the balance owed at the ends of
    periods s-1 and e, for periods inside the loan (fully amortised)."""
    if pv <= 0:
        return ZERO
    if n <= 0 or s <= 0 or e < s or r < 0:
        return None
    if s > n:
        return ZERO
    e = min(e, n)
    if r == 0:
        return -(e - s + 1) * pv / n
    ends = schedule(r, n, pv, ZERO, t)[2]
    return ends[e] - ends[s - 1]


# --- flows --------------------------------------------------------------------

def npv(r, values):
    if r == -1:
        raise Err("rate")
    x = ONE + r
    return sum((v / x ** (i + 1) for i, v in enumerate(values)), ZERO)


def npv0(r, flows):  # c0 + NPV(r; c1 ...)
    return flows[0] + npv(r, flows[1:])


def npv0_horner(x, flows):
    v = ONE / (ONE + x)
    total = ZERO
    for c in reversed(flows[1:]):
        total = (total + c) * v
    return flows[0] + total


def irr_roots(flows):
    f = lambda x: npv0_horner(x, flows)
    roots = []
    step = D("0.001")
    grid = [D("-0.99") + i * step for i in range(int((D(10) + D("0.99")) / step) + 1)]
    values = [f(x) for x in grid]
    for i in range(len(grid) - 1):
        a, b = grid[i], grid[i + 1]
        fa, fb = values[i], values[i + 1]
        if fa == 0:
            roots.append(a)
            continue
        if fb == 0 or (fa < 0) == (fb < 0):
            continue
        for _ in range(200):
            m = (a + b) / 2
            fm = f(m)
            if fm == 0 or b - a < D("1e-40"):
                a = b = m
                break
            if (fm < 0) == (fa < 0):
                a, fa = m, fm
            else:
                b = m
        roots.append((a + b) / 2)
    # the definition itself must vanish at every root found
    for x in roots:
        assert abs(npv0(x, flows)) < D("1e-25") * max(abs(c) for c in flows)
    return roots


def irr(flows, guess):
    if len(flows) < 2 or not any(c > 0 for c in flows) or not any(c < 0 for c in flows):
        raise Err("sign")
    roots = irr_roots(flows)
    if not roots:
        raise Err("no root")
    return min(roots, key=lambda x: abs(x - guess))


def mirr(flows, a, b):
    n = len(flows)
    pos = [c if c > 0 else ZERO for c in flows]
    neg = [c if c < 0 else ZERO for c in flows]
    if n < 2 or not any(pos) or not any(neg) or a == -1:
        raise Err("domain")
    fv_pos = -npv(b, pos) * (ONE + b) ** n
    pv_neg = npv(a, neg) * (ONE + a)
    base = fv_pos / pv_neg
    if base <= 0:
        raise Err("base")
    return (base.ln() / (n - 1)).exp() - ONE


# --- cases --------------------------------------------------------------------

def expand(text):
    """'{-100;60*2}' -> [D(-100), D(60), D(60)]"""
    out = []
    for item in text.strip("{}").split(";"):
        if "*" in item:
            v, k = item.split("*")
            out += [D(v)] * int(k)
        else:
            out.append(D(item))
    return out


def fmt(x):
    if x is None:
        return "none"
    x = +x
    if x == 0:
        return "0"
    q = x.quantize(D("1e-20"), rounding=ROUND_HALF_EVEN) if abs(x) < D("1e6") else x
    s = format(q.normalize(), "f")
    return s


rows = []


def add(function, args, compute, note=""):
    try:
        value = fmt(compute())
    except Err:
        value = "error"
    rows.append((function, args, value, note))


def money_guard(value):
    """Money rows are checked to the cent: keep them clear of half-cent ties."""
    if value in ("error", "none"):
        return
    cents = D(value) * 100
    frac = abs(cents - cents.to_integral_value(rounding="ROUND_FLOOR"))
    assert abs(frac - D("0.5")) > D("1e-4"), "value near a half cent: " + value


LOAN = ("0.005", 360, "100000")  # 100,000 over 360 months at 6 % a year
MONTHLY_7 = "0.0058333333333333333333"  # 7 % a year, monthly

# PMT
for r, n, pv, f, t, note in [
    ("0.005", 360, "100000", "0", 0, "100,000 over 360 months at 6 %"),
    ("0.005", 360, "100000", "0", 1, "payments at the start of periods"),
    ("0.005", 360, "100000", "-50000", 0, "balloon: fiPayment gets the balance owed, 50,000"),
    ("0.0075", 120, "200000", "-150000", 0, "balloon"),
    ("0", 360, "100000", "0", 0, "zero rate"),
    ("0", 360, "100000", "-50000", 0, "zero rate with a balloon: -(PV - balance) / n"),
    ("-0.005", 360, "100000", "0", 0, "negative rate"),
    ("0.06", 1, "100000", "0", 0, "one period"),
    ("0.06", 1, "100000", "0", 1, "one period at its start"),
    (MONTHLY_7, 494, "250000", "0", 0, "494 monthly periods"),
    ("0.00000008333333333333", 360, "100000", "0", 0, "a rate that is zero by the tolerance: the standard's digits"),
    ("0.005", 360, "0", "0", 0, "no loan"),
]:
    if note.startswith("a rate that is zero"):
        add("PMT", f"{r};{n};{pv};{f};{t}", lambda: pmt(D(r), n, D(pv), D(f), t),
            "differs: " + note + "; ours takes it as zero (next row)")
        add("fiPayment", f"{n};{t};{r};{pv};{fmt(-D(f))}", lambda: -D(pv) / n, "zero by the tolerance: -PV / n")
        continue
    add("PMT", f"{r};{n};{pv};{f};{t}", lambda: pmt(D(r), n, D(pv), D(f), t), note)

add("PMT", "0.005;0;100000;0;0", lambda: pmt(D("0.005"), 0, D(100000)),
    "differs: no periods is an error of the standard")
add("fiPayment", "0;0;0.005;100000;0", lambda: ZERO, "no periods: 0")
add("PMT", "0.005;360;-5;0;0", lambda: pmt(D("0.005"), 360, D(-5)),
    "differs: the standard pays back a negative present value")
add("fiPayment", "360;0;0.005;-5;0", lambda: ZERO, "a present value of 0 or less: 0")

# FV
for r, n, p, pv, t, note in [
    ("0.005", 12, "-599.55052515275239", "100000", 0, "balance after a year, as a future value"),
    ("0.005", 12, "-596.56768671915663", "100000", 1, "payments at the start of periods"),
    ("0", 12, "-277.77777777777778", "100000", 0, "zero rate: -(PV + payment n)"),
    ("0.06", 10, "0", "100000", 0, "compound growth of 100,000 at 6 % for 10 years"),
]:
    add("FV", f"{r};{n};{p};{pv};{t}", lambda: fv(D(r), n, D(p), D(pv), t), note)

# PPMT and IPMT by period: a 24-period loan in full, and periods of the 360-month loan
for k in range(1, 25):
    add("PPMT", f"0.01;{k};24;10000;0;0", lambda: ppmt(D("0.01"), k, 24, D(10000)), "10,000 over 24 periods at 1 %")
    add("IPMT", f"0.01;{k};24;10000;0;0", lambda: ipmt(D("0.01"), k, 24, D(10000)), "10,000 over 24 periods at 1 %")
r, n, pv = LOAN
for k in (1, 2, 12, 180, 359, 360):
    add("PPMT", f"{r};{k};{n};{pv};0;0", lambda: ppmt(D(r), k, n, D(pv)), "")
    add("IPMT", f"{r};{k};{n};{pv};0;0", lambda: ipmt(D(r), k, n, D(pv)), "")
for k in (1, 2, 360):
    add("PPMT", f"{r};{k};{n};{pv};0;1", lambda: ppmt(D(r), k, n, D(pv), ZERO, 1),
        "differs: the standard's principal at the start of periods (interest accrued before the payment)")
    add("fiCumulativePrincipal", f"{n};{k};{k};1;{r};{pv}", lambda: balance_principal(D(r), n, D(pv), k, k, 1),
        "ours: the change of the balance owed at the ends of periods k-1 and k")
    add("IPMT", f"{r};{k};{n};{pv};0;1", lambda: ipmt(D(r), k, n, D(pv), ZERO, 1),
        "differs: start of periods, see the row above")
add("PPMT", f"{MONTHLY_7};494;494;250000;0;0", lambda: ppmt(D(MONTHLY_7), 494, 494, D(250000)), "last of 494 periods")

# CUMPRINC
for r, n, pv, s, e, t, note in [
    ("0.005", 360, "100000", 1, 12, 0, "first year of the 360-month loan"),
    ("0.005", 360, "100000", 13, 24, 0, "second year"),
    ("0.005", 360, "100000", 1, 360, 0, "the whole loan"),
    ("0.0075", 360, "125000", 1, 1, 0, "one payment"),
    ("0.06", 1, "100000", 1, 1, 0, "one period"),
    (MONTHLY_7, 494, "250000", 1, 494, 0, "494 monthly periods in full"),
    (MONTHLY_7, 494, "250000", 100, 200, 0, "494 monthly periods, periods 100 to 200"),
    ("0.005", 360, "100000", 12, 1, 0, "last before first"),
    ("-0.005", 360, "100000", 1, 12, 0, "negative rate"),
    ("0.005", 0, "100000", 1, 1, 0, "no periods"),
    ("0.005", 360, "100000", 0, 12, 0, "first period 0"),
]:
    add("CUMPRINC", f"{r};{n};{pv};{s};{e};{t}", lambda: cumprinc(D(r), n, D(pv), s, e, t), note)

BALANCES = "ours: the change of the balance owed at the ends of periods first-1 and last"
for r, n, pv, s, e, t, note, ours in [
    ("0.005", 360, "100000", 1, 12, 1, "start of periods: the standard sums its principal parts", BALANCES),
    ("0.0075", 360, "125000", 13, 24, 1, "start of periods, second year", BALANCES),
    ("0", 360, "100000", 1, 12, 0, "zero rate is an error of the standard", "ours: -(last - first + 1) PV / n"),
    ("0.005", 360, "100000", 350, 370, 0, "periods past the loan are an error of the standard",
     "ours: last is cut to n"),
    ("0.005", 360, "100000", 361, 370, 0, "all periods past the loan", "ours: nothing is repaid after period n"),
    ("0.005", 360, "0", 1, 12, 0, "no loan is an error of the standard", "ours: 0 for a present value of 0 or less"),
]:
    add("CUMPRINC", f"{r};{n};{pv};{s};{e};{t}", lambda: cumprinc(D(r), n, D(pv), s, e, t), "differs: " + note)
    add("fiCumulativePrincipal", f"{n};{s};{e};{t};{r};{pv}",
        lambda: balance_principal(D(r), n, D(pv), s, e, t), ours)
add("fiCumulativePrincipal", "0;1;12;0;0;100000", lambda: None, "no periods at a zero rate: no value, not a division by 0")

# CUMIPMT
for r, n, pv, s, e in [("0.005", 360, "100000", 1, 12), ("0.005", 360, "100000", 1, 360),
                       (MONTHLY_7, 494, "250000", 1, 494)]:
    add("CUMIPMT", f"{r};{n};{pv};{s};{e};0", lambda: cumipmt(D(r), n, D(pv), s, e, 0), "payments less principal")

# NPV: the standard's form, and ours (c0 not discounted)
for r, vals, note in [
    ("0.1", "{60;60}", "fiNetPresentValue({0;60;60}, 0.1)"),
    ("0.1", "{-100;60;60}", "the standard discounts its first value: fiNetPresentValue({0;-100;60;60}, 0.1)"),
    ("0", "{-100;60;60}", "zero rate"),
    ("-0.05", "{-100;60;60}", "negative rate"),
    ("0.1", "{-100000;8000*39;138000}", "41 yearly flows, all discounted"),
    ("-1", "{-100;60;60}", "rate -1"),
]:
    add("NPV", f"{r};{vals}", lambda: npv(D(r), expand(vals)), note)
add("NPV", "-1.5;{-100;60;60}", lambda: npv(D("-1.5"), expand("{-100;60;60}")),
    "differs: the standard discounts at 1 + rate below 0")
add("fiNetPresentValue", "{0;-100;60;60};-1.5", lambda: None, "1 + rate <= 0: no value")
for vals, r, note in [
    ("{-100;60;60}", "0.1", "c0 + NPV(0.1; 60; 60)"),
    ("{-100;0;0}", "0.1", "flat"),
    ("{-100}", "0.1", "one flow: c0"),
    ("{-100000;8000*39;138000}", "0.1", "41 yearly flows"),
    ("{-100000;800*492;150800}", "0.0058333333333333333333", "494 monthly flows"),
]:
    add("fiNetPresentValue", f"{vals};{r}", lambda: npv0(D(r), expand(vals)), note)

# IRR
for vals, g, note in [
    ("{-100;60;60}", "0.1", ""),
    ("{-100;60;60}", "0", "guess 0"),
    ("{-1000;100;100;100;100;1100}", "0.1", "a bond at par"),
    ("{-100;50;50}", "0.1", "a true 0 %"),
    ("{-100;40;40}", "0.1", "a negative rate"),
    ("{-100;230;-132}", "0", "two rates, 0.1 and 0.2: the one nearest the guess"),
    ("{-100;230;-132}", "0.25", "two rates, 0.1 and 0.2: the one nearest the guess"),
    ("{-100;250;-157}", "0.1", "a sign change but no real rate"),
    ("{10;20;30}", "0.1", "no sign change"),
    ("{-100;0;0}", "0.1", "flat NPV"),
    ("{0;0;0}", "0.1", "all zeros"),
    ("{-100}", "0.1", "one flow"),
    ("{-100000;8000*39;138000}", "0.1", "41 yearly flows"),
    ("{-100000;800*492;150800}", "0.0083333333333333333333", "494 monthly flows, guess 0.1 / 12"),
]:
    add("IRR", f"{vals};{g}", lambda: irr(expand(vals), D(g)), note)
add("IRR", "{-100000;800*492;150800};0", lambda: irr(expand("{-100000;800*492;150800}"), ZERO),
    "differs: from guess 0 ours starts at 0.1 and leaves the series through -0.999")
add("fiInternalRateOfReturn", "{-100000;800*492;150800};0", lambda: None, "no rate found")

# MIRR
for vals, a, b, note in [
    ("{-100;60;60}", "0.1", "0.12", ""),
    ("{-100;0;121}", "0.1", "0.1", "a flow of 0 adds nothing"),
    ("{-100;60;60}", "0", "0", "zero rates"),
    ("{-100;60;60}", "0.1", "-0.05", "negative reinvestment rate"),
    ("{-100000;8000*39;138000}", "0.08", "0.06", "41 yearly flows"),
    ("{-100000;-5000;30000;-2000;90000}", "0.07", "0.09", "several negative flows"),
    ("{10;20;30}", "0.1", "0.1", "no negative flow"),
    ("{-10;-20;-30}", "0.1", "0.1", "no positive flow"),
    ("{-100}", "0.1", "0.1", "one flow"),
    ("{-100;60;60}", "-1", "0.1", "finance rate -1"),
]:
    add("MIRR", f"{vals};{a};{b}", lambda: mirr(expand(vals), D(a), D(b)), note)

# --- checks against published figures and the worked examples -----------------

def near(x, y, tol="1e-9"):
    return abs(D(x) - D(y)) < D(tol)

assert near(cumprinc(D("0.0075"), 360, D(125000), 13, 24, 1), "-927.153472378062")
assert near(cumprinc(D("0.0075"), 360, D(125000), 1, 1, 0), "-68.2782711809784")
assert near(pmt(D("0.005"), 360, D(100000)), "-599.55", "0.005")
assert near(pmt(D("0.005"), 360, D(100000), D(-50000)), "-549.78", "0.005")
assert near(cumprinc(D("0.005"), 360, D(100000), 1, 12, 0), "-1228.01", "0.005")
assert near(npv0(D("0.1"), expand("{-100;60;60}")), "4.1322", "0.0001")
assert near(irr(expand("{-100;60;60}"), D("0.1")), "0.130662", "0.000001")
assert near(mirr(expand("{-100;60;60}"), D("0.1"), D("0.12")), "0.12783", "0.00001")

for f, args, value, note in rows:
    if f in ("PMT", "FV", "PPMT", "IPMT", "CUMPRINC", "CUMIPMT", "fiPayment", "fiCumulativePrincipal"):
        money_guard(value)

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "finance_reference.csv"), "w", newline="") as out:
    w = csv.writer(out, lineterminator="\n")
    w.writerow(["function", "arguments", "expected", "note"])
    w.writerows(rows)
print(f"{len(rows)} rows")
