/*
 * Gives tests a shown main window over a new database file, helpers to insert rows, and the
 * property tree as plain text to compare. The database is created before the window, and the start
 * sequence is replaced by an empty one before the window is shown. Rows go in through the
 * program's shared main connection and do not touch the tree, so a test has to reload the list
 * before it reads the text. The window is destroyed before its temporary folder.
 */
#pragma once
// A main window offscreen over a real property database in a temporary
// folder, with rows written straight into prTbl1 (the list reads only its own
// columns), for the property list and the window refresh tests.

#include "state/cf_recs.h"
#include "app/main_window.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "app/wiring/main_window_entry.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// One row of prTbl1 as the tests need it.
struct ListRow {
    // Only the address is required; a row made from it alone is a purchase with an empty copy text
    // and index 0. The texts are read as UTF-8.
    ListRow(const char* addr, const char* copy = "", int index = 0, TcfAnalType type = TcfAnalType::cfPurchase,
            SqlValue irrValue = {}, SqlValue priceValue = {}, SqlValue discountValue = {}, SqlValue updated = {})
        : address(QString::fromUtf8(addr)), cloneDesc(QString::fromUtf8(copy)), cloneIndex(index), analType(type),
          irr(irrValue), price(priceValue), discountPrice(discountValue), whenUpdated(updated) {}
    QString address;
    QString cloneDesc;
    int cloneIndex = 0;
    TcfAnalType analType = TcfAnalType::cfPurchase;
    SqlValue irr;
    SqlValue price;
    SqlValue discountPrice;
    SqlValue whenUpdated;
    TcfPropType propType = TcfPropType::cfSingleFamily;
};

// A test adds rows with add(), lets the window load them and compares shown() with the expected
// lines.
class WindowOnFile : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/tree-XXXXXX"));
        m_pf = m_dir->filePath(QStringLiteral("props.qadb"));
        ASSERT_TRUE(dbCheckTablesAndIndexes(m_pf, DbOpenMode::CreateIfMissing));
        fm = std::make_unique<TcfTabFm>();
        // This has to come before FormShow(), so that showing the window finds the empty sequence
        // instead of the real one.
        fm->startSequence = [](TcfTabFm&) {};
        fm->FormShow();
        fm->FInitialized = true;
        cfRec.Initialized1 = true;
        // Both kinds are set to all, so a row is not hidden by a filter left over from an earlier
        // test.
        cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
        // Cleared last, so a test sees only the messages it causes itself.
        testMessages().clear();
    }
    void TearDown() override {
        // The window goes while the folder still exists; m_dir is released later, with the test
        // object.
        fm.reset();
    }

    qint64 add(const ListRow& r) {
        // The values are bound to the question marks by position, so the two lists must keep the
        // same order. CapAddress is derived from the address, for example "12 Oak St" gives "12
        // OAK ST", and the two kinds are stored as their numbers.
        const bool ok = sqExecSql(SqlText(
            QStringLiteral("INSERT INTO prTbl1 (Address, CapAddress, CloneDesc, CloneIndex, AnalysisType, PropType, "
                           "IRRActual, Price, DiscountPrice, WhenUpdated) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {SqlValue(r.address), SqlValue(r.address.toUpper()), SqlValue(r.cloneDesc), SqlValue(r.cloneIndex),
             SqlValue(static_cast<int>(r.analType)), SqlValue(static_cast<int>(r.propType)), r.irr, r.price, r.discountPrice,
             r.whenUpdated}));
        EXPECT_TRUE(ok) << dbObj().main().lastError().toStdString();
        // A failed insert is reported but does not stop the test, and the number returned is then
        // not that of a new row.
        return dbObj().main().lastInsertRowId();
    }

    QTreeWidget* tree() const { return fm->PropTree(); }

    // The tree as text: one line per item, copies indented.
    QStringList shown() const {
        // A property "A" with one copy "B", followed by a property "C", gives "A", "  B", "C".
        // Only two levels are read, and only the first column.
        QStringList lines;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree()->topLevelItem(i);
            lines << top->text(0);
            for (int j = 0; j < top->childCount(); ++j)
                lines << QStringLiteral("  ") + top->child(j)->text(0);
        }
        return lines;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pf;
    std::unique_ptr<TcfTabFm> fm;
};
