/*
 * Checks the blank database template from three sides: the copy found in the build's share folder,
 * the copy qa-dbgen writes as a separate process, and direct calls that replace an existing file.
 * Each success ends in expectBlankTemplate, so all three results are held to the same definition
 * of a blank template. The first two tests need the build's output in place before they run.
 */
#include "common/files/folders.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/blank_db.h"
#include "database/db_obj.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using BlankDb = SchemaDbTest;

namespace {

// Reads the file both through sqliteCli, whose text ends in a newline, and through rawOne, which
// gives the bare value. The schema is compared as exact text, so a schema change must also reach
// goldenSchema().
void expectBlankTemplate(const QString& path) {
    EXPECT_EQ(sqliteCli(path, "select DataVersion from Fixed"), "12.30\n");
    EXPECT_EQ(sqliteCli(path, "pragma integrity_check"), "ok\n");
    EXPECT_EQ(sqliteCli(path, ".schema"), goldenSchema());
    EXPECT_EQ(rawOne(path, "SELECT count(*) FROM Fixed"), "1");
    EXPECT_EQ(rawOne(path, "SELECT count(*) FROM prTbl1"), "0");
}

}  // namespace

TEST_F(BlankDb, TheBuildWritesTheTemplateWhereTheProgramLooksForIt) {
    // The executable's folder is the build folder: share/<PgmExeDir>/ beside it.
    setFolderRoots({testHome() + "/Documents", QStringLiteral(QA_BINARY_DIR)});
    const QString blank = paGetBlankDbPF();
    EXPECT_EQ(blank, QStringLiteral(QA_BINARY_DIR "/share/") + PgmRec.PgmExeDir + "/BlankDB.qadb");
    ASSERT_TRUE(QFileInfo::exists(blank)) << blank.toStdString();
    expectBlankTemplate(blank);
}

TEST_F(BlankDb, TheToolWritesTheTemplateAndReportsFailure) {
    const QString tool = QStringLiteral(QA_BINARY_DIR "/database/tools/qa-dbgen");
    ASSERT_TRUE(QFileInfo(tool).isExecutable()) << tool.toStdString();
    // Runs the tool to its end, allowing 60 seconds, and returns the exit code with the standard
    // error text.
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(tool, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
    };
    const QString target = pf("made/BlankDB.qadb");
    auto [rc, err] = run({"blank", target});
    EXPECT_EQ(rc, 0) << err.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    expectBlankTemplate(target);
    // The template must be readable by other users too, not just by the account that generated it.
    EXPECT_EQ(QFileInfo(target).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);

    // A folder that cannot be made: status 1 and the reason on the standard error.
    writeBytes(pf("plain"), "x");
    // "plain" is now a regular file, so it cannot serve as the parent folder.
    std::tie(rc, err) = run({"blank", pf("plain/BlankDB.qadb")});
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(err.startsWith("qa-dbgen: Error: dbWriteNewDatabaseFile, ")) << err.toStdString();
    // A rejected command line gives status 2 and the usage text, distinct from status 1 for a
    // failed write.
    std::tie(rc, err) = run({"sample", target});
    EXPECT_EQ(rc, 2);
    EXPECT_TRUE(err.startsWith("usage: qa-dbgen")) << err.toStdString();
}

TEST_F(BlankDb, AnExistingFileIsReplacedWholeOrNotAtAll) {
    const QString target = pf("BlankDB.qadb");
    writeBytes(target, "an older template");
    // Group may read and others may not, which differs from the world-readable new file above, so
    // kept permissions can be told from default ones.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    // A failure while the contents are written leaves the old file and no temporary one.
    EXPECT_FALSE(dbWriteNewDatabaseFile(target, [&](const QString& tempPF) {
        EXPECT_TRUE(QFileInfo::exists(tempPF));
        EXPECT_EQ(QFileInfo(tempPF).absolutePath(), folder());  // beside the target, so the rename is atomic
        return false;
    }));
    EXPECT_EQ(fileBytes(target), "an older template");
    EXPECT_EQ(filesUnder(folder()), QStringList{target});

    // Contents that fail the check (no tables) are refused the same way.
    testMessages().clear();
    EXPECT_FALSE(dbWriteNewDatabaseFile(target, [](const QString& tempPF) {
        // The callback itself succeeds here, so the refusal comes from the check made after it.
        return dbObj().OpenMainConnection(tempPF) && dbObj().main().exec(SqlText("CREATE TABLE t (x)"));
    }));
    EXPECT_EQ(testMessages().texts(),
              QStringList{"Error: dbWriteNewDatabaseFile, " + target + ": required tables are missing"});
    EXPECT_EQ(fileBytes(target), "an older template");
    EXPECT_EQ(filesUnder(folder()), QStringList{target});

    ASSERT_TRUE(dbMakeBlankDatabase(target));
    EXPECT_FALSE(dbObj().MainConnectionIsActive());
    EXPECT_EQ(filesUnder(folder()), QStringList{target});
    // The replaced file's permissions stay.
    const auto groupOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // With the owner bits masked out, exactly ReadGroup must remain; an added ReadOther would
    // fail.
    EXPECT_EQ(QFileInfo(target).permissions() & groupOther, QFileDevice::ReadGroup);
    expectBlankTemplate(target);
}
