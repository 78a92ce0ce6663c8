// The order of a property report run: which sections a choice prints, and
// with what.

#include "analysis/core/property_report_plan.h"
#include "tests/analysis/core/report_choices_fixture.h"

#include <gtest/gtest.h>

namespace {

using S = TPropReportSection;

// Turns a plan into the names of its calls, one for each call and in plan order. Comparing this
// list makes a missing, extra or swapped section show up as a readable difference. The spreadsheet
// years, the rent roll months and the chart years are not part of the names, so the tests check
// them on the calls themselves.
QStringList names(const QList<TPropReportCall>& plan) {
    QStringList out;
    for (const TPropReportCall& c : plan)
        out << PropReportCallName(c);
    return out;
}

// Each chosen annual report year becomes a call of its own, here years 1 and 3, while each of the
// eight spreadsheet sections is one call that carries all the chosen years.
TEST(PropertyReportPlan, EveryBoxGivesTheFixedOrderWithTheChosenYears) {
    TPropReportFacts f;
    // The full list needs this fact: without a valid first mortgage the amortization schedule is
    // dropped.
    f.Mtg1Valid = true;
    const QList<TPropReportCall> plan = PropertyReportPlan(everyReportChoice(), f);
    EXPECT_EQ(names(plan),
              (QStringList{"Cover Page", "Property Photos", "Annual Report, Year 1", "Annual Report, Year 3",
                           "Spreadsheet Section 0", "Spreadsheet Section 1", "Spreadsheet Section 2",
                           "Spreadsheet Section 3", "Spreadsheet Section 4", "Spreadsheet Section 5",
                           "Spreadsheet Section 6", "Spreadsheet Section 7", "Rent Roll", "Property Details",
                           "Amortization Schedule", "Cash Flow Chart", "Equity Chart", "Comparison Chart"}));
    for (const TPropReportCall& c : plan) {
        if (c.Section == S::SpreadsheetSection) {
            // Both years travel in the one call of a section, so eight sections give eight calls
            // and not sixteen.
            EXPECT_EQ(c.Years, (QList<int>{2, 5}));
        }
        if (c.Section == S::AnnualReport) {
            EXPECT_TRUE(c.Annual.ApodROI && c.Annual.Amenities && c.Annual.ApodProceeds);
        }
        if (c.Section == S::RentRoll) {
            EXPECT_EQ(c.Months, (QStringList{"1", "13"}));
        }
        if (c.Section == S::CashFlowChart) {
            EXPECT_EQ(c.ChartYears, 15);
        }
    }
}

TEST(PropertyReportPlan, FactsOfThePropertyDropSections) {
    // Each case starts with every box chosen, so an absent section can be missing only through the
    // case's facts or its change. The present sections guard against a plan that lost more than it
    // should. The three facts are, in order, Buyer, HidesTaxes and Mtg1Valid.
    struct Case {
        const char* what;
        TPropReportFacts facts;
        std::function<void(TPropReportChoices&)> change;
        QStringList absent;
        QStringList present;
    };
    const Case cases[] = {
        {"owner type: no return section, no comparison chart",
         {false, false, true},
         nullptr,
         {"Comparison Chart"},
         {"Equity Chart"}},
        {"hidden taxes: no after-tax spreadsheet sections",
         {true, true, true},
         nullptr,
         {"Spreadsheet Section 3", "Spreadsheet Section 4"},
         {"Spreadsheet Section 5"}},
        {"invalid first mortgage: no amortization schedule",
         {true, false, false},
         nullptr,
         {"Amortization Schedule"},
         {"Property Details"}},
        {"no spreadsheet year: no spreadsheet section",
         {true, false, true},
         [](TPropReportChoices& c) { c.SpreadsheetYears.clear(); },
         {"Spreadsheet Section 0"},
         {"Rent Roll"}},
        {"disabled boxes print nothing",
         {true, false, true},
         [](TPropReportChoices& c) { c.RentRollEnabled = c.PropDetailsEnabled = false; },
         {"Rent Roll", "Property Details"},
         {"Amortization Schedule"}},
    };
    for (const Case& k : cases) {
        TPropReportChoices c = everyReportChoice();
        // A case given nullptr holds an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (k.change)
            k.change(c);
        const QList<TPropReportCall> plan = PropertyReportPlan(c, k.facts);
        const QStringList got = names(plan);
        for (const QString& a : k.absent)
            EXPECT_FALSE(got.contains(a)) << k.what << ": " << a.toStdString();
        for (const QString& p : k.present)
            EXPECT_TRUE(got.contains(p)) << k.what << ": " << p.toStdString();
        for (const TPropReportCall& call : plan)
            if (call.Section == S::AnnualReport) {
                // The owner type keeps its annual reports and loses just the return part inside
                // them, so this flag must equal the Buyer fact in every case.
                EXPECT_EQ(call.Annual.ApodROI, k.facts.Buyer) << k.what;
            }
    }
}

TEST(PropertyReportPlan, SelectionTest) {
    TPropReportFacts buyer;
    TPropReportFacts hidesTaxes;
    hidesTaxes.HidesTaxes = true;
    TPropReportFacts owner;
    owner.Buyer = false;
    TPropReportChoices none;
    EXPECT_FALSE(PropReportSelected(none, buyer));

    TPropReportChoices afterTaxOnly;
    // Sections 3 and 4 are the after-tax ones. With taxes hidden nothing of this choice is left to
    // print, so it counts as no selection.
    afterTaxOnly.Spreadsheet[3] = afterTaxOnly.Spreadsheet[4] = true;
    EXPECT_TRUE(PropReportSelected(afterTaxOnly, buyer));
    EXPECT_FALSE(PropReportSelected(afterTaxOnly, hidesTaxes));

    TPropReportChoices details;
    details.PropDetails = true;
    // A box that is checked but disabled does not count as a selection.
    details.PropDetailsEnabled = false;
    EXPECT_FALSE(PropReportSelected(details, buyer));

    TPropReportChoices comparison;
    comparison.ComparisonChart = true;
    EXPECT_TRUE(PropReportSelected(comparison, buyer));
    EXPECT_FALSE(PropReportSelected(comparison, owner));

    TPropReportChoices months;
    // A checked month is enough by itself to count as a selection; the test sets no other choice.
    months.RentRollCheckedMonths = {QStringLiteral("1")};
    EXPECT_TRUE(PropReportSelected(months, buyer));
}

}  // namespace
