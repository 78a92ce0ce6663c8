/*
 * Declares the page's controls as a table and carries computed fills to the window's widgets. A
 * refresh finds the window through InputPageWindow, has the fill builders work out a PageFill from
 * the property and its result arrays, and applies it in one go; only the whole-page refresh
 * recalculates the bundle first. The whole-page and escalator refreshes share one remembered key
 * that decides whether a notice is due. The auto-populate routine works from the texts in the
 * boxes instead of the stored values.
 */
#include "analysis/pages/assume_page.h"

#include "analysis/pages/assume_page_fill.h"
#include "common/ui/form_helpers.h"
#include "entry/entry_services.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"

#include <QLineEdit>

namespace {

using K = TInputCtrlKind;

// Rows name their parent in the third column, and each parent stands above its children; an empty
// parent marks a top-level group. The fill builders address these controls by the same strings, so
// a renamed control must be renamed there as well.
const TInputCtrlDef kControls[] = {
    // The simple form: one appreciation rate for every year.
    {"SimpleFutureValueEscGB", K::Group, "", "Future Value Escalator"},
    {"AppreciationEdit", K::Edit, "SimpleFutureValueEscGB", "Annual Appreciation", 1409},
    {"ShowFutureValueEscBtn", K::Button, "SimpleFutureValueEscGB", "Show Other Methods"},
    // The full escalator.
    {"OtherFutureValueEscGB", K::Group, "", "Future Value Escalator"},
    {"EscalateUsingGB", K::Group, "OtherFutureValueEscGB", "Escalate Using"},
    {"AppreciationRB", K::Radio, "EscalateUsingGB", "Appreciation"},
    {"MktCapRateRB", K::Radio, "EscalateUsingGB", "Cap Rate", 0, nullptr, true},
    {"MktGrmRB", K::Radio, "EscalateUsingGB", "GRM", 0, nullptr, true},
    {"FutureValuePopulateRG", K::Group, "OtherFutureValueEscGB", "Years 2. 3. 4"},
    {"AutoPopulateRB", K::Radio, "FutureValuePopulateRG", "Auto-populate"},
    {"ManualEditRB", K::Radio, "FutureValuePopulateRG", "Manual edit", 0, nullptr, true},
    {"FutureValueYearsPanel", K::Panel, "OtherFutureValueEscGB"},
    {"Assume4YearLbl", K::Label, "FutureValueYearsPanel", " Appreciation ", 172},
    {"FutureValuePctLbl", K::Label, "FutureValueYearsPanel", "Percent", 0, nullptr, true},
    {"FutureValueEdit1", K::Edit, "FutureValueYearsPanel", "1", 0, "FutureValueYear1Lbl"},
    {"FutureValueEdit2", K::Edit, "FutureValueYearsPanel", "2", 0, "FutureValueYear2Lbl"},
    {"FutureValueEdit3", K::Edit, "FutureValueYearsPanel", "3", 0, "FutureValueYear3Lbl"},
    {"FutureValueEdit4", K::Edit, "FutureValueYearsPanel", "4-40", 0, "FutureValueYear4Lbl"},
    {"HideFutureValueEscBtn", K::Button, "OtherFutureValueEscGB", "Switch to simple appreciation"},
    // The rates.
    {"OtherAssumptionsGB", K::Group, "", "Other Assumptions"},
    {"CostToSellPctEdit", K::Edit, "OtherAssumptionsGB", "Cost to Sell", 167},
    {"BankCDPctEdit", K::Edit, "OtherAssumptionsGB", "Bank CD Rate", 170},
    {"MutualFundPctEdit", K::Edit, "OtherAssumptionsGB", "Mutual Fund", 171},
    {"NpvDiscountRateEdit", K::Edit, "OtherAssumptionsGB", "NPV Discount Rate", 408},
    // Kept for the designer only: the window hides both rows.
    {"MIRRFinanceRateEdit", K::Edit, "OtherAssumptionsGB", "Modified IRR Finance Rate", fmDesignTimeTag},
    {"MirrReinvestRateEdit", K::Edit, "OtherAssumptionsGB", "Modified IRR Reinvest Rate", fmDesignTimeTag},
};

// The analysis types without an escalator are announced once per property.
QString g_announcedKey;

// Without a sliding service installed, the sliders count as at rest.
bool sliding() {
    const auto& s = entryServices().sliding;
    return s && s();
}

// Compares the property's key with the remembered one before storing it, so the first call for
// "12|1" gets announce true and the next one false. With note false the key is not stored, and the
// announcement stays due.
TAssumeFillContext fillContext(const TProperty& prop, bool note) {
    TAssumeFillContext ctx;
    ctx.sliding = sliding();
    const QString key = QStringLiteral("%1|%2").arg(prop.DR.prID1).arg(int(prop.DR.cfAnalType));
    ctx.announce = key != g_announcedKey;
    if (note)
        g_announcedKey = key;
    return ctx;
}

// Runs one builder on an empty fill, so only the controls that builder names are written. Nothing
// is recalculated here: the figures shown are those already in AR and YAR, which must be up to
// date.
template <class Fill>
void showPart(Fill&& fillPart) {
    const std::optional<TDispatchWindow> w = InputPageWindow();
    if (!w || !w->ao->AR || !w->ao->YAR)
        return;
    PageFill fill;
    fillPart(fill, *w->ao);
    ApplyPageFill(w->widget, fill);
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const TInputCtrlDef> AssumePageControls() { return kControls; }

void ShowAssumeTab() {
    // The guard lives until the function returns, and so covers both the recalculation and the
    // writing of the boxes.
    LoadingInputTabGuard guard;
    if (guard)
        ShowAssumeTabBody();
}

void ShowAssumeTabBody() {
    const std::optional<TDispatchWindow> w = InputPageWindow();
    if (!w || !w->ao->AR || !w->ao->YAR)
        return;
    TAllObj& ao = *w->ao;
    // Recalculation comes first because the yearly figures are read from AR and YAR, which would
    // otherwise still hold results of earlier inputs.
    CalcAO(ao);
    const PageFill fill = AssumePageFill(*ao.Prop, *ao.AR, *ao.YAR, fillContext(*ao.Prop, true));
    ApplyPageFill(w->widget, fill);
}

// This takes the announcement as well: a whole-page refresh that follows for the same property and
// analysis type gives no second notice.
void ShowFutureValueEscalator() {
    showPart([](PageFill& fill, TAllObj& ao) {
        FillFutureValueEscalator(fill, *ao.Prop, *ao.AR, *ao.YAR, fillContext(*ao.Prop, true));
    });
}

// No context is passed for the cap-rate or GRM boxes, as their builders neither announce the
// analysis type nor apply the slider locks.
void ShowCapRateEdits() {
    showPart([](PageFill& fill, TAllObj& ao) { FillCapRateEdits(fill, *ao.Prop, *ao.AR, *ao.YAR); });
}

void ShowGRMEdits() {
    showPart([](PageFill& fill, TAllObj& ao) { FillGRMEdits(fill, *ao.Prop, *ao.AR); });
}

void AutoPopulateFutureValueEdits(TUseFutureValue method) {
    const std::optional<TDispatchWindow> w = InputPageWindow();
    if (!w)
        return;
    PageFill fill;
    // A box the window does not have is left out of the texts.
    for (int n = 1; n <= 4; ++n) {
        const QString name = QStringLiteral("FutureValueEdit%1").arg(n);
        if (auto* e = w->widget->findChild<QLineEdit*>(name))
            fill.setText(name, e->text());
    }
    // The rule rewrites the texts in place, so a copy is needed to tell what changed. The loop
    // below walks this copy while it removes entries from the live texts, which keeps its iterator
    // valid. If four boxes read "5" and the rule turns only box 3 into "6", FutureValueEdit3 alone
    // remains to be written.
    const PageTexts before = fill.values;
    AutoPopulateFutureValueTexts(method, w->ao->Prop->DR.cfFutureValuePopulate, fill.values);
    // Only the boxes that change are written.
    for (auto it = before.texts.cbegin(); it != before.texts.cend(); ++it)
        if (fill.values.text(it.key()) == it.value())
            fill.values.texts.remove(it.key());
    ApplyPageFill(w->widget, fill);
}

// Built keys contain a bar, so the empty key matches no property.
void NoteAssumePropertyLoaded() { g_announcedKey.clear(); }
