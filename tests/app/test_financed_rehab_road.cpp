// Financed rehab above the rehab list, on the real window over the installed
// samples: the fix and flip's first-loan editor refuses $50,000 of financed
// rehab against a list of $40,000 as the box is left, says why, and keeps the
// value; $40,000 is taken and only the loan's row changes. A stored state with
// more (an older file) is told once as the property is opened, and its
// figures count no more rehab than the list holds.
#include "analysis/core/fixflip_calc.h"
#include "analysis/core/fixflip_rows.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/prop_write.h"
#include "database/sql_value.h"
#include "database/sqlite_db.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using first_start::click;
using first_start::clickItem;
using first_start::clickTab;
using first_start::messageText;
using first_start::pressMessageButton;
using first_start::whenModalShows;

const QString kFlip = QStringLiteral("500 Ranch Circle (Fix/Flip)");
const QString kOther = QStringLiteral("100 Aspen (Single-family)");

void select(TcfTabFm& fm, const QString& address) {
    QTreeWidget* tree = fm.PropTree();
    clickItem(tree, first_start::propertyItem(tree, address));
    ASSERT_EQ(fm.FProp->DR.cfAddress, address);
}

// Every row of a table as texts in key order, the changing row stamps left out.
QStringList rowsOf(const QString& table) {
    QStringList rows;
    SqlStatement q(dbObj().main(), SqlText(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)));
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c)
            if (!q.columnName(c).startsWith(QLatin1String("When")))
                cells << q.columnName(c) + QLatin1Char('=') + sqlToText(q.fieldValue(c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

double financedRehabStored(qint64 id) {
    SqlStatement q(dbObj().main(),
                   SqlText(QStringLiteral("SELECT MtgFinancedRehabCosts FROM mtTbl WHERE prTbl1ID = ? AND MtgNumber = 1"),
                           {SqlValue(id)}));
    return q.next() ? sqlToDouble(q.fieldValue(0)) : -1;
}

QString rowData(const std::vector<TFixFlipRow>& rows, const QString& description) {
    for (const TFixFlipRow& r : rows)
        if (r.description == description)
            return r.data;
    return QStringLiteral("<no row>");
}

TEST(FinancedRehabRoad, MoreThanTheRehabListIsRefusedWhereTypedAndToldWhenStored) {
    first_start::FirstStart start;
    QStringList told;
    start.answer = [&](QWidget* dialog) {
        if (pressMessageButton(dialog, QStringLiteral("Remind me again next time")))
            return true;
        if (dialog->windowTitle() != QLatin1String("Information"))
            return false;
        told << messageText(dialog);
        return pressMessageButton(dialog, QStringLiteral("&OK"));
    };
    QString flipLoanAfter;
    const int rc = start.run([&](TcfTabFm& fm) {
        ClearPropFilter(cfPropFilter);
        LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
        select(fm, kFlip);
        const qint64 id = fm.FProp->DR.prID1;
        // The flip bought with a fixed first loan and a rehab list of 40,000, stored.
        TcfDataRec& dr = fm.FProp->DR;
        TMortgage& loan = dr.cfMtgArr[1];
        loan.MtgType = TcfMtgType::FixedFullyAmortized;
        loan.MtgInterest = 8;
        loan.MtgAmortPeriod = 30;
        loan.MtgTerm = 30;
        dr.ffRehabRecArr[1] = {QStringLiteral("Kitchen"), 25000};
        dr.ffRehabRecArr[2] = {QStringLiteral("Roof"), 15000};
        dr.ffRehabTotal = 40000;
        ASSERT_TRUE(UpdatePropInDB(*fm.FAO, dbObj().main()));
        select(fm, kOther);
        select(fm, kFlip);
        ASSERT_EQ(fm.FProp->DR.cfMtgArr[1].MtgType, TcfMtgType::FixedFullyAmortized);
        ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
        const QStringList propsBefore = rowsOf(QStringLiteral("prTbl1"));
        const QStringList loansBefore = rowsOf(QStringLiteral("mtTbl"));

        click(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
        clickTab(fm.tabControl(QStringLiteral("FixFlipTabControl")), 1);
        QString refusedShows;
        whenModalShows(QStringLiteral("TcfEdMtgBuyer1Fm"), [&](QWidget* editor) {
            auto* rehab = editor->findChild<QLineEdit*>(QStringLiteral("FinancedRehabCostsEdit"));
            ASSERT_NE(rehab, nullptr);
            const QString shownBefore = rehab->text();
            rehab->setFocus();
            QApplication::processEvents();
            rehab->selectAll();
            QTest::keyClicks(rehab, QStringLiteral("50,000"));
            QTest::keyClick(rehab, Qt::Key_Tab);
            // The refusal is told; the box shows what it had.
            for (int i = 0; i < 200 && told.isEmpty(); ++i)
                QTest::qWait(10);
            refusedShows = rehab->text();
            EXPECT_EQ(refusedShows, shownBefore);
            // The user is back in the editor once the message is gone.
            editor->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
            rehab->setFocus();
            QApplication::processEvents();
            rehab->selectAll();
            QTest::keyClicks(rehab, QStringLiteral("40,000"));
            const QString typed = rehab->text();
            QTest::keyClick(rehab, Qt::Key_Tab);
            EXPECT_EQ(rehab->text().toStdString(), "$40,000") << "typed: " << typed.toStdString();
            QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
        });
        click(fm.ctrl<QWidget>(QStringLiteral("EditBuyerMtgBtn1")));
        for (int i = 0; i < 300 && QApplication::activeModalWidget(); ++i)
            QTest::qWait(10);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
        EXPECT_EQ(told[0].toStdString(), QStringLiteral("Information: \"50,000\" is not possible here: the loan can't finance more "
                                          "rehab than the estimated rehab costs of $40,000: the value must lie "
                                          "between $0 and $40,000.\nThe value stays as it was.").toStdString());
        told.clear();

        // Only the flip's loan row took the 40,000 (and the flip's row its results).
        EXPECT_DOUBLE_EQ(financedRehabStored(id), 40000);
        const QStringList loansAfter = rowsOf(QStringLiteral("mtTbl"));
        ASSERT_EQ(loansAfter.size(), loansBefore.size());
        int changedLoans = 0;
        for (int i = 0; i < loansAfter.size(); ++i)
            if (loansAfter[i] != loansBefore[i]) {
                ++changedLoans;
                EXPECT_TRUE(loansAfter[i].contains(QStringLiteral("|MtgFinancedRehabCosts=40000")))
                    << loansAfter[i].toStdString();
            }
        EXPECT_EQ(changedLoans, 1);
        const QStringList propsAfter = rowsOf(QStringLiteral("prTbl1"));
        ASSERT_EQ(propsAfter.size(), propsBefore.size());
        for (int i = 0; i < propsAfter.size(); ++i)
            if (!propsAfter[i].startsWith(QStringLiteral("pr1ID=%1|").arg(id))) {
                EXPECT_EQ(propsAfter[i], propsBefore[i]);
            }
        TffCalcRec taken;
        CalcFixFlipRec(*fm.FProp, taken);
        EXPECT_EQ(rowData(FixFlipRows(*fm.FProp), QStringLiteral(" + Rehab Costs")), QStringLiteral("+$0"));

        // An older file holds 50,000: told once as the flip is opened; the
        // figures are those of the 40,000 the list holds.
        select(fm, kOther);
        ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
        ASSERT_TRUE(dbObj().main().exec(
            SqlText(QStringLiteral("UPDATE mtTbl SET MtgFinancedRehabCosts = 50000 WHERE prTbl1ID = ? AND MtgNumber = 1"),
                    {SqlValue(id)})));
        select(fm, kFlip);
        EXPECT_EQ(told.join('\n').toStdString(), QStringLiteral(
                            "Information: Mortgage 1 finances rehab costs of $50,000.00, more than the $40,000.00 of "
                            "the estimated rehab costs. The figures count $40,000.00 of it until the financed rehab "
                            "costs or the rehab list are corrected.").toStdString());
        ASSERT_DOUBLE_EQ(fm.FProp->DR.cfMtgArr[1].MtgFinancedRehabCosts, 50000);
        TffCalcRec stored;
        CalcFixFlipRec(*fm.FProp, stored);
        EXPECT_DOUBLE_EQ(stored.TotalLoanAmount, taken.TotalLoanAmount);
        EXPECT_DOUBLE_EQ(stored.TotalLoanPayoff, taken.TotalLoanPayoff);
        EXPECT_DOUBLE_EQ(stored.InitialInvestment, taken.InitialInvestment);
        EXPECT_DOUBLE_EQ(stored.SaleProceeds, taken.SaleProceeds);
        EXPECT_DOUBLE_EQ(fm.FProp->CO.cfInitialInvestment, taken.InitialInvestment);
        // The loan lends the price less the down payment and the 40,000.
        EXPECT_DOUBLE_EQ(stored.TotalLoanAmount, GetMtgBaseLoanAmountFromDR(1, fm.FProp->DR) + 40000);
        told.clear();
        // Moving through the pages tells nothing more.
        clickTab(fm.tabControl(QStringLiteral("FixFlipTabControl")), 3);
        clickTab(fm.tabControl(QStringLiteral("FixFlipTabControl")), 0);
        EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}

}  // namespace
