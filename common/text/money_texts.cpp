/*
 * Turns amounts and percentages into display texts and reads such texts back into doubles. The
 * money forms and the parenthesised percent forms first make a plain number text, then hand it on
 * with the original value, because that value and not the rounded text chooses the negative form.
 * The helper desc puts the sign, dollar or percent characters around descriptions. The stcf forms
 * read the shared flag stRoundDollars at each call. Reading strips the decorations, turns
 * parentheses into a minus and converts the rest without a locale.
 */
#include "common/text/money_texts.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/number_texts.h"
#include "common/text/text_prims.h"

#include <charconv>

namespace {

QString withoutLeadingMinus(const QString& t) { return t.startsWith(QLatin1Char('-')) ? t.mid(1) : t; }

// The sign of a text follows the unrounded value; NaN counts as not negative.
bool negative(double x) { return x < 0; }

// The number text of a money amount; a failed conversion ("" or the lone "-"
// of a negative infinity) comes back empty.
QString moneyNumber(int decimals, double x) {
    QString t = stDblToStrCommas(0, decimals, x);
    if (t == QLatin1String("-"))
        t.clear();
    return t;
}

// The zero argument is the finished text for a failed conversion. It already carries its "$", so
// passing it through stAddDollarSign would double the sign.
QString moneyNb(int decimals, double x, const QString& zero) {
    const QString t = moneyNumber(decimals, x);
    return stBlank(t) ? zero : stAddDollarSign(t, x);
}

// Must agree with cfZero on the number of decimals, so that an amount and its fallback text have
// the same form.
int cfDecimals() { return stRoundDollars ? 0 : 2; }
QString cfZero() { return stRoundDollars ? QStringLiteral("$0") : QStringLiteral("$0.00"); }

// A description: prefix + number + suffix, with the negative pair around the
// number text without its "-".
struct DescForm {
    const char* pos[2];
    const char* neg[2];
};

// The pair follows x, and a minus is removed from the text only if it has one. For {"- ($", ")"},
// "-1,250.00" with -1250 gives "- ($1,250.00)": the outer minus is the description sign, the
// parentheses mark the negative amount.
QString desc(const DescForm& f, const QString& numberText, double x) {
    if (negative(x))
        return QLatin1String(f.neg[0]) + withoutLeadingMinus(numberText) + QLatin1String(f.neg[1]);
    return QLatin1String(f.pos[0]) + numberText + QLatin1String(f.pos[1]);
}

// The form of a description sign: blank, "=", "+", "-"; nullptr for any other sign.
template <class F>
F bySign(const QString& descSign, const F (&forms)[4]) {
    // The array position carries the meaning, so callers must list their functions in exactly this
    // order; swapping two would silently exchange their signs.
    if (stBlank(descSign))
        return forms[0];
    if (descSign == QLatin1String("="))
        return forms[1];
    if (descSign == QLatin1String("+"))
        return forms[2];
    if (descSign == QLatin1String("-"))
        return forms[3];
    return nullptr;
}

QString pctWithSign(const QString& numberText) { return numberText + QLatin1Char('%'); }

// An empty number text is a blanked zero and must stay empty, or a lone "%" would appear.
QString pctBlankZero(const QString& numberText) { return numberText.isEmpty() ? QString() : pctWithSign(numberText); }

// Expects a text that already has its "%". stAddPctSign strips it and puts it back inside the
// parentheses, so "-12.5%" with -12.5 becomes "(12.5%)".
QString pctParen(const QString& text, double x) {
    if (text.isEmpty())
        return text;
    QString t = text;
    stAddPctSign(t, x);
    return t;
}

QString noSpaceNoPct(const QString& t) {
    QString r = t;
    r.remove(QLatin1Char(' '));
    r.remove(QLatin1Char('%'));
    return r;
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

QString stAddDollarSign(const QString& numberText, double x) { return stDTMDesc(numberText, x); }

QString stDTM0Nb(double x) { return moneyNb(0, x, QStringLiteral("$0")); }
QString stDTM0(double x) { return maIsZero(x) ? QString() : stDTM0Nb(x); }
QString stDTM2Nb(double x) { return moneyNb(2, x, QStringLiteral("$0.00")); }
QString stDTM2(double x) { return maIsZero(x) ? QString() : stDTM2Nb(x); }
// The divisor is tested first: zero gives a blank here, but the zero amount in stDTM2NbDiv.
QString stDTM2Div(double a, double b) { return b == 0 ? QString() : stDTM2(a / b); }
QString stDTM2NbDiv(double a, double b) { return stDTM2Nb(b == 0 ? 0.0 : a / b); }

QString stDTMUpTo5Nb(double x) {
    // Cutting at most three of five decimals leaves at least two: "1.50000" becomes "1.50" and
    // "0.12500" becomes "0.125".
    const QString t = stDeleteTrailingZeros(moneyNumber(5, x), 3);
    return stBlank(t) ? QStringLiteral("$0.00") : stAddDollarSign(t, x);
}

QString stDTMUpTo5(double x) { return maIsZero(x) ? QString() : stDTMUpTo5Nb(x); }

// The decimal point plays no part here, so n must not exceed the number of decimals: "100" with n
// = 2 would become "1".
QString stDeleteTrailingZeros(const QString& text, int n) {
    qsizetype end = text.size();
    while (n-- > 0 && end > 0 && text.at(end - 1) == u'0')
        --end;
    return text.left(end);
}

QString stcfDTC(double x) {
    const QString t = moneyNumber(cfDecimals(), x);
    return stBlank(t) ? cfZero() : t;
}

QString stcfDTMNb(double x) {
    const QString t = moneyNumber(cfDecimals(), x);
    // A failed conversion gives the zero text, already with its "$".
    return stBlank(t) ? cfZero() : stAddDollarSign(t, x);
}

QString stcfDTM(double x) { return maIsZero(x) ? QString() : stcfDTMNb(x); }

QString stcfDTMNbDiv(double a, double b) {
    const double q = b == 0 ? 0.0 : a / b;
    return stRoundDollars ? stDTM0Nb(q) : stcfDTMNb(q);
}

QString stDTMDesc(const QString& t, double x) { return desc({{"$", ""}, {"($", ")"}}, t, x); }
QString stDTMDescEq(const QString& t, double x) { return desc({{"= $", ""}, {"= ($", ")"}}, t, x); }
QString stDTMDescPlus(const QString& t, double x) { return desc({{"+ $", ""}, {"+ ($", ")"}}, t, x); }
QString stDTMDescMinus(const QString& t, double x) { return desc({{"- $", ""}, {"- ($", ")"}}, t, x); }

// The number text is made without "$" because the chosen description adds it.
QString stcfDTM2NbGrid(const QString& descSign, double x) {
    QString t = moneyNumber(cfDecimals(), x);
    if (stBlank(t))
        t = cfZero().mid(1);  // the zero number text, without its "$"
    using F = QString (*)(const QString&, double);
    if (const F f = bySign<F>(descSign, {stDTMDesc, stDTMDescEq, stDTMDescPlus, stDTMDescMinus}))
        return f(t, x);
    // A bad sign is reported but the bare number text is still returned; ChkPctDesc returns an
    // empty text instead.
    viErrorMsg(QStringLiteral("stcfDTM2NbGrid, invalid DescSign"));
    return t;
}

QString stListLineMoney(const QString& label, double x) {
    return QStringLiteral("    ") + label + QStringLiteral(": ") + stcfDTMNb(x);
}

QString stListLineInt(const QString& label, int n) {
    return QStringLiteral("    ") + label + QStringLiteral(": ") + stIntToStr(n);
}

QString stLabelInt(const QString& label, int n) { return label + QStringLiteral(": ") + stIntToStr(n); }

// ---------------------------------------------------------------------------

void stAddPctSign(QString& text, double x) {
    // Old signs go first, so a text that already has its "%" does not get two. The x passed in
    // must be the value the text was made from, since it alone selects the form.
    text.remove(QLatin1Char('%'));
    if (!negative(x))
        text = pctWithSign(text);
    else
        text = QLatin1Char('(') + withoutLeadingMinus(text) + QStringLiteral("%)");
}

QString stDTPct0(double x) { return pctBlankZero(stDblToStrCommas0BlankZero(x)); }
QString stDTPct1(double x) { return pctBlankZero(stDblToStrCommas1BlankZero(x)); }
QString stDTPct2(double x) { return pctBlankZero(stDblToStrCommas2BlankZero(x)); }
QString stDTPct3(double x) { return pctBlankZero(stDblToStrCommas3BlankZero(x)); }
QString stDTPct0Nb(double x) { return pctWithSign(stDblToStrCommas0(x)); }
QString stDTPct1Nb(double x) { return pctWithSign(stDblToStrCommas1(x)); }
QString stDTPct2Nb(double x) { return pctWithSign(stDblToStrCommas2(x)); }
QString stDTPct3Nb(double x) { return pctWithSign(stDblToStrCommas3(x)); }
QString stDTPct1Paren(double x) { return pctParen(stDTPct1(x), x); }
QString stDTPct2Paren(double x) { return pctParen(stDTPct2(x), x); }

// Needs no blank check as in pctParen, because stDTPct1Nb adds a "%" even to a zero.
QString stDTPct1NbParen(double x) {
    QString t = stDTPct1Nb(x);
    stAddPctSign(t, x);
    return t;
}

// Takes 0 to 3 decimals; another count shows a message and gives an empty text.
QString stDTPctNbNumDec(int decimals, double x) {
    switch (decimals) {
    case 0:
        return stDTPct0Nb(x);
    case 1:
        return stDTPct1Nb(x);
    case 2:
        return stDTPct2Nb(x);
    case 3:
        return stDTPct3Nb(x);
    default:
        viPlainMsg(QStringLiteral("stDTPctNbNumDec, invalid NumDec"));
        return QString();
    }
}

QString stPctDesc(const QString& t, double x) { return desc({{"", " %"}, {"(", " %)"}}, t, x); }
QString stPctDescEq(const QString& t, double x) { return desc({{"= ", " %"}, {" = (", " %)"}}, t, x); }
QString stPctDescPlus(const QString& t, double x) { return desc({{"+ ", " %"}, {"+ (", " %)"}}, t, x); }
QString stPctDescMinus(const QString& t, double x) { return desc({{"- ", " %"}, {"- (", " %)"}}, t, x); }

// The number text must belong to the same x, and may keep its minus, which the description
// removes.
QString ChkPctDesc(const QString& descSign, const QString& numberText, double x) {
    using F = QString (*)(const QString&, double);
    if (const F f = bySign<F>(descSign, {stPctDesc, stPctDescEq, stPctDescPlus, stPctDescMinus}))
        return f(numberText, x);
    viErrorMsg(QStringLiteral("ChkPctDesc, invalid DescSign"));
    return QString();
}

QString stPct1Desc(const QString& descSign, double x) { return ChkPctDesc(descSign, stDblToStrCommas1(x), x); }
QString stPct2Desc(const QString& descSign, double x) { return ChkPctDesc(descSign, stDblToStrCommas2(x), x); }
QString stPct3Desc(const QString& descSign, double x) { return ChkPctDesc(descSign, stDblToStrCommas3(x), x); }
QString stPct1DescNoSpace(const QString& descSign, double x) { return noSpaceNoPct(stPct1Desc(descSign, x)); }
QString stPct2DescNoSpace(const QString& descSign, double x) { return noSpaceNoPct(stPct2Desc(descSign, x)); }

QString stListLinePct2(const QString& label, double x) {
    return QStringLiteral("    ") + label + QStringLiteral(": ") + stDTPct2Nb(x);
}

// ---------------------------------------------------------------------------

double stFmtStrToDblErr(const QString& text, bool& error) {
    error = false;
    // Most texts are a plain number already (digits, one ".", a leading "-"),
    // as a database memo holds it: read at once, as the cleaning below would.
    if (const qsizetype size = text.size(); size > 0 && size <= 64) {
        // The size test above matches this buffer, so the copy cannot overrun; longer texts take
        // the slower way below.
        char plain[64];
        bool isPlain = true;
        for (qsizetype i = 0; i < size && isPlain; ++i) {
            const char16_t c = text.at(i).unicode();
            isPlain = (c >= '0' && c <= '9') || c == '.' || (c == '-' && i == 0);
            plain[i] = char(c);
        }
        if (isPlain) {
            double v = 0;
            // The fixed format rules out exponents, and the conversion must reach the end: "1.2.3"
            // passes the character test but stops at the second point, so it is an error.
            const auto res = std::from_chars(plain, plain + size, v, std::chars_format::fixed);
            if (res.ec == std::errc() && res.ptr == plain + size)
                return v;
            error = true;
            return 0.0;
        }
    }
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case ' ':
        case '$':
        case '%':
        case '+':
        case ',':
            continue;
        default:
            if (!isAsciiLetter(c))
                s += c;
        }
    }
    // A text that is blank after cleaning, such as "$" alone, reads as 0 without an error.
    s = stTrim(s);
    if (stBlank(s))
        return 0.0;
    // t looks past the parentheses for a minus, while s keeps them so that the second branch can
    // still see the opening one.
    QString t = s;
    t.remove(QLatin1Char('('));
    t.remove(QLatin1Char(')'));
    t = stTrim(t);
    // A minus takes precedence over parentheses, so "(-5)" and "-(5)" both read as -5 and the sign
    // is not applied twice.
    if (t.startsWith(QLatin1Char('-'))) {
        s = t;
    } else if (s.startsWith(QLatin1Char('('))) {
        // "($1,234.50)" arrives as "(1234.50)" and leaves as "-1234.50". A text like "5)" enters
        // neither branch, keeps its parenthesis and is refused below.
        s = t;  // a parenthesised amount is negative
        if (!s.isEmpty())
            s.prepend(QLatin1Char('-'));
    }
    // Only digits, one ".", a leading "-": from_chars (no locale) must take it whole.
    const QByteArray bytes = s.toLatin1();
    double v = 0;
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    bool plain = !bytes.isEmpty();
    for (const char* p = begin; p < end && plain; ++p)
        plain = (*p >= '0' && *p <= '9') || *p == '.' || (*p == '-' && p == begin);
    if (plain) {
        const auto res = std::from_chars(begin, end, v, std::chars_format::fixed);
        if (res.ec == std::errc() && res.ptr == end)
            return v;
    }
    error = true;
    return 0.0;
}

// Drops the error flag, so an unreadable text and a real zero look the same to the caller.
double stFmtStrToDbl(const QString& text) {
    bool error = false;
    return stFmtStrToDblErr(text, error);
}

// Counts whatever follows the first ".", so the text should end in its digits: "1,234.50" gives 2.
int stDecimalCount(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(text.size() - dot - 1);
}

// Keeps the decimals of the input: "1.50" times 3 gives "4.50". Zero, negative and unreadable
// texts come back unchanged.
QString stMultiplyNumStr(const QString& numberText, double factor) {
    const double v = stFmtStrToDbl(numberText);
    if (v > 0)
        return stDblToStrCommas(0, stDecimalCount(numberText), v * factor);
    return numberText;
}

// A divisor of zero or less also returns the text unchanged, so no division by zero can happen.
QString stDivideNumStr(const QString& numberText, double divisor) {
    const double v = stFmtStrToDbl(numberText);
    if (v > 0 && divisor > 0)
        return stDblToStrCommas(0, stDecimalCount(numberText), v / divisor);
    return numberText;
}
