// The real first start through runApplication, then the Retire page of the
// first sample property as the user reaches it: "Data Analysis", the
// "Retire" tab, the personal edits typed and left, the plan tabs clicked.

#include "analysis/retire/retire_page.h"
#include "app/handlers/window_targets.h"
#include "app/main_window.h"
#include "common/files/user_settings.h"
#include "tests/app/first_start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class FirstStart : public first_start::FirstStart {
public:
    FirstStart() {
        answer = [this](QWidget* dialog) {
            messages << first_start::messageText(dialog);
            return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
        };
    }
    QStringList messages;
};

using first_start::click;

using first_start::clickTab;

// The user enters the box, types the text over it and leaves it.
void retype(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &in);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
    QApplication::processEvents();
}

}  // namespace

TEST(RetireRoad, TheFirstPropertysPlansFromTypedPersonalData) {
    FirstStart start;
    int printRuns = 0;
    const int rc = start.run([&](TcfTabFm& fm) {
        QTreeWidget* tree = fm.PropTree();
        ASSERT_GT(tree->topLevelItemCount(), 0);
        click(fm.ctrl<QAbstractButton>("DataAnalysisBtn"));
        QTabWidget* analysis = fm.tabControl("DataAnalysisTabControl");
        ASSERT_TRUE(analysis->isTabVisible(6)) << "the first sample is a purchase";
        clickTab(analysis, 6);
        EXPECT_EQ(analysis->currentIndex(), 6);
        QTabWidget* retire = fm.tabControl("RetireTabControl");
        ASSERT_NE(retire, nullptr);
        EXPECT_EQ(retire->currentIndex(), 0);
        // The address of the selected item of the list.
        const QString address = fm.ctrl<QLabel>("retAddrLbl")->text();
        EXPECT_TRUE(address.startsWith(QStringLiteral("100 Aspen"))) << address.toStdString();

        retype(fm.ctrl<QLineEdit>("retCurrentAgeEdit"), QStringLiteral("40"));
        retype(fm.ctrl<QLineEdit>("retRetirementAgeEdit"), QStringLiteral("67"));
        retype(fm.ctrl<QLineEdit>("retDollarsToRetireEdit"), QStringLiteral("1000000"));
        retype(fm.ctrl<QLineEdit>("retInvestingDollarsEdit"), QStringLiteral("250000"));
        // Leaving the edit shows the money as the settings keep it.
        EXPECT_EQ(fm.ctrl<QLineEdit>("retDollarsToRetireEdit")->text(), QStringLiteral("$1,000,000"));
        EXPECT_EQ(usReadStr(QString::fromLatin1(RetireIniSection), QStringLiteral("retDollarsToRetireEdit")),
                  QStringLiteral("$1,000,000"));
        EXPECT_EQ(RetirePageDataRec().YearsToRetirement, 27);

        clickTab(retire, 1);
        EXPECT_EQ(retire->currentIndex(), 1);
        const QString text = fm.ctrl<QTextEdit>("retPHRichEdit")->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("Property: ") + fm.FProp->DR.cfAddress)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("    Retirement Age: 67")));
        EXPECT_TRUE(text.contains(QStringLiteral("Purchasing Plan")));
        EXPECT_TRUE(text.contains(QStringLiteral("goal of $1,000,000 at age 67"))) << text.toStdString();
        EXPECT_EQ(fm.ctrl<QLabel>("retPHResultsLbl")->text(), QStringLiteral("Results at Retirement Age 67"));
        EXPECT_EQ(lastRetireResults().purchaseHold.chart.series.at(0).points.size(), 28);

        windowTargets().ExecuteRetirePrintFm = [&printRuns] {
            ++printRuns;
            return true;
        };
        click(fm.ctrl<QPushButton>("retPrintPHReportBtn"));

        // Back to the first tab and out: the next property's page loads its own figures.
        clickTab(retire, 0);
        EXPECT_EQ(retire->currentIndex(), 0);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(printRuns, 1);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}
