// The Spreadsheets page offscreen with a 40-year monthly buyer sheet: its
// columns, what it paints of them, and scrolling without a new load.

#include "spreadsheets/view/spreadsheet_page.h"

#include "model/analysis_bundles.h"
#include "spreadsheets/view/sheet_model.h"
#include "spreadsheets/view/spread_grid_view.h"
#include "tests/spreadsheets/sheet_test_support.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using H = TInitSpreadGridHow;

// A sheet model that counts the texts the views ask it for.
class CountingSheetModel : public SheetModel {
public:
    // Mutable because data() is const and still has to count.
    mutable int displayCalls = 0;
    // Views also ask for fonts, colours and alignment of each cell; counting those roles would
    // blur the number of texts, so only the display role adds to it.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (role == Qt::DisplayRole)
            ++displayCalls;
        return SheetModel::data(index, role);
    }
};

// The cells of the view's viewport: its visible rows times its visible columns.
int visibleCells(const QTableView& v) {
    const int rows = v.model()->rowCount();
    const int firstRow = v.rowAt(0);
    int lastRow = v.rowAt(v.viewport()->height() - 1);
    // rowAt() gives -1 below the last row, which happens when the rows do not fill the viewport;
    // the last row then ends the range. The columns are treated alike.
    if (lastRow < 0)
        lastRow = rows - 1;
    const int firstCol = v.columnAt(0);
    int lastCol = v.columnAt(v.viewport()->width() - 1);
    if (lastCol < 0)
        lastCol = v.model()->columnCount() - 1;
    int cols = 0;
    // A hidden column inside the range, such as the help column, has no visible cells.
    for (int c = firstCol; c <= lastCol; ++c)
        cols += v.isColumnHidden(c) ? 0 : 1;
    return (lastRow - firstRow + 1) * cols;
}

// Puts the page into a shown window over a horizon of 480 months. The horizon is set before the
// bundle reaches the page, and the messages are cleared last, so each test sees only those of its
// own loads.
class MonthlyPageTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        fixture = makeSheetFixture(QStringLiteral("fixed30_both"));
        modelServices().calcPeriodMonths = [] { return 480; };
        // The bundle holds plain pointers into the fixture, which therefore has to live as long as
        // the bundle and the page are in use.
        go = TPropGO(&fixture.prop, fixture.proj.ar.get(), fixture.proj.yar.get(), nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        widget.resize(1100, 820);
        page.setBundle(&go);
        widget.show();
        // Lets the window finish its layout, since the tests depend on real viewport sizes.
        QApplication::processEvents();
        testMessages().clear();
    }

    SheetFixture fixture;
    TPropGO go;
    SpreadsheetPageWidget widget;
    SpreadsheetPage& page = *widget.page();
};

TEST_F(MonthlyPageTest, FortyYearsOfMonths) {
    page.LoadSpreadGrid(go, 1, H::InitForViewMonthly);
    const SheetModel* m = page.grid()->sheetModel();
    // Three fixed columns for number, help and label, then 40 * 12 = 480 months.
    ASSERT_EQ(m->columnCount(), 483);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" Monthly Figures"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Y 1, M 1"));
    EXPECT_EQ(m->headerData(482, Qt::Horizontal).toString(), QStringLiteral("Y 40, M 12"));
    EXPECT_TRUE(testMessages().waitCalls().contains(QStringLiteral("pleaseWait: Loading Monthly Spreadsheet")));

    // The page shows the rows of the section load, cell for cell.
    const Sheet direct = buildSection(fixture.input(), 1, TSheetPeriod::Month);
    EXPECT_EQ(page.currentSheet().rows, direct.rows);
    ASSERT_EQ(m->rowCount(), int(direct.rows.size()));
    for (int r = 0; r < m->rowCount(); ++r) {
        EXPECT_EQ(m->data(m->index(r, 2)).toString(), direct.rows[size_t(r)].label);
        // The first month, the last month of year 5 (3 + 59) and the last month of all.
        for (int c : {3, 62, 482})
            EXPECT_EQ(m->data(m->index(r, c)).toString(), direct.rows[size_t(r)].cells[c - 3]) << r << " " << c;
    }
    const int balance = [&] {
        for (size_t r = 0; r < direct.rows.size(); ++r)
            if (direct.rows[r].label == QLatin1String(" = Loan Balance  (EOM)"))
                return int(r);
        return -1;
    }();
    ASSERT_GE(balance, 0);
    // Column 3 is month 1, so month 360 is in column 3 + 359, while the array is read at index 360
    // directly.
    EXPECT_EQ(m->data(m->index(balance, 3 + 359)).toString(),
              formatCell(TgrDollarPctYear::dpyDollar, QStringLiteral("="),
                         fixture.proj.ar->MMArr[1].MtgLoanBalanceArrEndMonth[360], true));
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(MonthlyPageTest, OnePaintAsksForTheVisibleCellsOnly) {
    page.LoadSpreadGrid(go, 2, H::InitForViewMonthly);
    // A separate view over the same sheet, because the page's own model does not count.
    CountingSheetModel model;
    model.setSheet(page.currentSheet());
    SpreadGridView view(&model);
    view.resize(1000, 700);
    view.show();
    QApplication::processEvents();
    const int visible = visibleCells(view);
    // Ensures that enough cells are on screen for the limit below to mean something.
    ASSERT_GT(visible, 100);
    // Drops the calls made while the view was shown, leaving those of the one paint.
    model.displayCalls = 0;
    const QPixmap shot = view.grab();
    EXPECT_EQ(shot.size(), QSize(1000, 700));
    EXPECT_GT(model.displayCalls, 0);
    // The limit grows with the viewport and not with the 483 columns. The factor of two leaves
    // room for a cell that is asked for twice in one paint.
    EXPECT_LE(model.displayCalls, 2 * visible) << visible;
    // At the last column the same holds.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(view.columnAt(view.viewport()->width() - 1), 482);
    model.displayCalls = 0;
    view.grab();
    EXPECT_GT(model.displayCalls, 0);
    // Counted anew, since other columns are visible after the scroll.
    EXPECT_LE(model.displayCalls, 2 * visibleCells(view));
}

TEST_F(MonthlyPageTest, ScrollingToTheLastMonthLoadsNothing) {
    page.LoadSpreadGrid(go, 2, H::InitForViewMonthly);
    SpreadGridView* grid = page.grid();
    QApplication::processEvents();
    // A copy, so the comparison at the end is against the state before scrolling.
    const Sheet loaded = page.currentSheet();
    int resets = 0;
    // A reset would show that the model was given a new sheet.
    QObject::connect(grid->sheetModel(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    const auto loads = [] { return testMessages().waitCalls().count(QStringLiteral("busyOn")); };
    const qsizetype before = loads();
    ASSERT_EQ(before, 1);  // the load's section loader

    QScrollBar* bar = grid->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    // Forces a paint at the new position, so a load started by painting would be noticed too.
    grid->grab();
    EXPECT_EQ(grid->columnAt(grid->viewport()->width() - 1), 482);
    // The fixed columns stay: the labels are still shown beside the last months.
    EXPECT_FALSE(grid->frozenView()->isColumnHidden(2));
    bar->setValue(0);
    QApplication::processEvents();
    grid->grab();
    EXPECT_EQ(grid->columnAt(0), 0);

    EXPECT_EQ(resets, 0);
    // No further section loader ran, neither on the way to the last month nor back.
    EXPECT_EQ(loads(), before);
    EXPECT_EQ(page.currentSheet().rows, loaded.rows);
}

}  // namespace
