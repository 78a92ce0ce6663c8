/*
 * Checks what is typed into a box, rewrites finished texts and formats numbers, all driven by one
 * table with a row per mode. While the user types, edFilterChange finds the added characters,
 * tests them against the row's set and then applies its case rule; on leaving the box,
 * edFormatStrByEdMode reads the text and writes it again through the row's formatter, the date or
 * time routines, or the case rule. The table is indexed by the mode's code and the group tests are
 * ranges of codes, so the enum, the table and those ranges must change together. The message
 * routines turn a refusal or an unreadable text into words for the user.
 */
#include "common/forms/edit_modes.h"

#include "common/forms/message_dialog_layout.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/names.h"
#include "common/text/number_texts.h"
#include "common/time/dates.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// How the typing filter treats a mode.
enum class FilterKind {
    WholeText,  // added characters tested against the set plus the space; case rule, leading codes removed
    OneChar,    // added characters tested against the set alone
    CaseOnly,   // no character test, only the case rule
    None,       // anything goes
    Refused,    // not typed into: every change refused with an internal error
};

enum class CaseRule { None, UpCaseFirst, ProperCase, Capitals };

using NumberFormatter = QString (*)(double);

// One row of the mode table. A null number is how the formatting routines recognise a mode that is
// no number mode, so a new number mode needs a formatter as well as a place in the code ranges.
struct ModeInfo {
    const char* name;
    FilterKind filter;
    CharSet chars;
    CaseRule caseRule;
    NumberFormatter number;  // the number modes only
};

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. Converting a double outside the range of int
// is undefined in C++, so NaN becomes 0 and values beyond the range stop at its ends before the
// cast.
int truncToInt(double x) {
    if (std::isnan(x))
        return 0;
    const double t = std::trunc(x);
    if (t >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(t);
}

// Built once, at the first call, and then shared read-only. The rows must stand in the order of
// TEdMode, because infoOf uses the code as the index; a row out of place would give its neighbours
// each other's characters and format without a compile error.
const std::array<ModeInfo, edModeCount>& modeTable() {
    static const std::array<ModeInfo, edModeCount> table = [] {
        const CharSet digits = stCharSet(u"0123456789");
        const CharSet intComma = digits | stCharSet(u",");
        const CharSet dtc = digits | stCharSet(u"+,-.");
        const CharSet money = dtc | stCharSet(u"$");
        const CharSet pct = dtc | stCharSet(u"%");
        // Line breaks and code 26 are accepted besides the visible characters, so texts of several
        // lines can be pasted in the modes that use this set.
        const CharSet printable = stCharRange(32, 126) | stCharSet(u"\n\r\x1a");
        const CharSet path = digits | stCharRange('A', 'Z') | stCharRange('a', 'z') | stCharSet(u" $&()-./:_~");
        const CharSet dbName = digits | stCharRange('A', 'Z') | stCharRange('a', 'z');
        // The two ranges and the four single characters together take the visible ASCII characters
        // except "[", "]", "^", "`" and "|"; the space is left out too.
        const CharSet host = stCharRange('!', 'Z') | stCharSet(u"\\_}~") | stCharRange('a', '{');
        const CharSet all = stCharRange(0, 255);
        // The next three sets are a wider set with one character taken out: "'" for sql, the
        // double quote for category and "|" for catTag. The last starts from codes 0 to 255, so it
        // also takes accented Latin letters.
        CharSet sql = printable;
        sql.reset('\'');
        CharSet category = printable;
        category.reset('"');
        CharSet catTag = all;
        catTag.reset('|');

        using F = FilterKind;
        using C = CaseRule;
        const auto W = F::WholeText;
        // clang-format off
        return std::array<ModeInfo, edModeCount>{{
            {"edInt",          W, digits,   C::None, [](double x) { return stIntToStrBlankZero(truncToInt(x)); }},
            {"edIntComma",     W, intComma, C::None, [](double x) { return stIntToStrCommasBlankZero(truncToInt(x)); }},
            {"edIntNb",        W, digits,   C::None, [](double x) { return stIntToStr(truncToInt(x)); }},
            {"edIntCommaNb",   W, intComma, C::None, [](double x) { return stIntToStrCommas2(truncToInt(x)); }},
            {"edWord",         W, digits,   C::None, [](double x) { return stIntToStr(truncToInt(x)); }},
            {"edDigit",        W, digits,   C::None, [](double x) { return stIntToStr(truncToInt(x)); }},
            {"edYears",        W, digits,   C::None, [](double x) { return stIntToStr(truncToInt(x)) + QStringLiteral(" Yrs"); }},
            {"edDTC0Nb",       W, dtc,      C::None, [](double x) { return stDblToStrCommas(0, 0, x); }},
            {"edDTC1Nb",       W, dtc,      C::None, [](double x) { return stDblToStrCommas(0, 1, x); }},
            {"edDTC2Nb",       W, dtc,      C::None, [](double x) { return stDblToStrCommas(0, 2, x); }},
            {"edDTC3Nb",       W, dtc,      C::None, [](double x) { return stDblToStrCommas(0, 3, x); }},
            {"edDTC0",         W, dtc,      C::None, [](double x) { return stDblToStrCommasBlankZero(0, 0, x); }},
            {"edDTC1",         W, dtc,      C::None, [](double x) { return stDblToStrCommasBlankZero(0, 1, x); }},
            {"edDTC2",         W, dtc,      C::None, [](double x) { return stDblToStrCommasBlankZero(0, 2, x); }},
            {"edDTC3",         W, dtc,      C::None, [](double x) { return stDblToStrCommasBlankZero(0, 3, x); }},
            {"edDTC4",         W, dtc,      C::None, [](double x) { return stDblToStrCommasBlankZero(0, 4, x); }},
            {"edDTC4Nb",       W, dtc,      C::None, [](double x) { return stDblToStrCommas(0, 4, x); }},
            {"edcfDTM2Nb",     W, money,    C::None, [](double x) { return stRoundDollars ? stDTM0Nb(x) : stcfDTMNb(x); }},
            {"edcfDTM2",       W, money,    C::None, [](double x) { return stRoundDollars ? stDTM0(x) : stcfDTM(x); }},
            {"edDTM2Nb",       W, money,    C::None, [](double x) { return stDTM2Nb(x); }},
            {"edDTM2",         W, money,    C::None, [](double x) { return stDTM2(x); }},
            {"edDTM0",         W, money,    C::None, [](double x) { return stDTM0(x); }},
            {"edDTM0Nb",       W, money,    C::None, [](double x) { return stDTM0Nb(x); }},
            {"edDTM5Nb",       W, money,    C::None, [](double x) { return stDTMUpTo5Nb(x); }},
            {"edDTM5",         W, money,    C::None, [](double x) { return stDTMUpTo5(x); }},
            {"edDTPct0",       W, pct,      C::None, [](double x) { return stDTPct0(x); }},
            {"edDTPct1",       W, pct,      C::None, [](double x) { return stDTPct1(x); }},
            {"edDTPct2",       W, pct,      C::None, [](double x) { return stDTPct2(x); }},
            {"edDTPct3",       W, pct,      C::None, [](double x) { return stDTPct3(x); }},
            {"edDTPct0Nb",     W, pct,      C::None, [](double x) { return stDTPct0Nb(x); }},
            {"edDTPct1Nb",     W, pct,      C::None, [](double x) { return stDTPct1Nb(x); }},
            {"edDTPct2Nb",     W, pct,      C::None, [](double x) { return stDTPct2Nb(x); }},
            {"edDTPct3Nb",     W, pct,      C::None, [](double x) { return stDTPct3Nb(x); }},
            {"edStr",          W,           printable, C::None,        nullptr},
            {"edCapFirstWord", W,           printable, C::UpCaseFirst, nullptr},
            {"edCapAllWords",  W,           printable, C::ProperCase,  nullptr},
            {"edCapAllChrs",   W,           printable, C::Capitals,    nullptr},
            {"edWinPath",      F::OneChar,  path,      C::None,        nullptr},
            {"edWebPath",      F::OneChar,  path,      C::None,        nullptr},
            {"edDbName",       F::OneChar,  dbName,    C::None,        nullptr},
            {"edIPOrHost",     F::OneChar,  host,      C::None,        nullptr},
            {"edZip",          W,           stCharSet(u"0123456789-"), C::Capitals, nullptr},
            {"edSql",          W,           sql,       C::None,        nullptr},
            {"edCategory",     W,           category,  C::None,        nullptr},
            {"edCatTagDesc",   W,           catTag,    C::UpCaseFirst, nullptr},
            {"edPages",        F::OneChar,  stCharSet(u",-0123456789"), C::None, nullptr},
            {"edDate",         F::CaseOnly, all,       C::UpCaseFirst, nullptr},
            {"edDigDate",      W,           stCharSet(u"0123456789/"), C::None, nullptr},
            {"edTime",         F::None,     all,       C::None,        nullptr},
            {"edCustFld",      W,           printable, C::None,        nullptr},
            {"edCustTxtVar",   W,           printable, C::None,        nullptr},
            {"edCustNumVar",   W,           digits,    C::None,        nullptr},
            {"edComboBox",     F::Refused,  CharSet{}, C::None,        nullptr},
            {"edNoEdit",       F::Refused,  CharSet{}, C::None,        nullptr},
        }};
        // clang-format on
    }();
    return table;
}

bool validMode(TEdMode mode) { return int(mode) >= 0 && int(mode) < edModeCount; }

// A code outside the table falls back to the edStr row, which keeps the index in bounds. Callers
// that must treat such a code differently have to ask validMode themselves, as this result doesn't
// show the fallback.
const ModeInfo& infoOf(TEdMode mode) { return modeTable()[validMode(mode) ? int(mode) : int(edStr)]; }

QString applyCaseRule(const QString& text, CaseRule rule) {
    switch (rule) {
    case CaseRule::UpCaseFirst:
        return stUpCaseFirst(text);
    case CaseRule::ProperCase:
        return stProperCase(text);
    case CaseRule::Capitals:
        return stUpperCase(text);
    case CaseRule::None:
        break;
    }
    return text;
}

// The case rule on a text being typed. Proper case rebuilds the text from its
// words and would add a space to a trailing one at every keystroke: the
// spaces the user typed at the end are kept as typed.
QString caseWhileTyping(const QString& text, CaseRule rule) {
    if (rule != CaseRule::ProperCase)
        return applyCaseRule(text, rule);
    // Only the part before the trailing spaces is rewritten, and the spaces are then put back:
    // "ann " is split into "ann" and one space, so the next word can be started.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return applyCaseRule(text.left(end), rule) + text.mid(end);
}

bool inRange(TEdMode mode, int low, int high) { return int(mode) >= low && int(mode) <= high; }

QString formatDate(const QString& st, TEdMode mode) {
    if (stFmtStrToDbl(st) < 0)
        return {};
    bool error = false;
    const double d = tdStrToDateErr(st, error);
    if (error)
        return edBadDateText;
    return mode == edDate ? tdDateToStrLong(d) : tdDigDateFullYear(d);
}

}  // namespace

QString edModeName(TEdMode mode) {
    if (!validMode(mode))
        return QStringLiteral("edMode%1").arg(int(mode));
    return QString::fromLatin1(infoOf(mode).name);
}

TEdMode edModeFromCode(int code) { return code >= 0 && code < edModeCount ? TEdMode(code) : edStr; }

// The group tests compare codes with both ends included. A mode inserted inside a range joins that
// group, and one added at the edge of a group needs the bound here moved.
bool edIntModes(TEdMode mode) { return inRange(mode, edInt, edYears); }
bool edDTCModes(TEdMode mode) { return inRange(mode, edDTC0Nb, edDTC4Nb); }
bool edMoneyModes(TEdMode mode) { return inRange(mode, edcfDTM2Nb, edDTM5); }
bool edPctModes(TEdMode mode) { return inRange(mode, edDTPct0, edDTPct3Nb); }
bool edTextModes(TEdMode mode) { return inRange(mode, edStr, edPages); }
bool edDateModes(TEdMode mode) { return mode == edDate || mode == edDigDate; }
bool edTimeModes(TEdMode mode) { return mode == edTime; }
bool edNumberModes(TEdMode mode) { return inRange(mode, edInt, edDTPct3Nb); }

// Without the check a code outside the table would get the edStr characters through infoOf; it
// gets the empty set instead.
CharSet edAcceptedChars(TEdMode mode) { return validMode(mode) ? infoOf(mode).chars : CharSet{}; }

QString edFormatStrByEdMode(const QString& st, TEdMode mode) {
    if (!validMode(mode))
        return st;
    const ModeInfo& info = infoOf(mode);
    // Number modes go through a double and back, so the typed grouping and signs are replaced by
    // the mode's own. This comes first; dates, times and the plain text modes have no formatter
    // and fall through to the steps below.
    if (info.number)
        return info.number(edReadNumberOfMode(st, mode));
    if (edDateModes(mode))
        return formatDate(st, mode);
    if (edTimeModes(mode))
        return tdTimeToStr(tdStrToTime(st));
    // Of the text modes only the capitalising ones rewrite (edZip capitalises while typing only).
    if (mode == edZip)
        return st;
    return applyCaseRule(st, info.caseRule);
}

QString edFormatDblByEdMode(TEdMode mode, double dbl) {
    if (!validMode(mode) || !infoOf(mode).number)
        return {};
    return infoOf(mode).number(dbl);
}

// Starts from the mode's own format and adds decimals only when the number needs them. For 4.95 in
// edDTPct1, one decimal is tried first and misses by about 0.05, then two decimals match, giving
// "4.95%". A number that needs more than three, such as 4.95678, ends at the three-decimal form.
QString edFormatDblKeepingDecimals(TEdMode mode, double dbl) {
    const QString shown = edFormatDblByEdMode(mode, dbl);
    const bool pct = edPctModes(mode);
    // An empty text is a zero that the mode leaves blank; it must stay blank and not turn into
    // "0.00".
    if (!(pct || edDTCModes(mode)) || shown.isEmpty())
        return shown;
    // The last character of a percent text is dropped so that the "%" isn't part of the number
    // whose decimals are counted.
    const int modeDecimals = stDecimalCount(pct ? shown.chopped(1) : shown);
    if (modeDecimals >= 3)
        return shown;
    const auto text = [&](int d) { return pct ? stDTPctNbNumDec(d, dbl) : stDblToStrCommas(0, d, dbl); };
    for (int d = modeDecimals; d < 3; ++d)
        if (std::abs(maRoundToNumDec(d, dbl) - dbl) < 1e-9)
            return d == modeDecimals ? shown : text(d);
    return text(3);
}

double edReadNumberKeepingDecimals(const QString& text, TEdMode mode) {
    const double x = edReadNumberOfMode(text, mode);
    return edPctModes(mode) ? maRoundTo3(x) : x;
}

QString edFormatTwoDbls(TEdMode mode1, double dbl1, TEdMode mode2, double dbl2) {
    // Both texts go into a single arg call, so a "%" in the first one can't be taken for a
    // placeholder of the second.
    return QStringLiteral("%1  %2").arg(edFormatDblByEdMode(mode1, dbl1), edFormatDblByEdMode(mode2, dbl2));
}

double edReadNumberOfMode(const QString& text, TEdMode mode) {
    if (edIntModes(mode))
        return stStrToInt(text);
    return stFmtStrToDbl(text);
}

bool edNumberTextIsBad(const QString& text, TEdMode mode) {
    if (!edNumberModes(mode))
        return false;
    bool error = false;
    // Only the error flag matters here and the value is dropped. The whole-number modes are tested
    // with this same reader, although edReadNumberOfMode reads them with stStrToInt.
    stFmtStrToDblErr(text, error);
    return error;
}

QString edUnreadableTextMessage(const QString& typed, TEdMode mode) {
    const QString what = edDateModes(mode) ? QStringLiteral("a date") : QStringLiteral("a number");
    // The ";" splits the message into two lines in the message dialog.
    return QStringLiteral("\"%1\" can't be read as %2.;The value stays as it was.").arg(dmQuoted(typed.trimmed()), what);
}

// ---------------------------------------------------------------------------
// Typing filter

namespace {

// Where a change of before into after began and how many characters it
// added. The caret stands after what was typed or pasted, which settles which
// of several equal characters was added.
void locateChange(const QString& before, const QString& after, int caret, int& start, int& added) {
    const int n1 = int(before.size());
    const int n2 = int(after.size());
    // The characters after the caret should be the untouched end of the old text. If they match
    // it, the change lies wholly before the caret: "11" becoming "111" with the caret at 1 gives
    // start 0 and added 1, where comparing from the left alone would place the new digit at the
    // end.
    const int suffix = n2 - caret;
    if (caret >= 0 && caret <= n2 && suffix <= n1 &&
        QStringView(after).right(suffix) == QStringView(before).right(suffix)) {
        // The common beginning may reach neither into the matched end nor past the caret;
        // otherwise repeated characters would be counted twice and added could turn negative. A
        // pure deletion gives added 0.
        const int limit = std::min(n1 - suffix, caret);
        int prefix = 0;
        while (prefix < limit && before.at(prefix) == after.at(prefix))
            ++prefix;
        start = prefix;
        added = caret - prefix;
        return;
    }
    // Used when the caret doesn't stand behind the change: the common beginning and the common end
    // are cut off and the rest is the change. "abcd" to "abXd" with the caret at 0 gives prefix 2,
    // tail 1 and added 1. The tail is limited to what the prefix left, so the two can't overlap.
    const int common = std::min(n1, n2);
    int prefix = 0;
    while (prefix < common && before.at(prefix) == after.at(prefix))
        ++prefix;
    int tail = 0;
    while (tail < common - prefix && before.at(n1 - 1 - tail) == after.at(n2 - 1 - tail))
        ++tail;
    start = prefix;
    added = n2 - prefix - tail;
}

}  // namespace

// The order of the tests decides what the caller can report: first the mode, then the added
// characters, the second decimal point and the length, and only an accepted text gets the case
// rule and loses its leading codes. A deletion adds no characters, so outside the refused modes it
// passes the character test.
EdFilterResult edFilterChange(const QString& before, const QString& after, int caret, TEdMode mode, int maxLength,
                              QStringView refusedChars) {
    EdFilterResult r;
    r.text = after;
    r.caret = std::clamp(caret, 0, int(after.size()));
    // An unchanged text is accepted before the mode is looked at, so even a mode that is not typed
    // into reports no error for it.
    if (after == before)
        return r;

    int start = 0;
    int added = 0;
    locateChange(before, after, r.caret, start, added);
    // Undoes the change. It works on r by reference, so an error text or refusedChar set before
    // the call is part of the returned result.
    auto refuse = [&] {
        r.text = before;
        r.caret = std::clamp(start, 0, int(before.size()));
        r.refused = true;
        r.beep = true;
        return r;
    };

    const ModeInfo& info = infoOf(mode);
    // validMode is asked as well because infoOf hands out the edStr row for a code outside the
    // table, which would let the typing through.
    if (!validMode(mode) || info.filter == FilterKind::Refused) {
        r.error = QStringLiteral("edCheckChange, EdMode = %1").arg(int(mode));
        return refuse();
    }
    // The characters first: a paste that is too long and holds a letter is
    // refused for the letter.
    const bool tested = info.filter == FilterKind::WholeText || info.filter == FilterKind::OneChar;
    for (QChar c : QStringView(after).mid(start, added)) {
        // Set before the tests so that a refusal carries the character that caused it. The
        // caller's refusedChars are checked before the skip for untested modes, so they also hold
        // for dates and times.
        r.refusedChar = c;
        if (refusedChars.contains(c))
            return refuse();
        if (!tested)
            continue;
        // The space is accepted here even in the digit modes, where the set lacks it. A leading
        // one is removed further down: " 5" becomes "5".
        const bool space = info.filter == FilterKind::WholeText && c == u' ';
        if (!space && !stInSet(c, info.chars))
            return refuse();
    }
    // A second decimal point makes no number of the text, wherever it goes.
    if (edNumberModes(mode) && after.count(u'.') > 1 && after.count(u'.') > before.count(u'.')) {
        r.refusedChar = u'.';
        return refuse();
    }
    // The loop left the last accepted character here. It is cleared before the length test,
    // because an empty refusedChar is how edRefusedTextMessage knows that no character was at
    // fault.
    r.refusedChar = QChar();
    // Only growth is refused: with a limit of 5, a text of 8 characters may shrink to 7 although
    // it is still too long.
    if (maxLength > 0 && after.size() > maxLength && after.size() > before.size())
        return refuse();

    QString text = caseWhileTyping(after, info.caseRule);
    // The caret moves left with the removed characters: two leading spaces before "ab" and the
    // caret at 3 give "ab" and 1. A blank text is skipped, so a space typed into an empty box
    // stays.
    if (info.filter == FilterKind::WholeText && !stBlank(text)) {
        qsizetype lead = 0;
        while (lead < text.size() && text.at(lead).unicode() <= 32)
            ++lead;
        text.remove(0, lead);
        r.caret -= int(lead);
    }
    r.text = text;
    // The caret can be below 0 when it stood among the removed characters, or past the end when
    // the case rule shortened the text.
    r.caret = std::clamp(r.caret, 0, int(text.size()));
    return r;
}

QString edRefusedTextMessage(const QString& typed, const EdFilterResult& r, TEdMode mode) {
    if (!r.refused || r.refusedChar.isNull() || !edNumberModes(mode))
        return {};
    // The decimal, money and percent sets contain "-", so by the mode's own set this sign is
    // refused only for whole numbers; in the other number modes it gets here only through the
    // caller's refusedChars.
    if (r.refusedChar == u'-')
        return QStringLiteral("\"%1\" is not possible here: the value can't be negative.;The value stays as it was.")
            .arg(dmQuoted(typed.trimmed()));
    return edUnreadableTextMessage(typed, mode);
}
