// Writes that the file system refuses: a full disk and a read-only file
// system (a small tmpfs of the test's own; skipped with the reason where it
// cannot be mounted). Each refusal is told once, in words, and leaves the
// file as it was.
#include "common/program_records.h"
#include "database/db_obj.h"
#include "database/doctor.h"
#include "database/prop_write.h"
#include "database/upgrade.h"
#include "tests/database/db_test_support.h"
#include "tests/database/prop_fixture.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"
#include "tests/support/scratch_mount.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WriteRefusals : public PropDbTest {
protected:
    void SetUp() override {
        PropDbTest::SetUp();
        m_mount = std::make_unique<ScratchMount>(4 * 1024 * 1024);
        if (!m_mount->mounted())
            GTEST_SKIP() << m_mount->reason().toStdString();
        m_key = newRow();
        m_prop = FullPropertyFixture(TcfAnalType::cfPurchase, TcfPropType::cfMultiFamily);
        m_prop.DR.prID1 = int(m_key);
        ASSERT_TRUE(save(m_prop));
        // The same file, now on the scratch file system.
        dbObj().CloseMainConnection();
        m_pf = m_mount->filePath("props.qadb");
        ASSERT_TRUE(QFile::copy(m_path, m_pf));
        DataRec.DatabasePF = m_pf;
    }
    void TearDown() override {
        dbObj().CloseMainConnection();
        m_mount.reset();
        PropDbTest::TearDown();
    }
    static QByteArray bytes(const QString& pf) {
        QFile f(pf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString refusal(const QString& reason, const QString& when) const {
        return "Error: The changes could not be saved in the database \"" + m_pf + "\": " + reason +
               ". Your changes are kept; save again when " + when + ".";
    }

    std::unique_ptr<ScratchMount> m_mount;
    qint64 m_key = 0;
    TProperty m_prop;
    QString m_pf;
};

}  // namespace

TEST_F(WriteRefusals, AFullDiskIsToldOnceKeepsTheEditAndTheSameSaveGoesThroughWithRoom) {
    ASSERT_TRUE(dbObj().OpenMainConnection(m_pf));
    const QStringList rows = everyTableRows(m_pf);
    const QByteArray before = bytes(m_pf);
    m_mount->fill();
    const QString desc = QString(400000, QLatin1Char('d'));
    m_prop.DR.cfPropDesc = desc;
    testMessages().clear();
    EXPECT_FALSE(save(m_prop));
    EXPECT_EQ(testMessages().texts(), QStringList{refusal("the disk is full", "there is room on the disk")});
    EXPECT_EQ(m_prop.DR.cfPropDesc, desc);
    EXPECT_FALSE(dbObj().main().inTransaction());
    EXPECT_EQ(bytes(m_pf), before);
    EXPECT_EQ(everyTableRows(m_pf), rows);

    m_mount->freeSpace();
    testMessages().clear();
    EXPECT_TRUE(save(m_prop));
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(read(m_key).DR.cfPropDesc, desc);
}

TEST_F(WriteRefusals, AReadOnlyFileSystemRefusesTheSaveAndTheDoctorOnceEachAndKeepsTheFile) {
    ASSERT_TRUE(m_mount->setReadOnly(true));
    ASSERT_TRUE(dbObj().OpenMainConnection(m_pf));
    const QStringList rows = everyTableRows(m_pf);
    const QByteArray before = bytes(m_pf);
    m_prop.DR.cfPropDesc = "Edited";
    testMessages().clear();
    EXPECT_FALSE(save(m_prop));
    EXPECT_EQ(testMessages().texts(),
              QStringList{refusal("the file or its folder is read-only", "the file and its folder can be written")});
    EXPECT_EQ(m_prop.DR.cfPropDesc, "Edited");

    // The doctor, at start and from the menu: one message, false, nothing changed.
    const QString doctorText = "Error: The Database Doctor could not repair the database \"" + m_pf +
                               "\": the file or its folder is read-only; nothing was changed.";
    testMessages().clear();
    EXPECT_FALSE(drRunDoctor());
    EXPECT_EQ(testMessages().texts(), QStringList{doctorText});
    testMessages().clear();
    testMessages().answer(1);  // Yes: run it
    EXPECT_FALSE(drAskRunDoctor());
    EXPECT_EQ(testMessages().texts(), QStringList({"Run the database doctor to fix tables and indexes?", doctorText}));
    testMessages().clear();
    EXPECT_FALSE(drFixCalcFields());
    EXPECT_EQ(testMessages().texts(), QStringList{doctorText});

    EXPECT_EQ(bytes(m_pf), before);
    EXPECT_EQ(everyTableRows(m_pf), rows);
}

TEST_F(WriteRefusals, AnUpgradeOnAFullDiskIsToldOnceInWordsAndKeepsTheFile) {
    // An older file on the scratch disk; the disk then full.
    const QString old = m_mount->filePath("old.qadb");
    std::vector<OldProperty> props{oldSampleProperty(1), oldSampleProperty(2)};
    ASSERT_EQ(writeOldDatabase(old, 1218, props), QString());
    ASSERT_TRUE(dbObj().OpenMainConnection(old));
    const QByteArray before = bytes(old);
    m_mount->fill();
    testMessages().clear();
    const TUpgradeResult r = UpdateDataToPgmVersion(dbObj().main(), 1218, "12.18", false);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(testMessages().texts(),
              QStringList{"Error: The changes could not be saved in the database \"" + old + "\": the disk is full."});
    EXPECT_FALSE(dbObj().main().inTransaction());
    EXPECT_EQ(bytes(old), before);

    m_mount->freeSpace();
    testMessages().clear();
    EXPECT_TRUE(UpdateDataToPgmVersion(dbObj().main(), 1218, "12.18", false).ok)
        << testMessages().texts().join('\n').toStdString();
}
