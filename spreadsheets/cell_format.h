#pragma once
// The cell texts of the spreadsheet rows.
//
// A row's label carries its description sign: the first "+", "-" or "="
// anywhere in it (so a hyphen inside a word counts too). Money and percent
// cells repeat that sign in front of each value: "- $1,200", "= ($14,000)",
// "- 7.50 %", " = (7.50 %)" (the leading space of a negative "=" percent is
// how printed and exported sheets have always read).

#include <QChar>
#include <QString>

#include <cstdint>

enum class TgrDollarPctYear : uint8_t {
    dpyDollar,
    dpyPct1,
    dpyPct2,
    dpyPct3,
    dpyDbl1,
    dpyDbl2,
    dpyInt,      // not a cell kind of the spreadsheet rows (reported)
    dpyIntBool,  // "No" for exactly 0, else "Yes"
    dpyMonth,    // "60 Months"
    dpyYear,     // "30.0 Yrs"
    dpyDate,     // "Jan 5, 2024", empty for a blank date
};

// "+", "-", "=" or an empty text.
QString GetRowDescSign(const QString& label);

// The text of one value. Money follows roundDollars (whole dollars or cents).
// A kind outside the table, and dpyInt, show
// "Error: GetGridStrFromRowDescAndDbl, Invalid DollarPctYear" and give an
// empty text.
QString formatCell(TgrDollarPctYear kind, const QString& sign, double value, bool roundDollars);
// formatCell with the label's sign and the current dollar-rounding flag.
QString GetGridStrFromRowDescAndDbl(const QString& label, TgrDollarPctYear kind, double value);

// The rate row's label: "<label> @ 6.00%", "<label> @ %" for a zero rate.
QString GridRateLabel(const QString& shownLabel, double rate);
