// A purchase made "No Loan" on the real window: "100 Aspen", Financing, the
// first mortgage's "Loan Type" set to "No Loan" and "Change to No Loan"
// answered. The buyer then brings the whole $325,000 price: the Financing
// page's "Down Payment" and "= Initial Investment" and APOD's initial
// investment show it ($0 before), and the cash on cash is a figure again.
#include "analysis/core/apod_view_model.h"
#include "analysis/pages/apod_page.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/wiring/main_window_pages.h"
#include "database/prop_filter.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using first_start::messageText;
using first_start::pressMessageButton;

// Waits (with a bound) until the condition holds.
bool waitFor(const std::function<bool()>& ok, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!ok() && t.elapsed() < ms)
        QTest::qWait(20);
    return ok();
}

TEST(NoLoanRoad, APurchaseChangedToNoLoanBringsThePrice) {
    first_start::FirstStart start;
    QStringList asked;
    start.answer = [&](QWidget* dialog) {
        if (dialog->windowTitle() == QLatin1String("Changing Mortgage Type")) {
            asked << messageText(dialog);
            return pressMessageButton(dialog, QStringLiteral("Change to No Loan"));
        }
        return false;
    };
    QString downPayment, investment, apodInvestment;
    TcfMtgType type = TcfMtgType::FixedFullyAmortized;
    double ii = 0;
    const int rc = start.run([&](TcfTabFm& fm) {
        ClearPropFilter(cfPropFilter);
        LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
        QTreeWidget* tree = fm.PropTree();
        const QList<QTreeWidgetItem*> items =
            tree->findItems(QStringLiteral("100 Aspen (Single-family)"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        first_start::clickItem(tree, items.first());
        ASSERT_TRUE(waitFor([&] { return fm.FProp->DR.cfAddress == QLatin1String("100 Aspen (Single-family)"); }));
        QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        ASSERT_NE(entry, nullptr);
        first_start::clickTab(entry, 1);
        auto* total = fm.ctrl<QLabel>(QStringLiteral("BuyerInitialInvestmentTotalLbl"));
        ASSERT_NE(total, nullptr);
        ASSERT_TRUE(waitFor([&] { return total->text().startsWith(u'$'); }));
        const QString before = total->text();  // 20 % down and the closing costs
        EXPECT_EQ(before, QStringLiteral("$69,500"));

        // "Loan Type" -> "No Loan", as a user picks it.
        QComboBox* combo = fm.comboBox(QStringLiteral("BuyerMtgTypeCombo0"));
        ASSERT_NE(combo, nullptr);
        const int noLoan = combo->findText(QStringLiteral("No Loan"));
        ASSERT_GE(noLoan, 0);
        combo->setCurrentIndex(noLoan);
        emit combo->activated(noLoan);
        ASSERT_TRUE(waitFor([&] { return fm.FProp->DR.cfMtgArr[1].MtgType == TcfMtgType::NoLoan; }));
        ASSERT_TRUE(waitFor([&] { return total->text() != before; }));
        type = fm.FProp->DR.cfMtgArr[1].MtgType;
        ii = fm.FProp->CO.cfInitialInvestment;
        downPayment = fm.ctrl<QLabel>(QStringLiteral("BuyerDownPmtTotalLbl"))->text();
        investment = total->text();

        auto* analysis = fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn"));
        ASSERT_NE(analysis, nullptr);
        QTest::mouseClick(analysis, Qt::LeftButton, Qt::NoModifier, analysis->rect().center());
        ApodPage* apod = nullptr;
        ASSERT_TRUE(waitFor([&] { return (apod = ApodPageOf(fm)) != nullptr; }));
        apodInvestment = apod->model().initInvestTotal().text;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(type, TcfMtgType::NoLoan);
    EXPECT_EQ(ii, 325000);
    EXPECT_EQ(downPayment, QStringLiteral("$325,000"));
    EXPECT_EQ(investment, QStringLiteral("$325,000"));
    EXPECT_EQ(apodInvestment, QStringLiteral("$325,000"));
}

}  // namespace
