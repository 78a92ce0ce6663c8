#pragma once
// Text primitives: the blank test, character-set filters and trims, filling,
// comparisons, replacing, Boolean texts, wildcard matching and fitting a text
// to a width.
//
// Positions are 1-based. Upper and lower case mean ASCII letters only; every
// other character compares exactly. A character set holds 8-bit codes; a
// character above U+00FF is in no set. "Blanks at both ends" are the codes
// 0 to 32 (control characters and space).

#include <QString>
#include <QStringList>

#include <bitset>
#include <functional>

using CharSet = std::bitset<256>;

// A set of the given characters (those above U+00FF are left out).
CharSet stCharSet(QStringView chars);
// A set of the codes low..high (clipped to 0..255).
CharSet stCharRange(int low, int high);
bool stInSet(QChar c, const CharSet& set);

// How a replacement compares.
enum TstCaseSensitive { stCase, stNoCase };

// ---------------------------------------------------------------------------
// Characters and filling

void stDoNothing();
int stCharCount(const QString& text, QChar c);
bool stHasChar(const QString& text, QChar c);
// Replaces the character at 1-based position; a position outside the text changes nothing.
void stSetChar(QString& text, int position, QChar c);
QString stDeleteLastChar(const QString& text);
// The last character; a space for an empty text.
QChar stLastChar(const QString& text);
QString stRepeatChar(int n, QChar c);
QString stStringOfChar(int n, QChar c);
QString stSpaces(int n);
// (width - length) fill characters, then the text; unchanged when it is already wider.
QString stPadLeft(const QString& text, QChar fill, int width);
QString stPadLeftPrim(const QString& text, QChar fill, int width);

// ---------------------------------------------------------------------------
// ASCII case

QString stUpperCase(const QString& text);
QString stLowerCase(const QString& text);
// Equal ignoring ASCII case.
bool stSameText(const QString& a, const QString& b);
// <0, 0, >0 comparing ASCII-upper-cased characters.
int stCompareText(const QString& a, const QString& b);
// 1-based position of the first occurrence of part at or after from; 0 when none or part is empty.
int stPos(const QString& part, const QString& text, int from = 1);
int stPosText(const QString& part, const QString& text, int from = 1);

// ---------------------------------------------------------------------------
// Blank tests, filters and trims

// Blank: empty, or made only of NUL, line feed, carriage return, space, comma and period.
bool stBlank(const QString& text);
bool stNotBlank(const QString& text);
bool stAllBlank(const QStringList& texts);

// Codes 0 to 32 removed from both ends, the start, the end.
QString stTrim(const QString& text);
QString stTrimLeft(const QString& text);
QString stTrimRight(const QString& text);

QString stStripChars(const QString& text, const CharSet& set);
QString stKeepChars(const QString& text, const CharSet& set);
// Not empty and every character in the set.
bool stAllCharsInSet(const QString& text, const CharSet& set);
QString stTrimLeftChars(const QString& text, const CharSet& set);
QString stTrimRightChars(const QString& text, const CharSet& set);
QString stTrimChars(const QString& text, const CharSet& set);
QString stTrimRightSpacesCommas(const QString& text);
QString stTrimSpacesCommas(const QString& text);
QString stTrimLeadingDigits(const QString& text);
QString stTrimRightAddSpace(const QString& text);
// Each "%s" of the format, in order, replaced by the next value; "%s" left
// over when the values run out, values left over when the "%s" do.
QString stFillS(QString format, const QStringList& values);
QString stDeleteLeadingSpace(const QString& text);
QString stDeleteTwoLeadingSpaces(const QString& text);
// Leading occurrences removed, every run reduced to one.
QString stSqueezeChar(const QString& text, QChar c);
QString stSqueezeSpacesTrim(const QString& text);
QString stTabsToSingleSpaces(const QString& text);
// Straight and curly double quotes removed.
QString stRemoveQuotes(const QString& text);

// ---------------------------------------------------------------------------
// Comparisons and choices

bool stSameTrim(const QString& a, const QString& b);
bool stSameTextTrim(const QString& a, const QString& b);
bool stSameTextAny(const QString& text, const QStringList& texts);
bool stEqualsAny(const QString& text, const QStringList& texts);
bool stStartsWith(const QString& prefix, const QString& text);
bool stStartsWithText(const QString& prefix, const QString& text);
bool stContainsText(const QString& part, const QString& text);
bool stContainsAnyText(const QStringList& parts, const QString& text);
bool stHasLineFeed(const QString& text);
QString stIfThen(bool flag, const QString& a, const QString& b);

// ---------------------------------------------------------------------------
// Editing

QString stReplaceFirst(const QString& target, const QString& replacement, const QString& text);
QString stReplaceAll(const QString& target, const QString& replacement, const QString& text);
// Every occurrence of target replaced, left to right, in one pass (a replacement
// that holds the target is safe). A target holding DEL (code 127) is refused
// with "ReplacePrim, DEL in Target" and the text comes back unchanged.
QString ReplacePrim(const QString& target, const QString& replacement, const QString& text, TstCaseSensitive mode);
// The replacing loops of ReplacePrim (exact, ignoring case); position ends at 0.
void stReplaceAllPrim(int& position, QString& text, const QString& target, const QString& replacement);
void stReplaceAllTextPrim(int& position, QString& text, const QString& target, const QString& replacement);
QString stDeleteFirst(const QString& part, const QString& text);
QString stDeleteFirstText(const QString& part, const QString& text);
QString stDeleteSuffix(const QString& text, const QString& suffix);
QString stUpCaseFirst(const QString& text);
// The first "&" doubled when the text holds "&" but not "&&".
QString stDoubleAmpersands(const QString& text);

// ---------------------------------------------------------------------------
// Boolean texts

QString stBoolToStr(bool flag);
bool stStrToBool(const QString& text);
QString stBoolToYN(bool flag);
bool stYNToBool(const QString& text);
QString stBoolToYesNo(bool flag);

// ---------------------------------------------------------------------------
// Wildcards and widths

// "?" one character, "*" any run; case-sensitive; "*" and "*.*" match any non-empty text.
bool stMatchesMask(const QString& text, const QString& mask);
// Matches text from textPos against mask from maskPos (1-based) to their ends.
bool stMatchMaskPrim(const QString& text, int textPos, const QString& mask, int maskPos);

// The width of a text as drawn; the UI layer binds it to a font.
using TextWidthFn = std::function<double(const QString&)>;
double stTextWidth(const QString& text, const TextWidthFn& width);
// The text cut and ended with "..." until it is not wider than width (or is down to 3 characters).
QString stEllipsisToWidth(const TextWidthFn& widthOf, const QString& text, double width);
// Splits a text at a word break so that line fits width (length / charsPerUnit).
// A first word that does not fit alone is broken: line gets its longest start
// that fits (at least one character) and rest the remainder.
void stSplitLineToWidth(const QString& text, QString& line, QString& rest, double width, double charsPerUnit);
