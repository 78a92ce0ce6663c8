// A database of an older build, whose property rows have no syndication
// column and keep the syndication editor's line in TICSL, opened the way the
// program opens a local database: the column is added empty, the property
// reads its investors from the co-owner lines, and the editor shows them.
#include "analysis/syndication/sy_ed_fm.h"
#include "app/check_local.h"
#include "common/math/numeric.h"
#include "common/files/folders.h"
#include "common/program_records.h"
#include "common/text/money_texts.h"
#include "common/text/string_list.h"
#include "database/db_obj.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "model/tic.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/database/test_agent_support.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kInvestorA = QStringLiteral("Investor A|25.00|30,000.00");

class SyndicationOldFile : public AgentDbTest {
protected:
    void SetUp() override {
        AgentDbTest::SetUp();
        dbObj().CloseMainConnection();
        m_roots = folderRoots();
        const QString exe = m_dir->filePath("exe");
        ASSERT_TRUE(QDir().mkpath(exe + "/share/" + PgmRec.PgmExeDir));
        setFolderRoots({m_roots.documents, exe});
        sqliteCliOut(paGetHelpDbPF(),
                     "create table cfHelp (HelpNum INTEGER, HelpDesc VARCHAR(50), HelpBlobIs INTEGER, HelpBlob BLOB)");
        testMessages().clear();
        stRoundDollars = true;
    }
    void TearDown() override {
        stRoundDollars = false;
        dbCloseConnection(DM().HelpConnection);
        setFolderRoots(m_roots);
        AgentDbTest::TearDown();
    }
    QString cli(const QString& sql) { return sqliteCliOut(m_path, sql).trimmed(); }
    FolderRoots m_roots;
};

}  // namespace

TEST_F(SyndicationOldFile, OpensWithTheColumnAddedAndTheEditorShowsTheOldLines) {
    ASSERT_TRUE(writeOldDatabase(m_path, 1230, {oldSampleProperty(1), oldSampleProperty(2)}).isEmpty());
    addUserRow(1, "Ann Lee", "Ann");  // a user: no welcome dialog
    cli(QStringLiteral("alter table prTbl1 drop column SyndicationSL; update prTbl1 set TICSL = '%1' where pr1ID = 1")
            .arg(kInvestorA));
    ASSERT_EQ(cli("select count(*) from pragma_table_info('prTbl1')"), "137");

    ASSERT_TRUE(RunCheckLocal(m_path, TstCheckTables::stAllowCheckTables));
    ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
    EXPECT_EQ(cli("select count(*) from pragma_table_info('prTbl1')"), "138");
    EXPECT_EQ(cli("select name from pragma_table_info('prTbl1') order by cid desc limit 1"), "SyndicationSL");
    EXPECT_EQ(cli("select count(*) from prTbl1 where SyndicationSL is null"), "2");

    TProperty prop;
    ASSERT_TRUE(GetPropFromDB(prop, dbObj().main(), 1));
    EXPECT_EQ(prop.PropSLObj.SyndicationSL.lines(), QStringList{kInvestorA});
    prop.CO.cfInitialInvestment = 120000;
    QStringList shown;
    whenModalOfClass<TcfSyEdFm>([&](TcfSyEdFm* fm) {
        shown << fm->InvEdit[0]->text() << fm->InvPctEdit[0]->text() << fm->InvDolLbl[0]->text();
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(ExecuteSyEdit(prop));
    EXPECT_EQ(shown, QStringList({"Investor A", "25.0%", "$30,000"}));

    // The tenants-in-common dialog's save (Bob 50, Ann 50) keeps the investors.
    TTicArr tic;
    tic[0] = {QStringLiteral("Bob"), 50};
    tic[1] = {QStringLiteral("Ann"), 50};
    TicArrToSL(prop.PropSLObj.TICSL, tic);
    TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(UpdatePropInDB(ao, dbObj().main()));
    TProperty back;
    ASSERT_TRUE(GetPropFromDB(back, dbObj().main(), 1));
    EXPECT_EQ(back.PropSLObj.SyndicationSL.lines(), QStringList{kInvestorA});
    EXPECT_EQ(GetTicCount(back), 2);
    // The other row, never saved, still starts from its own co-owner lines.
    TProperty other;
    ASSERT_TRUE(GetPropFromDB(other, dbObj().main(), 2));
    EXPECT_EQ(other.PropSLObj.SyndicationSL.lines(), other.PropSLObj.TICSL.lines());
}
