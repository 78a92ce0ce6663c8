// The Spreadsheets page on the real main window, offscreen.

#include "app/wiring/main_window_page.h"

#include "state/cf_recs.h"
#include "app/main_window.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "model/analysis_bundles.h"
#include "model/model_services.h"
#include "model/property.h"
#include "spreadsheets/sheet_services.h"
#include "spreadsheets/view/spread_grid_view.h"
#include "spreadsheets/view/spreadsheet_page.h"
#include "tests/model/reference_properties.h"
#include "tests/support/recording_messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// There is no SetUp here: the test builds the window itself, so fm is empty until then.
class MainWindowPage : public testing::Test {
protected:
    // Runs even after a failed ASSERT; resetting an empty pointer does nothing.
    void TearDown() override { fm.reset(); }
    std::unique_ptr<TcfTabFm> fm;
};

TEST_F(MainWindowPage, TheSetUpAttachesThePageOverTheWindowsControls) {
    fm = std::make_unique<TcfTabFm>();
    // Replaced by an empty function before show(), since showing the window triggers the set-up.
    fm->startSequence = [](TcfTabFm&) {};
    fm->show();  // runs the one-time set-up
    QCoreApplication::processEvents();
    SpreadsheetPage* page = SpreadsheetPageOf(*fm);
    // Stops the test here, as the lines below dereference page.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(AttachSpreadsheetPage(*fm), page);  // once only
    // Addresses are compared, so the page must work on the window's own bundle and controls, not
    // on copies.
    EXPECT_EQ(page->bundle(), fm->FGO.get());
    EXPECT_EQ(page->tabControl(), fm->tabControl(QStringLiteral("SpreadGridTabControl")));
    EXPECT_EQ(page->monthlyAnnualCombo(), fm->comboBox(QStringLiteral("SpreadsheetMonthlyAnnualCombo")));
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(fm->ctrl<QWidget>(QStringLiteral("SpreadGrid"))->isHidden());

    // The window's property, projected over the spreadsheet's ten years.
    *fm->FProp = referenceR1();
    modelServices().calcInitialized = [] { return true; };
    // 120 months / 12 = the ten years.
    modelServices().calcPeriodMonths = [] { return 120; };
    page->ShowSpreadsheet(*fm->FGO, 2);
    EXPECT_EQ(page->grid()->parentWidget()->objectName(), QStringLiteral("SpreadGridBeforeTaxPanel"));
    EXPECT_EQ(page->currentSheet().columnCount(), 13);
    // Guards the index into rows below.
    ASSERT_GT(page->currentSheet().rows.size(), 20u);
    // Income before vacancy; less 5 % it would be $22,800.
    EXPECT_EQ(page->currentSheet().rows[1].cells[0], QStringLiteral("$24,000"));

    // "Monthly Numbers" is the monthly view.
    page->monthlyAnnualCombo()->setCurrentIndex(1);
    EXPECT_EQ(page->initHowFromCombo(), TInitSpreadGridHow::InitForViewMonthly);

    // The state record's TestGrid switch reaches the rows.
    cfRec.TestGrid = true;
    // Asked after the write, so a value copied at set-up would not do.
    EXPECT_TRUE(sheetTestGrid());
}

}  // namespace
