#pragma once
// The users' tests: a real database file with the whole schema in a
// temporary folder, the main connection open on it and DataRec pointing at
// it, the current user emptied; rows of Agents written and read through the
// sqlite3 command-line tool, independently of the code under test.

#include "common/cmdline.h"
#include "common/files/folders.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "database/agent.h"
#include "database/db_obj.h"
#include "database/db_services.h"
#include "database/fixed_row.h"
#include "database/schema_maker.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// What `sqlite3 <file> <sql>` prints, without the last line break.
inline QString sqliteCliOut(const QString& pf, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {pf, sql});
    EXPECT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

// JPEG bytes of a picture of two colours.
inline QByteArray jpegBytes(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(20, 120, 200));
    for (int x = 0; x < w / 2; ++x)
        for (int y = 0; y < h; ++y)
            img.setPixel(x, y, qRgb(230, 40, 40));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return bytes;
}

class AgentDbTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/users-XXXXXX"));
        ASSERT_TRUE(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("users.qadb"));
        ASSERT_TRUE(dbCheckTablesAndIndexes(m_path, DbOpenMode::CreateIfMissing));
        m_savedPF = DataRec.DatabasePF;
        DataRec.DatabasePF = m_path;
        QDir().mkpath(paGetTempDataFilesPath());
        QDir().mkpath(paGetIniFilesPath());
        QFile::remove(paGetUserIniPF());
    }
    void TearDown() override {
        DataRec.DatabasePF = m_savedPF;
        QFile::remove(paGetUserIniPF());
        QFile::remove(paGetTempDataFilesPath() + QStringLiteral("AppException.flg"));
        m_dir.reset();
    }
    QString cli(const QString& sql) { return sqliteCliOut(m_path, sql); }
    // A user row written with the command-line tool.
    void addUserRow(int nickId, const QString& name, const QString& nick, const QString& pw = QString(),
                    const QString& hint = QString()) {
        cli(QStringLiteral("insert into Agents (agNickID, agName, agNick, agPw, agPwHint) values (%1, '%2', '%3', %4, "
                           "%5)")
                .arg(nickId)
                .arg(name, nick, pw.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + pw + QLatin1Char('\''),
                     hint.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + hint + QLatin1Char('\'')));
    }
    int userCount() { return cli(QStringLiteral("select count(*) from Agents")).toInt(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QString m_savedPF;
};
