/*
 * Builds properties filled with distinct values, works out what a save and a read should make of
 * them, and compares two properties part by part. A wrong or swapped column then shows up as a
 * difference. Values come from one running counter, so the order of the draws is part of the
 * result. PropDbTest adds the database side, with saving and reading through the program's
 * functions and direct changes to rows for cases those functions would not produce.
 */
#include "tests/database/prop_fixture.h"

#include "common/time/dates.h"
#include "database/field_access.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "model/analysis_bundles.h"
#include "model/model_services.h"
#include "model/mortgage_amounts.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Distinct values: every call gives a value no earlier call gave. Money and
// percents have at most two decimals, so that the list texts ("1,234.50")
// carry them exactly.
class Seq {
public:
    // Seeds start 10000 counts apart: seed 1 draws from 10001 on and seed 2 from 20001 on. Two
    // fixtures share no count as long as neither draws more than 10000 values.
    explicit Seq(int seed) : m_k(seed * 10000) {}
    // Whole cents divided once, so that each value is the one its text reads as.
    double money() { return (100000 + 1325 * next()) / 100.0; }
    // Count 1 gives 0.51 and count 10001 gives 100.51, so percents pass 100 from seed 1 on.
    double pct() { return (50 + next()) / 100.0; }
    double whole() { return 5 + next(); }
    int integer() { return 7 + next(); }
    double day() { return tdEncodeDateSafe(2000, 1, 1) + next(); }
    // The count ends the text, so two texts with the same leading words still differ.
    QString text(const char* what) { return QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(next()); }
    StringList lines(const char* what, int n) {
        StringList sl;
        for (int i = 0; i < n; ++i) sl.add(text(what));
        return sl;
    }

private:
    // Raised before use, so the first count is one above the start. Each single value takes one
    // count, and lines takes one per line.
    int next() { return ++m_k; }
    int m_k;
};

// The total is added up from the very rows drawn, so that record and total agree as they would
// after a recalculation.
void fillList(Seq& s, TdaDescAmountRecArr& rows, double& total, const char* what) {
    total = 0;
    for (auto& row : rows) {
        // Braces evaluate from left to right, so the text always takes its count before the
        // amount. Separate function arguments would not promise that order.
        row = {s.text(what), s.money()};
        total += row.daAmount;
    }
}

// Fills the buyer's and the owner's fields alike, whatever the loan is for. ExpectedReadBack later
// clears those that the analysis type does not store.
void fillLoan(Seq& s, TMortgage& m, TcfMtgType type) {
    m.MtgType = type;
    m.MtgLoanAmountNotInclude = s.money();
    m.MtgFinancedRehabCosts = s.money();
    m.MtgDownPmtDollar = s.money();
    m.MtgDownPmtPct = s.pct();
    m.MtgClosingCostsDollar = s.money();
    m.MtgClosingCostsPct = s.pct();
    m.MtgClosingCostsInclude = true;
    m.MtgPointsDollar = s.money();
    m.MtgPointsPct = s.pct();
    m.MtgPointsInclude = true;
    m.MtgInterest = 4 + s.pct();
    m.MtgAmortPeriod = 20 + s.whole();  // the term lies inside the period: no term fix-up
    // The period grows by 1 per count and the term by only 0.01. With a period drawn at count 100,
    // the period is 125 and the term, drawn next, is 3.51.
    m.MtgTerm = 2 + s.pct();
    m.MtgExtraPayment = s.money();
    m.MtgSellerRefinanced = true;
    m.MtgSellerRefiLoanDate = s.day();
    m.MtgSellerLoanBalance = s.money();
    m.MtgSellerRefiLoanAmount = s.money();
    m.MtgPMIUpFrontPct = s.pct();
    m.MtgPMIUpFrontDollar = s.money();
    m.MtgPMIMonthlyPct = s.pct();
    m.MtgPMIMonthlyDollar = s.money();
    m.MtgArmIndex = s.pct();
    m.MtgArmMargin = s.pct();
    m.MtgArmFloor = s.pct();
    m.MtgArmCap = 10 + s.pct();
    m.MtgInterestOnlyMonths = s.integer();
    m.MtgArmFixedYears = s.integer();
    m.MtgArmFixedYearsRate = s.pct();
    m.MtgArmMinPmtStartRate = s.pct();
    m.MtgArmPmtAdjustMonths = s.integer();
    m.MtgArmPmtChangeCap = s.pct();
    m.MtgArmPmtRecastYears = s.integer();
    m.MtgArmNegAmortCapPct = 100 + s.pct();
    m.MtgArmAdjMonth1 = s.integer();
    m.MtgArmAdjPct1 = s.pct();
    m.MtgArmAdjMonth2 = s.integer();
    m.MtgArmAdjPct2 = s.pct();
    m.MtgArmAdjMonth3 = s.integer();
    m.MtgArmAdjPct3 = s.pct();
    // MtgArmPmtFixedMonths has no column; mtID, MtgNum and mtTbl1ID come from the save.
}

// The year decides which costs are percents, so both forms occur. Year 1 has taxes in dollars with
// insurance and management in percent, year 2 has insurance alone in dollars, and year 3 has
// insurance alone in percent. Each flag must be set before its amount, because it chooses the kind
// of value drawn.
void fillExpenseYear(Seq& s, TExpenseRecYear& e, int y) {
    e.cfUseTaxesPct = y % 2 == 0;
    e.cfTaxesPctDol = e.cfUseTaxesPct ? s.pct() : s.money();
    e.cfUseInsurancePct = y % 2 == 1;
    e.cfInsurancePctDol = e.cfUseInsurancePct ? s.pct() : s.money();
    e.cfUseMgtFeePct = y <= 2;
    e.cfMgtFeePctDol = e.cfUseMgtFeePct ? s.pct() : s.money();
    e.cfRepairMaint = s.money();
    for (double& a : e.cfUtilitiesAmountArr) a = s.money();
    for (double& a : e.cfServicesAmountArr) a = s.money();
    for (double& a : e.cfOtherExpensesAmountArr) a = s.money();
}

StringList residentialRows(Seq& s) {
    StringList sl;
    for (int i = 0; i < 3; ++i) {
        TResMixRow row;
        row.rmUnitNum = s.text("Unit");
        row.rmUnitType = s.text("Type");
        row.rmNumOfType = s.whole();
        row.rmBd = s.whole();
        row.rmBa = s.whole();
        row.rmSqFt = 500 + s.whole();
        int slot = 0;
        for (auto& m : row.rmMonthArr) {
            m.rmRent = s.money();
            // The statuses run through 0 to 6 and each row starts one further on. Row 1 begins
            // with 1 and reaches 0 again at its seventh month slot.
            m.rmStatus = TmxVacancyStatus((slot++ + i) % 7);
        }
        // The derived figures must be in place before the next line turns the row into text, since
        // the list keeps just the text.
        CalcResMixRowDerived(row);
        sl.add(ResMixRowToStr(row));
    }
    CleanResMixRowSL(sl);  // the reading's normal form
    return sl;
}

StringList commercialRows(Seq& s) {
    StringList sl;
    for (int i = 0; i < 3; ++i) {
        TComMixRow row;
        row.cmTenant = s.text("Tenant");
        row.cmSqFt = 800 + s.whole();
        int slot = 0;
        for (auto& m : row.cmMonthArr) {
            // Drawn as a percent merely to get a small value with two decimals.
            m.cmRentSqFt = s.pct();
            m.cmCAMS = s.money();
            m.cmStatus = TmxVacancyStatus((slot++ + i) % 7);
        }
        CalcComMixRowDerived(row);
        sl.add(MoveComMixRowToStr(row));
    }
    return sl;
}

// Splits the analysis types into buyers and owners for both the fixture's loans and the expected
// prices. A type not listed here counts as an owner's, so a new buyer type has to be added.
bool isBuyer(TcfAnalType t) {
    using T = TcfAnalType;
    return t == T::cfPurchase || t == T::cfDiscount || t == T::cfFixFlip || t == T::cfRentVsBuy ||
           t == T::cfSpecHome || t == T::cfQuickAnalysis;
}

}  // namespace

// The same type, property type and seed give the same property each time, because the counter is
// local. A draw added in the middle shifts every later value, so new ones belong at the end.
TProperty FullPropertyFixture(TcfAnalType type, TcfPropType propType, int seed) {
    Seq s(seed);
    TProperty p;
    TcfDataRec& dr = p.DR;
    dr.cfRoundDollars = false;
    dr.cfAnalType = type;
    dr.cfPropType = propType;
    dr.cf100PctDown = true;
    dr.cfAddress = s.text("Elm Street");
    dr.cfCSZ = s.text("Springfield, IL");
    dr.cfPropDesc = s.text("Fourplex");
    dr.cfCloneDesc = s.text("Copy");
    dr.cfCloneIndex = s.integer();
    dr.cfBuyerPrice = 200000 + s.money();
    dr.cfAcquirePrice = 190000 + s.money();
    dr.cfDiscountDollars = s.money();
    dr.cfDiscountPct = s.pct();
    dr.cfMarketPrice = 210000 + s.money();
    dr.cfSellerPrice = 150000 + s.money();
    dr.cfSellerPurchaseDate = s.day();
    dr.cfSellerCurrentValue = 220000 + s.money();
    // Overwritten by the storing projection on saving.
    dr.cfIRR = s.pct();
    dr.cfMIRR = s.pct();
    dr.cfNPV = s.money();
    dr.cfCapRate = s.pct();
    dr.cfGRM = s.pct();
    dr.cfCashFlow = s.money();
    dr.cfCashOnCash = s.pct();
    dr.cfAnalHidesTaxes = true;
    dr.cfPersonID = s.integer();
    dr.cfKeywordID = s.integer();
    dr.cfLeaseType = TLease::cfDoubleNetLease;
    dr.cfParking = s.whole();
    dr.cfYearBuilt = 1900 + s.whole();
    dr.cfGasMeters = s.whole();
    dr.cfElectricMeters = s.whole();
    dr.cfNumUnits = s.whole();
    dr.cfSqFt = s.money();
    dr.cfBuildings = s.whole();
    dr.cfLandArea = s.text("acre");
    dr.cfZoning = s.text("R");
    dr.cfRoof = s.text("Shingle");
    dr.cfStories = s.whole();  // stored as a whole number
    dr.cfPropGrade = s.text("B");
    dr.cfLocationGrade = s.text("A");
    dr.cfUseFutureValue = TUseFutureValue::cfUseAppreciation;
    dr.cfFutureValuePopulate = TFutureValuePopulate::ManualPopulate;
    dr.ffEstHoldMonths = s.whole();
    // Sets the rows and their total together, as do the other calls of fillList below.
    fillList(s, dr.ffRehabRecArr, dr.ffRehabTotal, "Rehab");
    fillList(s, dr.ffOtherPurchaseCostsRecArr, dr.ffOtherPurchaseCostsTotal, "Title");
    dr.ffTaxesType = TcfAnnualMonthlyPctPurchasePrice::FixFlipAsMonthlyDollars;
    dr.ffTaxesValue = s.money();
    dr.ffInsuranceType = TcfAnnualMonthlyPctPurchasePrice::FixFlipTaxesAsAnnualPctOfPurchasePrice;
    dr.ffInsuranceValue = s.pct();
    fillList(s, dr.ffMarketingExpensesRecArr, dr.ffMarketingExpensesTotal, "Marketing");
    fillList(s, dr.ffTitleEscrowSaleFeesRecArr, dr.ffTitleEscrowSaleFeesTotal, "Escrow");
    dr.ffRECommissionPct = s.pct();
    fillList(s, dr.ffAdditionalSaleFeesRecArr, dr.ffAdditionalSaleFeesTotal, "Staging");
    dr.cfUseBasisPct = false;
    dr.cfLand = s.money();
    dr.cfPersonal = s.money();
    dr.cfImprov = 100000 + s.money();
    // Starts at 0 because the loop adds to it. The sum has to match the rows, as with the lists
    // above.
    dr.cfBasisAdjTotal = 0;
    for (auto& row : dr.cfBasisAdjRecArr) {
        row = {s.text("Basis"), s.money()};
        dr.cfBasisAdjTotal += row.Amount;
    }
    dr.cfInvestorStatus = TInvestorStatus::RealEstateProfessional;
    dr.cfInvestorTaxPct = 20 + s.pct();
    dr.cfInvestorAnnualIncome = 80000 + s.money();
    dr.cfFederalCapGainsTaxRate = 10 + s.pct();
    dr.cfStateCapGainsTaxRate = s.pct();
    dr.cfCostRecRecaptureRate = 20 + s.pct();
    // The half year survives the whole number added, so a column that cut the years to integers
    // would be noticed.
    dr.cfImprovCostRecoveryYrs = 27.5 + s.whole();
    dr.cfPersonalCostRecoveryYrs = 5 + s.whole();
    dr.cfBankCDPct = s.pct();
    dr.cfMutualFundPct = s.pct();
    dr.cfCostToSellPct = s.pct();
    int month = 0;
    // The months rise by seven, 7, 14, 21 and so on, without taking a count from the sequence.
    for (auto& row : dr.cfCapAddFutureRecArr)
        row = {month += 7, s.text("Addition"), s.money(), 5 + s.whole()};
    for (auto& row : dr.cfCapAddHistoryRecArr) row = {s.day(), s.text("Past"), s.money(), 5 + s.whole()};
    dr.cfNpvDiscountRate = 5 + s.pct();
    dr.cfMIrrFinanceRate = 4 + s.pct();
    dr.cfMIrrReinvestRate = 3 + s.pct();
    dr.sySponsorName = s.text("Acme");
    dr.sySponsorAcqFeeUse = TsySponsorAcqFeeUse::syUsePctOfPropertyValue;
    dr.sySponsorAcqFeeDbl = s.pct();
    dr.sySponsorProfitSplitPct = s.pct();
    dr.sySponsorAssetMtgFeePct = s.pct();
    dr.sySponsorInitInvPct = s.pct();
    dr.syPayoutMonths = s.integer();
    dr.syHoldingMonths = s.integer();
    dr.syPreferredReturnPct = s.pct();
    // Loan types the analysis type knows: an owner's loans are fixed.
    const bool buyer = isBuyer(type);
    // The loans are held at indexes 1 and 2, the same ones that the expectation and the comparison
    // use.
    fillLoan(s, dr.cfMtgArr[1], buyer ? TcfMtgType::ArmFullyAmortized : TcfMtgType::FixedInterestOnly);
    fillLoan(s, dr.cfMtgArr[2], buyer ? TcfMtgType::HardMoney : TcfMtgType::FixedFullyAmortized);

    // Only the leading text is drawn. The fields after the bars are fixed, so the two rows differ
    // in each of them.
    p.RRD.RepResSL = StringList{s.text("Roof") + "|5000|1|10", s.text("Boiler") + "|2500|3|12"};
    p.RRD.AnnualMode = TRepResAnnualMode::mPctGOI;
    p.RRD.AnnualPctGOI = s.pct();
    p.RRD.AnnualDollars = s.money();
    p.RRD.BuyerUpFrontDollars = s.whole();  // stored as whole numbers
    p.RRD.SellerUpFrontDollars = s.whole();
    p.PropSLObj.AmenitiesSL = s.lines("Amenity", 3);
    p.PropSLObj.PrivateNotesSL = s.lines("Note", 2);
    p.PropSLObj.TICSL = s.lines("Partner", 2);
    // The two kinds of row have different text forms, so the rows must suit the property type.
    p.UnitMixRowSL = propType == TcfPropType::cfCommercial ? commercialRows(s) : residentialRows(s);
    p.VacancyDescSL = s.lines("Vacancy", 6);

    TIncomeRec& ir = p.IR;
    ir.cfUseItemizedIncome = true;
    ir.cfUseComIncMonthYear = TcfUseMonthYear::cfUseYear;
    ir.cfUseResIncMonthYear = TcfUseMonthYear::cfUseYear;
    ir.cfEstGSI = s.money();
    ir.cfEstVacancyPct = s.pct();
    ir.cfEstRentEscPct = s.pct();
    ir.cfEstOIncome = s.money();
    ir.cfEstOIncomeEscPct = s.pct();
    ir.cfItmOIncomeEscPct = s.pct();
    ir.cfUnitMixHighestMonthNumGsiEscalator = s.pct();
    int slot = 0;
    for (auto& m : ir.cfUnitMixMonthDataArr) {
        // The first month of each year: slot 0 gives 1, slot 1 gives 13, slot 2 gives 25.
        m.mxMonthNum = 1 + 12 * slot;
        // Estimated and itemized vacancy take turns, so both settings are stored within one
        // property.
        m.mxVacancyEstItm = slot % 2 == 0 ? TmxVacancyEstItm::mxVacancyEst : TmxVacancyEstItm::mxVacancyItm;
        m.mxTotalVacancyPct = s.pct();
        for (double& pct : m.mxEstVacancyPctArr) pct = s.pct();
        ++slot;
    }
    for (QString& d : ir.cfOtherIncomeDescArr) d = s.text("Income");
    for (auto& year : p.OIRA)
        for (double& a : year) a = s.money();

    TExpenseDefRec& er = p.ER;
    er.cfUseItemizedExpenses = true;
    er.cfUseExpMonthYear = TcfUseMonthYear::cfUseYear;
    er.cfUseEstExpensesAs = TUseEstExpensesAs::AsPerUnit;
    er.cfEstExpenses = s.money();
    er.cfEstExpenseEscPct = s.pct();
    er.cfItmExpenseEscPct = s.pct();
    for (QString& d : er.cfUtilitiesDescArr) d = s.text("Utility");
    for (QString& d : er.cfServicesDescArr) d = s.text("Service");
    for (QString& d : er.cfOtherExpensesDescArr) d = s.text("Other");
    // The years count from 1, here and in compareParts. Index 0 is not filled.
    for (int y = 1; y <= ItemizedYearCount; ++y) fillExpenseYear(s, p.ERA[y], y);

    p.FV = {s.pct(), s.pct(), s.pct(), s.pct()};
    // The stored copy of the occupancy; the reading recomputes it from the first month.
    dr.cfOccupancy = s.pct();
    // Drawn last: the values above keep their golden texts.
    p.PropSLObj.SyndicationSL = s.lines("Investor", 3);
    return p;
}

// Starts from a copy of the saved property and replaces just what storing cannot bring back for
// its analysis type. A field not touched here is expected to return unchanged, so a new field that
// some type does not store needs a line here.
TProperty ExpectedReadBack(const TProperty& saved) {
    using T = TcfAnalType;
    TProperty e = saved;
    TcfDataRec& dr = e.DR;
    // Supplies the values of a new property for fields whose unset state may be something other
    // than 0, such as the choices and row lists.
    const TProperty blank;
    const TcfDataRec& b = blank.DR;
    const T type = dr.cfAnalType;
    dr.cfOccupancy = GetOccupancyPctMonth1(saved);
    // A quick analysis reads back with taxes hidden, whatever was saved.
    if (type == T::cfQuickAnalysis) dr.cfAnalHidesTaxes = true;
    // The prices: each type reads the columns of its family, and a fresh row
    // holds 0 in the columns no type wrote.
    if (isBuyer(type)) {
        dr.cfSellerPrice = 0;
        dr.cfSellerPurchaseDate = 0;
        dr.cfSellerCurrentValue = 0;
    } else {
        dr.cfBuyerPrice = 0;
    }
    if (type == T::cfDiscount) dr.cfBuyerPrice = 0;  // Price is not written for a discount
    if (type == T::cfFixFlip) dr.cfBuyerPrice = dr.cfAcquirePrice;  // both from Price
    if (type != T::cfDiscount && type != T::cfFixFlip) {
        dr.cfAcquirePrice = 0;
        dr.cfMarketPrice = 0;
    }
    if (type != T::cfDiscount) {
        dr.cfDiscountDollars = 0;
        dr.cfDiscountPct = 0;
    }
    // Rehab, other purchase costs and additional sale fees are not in this block, so they are
    // expected back for every type.
    if (type != T::cfFixFlip) {
        dr.ffEstHoldMonths = b.ffEstHoldMonths;
        dr.ffTaxesType = b.ffTaxesType;
        dr.ffTaxesValue = b.ffTaxesValue;
        dr.ffInsuranceType = b.ffInsuranceType;
        dr.ffInsuranceValue = b.ffInsuranceValue;
        dr.ffTitleEscrowSaleFeesRecArr = b.ffTitleEscrowSaleFeesRecArr;
        dr.ffTitleEscrowSaleFeesTotal = 0;
        dr.ffMarketingExpensesRecArr = b.ffMarketingExpensesRecArr;
        dr.ffMarketingExpensesTotal = 0;
        dr.ffRECommissionPct = 0;
    }
    // A buyer's loan loses the seller's refinancing fields, and an owner's loan loses the extra
    // payment and the PMI fields. The remaining loan fields are expected back for both.
    for (int n = 1; n <= 2; ++n) {
        TMortgage& m = dr.cfMtgArr[n];
        if (isBuyer(type)) {
            m.MtgSellerRefinanced = false;
            m.MtgSellerRefiLoanDate = 0;
            m.MtgSellerRefiLoanAmount = 0;
            m.MtgSellerLoanBalance = 0;
        } else {
            m.MtgExtraPayment = 0;
            m.MtgPMIUpFrontPct = 0;
            m.MtgPMIUpFrontDollar = 0;
            m.MtgPMIMonthlyPct = 0;
            m.MtgPMIMonthlyDollar = 0;
        }
    }
    return e;
}

namespace {

// The yearly expense totals are not stored.
TExpenseRecYear withoutTotals(TExpenseRecYear e) {
    e.cfUtilitiesTotal = e.cfServicesTotal = e.cfOtherExpensesTotal = e.cfItemizedAnnualExpensesYearTotal = 0;
    return e;
}

// The loans have entries of their own in compareParts. Taking them out here keeps a loan
// difference from being reported a second time under "DR".
TcfDataRec withoutLoans(TcfDataRec dr) {
    dr.cfMtgArr = TcfMtgArr{};
    return dr;
}

// One entry per stored part: its name and whether it is the same in both.
std::vector<std::pair<std::string, bool>> compareParts(const TProperty& a, const TProperty& b) {
    std::vector<std::pair<std::string, bool>> parts = {
        {"picture", a.PropImage == b.PropImage},
        {"picture caption", a.ImageDesc == b.ImageDesc},
        {"loan 1", a.DR.cfMtgArr[1] == b.DR.cfMtgArr[1]},
        {"loan 2", a.DR.cfMtgArr[2] == b.DR.cfMtgArr[2]},
        {"DR", withoutLoans(a.DR) == withoutLoans(b.DR)},
        {"RRD", a.RRD == b.RRD},
        {"lists", a.PropSLObj == b.PropSLObj},
        {"unit mix", SameStringList(a.UnitMixRowSL, b.UnitMixRowSL)},
        {"vacancy", SameStringList(a.VacancyDescSL, b.VacancyDescSL)},
        {"IR", a.IR == b.IR},
        {"OIRA", a.OIRA == b.OIRA},
        {"ER", a.ER == b.ER},
        {"FV", a.FV == b.FV},
    };
    // One entry for each year, so that a failure names the year that differs.
    for (int y = 1; y <= ItemizedYearCount; ++y)
        parts.push_back({"expense year " + std::to_string(y), withoutTotals(a.ERA[y]) == withoutTotals(b.ERA[y])});
    return parts;
}

}  // namespace

void ExpectSameStoredProperty(const TProperty& got, const TProperty& expected, const std::string& label) {
    // EXPECT carries on after a failure, so one run names all the parts that differ. The label
    // tells which case they belong to.
    for (const auto& [part, same] : compareParts(got, expected)) EXPECT_TRUE(same) << label << ": " << part;
}

// Answers without failing the test, which lets a caller check that two properties differ.
bool SameStoredProperty(const TProperty& a, const TProperty& b) {
    for (const auto& part : compareParts(a, b))
        if (!part.second) return false;
    return true;
}

void PropDbTest::SetUp() {
    SchemaDbTest::SetUp();
    m_path = makeSchemaDb();
}

void PropDbTest::TearDown() {
    SchemaDbTest::TearDown();
}

// Stores a property row without setting a column, for tests that need a row to exist before they
// fill it. The key is read after the post, when the row has been stored.
qint64 PropDbTest::newRow() {
    DbRow row;
    EXPECT_TRUE(dbOpenSchemaTable(db(), row, kPrTbl1Def));
    EXPECT_TRUE(row.insert());
    EXPECT_TRUE(row.post());
    return row.key();
}

// Changes just the named columns of an existing row, without going through UpdatePropInDB. A
// failed ASSERT leaves this helper but not the calling test, and the post is then skipped.
void PropDbTest::setColumns(qint64 key, const QList<QPair<QString, SqlValue>>& values) {
    DbRow row;
    ASSERT_TRUE(dbOpenSchemaTable(db(), row, kPrTbl1Def));
    ASSERT_TRUE(row.loadById(key));
    ASSERT_TRUE(row.edit());
    for (const auto& v : values) ASSERT_TRUE(row.put(v.first, v.second)) << v.first.toStdString();
    ASSERT_TRUE(row.post());
}

// Adds a picture row directly, tied to its property by the key in prTbl1ID. The property's own row
// is not touched.
void PropDbTest::addPicture(qint64 key, int pos, const QByteArray& bytes, const QString& desc) {
    DbRow im;
    ASSERT_TRUE(dbOpenSchemaTable(db(), im, kImTblDef));
    ASSERT_TRUE(im.insert());
    im.put("prTbl1ID", key);
    im.put("ImagePos", pos);
    im.put("ImageDesc", desc);
    dbPutBlob(im, "Image", bytes);
    ASSERT_TRUE(im.post());
}

bool PropDbTest::save(TProperty& prop) {
    // Holds a pointer to the caller's property, not a copy, and no other objects. A false result
    // is returned for the test to judge, so refused saves can be checked too.
    TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
    return UpdatePropInDB(ao, db());
}

TProperty PropDbTest::read(qint64 key) {
    // Reading into a new object keeps values from an earlier save out of the result. After a
    // failed read the test is marked as failed and the object is still returned.
    TProperty prop;
    EXPECT_TRUE(GetPropFromDB(prop, db(), key));
    return prop;
}
