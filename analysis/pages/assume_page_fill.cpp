/*
 * Works out the escalator and the rates as a PageFill of texts, checks, captions, visibility and
 * enabled states, without touching a widget. AssumePageFill lets the mover's table fill its boxes
 * first, then has the simple form or the full escalator replace the escalator's texts. For the
 * full form, FillFutureValueEscalator picks a builder by method, auto-populates the resulting
 * texts and applies the slider locks at the end. That order matters, since each step works on or
 * overrides what the earlier ones put into the same fill.
 */
#include "analysis/pages/assume_page_fill.h"

#include "common/files/user_settings.h"
#include "common/math/numeric.h"
#include "common/messages.h"
#include "entry/entry_services.h"
#include "entry/page_movers.h"
#include "model/result_arrays.h"
#include "state/cf_recs.h"

const char* const CapRateAutoPopulateNotice =
    "The Future Value Escalator \"Auto-Populate\" radio button is checked.;;You should click the \"Manual Edit\" "
    "radio button instead.;;We will not force you to do so;but the Auto-Populate calculations can give some odd "
    "results.";
const char* const GRMAutoPopulateNotice =
    "The Future Value Escalator The \"Auto-Populate\" radio button is checked.;;You should click the \"Manual Edit\" "
    "radio button instead.;;We will not force you to do so;but the Auto-Populate calculations can give some odd "
    "results.";

namespace {

// Boxes are numbered from 1 to 4; box 4 is the one captioned "4-40".
QString boxName(int n) { return QStringLiteral("FutureValueEdit%1").arg(n); }

// The assumptions mover's row of a box: its format is the one the page
// shows the box in.
const BoxMover* moverRow(const QString& control) {
    for (const BoxMover& row : AssumeBoxMovers())
        if (control == QLatin1String(row.control))
            return &row;
    // Null is an expected answer: shownInBox then falls back to its defaults.
    return nullptr;
}

// A value in the box as the mover shows it.
QString shownInBox(const TProperty& prop, const QString& control, double value) {
    // The format is asked of the row for this property, so the same box can show a percentage
    // under one method and a plain number under GRM. A box without a row is shown as edDTPct1Nb
    // with a factor of 1.0; a row without a factor function also gets 1.0.
    const BoxMover* row = moverRow(control);
    // The property's rounding choice holds while this object lives, so it must be in place before
    // the text is made.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const double factor = row && row->factor ? row->factor(prop) : 1.0;
    return ShownBoxText(value, row ? row->mode(prop) : edDTPct1Nb, factor);
}

// The controls the sliders lock.
const char* const kSlidingLocked[] = {
    "AppreciationRB",   "MktCapRateRB",     "MktGrmRB",         "AutoPopulateRB",        "ManualEditRB",
    "FutureValueEdit1", "FutureValueEdit2", "FutureValueEdit3", "FutureValueEdit4",      "HideFutureValueEscBtn",
    "AppreciationEdit", "ShowFutureValueEscBtn",
};

// Has to run after the builders. When locking, it overrides the enabled states they set. When
// unlocking, it passes over the four yearly boxes, so that box 1 stays closed under the cap-rate
// method instead of being opened by mistake.
void lockWhileSliding(PageFill& fill, bool sliding) {
    if (!sliding) {
        // What the sliders locked is usable again; the yearly boxes' own
        // state was set by the method.
        for (const char* name : kSlidingLocked)
            if (!QLatin1String(name).startsWith(QLatin1String("FutureValueEdit")))
                fill.setEnabled(QLatin1String(name), true);
        return;
    }
    // While sliding, the yearly boxes are locked too, whatever the populate choice says.
    for (const char* name : kSlidingLocked)
        fill.setEnabled(QLatin1String(name), false);
}

// Under appreciation all four boxes can be edited. The percent label is switched on explicitly
// because the GRM method hides it.
void fillAppreciation(PageFill& fill, const TProperty& prop, const TMonthArrObj& ar) {
    fill.setVisible(QStringLiteral("FutureValuePctLbl"), true);
    for (int n = 1; n <= 4; ++n) {
        fill.setEnabled(boxName(n), true);
        fill.setText(boxName(n), shownInBox(prop, boxName(n), GetFutureValueRateForYear(n, prop, ar)));
    }
}

// The notice is offered only when the stored choice is AutoPopulate. Each method passes its own
// key, so the cap-rate and GRM notices are kept apart.
void offerAutoPopulateNotice(const TProperty& prop, const char* key, const char* text) {
    if (prop.DR.cfFutureValuePopulate == TFutureValuePopulate::AutoPopulate)
        usAskNotShowAgain(QLatin1String(key), QStringLiteral("Auto-Populate"), QLatin1String(text));
}

// Steps 2 to 4 of both methods: the populate choice, the boxes' states.
void fillPopulateChoice(PageFill& fill, const TProperty& prop, bool percent) {
    // Any stored choice other than ManualPopulate is shown as auto-populate, so exactly one of the
    // two buttons is checked.
    const bool manual = prop.DR.cfFutureValuePopulate == TFutureValuePopulate::ManualPopulate;
    fill.setChecked(QStringLiteral("AutoPopulateRB"), !manual);
    fill.setChecked(QStringLiteral("ManualEditRB"), manual);
    fill.setVisible(QStringLiteral("FutureValuePctLbl"), percent);
    // Box 1 is closed under both choices; only boxes 2 to 4 open for manual editing, since
    // auto-populating derives them from the boxes before.
    fill.setEnabled(boxName(1), false);
    for (int n = 2; n <= 4; ++n)
        fill.setEnabled(boxName(n), manual);
}

// Four analysis types lead to the notice, given only when the context asks for it. The quick
// analysis is reported as an error on each call, whatever the context says, and the remaining
// types return without a message.
void announceAnalysisType(const TProperty& prop, const TAssumeFillContext& ctx) {
    const char* name = nullptr;
    switch (prop.DR.cfAnalType) {
    case TcfAnalType::cfRefinance: name = "cfRefinance"; break;
    case TcfAnalType::cfRentVsBuy: name = "cfRentVsBuy"; break;
    case TcfAnalType::cfStayVsBuy: name = "cfStayVsBuy"; break;
    case TcfAnalType::cfSpecHome: name = "cfSpecHome"; break;
    case TcfAnalType::cfQuickAnalysis:
        viErrorMsg(QStringLiteral("Invalid cfAnalType ShowFutureValueEscalator"));
        return;
    default: return;
    }
    // The name is set here, because the branches that leave it null have already returned.
    if (ctx.announce)
        viUnderConstruction(QStringLiteral("cfShowIn, ShowFutureValueEscalator, ") + QLatin1String(name));
}

// Analysis types outside the two groups put no caption into the fill, so the buttons keep the
// captions they have.
void fillMethodCaptions(PageFill& fill, const TProperty& prop) {
    switch (prop.DR.cfAnalType) {
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfPortfolio:
        fill.setCaption(QStringLiteral("MktCapRateRB"), QStringLiteral("Cap Rate"));
        fill.setCaption(QStringLiteral("MktGrmRB"), QStringLiteral("GRM"));
        break;
    case TcfAnalType::cfDiscount:
    case TcfAnalType::cfFixFlip:
        fill.setCaption(QStringLiteral("MktCapRateRB"), QStringLiteral("Mkt Cap Rate"));
        fill.setCaption(QStringLiteral("MktGrmRB"), QStringLiteral("Mkt GRM"));
        break;
    default: break;
    }
}

}  // namespace

// A rule installed in the entry services takes precedence over the standard one. Either way the
// texts are changed in place, so callers that need the old ones must copy them first.
void AutoPopulateFutureValueTexts(TUseFutureValue method, TFutureValuePopulate populate, PageTexts& texts) {
    const auto& rule = entryServices().autoPopulateFutureValueEdits;
    if (rule)
        rule(method, populate, texts);
    else
        StdAutoPopulateFutureValueEdits(method, populate, texts);
}

void FillCapRateEdits(PageFill& fill, const TProperty& prop, const TMonthArrObj& ar, const TYearArrObj& yar) {
    offerAutoPopulateNotice(prop, "ShowCapRateEdits", CapRateAutoPopulateNotice);
    fillPopulateChoice(fill, prop, true);
    // Box 1 comes from the calculated array, element 1, and not from the rate lookup used for
    // boxes 2 to 4. The results must therefore be calculated before this runs.
    fill.setText(boxName(1), shownInBox(prop, boxName(1), yar.cfCapRateArrBeginYear[1]));
    for (int n = 2; n <= 4; ++n)
        fill.setText(boxName(n), shownInBox(prop, boxName(n), GetFutureValueRateForYear(n, prop, ar)));
}

void FillGRMEdits(PageFill& fill, const TProperty& prop, const TMonthArrObj& ar) {
    offerAutoPopulateNotice(prop, "ShowGRMEdits", GRMAutoPopulateNotice);
    // False hides the percent label, as these figures are not percentages.
    fillPopulateChoice(fill, prop, false);
    // A gross rent multiplier is a plain number ("8.25"), as the mover reads it.
    for (int n = 1; n <= 4; ++n)
        fill.setText(boxName(n), shownInBox(prop, boxName(n), GetFutureValueRateForYear(n, prop, ar)));
}

void FillFutureValueEscalator(PageFill& fill, const TProperty& prop, const TMonthArrObj& ar,
                              const TYearArrObj& yar, const TAssumeFillContext& ctx) {
    const TUseFutureValue method = prop.DR.cfUseFutureValue;
    // Exactly one of the two forms is made visible; while the sliders move, visibility is left out
    // of the fill so the panels do not switch.
    if (!ctx.sliding) {
        fill.setVisible(QStringLiteral("OtherFutureValueEscGB"), true);
        fill.setVisible(QStringLiteral("HideFutureValueEscBtn"), true);
        fill.setVisible(QStringLiteral("SimpleFutureValueEscGB"), false);
    }
    // The appreciation button is checked by exclusion: it is on for each method other than cap
    // rate and GRM, the simple one included.
    fill.setChecked(QStringLiteral("AppreciationRB"), method != TUseFutureValue::cfUseCapRate &&
                                                          method != TUseFutureValue::cfUseGRM);
    fill.setChecked(QStringLiteral("MktCapRateRB"), method == TUseFutureValue::cfUseCapRate);
    fill.setChecked(QStringLiteral("MktGrmRB"), method == TUseFutureValue::cfUseGRM);
    // The populate choice as stored, whatever the method shows of it (the
    // mover reads it back).
    fill.setChecked(QStringLiteral("AutoPopulateRB"), prop.DR.cfFutureValuePopulate == TFutureValuePopulate::AutoPopulate);
    fill.setChecked(QStringLiteral("ManualEditRB"), prop.DR.cfFutureValuePopulate == TFutureValuePopulate::ManualPopulate);
    fill.setCaption(QStringLiteral("Assume4YearLbl"), QStringLiteral(" %1 ").arg(cfGetStrFromUseFutureValue(method)));
    // Appreciation offers no populate choice, so the group is hidden for it. Its buttons were
    // still set above.
    fill.setVisible(QStringLiteral("FutureValuePopulateRG"),
                    method == TUseFutureValue::cfUseCapRate || method == TUseFutureValue::cfUseGRM);
    switch (method) {
    case TUseFutureValue::cfUseAppreciation: fillAppreciation(fill, prop, ar); break;
    case TUseFutureValue::cfUseCapRate: FillCapRateEdits(fill, prop, ar, yar); break;
    case TUseFutureValue::cfUseGRM: FillGRMEdits(fill, prop, ar); break;
    // AssumePageFill handles the simple form itself and does not come here with it, so this method
    // is reported as an internal error. The steps after the switch still run.
    case TUseFutureValue::cfUseSAppreciation:
        viErrorMsg(QStringLiteral("ShowFutureValueEscalator, cfUseSAppreciation"));
        break;
    }
    fillMethodCaptions(fill, prop);
    announceAnalysisType(prop, ctx);
    // Auto-populating derives years 2 to 4 from the shown texts, so the method's builder must have
    // filled the boxes by now.
    AutoPopulateFutureValueTexts(method, prop.DR.cfFutureValuePopulate, fill.values);
    // The locks come last, or the enabled states set by the builders would undo them.
    lockWhileSliding(fill, ctx.sliding);
}

PageFill AssumePageFill(const TProperty& prop, const TMonthArrObj& ar, const TYearArrObj& yar,
                        const TAssumeFillContext& ctx) {
    PageFill fill;
    // Every box the mover reads, with its text; the escalator's boxes are
    // then filled by the method.
    FillBoxes(prop, fill.values, AssumeBoxMovers());
    // The simple form skips the escalator builder, and with it the auto-populate notice, the
    // analysis-type notice and the rewriting of the yearly texts.
    if (prop.DR.cfUseFutureValue == TUseFutureValue::cfUseSAppreciation) {
        if (!ctx.sliding) {
            fill.setVisible(QStringLiteral("OtherFutureValueEscGB"), false);
            fill.setVisible(QStringLiteral("HideFutureValueEscBtn"), false);
            fill.setVisible(QStringLiteral("SimpleFutureValueEscGB"), true);
        }
        // The one annual rate is held in cfFutureValue1; its text replaces whatever the mover's
        // table put in this box.
        fill.setText(QStringLiteral("AppreciationEdit"),
                     shownInBox(prop, QStringLiteral("AppreciationEdit"), prop.FV.cfFutureValue1));
        // The same lock list serves both forms, so the escalator's controls are locked or released
        // here even though that panel is not the one in use.
        lockWhileSliding(fill, ctx.sliding);
    } else {
        FillFutureValueEscalator(fill, prop, ar, yar, ctx);
    }
    fill.setVisible(QStringLiteral("OtherAssumptionsGB"), true);
    // The two modified-IRR rates exist for the designer only: filled, never shown.
    fill.setVisible(QStringLiteral("MIRRFinanceRateEdit"), false);
    // Hiding leaves the texts from FillBoxes in the fill, so a box the mover reads still holds its
    // value when the page is read back.
    fill.setVisible(QStringLiteral("MirrReinvestRateEdit"), false);
    return fill;
}
