#pragma once
// The fix-and-flip results as labelled lines: what the page's "Spreadsheet"
// tab shows and what the first page of the fix-and-flip report prints. Both
// read these rows, so their texts and order are one contract. Headless: no
// widget header.
//
// A header row has its description as given (upper case, except the
// co-owners' "Tenants in Common") and empty data; a blank row is four empty
// texts; a value row has its description after one space, the value
// formatted by its code and its notes only when the value is not zero. Every
// row with a non-blank description is numbered 1, 2, 3 ... in order.

#include <QString>

#include <vector>

class TProperty;
struct TffCalcRec;

enum class TFixFlipRowKind { Header, Blank, Value };

struct TFixFlipRow {
    int number = 0;  // 0: no number (blank description)
    QString description;
    QString data;
    QString notes;
    TFixFlipRowKind kind = TFixFlipRowKind::Blank;
};

// The data text of a value row: code 0 whole dollars ("$0" for zero,
// negatives in parentheses), 1 a percent with one decimal (empty number for
// zero, then " %"), 6 a whole number; codes 0 and 1 start with the sign
// character of the description ("+", "-", "=" or a space). Other codes give an
// empty text.
QString FixFlipDataText(const QString& description, int code, double value);

// The rows of the property, from a fresh calculation of its data record.
std::vector<TFixFlipRow> FixFlipRows(const TProperty& prop);
// The same from a calculation already made of prop.
std::vector<TFixFlipRow> FixFlipRows(const TProperty& prop, const TffCalcRec& r);
