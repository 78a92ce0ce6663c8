#pragma once
// A quick-analysis property built in code, and the page's texts as the page
// shows it (the inputs, the two combos' selected texts), for the quick
// analysis tests and the quick analysis report's.

#include "analysis/core/quick_rules.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/model/reference_properties.h"

// One unit, 200,000 at 20 % down, a 6 % 30-year fixed loan, rent 1,000 a
// month escalating 3 %, 5 % vacancy, expenses 35 % of the rent, 3 %
// appreciation; cents shown (the dollar rounding off).
inline TProperty quickProperty() {
    TProperty p = referenceR1();
    TcfDataRec& dr = p.DR;
    dr.cfAnalType = TcfAnalType::cfQuickAnalysis;
    dr.cfPropType = TcfPropType::cfSingleFamily;
    dr.cfAddress = QStringLiteral("550 Elm Row");
    dr.cfPropDesc = QStringLiteral("Quick look at a house");
    dr.cfRoundDollars = false;
    dr.cfNumUnits = 1;
    dr.cfMtgArr[1].MtgClosingCostsDollar = 0;
    p.IR.cfUseItemizedIncome = false;
    p.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseMonth;
    p.IR.cfEstGSI = 12000;
    return p;
}

// What the page shows of the property, as the page reader would read it back.
inline PageTexts quickPageOf(TProperty& prop, const TMonthArrObj& ar) {
    const TQuickInputs in = BuildQuickInputs(prop, ar);
    PageTexts page = in.texts;
    page.setText(quick_names::MtgTypeCombo, in.mtgItem >= 0 ? QuickMtgTypeItems().at(in.mtgItem) : QString());
    page.setText(quick_names::RentCombo, in.rentItem >= 0 ? in.rentItems.value(in.rentItem) : QString());
    if (!page.has(quick_names::InterestOnlyMonthsEdit))
        page.setText(quick_names::InterestOnlyMonthsEdit, QString());
    return page;
}
