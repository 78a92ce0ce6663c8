#pragma once
// Helpers of the schema tests: the sqlite3 command-line tool's view of a file,
// the golden schema text, and the catalogue of a file as rows.

#include "tests/database/db_test_support.h"

#include <QString>
#include <QStringList>

// What `sqlite3 <file> <command>` prints on its standard output; fails the
// test when the tool is missing or fails.
QString sqliteCli(const QString& pathFile, const QString& command);
// tests/data/schema.sql, as bytes read into a text.
QString goldenSchema();
// A file's bytes (empty when it cannot be read), and a file made of bytes.
QByteArray fileBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
// Every row of sqlite_master as "type|name|tbl_name|sql", in rowid order.
QStringList masterRows(const QString& pathFile);

// A DbTest whose Fixed object starts from its initial values.
class SchemaDbTest : public DbTest {
protected:
    void SetUp() override;
    // A new file holding the whole schema, the main connection open on it.
    QString makeSchemaDb(const QString& name = QStringLiteral("schema.qadb"));
};
