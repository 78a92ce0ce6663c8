#pragma once
// Small text helpers of the database layer.

#include <QString>
#include <QStringList>

// True when the text is empty or holds only NUL, line-feed, carriage-return,
// blank, comma and period characters.
bool dbTextIsBlank(const QString& text);
// Every tab a blank, every run of blanks one blank, trailing blanks removed:
// the clean-up of declared-length text columns before a row is posted.
QString dbCleanFixedText(const QString& text);
// The non-blank texts joined with the separator.
QString dbJoinNonBlank(const QStringList& items, const QString& separator);
// True when the text begins with the prefix, ignoring ASCII case.
bool dbStartsWithText(const QString& prefix, const QString& text);
