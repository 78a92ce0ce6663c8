#pragma once
// The entry lists of the person and keyword choosers: a first pseudo-entry,
// then every name of the table in name order (letter case ignored), from the
// main connection. A table that cannot be read gives the first entry alone.

#include "common/text/string_list.h"

#include <QString>

// The pseudo-entries: the first lines of the lists.
inline const QString kAllPeopleEntry = QStringLiteral("Show properties for all people");
inline const QString kNoPersonEntry = QStringLiteral("Do not select anyone");
inline const QString kAllKeywordsEntry = QStringLiteral("Show properties for all keywords");
inline const QString kNoKeywordEntry = QStringLiteral("Do not select any keyword");

// Flag 1: choosing whose properties to show ("Show properties for all ...");
// any other flag: assigning one to a property ("Do not select ...").
void LoadPersonSelList(int flag, StringList& list);
void LoadKeywordSelList(int flag, StringList& list);
