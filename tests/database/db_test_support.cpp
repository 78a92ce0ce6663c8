/*
 * Gives the database tests their temporary folder and a way to look at files through plain SQLite
 * calls. Each raw query opens and closes its own connection, so it sees what is stored in the file
 * and not the state of the wrapper. Errors in raw queries fail the running test, while
 * RawConnection::exec just returns false.
 */
#include "tests/database/db_test_support.h"

#include "common/services.h"
#include "database/db_obj.h"
#include "database/db_services.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QDirIterator>

#include <sqlite3.h>

const char* const kPeopleTableSql =
    "CREATE TABLE \"People\" (\"peID\" INTEGER PRIMARY KEY, \"Name\" VARCHAR(35) COLLATE \"NOCASE\", "
    "\"CSZ\" CHAR(35) COLLATE \"NOCASE\", \"Active\" BOOLEAN, \"Born\" DATE, \"Amount\" FLOAT, "
    "\"Count\" INTEGER, \"Notes\" BLOB, \"Photo\" BLOB, \"Plain\" TEXT, "
    "\"WhenAdded\" TIMESTAMP, \"WhenUpdated\" TIMESTAMP)";

// SQLite usually hands back a handle even when opening fails, so the destructor closes it in
// either case.
RawConnection::RawConnection(const QString& pathFile) {
    if (sqlite3_open(pathFile.toUtf8().constData(), &m_db) != SQLITE_OK)
        ADD_FAILURE() << "cannot open " << pathFile.toStdString();
}

RawConnection::~RawConnection() { sqlite3_close(m_db); }

bool RawConnection::exec(const QString& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    // The error text belongs to SQLite's allocator and must be released with its own function.
    // Null is accepted when there was no error.
    sqlite3_free(err);
    return rc == SQLITE_OK;
}

QStringList rawQuery(const QString& pathFile, const QString& sql) {
    QStringList out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pathFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << pathFile.toStdString();
        sqlite3_close(db);
        return out;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = utf8.constData();
    // Each prepare compiles one statement and moves tail behind it, so "a; b" runs a, then b.
    while (tail && *tail) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, tail, -1, &st, &tail) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
            break;
        }
        // No statement and no error means that only white space or a comment was left.
        if (!st)
            break;
        // Cleared for each statement, so a select followed by an update returns no rows.
        out.clear();
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // Tested first because a NULL column has no text pointer. In the result it looks
                // the same as a stored text "NULL".
                if (sqlite3_column_type(st, i) == SQLITE_NULL)
                    cols << QStringLiteral("NULL");
                else
                    cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                              sqlite3_column_bytes(st, i));
            }
            out << cols.join(QLatin1Char('|'));
        }
        if (rc != SQLITE_DONE)
            ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
        // Needed after a failed step as well, since sqlite3_close refuses to close a connection
        // with open statements.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

QString rawOne(const QString& pathFile, const QString& sql) {
    const QStringList rows = rawQuery(pathFile, sql);
    return rows.isEmpty() ? QString() : rows.first();
}

void rawExec(const QString& pathFile, const QString& sql) { rawQuery(pathFile, sql); }

// Both the tables and their rows come in a fixed order, so lists taken before and after an action
// can be compared directly. Every table must have a rowid.
QStringList everyTableRows(const QString& pathFile) {
    QStringList out;
    const QStringList tables =
        rawQuery(pathFile, QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    for (const QString& table : tables) {
        out << QStringLiteral("[%1]").arg(table);
        out << rawQuery(pathFile, QStringLiteral("select * from \"%1\" order by rowid").arg(table));
    }
    return out;
}

QStringList filesUnder(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // The directory iterator promises no order, so sorting makes two listings comparable.
    out.sort();
    return out;
}

void DbTest::SetUp() {
    // QTemporaryDir replaces the XXXXXX with characters of its own, so each test gets a new
    // folder.
    m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/db-XXXXXX"));
    ASSERT_TRUE(m_dir->isValid());
    m_folder = m_dir->path();
}

void DbTest::TearDown() {
    // Destroying the object removes the folder with everything in it.
    m_dir.reset();
}

QString DbTest::pf(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

QString DbTest::makePeopleDb(const QString& name) {
    const QString path = pf(name);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
    // path is returned even after a failure.
    EXPECT_TRUE(dbObj().OpenMainConnection(path, DbOpenMode::CreateIfMissing));
    EXPECT_TRUE(dbObj().main().exec(SqlText(kPeopleTableSql)));
    return path;
}
