// The presentation databases the build writes beside the executable: pages
// 0, 1, 2, ... without gaps, every picture decodes, every jump the viewer is
// tested with is there; the four presentation properties; and the tool
// refusing a source with a gap.
#include "common/picture/picture_decode.h"
#include "database/sqlite_db.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opens the databases that the build has placed under the binary directory and reads them back
// through SqliteDb and SqlStatement, so the checks run on real build output. The last test instead
// starts the generator program as a child process on small bad sources in a temporary directory.
// Both the databases and the program must exist before these tests run; a missing one stops its
// test at an ASSERT.
const QString kShare = QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/");

}  // namespace

TEST(PresDatabases, PagesWithoutGapsAndPicturesThatDecode) {
    for (const char* name : {"PresAPI", "PresLong", "PresShort"}) {
        SCOPED_TRACE(name);
        SqliteDb db;
        ASSERT_TRUE(db.open(kShare + name + ".qadb", DbOpenMode::OpenExisting));
        SqlStatement q;
        ASSERT_TRUE(q.prepare(db, SqlText("SELECT count(*) AS n, min(PresNum) AS lo, max(PresNum) AS hi FROM cfPres")));
        ASSERT_EQ(q.step(), SqlStatement::Step::Row);
        const int n = q.asInt("n");
        EXPECT_GT(n, 5);
        EXPECT_EQ(q.asInt("lo"), 0);
        // These totals alone let a duplicate hide a gap: six rows numbered 0, 1, 1, 3, 4, 5 also
        // give 0 and n - 1. The row loop below catches that case.
        EXPECT_EQ(q.asInt("hi"), n - 1);
        SqlStatement rows;
        ASSERT_TRUE(rows.prepare(db, SqlText("SELECT PresNum, PresDesc, PresBlob, PresCoursePageNum, PresJumpTo, "
                                             "PresSelectTab, PresSampleProp FROM cfPres ORDER BY rowid")));
        int expected = 0;
        QSet<int> jumps;
        while (rows.step() == SqlStatement::Step::Row) {
            EXPECT_EQ(rows.asInt("PresNum"), expected++);  // the last row carries the highest number
            EXPECT_FALSE(rows.asStr("PresDesc").isEmpty());
            EXPECT_FALSE(rows.asStr("PresCoursePageNum").isEmpty());
            QImage img;
            EXPECT_TRUE(piDecodePicture(rows.asBlob("PresBlob"), img)) << rows.asInt("PresNum");
            EXPECT_EQ(img.size(), QSize(1024, 640));
            jumps.insert(rows.asInt("PresJumpTo"));
        }
        // None, an editor, a page, and a jump that is an error.
        for (int j : {0, 1, 2, 14, 16})
            EXPECT_TRUE(jumps.contains(j)) << j;
    }
}

TEST(PresDatabases, ThePresentationPropertiesHoldTheFourAddresses) {
    SqliteDb db;
    ASSERT_TRUE(db.open(kShare + "PresProperties.qadb", DbOpenMode::OpenExisting));
    SqlStatement q;
    ASSERT_TRUE(q.prepare(db, SqlText("SELECT Address FROM prTbl1 ORDER BY Address")));
    QStringList got;
    while (q.step() == SqlStatement::Step::Row)
        got << q.asStr("Address");
    // The list is compared whole and the query sorts it, so an extra, missing or repeated address
    // fails too.
    EXPECT_EQ(got, (QStringList{"Comparison", "Four-plex", "Single-family", "Ten-unit"}));
}

TEST(PresDatabases, TheToolRefusesABadSourceAndKeepsTheTarget) {
    QTemporaryDir dir(testHome() + "/pres-gen-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const QString tool = QStringLiteral(QA_BINARY_DIR "/database/tools/qa-dbgen");
    struct Case {
        const char* name;
        const char* source;
        const char* error;
    };
    // Each source breaks one rule: page 1 is absent, a row has six fields, the fourth field holds
    // 41, or there is no page row.
    const Case cases[] = {
        {"gap", "0|A|1|0|0|0|a\n2|B|2|0|0|0|b\n", "without gaps"},
        {"fields", "0|A|1|0|0|a\n", "seven fields"},
        {"jump", "0|A|1|41|0|0|a\n", "jump"},
        {"empty", "; nothing\n", "no pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString src = dir.filePath(QString(c.name) + ".txt");
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.source);
        f.close();
        const QString target = dir.filePath(QString(c.name) + ".qadb");
        // The target exists before the run, so a tool that truncates it before checking the source
        // is found out.
        QFile keep(target);
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
        keep.write("kept");
        keep.close();
        QProcess p;
        p.start(tool, {"pres", src, target});
        // This is false both on a timeout and when the program could not start, so the exit code
        // is read after a real run.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(c.error));
        QFile back(target);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), "kept");
        // A refused run leaves no half-written file beside the target.
        EXPECT_FALSE(QFileInfo::exists(target + ".tmp"));
    }
}
