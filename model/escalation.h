#pragma once
// Yearly growth of an amount by a percent, as the projection applies it.
//
// EscalateByYears: k times x := x + maRoundDollars(x x pct / 100), so each
// step is rounded to whole dollars while the dollar-rounding option is on
// (estimated income and expenses, the unit-mix income beyond its last slot).
// GrowByYears: k times x := x + x x pct / 100, never rounded (itemized
// expenses). k <= 0 leaves x unchanged.

double EscalateByYears(double x, int k, double pct);
double GrowByYears(double x, int k, double pct);
