/*
 * Builds named test properties, runs them through the projection and hands the result to the sheet
 * loaders. The two maker lists pair a name with a function that starts from a reference property
 * and usually changes a few fields. makeSheetFixture calls such a function, projects the property
 * and keeps both in a SheetFixture, whose input() returns pointers into it, so the fixture must
 * outlive the inputs taken from it. The projection is not repeated when prop is changed later:
 * such a change reaches the loaders through the input, while the year and month arrays keep their
 * old numbers.
 */
#pragma once
// Fixtures of the spreadsheet tests: buyer properties built in code, their
// projection through the real calculation entry, and the input of a load.

#include "common/time/dates.h"
#include "spreadsheets/sheet.h"
#include "spreadsheets/sheet_services.h"
#include "tests/model/projection_test_support.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class SheetTest : public ProjectionTest {
protected:
    // Both overrides only pass on to ProjectionTest; a step added here must keep these calls, or
    // the set-up and clean-up of the base class are skipped.
    void SetUp() override { ProjectionTest::SetUp(); }
    void TearDown() override { ProjectionTest::TearDown(); }
};

// A property with its projection and the load input over them.
struct SheetFixture {
    QString name;
    TProperty prop;
    Projection proj;
    bool testGrid = false;

    SheetInput input(TGridLoad load = TGridLoad::GridLoadView) const {
        SheetInput in;
        in.prop = &prop;
        in.yar = proj.yar.get();
        in.ar = proj.ar.get();
        // The argument is months plus 2, here for 40 years: 40 * 12 + 2. A test that wants a
        // shorter grid calls this again on its own copy of the input, for example with 10 * 12 + 2
        // for 120 months.
        SetMaxCalcVars(480 + 2, in.horizon);
        in.testGrid = testGrid;
        in.load = load;
        // Worked out from the property at the time of the call, so a test that changes the
        // property has to take a new input afterwards.
        in.hidesTaxes = GetAnalHidesTaxes(prop);
        return in;
    }
};

inline TMortgage& secondFixedLoan(TcfDataRec& dr, double amount) {
    TMortgage& m2 = fixedLoan(dr, 2, 7, 15);
    m2.MtgLoanAmountNotInclude = amount;
    return m2;
}

// The named fixtures: each a buyer property of its own kind.
// The property as a commercial triple-net lease with itemized annual expenses.
inline TProperty tripleNetItemized(TProperty p) {
    // p is a copy, so the reference property of the caller stays as it was and the same function
    // serves the buyer and the owner list.
    p.DR.cfPropType = TcfPropType::cfCommercial;
    p.DR.cfLeaseType = TLease::cfTripleNetLease;
    p.ER.cfUseItemizedExpenses = true;
    p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseYear;
    // Only element 1 of the expense years is filled in here; the escalation of 3 is set on the
    // record beside it.
    TExpenseRecYear& y1 = p.ERA[1];
    y1.cfTaxesPctDol = 3000;
    y1.cfInsurancePctDol = 1200;
    y1.cfUseMgtFeePct = true;
    y1.cfMgtFeePctDol = 6;
    y1.cfRepairMaint = 1500;
    y1.cfUtilitiesTotal = 900;
    y1.cfServicesTotal = 400;
    y1.cfOtherExpensesTotal = 250;
    p.ER.cfItmExpenseEscPct = 3;
    return p;
}

// The list holds functions, not properties, so looking up one name builds only that one property.
// The names are also keys: other tests find a maker by them, and renaming one breaks that lookup.
inline std::vector<std::pair<QString, std::function<TProperty()>>> sheetFixtureMakers() {
    return {
        {QStringLiteral("fixed30_both"),
         [] {
             TProperty p = referenceR1();
             secondFixedLoan(p.DR, 20000);
             return p;
         }},
        {QStringLiteral("fixed30_mtg1"), [] { return referenceR1(); }},
        {QStringLiteral("cash"), [] { return referenceR2(); }},
        {QStringLiteral("discount"),
         [] {
             TProperty p = referenceR1();
             p.DR.cfAnalType = TcfAnalType::cfDiscount;
             p.DR.cfAcquirePrice = 180000;
             p.DR.cfMarketPrice = 200000;
             return p;
         }},
        {QStringLiteral("fixflip"), [] { return referenceR5(); }},
        {QStringLiteral("rentvsbuy"),
         [] {
             TProperty p = referenceR1();
             p.DR.cfAnalType = TcfAnalType::cfRentVsBuy;
             return p;
         }},
        {QStringLiteral("interim_arm5"),
         [] {
             TProperty p = referenceR1();
             TMortgage& m1 = p.DR.cfMtgArr[1];
             m1.MtgType = TcfMtgType::InterimArmFixedFirst;
             // The monthly tests count on this 5: they look for the labels "Fixed First 5 Yrs" and
             // "BOY 6" and expect the change after month 60.
             m1.MtgArmFixedYears = 5;
             m1.MtgArmFixedYearsRate = 4.5;
             m1.MtgArmIndex = 3;
             m1.MtgArmMargin = 2.5;
             m1.MtgArmCap = 11;
             return p;
         }},
        {QStringLiteral("triple_net_itemized"), [] { return tripleNetItemized(referenceR1()); }},
        {QStringLiteral("reserves"), [] { return referenceR4(); }},
        {QStringLiteral("testgrid"), [] { return referenceR1(); }},
    };
}

inline TMortgage& secondExistingLoan(TcfDataRec& dr) {
    TMortgage& m2 = fixedLoan(dr, 2, 7, 15);
    m2.MtgSellerLoanBalance = 20000;
    m2.MtgPointsDollar = 400;
    return m2;
}

// The day the refinanced owner fixture took its new loan.
inline double ownerRefiDate() { return tdEncodeSerial(QDate(2019, 3, 5)); }

// The owner fixtures: R3 (an Existing Portfolio with one loan) and its variants.
inline std::vector<std::pair<QString, std::function<TProperty()>>> ownerSheetFixtureMakers() {
    return {
        {QStringLiteral("owner_one_loan"), [] { return referenceR3(); }},
        {QStringLiteral("owner_two_loans"),
         [] {
             TProperty p = referenceR3();
             secondExistingLoan(p.DR);
             return p;
         }},
        {QStringLiteral("owner_no_loan"),
         [] {
             TProperty p = referenceR3();
             p.DR.cfMtgArr[1].MtgType = TcfMtgType::NoLoan;
             return p;
         }},
        {QStringLiteral("owner_refinanced"),
         [] {
             TProperty p = referenceR3();
             TMortgage& m1 = p.DR.cfMtgArr[1];
             m1.MtgSellerRefinanced = true;
             m1.MtgSellerRefiLoanDate = ownerRefiDate();
             m1.MtgSellerRefiLoanAmount = 95000;
             return p;
         }},
        {QStringLiteral("owner_blank_date"),
         [] {
             TProperty p = referenceR3();
             // A date of 0 is how the blank purchase date is stored.
             p.DR.cfSellerPurchaseDate = 0;
             return p;
         }},
        {QStringLiteral("owner_cash"),
         [] {
             TProperty p = referenceR3();
             p.DR.cf100PctDown = true;
             // The flag alone would leave the loans of the reference property in the record, so
             // they are cleared as well.
             ClearMtgsInDR(p.DR);
             return p;
         }},
        {QStringLiteral("owner_grm"),
         [] {
             TProperty p = referenceR3();
             p.DR.cfUseFutureValue = TUseFutureValue::cfUseGRM;
             p.FV.cfFutureValue1 = 8;
             return p;
         }},
        {QStringLiteral("owner_triple_net_itemized"), [] { return tripleNetItemized(referenceR3()); }},
        {QStringLiteral("owner_reserves"),
         [] {
             TProperty p = referenceR3();
             p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
             p.RRD.AnnualDollars = 1200;
             return p;
         }},
        {QStringLiteral("owner_professional"),
         [] {
             TProperty p = referenceR3();
             p.DR.cfInvestorStatus = TInvestorStatus::RealEstateProfessional;
             return p;
         }},
        {QStringLiteral("owner_hides_taxes"),
         [] {
             TProperty p = referenceR3();
             p.DR.cfAnalHidesTaxes = true;
             return p;
         }},
    };
}

inline SheetFixture makeSheetFixture(const QString& name, const std::function<TProperty()>& make) {
    SheetFixture f;
    f.name = name;
    f.prop = make();
    f.proj = project(f.prop);
    // The name alone switches this on: the "testgrid" maker returns the same property as
    // "fixed30_mtg1", so differences between their sheets come from the flag.
    f.testGrid = name == QLatin1String("testgrid");
    return f;
}

inline SheetFixture makeSheetFixture(const QString& name) {
    for (const auto& [n, make] : sheetFixtureMakers()) {
        if (n == name)
            return makeSheetFixture(n, make);
    }
    // An unknown name gives a default fixture without a failure, so a misspelt name shows up only
    // in the checks that follow.
    return {};
}

// Labels of the rows, in order.
inline QStringList sheetLabels(const Sheet& s) {
    QStringList l;
    for (const SheetRow& r : s.rows)
        l << r.label;
    return l;
}
