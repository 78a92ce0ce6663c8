/*
 * Puts names and addresses into proper case, chooses singular, plural and ordinal forms, splits a
 * city line into its parts and adds link prefixes. Proper casing and line splitting both cut the
 * text into words with wordsOf, each with its own idea of a word character, and join the words
 * again with single spaces, so the separators between them are not kept. Casing runs as fixed
 * passes over one text, each relying on the one before. The state lists are built once, on first
 * use, and are then only read.
 */
#include "common/text/names.h"

#include "common/math/numeric.h"
#include "common/text/number_texts.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace {

inline bool isAsciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }
inline bool isAsciiLetter(char16_t c) { return isAsciiLower(c) || (c >= u'A' && c <= u'Z'); }
inline bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline QChar upper(QChar c) { return isAsciiLower(c.unicode()) ? QChar(char16_t(c.unicode() - 32)) : c; }

// Printable ASCII but space . [ ] ^ ` |, and everything above U+007F.
bool isNameWordChar(QChar qc) {
    // Hyphen and comma belong to a word here, so "smith-jones" is one word and needs
    // stUpCaseAfterHyphen for its second capital.
    const char16_t c = qc.unicode();
    if (c > 0x7f)
        return true;
    return (c >= 33 && c <= 45) || (c >= 47 && c <= 90) || c == 92 || c == 95 || (c >= 97 && c <= 123) || c == 125 ||
           c == 126;
}

// As above, but "," and "-" end a word and the period belongs to it.
bool isPlaceWordChar(QChar qc) {
    // Keeping the period lets "N.Y." reach stateCodeOf in one piece, while the comma in
    // "Austin,TX" still separates city and state.
    const char16_t c = qc.unicode();
    if (c > 0x7f)
        return true;
    return (c >= 33 && c <= 43) || (c >= 46 && c <= 90) || c == 92 || c == 95 || (c >= 97 && c <= 123) || c == 125 ||
           c == 126;
}

template <typename Pred>
QStringList wordsOf(const QString& text, Pred isWordChar) {
    QStringList words;
    QString current;
    for (QChar c : text) {
        if (isWordChar(c)) {
            current += c;
        } else if (!current.isEmpty()) {
            words.append(current);
            current.clear();
        }
    }
    // The last word has no separator behind it, so it must be added after the loop.
    if (!current.isEmpty())
        words.append(current);
    return words;
}

// The words of a proper-case text, with one extra word of a single space when
// the text ends with a space, so that the space survives the rebuilding.
QStringList nameWords(const QString& text) {
    QStringList words = wordsOf(text, isNameWordChar);
    if (text.endsWith(QLatin1Char(' ')))
        words.append(QStringLiteral(" "));
    return words;
}

const StringList& stateNames() {
    static const StringList names = [] {
        StringList sl;
        slAddUSStateNames(sl);
        return sl;
    }();
    return names;
}

// Shares its positions with stateNames: stateCodeOf finds an index in one list and uses it in the
// other, so both must be filled in the same order and stay unsorted.
const StringList& stateCodes() {
    static const StringList codes = [] {
        StringList sl;
        slAddUSStateCodes(sl);
        return sl;
    }();
    return codes;
}

// The state code for a word (periods ignored), or an empty text.
QString stateCodeOf(const QString& word) {
    // Without its periods "N.Y." has two characters and is looked up as a code; longer words are
    // looked up as full names, and a single letter matches nothing.
    QString w = word;
    w.remove(QLatin1Char('.'));
    if (w.size() == 2) {
        const int i = slIndexOfText(w, stateCodes());
        return i >= 0 ? stateCodes().line(i) : QString();
    }
    if (w.size() > 2) {
        const int i = slIndexOfText(w, stateNames());
        return i >= 0 ? stateCodes().line(i) : QString();
    }
    return QString();
}

bool isZipPlus4(const QString& word) {
    if (word.size() != 10 || word.at(5) != QLatin1Char('-'))
        return false;
    for (int i = 0; i < 10; ++i)
        if (i != 5 && !isAsciiDigit(word.at(i).unicode()))
            return false;
    return true;
}

bool beginsWithScheme(const QString& address) {
    const QString a = stTrim(address);
    if (a.isEmpty() || !isAsciiLetter(a.at(0).unicode()))
        return false;
    qsizetype i = 1;
    while (i < a.size()) {
        const char16_t c = a.at(i).unicode();
        if (isAsciiLetter(c) || isAsciiDigit(c) || c == u'+' || c == u'-' || c == u'.')
            ++i;
        else
            break;
    }
    return QStringView(a).mid(i).startsWith(QLatin1String("://"));
}

}  // namespace

QString stProperCase(const QString& text) {
    if (text.isEmpty())
        return text;
    QString t = text;
    // The order matters: stFixMcName looks for an exact "Mc", so the capitals must be set first.
    // The hyphen pass works on the whole text and comes last, after the words have been joined
    // again.
    stTitleCaseWords(t);
    stFixNameWords(t);
    stUpCaseAfterHyphen(t);
    return t;
}

void stTitleCaseWords(QString& text) {
    QStringList words = nameWords(text);
    for (QString& w : words) {
        // These small words are lowered wherever they stand, even at the start of the text.
        if (stSameTextTrim(w, QStringLiteral("and")) || stSameTextTrim(w, QStringLiteral("or")) ||
            stSameTextTrim(w, QStringLiteral("of")))
            w = stLowerCase(w);
        else
            w = stUpCaseFirst(w);
    }
    text = words.join(QLatin1Char(' '));
}

void stFixNameWords(QString& text) {
    QStringList words = nameWords(text);
    for (QString& w : words) {
        stFixMcName(w);
        stFixOrdinalCompass(w);
    }
    text = words.join(QLatin1Char(' '));
}

// "Mcdonald" becomes "McDonald". A word that is just "Mc", or whose third character is not a small
// ASCII letter, is left alone.
void stFixMcName(QString& word) {
    if (word.size() > 2 && word.startsWith(QLatin1String("Mc")) && isAsciiLower(word.at(2).unicode()))
        word[2] = upper(word.at(2));
}

// Finds the single run of digits in a word and raises the compass letters beside it: "123ne" gives
// "123NE". The comparison is with small letters only, and "1st" stays because "st" is not a
// compass point. Words with no digits or several runs are not touched.
void stFixOrdinalCompass(QString& word) {
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    int runs = 0;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (!isAsciiDigit(word.at(i).unicode()))
            continue;
        if (i == 0 || !isAsciiDigit(word.at(i - 1).unicode())) {
            ++runs;
            runStart = i;
        }
        runEnd = i + 1;
    }
    if (runs != 1)
        return;
    const QString digits = word.mid(runStart, runEnd - runStart);
    const QString rest = word.left(runStart) + word.mid(runEnd);
    static const QStringList compass = {"n", "s", "e", "w", "ne", "se", "nw", "sw"};
    if (compass.contains(rest))
        word = digits + stUpperCase(rest);
}

void stUpCaseAfterHyphen(QString& text) {
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text.at(i - 1) == QLatin1Char('-'))
            text[i] = upper(text.at(i));
}

QString stSingularPlural(const QString& noun, int count) {
    if (noun.isEmpty())
        return noun;
    // Negative counts are treated as 0 and so take the plural.
    if (count < 0)
        count = 0;
    struct Pair {
        const char* singular;
        const char* plural;
    };
    // The table is searched before the general rule, because cutting the "s" from "Properties"
    // would give "Propertie". Matching is case-sensitive, hence the pairs in both spellings.
    if (count == 1) {
        static const Pair singulars[] = {
            {"Month", "Months"},        {"month", "months"},        {"Person", "People"},     {"person", "people"},
            {"Property", "Properties"}, {"property", "properties"}, {"Company", "Companies"}, {"company", "companies"},
            {"Inch", "Inches"},         {"inch", "inches"},         {"copy", "copies"},
        };
        for (const Pair& p : singulars)
            if (noun == QLatin1String(p.plural))
                return QString::fromLatin1(p.singular);
        if (noun.endsWith(QLatin1Char('s')) || noun.endsWith(QLatin1Char('S')))
            return noun.left(noun.size() - 1);
        return noun;
    }
    static const Pair plurals[] = {
        {"Month", "Months"},       {"month", "months"},       {"Year", "Years"},          {"year", "years"},
        {"Person", "People"},      {"person", "people"},      {"Property", "Properties"}, {"property", "properties"},
        {"Purchase", "Purchases"}, {"purchase", "purchases"}, {"Company", "Companies"},   {"company", "companies"},
        {"Inch", "Inches"},        {"inch", "inches"},        {"copy", "copies"},
    };
    for (const Pair& p : plurals)
        if (noun == QLatin1String(p.singular))
            return QString::fromLatin1(p.plural);
    // A noun already ending in "s" is taken as plural, so "months" does not gain a second one.
    if (noun.endsWith(QLatin1Char('s')) || noun.endsWith(QLatin1Char('S')))
        return noun;
    return noun + QLatin1Char('s');
}

QString stSingularPluralDbl(const QString& noun, double x) {
    // Anything above 1 must give a count of at least 2: 1.5 truncates to 1 and would otherwise be
    // singular. Exactly 1 stays singular, and 0.5 becomes 0, which is plural.
    const int count = x > 1 ? maSafeTrunc(x) + 1 : maSafeTrunc(x);
    return stSingularPlural(noun, count);
}

QString stIntToOrdinal(int n) {
    // Widened before taking the absolute value, since the smallest int has no positive counterpart
    // in int.
    const long long a = std::llabs(static_cast<long long>(n));
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" in every hundred, so 112 gives "112th" but 122 gives "122nd".
    if (a % 100 < 11 || a % 100 > 13) {
        switch (a % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return stIntToStr(n) + QLatin1String(suffix);
}

// Counts what is left after ignoring ASCII letters and the listed punctuation. "12345-6789" leaves
// nine characters and fails, which is why stSplitCityStateZip handles that form separately.
bool stIsZipCode(const QString& word) {
    int remaining = 0;
    for (QChar qc : word) {
        const char16_t c = qc.unicode();
        const bool punctuation =
            (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || c == 92 || c == 95 || c == 123 || c == 125 || c == 126;
        if (!punctuation && !isAsciiLetter(c))
            ++remaining;
    }
    return remaining == 5;
}

void stSplitCityStateZip(const QString& line, QString& city, QString& state, QString& zip) {
    city.clear();
    state.clear();
    zip.clear();
    // Trailing spaces must go first, or the last separator would lie behind the final word and
    // hide it.
    QString rest = stTrimRight(line);
    const qsizetype cut = std::max(rest.lastIndexOf(QLatin1Char(' ')), rest.lastIndexOf(QLatin1Char(',')));
    // Taken out before the word split, because the hyphen would break "12345-6789" in two and
    // "6789" would end up in the city. With no separator cut is -1, so the whole line is tested.
    if (isZipPlus4(rest.mid(cut + 1))) {
        zip = rest.mid(cut + 1);
        rest = rest.left(cut + 1);
    }
    const QStringList words = wordsOf(rest, isPlaceWordChar);
    QStringList cityWords;
    // Reading from the right lets the last matching word win: in "Kansas City, MO 64101" the code
    // MO fills the state first, so "Kansas" stays in the city. Prepending keeps the city words in
    // their order.
    for (qsizetype i = words.size() - 1; i >= 0; --i) {
        const QString& w = words.at(i);
        if (zip.isEmpty() && stIsZipCode(w)) {
            zip = w;
            continue;
        }
        if (state.isEmpty()) {
            const QString code = stateCodeOf(w);
            if (!code.isEmpty()) {
                state = stUpperCase(code);
                continue;
            }
        }
        cityWords.prepend(w);
    }
    city = cityWords.join(QLatin1Char(' '));
}

QString stLinkTypeToPrefix(TstHyperLink type) {
    switch (type) {
    case utFile:
        return QStringLiteral("file://");
    case utFtp:
        return QStringLiteral("ftp://");
    case utGopher:
        return QStringLiteral("gopher://");
    case utHttp:
        return QStringLiteral("http://");
    case utHttps:
        return QStringLiteral("https://");
    case utMailTo:
        return QStringLiteral("mailto:");
    case utNews:
        return QStringLiteral("news:");
    case utTelnet:
        return QStringLiteral("telnet:");
    case utWais:
        return QStringLiteral("wais:");
    case utUnknown:
        break;
    }
    // Reached for utUnknown and for values outside the enumeration.
    return QStringLiteral("???");
}

// Removes a prefix before adding one, so the address does not collect a second. The helpers here
// change the caller's string as well as returning it.
QString stAddMailtoPrefix(QString& address, const QString& prefix) {
    address = prefix + stDeleteFirstText(prefix, address);
    return address;
}

QString stAddHttpPrefix(QString& address, const QString& prefix) {
    if (!beginsWithScheme(address))
        address = prefix + address;
    return address;
}

QString stAddPrefixIfMissing(QString& address, const QString& prefix) {
    if (!stStartsWithText(prefix, address))
        address = prefix + address;
    return address;
}

QString stMakeLink(TstHyperLink type, const QString& address) {
    // The helpers write to their argument, so they work on a copy.
    QString a = address;
    const QString prefix = stLinkTypeToPrefix(type);
    switch (type) {
    case utMailTo:
        return stAddMailtoPrefix(a, prefix);
    case utHttp:
        return stAddHttpPrefix(a, prefix);
    default:
        return stAddPrefixIfMissing(a, prefix);
    }
}
