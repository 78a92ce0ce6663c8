// The pages of the main window through the program's own start
// (runApplication on an empty documents folder, "No Data" -> "Create a
// database", "Welcome" -> a name), driven by real mouse clicks: the page
// buttons, the analysis pages with the figures of their view models, and the
// data-entry tab strip when another property is chosen. Screenshots of the
// pages are kept in the build folder.
#include "analysis/pages/apod_page.h"
#include "analysis/core/apod_view_model.h"
#include "app/wiring/main_window_pages.h"
#include "analysis/pages/panel_widget.h"
#include "analysis/pages/roi_page.h"
#include "analysis/core/roi_view_model.h"
#include "state/cf_recs.h"
#include "app/main_window.h"
#include "app/run_application.h"
#include "app/start_sequence.h"
#include "common/files/folders.h"
#include "common/files/user_settings.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/prop_read.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"
#include "app/wiring/main_window_page.h"
#include "spreadsheets/view/sheet_model.h"
#include "spreadsheets/view/spread_grid_view.h"
#include "spreadsheets/view/spreadsheet_page.h"
#include "tests/app/first_start.h"
#include "tests/analysis/core/quick_fixture.h"
#include "app/prop_tree.h"
#include "database/prop_rows.h"
#include "database/sample_import.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/network.h"
#include "database/prop_filter.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"
#include "reports/engine/rp_output.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QScatterSeries>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The first start (tests/app/first_start.h); the notices that ask it are
// answered "Remind me again next time", every message is kept.
class FirstStart : public first_start::FirstStart {
public:
    // The answer handler holds this object's address and appends to its messages, so the object
    // has to stay alive and in place while the program runs. The tests meet this by keeping it as
    // a local that outlives start.run.
    FirstStart() {
        answer = [this](QWidget* dialog) {
            // The text is read before the button is pressed, while the dialog is still open and
            // its contents can be reached.
            messages << first_start::messageText(dialog);
            return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
        };
    }
    // ReadBundle opens the database by this path from outside the window, so folder and file name
    // must match what the program's start creates under home().
    QString dbPath() const { return home() + QStringLiteral("/Documents/QuorvaneAnalyzer/Databases/DB1.qadb"); }
    QStringList messages;
};

// A property read from the database with its own arrays: the figures the
// pages must show, computed apart from the window.
struct ReadBundle {
    // Runs after the members below are built, so prop is ready to be filled. The && skips the read
    // when the file can't be opened, which leaves ok false. The connection is closed before the
    // constructor returns, so the bundle holds no second connection while the window goes on
    // working.
    ReadBundle(const QString& db, qint64 id) {
        SqliteDb conn;
        ok = conn.open(db, DbOpenMode::OpenExisting) && GetPropFromDB(prop, conn, id);
        conn.close();
    }
    // Callers must check this before they use prop or ao: after a failed open or read the other
    // members exist, but hold no property from the database.
    bool ok = false;
    TProperty prop;
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
    TRepReserves holder{&prop.RRD};
    // Stands last because members are initialised in order of declaration: it takes the addresses
    // of prop and holder and the raw pointers out of ar and yar, which must be built by then. It
    // owns none of them, so it is valid only as long as this bundle.
    TAllObj ao{&prop, ar.get(), yar.get(), &holder, nullptr, nullptr};
};

using first_start::click;

using first_start::clickTab;

using first_start::clickItem;

// The panel's rows in full: the panel as high and wide as its contents ask,
// and every shown label inside the panel.
void expectWhole(PanelWidget* panel, const char* what) {
    // A failed ASSERT leaves this helper only; the test that called it carries on with its next
    // step.
    ASSERT_NE(panel, nullptr) << what;
    // A layout short of room can squeeze a widget below the size its contents need, and the lower
    // rows would then be cut off. This catches it for the panel as a whole, the loop below for the
    // single labels.
    EXPECT_GE(panel->height(), panel->minimumSizeHint().height()) << what;
    EXPECT_GE(panel->width(), panel->minimumSizeHint().width()) << what;
    for (int k = 0; k < panel->rowCount(); ++k) {
        for (QLabel* l : {panel->captionLabel(k), panel->valueLabel(k), panel->pctLabel(k)}) {
            // A row may lack one of the three labels, hence the null check. isVisibleTo asks
            // whether the label would show if the panel did, so the result does not depend on the
            // panel's own page being in front.
            if (!l || !l->isVisibleTo(panel))
                continue;
            // The label's corner is mapped into panel coordinates, because pos() would be relative
            // to its direct parent. A panel 200 wide covers x 0 to 199: a label at x 150 and 60
            // wide ends at 209 and fails.
            const QRect r(l->mapTo(panel, QPoint(0, 0)), l->size());
            EXPECT_TRUE(panel->rect().contains(r)) << what << " " << l->objectName().toStdString();
        }
    }
}

// The page shows the view's texts on its shown lines, none of the values blank.
void expectFigures(PanelWidget* panel, const TPanelView& view, const char* what) {
    ASSERT_NE(panel, nullptr) << what;
    EXPECT_TRUE(panel->isVisible()) << what;
    int shown = 0;
    // Row k of the panel belongs to line k of the view. The loop ends at the shorter of the two,
    // so neither index leaves its range.
    for (int k = 0; k < panel->rowCount() && k < int(view.lines.size()); ++k) {
        const TPanelLine& line = view.lines[size_t(k)];
        if (!line.visible)
            continue;
        ++shown;
        EXPECT_FALSE(line.text.isEmpty()) << what << " line " << k;
        EXPECT_EQ(panel->valueLabel(k)->text(), line.text) << what << " " << line.caption.toStdString();
        EXPECT_TRUE(panel->valueLabel(k)->isVisible()) << what << " line " << k;
        // Rows without a percent label return null here; their percent text has nothing to be
        // compared with.
        if (panel->pctLabel(k)) {
            EXPECT_EQ(panel->pctLabel(k)->text(), line.pct) << what << " " << line.caption.toStdString();
        }
    }
    // Without this count a view whose lines were all hidden would pass with nothing compared.
    EXPECT_GT(shown, 0) << what;
    expectWhole(panel, what);
}

// The macro must expand to a string literal, as it is joined with the folder text at compile time.
// The result of the save is not checked, so a picture that can't be written does not fail the
// test.
void save(QWidget* w, const char* file) { w->grab().save(QStringLiteral(QA_BINARY_DIR "/tests/") + QLatin1String(file)); }

}  // namespace

// One walk through the window in which later steps build on earlier ones: the bundle and the APOD
// model of the first property are made once and used again for the ROI and spreadsheet checks.
// That is why the walk returns to the first property before it leaves APOD.
TEST(PagesRoad, DataAnalysisShowsTheFiguresOfTheFirstPropertyAndDataEntryGoesBack) {
    FirstStart start;
    // The lambda gets the running main window, and what run returns is checked as the exit code. A
    // failed ASSERT inside returns from the lambda, not from the test, so the checks that follow
    // run are still made.
    const int rc = start.run([&](TcfTabFm& fm) {
        QTreeWidget* tree = fm.PropTree();
        ASSERT_GT(tree->topLevelItemCount(), 0);
        EXPECT_TRUE(tree->topLevelItem(0)->isSelected());
        EXPECT_TRUE(fm.FProp->DR.cfAddress.startsWith(QStringLiteral("100 Aspen"))) << fm.FProp->DR.cfAddress.toStdString();
        QTabWidget* notebook = fm.tabControl("BtnNotebook");
        auto* entryBtn = fm.ctrl<QAbstractButton>("DataEntryBtn");
        auto* analysisBtn = fm.ctrl<QAbstractButton>("DataAnalysisBtn");
        EXPECT_EQ(notebook->currentIndex(), 0);
        EXPECT_TRUE(entryBtn->isChecked());

        // "Data Analysis": the Analysis page, APOD first, with the figures of the property.
        click(analysisBtn);
        EXPECT_EQ(notebook->currentIndex(), 1);
        // The page index is kept twice, in the notebook widget and in the shared record cfRec.
        // Both are checked after a page change, since code that reads the record would otherwise
        // act on the wrong page.
        EXPECT_EQ(cfRec.BtnNotebookTabIndex, 1);
        EXPECT_TRUE(analysisBtn->isChecked());
        EXPECT_FALSE(entryBtn->isChecked());
        QTabWidget* analysis = fm.tabControl("DataAnalysisTabControl");
        EXPECT_EQ(analysis->currentIndex(), 0);
        ApodPage* apod = ApodPageOf(fm);
        ASSERT_NE(apod, nullptr);
        EXPECT_TRUE(apod->isVisible());
        // The id comes from the property the window holds now, so the expected figures are
        // computed from the same database record.
        ReadBundle first(start.dbPath(), fm.FProp->DR.prID1);
        ASSERT_TRUE(first.ok);
        ApodViewModel apodModel;
        apodModel.Refresh(first.ao, 1, false);
        using P = ApodViewModel;
        // The cash flow panel exists in two forms, on different pages of the reserves tabs.
        // expectFigures demands a visible panel, and a panel on a page not in front is not
        // visible, so the model's own choice of page decides which one is checked.
        const P::Panel cashFlow =
            apodModel.reservesPage() == P::WithReservesPage ? P::CashFlowWithReserves : P::CashFlowWithoutReserves;
        EXPECT_EQ(apod->reservesTabs()->currentIndex(), apodModel.reservesPage());
        expectFigures(apod->panelWidget(P::NetOpIncome), apodModel.panel(P::NetOpIncome), "NOI");
        expectFigures(apod->panelWidget(P::DebtService), apodModel.panel(P::DebtService), "debt service");
        expectFigures(apod->panelWidget(cashFlow), apodModel.panel(cashFlow), "cash flow");
        for (P::Panel p : {P::Price, P::InitialInvestment, P::Income, P::Indicators})
            expectFigures(apod->panelWidget(p), apodModel.panel(p), apodModel.panel(p).name.toUtf8().constData());
        // The same choice as for the cash flow: itemized and estimated expenses have separate
        // panels, and the one to check follows the model's page.
        const P::Panel expenses =
            apodModel.expensesPage() == P::ItemizedPage ? P::ExpensesItemized : P::ExpensesEstimated;
        expectFigures(apod->panelWidget(expenses), apodModel.panel(expenses), "expenses");
        // Page and model would also agree if both came out as zero; this makes sure there is a
        // real figure behind the comparisons.
        EXPECT_NE(apodModel.panel(P::NetOpIncome).lines[2].text, QStringLiteral("$0"));
        save(&fm, "pages_road_apod.png");

        // Another property chosen while APOD shows: the page follows it; then back.
        clickItem(tree, tree->topLevelItem(2));
        EXPECT_TRUE(fm.FProp->DR.cfAddress.startsWith(QStringLiteral("200 Birch"))) << fm.FProp->DR.cfAddress.toStdString();
        EXPECT_EQ(notebook->currentIndex(), 1);
        // A second bundle rather than a refilled first one, because the first is needed again
        // further down.
        ReadBundle third(start.dbPath(), fm.FProp->DR.prID1);
        ASSERT_TRUE(third.ok);
        ApodViewModel thirdModel;
        thirdModel.Refresh(third.ao, 1, false);
        expectFigures(apod->panelWidget(P::NetOpIncome), thirdModel.panel(P::NetOpIncome), "NOI of the third");
        // The two properties must differ in this figure. If they were equal, a page that had not
        // followed the new choice would pass the check above.
        EXPECT_NE(thirdModel.panel(P::NetOpIncome).lines[2].text, apodModel.panel(P::NetOpIncome).lines[2].text);
        // The ROI and spreadsheet steps compare with the first property's bundle and model, so it
        // must be the chosen one again from here on.
        clickItem(tree, tree->topLevelItem(0));
        expectFigures(apod->panelWidget(P::NetOpIncome), apodModel.panel(P::NetOpIncome), "NOI of the first again");

        // ROI.
        clickTab(analysis, 1);
        EXPECT_EQ(analysis->currentIndex(), 1);
        EXPECT_EQ(cfRec.ThisAnalysisNotebookTabIndex, 1);
        RoiPage* roi = RoiPageOf(fm);
        ASSERT_NE(roi, nullptr);
        EXPECT_TRUE(roi->isVisible());
        RoiViewModel roiModel;
        // The setting is read from Fxd() as it stands at this moment instead of being fixed to
        // true or false, so the expected texts follow whatever the program's start has put there.
        roiModel.Refresh(first.ao, 1, Fxd().fxUseInitialInvestment);
        expectFigures(roi->returnPanel(), roiModel.returnPanel(), "return");
        // The first sample's year-1 tax is $0: its line shows "0.00%", not a blank.
        EXPECT_EQ(roi->returnPanel()->valueLabel(RoiViewModel::TaxLine)->text(), QStringLiteral("$0"));
        EXPECT_EQ(roi->returnPanel()->pctLabel(RoiViewModel::TaxLine)->text(), QStringLiteral("0.00%"));
        expectFigures(roi->taxablePanel(), roiModel.taxablePanel(), "taxable income");
        expectWhole(roi->taxBlock(), "tax block");
        // Both texts being empty would count as equal, so the next line also requires the model's
        // text to have content.
        EXPECT_EQ(roi->findChild<QLabel*>("UseInitialInvestmentLbl")->text(), roiModel.initialInvestmentText());
        EXPECT_FALSE(roiModel.initialInvestmentText().isEmpty());
        save(&fm, "pages_road_roi.png");

        // Spreadsheets: the grid with the property's figures, on the panel of
        // the section shown ("Cash Flow BT": its net operating income is the
        // APOD page's).
        clickTab(analysis, 2);
        EXPECT_EQ(analysis->currentIndex(), 2);
        SpreadsheetPage* sheets = SpreadsheetPageOf(fm);
        ASSERT_NE(sheets, nullptr);
        QTabWidget* sections = fm.tabControl("SpreadGridTabControl");
        clickTab(sections, 2);
        EXPECT_EQ(sections->currentIndex(), 2);
        EXPECT_EQ(sheets->shownSection(), 2);
        SpreadGridView* grid = sheets->grid();
        EXPECT_TRUE(grid->isVisible());
        // The page has one grid but a panel for each section, so the grid's parent tells on which
        // section it has been placed.
        EXPECT_EQ(grid->parentWidget(), sheets->sectionPanel(2));
        // The grid fills the section's page, no rows lost below a short grid.
        EXPECT_GE(grid->height(), sections->currentWidget()->height() - 12);
        // The cells are read through the model, not from the screen, so rows and columns scrolled
        // out of view are counted too. The loop below takes captions from column 2 and figures
        // from column 3 onwards.
        const QAbstractItemModel* cells = grid->model();
        ASSERT_GT(cells->rowCount(), 3);
        ASSERT_GT(cells->columnCount(), 3);
        int figures = 0;
        QStringList noi;
        for (int r = 0; r < cells->rowCount(); ++r) {
            if (cells->data(cells->index(r, 2)).toString().contains(QStringLiteral("Net Operating Income")))
                noi << cells->data(cells->index(r, 3)).toString();
            // Only cells with a digit from 1 to 9 count as figures: "$1,250" adds one, while "$0",
            // "0.00%" and a blank add nothing. A grid filled with zeros therefore can't reach the
            // count required below.
            for (int c = 3; c < cells->columnCount(); ++c)
                if (cells->data(cells->index(r, c)).toString().contains(QRegularExpression("[1-9]")))
                    ++figures;
        }
        EXPECT_GT(figures, 20);
        // An empty list would make the next loop pass without a comparison.
        ASSERT_FALSE(noi.isEmpty());
        // The caption may occur in more than one row, and each of those rows must agree with APOD.
        // Comparing the end of the text allows leading characters in the cell: "  $12,345" matches
        // "$12,345".
        for (const QString& year1 : noi)
            EXPECT_TRUE(year1.endsWith(apodModel.panel(P::NetOpIncome).lines[2].text)) << year1.toStdString();
        save(&fm, "pages_road_sheets.png");

        // "Data Entry" goes back to the entry page.
        click(entryBtn);
        EXPECT_EQ(notebook->currentIndex(), 0);
        EXPECT_EQ(cfRec.BtnNotebookTabIndex, 0);
        EXPECT_TRUE(entryBtn->isChecked());
        EXPECT_FALSE(analysisBtn->isChecked());
        EXPECT_TRUE(fm.tabControl("DataEntryTabControl")->isVisible());
        // The page object lives on after the switch. isVisible turns false because the notebook
        // page that contains it is no longer in front.
        EXPECT_FALSE(apod->isVisible());
    });
    EXPECT_EQ(rc, 0);
    // The only message of the run: the spreadsheet help notice, asked to come again.
    EXPECT_EQ(start.messages.join("\n").toStdString(),
              "Spreadsheet Help: For help with a word or phrase in the spreadsheet,\nclick the word or phrase.");
}

namespace {

// The tab's rectangle lies in the visible part of the strip (inside the bar,
// clear of the scroll buttons when they show).
bool tabInView(QTabBar* bar, int index) {
    // Starts from the last pixel of the bar and moves left to just before the leftmost visible
    // button. With a bar 400 wide and buttons at x 360 and 380 the limit goes from 399 to 359: a
    // tab from 300 to 355 is in view, one from 340 to 370 is not.
    int right = bar->width() - 1;
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->isVisible())
            right = std::min(right, b->x() - 1);
    const QRect tab = bar->tabRect(index);
    // A tab scrolled out on the left has a negative left edge, so both ends have to be tested.
    return tab.left() >= 0 && tab.right() <= right;
}

// Scrolls the strip with its right arrow until the tab shows, then clicks it.
void scrollToAndClickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QToolButton* right = nullptr;
    // The scroll buttons are children of the tab bar made by Qt itself, with no accessor for them;
    // the arrow they draw tells left from right.
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->arrowType() == Qt::RightArrow)
            right = b;
    // Stops once the tab is in view, or when the arrow is missing or hidden, and after ten clicks
    // at the latest, so a strip that does not move can't hang the test. It scrolls to the right
    // only, so the tab must not lie left of the visible part.
    for (int i = 0; i < 10 && !tabInView(bar, index) && right && right->isVisible(); ++i)
        click(right);
    // A click on a tab that is out of view would land on something else. As a failure here leaves
    // only this helper, the callers check the current index themselves afterwards.
    ASSERT_TRUE(tabInView(bar, index));
    clickTab(tabs, index);
}

}  // namespace

TEST(PagesRoad, TheOpenTaxesTabStaysSelectedAndInViewWhenAnotherPropertyIsChosen) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        QTreeWidget* tree = fm.PropTree();
        // The loop below reaches items 0 to 3, hence at least four.
        ASSERT_GE(tree->topLevelItemCount(), 4);
        QTabWidget* entry = fm.tabControl("DataEntryTabControl");
        QTabBar* bar = entry->tabBar();
        constexpr int taxes = 7;
        // The tab is addressed by position; its text is checked first, so a changed tab order
        // fails here and not in a later, less clear place.
        ASSERT_EQ(entry->tabText(taxes), QStringLiteral("Taxes"));
        scrollToAndClickTab(entry, taxes);
        ASSERT_EQ(entry->currentIndex(), taxes);
        EXPECT_EQ(cfRec.ThisDataEntryNotebookTabIndex, taxes);
        save(&fm, "pages_road_taxes_before.png");
        // The first property is the one chosen at the start, so the round begins with item 1 and
        // ends on item 0: each click is a real change of property.
        for (int item : {1, 2, 3, 0}) {
            clickItem(tree, tree->topLevelItem(item));
            // Lets queued layout and scroll work finish before the tab's position is measured.
            QApplication::processEvents();
            const std::string who = fm.FProp->DR.cfAddress.toStdString();
            EXPECT_EQ(tree->currentItem(), tree->topLevelItem(item)) << who;
            EXPECT_EQ(entry->currentIndex(), taxes) << who;
            // The index alone does not prove which page is in front, so the page widget is
            // compared as well.
            EXPECT_EQ(entry->currentWidget(), fm.ctrl<QWidget>("TaxesTab")) << who;
            EXPECT_TRUE(entry->isTabVisible(taxes)) << who;
            EXPECT_TRUE(tabInView(bar, taxes)) << who << " tab at " << bar->tabRect(taxes).x() << " in a bar "
                                               << bar->width() << " wide";
        }
        // The same with the analysis pages shown meanwhile: back on "Data Entry" the tab is Taxes.
        click(fm.ctrl<QWidget>("DataAnalysisBtn"));
        // This time the property changes while the entry page is hidden. The tab strip's position
        // is measured only after "Data Entry" has brought the page back.
        clickItem(tree, tree->topLevelItem(2));
        click(fm.ctrl<QWidget>("DataEntryBtn"));
        EXPECT_EQ(fm.tabControl("BtnNotebook")->currentIndex(), 0);
        EXPECT_EQ(entry->currentIndex(), taxes);
        EXPECT_TRUE(entry->currentWidget()->isVisible());
        EXPECT_TRUE(tabInView(bar, taxes)) << " tab at " << bar->tabRect(taxes).x() << " in a bar " << bar->width() << " wide";
        save(&fm, "pages_road_taxes_after.png");
    });
    EXPECT_EQ(rc, 0);
    // The joined texts are printed on failure, so an unexpected notice can be read in the test's
    // output.
    EXPECT_TRUE(start.messages.isEmpty()) << start.messages.join("\n").toStdString();
}

namespace {

// The texts the CapAdd/Res page must show for a property, computed apart from
// the window: the reserve boxes in the property's own dollar rounding.
QString reserveText(const TProperty& p, double value) {
    // The scope is a named local so that it lasts until the return expression has been formatted;
    // an unnamed temporary would end before stcfDTMNb is called. The rounding flag belongs to the
    // property, so the same amount may read differently for another one.
    RoundDollarsScope rounding(p.DR.cfRoundDollars);
    return stcfDTMNb(value);
}

}  // namespace

// Two parts: a round through the sample properties that compares the page with the property in
// memory, then an edit typed into the buyer box and followed through memory, the box and the
// database file.
TEST(PagesRoad, TheCapAddResTabShowsEachSamplePropertyAndKeepsATypedFunding) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        QTreeWidget* tree = fm.PropTree();
        ASSERT_GE(tree->topLevelItemCount(), 2);
        QTabWidget* entry = fm.tabControl("DataEntryTabControl");
        constexpr int capAdd = 5;
        ASSERT_EQ(entry->tabText(capAdd), QStringLiteral("CapAdd/Res"));
        scrollToAndClickTab(entry, capAdd);
        ASSERT_EQ(entry->currentIndex(), capAdd);
        auto* buyerBox = fm.ctrl<QLineEdit>("RepResBuyerFundingEdit");
        auto* sellerBox = fm.ctrl<QLineEdit>("RepResSellerFundingEdit");
        ASSERT_NE(buyerBox, nullptr);
        for (int item = 0; item < tree->topLevelItemCount() && item < 4; ++item) {
            clickItem(tree, tree->topLevelItem(item));
            QApplication::processEvents();
            // Taken anew in each round and after the click, so that it refers to the property just
            // chosen.
            const TProperty& p = *fm.FProp;
            const std::string who = p.DR.cfAddress.toStdString();
            EXPECT_EQ(entry->currentIndex(), capAdd) << who;
            EXPECT_EQ(buyerBox->text(), reserveText(p, p.RRD.BuyerUpFrontDollars)) << who;
            EXPECT_EQ(sellerBox->text(), reserveText(p, p.RRD.SellerUpFrontDollars)) << who;
            // The tab keeps its position and changes its name: a buyer's analysis calls it
            // up-front funding, the other analysis types historical funding.
            EXPECT_EQ(fm.tabControl("RepResAnnualUpfrontTabControl")->tabText(1),
                      AnalTypeIsBuyer(p.DR.cfAnalType) ? QStringLiteral("Up-front Funding")
                                                       : QStringLiteral("Historical Funding"))
                << who;
            // The combo has the percentage mode at index 1; whatever else AnnualMode holds is
            // expected at index 0.
            EXPECT_EQ(fm.comboBox("RepResFundingCombo")->currentIndex(),
                      p.RRD.AnnualMode == TRepResAnnualMode::mPctGOI ? 1 : 0)
                << who;
            // The grids: one row number column and the additions' columns.
            EXPECT_EQ(fm.ctrl<QTableWidget>("CapAddFutureGrid")->columnCount(), 6) << who;
            // Without the row number column that leaves five columns for the additions in the
            // future grid and four in this one.
            EXPECT_EQ(fm.ctrl<QTableWidget>("CapAddHistoryGrid")->columnCount(), 5) << who;
        }
        save(&fm, "pages_road_capadd.png");
        // The chart's help button shows with the chart.
        auto* chartHelp = fm.ctrl<QPushButton>("CapAddChartHelpBtn");
        ASSERT_NE(chartHelp, nullptr);
        EXPECT_TRUE(chartHelp->isVisible());

        // A buyer funding typed on the Up-front page is in the database after
        // another property has been chosen and this one chosen again.
        clickItem(tree, tree->topLevelItem(0));
        // The id is kept because FProp changes with the choice; it later proves that the same
        // record has come back.
        const qint64 id = fm.FProp->DR.prID1;
        // The box lies two tab levels deep. Both have to be opened before it is visible and can
        // take the focus and the keys.
        scrollToAndClickTab(fm.tabControl("CapAddTabControl"), 2);
        clickTab(fm.tabControl("RepResAnnualUpfrontTabControl"), 1);
        ASSERT_TRUE(buyerBox->isVisible());
        buyerBox->setFocus();
        // The box holds a formatted amount. Selecting and deleting it first makes the typed digits
        // the whole content; otherwise they would mix with the old text.
        buyerBox->selectAll();
        QTest::keyClick(buyerBox, Qt::Key_Delete);
        QTest::keyClicks(buyerBox, QStringLiteral("4321"));
        // No key confirms the entry: moving to another property is what must carry the typed value
        // over, and the second click loads the property again.
        clickItem(tree, tree->topLevelItem(1));
        clickItem(tree, tree->topLevelItem(0));
        ASSERT_EQ(fm.FProp->DR.prID1, id);
        EXPECT_DOUBLE_EQ(fm.FProp->RRD.BuyerUpFrontDollars, 4321);
        EXPECT_EQ(buyerBox->text(), reserveText(*fm.FProp, 4321));
        // Read only after the property has been left and chosen again, through a separate
        // connection, so the value found is the stored one and not the window's copy.
        ReadBundle stored(start.dbPath(), id);
        ASSERT_TRUE(stored.ok);
        EXPECT_DOUBLE_EQ(stored.prop.RRD.BuyerUpFrontDollars, 4321);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.messages.isEmpty()) << start.messages.join("\n").toStdString();
}

namespace {

// Runs the external pdftotext tool; the last "-" sends the text to standard output. If the tool is
// missing or yields nothing within 30 seconds the result is an empty string, and the caller's text
// checks then fail.
QString pdfToText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Whether each line of a chart shows its point markers (the scatter twin
// drawn over the line).
QList<bool> markers(QChartView* view) {
    // A missing view or chart gives an empty list, for which both contains(true) and
    // contains(false) are false. Callers therefore have to check for a non-empty list before they
    // draw conclusions from it.
    QList<bool> shown;
    if (view && view->chart())
        for (QAbstractSeries* s : view->chart()->series())
            if (auto* points = qobject_cast<QScatterSeries*>(s))
                shown << points->isVisible();
    return shown;
}

// Matches the text anywhere in the first column, not just at its start, and looks at top-level
// items only. The topmost match wins; without one the result is null, which the caller must check.
QTreeWidgetItem* itemStartingWith(QTreeWidget* tree, const QString& text) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0).contains(text))
            return tree->topLevelItem(i);
    return nullptr;
}

}  // namespace

TEST(PagesRoad, ShowPointsRedrawsTheChartAtOnceAndTheIndicatorsPrintHoldsTheMemo) {
    FirstStart start;
    // Declared outside the lambda so the folder lasts through printing and reading; it is removed
    // with its PDF when the test ends.
    QTemporaryDir dir;
    const int rc = start.run([&](TcfTabFm& fm) {
        click(fm.ctrl<QAbstractButton>("DataAnalysisBtn"));
        QTabWidget* analysis = fm.tabControl("DataAnalysisTabControl");
        ASSERT_EQ(analysis->tabText(3), QStringLiteral("Charts"));
        clickTab(analysis, 3);
        auto* points = fm.ctrl<QCheckBox>("ChartShowPointsCB");
        ASSERT_NE(points, nullptr);
        ASSERT_TRUE(points->isVisible());
        EXPECT_EQ(points->text(), QStringLiteral("Show Points on Chart"));
        QTabWidget* charts = fm.tabControl("ChartsTabControl");
        for (int page = 0; page < 2; ++page) {
            clickTab(charts, page);
            QChartView* view = fm.ctrl<QChartView>(page == 0 ? "AnnualChart" : "EquityChart");
            ASSERT_FALSE(markers(view).isEmpty()) << page;
            // The ticks below toggle the box, so each chart has to start with its markers hidden
            // for the expected states to hold.
            ASSERT_FALSE(markers(view).contains(true)) << page;
            // A tick on the box, and the chart shown has its markers; no
            // track-bar move needed.
            const auto tick = [&] {
                // The box may be wider than its mark and text, and Qt ignores clicks beside them.
                // Eight pixels from the left, at half height, hits the mark itself.
                QTest::mouseClick(points, Qt::LeftButton, Qt::NoModifier, QPoint(8, points->height() / 2));
                QApplication::processEvents();
            };
            tick();
            EXPECT_TRUE(points->isChecked());
            EXPECT_FALSE(markers(view).contains(false)) << page;
            // The second tick checks the way back and also restores the unticked state that the
            // next chart starts from.
            tick();
            EXPECT_FALSE(points->isChecked());
            EXPECT_FALSE(markers(view).contains(true)) << page;
        }

        // The indicators memo printed by the page's own Print button.
        clickTab(analysis, 4);
        auto* print = fm.ctrl<QPushButton>("IndicatorsPrintBtn");
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(print->isVisible());
        auto* memo = fm.ctrl<QPlainTextEdit>("IndicatorsMemo");
        ASSERT_NE(memo, nullptr);
        // The lines are taken before printing, as the expected content of the PDF. Blank lines are
        // dropped because they give nothing to search for.
        const QStringList lines = memo->toPlainText().split('\n', Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 3);
        const QString pdf = dir.filePath(QStringLiteral("indicators.pdf"));
        // Must come before the click, since that click starts the printing and the output is to
        // land in this file.
        rpInstallPdfSink(pdf);
        click(print);
        // Checked straight after the click without waiting, so the print has to be complete when
        // the button's handler returns.
        ASSERT_TRUE(QFile::exists(pdf));
        const QString text = pdfToText(pdf);
        EXPECT_TRUE(text.contains(fm.FProp->DR.cfAddress)) << text.toStdString();
        for (const QString& line : lines) {
            // The PDF text may space or wrap a line differently, so words are matched with any
            // white space between them. Escaping keeps signs such as "$" and "." literal: "NOI
            // $1,200" is searched as NOI, \s+ and then \$1\,200.
            QStringList words = line.simplified().split(' ');
            for (QString& w : words)
                w = QRegularExpression::escape(w);
            EXPECT_TRUE(text.contains(QRegularExpression(words.join(QStringLiteral("\\s+"))))) << line.toStdString();
        }
    });
    EXPECT_EQ(rc, 0);
}

namespace {

// The names the chart's legend shows, in order, and the names of its lines.
QStringList legendNames(QChartView* view) {
    // Hidden markers are left out, so the list is what a reader of the chart sees. The view is
    // used without a null check; the caller has to make sure of it first.
    QStringList names;
    for (QLegendMarker* m : view->chart()->legend()->markers())
        if (m->isVisible())
            names << m->label();
    return names;
}

QStringList lineNames(QChartView* view) {
    QStringList names;
    for (QAbstractSeries* s : view->chart()->series())
        if (!qobject_cast<QScatterSeries*>(s))
            names << s->name();
    return names;
}

}  // namespace

// "Show Points on Chart" ticked or not, each chart's legend names each line
// once: on the chart the tick redraws, after the other charts and after
// another property.
TEST(PagesRoad, TheLegendNamesEachLineOnceWithPointsShownOrNot) {
    FirstStart start;
    QStringList seen;
    const int rc = start.run([&](TcfTabFm& fm) {
        click(fm.ctrl<QAbstractButton>("DataAnalysisBtn"));
        clickTab(fm.tabControl("DataAnalysisTabControl"), 3);
        auto* points = fm.ctrl<QCheckBox>("ChartShowPointsCB");
        ASSERT_TRUE(points && points->isVisible());
        QTabWidget* charts = fm.tabControl("ChartsTabControl");
        const char* views[] = {"AnnualChart", "EquityChart", "ComparisonChart"};
        // Visits the three charts in turn and therefore ends on the last one, which is why the
        // test goes back to page 0 before each tick. A failed ASSERT ends this look only; the
        // count at the end of the test reveals it.
        const auto look = [&](const char* step) {
            for (int page = 0; page < 3; ++page) {
                clickTab(charts, page);
                QChartView* view = fm.ctrl<QChartView>(views[page]);
                ASSERT_NE(view, nullptr);
                const QStringList lines = lineNames(view);
                EXPECT_EQ(lines.size(), page == 0 ? 2 : 3) << step;
                // Compares names and order together. If the point series showed in the legend as
                // well, it would hold more names than the lines do, such as "A, A, B, B" against
                // "A, B".
                EXPECT_EQ(legendNames(view).join(QStringLiteral(", ")).toStdString(),
                          lines.join(QStringLiteral(", ")).toStdString())
                    << step << ", " << views[page];
                seen << QStringLiteral("%1 %2: %3").arg(QLatin1String(step), QLatin1String(views[page]),
                                                       legendNames(view).join(QStringLiteral(", ")));
            }
        };
        const auto tick = [&] {
            QTest::mouseClick(points, Qt::LeftButton, Qt::NoModifier, QPoint(8, points->height() / 2));
            QApplication::processEvents();
        };
        clickTab(charts, 0);
        look("points off");
        clickTab(charts, 0);
        tick();
        ASSERT_TRUE(points->isChecked());
        // Checked before any tab is clicked, so it sees the chart as the tick itself has redrawn
        // it and not as a page change would.
        EXPECT_EQ(legendNames(fm.ctrl<QChartView>("AnnualChart")).join(QStringLiteral(", ")).toStdString(),
                  "Cash Flow (BT), Cash Flow (AT)");
        look("points on");
        // Another property, the charts page still shown.
        QTreeWidget* tree = fm.PropTree();
        ASSERT_GT(tree->topLevelItemCount(), 1);
        const qint64 first = fm.FProp->DR.prID1;
        // Picks an item that is not the current one, item 1 if item 0 is current and otherwise
        // item 0, so that the click really changes the property.
        clickItem(tree, tree->topLevelItem(tree->currentItem() == tree->topLevelItem(0) ? 1 : 0));
        ASSERT_NE(fm.FProp->DR.prID1, first);
        look("another property");
        clickTab(charts, 0);
        tick();
        ASSERT_FALSE(points->isChecked());
        look("points off again");
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    // Four looks at three charts each give 12 entries; fewer mean that a look ended early.
    EXPECT_EQ(seen.size(), 12) << seen.join('\n').toStdString();
}

// A quick-analysis property between two standard ones: one page button
// pressed all along, and the standard property comes back on the page the
// user left (Data Analysis with its APOD tab, or Data Entry).
TEST(PagesRoad, AQuickAnalysisInBetweenKeepsOnePageButtonPressedAndThePageTheUserWasOn) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        QTreeWidget* tree = fm.PropTree();
        // A quick analysis of the user's own beside the samples.
        {
            // The quick property is written straight to the database, without the window. Its
            // objects live in this block only; what remains is the stored record that the tree
            // loads afterwards.
            TProperty q = quickProperty();
            TMonthArrObj ar;
            TYearArrObj yar;
            TAllObj ao(&q, &ar, &yar, nullptr, nullptr, nullptr);
            qint64 id = 0;
            ASSERT_TRUE(AddNewPropToDB(ao, dbObj().main(), id));
            // Needs the id that AddNewPropToDB has just filled in, so the property has to be added
            // before its loans.
            ASSERT_TRUE(AddBothLoansToDB(q, dbObj().main(), id));
            // The filter is opened to all property and analysis types before the reload, so that
            // the quick analysis is listed beside the samples. The reload is given the current
            // property's id to locate it again.
            cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
            LoadPropTreeAndLocate(tree, fm.FProp->DR.prID1, cfPropFilter);
            QApplication::processEvents();
        }
        // Looked up after the reload, because item pointers from before it need not survive a tree
        // that is filled anew.
        QTreeWidgetItem* quick = itemStartingWith(tree, QStringLiteral("550 Elm Row"));
        QTreeWidgetItem* birch = itemStartingWith(tree, QStringLiteral("200 Birch"));
        QStringList shown;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            shown << tree->topLevelItem(i)->text(0);
        ASSERT_NE(quick, nullptr) << shown.join('|').toStdString();
        ASSERT_NE(birch, nullptr) << shown.join('|').toStdString();
        QTabWidget* notebook = fm.tabControl("BtnNotebook");
        QTabWidget* analysis = fm.tabControl("DataAnalysisTabControl");
        auto* entryBtn = fm.ctrl<QAbstractButton>("DataEntryBtn");
        auto* analysisBtn = fm.ctrl<QAbstractButton>("DataAnalysisBtn");
        const struct {
            const char* start;  // the page button pressed first
            int page;           // BtnNotebook's page for "200 Birch" afterwards
        } cases[] = {{"DataAnalysisBtn", 1}, {"DataEntryBtn", 0}};
        for (const auto& c : cases) {
            // Names the case in failure messages, as both cases run through the same lines.
            SCOPED_TRACE(c.start);
            click(fm.ctrl<QWidget>(c.start));
            if (c.page == 1) {
                // Sets a known analysis tab, so that the check after the return has something
                // definite to compare with.
                clickTab(analysis, 0);  // APOD
            }
            clickItem(tree, quick);
            EXPECT_EQ(notebook->currentIndex(), 3);
            // isHidden reports the button's own hidden state. isVisible would also be false if
            // merely a parent were hidden, and so would not prove that the button was put away.
            EXPECT_TRUE(entryBtn->isHidden());
            EXPECT_TRUE(analysisBtn->isHidden());
            clickItem(tree, birch);
            ASSERT_TRUE(fm.FProp->DR.cfAddress.startsWith(QStringLiteral("200 Birch")));
            EXPECT_EQ(notebook->currentIndex(), c.page);
            EXPECT_FALSE(entryBtn->isHidden());
            EXPECT_FALSE(analysisBtn->isHidden());
            // Two unequal booleans mean that exactly one button is down; the next line settles
            // which. After "DataAnalysisBtn" page is 1 and the analysis button must be the one,
            // after "DataEntryBtn" page is 0 and it must be the other.
            EXPECT_NE(entryBtn->isChecked(), analysisBtn->isChecked()) << "one button pressed";
            EXPECT_EQ(analysisBtn->isChecked(), c.page == 1);
            if (c.page == 1) {
                EXPECT_EQ(analysis->currentIndex(), 0);
                EXPECT_TRUE(ApodPageOf(fm)->isVisible());
            }
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.messages.isEmpty()) << start.messages.join("\n").toStdString();
}
