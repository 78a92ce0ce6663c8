#pragma once
// The text rules that know English and US usage: proper case for names and
// street addresses, singular and plural nouns, ordinal numbers, splitting a
// place line into city, state and ZIP code, and putting the right scheme in
// front of a link address.
//
// Words of the proper-case rules are runs of the printable ASCII characters
// other than space . [ ] ^ ` | (and of any character above U+007F, so that
// names like "José" keep their letters); the text is rebuilt with single
// spaces, so periods and runs of spaces between words go. The place-line
// split works the same way, with "," and "-" also ending a word and the
// period kept inside words. Case changes touch ASCII letters only.

#include <QString>

// Proper case: stTitleCaseWords, then stFixNameWords, then stUpCaseAfterHyphen.
// ("mcdonald o'brien-smith 5th ave ne" -> "McDonald O'brien-Smith 5th Ave Ne")
QString stProperCase(const QString& text);
// Each word's first letter a to z upper-cased ("and", "or", "of" lower-cased);
// a trailing space survives the rebuilding.
void stTitleCaseWords(QString& text);
// Each word through stFixMcName and stFixOrdinalCompass.
void stFixNameWords(QString& text);
// "Mc" followed by a to z: that letter upper-cased ("Mcdonald" -> "McDonald").
void stFixMcName(QString& word);
// A word of one run of digits and a compass suffix gets the suffix in capitals
// ("12ne" -> "12NE"); ordinal suffixes and everything else stay.
void stFixOrdinalCompass(QString& word);
// Every a to z after a "-" upper-cased.
void stUpCaseAfterHyphen(QString& text);

// The singular of the noun for a count of 1, the plural for every other count
// (0 and negatives included). "Property" -> "Properties", "People" -> "Person".
QString stSingularPlural(const QString& noun, int count);
// As stSingularPlural, counting a fraction above 1 up (1.5 -> 2) and below 1 down.
QString stSingularPluralDbl(const QString& noun, double x);
// "1st", "2nd", "3rd", "4th", ..., "11th", "12th", "13th", "21st", "112th".
QString stIntToOrdinal(int n);

// Five characters remain once spaces, ASCII punctuation (but [ ] ^ ` |) and
// ASCII letters are removed: in practice five digits.
bool stIsZipCode(const QString& word);
// Splits "Springfield IL 62701" into "Springfield", "IL", "62701". From the
// last word back: the first ZIP code, then the first state (a code or a
// one-word name, periods ignored, given as its code); all other words make the
// city. A last word ddddd-dddd is taken whole as the ZIP code.
void stSplitCityStateZip(const QString& line, QString& city, QString& state, QString& zip);

// Link types and their address prefixes.
enum class TstHyperLink { utFile, utFtp, utGopher, utHttp, utHttps, utMailTo, utNews, utTelnet, utWais, utUnknown };
using enum TstHyperLink;

QString stLinkTypeToPrefix(TstHyperLink type);
// Exactly one prefix in front: its first occurrence (case ignored) is taken
// out and the prefix put in front. Sets the address and returns it.
QString stAddMailtoPrefix(QString& address, const QString& prefix);
// An address that begins with a scheme (a letter, then letters, digits, "+",
// "-" or ".", then "://") is kept; any other gets the prefix in front.
QString stAddHttpPrefix(QString& address, const QString& prefix);
// The prefix in front unless the address begins with it (case ignored).
QString stAddPrefixIfMissing(QString& address, const QString& prefix);
// utMailTo: stAddMailtoPrefix; utHttp: stAddHttpPrefix; every other type:
// stAddPrefixIfMissing; each with the type's prefix.
QString stMakeLink(TstHyperLink type, const QString& address);
