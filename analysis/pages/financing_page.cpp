/*
 * Holds the control table of the financing page and puts a worked-out fill onto the window.
 * AttachFinancingPage adjusts the freshly built widgets, and from then on the show routines end in
 * fillPage. That routine recalculates, reads the tab indexes and one label height from the window,
 * has FinancingPageFill work out the contents, moves the shared loan controls under the tab shown
 * and applies the result. Controls are found by name on each call, so no widget pointer is kept
 * here between calls. The loading guard has to be held around fillPage, either by the routine here
 * or by its caller.
 */
#include "analysis/pages/financing_page.h"

#include "analysis/pages/financing_page_fill.h"
#include "analysis/pages/page_dispatch.h"
#include "common/messages.h"
#include "common/ui/form_helpers.h"
#include "entry/input_pages.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace {

using K = TInputCtrlKind;

// A row gives the control's name, its kind and its parent; a parent that the table makes itself
// stands in an earlier row. The names are used as plain strings elsewhere, so a renamed row needs
// the same change there. The mortgage lines follow a pattern that the fill builds from a key: LTV
// gives BuyerMtgLTVLbl for the value and BuyerMtgLTVDescLbl for its caption.
const TInputCtrlDef kControls[] = {
    // The price lines (the third stands beside the second).
    {"FinPricePanel", K::Panel, "FinancingBuyerPricePanel"},
    {"FinPriceLbl1", K::ValueLabel, "FinPricePanel", "Purchase Price", 494, "FinPriceDescLbl1"},
    {"FinPriceLbl2", K::ValueLabel, "FinPricePanel", "Market Price", 0, "FinPriceDescLbl2"},
    {"FinPriceLbl3", K::ValueLabel, "FinPricePanel", "Purchase Date", 0, "FinPriceDescLbl3", true},
    // The buyer's initial investment.
    {"InitialInvestmentLbl", K::Label, "BuyerInitInvestmentPanel", " Initial Investment "},
    {"BuyerInitInvestmentGrid", K::Panel, "BuyerInitInvestmentPanel"},
    {"BuyerDownPmtTotalLbl", K::ValueLabel, "BuyerInitInvestmentGrid", "Down Payment", 77},
    {"BuyerClosingCostsTotalLbl", K::ValueLabel, "BuyerInitInvestmentGrid", "+ Cap. Closing Costs", 78},
    {"BuyerPointsTotalLbl", K::ValueLabel, "BuyerInitInvestmentGrid", "+ Loan Points", 50},
    {"BuyerPMIUpFrontTotalLbl", K::ValueLabel, "BuyerInitInvestmentGrid", "+ Mtg. Ins Upfront", 1333},
    {"BuyerClosingCostsDollarEdit", K::Edit, "BuyerInitInvestmentGrid", "+ Closing Costs", 78},
    {"BuyerOtherCostsDlg", K::EllipsisEdit, "BuyerInitInvestmentGrid", "+ Other Costs/Credits", 79},
    {"BuyerRehabCostsDlg", K::EllipsisEdit, "BuyerInitInvestmentGrid", "+ Rehab Costs", 1316},
    {"BuyerInitialInvestmentTotalLbl", K::ValueLabel, "BuyerInitInvestmentGrid", "= Initial Investment", 80},
    {"Buyer100PctDownCB", K::Check, "BuyerInitInvestmentPanel", "Cash Purchase"},
    // The way to the funded replacement reserves.
    {"Button1", K::Button, "BuyerInitInvestmentPanel", "Funded Reserves"},
    // The buyer's mortgage: one set of controls moved under the tab shown.
    {"BuyerMtgPanel1st", K::Column, "BuyerMtgTabControlPage0"},
    {"BuyerMtgPanel2nd", K::Column, "BuyerMtgTabControlPage1"},
    {"BuyerMtgLinesPanel", K::Panel, "BuyerMtgTypeTabControlPage0"},
        {"BuyerMtgDownPmtLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Down Payment", 354, "BuyerMtgDownPmtDescLbl"},
        {"BuyerMtgClosingCostsLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Cap. Closing Costs", 48, "BuyerMtgClosingCostsDescLbl"},
        {"BuyerMtgPointsLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Loan Points", 35, "BuyerMtgPointsDescLbl"},
        {"BuyerMtgLoanAmountLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Loan Amount", 1420, "BuyerMtgLoanAmountDescLbl"},
        {"BuyerMtgLTVLbl", K::ValueLabel, "BuyerMtgLinesPanel", "LTV", 54, "BuyerMtgLTVDescLbl"},
        {"BuyerMtgInterestRateLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Interest Rate", 55, "BuyerMtgInterestRateDescLbl"},
        {"BuyerMtgPmtStartRateLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Payment Start Rate", 1142, "BuyerMtgPmtStartRateDescLbl"},
        {"BuyerMtgPmtChangeCapLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Payment Change Cap", 1144, "BuyerMtgPmtChangeCapDescLbl"},
        {"BuyerMtgFixedRatePeriodLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Fixed Rate Period", 1148, "BuyerMtgFixedRatePeriodDescLbl"},
        {"BuyerMtgInitialFixedRateLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Initial Fixed Rate", 1149, "BuyerMtgInitialFixedRateDescLbl"},
        {"BuyerMtgIOMonthsLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Interest-only Months", 426, "BuyerMtgIOMonthsDescLbl"},
        {"BuyerMtgFullyIndexedRateLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Fully Indexed Rate", 1133, "BuyerMtgFullyIndexedRateDescLbl"},
        {"BuyerMtgEstimatedRateLbl", K::ValueLabel, "BuyerMtgLinesPanel", "BOY 6 Estimated Rate", 1151, "BuyerMtgEstimatedRateDescLbl"},
        {"BuyerMtgLifetimeCapLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Lifetime Cap", 1135, "BuyerMtgLifetimeCapDescLbl"},
        {"BuyerMtgRecastPeriodLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Payment Recast Period", 1145, "BuyerMtgRecastPeriodDescLbl"},
        {"BuyerMtgNegAmortCapLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Neg. Amortization Cap", 1146, "BuyerMtgNegAmortCapDescLbl"},
        {"BuyerMtgAmortPeriodLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Amort. Period", 223, "BuyerMtgAmortPeriodDescLbl"},
        {"BuyerMtgTermLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Term (Due Date)", 56, "BuyerMtgTermDescLbl"},
        {"BuyerMtgForecastRateLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Forecast Rate BOY", 428, "BuyerMtgForecastRateDescLbl"},
        {"BuyerMtgExtraPmtLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Extra Monthly Pmt", 1343, "BuyerMtgExtraPmtDescLbl"},
        {"BuyerMtgPMIUpFrontLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Mtg. Ins. Upfront", 1331, "BuyerMtgPMIUpFrontDescLbl"},
        {"BuyerMtgPMIMonthlyLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Mtg. Ins. Monthly", 1332, "BuyerMtgPMIMonthlyDescLbl"},
        {"BuyerMtgBOY1InterestLbl", K::ValueLabel, "BuyerMtgLinesPanel", "BOY 1 Monthly Interest", 62, "BuyerMtgBOY1InterestDescLbl"},
        {"BuyerMtgMonthlyInterestLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Monthly Interest at Month 1", 62, "BuyerMtgMonthlyInterestDescLbl"},
        {"BuyerMtgPILbl", K::ValueLabel, "BuyerMtgLinesPanel", "Monthly P&I BOY", 61, "BuyerMtgPIDescLbl"},
        {"BuyerMtgDebtSvcLbl", K::ValueLabel, "BuyerMtgLinesPanel", "Monthly Debt Service", 61, "BuyerMtgDebtSvcDescLbl"},
    {"EditBuyerMtgBtn2", K::Button, "BuyerMtgLinesPanel", "Edit Loan"},
    // The help of the loan type shown.
    {"BuyerMtg0HelpBtn", K::Button, "BuyerMtgLinesPanel", "Loan Type Help"},
    // The owner's mortgage, likewise.
    {"SellerMtgPanel1st", K::Column, "SellerMtgTabControlPage0"},
    {"SellerMtgPanel2nd", K::Column, "SellerMtgTabControlPage1"},
    {"EditSellerMtgBtn", K::Button, "SellerMtgPanel1st", "Edit Loan"},
    {"FinSellerPurchaseDatePanel", K::Panel, "SellerMtgPanel1st"},
    {"SellerMtgPurchaseDateLbl", K::ValueLabel, "FinSellerPurchaseDatePanel", "Purchase Date", 495},
    {"SellerMtgRefinancedLbl", K::ValueLabel, "FinSellerPurchaseDatePanel", "Refinanced", 309},
    // Opens the question that shows the loan's points-amortization fields.
    {"SellerMtgHistoryBtn", K::Button, "FinSellerPurchaseDatePanel", "Loan History"},
    {"SellerMtgPurchasePriceLbl", K::ValueLabel, "FinSellerPurchaseDatePanel", "Purchase Price"},
    {"SellerMtgCurrentValueLbl", K::ValueLabel, "FinSellerPurchaseDatePanel", "Current Value", 493},
    {"FinSellerDownPmtPanel", K::Panel, "SellerMtgPanel1st"},
    {"SellerMtgDownPmtLbl", K::ValueLabel, "FinSellerDownPmtPanel", "Down Payment"},
    {"SellerMtgClosingCostsLbl", K::ValueLabel, "FinSellerDownPmtPanel", "Closing Costs", 311},
    {"SellerMtgPointsLbl", K::ValueLabel, "FinSellerDownPmtPanel", "Points", 311},
    {"SellerMtgLoanAmountLbl", K::ValueLabel, "FinSellerDownPmtPanel", "Loan Amount", 310},
    {"SellerMtgInterestRateLbl", K::ValueLabel, "FinSellerDownPmtPanel", "Interest Rate", 317},
    {"SellerMtgTermLbl", K::ValueLabel, "FinSellerDownPmtPanel", "Loan Term"},
    {"SellerMtgAmortPeriodLbl", K::ValueLabel, "FinSellerDownPmtPanel", "Amort. Period", 313},
    {"SellerMtgPITILbl", K::ValueLabel, "FinSellerDownPmtPanel", "Monthly PITI"},
    // The points amortization of the existing loan: the question, or (once
    // asked for) the loan's history that the amortization is figured from.
    {"FinSellerPointsAskPanel", K::Panel, "SellerMtgPanel1st"},
    {"SellerMtgRemainingPointsLbl", K::Label, "FinSellerPointsAskPanel", "Calculate the remaining points amortization?"},
    {"SellerMtg1RemainingPointsYesBtn", K::Button, "FinSellerPointsAskPanel", "Yes"},
    {"FinSellerPointsPanel", K::Panel, "SellerMtgPanel1st"},
    {"SellerMtgLoanDateLbl", K::ValueLabel, "FinSellerPointsPanel", "Date Loan Obtained"},
    {"SellerMtgHistoryLoanAmountLbl", K::ValueLabel, "FinSellerPointsPanel", "Loan Amount"},
    {"SellerMtgHistoryTermLbl", K::ValueLabel, "FinSellerPointsPanel", "Term (Due Date)"},
    {"SellerMtgPointsPaidLbl", K::ValueLabel, "FinSellerPointsPanel", "Points Paid"},
    // The owner's original investment.
    {"SellerInitInvestmentPanel", K::Panel, "FinancingTabControlPage1"},
    {"SellerInitialInvestmentLbl", K::Label, "SellerInitInvestmentPanel", " Initial Investment "},
    {"SellerDownPmtTotalLbl", K::ValueLabel, "SellerInitInvestmentPanel", "Original Down Payment", 77},
    {"SellerClosingCostsTotalLbl", K::ValueLabel, "SellerInitInvestmentPanel", "+ Cap. Closing Costs", 78},
    {"SellerPointsTotalLbl", K::ValueLabel, "SellerInitInvestmentPanel", "+ Loan Points", 50},
    {"SellerInitOthercostsDlg", K::EllipsisEdit, "SellerInitInvestmentPanel", "+ Other Costs", 79},
    {"SellerInitialInvestmentTotalLbl", K::ValueLabel, "SellerInitInvestmentPanel", "= Total Original Investment", 80},
    {"Seller100PctDownCB", K::Check, "SellerInitInvestmentPanel", "Cash Purchase"},
};

// A tab bar has one font; a tab whose bar carries "qaTabItalic<i>" or
// "qaTabStruck<i>" (ApplyPageFill's tab looks) has its title drawn italic or
// struck through.
class TabLookStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        // Only the label of a tab is treated here; other elements, and calls without a tab bar or
        // painter, pass straight through to the base style.
        if (element != CE_TabBarTabLabel || !bar || !painter) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The tab is found by position: the first one whose rectangle holds the centre of the area
        // being drawn. The index stays -1 when none does, and the label is then drawn plainly.
        int index = -1;
        for (int i = 0; i < bar->count() && index < 0; ++i)
            if (bar->tabRect(i).contains(option->rect.center()))
                index = i;
        // A property that was never set reads as an invalid variant, which toBool turns into
        // false, so a tab without a look needs no entry. The first tab's property is qaTabItalic0.
        const bool italic = index >= 0 && bar->property(qPrintable(QStringLiteral("qaTabItalic%1").arg(index))).toBool();
        const bool struck = index >= 0 && bar->property(qPrintable(QStringLiteral("qaTabStruck%1").arg(index))).toBool();
        if (!italic && !struck) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The font is changed on the painter and not on the bar, as the bar's font would apply to
        // its other tabs too. Save and restore keep the look from running on into what is painted
        // next.
        painter->save();
        QFont font = painter->font();
        font.setItalic(italic);
        font.setStrikeOut(struck);
        painter->setFont(font);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }
};

const QString kTypeTabs = QStringLiteral("BuyerMtgTypeTabControl");
const QString kLinesPanel = QStringLiteral("BuyerMtgLinesPanel");

// Null when the window has no lookup function, when the name is not found, or when the control is
// of another class than T. Callers test for null instead of knowing which variant of the page was
// built.
template <class T = QWidget>
T* named(const TDispatchWindow& w, const QString& name) {
    return w.control ? qobject_cast<T*>(w.control(name)) : nullptr;
}

// Puts w last into the panel's box or grid layout (before a closing
// stretch), keeping it shown or hidden as it was.
void moveInto(QWidget* w, QWidget* panel) {
    // A widget that already sits in the panel keeps its place, so repeated refreshes of the same
    // tab do not change the order.
    if (!w || !panel || w->parentWidget() == panel)
        return;
    // isHidden tells whether the widget itself was hidden. isVisible would also be false while the
    // tab page around it is not showing, and the widget would then stay hidden after the move. The
    // state is read first because setParent hides the widget.
    const bool hidden = w->isHidden();
    if (QWidget* old = w->parentWidget(); old && old->layout())
        old->layout()->removeWidget(w);
    w->setParent(panel);
    // With neither a box nor a grid layout the widget still changes its parent, but no layout
    // places it.
    if (auto* box = qobject_cast<QBoxLayout*>(panel->layout())) {
        // A box with three widgets and a closing stretch has four items; item 3 is the spacer, so
        // the widget goes in at 3 and the stretch stays last.
        int at = box->count();
        if (at > 0 && box->itemAt(at - 1)->spacerItem())
            --at;
        box->insertWidget(at, w);
    } else if (auto* grid = qobject_cast<QGridLayout*>(panel->layout())) {
        // A new row below the existing ones; the column span of -1 reaches to the right edge of
        // the grid.
        grid->addWidget(w, grid->rowCount(), 0, 1, -1);
    }
    w->setVisible(!hidden);
}

// Puts the button into the row of the combo, 10 to its right.
void besideCombo(QPushButton* button, QComboBox* combo) {
    // The row is the widget around the combo, and it must have a box layout. Once the button is in
    // that row the routine does nothing, so it can be called on each refresh.
    QWidget* row = combo ? combo->parentWidget() : nullptr;
    auto* box = row ? qobject_cast<QBoxLayout*>(row->layout()) : nullptr;
    if (!button || !box || button->parentWidget() == row)
        return;
    const bool hidden = button->isHidden();
    if (QWidget* old = button->parentWidget(); old && old->layout())
        old->layout()->removeWidget(button);
    button->setParent(row);
    // The spacing belongs to the whole row, so the gap between other widgets in it becomes 10 as
    // well.
    box->setSpacing(10);
    box->addWidget(button);
    button->setVisible(!hidden);
}

// A missing tab control counts as tab 0, while one without pages gives -1. Callers therefore
// compare with 0 and 1 before they use the result as an index.
int tabIndexOf(const TDispatchWindow& w, const char* name) {
    auto* tabs = named<QTabWidget>(w, QString::fromLatin1(name));
    return tabs ? tabs->currentIndex() : 0;
}

// One message for each text, in the order in which the fill collected them.
void reportErrors(const QStringList& errors) {
    for (const QString& e : errors)
        viErrorMsg(e);
}

// The owner's controls under the panel of the tab shown; false for a tab
// without one.
bool moveSellerControls(const TDispatchWindow& w) {
    const int tab = tabIndexOf(w, "SellerMtgTabControl");
    // The check guards the panel array, which is indexed with the tab just below.
    if (tab != 0 && tab != 1)
        return false;
    QWidget* panel = named(w, QString::fromLatin1(FinSellerMtgPanels[tab]));
    auto* combo = named<QComboBox>(w, QStringLiteral("SellerMtgTypeCombo"));
    // The combo's whole row moves, so its caption and the button beside it travel along. The order
    // of these calls is the order from top to bottom in a panel that holds none of them yet.
    moveInto(combo ? combo->parentWidget() : nullptr, panel);
    moveInto(named(w, QStringLiteral("FinSellerPurchaseDatePanel")), panel);
    moveInto(named(w, QStringLiteral("FinSellerDownPmtPanel")), panel);
    moveInto(named(w, QStringLiteral("FinSellerPointsAskPanel")), panel);
    moveInto(named(w, QStringLiteral("FinSellerPointsPanel")), panel);
    // This has an effect only while the button still stands outside the combo's row; afterwards it
    // moves with the row.
    besideCombo(named<QPushButton>(w, QStringLiteral("EditSellerMtgBtn")), combo);
    return true;
}

// The buyer's controls under the mortgage tab shown, on the type's page.
void moveBuyerControls(const TDispatchWindow& w, const TFinancingPageFill& f) {
    // The nesting has two levels: the type pages go under the mortgage tab, and the value lines go
    // onto one of the type pages. With a tab index other than 0 or 1 the outer level stays where
    // it is and the inner one is still brought up to date.
    const int tab = tabIndexOf(w, "BuyerMtgTabControl");
    if (tab == 0 || tab == 1)
        moveInto(named(w, kTypeTabs), named(w, QString::fromLatin1(FinBuyerMtgPanels[tab])));
    // The page names are the tab control's name with the index behind it, so type page 3 is
    // BuyerMtgTypeTabControlPage3. The combo of that page carries the same number.
    QWidget* page = named(w, kTypeTabs + QStringLiteral("Page%1").arg(f.buyerTypePage));
    moveInto(named(w, kLinesPanel), page);
    besideCombo(named<QPushButton>(w, QStringLiteral("EditBuyerMtgBtn1")),
                named<QComboBox>(w, QStringLiteral("BuyerMtgTypeCombo%1").arg(f.buyerTypePage)));
}

void fillPage(const TDispatchWindow& w, bool wholePage) {
    // The projection must come first: the fill reads the month arrays and the stored initial
    // investment and does not calculate them itself.
    CalcAO(*w.ao);
    TFinancingPageInputs in;
    // The tab indexes are taken from the window, so the mortgage the user has open is the one
    // refreshed.
    in.buyerMtgTab = tabIndexOf(w, "BuyerMtgTabControl");
    in.sellerMtgTab = tabIndexOf(w, "SellerMtgTabControl");
    // The fill works without widgets, so the height it needs for the price lines is measured here
    // and passed in. Without the label the default of the inputs stands.
    if (auto* line2 = named(w, QStringLiteral("FinPriceDescLbl2")))
        in.priceLine2Height = line2->sizeHint().height();
    in.wholePage = wholePage;
    // Both the host's window function and the pointer it supplies may be empty; the default of the
    // inputs then stands.
    if (inputPagesHost().window)
        if (const bool* shown = inputPagesHost().window().pointsAmortizationShown)
            in.pointsAmortizationShown = *shown;
    const TFinancingPageFill f = FinancingPageFill(*w.ao->Prop, *w.ao->AR, in);
    // The fill decides between buyer and owner. The controls are moved before the fill is applied,
    // so the texts and visibility land on controls that already stand in their final place.
    if (f.buyer)
        moveBuyerControls(w, f);
    else
        moveSellerControls(w);
    // A topic of 0 means that the fill named none, as for the portfolio analysis; the label then
    // keeps the tag it had.
    if (f.priceHelp)
        fmSetTag(named(w, QStringLiteral("FinPriceDescLbl1")), f.priceHelp);
    // The tab pages change in code: the window's tab-change handlers rest.
    const TInputPagesHost& host = inputPagesHost();
    // The flag belongs to the host window, and its earlier value is put back afterwards instead of
    // plain false. A caller that had already set it thus finds it still set.
    bool* setting = host.window ? host.window().settingMainTabControlIndex : nullptr;
    const bool saved = setting && *setting;
    if (setting)
        *setting = true;
    ApplyPageFill(w.widget, f.fill);
    if (setting)
        *setting = saved;
    // Each type list drops down whole.
    for (auto it = f.fill.comboItems.cbegin(); it != f.fill.comboItems.cend(); ++it)
        if (auto* combo = named<QComboBox>(w, it.key()))
            combo->setMaxVisibleItems(qMax(1, combo->count()));
    // Reported last, when the controls are filled and the tab-change flag has its old value again.
    reportErrors(f.errors);
}

}  // namespace

// The span points at the static table, so it stays valid for the whole run and the caller need not
// copy it.
std::span<const TInputCtrlDef> FinancingPageControls() { return kControls; }

// To be called once for a window: the last step wraps the contents of BuyerFinTab in a scroll
// area, and a second call would wrap that area again. Steps whose controls are not found are
// passed over.
void AttachFinancingPage(const std::function<QWidget*(const QString&)>& find,
                         const std::function<void(QObject*)>& registerCtrl) {
    const auto get = [&](const char* name) { return find ? find(QString::fromLatin1(name)) : nullptr; };
    for (const char* name : {"BuyerMtgTabControl", "SellerMtgTabControl"})
        if (auto* tabs = qobject_cast<QTabWidget*>(get(name))) {
            // Owned by the tab control: it goes after the bar that uses it.
            auto* style = new TabLookStyle;
            // QWidget::setStyle does not take ownership, so it is this parent that deletes the
            // style.
            style->setParent(tabs);
            tabs->tabBar()->setStyle(style);
        }
    // The type pages are layouts, not tabs the user picks.
    if (auto* types = qobject_cast<QTabWidget*>(get("BuyerMtgTypeTabControl"))) {
        // With the bar hidden, the page changes only from code, through the tab index that the
        // fill sets.
        types->tabBar()->hide();
        types->setDocumentMode(true);
        moveInto(types, get("BuyerMtgPanel1st"));
    }
    // The price lines stand 1.4 line heights apart: the purchase's one-line
    // panel is that much shorter than the panel's design height.
    QWidget* pricePanel = get("FinancingBuyerPricePanel");
    auto* priceGrid = get("FinPricePanel");
    auto* line2 = get("FinPriceDescLbl2");
    if (pricePanel && priceGrid && line2) {
        if (pricePanel->layout())
            pricePanel->layout()->setContentsMargins(0, 0, 0, 0);
        if (auto* grid = qobject_cast<QGridLayout*>(priceGrid->layout())) {
            // With a label height of 16 the pitch is int(22.4 + 0.5) = 22, which leaves a gap of 6
            // between the rows. The fill works out the line it drops with the same 1.4 formula, so
            // the two must be changed together.
            const int h = line2->sizeHint().height();
            grid->setContentsMargins(3, 0, 3, 0);
            grid->setVerticalSpacing(int(1.4 * h + 0.5) - h);
            grid->setColumnStretch(1, 1);
            grid->setColumnStretch(3, 1);
        }
        // Measured after the margins and the spacing are set, because the size hint depends on
        // both.
        pricePanel->setProperty("qaDesignHeight", pricePanel->sizeHint().height());
    }
    // The points-amortization buttons as wide as their captions.
    for (const char* name : {"SellerMtgHistoryBtn", "SellerMtg1RemainingPointsYesBtn"})
        if (QWidget* b = get(name))
            b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // One ampersand in "Monthly P&I BOY": the caption is shown as written.
    if (auto* pi = qobject_cast<QLabel*>(get("BuyerMtgPIDescLbl")))
        pi->setBuddy(nullptr);
    // The owner's type combo: its caption label by name, Edit Loan beside it.
    if (auto* combo = qobject_cast<QComboBox*>(get("SellerMtgTypeCombo"))) {
        QWidget* row = combo->parentWidget();
        // The caption has no name of its own, so it is found as a direct child label of the row. A
        // label that has a name already is neither renamed nor registered again.
        if (auto* caption = row ? row->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
            caption && caption->objectName().isEmpty()) {
            caption->setObjectName(QStringLiteral("SellerMtgLbl"));
            if (registerCtrl)
                registerCtrl(caption);
        }
        besideCombo(qobject_cast<QPushButton*>(get("EditSellerMtgBtn")), combo);
        if (QWidget* panel = get("SellerMtgPanel1st")) {
            // moveInto appends at the end, so the row is then taken out and inserted at 0.
            // removeWidget leaves the parent as it is, which makes this a pure change of order.
            moveInto(row, panel);
            // The type row first, then the data panels.
            if (auto* box = qobject_cast<QBoxLayout*>(panel->layout())) {
                box->removeWidget(row);
                box->insertWidget(0, row);
            }
        }
    }
    // The reserves and loan-type help buttons keep their own width.
    for (const char* name : {"Button1", "BuyerMtg0HelpBtn"})
        if (QWidget* b = get(name); b && b->parentWidget() && b->parentWidget()->layout())
            b->parentWidget()->layout()->setAlignment(b, Qt::AlignLeft);
    // The page scrolls when the window is too small for it.
    if (QWidget* tab = get("BuyerFinTab"); tab && qobject_cast<QBoxLayout*>(tab->layout())) {
        auto* box = static_cast<QBoxLayout*>(tab->layout());
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("BuyerFinTabContent"));
        auto* inner = new QVBoxLayout(content);
        // The margins are copied before the outer layout's are set to 0 below; otherwise they
        // would be lost, and left in both layouts they would count twice.
        inner->setContentsMargins(box->contentsMargins());
        inner->setSpacing(box->spacing());
        while (box->count() > 0) {
            // takeAt shortens the layout, which is what ends the loop. Deleting the item does not
            // delete its widget, as the inner layout has made that a child of the content. An item
            // without a widget, such as a stretch, is not carried over.
            QLayoutItem* item = box->takeAt(0);
            // Tab controls take the spare height; the other widgets keep to their own.
            if (QWidget* w = item->widget())
                inner->addWidget(w, w->inherits("QTabWidget") ? 1 : 0);
            delete item;
        }
        auto* scroll = new QScrollArea(tab);
        scroll->setObjectName(QStringLiteral("BuyerFinTabScrollBox"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The content grows with the view, and scroll bars appear when its minimum size no longer
        // fits.
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(scroll, 1);
    }
}

void ShowFinancingTab() {
    // The guard object lives to the end of the routine, so the whole fill falls under it.
    LoadingInputTabGuard guard;
    if (guard)
        ShowFinancingTabBody();
}

void ShowFinancingTabBody() {
    // Without an input window there is nothing to fill, and the routine ends without a message.
    if (const std::optional<TDispatchWindow> w = InputPageWindow())
        fillPage(*w, true);
}

void HandleSellerPurchaseDateChange() {
    // The early return must not clear the flag: it belongs to the fill that is already running.
    if (!BeginLoadingInputTab())
        return;
    // The flag is taken and cleared by hand here, so an exception has to clear it too. Otherwise
    // it would stay set and later refreshes would find a page still loading.
    try {
        if (const std::optional<TDispatchWindow> w = InputPageWindow())
            fillPage(*w, false);
    } catch (...) {
        ClearLoadingInputTab();
        throw;
    }
    ClearLoadingInputTab();
}

void SetMtgControlsParent() {
    // Without a window nothing is reported; the message is for a window whose owner mortgage tab
    // is neither 0 nor 1.
    if (const std::optional<TDispatchWindow> w = InputPageWindow(); w && !moveSellerControls(*w))
        viErrorMsg(QStringLiteral("SetMtgControlsParent, invalid ParentPanel"));
}
