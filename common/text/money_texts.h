#pragma once
// Money and percent texts, and reading any number text back.
//
// Money: "$1,234.50", a negative amount "($1,234.50)"; the sign follows the
// unrounded value, so -0.3 shows as "($0)". The stcf forms follow the
// dollar-rounding flag (whole dollars while it is on, cents otherwise).
// Percents: "12.5%" (no space); descriptions put a space: "12.5 %".
// Description signs: blank, "=", "+" or "-".

#include <QString>

QString stAddDollarSign(const QString& numberText, double x);
QString stDTM0Nb(double x);
QString stDTM0(double x);
QString stDTM2Nb(double x);
QString stDTM2(double x);
QString stDTM2Div(double a, double b);
QString stDTM2NbDiv(double a, double b);
QString stDTMUpTo5Nb(double x);
QString stDTMUpTo5(double x);
// Up to n trailing "0" characters removed.
QString stDeleteTrailingZeros(const QString& text, int n);
QString stcfDTC(double x);
QString stcfDTMNb(double x);
QString stcfDTM(double x);
QString stcfDTMNbDiv(double a, double b);
template <class TextControl>
void stcfDTMNbToCtrl(TextControl& control, double x);

QString stDTMDesc(const QString& numberText, double x);
QString stDTMDescEq(const QString& numberText, double x);
QString stDTMDescPlus(const QString& numberText, double x);
QString stDTMDescMinus(const QString& numberText, double x);
// stcfDTC(x) in the money description of the sign ("- $250.00").
QString stcfDTM2NbGrid(const QString& descSign, double x);

QString stListLineMoney(const QString& label, double x);  // "    label: $1,234.50"
QString stListLineInt(const QString& label, int n);       // "    label: 12"
QString stLabelInt(const QString& label, int n);          // "label: 12"

// Removes every "%", then appends "%" or, for a negative x, writes "(12.5%)".
void stAddPctSign(QString& text, double x);
QString stDTPct0(double x);
QString stDTPct1(double x);
QString stDTPct2(double x);
QString stDTPct3(double x);
QString stDTPct0Nb(double x);
QString stDTPct1Nb(double x);
QString stDTPct2Nb(double x);
QString stDTPct3Nb(double x);
QString stDTPct1Paren(double x);
QString stDTPct2Paren(double x);
QString stDTPct1NbParen(double x);
QString stDTPctNbNumDec(int decimals, double x);
template <class TextControl>
void stDTPct2ParenToCtrl(TextControl& control, double x);

QString stPctDesc(const QString& numberText, double x);
QString stPctDescEq(const QString& numberText, double x);
QString stPctDescPlus(const QString& numberText, double x);
QString stPctDescMinus(const QString& numberText, double x);
QString ChkPctDesc(const QString& descSign, const QString& numberText, double x);
QString stPct1Desc(const QString& descSign, double x);
QString stPct2Desc(const QString& descSign, double x);
QString stPct3Desc(const QString& descSign, double x);
QString stPct1DescNoSpace(const QString& descSign, double x);
QString stPct2DescNoSpace(const QString& descSign, double x);
QString stListLinePct2(const QString& label, double x);

// Reads any number text: "$", "%", "+", ",", spaces and letters dropped, a
// parenthesised amount negative, "." the decimal separator whatever the locale.
// Anything else reads as 0.
double stFmtStrToDbl(const QString& text);
// The same; error is set when the cleaned text is not blank and no number
// ("1.2.3", "5-", "()"), so that an edit can refuse it.
double stFmtStrToDblErr(const QString& text, bool& error);
int stDecimalCount(const QString& text);
QString stMultiplyNumStr(const QString& numberText, double factor);
QString stDivideNumStr(const QString& numberText, double divisor);

template <class TextControl>
void stcfDTMNbToCtrl(TextControl& control, double x) {
    control.setText(stcfDTMNb(x));
}

template <class TextControl>
void stDTPct2ParenToCtrl(TextControl& control, double x) {
    control.setText(stDTPct2Paren(x));
}
