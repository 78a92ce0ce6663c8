#pragma once
// The CREATE texts of a database file's tables and indexes compared with the
// program's own, as the blank template holds them. Two texts are the same
// definition when they say the same words: white space and comments, the
// case of keywords and names and the quoting of names ("x", [x], `x`, x) do
// not count; everything else does (types, defaults, collations, rules,
// expressions, the order of the parts). White space and case are SQLite's:
// ASCII only, so a name with a no-break space or a letter beyond ASCII ("ſ"
// for "s") is another name, as it is to SQLite.

#include "database/schema_defs.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SqlSchemaToken {
    enum class Kind { Name, String, Number, Blob, Symbol };
    Kind kind = Kind::Symbol;
    QString text;     // a name in ASCII upper case without its quotes; the rest as written
    QString written;  // a name as written, without its quotes
    bool quoted = false;

    bool operator==(const SqlSchemaToken& o) const { return kind == o.kind && text == o.text; }
};

// The words of an SQL text as SQLite reads them, without white space and
// comments. A string or quoted name left open runs to the end of the text.
QList<SqlSchemaToken> sqlSchemaTokens(const QString& sql);

// The columns of prTbl1 that earlier versions made and this program no
// longer does: the upgrade reads them and leaves them in the file, so a file
// of any version may hold them, with these types.
std::span<const dbFieldRecType> dbOlderPrTbl1Fields();

// Whether the open's schema check can add the column to a table that has
// rows: ALTER TABLE ... ADD (dbAddFieldSqlStr) takes no PRIMARY KEY or UNIQUE
// column, no default but a constant, NOT NULL only with a default that is not
// NULL, REFERENCES only with a NULL default, and no stored generated column.
bool dbColumnCanBeAdded(const dbFieldRecType& field);

// An index of a file, by its name and its CREATE INDEX text.
struct DbIndexText {
    QString name;
    QString sql;
};

// What the file's CREATE TABLE text of a program table holds beyond the
// program's definition of it, in words, each naming the table as tableShown:
// "the column \"x\" in the table T" (a column no version of the program
// makes), "the column \"x\" of another definition in the table T" (its type,
// default, collation or rules differ from the program's), "a rule of its own
// in the table T" (a rule of the whole table, or a text that is no plain
// column list). A column the file lacks is told only where the open could not
// complete the table: "the table T without its column \"x\"" when the open
// cannot add it (dbColumnCanBeAdded), and "... that the index \"i\" names"
// when one of the table's indexes in the file (`indexes`) names it (SQLite
// built that index over the name as a text). Names compare as SQLite compares
// them: case folded in ASCII only. Empty when the text is the program's.
QStringList dbTableDefinitionDifferences(const TdbTableDef& def, const QString& fileSql,
                                         const QList<DbIndexText>& indexes, const QString& tableShown);

// True when the file's CREATE INDEX text is the program's definition of that
// index of the table.
bool dbIndexDefinitionIsOwn(const TdbTableDef& def, const dbIndexRecType& index, const QString& fileSql);
