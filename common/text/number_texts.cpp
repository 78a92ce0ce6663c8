/*
 * Turns numbers into grouped, rounded and padded text and reads whole numbers back from text,
 * without consulting a locale. A double is rounded by maRoundToNumDec, written to a stack buffer
 * by fixedChars and grouped on the characters in stDblToStrCommas; the blank-zero and parentheses
 * forms wrap that result and inspect the value. stIntToStrSep groups integers directly. Text that
 * already holds a number goes through stAddCommas, which reads it with stStrToIntErr and falls
 * back to grouping the digits by hand.
 */
#include "common/text/number_texts.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/text_prims.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Space and the ASCII punctuation except "[", "]", "^", "`" and "|".
const CharSet& commaTrimSet() {
    // Built once, on the first call. The minus, the period, "$" and the parentheses are all in the
    // set, so stAddCommas strips them from both ends: "($1234.50)" becomes "1234.50".
    static const CharSet s = [] {
        CharSet c = stCharRange(32, 47) | stCharRange(58, 64);
        c.set(92);
        c.set(95);
        c.set(123);
        c.set(125);
        c.set(126);
        return c;
    }();
    return s;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A separator goes before a digit when the digits left, itself included, are a multiple of three,
// except at the very start: 1234567 gets one at i = 1 (6 left) and i = 4 (3 left), giving
// "1,234,567". A sign must not be passed in, as it would count as a digit.
QString groupDigits(QStringView digits, const QString& separator) {
    QString r;
    r.reserve(digits.size() + digits.size() / 3 * separator.size());
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += separator;
        r += digits[i];
    }
    return r;
}

QString padWidth(const QString& text, int width) { return width > 0 ? stPadLeft(text, u' ', width) : text; }

// Whole parts beyond the 32-bit reader: grouped by hand from their digits.
bool groupLongWholePart(const QString& whole, QString& out) {
    const QString t = stTrim(whole);
    if (t.isEmpty())
        return false;
    // Anything but digits is refused with out untouched, and stAddCommas then keeps the text it
    // was given.
    for (QChar c : t)
        if (!isDigit(c))
            return false;
    // Leading zeros go but the last digit stays, so "000" still gives "0".
    qsizetype lead = 0;
    while (lead + 1 < t.size() && t.at(lead) == u'0')
        ++lead;
    out = groupDigits(QStringView(t).mid(lead), QStringLiteral(","));
    return true;
}

}  // namespace

namespace {

constexpr int kFixedBuf = 400;  // the largest double has 309 digits, plus at most 20 decimals

// Fixed-point digits into buf; nullptr for NaN and infinity.
char* fixedChars(double v, int decimals, char* buf) {
    if (!std::isfinite(v))
        return nullptr;
    // The clamp to 0..20 keeps the longest text inside kFixedBuf: a sign, 309 digits, a period and
    // 20 decimals make 331 characters.
    const int places = decimals < 0 ? 0 : (decimals > 20 ? 20 : decimals);
    // to_chars writes no terminating null, so callers must work with the returned end pointer.
    const auto res = std::to_chars(buf, buf + kFixedBuf, v, std::chars_format::fixed, places);
    return res.ec == std::errc() ? res.ptr : nullptr;
}

}  // namespace

bool stWriteFixed(double v, int decimals, QString& out) {
    char buf[kFixedBuf];
    const char* end = fixedChars(v, decimals, buf);
    if (!end)
        return false;
    const char* begin = buf;
    if (*begin == '-') {
        // A small negative value can be written with zeros only: -0.001 with 2 decimals gives
        // "-0.00" and leaves here as "0.00".
        bool allZero = true;
        for (const char* p = begin + 1; p < end; ++p)
            if (*p != '0' && *p != '.')
                allZero = false;
        if (allZero)
            ++begin;  // no "-0.00"
    }
    out = QString::fromLatin1(begin, end - begin);
    return true;
}

QString stDblToStrCommas(int width, int decimals, double x) {
    const double v = maRoundToNumDec(decimals, x);
    char buf[kFixedBuf];
    const char* end = fixedChars(v, decimals, buf);
    if (!end) {
        viExceptionMsg(QStringLiteral("stDblToStrCommas"));
        // Minus infinity still gets its "-" below; NaN compares false with 0 and gets none.
        QString text = stAddCommas(QString(), width);
        if (v < 0)
            text.prepend(QLatin1Char('-'));
        return text;
    }
    // What stAddCommas does to such a text, straight on the characters: the
    // sign goes, the whole part is grouped, the decimals follow as written.
    const char* digits = buf[0] == '-' ? buf + 1 : buf;
    const char* dot = digits;
    while (dot < end && *dot != '.')
        ++dot;
    const qsizetype wholeLen = dot - digits;
    char out[kFixedBuf + kFixedBuf / 3 + 2];
    char* o = out;
    // The sign is taken from v, not from the buffer, so a negative zero written as "-0.00" shows
    // no minus. It stands before the padding, where withoutLeadingMinus finds it as the first
    // character.
    if (v < 0)
        *o++ = '-';
    // The width covers the body without the sign. 1234.50 has 4 whole digits, (4 - 1) / 3 = 1
    // comma and 3 characters from the period on, so bodyLen is 8 and a width of 10 adds 2 spaces.
    const qsizetype bodyLen = wholeLen + (wholeLen - 1) / 3 + (end - dot);
    for (qsizetype pad = width - bodyLen; pad > 0; --pad)
        *o++ = ' ';
    for (qsizetype i = 0; i < wholeLen; ++i) {
        if (i > 0 && (wholeLen - i) % 3 == 0)
            *o++ = ',';
        *o++ = digits[i];
    }
    for (const char* p = dot; p < end; ++p)
        *o++ = *p;
    return QString::fromLatin1(out, o - out);
}

QString stDblToStrCommasBlankZero(int width, int decimals, double x) {
    if (x == 0.0)
        return QString();  // most amounts of a list are blank
    // Tested again after rounding: 0.004 with 2 decimals is not zero itself but rounds to it, and
    // is blank too.
    const double v = maRoundToNumDec(decimals, x);
    if (maIsZero(v))
        return QString();
    // Infinity ends here as "0", without the message that stDblToStrCommas gives.
    if (!std::isfinite(v))
        return QStringLiteral("0");
    // A finite non-zero value: the grouped text of stDblToStrCommas (made on
    // the characters, without the text round of stAddCommas).
    return stDblToStrCommas(width, decimals, x);
}

// The sign is judged from x, so the text has to arrive without its minus. An empty text stays
// empty, which keeps a blanked zero from becoming "()".
QString stParensIfNeg(const QString& text, double x) {
    if (x < 0 && !maIsZero(x) && !text.isEmpty())
        return QLatin1Char('(') + text + QLatin1Char(')');
    return text;
}

namespace {
QString withoutLeadingMinus(const QString& t) { return t.startsWith(QLatin1Char('-')) ? t.mid(1) : t; }
}  // namespace

QString stDblToStrCommasParens(int width, int decimals, double x) {
    return stParensIfNeg(withoutLeadingMinus(stDblToStrCommas(width, decimals, x)), x);
}

QString stDblToStr(int width, int decimals, double x) {
    QString text;
    // The fallback "0" is not padded, whatever the width.
    if (!stWriteFixed(maRoundToNumDec(decimals, x), decimals, text))
        return QStringLiteral("0");
    return padWidth(text, width);
}

QString stDblToStrBlankZero(int width, int decimals, double x) {
    // The rounded value decides, so 0.4 with 0 decimals is blank rather than "0".
    if (maRoundToNumDec(decimals, x) == 0)
        return QString();
    return stDblToStr(width, decimals, x);
}

QString stAddCommas(const QString& numberText, int width) {
    QString result = numberText;
    const QString t = stTrimChars(numberText, commaTrimSet());
    if (!t.isEmpty()) {
        // Only the whole part is read as a number; the decimals are copied as characters, so none
        // are rounded or dropped.
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        const QString whole = dot < 0 ? t : t.left(dot);
        bool error = false;
        const int n = stStrToIntErr(whole, error);
        QString grouped;
        if (!error)
            grouped = stIntToStrCommas(n);
        // The reader fails above 2147483647 and from 16 characters on; "2147483648" then becomes
        // "2,147,483,648" through groupLongWholePart. If that refuses as well, result is still the
        // caller's text.
        if (!error || groupLongWholePart(whole, grouped)) {
            result = grouped;
            if (dot >= 0)
                result += t.mid(dot);
        }
    }
    if (width != 0)
        result = stPadLeft(result, u' ', width);
    return result;
}

QString stAddCommasBlankZero(const QString& numberText, int width) {
    const QString r = stAddCommas(numberText, width);
    // A period also ends the search, so "0" gives an empty text while "0.00" is returned as it is.
    for (QChar c : r)
        if (c != u'0' && c != u',')
            return r;
    return QString();
}

QString stIntToStr(int n) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    return QString::fromLatin1(buf, res.ptr - buf);
}

QString stIntToStrWidth(int n, int width) { return stPadLeft(stIntToStr(n), u' ', width > 10 ? 10 : width); }

QString stIntToStrZeroPad(int n, int width) {
    QString t = stIntToStrWidth(n, width);
    t.replace(QLatin1Char(' '), QLatin1Char('0'));
    return t;
}

QString stIntToStrBlankZero(int n) { return n == 0 ? QString() : stIntToStr(n); }

QString stIntToStrZeroPadBlankZero(int n, int width) { return n == 0 ? QString() : stIntToStrZeroPad(n, width); }

QString stIntToStrSep(int64_t n, const QString& separator) {
    // The magnitude in 64 unsigned bits: INT64_MIN has no positive counterpart.
    const uint64_t magnitude = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    QString digits = QString::fromLatin1(buf, res.ptr - buf);
    // Grouped before the sign is added: counted as a digit, the minus would turn -123456 into
    // "-,123,456".
    QString r = groupDigits(digits, separator);
    if (n < 0)
        r.prepend(QLatin1Char('-'));
    return r;
}

QString stIntToStrCommas(int64_t n) { return stIntToStrSep(n, QStringLiteral(",")); }

// stAddCommas drops the sign; a negative count keeps it.
QString stIntToStrCommas2(int n) {
    // The lowest int works too: its digits, 2147483648, exceed the 32-bit reader and are grouped
    // by the fallback in stAddCommas.
    const QString t = stAddCommas(stIntToStr(n), 0);
    return n < 0 ? QLatin1Char('-') + t : t;
}

QString stIntToStrCommasBlankZero(int n) {
    const QString t = stAddCommasBlankZero(stIntToStr(n), 0);
    return n < 0 && !t.isEmpty() ? QLatin1Char('-') + t : t;
}

int stStrToIntErr(const QString& text, bool& error) {
    error = true;
    QString t = stTrim(text);
    // Counted after trimming, with signs and separators included. This cap is what lets the loop
    // below run without an overflow check.
    if (t.size() >= 16)
        return 0;
    error = false;
    if (stBlank(t))
        return 0;
    t = stTrimChars(t, stCharSet(QStringView(u"\0", 1)));
    QString digits;
    // Digits are gathered across whatever stands between them, up to the first period: "$1,234.56"
    // gives 1234.
    for (QChar c : t) {
        if (c == u'.')
            break;
        if (isDigit(c))
            digits += c;
    }
    if (digits.isEmpty())
        return 0;
    int64_t v = 0;
    for (QChar c : digits)
        v = v * 10 + (c.unicode() - '0');  // at most 15 digits: no overflow
    if (v > std::numeric_limits<int32_t>::max()) {
        error = true;
        return 0;
    }
    return int(v);
}

// A text that cannot be read gives 0, just as a blank one does; a caller that must tell them apart
// needs stStrToIntErr.
int stStrToInt(const QString& text) {
    if (stBlank(text))
        return 0;
    bool error = false;
    return stStrToIntErr(text, error);
}

QString stDblToStrCommas0(double x) { return stDblToStrCommas(0, 0, x); }
QString stDblToStrCommas1(double x) { return stDblToStrCommas(0, 1, x); }
QString stDblToStrCommas2(double x) { return stDblToStrCommas(0, 2, x); }
QString stDblToStrCommas3(double x) { return stDblToStrCommas(0, 3, x); }
QString stDblToStrCommas0BlankZero(double x) { return stDblToStrCommasBlankZero(0, 0, x); }
QString stDblToStrCommas1BlankZero(double x) { return stDblToStrCommasBlankZero(0, 1, x); }
QString stDblToStrCommas2BlankZero(double x) { return stDblToStrCommasBlankZero(0, 2, x); }
QString stDblToStrCommas3BlankZero(double x) { return stDblToStrCommasBlankZero(0, 3, x); }
QString stDblToStr0BlankZero(double x) { return stDblToStrBlankZero(0, 0, x); }

namespace {
// A zero comes back empty and passes both wrappers unchanged. -1234.5 with 2 decimals goes from
// "-1,234.50" to "1,234.50" to "(1,234.50)".
QString parensBlankZero(int decimals, double x) {
    return stParensIfNeg(withoutLeadingMinus(stDblToStrCommasBlankZero(0, decimals, x)), x);
}
}  // namespace

QString stDblToStrCommas1Parens(double x) { return parensBlankZero(1, x); }
QString stDblToStrCommas2Parens(double x) { return parensBlankZero(2, x); }
QString stDblToStrCommas3Parens(double x) { return parensBlankZero(3, x); }
QString stYearsToStr(double years) { return stDblToStrCommas1(years) + QStringLiteral(" Years"); }
QString stMonthsToStr(double months) { return stDblToStrCommas0(months) + QStringLiteral(" Months"); }
