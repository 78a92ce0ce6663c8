/*
 * Finds, adds, renames and deletes names in the Keywords and People tables. Both tables share one
 * set of helpers, which take a LookupTable describing the table; the public functions just pick
 * kKeywords or kPeople. Deleting and renaming first turn the name into an id through idOfName and
 * then work on the row with that id, so they choose the same row as a lookup does. Failures come
 * back as false, 0 or an empty name.
 */
#include "database/keywords_people.h"

#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/schema_defs.h"
#include "database/sql_builders.h"

#include <exception>

namespace {

// One lookup table: its definition, columns and the label of its posts.
struct LookupTable {
    // A reference, so the definition must outlive the LookupTable. Table and column names cannot
    // be bound in SQL, so they are joined into the text from these fixed fields, while names and
    // ids are bound.
    const TdbTableDef& def;
    const char* idField;
    const char* nameField;
    const char* label;

    QString id() const { return QString::fromLatin1(idField); }
    QString name() const { return QString::fromLatin1(nameField); }
};

const LookupTable kKeywords{kKeywordsDef, "kyID", "kyKeyword", "Keywords"};
const LookupTable kPeople{kPeopleDef, "peID", "peName", "People"};

// Asked for on each call and not kept, so the helpers work on whatever dbObj() gives as main at
// that moment.
SqliteDb& mainDb() { return dbObj().main(); }

// The id of the first row whose name equals the text apart from letter case; 0 when none.
// The text is compared in the form a post stores it, as typed names are saved.
qint64 idOfName(const LookupTable& t, const QString& typed) {
    // Without this a typed "Bob  Smith " would miss the stored "Bob Smith", since NOCASE evens out
    // letter case but not blanks.
    const QString name = dbStoredTextForm(typed);
    SqlStatement q;
    const SqlText sql(QStringLiteral("SELECT ") + t.id() + QStringLiteral(" FROM ") + t.def.name() +
                          QStringLiteral(" WHERE ") + t.name() + QStringLiteral(" = ? COLLATE NOCASE ORDER BY ") +
                          t.id() + QStringLiteral(" LIMIT 1"),
                      {SqlValue(name)});
    // A closed database and a failed query give the same 0 as a name that is not there; callers
    // cannot tell them apart.
    if (!mainDb().isOpen() || !sqOpenQueryOnConnection(mainDb(), q, sql) || q.eof())
        return 0;
    return q.asInt64(t.id());
}

bool nameOfId(const LookupTable& t, qint64 id, QString* name) {
    if (id == 0 || !mainDb().isOpen())
        return false;
    SqlStatement q;
    const SqlText sql(QStringLiteral("SELECT ") + t.name() + QStringLiteral(" FROM ") + t.def.name() +
                          QStringLiteral(" WHERE ") + t.id() + QStringLiteral(" = ?"),
                      {SqlValue(id)});
    if (!sqOpenQueryOnConnection(mainDb(), q, sql) || q.eof())
        return false;
    // Null when the caller asks only whether the id exists, as LocateKyID and LocatePeID do.
    if (name)
        *name = q.asStr(t.name());
    return true;
}

bool locate(const LookupTable& t, const QString& name, qint64* id) {
    const qint64 found = idOfName(t, name);
    // Set on a miss too, so the caller's variable becomes 0 and does not keep an old id.
    if (id)
        *id = found;
    return found != 0;
}

bool addName(const LookupTable& t, const QString& name, qint64& id) {
    id = 0;
    if (!mainDb().isOpen())
        return false;
    try {
        DbRow row;
        if (!dbOpenSchemaTable(mainDb(), row, t.def) || !dbInsert(row))
            return false;
        // The name goes in as typed; the post brings it into the stored form that idOfName
        // searches for.
        row.put(t.name(), SqlValue(name));
        if (!dbTryPostOK(row, QString::fromLatin1(t.label)))
            return false;
        // Read after the post, because SQLite gives the key when the row is inserted.
        id = row.key();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool deleteName(const LookupTable& t, const QString& name) {
    // One row goes per call: with "Bob" under ids 4 and 9, the first call deletes 4 and the next
    // one 9.
    const qint64 id = idOfName(t, name);
    if (id == 0)
        return false;
    DbRow row;
    return dbOpenSchemaTable(mainDb(), row, t.def) && row.loadById(id) &&
           dbDeleteRecOK(row, QString::fromLatin1(t.label));
}

bool renameName(const LookupTable& t, const QString& oldName, const QString& newName) {
    const qint64 id = idOfName(t, oldName);
    if (id == 0)
        return false;
    try {
        DbRow row;
        const QString label = QString::fromLatin1(t.label);
        if (!dbOpenSchemaTable(mainDb(), row, t.def) || !row.loadById(id) || !dbSetEditOK(row, label))
            return false;
        // The id stays the same, so properties that hold it show the new name. No search for the
        // new name is made: if another row already has it, both rows remain and lookups find the
        // lower id.
        row.put(t.name(), SqlValue(newName));
        return dbTryPostOK(row, label);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool LocateKeyword(const QString& keyword, qint64* id) { return locate(kKeywords, keyword, id); }
bool LocatePerson(const QString& person, qint64* id) { return locate(kPeople, person, id); }
bool LocateKyID(qint64 id) { return nameOfId(kKeywords, id, nullptr); }
bool LocatePeID(qint64 id) { return nameOfId(kPeople, id, nullptr); }

QString GetKeywordFromKyID(qint64 id) {
    QString name;
    // A row whose name is blank also gives an empty text; LocateKyID tells whether the row exists.
    return nameOfId(kKeywords, id, &name) ? name : QString();
}

QString GetPersonFromPeID(qint64 id) {
    QString name;
    return nameOfId(kPeople, id, &name) ? name : QString();
}

qint64 GetKyIDFromKeyword(const QString& keyword) { return idOfName(kKeywords, keyword); }
qint64 GetPeIDFromPerson(const QString& person) { return idOfName(kPeople, person); }

bool AddKeyword(const QString& keyword, qint64& id) { return addName(kKeywords, keyword, id); }
bool AddPerson(const QString& person, qint64& id) { return addName(kPeople, person, id); }

bool AddKeywordNoID(const QString& keyword) {
    qint64 id = 0;
    return AddKeyword(keyword, id);
}

bool AddPersonNoID(const QString& person) {
    qint64 id = 0;
    return AddPerson(person, id);
}

bool DeleteKeyword(const QString& keyword) { return deleteName(kKeywords, keyword); }
bool DeletePerson(const QString& person) { return deleteName(kPeople, person); }

bool RenamePerson(const QString& oldName, const QString& newName) { return renameName(kPeople, oldName, newName); }
bool RenameKeyword(const QString& oldName, const QString& newName) { return renameName(kKeywords, oldName, newName); }
