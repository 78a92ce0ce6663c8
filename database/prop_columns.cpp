#include "database/prop_columns.h"

namespace {

constexpr TAnalTypeSet A = kAllTypes;
constexpr TAnalTypeSet kDiscount = AnalTypeBit(TcfAnalType::cfDiscount);
constexpr TAnalTypeSet kFixFlip = AnalTypeBit(TcfAnalType::cfFixFlip);
constexpr TAnalTypeSet kPortfolio = AnalTypeBit(TcfAnalType::cfPortfolio);
constexpr TAnalTypeSet kPriceWrite =
    AnalTypeBit(TcfAnalType::cfPurchase) | AnalTypeBit(TcfAnalType::cfQuickAnalysis) | kFixFlip;
constexpr TAnalTypeSet kNotQuick = kAllTypes & ~AnalTypeBit(TcfAnalType::cfQuickAnalysis);

using R = TColRead;
using W = TColWrite;
using P = TColPropTypes;

// Plain column read and written for every type.
constexpr TDbColumnMapRow all(const char* c, const char* f, bool r = false) { return {c, f, R::Plain, r, A, A}; }
constexpr TDbColumnMapRow lines(const char* c, const char* f) { return {c, f, R::Lines, false, A, A}; }
constexpr TDbColumnMapRow list(const char* c, const char* f, TAnalTypeSet t = A) {
    return {c, f, R::ListMemo, false, t, t};
}
constexpr TDbColumnMapRow only(const char* c, const char* f, TAnalTypeSet t, bool r = false) {
    return {c, f, R::Plain, r, t, t};
}

const std::vector<TDbColumnMapRow> kPropMap = {
    {"pr1ID", "prID1", R::Key, false, A, kNoTypes, W::Never},
    {"RoundDollars", "cfRoundDollars", R::Plain, false, A, A},
    all("Address", "cfAddress"),
    {"CapAddress", "cfAddress", R::NotRead, false, kNoTypes, A, W::Upper},
    all("CSZ", "cfCSZ"),
    all("PropDesc", "cfPropDesc"),
    all("PersonID", "cfPersonID"),
    all("KeywordID", "cfKeywordID"),
    all("CloneDesc", "cfCloneDesc"),
    all("CloneIndex", "cfCloneIndex"),
    all("PctDown100", "cf100PctDown"),
    {"AnalysisType", "cfAnalType", R::ObsoleteType, false, A, A},
    {"PropType", "cfPropType", R::ObsoleteProp, false, A, A},
    all("LeaseType", "cfLeaseType"),
    {"AnalHidesTaxes", "cfAnalHidesTaxes", R::Plain, false, kNotQuick, A},
    all("IRRActual", "cfIRR"),
    all("MIRRActual", "cfMIRR"),
    all("NPVActual", "cfNPV"),
    all("CapRateActual", "cfCapRate"),
    all("GRMActual", "cfGRM"),
    all("CashFlowActual", "cfCashFlow"),
    all("CashOnCashActual", "cfCashOnCash"),
    {"Price", "cfBuyerPrice", R::Plain, true, kBuyerTypes, kPriceWrite},
    {"PurchasePrice", "cfSellerPrice", R::Plain, true, kOwnerTypes, kPortfolio},
    {"PurchaseDate", "cfSellerPurchaseDate", R::Plain, false, kOwnerTypes, kPortfolio},
    {"CurrentValue", "cfSellerCurrentValue", R::Plain, true, kOwnerTypes, kPortfolio},
    all("UseBasisPct", "cfUseBasisPct"),
    all("Personal", "cfPersonal"),
    all("Land", "cfLand"),
    all("Improvements", "cfImprov"),
    all("Parking", "cfParking"),
    all("Occupancy", "cfOccupancy"),
    all("YearBuilt", "cfYearBuilt"),
    all("GasMeters", "cfGasMeters"),
    all("ElectricMeters", "cfElectricMeters"),
    all("Buildings", "cfBuildings"),
    all("NumUnits", "cfNumUnits"),
    all("SqFt", "cfSqFt"),
    all("LandArea", "cfLandArea"),
    all("Zoning", "cfZoning"),
    all("Roof", "cfRoof"),
    {"Stories", "cfStories", R::NumberText, false, A, A},
    all("BldDeprecYrs", "cfImprovCostRecoveryYrs"),
    all("PersonalDeprecYrs", "cfPersonalCostRecoveryYrs"),
    all("InvestorTaxRate", "cfInvestorTaxPct"),
    all("BuyerAnnualIncome", "cfInvestorAnnualIncome", true),
    all("FederalCapGainsTaxRate", "cfFederalCapGainsTaxRate"),
    all("StateCapGainsTaxRate", "cfStateCapGainsTaxRate"),
    all("CostRecRecaptureRate", "cfCostRecRecaptureRate"),
    all("InvestorStatus", "cfInvestorStatus"),
    all("BankCDPct", "cfBankCDPct"),
    all("MutualFundPct", "cfMutualFundPct"),
    all("CostToSellPct", "cfCostToSellPct"),
    {"WhenAdded", "", R::NotRead, false, kNoTypes, kNoTypes, W::ByStamp},
    {"WhenUpdated", "", R::NotRead, false, kNoTypes, kNoTypes, W::ByStamp},
    all("PropertyGrade", "cfPropGrade"),
    all("LocationGrade", "cfLocationGrade"),
    lines("PrivateNotesMemo", "PropSLObj.PrivateNotesSL"),
    lines("AmenitiesMemo", "PropSLObj.AmenitiesSL"),
    lines("TICSL", "PropSLObj.TICSL"),
    all("UseFutureValue", "cfUseFutureValue"),
    all("FutureValuePopulate", "cfFutureValuePopulate"),
    all("NpvDiscountRate", "cfNpvDiscountRate"),
    all("MIrrFinanceRate", "cfMIrrFinanceRate"),
    all("MIrrReinvestRate", "cfMIrrReinvestRate"),
    {"BasisAdjTotal", "cfBasisAdjTotal", R::NotRead, false, kNoTypes, A},
    list("BasisAdjMemo", "cfBasisAdjRecArr"),
    list("CapAddFutureMemo", "cfCapAddFutureRecArr"),
    list("CapAddHistoryMemo", "cfCapAddHistoryRecArr"),
    all("FutureValue1", "FV.cfFutureValue1"),
    all("FutureValue2", "FV.cfFutureValue2"),
    all("FutureValue3", "FV.cfFutureValue3"),
    all("FutureValue4", "FV.cfFutureValue4"),
    all("UseItemizedIncome", "IR.cfUseItemizedIncome"),
    all("UseResIncMonthYear", "IR.cfUseResIncMonthYear"),
    all("UseComIncMonthYear", "IR.cfUseComIncMonthYear"),
    all("EstGSI", "IR.cfEstGSI", true),
    all("EstVacancyPct", "IR.cfEstVacancyPct"),
    all("EstimatedRentEscalator", "IR.cfEstRentEscPct"),
    all("EstOIncome", "IR.cfEstOIncome", true),
    all("EstOIncomeEscalator", "IR.cfEstOIncomeEscPct"),
    all("xFutureOIncomeEscalator", "IR.cfItmOIncomeEscPct"),
    all("ItemizedRentEscalator", "IR.cfUnitMixHighestMonthNumGsiEscalator"),
    {"ResUnitMix", "UnitMixRowSL", R::ListMemo, false, A, A, W::Plain, P::Residential},
    {"ResMonthDataSL", "IR.cfUnitMixMonthDataArr", R::ListMemo, false, A, A, W::Plain, P::Residential},
    {"ComUnitMix", "UnitMixRowSL", R::ListMemo, false, A, A, W::Plain, P::Commercial},
    {"ComMonthDataSL", "IR.cfUnitMixMonthDataArr", R::ListMemo, false, A, A, W::Plain, P::Commercial},
    lines("VacancySL", "VacancyDescSL"),
    list("OtherIncomeMemo", "IR.cfOtherIncomeDescArr+OIRA"),
    all("EstAnnualExpenses", "ER.cfEstExpenses"),
    all("UseEstExpensesAs", "ER.cfUseEstExpensesAs"),
    all("FutureExpenseEscalator", "ER.cfItmExpenseEscPct"),
    all("EstExpenseEscalator", "ER.cfEstExpenseEscPct"),
    all("UseItemizedExpenses", "ER.cfUseItemizedExpenses"),
    all("UseExpMonthYear", "ER.cfUseExpMonthYear"),
    list("ExpenseMemo", "ER+ERA"),
    only("DiscountPrice", "cfAcquirePrice", kDiscount, true),
    only("DiscountDollars", "cfDiscountDollars", kDiscount, true),
    only("DiscountPercent", "cfDiscountPct", kDiscount),
    only("MarketPrice", "cfMarketPrice", kDiscount | kFixFlip, true),
    list("RehabMemo", "ffRehabRecArr"),
    list("ffTitleEscrowPurchaseFees", "ffOtherPurchaseCostsRecArr"),
    list("ffAdditionalSalesFees", "ffAdditionalSaleFeesRecArr"),
    list("ffTitleEscrowSalesFees", "ffTitleEscrowSaleFeesRecArr", kFixFlip),
    list("ffMarketingExpenses", "ffMarketingExpensesRecArr", kFixFlip),
    only("ffEstHoldMonths", "ffEstHoldMonths", kFixFlip),
    only("ffTaxesType", "ffTaxesType", kFixFlip),
    // r$ only for the dollar kinds: decided by the reader from ffTaxesType.
    only("ffTaxesValue", "ffTaxesValue", kFixFlip),
    only("ffInsuranceType", "ffInsuranceType", kFixFlip),
    // r$ only for monthly dollars: decided by the reader from ffInsuranceType.
    only("ffInsuranceValue", "ffInsuranceValue", kFixFlip),
    only("ffRECommissionPct", "ffRECommissionPct", kFixFlip),
    all("RepResAnnualMode", "RRD.AnnualMode"),
    all("RepResAnnualPctGoi", "RRD.AnnualPctGOI"),
    all("RepResAnnualDollars", "RRD.AnnualDollars", true),
    lines("RepResSL", "RRD.RepResSL"),
    {"BuyerUpFrontDollars", "RRD.BuyerUpFrontDollars", R::Plain, true, A, A, W::WholeNumber},
    {"SellerUpFrontDollars", "RRD.SellerUpFrontDollars", R::Plain, true, A, A, W::WholeNumber},
    all("syPayoutMonths", "syPayoutMonths"),
    all("syHoldingMonths", "syHoldingMonths"),
    all("sySponsorName", "sySponsorName"),
    all("sySponsorInitInvPct", "sySponsorInitInvPct"),
    all("sySponsorAcqFeeUse", "sySponsorAcqFeeUse"),
    all("sySponsorAcqFeeDbl", "sySponsorAcqFeeDbl"),
    all("sySponsorProfitSplitPct", "sySponsorProfitSplitPct"),
    all("sySponsorAssetMtgFeePct", "sySponsorAssetMtgFeePct"),
    all("syPreferredReturnPct", "syPreferredReturnPct"),
};

// The loan columns. Three names do not say what they carry: MtgDueYears holds
// the term (years until the loan is due), MtgTerm the amortization period and
// MtgArmInterestOnlyYears the interest-only months.
const std::vector<TDbColumnMapRow> kMtgMap = {
    {"mtID", "mtID", R::Key, false, A, kNoTypes, W::Never},
    all("prTbl1ID", "mtTbl1ID"),
    all("MtgNumber", "MtgNum"),
    all("MtgType", "MtgType"),
    all("MtgFinancedRehabCosts", "MtgFinancedRehabCosts"),
    all("MtgLoanAmountNotInclude", "MtgLoanAmountNotInclude"),
    all("MtgDownPmtDollars", "MtgDownPmtDollar"),
    all("MtgDownPmtPct", "MtgDownPmtPct"),
    all("MtgClosingCostsDollars", "MtgClosingCostsDollar"),
    all("MtgClosingCostsPct", "MtgClosingCostsPct"),
    all("MtgClosingCostsInclude", "MtgClosingCostsInclude"),
    all("MtgInterestPct", "MtgInterest"),
    all("MtgPointsDollar", "MtgPointsDollar"),
    all("MtgPoints", "MtgPointsPct"),
    all("MtgPointsInclude", "MtgPointsInclude"),
    {"MtgDueYears", "MtgTerm", R::TermCheck, false, A, A},
    all("MtgTerm", "MtgAmortPeriod"),
    all("MtgExtraPayment", "MtgExtraPayment", true),
    {"MtgPMIUpFrontPct", "MtgPMIUpFrontPct", R::Plain, false, A, A, W::IfPresent},
    {"MtgPMIUpFrontDollars", "MtgPMIUpFrontDollar", R::Plain, true, A, A, W::IfPresent},
    {"MtgPMIMonthlyPct", "MtgPMIMonthlyPct", R::Plain, false, A, A, W::IfPresent},
    {"MtgPMIMonthlyDollars", "MtgPMIMonthlyDollar", R::Plain, false, A, A, W::IfPresent},
    all("SellerMtgRefinanced", "MtgSellerRefinanced"),
    all("SellerMtgLoanObtained", "MtgSellerRefiLoanDate"),
    all("SellerMtgBegLoanAmount", "MtgSellerRefiLoanAmount", true),
    all("SellerMtgCurLoanBalance", "MtgSellerLoanBalance", true),
    all("MtgArmIndex", "MtgArmIndex"),
    all("MtgArmMargin", "MtgArmMargin"),
    all("MtgArmFloor", "MtgArmFloor"),
    all("MtgArmCap", "MtgArmCap"),
    all("MtgArmAdjMonth1", "MtgArmAdjMonth1"),
    {"MtgArmAdjPct1", "MtgArmAdjPct1", R::IfPresent, false, A, A},
    all("MtgArmAdjMonth2", "MtgArmAdjMonth2"),
    {"MtgArmAdjPct2", "MtgArmAdjPct2", R::IfPresent, false, A, A},
    all("MtgArmAdjMonth3", "MtgArmAdjMonth3"),
    {"MtgArmAdjPct3", "MtgArmAdjPct3", R::IfPresent, false, A, A},
    all("MtgArmInterestOnlyYears", "MtgInterestOnlyMonths"),
    all("MtgArmFixedForYearsNum", "MtgArmFixedYears"),
    all("MtgArmFixedForYearsRate", "MtgArmFixedYearsRate"),
    all("MtgArmMinPmtStartRate", "MtgArmMinPmtStartRate"),
    all("MtgArmPmtAdjustMonths", "MtgArmPmtAdjustMonths"),
    all("MtgArmPmtChangeCap", "MtgArmPmtChangeCap"),
    all("MtgArmPmtRecastYears", "MtgArmPmtRecastYears"),
    all("MtgArmNegAmortCap", "MtgArmNegAmortCapPct"),
    {"WhenAdded", "", R::NotRead, false, kNoTypes, kNoTypes, W::ByStamp},
    {"WhenUpdated", "", R::NotRead, false, kNoTypes, kNoTypes, W::ByStamp},
};

const std::vector<const char*> kPropUnused = {
    "EstGrossSchedIncome", "ItmGrossSchedIncome", "ItemizedVacancyFactor", "PropImageSelected",
    "EquityAvilDownPmt",   "UseExpressFutureValue", "SellerInitLoanPoints", "UseSellerInitLoanPtPct",
    "OtherCosts",          "OtherCostsMemo",        "UseSmoothAdjustments",
};

const std::vector<const char*> kMtgUnused = {
    "SellerMtgPoints", "SellerMtgTerm", "SellerMtgAmortPeriod", "SellerMtgCurLoanPayment", "SellerMtgInterest",
};

const TDbColumnMapRow* findIn(const std::vector<TDbColumnMapRow>& map, const QString& column) {
    for (const auto& row : map)
        if (column.compare(QLatin1String(row.column), Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

}  // namespace

bool TDbColumnMapRow::appliesToPropType(TcfPropType p) const {
    switch (propTypes) {
        case TColPropTypes::All:
            return true;
        case TColPropTypes::Commercial:
            return p == TcfPropType::cfCommercial;
        case TColPropTypes::Residential:
            return p == TcfPropType::cfSingleFamily || p == TcfPropType::cfMultiFamily;
    }
    return false;
}

const std::vector<TDbColumnMapRow>& PropColumnMap() { return kPropMap; }
const std::vector<TDbColumnMapRow>& MtgColumnMap() { return kMtgMap; }
const TDbColumnMapRow* FindPropColumn(const QString& column) { return findIn(kPropMap, column); }
const TDbColumnMapRow* FindMtgColumn(const QString& column) { return findIn(kMtgMap, column); }
const std::vector<const char*>& PropUnusedColumns() { return kPropUnused; }
const std::vector<const char*>& MtgUnusedColumns() { return kMtgUnused; }
