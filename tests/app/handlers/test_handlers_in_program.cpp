// The handlers in the running program (runApplication on an empty documents
// folder, offscreen): the top page reaches the state record, a monthly
// spreadsheet choice hides its two yearly tabs after the combo-box timer,
// and "Adjust Screen Size" shows its hint.
#include "app/form_size_hint.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"
#include "tests/app/handlers/handlers_fixture.h"

#include <QAction>
#include <QTabWidget>
#include <QToolButton>

namespace {

TEST(HandlersInProgram, TopPageSpreadsheetChoiceAndScreenSizeHint) {
    first_start::FirstStart start;
    bool checked = false;
    const int rc = start.run([&](TcfTabFm& fm) {
        QTest::mouseClick(fm.ctrl<QToolButton>(QStringLiteral("DataAnalysisBtn")), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(cfRec.BtnNotebookTabIndex, 1);

        QComboBox* view = fm.comboBox(QStringLiteral("SpreadsheetMonthlyAnnualCombo"));
        QTabWidget* sections = fm.tabControl(QStringLiteral("SpreadGridTabControl"));
        handlers_test::pick(view, QStringLiteral("Monthly Numbers"));
        EXPECT_TRUE(tcTabIsVisible(sections, 6));  // not before the timer
        handlers_test::waitMs(250);
        EXPECT_FALSE(tcTabIsVisible(sections, 6));
        EXPECT_FALSE(tcTabIsVisible(sections, 7));

        fm.menuItem(QStringLiteral("ScreenSizeMenu"))->trigger();
        TFormSize1Fm* hint = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<TFormSize1Fm*>(w); h && h->isVisible())
                hint = h;
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(fm.size(), QSize(830, 662));
        hint->CancelBtn->click();
        checked = true;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
