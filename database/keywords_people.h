#pragma once
// The two lookup tables a property refers to: Keywords (kyID, kyKeyword) and
// People (peID, peName), on the main connection. A property holds the ids in
// KeywordID and PersonID; 0 means none.
//
// Names are bound values and compare without regard to case (of duplicates
// the row with the lowest id is found). A name is stored and looked up in the
// form a post gives it (dbStoredTextForm: tabs as blanks, runs of blanks as
// one, no trailing blanks), so "Bob ", "Bob" and "bob" name the same row. An add does not look for an existing
// row of the same name: the dialogs check first. A delete leaves the ids on
// the properties that name it; they then find no name.

#include <QString>

// True when a row has that name; its id in id when given.
bool LocateKeyword(const QString& keyword, qint64* id = nullptr);
bool LocatePerson(const QString& person, qint64* id = nullptr);
bool LocateKyID(qint64 id);
bool LocatePeID(qint64 id);

// The name of an id; "" when no row has it (also for 0).
QString GetKeywordFromKyID(qint64 id);
QString GetPersonFromPeID(qint64 id);
// The id of a name; 0 when there is none.
qint64 GetKyIDFromKeyword(const QString& keyword);
qint64 GetPeIDFromPerson(const QString& person);

// Appends a row with that name; its new id in id. False when the post failed.
bool AddKeyword(const QString& keyword, qint64& id);
bool AddPerson(const QString& person, qint64& id);
bool AddKeywordNoID(const QString& keyword);
bool AddPersonNoID(const QString& person);

// Deletes the row of that name; false when there is none.
bool DeleteKeyword(const QString& keyword);
bool DeletePerson(const QString& person);

// Gives the row of the old name the new name; false when the old name has no
// row or the post failed. The row is found by the old name at the time of
// the call, whatever was looked up before.
bool RenamePerson(const QString& oldName, const QString& newName);
bool RenameKeyword(const QString& oldName, const QString& newName);
