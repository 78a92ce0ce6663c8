#pragma once
// Words and field lines.
//
// A field line holds the fields of one record joined by "|", with no "|"
// before the first field or after the last. stJoinBars writes it: a blank
// field becomes one space (so no field is ever empty: the readers count a run
// of "|" as one separator), and a "|" inside a field becomes "/" so that it
// cannot split the field. Fields are otherwise written as they are.
//
// Words of a text, for a set of delimiter characters, are its maximal runs of
// characters that are not delimiters; words and fields are numbered from 1.

#include <QString>
#include <QStringList>

#include "common/text/text_prims.h"

int stWordCount(const QString& text, const QString& delimiters);
// True and the 1-based position of the first character of word n when there is one.
bool stWordPosition(int n, const QString& text, const QString& delimiters, int& position);
QString stExtractWord(int n, const QString& text, const QString& delimiters);
QString stExtractWordEq(int n, const QString& text);
// Clears the list, then adds each maximal run of characters of the set.
void stSplitToSL(const QString& text, QStringList& list, const CharSet& wordChars);
// The lines joined with one space between each two; nothing trimmed.
QString stSLToStrSpaced(const QStringList& list);

QString stJoinBars(const QStringList& fields);
// Field n; a field written blank comes back as one space; "" when there is none.
QString stExtractBarField(int n, const QString& line);
// Field index, then index + 1; a blank line gives "" and leaves the index alone.
QString stExtractNextBarField(int& index, const QString& line);
double stExtractNextBarFieldDbl(int& index, const QString& line);
bool stExtractNextBarFieldBool(int& index, const QString& line);
QString stDeleteFirstBarField(const QString& line);
QString stDeletePrefixTrimLeft(const QString& prefix, const QString& text);

QString stJoinCommas(const QStringList& texts);      // "Main St, Apt 2"
QString stJoinSemicolons(const QStringList& texts);  // "a;b"
QString stJoinSpaces(const QStringList& texts);      // "a b"
QString stJoin3Spaced(const QString& a, const QString& b, const QString& c);
