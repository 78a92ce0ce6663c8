#pragma once
// Number texts: numbers to the texts shown in edits, grids, panels and
// reports, and whole-number texts back to numbers.
//
// Every text has "," between groups of three digits and "." before the
// decimals, whatever the locale: the digits come from std::to_chars and the
// grouping is done here, never by the C locale, printf or QLocale.
// Names ending in Nb show zero; the plain forms give an empty text for zero;
// Parens forms write a negative value in parentheses.
// A positive width right-justifies with spaces; a longer text is never cut.

#include <QString>

#include <cstdint>

// Core: the value rounded by maRoundToNumDec, written with the decimals, grouped,
// "-" in front of a negative rounded value. NaN or infinity: "Exception:
// stDblToStrCommas" and the text of an empty number ("" or "-").
QString stDblToStrCommas(int width, int decimals, double x);
QString stDblToStrCommasBlankZero(int width, int decimals, double x);
QString stDblToStrCommasParens(int width, int decimals, double x);
// The text in parentheses when x is negative (not zero by tolerance) and the text not empty.
QString stParensIfNeg(const QString& text, double x);
// Rounded, written with the decimals, no separators; "0" when it cannot be written.
QString stDblToStr(int width, int decimals, double x);
QString stDblToStrBlankZero(int width, int decimals, double x);
// Inserts "," into a number text: punctuation and spaces trimmed from the ends
// (the sign goes), the whole part grouped, the decimals kept as they are.
QString stAddCommas(const QString& numberText, int width);
QString stAddCommasBlankZero(const QString& numberText, int width);

QString stIntToStr(int n);
QString stIntToStrWidth(int n, int width);    // width taken as at most 10
QString stIntToStrZeroPad(int n, int width);  // spaces become "0": -5 in 4 -> "00-5"
QString stIntToStrBlankZero(int n);
QString stIntToStrZeroPadBlankZero(int n, int width);
QString stIntToStrSep(int64_t n, const QString& separator);
QString stIntToStrCommas(int64_t n);
QString stIntToStrCommas2(int n);
QString stIntToStrCommasBlankZero(int n);

// Reads the digits of a text (sign, letters and a fraction ignored: "-12" -> 12).
// error is set for a text of 16 characters or more and beyond the 32-bit range.
int stStrToIntErr(const QString& text, bool& error);
int stStrToInt(const QString& text);

QString stDblToStrCommas0(double x);
QString stDblToStrCommas1(double x);
QString stDblToStrCommas2(double x);
QString stDblToStrCommas3(double x);
QString stDblToStrCommas0BlankZero(double x);
QString stDblToStrCommas1BlankZero(double x);
QString stDblToStrCommas2BlankZero(double x);
QString stDblToStrCommas3BlankZero(double x);
QString stDblToStr0BlankZero(double x);
QString stDblToStrCommas1Parens(double x);
QString stDblToStrCommas2Parens(double x);
QString stDblToStrCommas3Parens(double x);
QString stYearsToStr(double years);    // "2.5 Years"
QString stMonthsToStr(double months);  // "18 Months"

// Sets the text of any control with setText(QString) (a line edit, a label).
template <class TextControl>
void stDTC2ParenToCtrl(TextControl& control, double x) {
    control.setText(stDblToStrCommasParens(0, 2, x));
}

// Fixed-point digits of v with the decimals ("." separator, "-" for a negative
// value unless every digit is 0); false for NaN and infinity.
bool stWriteFixed(double v, int decimals, QString& out);
