#pragma once
// Test helpers of the database layer: a temporary folder per test, a fresh
// data module, and a raw sqlite3 connection for checking files independently
// of the wrapper under test.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

struct sqlite3;

// Runs SQL on a file through the bare sqlite3 API; the rows of the last
// statement as "a|b|c" lines (NULL as "NULL"). Fails the test on an error.
QStringList rawQuery(const QString& pathFile, const QString& sql);
// The first line of rawQuery, or "" when there is none.
QString rawOne(const QString& pathFile, const QString& sql);
void rawExec(const QString& pathFile, const QString& sql);
// "select *" of every table of the file in name order, each row after its
// table's name, to see that a file kept every row as it was.
QStringList everyTableRows(const QString& pathFile);

// A second connection of its own (for locks held by "another computer").
class RawConnection {
public:
    explicit RawConnection(const QString& pathFile);
    ~RawConnection();
    bool exec(const QString& sql);
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Every file name under a folder, recursively (to see that nothing was written).
QStringList filesUnder(const QString& folder);

class DbTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A path-file in this test's temporary folder.
    QString pf(const QString& name = QStringLiteral("test.qadb")) const;
    const QString& folder() const { return m_folder; }
    // Creates the file with the People table of the tests and opens the main
    // connection on it.
    QString makePeopleDb(const QString& name = QStringLiteral("people.qadb"));

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

// The People table of the tests: declared types of every storage form.
extern const char* const kPeopleTableSql;
