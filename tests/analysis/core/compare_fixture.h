#pragma once
// The comparison tests' set-up: a property file of the program's schema in a
// temporary folder as the main connection, properties written into it by
// the program's own insert, and the comparison group empty around each test.

#include "analysis/core/comparison_group.h"
#include "database/db_obj.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_maker.h"
#include "database/sqlite_db.h"
#include "tests/analysis/core/page_fixtures.h"
#include "tests/support/test_env.h"

#include <QTemporaryDir>

#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class CompareFileTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/compare-XXXXXX"));
        m_pf = m_dir->filePath(QStringLiteral("props.qadb"));
        ASSERT_TRUE(dbCheckTablesAndIndexes(m_pf, DbOpenMode::CreateIfMissing));
        ASSERT_TRUE(dbObj().OpenMainConnection(m_pf));
        comparisonGroup() = ComparisonGroup();
    }
    void TearDown() override {
        comparisonGroup() = ComparisonGroup();
        dbObj().CloseMainConnection();
        PageTest::TearDown();
    }
    SqliteDb& db() { return dbObj().main(); }

    // R1 at that address with that GSI, written as a new row; its id.
    qint64 save(const QString& address, double gsi = 24000, TcfAnalType type = TcfAnalType::cfPurchase,
                bool roundDollars = true, const QString& copy = QString()) {
        TProperty p = referenceR1();
        p.DR.cfAddress = address;
        p.DR.cfPropDesc = QStringLiteral("Desc of ") + address;
        p.DR.cfCloneDesc = copy;
        p.DR.cfAnalType = type;
        p.DR.cfRoundDollars = roundDollars;
        p.IR.cfEstGSI = gsi;
        return save(p);
    }
    qint64 save(const TProperty& p) {
        PropBundle b(p);
        qint64 id = 0;
        EXPECT_TRUE(AddNewPropToDB(b.ao, db(), id)) << db().lastError().toStdString();
        // The insert writes no loan rows: the update writes them.
        EXPECT_TRUE(UpdatePropInDB(b.ao, db())) << db().lastError().toStdString();
        return id;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pf;
};
