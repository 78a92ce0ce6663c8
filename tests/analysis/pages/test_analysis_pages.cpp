// The APOD and ROI pages on real widgets, offscreen: what the labels show,
// the struck fonts, the tab pages the data picks, the notice of the owner
// types without price lines, the stored percent base in the Fixed row of a
// real database, and the pages on the program's main window.
#include "analysis/pages/apod_page.h"
#include "app/wiring/main_window_pages.h"
#include "analysis/pages/panel_widget.h"
#include "analysis/pages/roi_page.h"

#include "database/db_obj.h"
#include "app/wiring/main_window_page.h"
#include "spreadsheets/view/spreadsheet_page.h"
#include "database/fixed_row.h"
#include "database/schema_maker.h"
#include "tests/analysis/pages/main_window_fixture.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Shared lookups for the page tests, both by Qt object name. They take the page as a plain
// QWidget, so the same helpers serve the APOD page, the ROI page and the database fixture derived
// below.
class AnalysisPagesTest : public PageTest {
protected:
    // Searches the whole widget tree below w and gives nullptr when no T has that name. Callers
    // that dereference the result at once rely on the name being present.
    template <class T = QLabel>
    static T* child(const QWidget& w, const char* name) {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    // A missing label yields a marker such as "<no PriceLbl1>" instead of a null dereference, so a
    // renamed label shows up as a readable text mismatch and the rest of the test still runs.
    static QString text(const QWidget& w, const char* name) {
        const QLabel* l = child(w, name);
        return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
};

// QA_BINARY_DIR has to be a string literal macro, since it is joined to the folder name at compile
// time. mkpath also succeeds when the folder exists; its result is not looked at because a failed
// save is caught by the caller's check.
QString pngPath(const char* name) {
    const QString dir = QStringLiteral(QA_BINARY_DIR "/test_output");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name);
}

}  // namespace

TEST_F(AnalysisPagesTest, ApodPageRendersThePurchaseAndSavesAPicture) {
    PropBundle b(purchaseFixture());
    ApodPage page;
    page.setBundle(&b.ao);
    page.yearBox()->setValue(1);
    page.resize(760, 620);
    // isVisible() is true only when the widget and its ancestors are shown. Without this call the
    // visibility check in year 2 would fail, and the EXPECT_FALSE checks would pass without
    // proving anything.
    page.show();
    page.ShowApodTab();

    EXPECT_EQ(text(page, "ApodPriceLbl"), QStringLiteral(" Price for Year 1 "));
    EXPECT_EQ(text(page, "PriceDescLbl1"), QStringLiteral("Purchase Price"));
    EXPECT_EQ(text(page, "PriceLbl1"), QStringLiteral("$200,000"));
    EXPECT_EQ(text(page, "PriceDescLbl2"), QStringLiteral("Price (EOY)"));
    EXPECT_FALSE(child(page, "PriceDescLbl3")->isVisible());
    EXPECT_EQ(text(page, "InitInvestLblEqual"), QStringLiteral("= Initial Investment"));
    EXPECT_EQ(text(page, "ApodIncomeDescLbl3"), QStringLiteral("= Effective Rental Income"));
    EXPECT_EQ(text(page, "ApodIncomeValLbl3"), QStringLiteral("$22,800"));
    EXPECT_EQ(text(page, "ProfApodCashOnCashDescLbl"), QStringLiteral("Cash on Cash"));
    // With the plain text format, characters such as < in a caption are drawn as they stand and
    // not taken for rich text.
    EXPECT_EQ(child(page, "ApodIncomeDescLbl1")->textFormat(), Qt::PlainText);
    EXPECT_EQ(page.expensesTabs()->currentIndex(), ApodViewModel::EstimatedPage);
    EXPECT_EQ(page.reservesTabs()->currentIndex(), ApodViewModel::WithoutReservesPage);
    EXPECT_FALSE(child(page, "ApodIndicatorsDescLbl6")->isVisible());  // no IRR in year 1

    QApplication::processEvents();  // the window's layout, as on the screen
    const QPixmap shot = page.grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(pngPath("apod_page_purchase.png")));

    // Changing the year does not stand alone here: the page is refreshed by the explicit call
    // after it. Year 2 opens with the price at the beginning of the year, where year 1 had the
    // purchase price.
    page.yearBox()->setValue(2);
    page.ShowApodTab();
    EXPECT_EQ(text(page, "PriceDescLbl1"), QStringLiteral("Price (BOY)"));
    EXPECT_TRUE(child(page, "ApodIndicatorsDescLbl6")->isVisible());
}

// One page object shows three properties in turn, all with a triple net lease and itemized
// expenses, so the property type alone decides. The order true, false, true shows that the strike
// is taken off again and can come back, and is not left over from the property before.
TEST_F(AnalysisPagesTest, StruckFontsFollowTheLeaseOfEachPropertyShown) {
    freezeCalculation();
    ApodPage page;
    const char* struckNames[] = {"ApodItmExpensesDescLbl1", "ApodItmExpensesValLbl1", "ApodItmExpensesDescLbl2",
                                 "ApodItmExpensesDescLbl4", "ApodItmExpensesValLbl4"};
    struct Case {
        TcfPropType type;
        bool struck;
    } cases[] = {{TcfPropType::cfCommercial, true}, {TcfPropType::cfMultiFamily, false}, {TcfPropType::cfCommercial, true}};
    for (const auto& c : cases) {
        PropBundle b;
        b.prop.ER.cfUseItemizedExpenses = true;
        b.prop.DR.cfPropType = c.type;
        b.prop.DR.cfLeaseType = TLease::cfTripleNetLease;
        page.setBundle(&b.ao);
        page.ShowApodTab();
        EXPECT_EQ(page.expensesTabs()->currentIndex(), ApodViewModel::ItemizedPage);
        for (const char* name : struckNames)
            EXPECT_EQ(child(page, name)->font().strikeOut(), c.struck) << name;
        EXPECT_FALSE(child(page, "ApodItmExpensesDescLbl3")->font().strikeOut());
        // The page outlives b, which is destroyed at the end of this pass, so the page is detached
        // before the bundle it points to goes away.
        page.setBundle(nullptr);
    }
}

// Traces the count of one notice: two refreshes in different years give 1, a refresh after
// NotePropertyLoaded gives 2, and a changed prID1 gives 3 without any call of NotePropertyLoaded.
TEST_F(AnalysisPagesTest, TheNoticeOfTypesWithoutPriceLinesComesOncePerPropertyLoad) {
    const QString notice =
        QStringLiteral("\"ShowOut.m, ShowPriceAtTopOfApodScreen, cfRefinance\" is under construction.");
    PropBundle b(purchaseFixture());
    b.prop.DR.cfAnalType = TcfAnalType::cfRefinance;
    b.prop.DR.prID1 = 5;
    ApodPage page;
    page.setBundle(&b.ao);
    page.ShowApodTab();
    page.yearBox()->setValue(2);
    page.ShowApodTab();
    EXPECT_EQ(msgs().count(notice), 1);
    page.NotePropertyLoaded();
    page.ShowApodTab();
    EXPECT_EQ(msgs().count(notice), 2);
    b.prop.DR.prID1 = 6;  // another property
    page.ShowApodTab();
    EXPECT_EQ(msgs().count(notice), 3);
}

// Adds a real database file with a freshly made Fixed row to the page helpers, because the percent
// base is kept there and not in the property. A failed ASSERT in SetUp keeps the test body from
// running, while TearDown still closes and removes the file.
class RoiPageTest : public AnalysisPagesTest {
protected:
    void SetUp() override {
        AnalysisPagesTest::SetUp();
        path = testHome() + QStringLiteral("/roi_fixed.qadb");
        QFile::remove(path);
        ASSERT_TRUE(dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing));
        // Any main connection still open is closed first, so that Fxd() reads from this test's
        // file.
        dbObj().CloseMainConnection();
        ASSERT_TRUE(dbObj().OpenMainConnection(path));
        ASSERT_TRUE(Fxd().ReadFxdTbl());
    }
    void TearDown() override {
        // The connection is closed before the file is removed; some platforms refuse to delete a
        // file that is still open.
        dbObj().CloseMainConnection();
        QFile::remove(path);
        AnalysisPagesTest::TearDown();
    }
    // Collects the texts of prefix1 to prefix5 in order, so a whole column can be compared at
    // once. The Latin-1 bytes are a temporary that lives until the end of the statement, long
    // enough for the call of text().
    static QStringList column(const QWidget& w, const char* prefix) {
        QStringList out;
        for (int k = 1; k <= 5; ++k)
            out << text(w, QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k).toLatin1().constData());
        return out;
    }
    QString path;
};

TEST_F(RoiPageTest, TheBaseChangesOnlyThePercentsAndIsKeptInTheFixedRow) {
    PropBundle b(purchaseFixture());
    RoiPage page;
    page.setBundle(&b.ao);
    page.yearBox()->setValue(3);
    page.show();
    page.ShowROITab();
    ASSERT_TRUE(page.initialRB()->isChecked());
    EXPECT_EQ(page.initialRB()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(page.accumulatedRB()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(text(page, "roiAnnualReturnOnInvestmentLbl"), QStringLiteral("Annual Return on Investment Year 3"));
    const QStringList money = column(page, "roiDollarLbl");
    const QStringList initialPcts = column(page, "roiPctLbl");

    page.accumulatedRB()->setChecked(true);  // the user's click
    EXPECT_FALSE(Fxd().fxUseInitialInvestment);
    // ShowROITab is not called again after the click, so the new percents come from the page's own
    // reaction to the button. The dollars stay the same because the base is only what they are
    // divided by.
    EXPECT_EQ(column(page, "roiDollarLbl"), money);
    EXPECT_NE(column(page, "roiPctLbl"), initialPcts);
    EXPECT_EQ(page.accumulatedRB()->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    // Another property's page, after the row is read again from the file.
    Fxd().Initialize();
    // The row in memory is initialized and then read back, so the value checked next comes from
    // the file and not from what the click left in memory.
    ASSERT_TRUE(Fxd().ReadFxdTbl());
    EXPECT_FALSE(Fxd().fxUseInitialInvestment);
    PropBundle other(referenceR3());
    RoiPage second;
    second.setBundle(&other.ao);
    // A new page with a different property still starts on the accumulated base: the choice
    // belongs to the Fixed row, not to a page or a property.
    second.ShowROITab();
    EXPECT_TRUE(second.accumulatedRB()->isChecked());
    EXPECT_FALSE(second.initialRB()->isChecked());

    page.initialRB()->setChecked(true);
    EXPECT_EQ(column(page, "roiPctLbl"), initialPcts);
    Fxd().Initialize();
    ASSERT_TRUE(Fxd().ReadFxdTbl());
    EXPECT_TRUE(Fxd().fxUseInitialInvestment);
}

// Refreshing the page checks a button from code, which emits the same toggled signal as a change
// by the user. The page has to tell the two apart, or showing a page would overwrite the stored
// row.
TEST_F(RoiPageTest, SettingTheButtonsForARefreshWritesNothing) {
    Fxd().fxUseInitialInvestment = false;  // in memory only
    PropBundle b(purchaseFixture());
    RoiPage page;
    page.setBundle(&b.ao);
    page.ShowROITab();
    EXPECT_TRUE(page.accumulatedRB()->isChecked());
    Fxd().Initialize();
    ASSERT_TRUE(Fxd().ReadFxdTbl());
    EXPECT_TRUE(Fxd().fxUseInitialInvestment);  // the file still holds the initial investment
}

TEST_F(RoiPageTest, TaxBlockRowsSitAtTheirPlaces) {
    PropBundle b(purchaseFixture());
    RoiPage page;
    page.setBundle(&b.ao);
    page.show();
    page.ShowROITab();
    EXPECT_EQ(text(page, "piLbl1"), QStringLiteral("R.E. Taxable Income"));
    EXPECT_EQ(child(page, "piLbl2")->y(), 31);
    EXPECT_EQ(child(page, "piDataLbl2")->y(), 31);
    const int rows = int(page.model().taxBlock().visibleCaptions().size());
    EXPECT_FALSE(child(page, "piLbl6")->isVisible());
    // The height follows the number of captions shown, rounded up: five rows would give 23 * 5 +
    // 11.5 = 126.5, so 127.
    EXPECT_EQ(child(page, "piLbl1")->parentWidget()->height(), int(std::ceil(23.0 * rows + 11.5)));
    QApplication::processEvents();
    EXPECT_GE(page.taxBlock()->height(), page.taxBlock()->minimumSizeHint().height());
    EXPECT_TRUE(page.grab().save(pngPath("roi_page_purchase.png")));
}

class PagesOnTheMainWindowTest : public MainWindowPageTest {};

TEST_F(PagesOnTheMainWindowTest, TheWindowsAnalysisRefreshFillsTheApodAndRoiPages) {
    ApodPage* apod = ApodPageOf(*fm);
    RoiPage* roi = RoiPageOf(*fm);
    ASSERT_TRUE(apod && roi);
    EXPECT_TRUE(fm->ctrl<QWidget>(QStringLiteral("xApodTab"))->isAncestorOf(apod));
    // Pointer equality: the page works on the window's own year box and tab control, not on copies
    // that could drift apart from them.
    EXPECT_EQ(apod->yearBox(), fm->spinBox(QStringLiteral("ApodSpinBox")));
    EXPECT_EQ(apod->expensesTabs(), fm->tabControl(QStringLiteral("ApodExpensesTabControl")));
    EXPECT_TRUE(fm->ctrl<QWidget>(QStringLiteral("xROITab"))->isAncestorOf(roi));
    fm->FProp->Assign(purchaseFixture());

    // showAnalysisPage keeps the tab-change handlers at rest, so nothing is filled until the
    // refresh is called explicitly.
    showAnalysisPage(0);
    ShowDataAnalysisTab();
    EXPECT_EQ(apod->findChild<QLabel*>(QStringLiteral("PriceLbl1"))->text(), QStringLiteral("$200,000"));
    showAnalysisPage(1);
    entryServices().showROITab();  // the year spin box's handler
    EXPECT_EQ(roi->findChild<QLabel*>(QStringLiteral("roiAnnualReturnOnInvestmentLbl"))->text(),
              QStringLiteral("Annual Return on Investment Year 1"));
}

TEST_F(PagesOnTheMainWindowTest, TheSpreadsheetPageShowsTheSectionOfItsTab) {
    fm->FProp->Assign(purchaseFixture());
    SpreadsheetPage* sheets = SpreadsheetPageOf(*fm);
    ASSERT_NE(sheets, nullptr);
    cfRec.PrintingReports = true;  // no notice while printing
    // The section tab is set before the refresh, since the spreadsheet page takes its section from
    // that tab; index 3 has to come out as section 3.
    select("SpreadGridTabControl", 3);
    showAnalysisPage(2);
    ShowDataAnalysisTab();
    EXPECT_EQ(sheets->shownSection(), 3);
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join("\n").toStdString();
}
