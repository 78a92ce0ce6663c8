// qa-dbgen help-export: the topics of a help database written back as the
// sources qa-dbgen help reads; built again they are the same topics. A topic
// that cannot become a source writes nothing.
#include "database/help_db.h"
#include "database/sqlite_db.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives the exit code and the error text of one run of the tool. The wait ends after 60 seconds or
// at once if the tool cannot start; that is recorded as a failure here, and the returned code then
// means nothing.
std::pair<int, QString> runTool(const QStringList& args) {
    const QString tool = QStringLiteral(QA_BINARY_DIR "/database/tools/qa-dbgen");
    QProcess p;
    p.start(tool, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

// Sorted by HelpNum, so that two databases with the same topics give lists that can be compared
// position by position.
QList<THelpSource> readAll(const QString& pf) {
    QList<THelpSource> out;
    SqliteDb db;
    EXPECT_TRUE(db.open(pf, DbOpenMode::OpenExisting));
    SqlStatement q;
    EXPECT_TRUE(q.prepare(db, SqlText("SELECT HelpNum, HelpDesc, HelpBlobIs, HelpBlob FROM cfHelp ORDER BY HelpNum")));
    while (q.step() == SqlStatement::Step::Row)
        out.append({q.asInt("HelpNum"), q.asStr("HelpDesc"), q.asInt("HelpBlobIs"), q.asBlob("HelpBlob")});
    return out;
}

bool sameTopics(const QList<THelpSource>& a, const QList<THelpSource>& b) {
    // Comes first because the loop indexes both lists by the length of the first.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].HelpNum != b[i].HelpNum || a[i].HelpDesc != b[i].HelpDesc || a[i].HelpBlobIs != b[i].HelpBlobIs ||
            a[i].HelpBlob != b[i].HelpBlob)
            return false;
    return true;
}

}  // namespace

TEST(HelpExport, ExportedTopicsBuildTheSameDatabase) {
    QTemporaryDir dir(testHome() + "/help-export-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    // Listed by ascending number, the order readAll returns. Between them they cover quotes and a
    // colon in a title, both values of HelpBlobIs, and an empty body.
    const QList<THelpSource> topics = {
        {7, "Seven: a \"quoted\" title", 0, "Line one.\n\nLine \"three\".\n"},
        {12, "Written in the writer", 1, "<html><body><p>Some <b>bold</b> words.</p></body></html>"},
        {400, "Empty so far", 0, ""},
    };
    QString error;
    const QString db = dir.filePath("Help.qadb");
    ASSERT_TRUE(WriteHelpDatabase(db, topics, error)) << error.toStdString();
    const QString folder = dir.filePath("sources");
    // An older source of a topic under another title is replaced.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Same number as topic 12 but another title and extension, so the export cannot simply
    // overwrite it. If it stayed, the folder would hold two sources for topic 12.
    QFile old(folder + "/12_old_title.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("Old title\n\nold\n");
    old.close();

    auto [rc, err] = runTool({"help-export", db, folder});
    ASSERT_EQ(rc, 0) << err.toStdString();
    // The names sort as text, so 12 and 400 come before 7. HelpBlobIs picks the extension, 1 for
    // .html and 0 for .txt, and the title is lower-cased with its punctuation and blanks turned
    // into single underscores.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{"12_written_in_the_writer.html", "400_empty_so_far.txt", "7_seven_a_quoted_title.txt"}));

    const QString rebuilt = dir.filePath("Rebuilt.qadb");
    std::tie(rc, err) = runTool({"help", folder, rebuilt});
    ASSERT_EQ(rc, 0) << err.toStdString();
    EXPECT_TRUE(sameTopics(readAll(rebuilt), topics));
}

TEST(HelpExport, ATopicThatCannotBeASourceWritesNothing) {
    QTemporaryDir dir(testHome() + "/help-export-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        THelpSource topic;
        const char* error;
    };
    const Case cases[] = {
        {"blank", {5, "  ", 0, "x"}, "description must be 1 to 50 characters"},
        {"negative", {-3, "Minus", 0, "x"}, "negative number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString db = dir.filePath(QString("%1.qadb").arg(c.name));
        QString error;
        // Topic 1 is good and must still not be written. In the "blank" case it has the lower
        // number, so an export that wrote each topic as it checked it would leave a file behind.
        ASSERT_TRUE(WriteHelpDatabase(db, {{1, "Fine", 0, "ok"}, c.topic}, error));
        const QString folder = dir.filePath(c.name);
        auto [rc, err] = runTool({"help-export", db, folder});
        EXPECT_EQ(rc, 1);
        EXPECT_TRUE(err.contains(c.error)) << err.toStdString();
        // A folder that was never made lists as empty too, so the check holds whether or not the
        // tool created it.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    }
    auto [rc, err] = runTool({"help-export", dir.filePath("missing.qadb"), dir.filePath("none")});
    EXPECT_EQ(rc, 1);
}
