// The cost-recovery and taxes pages' commands on the real window over a
// database: the boxes open the basis allocation, basis adjustment, investor
// status and tax bracket dialogs (answered by typing), their results reach
// the current property and its boxes; the cost-recovery chart is drawn on
// the window's CostRecChart over the track bars' period and follows a move
// of CostRecTrackBar.
#include "charts/chart_view.h"
#include "app/commands/window_commands.h"
#include "app/handlers/window_targets.h"
#include "app/install_editors.h"
#include "app/prop_tree.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "entry/entry_services.h"
#include "entry/tax/cost_rec_chart.h"
#include "entry/tax/ed_basis.h"
#include "entry/tax/ed_basis_adj.h"
#include "entry/tax/ed_investor.h"
#include "entry/tax/tax_fm.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/app/prop_tree_fixture.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/tax/tax_dialog_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

namespace {

class TaxCommands : public WindowOnFile {
protected:
    void SetUp() override {
        WindowOnFile::SetUp();
        add({"12 Oak St"});
        ReloadPropTree(tree());
        ASSERT_NE(fm->FProp, nullptr);
        installEntryEditors();
    }
    // A box of the taxes page, as the page built it.
    QLineEdit* taxesBox(const char* name) {
        auto* box = fm->ctrl<QLineEdit>(QString::fromLatin1(name));
        EXPECT_NE(box, nullptr) << name;
        EXPECT_TRUE(fm->findChild<QWidget*>(QStringLiteral("TaxesTab"))->isAncestorOf(box)) << name;
        return box;
    }
    bool changed() const { return mainWindowEntry()->session().DataIsModified(); }
};

TEST_F(TaxCommands, TheTaxBracketBoxTakesATypedRate) {
    QLineEdit* box = taxesBox("MarginalTaxRateCombo");
    fm->FProp->DR.cfInvestorTaxPct = 28;
    whenModalOfClass<TcfTaxFm>([](TcfTaxFm* d) {
        EXPECT_EQ(d->Edit->text(), "28.0");
        retype(d->Edit, "31.5");
        d->OKBtn->click();
    });
    RunWindowCommand(*fm, QStringLiteral("MarginalTaxRateComboClick"));
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfInvestorTaxPct, 31.5);
    EXPECT_EQ(box->text(), "31.5%");
    EXPECT_EQ(box->cursorPosition(), box->text().size());
    EXPECT_TRUE(changed());

    // Cancelled: nothing changes.
    mainWindowEntry()->session().ClearPropChanged();
    whenModalOfClass<TcfTaxFm>([](TcfTaxFm* d) {
        typeInto(d->Edit, "40");
        d->CancelBtn->click();
    });
    RunWindowCommand(*fm, QStringLiteral("MarginalTaxRateComboClick"));
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfInvestorTaxPct, 31.5);
    EXPECT_FALSE(changed());
}

TEST_F(TaxCommands, TheInvestorStatusBoxShowsTheChosenStatus) {
    QLineEdit* box = taxesBox("InvestorStatusDlg");
    whenModalOfClass<TInvestorStatusForm>([](TInvestorStatusForm* d) {
        d->rbActiveInvestor->setFocus();
        QTest::keyClick(d->rbActiveInvestor, Qt::Key_Space);
        d->OKBtn->click();
    });
    RunWindowCommand(*fm, QStringLiteral("InvestorStatusDlgClick"));
    EXPECT_EQ(fm->FProp->DR.cfInvestorStatus, TInvestorStatus::ActiveInvestor);
    EXPECT_EQ(box->text(), "Active Investor");
    EXPECT_TRUE(changed());
}

TEST_F(TaxCommands, TheBasisCommandsChangeTheProperty) {
    TProperty& prop = *fm->FProp;
    prop.DR.cfRoundDollars = false;
    prop.DR.cfUseBasisPct = true;
    ASSERT_EQ(CalcAO(*fm->FAO), TCalcStatus::Done);
    const double basis = prop.CO.cfBasisAtAcquisition;

    // The allocation opens on the basis of the last projection.
    QString shownBasis;
    whenModalOfClass<TedBasisFm>([&](TedBasisFm* d) {
        shownBasis = d->BasisPanel->text();
        retype(d->LandEdit, "25");
        retype(d->ImprovEdit, "75");
        d->OKBtn->click();
    });
    RunWindowCommand(*fm, QStringLiteral("LandDollarDlgClick"));
    {
        RoundDollarsScope rounding(false);
        EXPECT_EQ(shownBasis, stcfDTMNb(basis));
    }
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfLand, 25);
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfImprov, 75);
    EXPECT_TRUE(changed());

    // The adjustments less the seller's funding raise the basis.
    whenModalOfClass<TEdBasisAdjFM>([](TEdBasisAdjFM* d) {
        retype(d->Edit[0], "10000");
        retype(d->Edit[1], "-2500");
        retype(d->RepResSellerFundingEdit, "5000");
        d->OKBtn->click();
    });
    RunWindowCommand(*fm, QStringLiteral("BasisAdjDlgClick"));
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfBasisAdjTotal, 7500);
    EXPECT_DOUBLE_EQ(fm->FProp->RRD.SellerUpFrontDollars, 5000);
    ASSERT_EQ(CalcAO(*fm->FAO), TCalcStatus::Done);
    EXPECT_NEAR(fm->FProp->CO.cfBasisAtAcquisition - basis, 2500, 0.005);
}

TEST_F(TaxCommands, TheChartIsDrawnOnTheWindowAndFollowsItsTrackBar) {
    auto* view = fm->findChild<QChartView*>(QStringLiteral("CostRecChart"));
    auto* track = fm->findChild<QSlider*>(QStringLiteral("CostRecTrackBar"));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(track, nullptr);
    fm->tabControl(QStringLiteral("DataEntryTabControl"))->setCurrentIndex(CostRecPageIndex);
    ASSERT_TRUE(CostRecTabShowing());
    cfRec.TrackbarPos = 2;
    // The page routine's calls through the data-entry seam.
    entryServices().refreshCostRecChart();
    entryServices().setCostRecChartTitle();
    QLineSeries* series = CostRecSeries(view);
    ASSERT_EQ(series->count(), 41);
    EXPECT_EQ(view->chart()->title(), "Cost Recovery, 10 Year Analysis Period");
    EXPECT_EQ(ChartSeriesPointLabels(series).mid(0, 5), (QStringList{"0", "  ", "  ", "  ", "1"}));
    EXPECT_DOUBLE_EQ(series->at(40).y(), 12 * fm->FAO->AR->cfCostRecImprovPersonalCapAddArrMonth[120]);
    EXPECT_EQ(track->value(), 2);

    // Another page shown: a refresh changes nothing.
    fm->tabControl(QStringLiteral("DataEntryTabControl"))->setCurrentIndex(7);
    cfRec.TrackbarPos = 1;
    windowTargets().RefreshCostRecChart();
    windowTargets().SetCostRecChartTitle();
    EXPECT_EQ(series->count(), 41);
    EXPECT_EQ(view->chart()->title(), "Cost Recovery, 10 Year Analysis Period");

    // Back on the page, the user moves the track bar one step with the keyboard.
    fm->tabControl(QStringLiteral("DataEntryTabControl"))->setCurrentIndex(CostRecPageIndex);
    cfRec.TrackbarPos = 2;
    windowTargets().RefreshCostRecChart();
    track->setFocus();
    QTest::keyClick(track, Qt::Key_Right);
    EXPECT_EQ(cfRec.TrackbarPos, 3);
    EXPECT_EQ(track->value(), 3);
    EXPECT_EQ(series->count(), 16);
    EXPECT_EQ(view->chart()->title(), "Cost Recovery, 15 Year Analysis Period");
}

}  // namespace
