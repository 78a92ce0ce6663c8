/*
 * Shows the fix-and-flip page, stores its edits back into the property and runs the dialogs behind
 * some of its boxes. The page's controls are looked up by name through the dispatch host, and a
 * display or dialog call does nothing when that window is not ready. ShowFixFlipTab calculates
 * first and then fills the panels and the grid. On the way back, MoveFixFlipEditsToProp handles
 * one tab at a time, while an accepted dialog goes through afterDialog, which updates the box and
 * asks the host to save. Display and storing share the same box descriptions, so an untouched box
 * does not change its field.
 */
#include "analysis/fixflip/fixflip_page.h"

#include "analysis/core/fixflip_rows.h"
#include "analysis/pages/financing_page.h"
#include "analysis/pages/page_dispatch.h"
#include "analysis/pages/property_page.h"
#include "common/forms/edit_modes.h"
#include "common/math/numeric.h"
#include "common/ui/form_helpers.h"
#include "common/ui/grid_obj.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "entry/fixflip/ed_fixflip_tax.h"
#include "entry/fixflip/ed_tic.h"
#include "entry/input_pages.h"
#include "entry/lists/desc_amount_editor.h"
#include "entry/page_movers.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "model/tic.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <optional>

namespace {

constexpr int kSlideTab = 1;

// Gives a window only when it has a widget, a control lookup and a property and is not being
// destroyed. Callers rely on this and use w->ao->Prop without testing it again.
std::optional<TDispatchWindow> window() {
    const TPageDispatchHost& host = pageDispatchHost();
    if (!host.window)
        return std::nullopt;
    TDispatchWindow w = host.window();
    if (!w.widget || !w.control || !w.ao || !w.ao->Prop || (w.destroying && *w.destroying))
        return std::nullopt;
    return w;
}

// Gives null both for a name that is not found and for a control of another class, so callers have
// to test the result.
template <class T>
T* ctrl(const TDispatchWindow& w, const char* name) {
    return qobject_cast<T*>(w.control(QString::fromLatin1(name)));
}

void setText(const TDispatchWindow& w, const char* name, const QString& text) {
    if (auto* edit = ctrl<QLineEdit>(w, name))
        edit->setText(text);
    else if (auto* label = ctrl<QLabel>(w, name))
        label->setText(text);
}

// The number boxes of the "Other Data" tab: each shows its field as the move
// reads it back (ShownBoxText), so that a box the user leaves as it was
// stores nothing: a hold of 5.5 months from an older file shows "6" and stays
// 5.5 until the user types a hold.
struct TOtherDataBox {
    const char* control;
    double TcfDataRec::*field;
    TEdMode mode;
};
// Display and store both take the mode from here. If they used different modes, an untouched box
// could differ from its field's text and overwrite the field with a rounded number.
constexpr TOtherDataBox kCommissionBox{"ffRECommissionEdit", &TcfDataRec::ffRECommissionPct, edDTPct1};
constexpr TOtherDataBox kHoldMonthsBox{"FixFlipEstHoldMonthsEdit", &TcfDataRec::ffEstHoldMonths, edDTC0};

// A box's number into its field when the user typed into the box or its text
// differs from the field as the box shows it. True when the field was written.
bool storeBox(const PageTexts& page, const QString& name, TEdMode mode, double& field) {
    // A box the page does not have leaves its field alone instead of being read as empty.
    return page.has(name) && StoreBoxIfChanged(page.text(name), mode, 1, field, page.wasTyped(name), name);
}

bool storeBox(const PageTexts& page, TcfDataRec& dr, const TOtherDataBox& box) {
    return storeBox(page, QLatin1String(box.control), box.mode, dr.*box.field);
}

}  // namespace

// One record serves the whole program and ShowFixFlipTab overwrites it. A caller that keeps the
// reference sees the latest calculation, not a snapshot.
TffCalcRec& FixFlipPageCalcRec() {
    static TffCalcRec r;
    return r;
}

void ShowFixFlipOtherDataTab(const TcfDataRec& dr) {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    RoundDollarsScope rounding(dr.cfRoundDollars);
    setText(*w, "ffPropertyTaxDlg", stDTM0(GetFixFlipTaxesFromDR(dr)));
    setText(*w, "ffTaxesDescLbl", GetFixFlipTaxesNotesFromDR(dr));
    setText(*w, "ffInsuranceDlg", stDTM0(GetFixFlipInsuranceFromDR(dr)));
    setText(*w, "ffInsuranceDescLbl", GetFixFlipInsuranceNotesFromDR(dr));
    setText(*w, "ffEscrowSaleFeesDlg", stDTM0(dr.ffTitleEscrowSaleFeesTotal));
    for (const TOtherDataBox& box : {kCommissionBox, kHoldMonthsBox})
        setText(*w, box.control, ShownBoxText(dr.*box.field, box.mode, 1));
    setText(*w, "ffMarketingExpensesDlg", stDTM0(dr.ffMarketingExpensesTotal));
    setText(*w, "ffAdditionalSaleFeesDlg", stDTM0(dr.ffAdditionalSaleFeesTotal));
    setText(*w, "ffTicDlg", GetTicCountStr(*w->ao->Prop));
}

void InitFixFlipGrid(GridObj& grid) {
    grid.InitializeForHeader(grSetHorzScroll, grSetVertScroll, 22, false);
    // The 4 matches the column definitions below, row number included. Their order gives the
    // indices 0 to 3 that FillFixFlipGrid writes to.
    grid.BeforeAddColumnDefsForRead(4);
    grid.AddRowNumColDef(25);
    grid.AddFixedColDef(QStringLiteral("Description"), 210, TTextAlign::Center, TTextAlign::Leading, edStr);
    grid.AddReadColDef(QStringLiteral("Data"), 100, TTextAlign::Center, TTextAlign::Trailing, edStr);
    grid.AddReadColDef(QStringLiteral("Notes"), 245, TTextAlign::Center, TTextAlign::Leading, edStr);
    grid.AfterAddColumnDefs();
    grid.SelectionMode = smSingleRow;
}

void FillFixFlipGrid(GridObj& grid, const TProperty& prop) {
    grid.BeforeAddRowsToGrid();
    for (const TFixFlipRow& row : FixFlipRows(prop)) {
        grid.BeforeAddRowToGrid();
        // A row numbered 0 or less gets a blank number cell.
        grid.AddTextAsIsToGridColDataSL(0, row.number > 0 ? QString::number(row.number) : QString());
        grid.AddTextAsIsToGridColDataSL(1, row.description);
        grid.AddTextAsIsToGridColDataSL(2, row.data);
        grid.AddTextAsIsToGridColDataSL(3, row.notes);
        grid.AfterAddRowToGrid();
    }
    grid.AfterAddRowsToGridNotDeleteTrailingBlanks();
}

void ShowFixFlipGrid(GridObj& grid, const TProperty& prop) {
    InitFixFlipGrid(grid);
    FillFixFlipGrid(grid, prop);
}

void ShowFixFlipTabs() {
    if (!InputPagesHaveProperty())
        return;
    ShowPropertyPhoto();
    ShowFinancingTab();
}

void ShowFixFlipTab(const TcfDataRec& dr) {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    // A fix-and-flip property has no what-if sliders.
    if (auto* slides = ctrl<QTabWidget>(*w, "SelectSlideTabControl"); slides && slides->count() > kSlideTab)
        slides->setTabVisible(kSlideTab, false);
    // The calculation reads the property's reserves with its data record.
    const TProperty& current = *w->ao->Prop;
    // Compares addresses, not contents: the caller may pass the window's own record or a separate
    // one. A separate record is put into a local copy of the property, so the calculation sees it
    // together with the current reserves while the window's property keeps its own data.
    if (&dr == &current.DR) {
        CalcFixFlipRec(current, FixFlipPageCalcRec());
    } else {
        TProperty shown = current;
        shown.DR = dr;
        CalcFixFlipRec(shown, FixFlipPageCalcRec());
    }
    // Property and Financing: the shared panels of the data-entry pages.
    ShowFixFlipTabs();
    ShowFixFlipPropertyPanels();
    ShowFixFlipOtherDataTab(dr);
    if (auto* grid = qobject_cast<GridObj*>(w->control(QStringLiteral("FFixFlipGridObj"))))
        ShowFixFlipGrid(*grid, *w->ao->Prop);
}

// Stores the boxes of the given tab alone; an index other than 0, 1 or 2 changes nothing. Boxes
// missing from the page's texts leave their fields as they were.
void MoveFixFlipEditsToProp(TProperty& prop, int tabIndex, const PageTexts& page) {
    TcfDataRec& dr = prop.DR;
    // ShowFixFlipOtherDataTab opens the same scope, so a box is compared with its field under the
    // rounding option it was shown with.
    RoundDollarsScope rounding(dr.cfRoundDollars);
    switch (tabIndex) {
    case 0: {
        if (page.has(QStringLiteral("CloneDescEditBtn")))
            dr.cfCloneDesc = page.text(QStringLiteral("CloneDescEditBtn"));
        if (page.picture)
            MovePictureToProp(prop, *page.picture);
        // A new price brings the loans to it, as on the Property page.
        const QString price = QStringLiteral("FixFlipPurchasePriceEdit");
        StorePriceBox(dr, page, price, dr.cfAcquirePrice, page.wasTyped(price));
        storeBox(page, QStringLiteral("FixFlipAfterRepairValueEdit"), edcfDTM2Nb, dr.cfMarketPrice);
        break;
    }
    case 1: {
        const QString box = AnalTypeIsBuyer(dr.cfAnalType)    ? QStringLiteral("Buyer100PctDownCB")
                            : AnalTypeIsSeller(dr.cfAnalType) ? QStringLiteral("Seller100PctDownCB")
                                                              : QString();
        // The presence test keeps a missing check box from being stored as unchecked. A type that
        // is neither buyer nor seller has no box name and keeps its setting.
        if (!box.isEmpty() && page.hasCheck(box))
            dr.cf100PctDown = page.isChecked(box);
        break;
    }
    case 2:
        if (page.has(QLatin1String(kCommissionBox.control))) {
            storeBox(page, dr, kCommissionBox);
            // The commission is the property's cost to sell; a flip has no discount.
            dr.cfDiscountDollars = 0;
            dr.cfDiscountPct = 0;
            // Copied after the commission box is stored, so a typed 5 over an old 6 reaches both
            // fields as 5. The copy is made even when the box was unchanged, which keeps the two
            // percents equal.
            dr.cfCostToSellPct = dr.ffRECommissionPct;
        }
        storeBox(page, dr, kHoldMonthsBox);
        break;
    default:
        break;
    }
}

TFixFlipPageHost& fixFlipPageHost() {
    static TFixFlipPageHost host;
    return host;
}

namespace {

// The order matters: the box gets its text before the save, and the caret moves last because a
// refresh may replace that text. A null edit skips the box steps but the save still runs.
void afterDialog(QLineEdit* edit, const QString& text) {
    if (edit)
        edit->setText(text);
    if (fixFlipPageHost().setPropChangedAndSave)
        fixFlipPageHost().setPropChangedAndSave();
    // The save may have refreshed the page; the caret goes to the end of what it shows.
    if (edit)
        fmEditCaretToEnd(edit);
}

}  // namespace

bool EditFixFlipEstPropTax(QLineEdit* edit, const QString& caption, TcfAnnualMonthlyPctPurchasePrice& mode,
                           double& value) {
    // When the dialog reports false, the box keeps its text and the host is not asked to save.
    if (!ExecuteEdFixFlipEstPropTax(caption, mode, value))
        return false;
    afterDialog(edit, stDblToStrCommas2BlankZero(value));
    return true;
}

bool EditFixFlipDescAmountList(QLineEdit* edit, const QString& caption, TdaDescAmountRecArr& list, double& total) {
    // The dialog takes both the list and its total; the box then shows the total alone.
    if (!ExecuteEdDescAmountRecArr(edit, caption, list, total))
        return false;
    afterDialog(edit, stDblToStrCommas2BlankZero(total));
    return true;
}

bool EditFixFlipTic(QLineEdit* edit, TProperty& prop) {
    if (!ExecuteEdTIC(prop))
        return false;
    afterDialog(edit, GetTicCountStr(prop));
    return true;
}

// Picks the dialog by the name of the box, using the names ShowFixFlipOtherDataTab fills. False
// can mean an unready window, an unknown name or a dialog that was not accepted.
bool RunFixFlipDialogEdit(const QString& editName) {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return false;
    TProperty& prop = *w->ao->Prop;
    // A reference into the window's property, so the dialogs work on the live fields and the save
    // that follows finds their values there.
    TcfDataRec& dr = prop.DR;
    auto* edit = qobject_cast<QLineEdit*>(w->control(editName));
    if (editName == QLatin1String("ffPropertyTaxDlg"))
        return EditFixFlipEstPropTax(edit, QStringLiteral("Taxes"), dr.ffTaxesType, dr.ffTaxesValue);
    if (editName == QLatin1String("ffInsuranceDlg"))
        return EditFixFlipEstPropTax(edit, QStringLiteral("Insurance"), dr.ffInsuranceType, dr.ffInsuranceValue);
    if (editName == QLatin1String("ffEscrowSaleFeesDlg"))
        return EditFixFlipDescAmountList(edit, QStringLiteral("Title and Escrow Sale Fees"),
                                         dr.ffTitleEscrowSaleFeesRecArr, dr.ffTitleEscrowSaleFeesTotal);
    if (editName == QLatin1String("ffMarketingExpensesDlg"))
        return EditFixFlipDescAmountList(edit, QStringLiteral("Marketing Expenses"), dr.ffMarketingExpensesRecArr,
                                         dr.ffMarketingExpensesTotal);
    if (editName == QLatin1String("ffAdditionalSaleFeesDlg"))
        return EditFixFlipDescAmountList(edit, QStringLiteral("Additional Sale Fees"), dr.ffAdditionalSaleFeesRecArr,
                                         dr.ffAdditionalSaleFeesTotal);
    if (editName == QLatin1String("ffTicDlg"))
        return EditFixFlipTic(edit, prop);
    return false;
}
