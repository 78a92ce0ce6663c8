/*
 * Looks at database files from outside the code under test, through the sqlite3 tool, raw bytes
 * and the sqlite_master rows. Trouble with the tool or a file is recorded as a non-fatal failure
 * and the helper returns, so a test runs on with an empty result; fileBytes alone gives empty
 * bytes without recording anything.
 */
#include "tests/database/schema_test_support.h"

#include "database/fixed_row.h"
#include "database/schema_maker.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

QString sqliteCli(const QString& pathFile, const QString& command) {
    const QString cli = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (cli.isEmpty()) {
        ADD_FAILURE() << "the sqlite3 command-line tool is not installed";
        return QString();
    }
    QProcess p;
    p.start(cli, {pathFile, command});
    // Running past 30 s, crashing and a non-zero exit code all count as failure, and what was
    // printed until then is dropped.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 " << command.toStdString() << " failed: "
                      << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString goldenSchema() {
    QFile f(QStringLiteral(QA_TEST_DATA_DIR "/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << f.fileName().toStdString();
        return QString();
    }
    return QString::fromUtf8(f.readAll());
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // QFile::write can store fewer bytes than asked, hence the comparison of the count.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QStringList masterRows(const QString& pathFile) {
    return rawQuery(pathFile, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
}

void SchemaDbTest::SetUp() {
    DbTest::SetUp();
}

QString SchemaDbTest::makeSchemaDb(const QString& name) {
    const QString path = pf(name);
    EXPECT_TRUE(dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing));
    return path;
}
