// The Spreadsheets page offscreen: columns, panels, top-row memory and help.

#include "spreadsheets/view/spreadsheet_page.h"

#include "model/analysis_bundles.h"
#include "spreadsheets/view/sheet_model.h"
#include "spreadsheets/view/spread_grid_view.h"
#include "tests/common/ui/input_events.h"
#include "tests/spreadsheets/sheet_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using H = TInitSpreadGridHow;

// Like the monthly fixture, but with a horizon of 120 months, which gives 10 annual or 120 monthly
// columns, and with a small window so that the sections have to scroll. The horizon is set before
// the page gets the bundle, and messages from the setup are cleared before a test starts.
class SpreadsheetPageTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        fixture = makeSheetFixture(QStringLiteral("fixed30_both"));
        modelServices().calcPeriodMonths = [] { return 120; };
        // Holds plain pointers into the fixture, so the fixture must outlive every load of the
        // page.
        go = TPropGO(&fixture.prop, fixture.proj.ar.get(), fixture.proj.yar.get(), nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        widget.resize(900, 400);
        page.setBundle(&go);
        widget.show();
        QApplication::processEvents();
        testMessages().clear();
    }
    void TearDown() override {
        // The help test installs a handler that refers to a local variable of its own; it must not
        // stay behind once that test has ended.
        commonServices().upward.showHelpNum = nullptr;
        SheetTest::TearDown();
    }

    // Finds the first row with exactly this label, leading blanks included, or gives -1, which
    // callers check before using it as an index.
    int rowOfLabel(const QString& label) const {
        const Sheet& s = page.currentSheet();
        for (size_t r = 0; r < s.rows.size(); ++r)
            if (s.rows[r].label == label)
                return int(r);
        return -1;
    }

    SheetFixture fixture;
    TPropGO go;
    SpreadsheetPageWidget widget;
    SpreadsheetPage& page = *widget.page();
};

TEST_F(SpreadsheetPageTest, ColumnsOfATenYearHorizon) {
    page.LoadSpreadGrid(go, 1, H::InitForViewAnnual);
    const SheetModel* m = page.grid()->sheetModel();
    // The three fixed columns and ten years.
    ASSERT_EQ(m->columnCount(), 13);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" "));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Year 1"));
    EXPECT_EQ(m->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Year 10"));
    EXPECT_EQ(page.grid()->columnWidth(0), 27);
    // The label column is at least its design width and widens to its widest label.
    EXPECT_GE(page.grid()->columnWidth(2), 220);
    EXPECT_EQ(page.grid()->columnWidth(3), 92);
    // The help numbers stay in the model for the label click but are not shown.
    EXPECT_TRUE(page.grid()->isColumnHidden(1));
    EXPECT_EQ(page.grid()->verticalHeader()->defaultSectionSize(), 22);
    // The fixed view shows only the number and label columns.
    EXPECT_FALSE(page.grid()->frozenView()->isColumnHidden(2));
    EXPECT_TRUE(page.grid()->frozenView()->isColumnHidden(3));
    EXPECT_EQ(m->data(m->index(1, 3)).toString(), QStringLiteral("$200,000"));
    // The role also carries the vertical alignment, so only the horizontal part is compared.
    EXPECT_EQ(m->data(m->index(1, 3), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignTrailing));

    page.LoadSpreadGrid(go, 1, H::InitForViewMonthly);
    // The same model object now holds the monthly sheet: 3 + 120 columns. The pointer taken before
    // the first load stays valid because a load refills the model.
    ASSERT_EQ(m->columnCount(), 123);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" Monthly Figures"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Y 1, M 1"));
    EXPECT_EQ(m->headerData(122, Qt::Horizontal).toString(), QStringLiteral("Y 10, M 12"));
    EXPECT_TRUE(testMessages().waitCalls().contains(QStringLiteral("pleaseWait: Loading Monthly Spreadsheet")));

    // The print layouts load as the view ones.
    page.LoadSpreadGrid(go, 1, H::InitForPrintAnnual);
    // Copied, because the next load replaces the page's sheet.
    const Sheet printed = page.currentSheet();
    page.LoadSpreadGrid(go, 1, H::InitForViewAnnual);
    EXPECT_EQ(printed.rows, page.currentSheet().rows);
    EXPECT_EQ(printed.headers, page.currentSheet().headers);
}

TEST_F(SpreadsheetPageTest, GridMovesToTheSectionPanel) {
    page.LoadSpreadGrid(go, 2, H::InitForViewAnnual);
    EXPECT_EQ(page.grid()->parentWidget()->objectName(), QStringLiteral("SpreadGridBeforeTaxPanel"));
    EXPECT_FALSE(page.currentSheet().rows.empty());

    // A section without a panel leaves the grid where it was and gives a sheet with its headers
    // but no rows.
    page.LoadSpreadGrid(go, 9, H::InitForViewAnnual);
    EXPECT_EQ(page.grid()->parentWidget()->objectName(), QStringLiteral("SpreadGridBeforeTaxPanel"));
    EXPECT_EQ(page.currentSheet().columnCount(), 13);
    EXPECT_TRUE(page.currentSheet().rows.empty());

    page.LoadSpreadGrid(go, 1, H::InitForViewAnnual);
    const size_t rows = page.currentSheet().rows.size();
    // An unknown layout value. The grid has already moved to the panel of section 2 when the
    // column count fails, so the error is reported and the rows of section 1 stay in the grid.
    page.LoadSpreadGrid(go, 2, static_cast<H>(6));
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: cfSpreadGrid, GetTotalColCount, invalid InitHow")));
    EXPECT_EQ(page.grid()->parentWidget()->objectName(), QStringLiteral("SpreadGridBeforeTaxPanel"));
    EXPECT_EQ(page.currentSheet().rows.size(), rows);
}

TEST_F(SpreadsheetPageTest, TopRowMemory) {
    page.tabControl()->setCurrentIndex(1);  // the tab handler shows the section
    QApplication::processEvents();
    // Row 10 can be the top row only if enough rows follow. A window of 400 pixels holds at most
    // 18 rows of 22 pixels, so more than 30 rows are enough.
    ASSERT_GT(page.currentSheet().rows.size(), 30u);
    page.grid()->scrollToTopRow(10);
    EXPECT_EQ(page.grid()->topRow(), 10);
    // Stores the row in the record of section 1, from which later loads of that section restore
    // it.
    page.SaveGridTopRow(1);

    // A change of view keeps the section's row.
    page.monthlyAnnualCombo()->setCurrentText(QStringLiteral("Monthly"));
    QApplication::processEvents();
    EXPECT_EQ(page.currentSheet().columnCount(), 123);
    ASSERT_GT(page.currentSheet().rows.size(), 30u);  // the monthly financing rows
    EXPECT_EQ(page.currentSheet().rows[2].label, QStringLiteral("   Escalated Price  (BOM)"));
    EXPECT_EQ(page.grid()->topRow(), 10);
    EXPECT_EQ(page.gridRec(1).TopRowIndex, 10);
    page.monthlyAnnualCombo()->setCurrentText(QStringLiteral("Annual"));
    QApplication::processEvents();
    EXPECT_EQ(page.grid()->topRow(), 10);

    // A tab change stores the row left under the new section: it carries over.
    page.tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    // Row 10 was never set for section 2; it came along from the section shown before.
    EXPECT_EQ(page.gridRec(2).TopRowIndex, 10);
    EXPECT_EQ(page.grid()->topRow(), 10);

    // A section 3 row survives a change of view as well (its memory is the page's).
    page.gridRec(3).TopRowIndex = 7;
    // Showing section 2 may write the record of that section but not the one of section 3.
    page.ShowSpreadsheet(go, 2);
    EXPECT_EQ(page.gridRec(3).TopRowIndex, 7);

    // A remembered row beyond the rows scrolls to the last one.
    page.gridRec(2).TopRowIndex = 500;
    page.RestoreGridTopRow(2);
    const int last = int(page.currentSheet().rows.size()) - 1;
    // The last row cannot become the top row while others fill the view above it, so the check is
    // that it is visible at all.
    const QRect lastRect = page.grid()->visualRect(page.grid()->sheetModel()->index(last, 3));
    EXPECT_TRUE(page.grid()->viewport()->rect().intersects(lastRect));
    // Outside 0..7 nothing happens.
    page.SaveGridTopRow(8);
    page.RestoreGridTopRow(-1);
}

TEST_F(SpreadsheetPageTest, LabelClickOpensItsHelpTopic) {
    std::vector<int> opened;
    commonServices().upward.showHelpNum = [&](int n) { opened.push_back(n); };
    page.LoadSpreadGrid(go, 2, H::InitForViewAnnual);
    // The click positions come from the visible rectangles of the rows, so the grid has to start
    // at the top.
    page.grid()->scrollToTopRow(0);
    QApplication::processEvents();
    const int gsi = rowOfLabel(QStringLiteral("   Gross Scheduled Income"));
    ASSERT_GE(gsi, 0);
    // The number and label columns are drawn by the frozen view on top of the grid, so the mouse
    // events have to go to its viewport.
    QTableView* fixedCols = page.grid()->frozenView();
    const QModelIndex label = fixedCols->model()->index(gsi, 2);
    const QPoint centre = fixedCols->visualRect(label).center();

    QMouseEvent move(QEvent::MouseMove, QPointF(centre), QPointF(fixedCols->viewport()->mapToGlobal(centre)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent directly, as an offscreen window gets no real mouse movement. The pointer shape tells
    // the user that the label has a help topic.
    QApplication::sendEvent(fixedCols->viewport(), &move);
    EXPECT_EQ(fixedCols->viewport()->cursor().shape(), Qt::WhatsThisCursor);

    clickAt(fixedCols->viewport(), centre);
    // Exactly one topic was opened, the one of this row.
    EXPECT_EQ(opened, std::vector<int>{760});

    // A blank row, or a number cell, opens nothing.
    const int blank = rowOfLabel(QStringLiteral("   "));
    ASSERT_GE(blank, 0);
    clickAt(fixedCols->viewport(), fixedCols->visualRect(fixedCols->model()->index(blank, 2)).center());
    // The row has a help topic, but its number cell does not open it: only the label column
    // reacts.
    clickAt(fixedCols->viewport(), fixedCols->visualRect(fixedCols->model()->index(gsi, 0)).center());
    EXPECT_EQ(opened.size(), 1u);
    QMouseEvent away(QEvent::MouseMove, QPointF(fixedCols->visualRect(fixedCols->model()->index(blank, 2)).center()),
                     QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fixedCols->viewport(), &away);
    // Moving on to a label without a topic has to take the help pointer away again.
    EXPECT_NE(fixedCols->viewport()->cursor().shape(), Qt::WhatsThisCursor);
}

TEST_F(SpreadsheetPageTest, ThePageShowsWhatPrintAndExportRead) {
    page.ShowSpreadsheet(go, 1);
    TprMaxCalcVarsRec horizon;
    SetMaxCalcVars(122, horizon);
    // The page works out its horizon itself, while a direct section load takes it from the input;
    // both must describe the same ten years for the rows to agree.
    SheetInput in = fixture.input();
    in.horizon = horizon;
    const Sheet direct = buildSection(in, 1, TSheetPeriod::Year);
    EXPECT_EQ(page.currentSheet().rows, direct.rows);
    const SheetModel* m = page.grid()->sheetModel();
    EXPECT_EQ(m->rowCount(), int(direct.rows.size()));
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("1"));
    // Column 1 gives the row's help number even though the grid hides that column.
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("746"));
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral(" PRICE"));
}

// The page hands the visibility of every tab to the load: a hidden after-tax
// tab loads nothing, while the equity section of a buyer loads regardless.
TEST_F(SpreadsheetPageTest, HiddenTabsReachTheLoad) {
    QTabWidget* tabs = page.tabControl();
    page.LoadSpreadGrid(go, 3, H::InitForViewAnnual);
    // The section has rows while its tab is visible, so the empty sheet further down is due to the
    // hiding alone.
    EXPECT_FALSE(page.currentSheet().rows.empty());
    // Tab indexes equal section numbers here: 3 and 5 are the sections loaded next.
    tabs->setTabVisible(3, false);
    tabs->setTabVisible(5, false);
    page.LoadSpreadGrid(go, 3, H::InitForViewAnnual);
    EXPECT_TRUE(page.currentSheet().rows.empty());
    // The sheet without rows keeps its headers, so the grid still has all of its columns.
    EXPECT_EQ(page.currentSheet().columnCount(), 13);
    page.LoadSpreadGrid(go, 5, H::InitForViewAnnual);
    EXPECT_FALSE(page.currentSheet().rows.empty());
    // A hidden section is a normal case and raises no message.
    EXPECT_TRUE(testMessages().messages().empty());
}

}  // namespace
