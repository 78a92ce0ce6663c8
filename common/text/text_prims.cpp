/*
 * Searches, compares, trims, edits, matches and wraps texts by UTF-16 units, folding case for
 * ASCII letters only. Searching rests on findAt, which counts from 0 and gives -1 for no match;
 * stPos and stPosText turn that into the 1-based positions of the interface, where 0 means none. A
 * full replacement runs from stReplaceAll through ReplacePrim, which checks the target, to
 * replaceAllPass, which rebuilds the text. Filters and character trims take a CharSet and ask
 * stInSet about each character. Results mostly come back as new strings, while stSetChar, the two
 * replacing loops and stSplitLineToWidth write through their reference parameters.
 */
#include "common/text/text_prims.h"

#include "common/math/numeric.h"
#include "common/messages.h"

namespace {

// Upper and lower ASCII letters lie 32 codes apart ('a' is 97, 'A' is 65). Accented letters come
// back unchanged, so comparisons that ignore case still tell them apart.
inline char16_t upperAscii(char16_t c) { return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c; }
inline char16_t lowerAscii(char16_t c) { return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c; }
inline bool isBlankEnd(QChar c) { return c.unicode() <= 32; }

// 0-based index of part in text at or after from; -1 when none.
qsizetype findAt(const QString& part, const QString& text, qsizetype from, bool ignoreCase) {
    const qsizetype n = part.size();
    // An empty part counts as not found, and the replacing and deleting routines rely on this to
    // leave the text alone when given an empty target.
    if (n == 0 || from < 0)
        return -1;
    const char16_t* p = reinterpret_cast<const char16_t*>(part.constData());
    const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
    // The bound keeps i + k inside the text for each k below n. A start beyond the end, or a part
    // longer than the text, skips the loop and gives -1.
    for (qsizetype i = from; i + n <= text.size(); ++i) {
        qsizetype k = 0;
        if (ignoreCase) {
            while (k < n && upperAscii(t[i + k]) == upperAscii(p[k]))
                ++k;
        } else {
            while (k < n && t[i + k] == p[k])
                ++k;
        }
        if (k == n)
            return i;
    }
    return -1;
}

bool startsWithPrim(const QString& prefix, const QString& text, bool ignoreCase) {
    // An empty prefix matches nothing here, unlike QString::startsWith. The size test also keeps
    // text.at(i) in range below.
    if (prefix.isEmpty() || prefix.size() > text.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        char16_t a = text.at(i).unicode(), b = prefix.at(i).unicode();
        if (ignoreCase ? upperAscii(a) != upperAscii(b) : a != b)
            return false;
    }
    return true;
}

const CharSet& spacesCommas() {
    // Built on the first call and shared by later ones, so the trims do not make the set again
    // each time.
    static const CharSet s = stCharSet(u" ,");
    return s;
}

// One left-to-right pass: every occurrence of target replaced.
void replaceAllPass(int& position, QString& text, const QString& target, const QString& replacement, bool ignoreCase) {
    // The caller's value is overwritten and not read; the scan keeps its own offsets in from and
    // at.
    position = 0;
    if (target.isEmpty())
        return;
    QString out;
    qsizetype from = 0;
    qsizetype at = findAt(target, text, 0, ignoreCase);
    if (at < 0)
        return;
    // The search runs on the unchanged text while the result grows in out, so inserted
    // replacements are not searched again. Replacing "a" by "aa" in "aba" gives "aabaa" and ends.
    // The text is assigned only after the loop, because from and at are offsets into the old one.
    while (at >= 0) {
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        from = at + target.size();
        at = findAt(target, text, from, ignoreCase);
    }
    out += QStringView(text).mid(from);
    text = out;
}

}  // namespace

CharSet stCharSet(QStringView chars) {
    // The test below 256 comes before set(), since std::bitset throws for a position outside its
    // size.
    CharSet s;
    for (QChar c : chars)
        if (c.unicode() < 256)
            s.set(c.unicode());
    return s;
}

CharSet stCharRange(int low, int high) {
    // Clipping comes first, so -5 to 300 fills all 256 codes; a low above the high gives an empty
    // set.
    CharSet s;
    for (int c = std::max(low, 0); c <= std::min(high, 255); ++c)
        s.set(size_t(c));
    return s;
}

// The range test must stay on the left: it stops the evaluation before test() could throw for a
// code above 255.
bool stInSet(QChar c, const CharSet& set) { return c.unicode() < 256 && set.test(c.unicode()); }

// ---------------------------------------------------------------------------

void stDoNothing() {}

int stCharCount(const QString& text, QChar c) { return int(text.count(c)); }

bool stHasChar(const QString& text, QChar c) { return text.contains(c); }

void stSetChar(QString& text, int position, QChar c) {
    if (position >= 1 && position <= text.size())
        text[position - 1] = c;
}

// For an empty text left() receives -1, which returns the whole text, so the result is again
// empty.
QString stDeleteLastChar(const QString& text) { return text.left(text.size() - 1); }

QChar stLastChar(const QString& text) { return text.isEmpty() ? QChar(u' ') : text.back(); }

// Zero and negative counts give an empty text, so callers may pass a computed difference without
// checking its sign.
QString stRepeatChar(int n, QChar c) { return n > 0 ? QString(n, c) : QString(); }
QString stStringOfChar(int n, QChar c) { return stRepeatChar(n, c); }
QString stSpaces(int n) { return stRepeatChar(n, u' '); }

QString stPadLeftPrim(const QString& text, QChar fill, int width) {
    // A negative width also ends here, so the fill count below is never negative.
    if (width < text.size())
        return text;
    return QString(width - text.size(), fill) + text;
}

QString stPadLeft(const QString& text, QChar fill, int width) { return stPadLeftPrim(text, fill, width); }

// ---------------------------------------------------------------------------

QString stUpperCase(const QString& text) {
    QString r = text;
    for (QChar& c : r)
        c = QChar(upperAscii(c.unicode()));
    return r;
}

QString stLowerCase(const QString& text) {
    QString r = text;
    for (QChar& c : r)
        c = QChar(lowerAscii(c.unicode()));
    return r;
}

// The first differing character decides after upper-casing, so "a" (65) comes before "_" (95).
// When one text begins the other, the shorter comes first: "ab" against "ABC" gives -1.
int stCompareText(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = upperAscii(a.at(i).unicode()), y = upperAscii(b.at(i).unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool stSameText(const QString& a, const QString& b) { return a.size() == b.size() && stCompareText(a, b) == 0; }

int stPos(const QString& part, const QString& text, int from) {
    // A from below 1 is taken as 1. Adding 1 turns the 0-based index into a position and the -1 of
    // a failed search into 0.
    return int(findAt(part, text, std::max(from, 1) - 1, false) + 1);
}

int stPosText(const QString& part, const QString& text, int from) {
    return int(findAt(part, text, std::max(from, 1) - 1, true) + 1);
}

// ---------------------------------------------------------------------------

bool stBlank(const QString& text) {
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0:
        case '\n':
        case '\r':
        case ' ':
        case ',':
        case '.':
            break;
        // A tab ends up here, so a text of tabs alone is not blank even though stTrim would empty
        // it.
        default:
            return false;
        }
    }
    return true;
}

bool stNotBlank(const QString& text) { return !stBlank(text); }

bool stAllBlank(const QStringList& texts) {
    // An empty list passes as all blank, since no entry contradicts it.
    for (const QString& t : texts)
        if (!stBlank(t))
            return false;
    return true;
}

QString stTrimLeft(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isBlankEnd(text.at(i)))
        ++i;
    return text.mid(i);
}

QString stTrimRight(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && isBlankEnd(text.at(n - 1)))
        --n;
    return text.left(n);
}

QString stTrim(const QString& text) { return stTrimLeft(stTrimRight(text)); }

// Characters above U+00FF are in no set, so they are kept here whatever the set, while stKeepChars
// drops them.
QString stStripChars(const QString& text, const CharSet& set) {
    QString r;
    r.reserve(text.size());
    for (QChar c : text)
        if (!stInSet(c, set))
            r += c;
    return r;
}

QString stKeepChars(const QString& text, const CharSet& set) {
    QString r;
    r.reserve(text.size());
    for (QChar c : text)
        if (stInSet(c, set))
            r += c;
    return r;
}

bool stAllCharsInSet(const QString& text, const CharSet& set) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!stInSet(c, set))
            return false;
    return true;
}

QString stTrimLeftChars(const QString& text, const CharSet& set) {
    qsizetype i = 0;
    while (i < text.size() && stInSet(text.at(i), set))
        ++i;
    return text.mid(i);
}

QString stTrimRightChars(const QString& text, const CharSet& set) {
    qsizetype n = text.size();
    while (n > 0 && stInSet(text.at(n - 1), set))
        --n;
    return text.left(n);
}

QString stTrimChars(const QString& text, const CharSet& set) {
    return stTrimLeftChars(stTrimRightChars(text, set), set);
}

QString stTrimRightSpacesCommas(const QString& text) { return stTrimRightChars(text, spacesCommas()); }
QString stTrimSpacesCommas(const QString& text) { return stTrimChars(text, spacesCommas()); }

QString stTrimLeadingDigits(const QString& text) {
    static const CharSet digits = stCharRange('0', '9');
    // Digits go first and blanks second, so "12 Main" becomes "Main", but " 12 Main" becomes "12
    // Main" because the leading space stops the digit trim.
    return stTrim(stTrimLeftChars(text, digits));
}

QString stTrimRightAddSpace(const QString& text) { return stTrimRight(text) + QLatin1Char(' '); }

QString stFillS(QString format, const QStringList& values) {
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = format.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        format.replace(at, 2, v);
        // Going on behind the inserted value keeps a "%s" inside it from being filled: "%s-%s"
        // with the values "%s" and "b" gives "%s-b".
        from = at + v.size();
    }
    return format;
}

QString stDeleteLeadingSpace(const QString& text) { return text.startsWith(QLatin1Char(' ')) ? text.mid(1) : text; }

QString stDeleteTwoLeadingSpaces(const QString& text) { return stDeleteLeadingSpace(stDeleteLeadingSpace(text)); }

QString stSqueezeChar(const QString& text, QChar c) {
    QString r;
    r.reserve(text.size());
    bool previous = true;  // so that leading occurrences go
    for (QChar x : text) {
        const bool isC = x == c;
        if (!(isC && previous))
            r += x;
        // Remembering whether the last character read was c lets only the first of a run through:
        // "  a  b  " squeezed on spaces gives "a b ", with one space left at the end.
        previous = isC;
    }
    return r;
}

// The trim comes after the squeeze to take off the single space that may remain at the end; it
// also removes control characters from both ends.
QString stSqueezeSpacesTrim(const QString& text) { return stTrim(stSqueezeChar(text, u' ')); }

QString stTabsToSingleSpaces(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return stSqueezeChar(t, u' ');
}

QString stRemoveQuotes(const QString& text) {
    QString r;
    r.reserve(text.size());
    for (QChar c : text)
        if (c != u'"' && c != QChar(0x201C) && c != QChar(0x201D))
            r += c;
    return r;
}

// ---------------------------------------------------------------------------

bool stSameTrim(const QString& a, const QString& b) { return stTrim(a) == stTrim(b); }
bool stSameTextTrim(const QString& a, const QString& b) { return stSameText(stTrim(a), stTrim(b)); }

// Blanks at both ends and ASCII case are ignored on both sides, whereas stEqualsAny needs an exact
// match.
bool stSameTextAny(const QString& text, const QStringList& texts) {
    for (const QString& t : texts)
        if (stSameTextTrim(text, t))
            return true;
    return false;
}

bool stEqualsAny(const QString& text, const QStringList& texts) { return texts.contains(text); }

bool stStartsWith(const QString& prefix, const QString& text) { return startsWithPrim(prefix, text, false); }
bool stStartsWithText(const QString& prefix, const QString& text) { return startsWithPrim(prefix, text, true); }

bool stContainsText(const QString& part, const QString& text) {
    if (part.isEmpty())
        return false;
    // Both sides are trimmed before the search, so " cat " is found in "Concatenate". A part made
    // only of blanks trims to nothing and is not found.
    return findAt(stTrim(part), stTrim(text), 0, true) >= 0;
}

bool stContainsAnyText(const QStringList& parts, const QString& text) {
    for (const QString& p : parts)
        if (stContainsText(p, text))
            return true;
    return false;
}

bool stHasLineFeed(const QString& text) { return text.contains(QLatin1Char('\n')); }

QString stIfThen(bool flag, const QString& a, const QString& b) { return flag ? a : b; }

// ---------------------------------------------------------------------------

QString stReplaceFirst(const QString& target, const QString& replacement, const QString& text) {
    if (target == replacement)
        return text;
    const qsizetype at = findAt(target, text, 0, false);
    if (at < 0)
        return text;
    QString r = text;
    r.replace(at, target.size(), replacement);
    return r;
}

QString stReplaceAll(const QString& target, const QString& replacement, const QString& text) {
    return ReplacePrim(target, replacement, text, stCase);
}

QString ReplacePrim(const QString& target, const QString& replacement, const QString& text, TstCaseSensitive mode) {
    // Equal texts return before the DEL test, so that case shows no message.
    if (target == replacement)
        return text;
    if (target.contains(QChar(127))) {
        viPlainMsg(QStringLiteral("ReplacePrim, DEL in Target"));
        return text;
    }
    QString r = text;
    int position = 0;
    if (mode == stCase)
        stReplaceAllPrim(position, r, target, replacement);
    else
        stReplaceAllTextPrim(position, r, target, replacement);
    return r;
}

void stReplaceAllPrim(int& position, QString& text, const QString& target, const QString& replacement) {
    replaceAllPass(position, text, target, replacement, false);
}

void stReplaceAllTextPrim(int& position, QString& text, const QString& target, const QString& replacement) {
    replaceAllPass(position, text, target, replacement, true);
}

QString stDeleteFirst(const QString& part, const QString& text) {
    const qsizetype at = findAt(part, text, 0, false);
    return at < 0 ? text : QString(text).remove(at, part.size());
}

QString stDeleteFirstText(const QString& part, const QString& text) {
    const qsizetype at = findAt(part, text, 0, true);
    return at < 0 ? text : QString(text).remove(at, part.size());
}

QString stDeleteSuffix(const QString& text, const QString& suffix) {
    // An empty suffix returns at once. The match is exact in case, and one occurrence at most is
    // removed.
    if (suffix.isEmpty() || !text.endsWith(suffix))
        return text;
    return text.left(text.size() - suffix.size());
}

QString stUpCaseFirst(const QString& text) {
    if (text.isEmpty())
        return text;
    QString r = text;
    r[0] = QChar(upperAscii(r.at(0).unicode()));
    return r;
}

QString stDoubleAmpersands(const QString& text) {
    if (!text.contains(QLatin1Char('&')) || text.contains(QLatin1String("&&")))
        return text;
    QString r = text;
    r.insert(r.indexOf(QLatin1Char('&')), QLatin1Char('&'));
    return r;
}

// ---------------------------------------------------------------------------

QString stBoolToStr(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }
// Anything but "True", with blanks at the ends and ASCII case ignored, reads as false. stYNToBool
// is stricter: "y" and " Y" are false there.
bool stStrToBool(const QString& text) { return stSameTextTrim(text, QStringLiteral("True")); }
QString stBoolToYN(bool flag) { return flag ? QStringLiteral("Y") : QStringLiteral("N"); }
bool stYNToBool(const QString& text) { return text == QLatin1String("Y"); }
QString stBoolToYesNo(bool flag) { return flag ? QStringLiteral("Yes") : QStringLiteral("No"); }

// ---------------------------------------------------------------------------

bool stMatchesMask(const QString& text, const QString& mask) {
    // Handled before the mask because stMatchMaskPrim lets "*" match an empty run; here an empty
    // text matches only an empty mask.
    if (text.isEmpty())
        return mask.isEmpty();
    if (mask == QLatin1String("*") || mask == QLatin1String("*.*"))
        return true;
    return stMatchMaskPrim(text, 1, mask, 1);
}

bool stMatchMaskPrim(const QString& text, int textPos, const QString& mask, int maskPos) {
    // Backtracking on the last "*" only: the same answer as trying every later
    // position after each "*", without the exponential cost.
    qsizetype t = std::max(textPos, 1) - 1, m = std::max(maskPos, 1) - 1;
    // starM is the place of the last "*" in the mask (-1 while none was met), and starT is where
    // the text after that star's run is currently assumed to begin.
    qsizetype starM = -1, starT = 0;
    while (t < text.size()) {
        // The star is tested before the literal comparison, so a "*" in the mask stays a wildcard
        // even where the text holds a "*". It first stands for an empty run, as t does not move.
        if (m < mask.size() && mask.at(m) == u'*') {
            starM = m++;
            starT = t;
        } else if (m < mask.size() && (mask.at(m) == u'?' || mask.at(m) == text.at(t))) {
            ++m;
            ++t;
        } else if (starM >= 0) {
            // On a mismatch the last star takes in one more character and the mask restarts behind
            // it. With "aab" and "*ab", the "b" fails against the second "a", starT goes from 0 to
            // 1, and "ab" then matches to the end.
            m = starM + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up, so what remains of the mask may only be stars, each standing for an
    // empty run.
    while (m < mask.size() && mask.at(m) == u'*')
        ++m;
    return m >= mask.size();
}

// Without a bound width function each text measures 0.
double stTextWidth(const QString& text, const TextWidthFn& width) { return width ? width(text) : 0.0; }

QString stEllipsisToWidth(const TextWidthFn& widthOf, const QString& text, double width) {
    if (stTextWidth(text, widthOf) <= width)
        return text;
    QString body = text;
    QString r = body + QStringLiteral("...");
    // The size test keeps at least one character in body for chop(). At one unit per character and
    // a width of 6, "abcdefgh" becomes "abc..."; a width below that of the dots still gives "...".
    while (r.size() > 3 && stTextWidth(r, widthOf) > width) {
        body.chop(1);
        r = body + QStringLiteral("...");
    }
    return r;
}

void stSplitLineToWidth(const QString& text, QString& line, QString& rest, double width, double charsPerUnit) {
    // The trimmed copy is taken before line and rest are written, so a caller may pass the same
    // string as text and rest when splitting in a loop.
    const QString whole = stTrimChars(text, stCharSet(u" "));
    auto fits = [&](qsizetype length) { return width >= maSafeDiv(double(length), charsPerUnit); };
    line = whole;
    rest.clear();
    if (whole.isEmpty() || fits(whole.size()))
        return;
    // Starts of the words after the first (0-based).
    QList<qsizetype> starts;
    for (qsizetype i = 1; i < whole.size(); ++i)
        if (whole.at(i) != u' ' && whole.at(i - 1) == u' ')
            starts << i;
    // Trying the last word start first gives the longest line that fits. With width 1 and 10
    // characters per unit, "the quick fox" has starts 4 and 10; the cut at 9 fits (0.9), giving
    // "the quick" and "fox".
    for (qsizetype k = starts.size() - 1; k >= 0; --k) {
        const qsizetype cut = starts.at(k) - 1;  // less the one space before the word
        if (fits(cut)) {
            line = whole.left(cut);
            rest = whole.mid(starts.at(k));
            return;
        }
    }
    // The first word alone is too wide: break it, so that nothing is lost.
    const qsizetype wordEnd = starts.isEmpty() ? whole.size() : whole.indexOf(u' ');
    // Starting at 1 without a fit test makes each split use up at least one character, so repeated
    // splitting comes to an end even at a tiny width.
    qsizetype n = 1;
    while (n < wordEnd && fits(n + 1))
        ++n;
    line = whole.left(n);
    // Spaces can lead here when a wide gap, not the word, was too long: "ab  cd" with room for 2
    // characters fails at cut 3, then n reaches 2 and "  cd" is trimmed to "cd".
    rest = stTrimLeftChars(whole.mid(n), stCharSet(u" "));
}
