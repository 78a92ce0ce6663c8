#include "database/prop_write.h"

#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/number_texts.h"
#include "common/numeric.h"
#include "database/field_access.h"
#include "database/prop_lines.h"
#include "database/prop_read.h"
#include "database/schema_defs.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"
#include "model/unit_mix_slots.h"

#include <cmath>
#include <exception>
#include <memory>

namespace {

class ColWriter {
public:
    explicit ColWriter(FieldRow& row) : m_row(row) {}
    void dbl(const char* c, double v) { dbGetPutDbl(dbPut, m_row, QString::fromLatin1(c), v); }
    void integer(const char* c, int v) { dbGetPutInt(dbPut, m_row, QString::fromLatin1(c), v); }
    void boolean(const char* c, bool v) { dbGetPutBool(dbPut, m_row, QString::fromLatin1(c), v); }
    void str(const char* c, QString v) { dbGetPutStr(dbPut, m_row, QString::fromLatin1(c), v); }
    void date(const char* c, double v) { dbGetPutDateTime(dbPut, m_row, QString::fromLatin1(c), v); }
    void lines(const char* c, const StringList& sl) { dbPutMemoSL(m_row, QString::fromLatin1(c), sl); }
    template <typename E>
    void en(const char* c, E v) {
        integer(c, int(v));
    }

private:
    FieldRow& m_row;
};

void putDescAmount(ColWriter& w, const char* c, const TdaDescAmountRecArr& rows) {
    w.lines(c, DescAmountArrToLines(rows));
}

// The arrays of the storing projection, kept between saves.
struct StoreArrays {
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
};

StoreArrays& storeArrays() {
    static StoreArrays arrays;
    return arrays;
}

}  // namespace

PropGlobalsGuard::PropGlobalsGuard() : m_roundDollars(stRoundDollars), m_selectedAnalType(TprVars.SelectedAnalType) {}

PropGlobalsGuard::~PropGlobalsGuard() {
    stRoundDollars = m_roundDollars;
    TprVars.SelectedAnalType = m_selectedAnalType;
}

bool CalcStoredResults(TProperty& prop, THeadlineResults& results) {
    TprMaxCalcVarsRec horizon;
    SetMaxCalcVars(482, horizon);
    RoundDollarsScope round(prop.DR.cfRoundDollars);
    StoreArrays& arrays = storeArrays();
    TRepReserves repRes(&prop.RRD);
    const TCalcStatus status = CalcTimeArrays(prop, false, horizon, *arrays.ar, *arrays.yar, &repRes);
    if (status != TCalcStatus::Done || !arrays.yar->ResultsValid) return false;
    results = GetHeadlineResults(*arrays.yar);
    return true;
}

void PutCalcResultsInTbl1(const THeadlineResults& r, FieldRow& row) {
    ColWriter w(row);
    w.dbl("IRRActual", r.IRR);
    w.dbl("MIRRActual", r.MIRR);
    w.dbl("NPVActual", r.NPV);
    w.dbl("CapRateActual", r.CapRate);
    w.dbl("GRMActual", r.GRM);
    w.dbl("CashFlowActual", r.CashFlow);
    w.dbl("CashOnCashActual", r.CashOnCash);
}

void PutMainPropDataInTbl1(const TProperty& prop, FieldRow& row) {
    const TcfDataRec& dr = prop.DR;
    ColWriter w(row);
    w.boolean("RoundDollars", dr.cfRoundDollars);
    w.str("Address", dr.cfAddress);
    w.str("CapAddress", dr.cfAddress.toUpper());
    w.str("CSZ", dr.cfCSZ);
    w.str("PropDesc", dr.cfPropDesc);
    w.boolean("AnalHidesTaxes", dr.cfAnalHidesTaxes);
    w.en("PropType", dr.cfPropType);
    w.boolean("PctDown100", dr.cf100PctDown);
    w.en("AnalysisType", dr.cfAnalType);
    w.integer("PersonID", int(dr.cfPersonID));
    w.integer("KeywordID", int(dr.cfKeywordID));
    w.lines("AmenitiesMemo", prop.PropSLObj.AmenitiesSL);
    w.lines("PrivateNotesMemo", prop.PropSLObj.PrivateNotesSL);
}

void PutOtherPropDataInTbl1(const TProperty& prop, FieldRow& row) {
    const TcfDataRec& dr = prop.DR;
    ColWriter w(row);
    w.dbl("Parking", dr.cfParking);
    w.dbl("YearBuilt", dr.cfYearBuilt);
    w.dbl("Occupancy", dr.cfOccupancy);
    w.dbl("GasMeters", dr.cfGasMeters);
    w.dbl("ElectricMeters", dr.cfElectricMeters);
    w.dbl("Buildings", dr.cfBuildings);
    w.dbl("NumUnits", dr.cfNumUnits);
    w.dbl("SqFt", dr.cfSqFt);
    w.str("LandArea", dr.cfLandArea);
    w.str("Zoning", dr.cfZoning);
    w.str("Roof", dr.cfRoof);
    w.str("Stories", stDblToStr(0, 0, dr.cfStories));
}

void SavePrice(const TProperty& prop, FieldRow& row) {
    const TcfDataRec& dr = prop.DR;
    ColWriter w(row);
    using T = TcfAnalType;
    switch (dr.cfAnalType) {
        case T::cfPurchase:
        case T::cfQuickAnalysis:
            w.dbl("Price", dr.cfBuyerPrice);
            break;
        case T::cfPortfolio:
            w.dbl("PurchasePrice", dr.cfSellerPrice);
            w.date("PurchaseDate", dr.cfSellerPurchaseDate);
            w.dbl("CurrentValue", dr.cfSellerCurrentValue);
            break;
        case T::cfDiscount:
            w.dbl("DiscountPrice", dr.cfAcquirePrice);
            w.dbl("DiscountDollars", dr.cfDiscountDollars);
            w.dbl("DiscountPercent", dr.cfDiscountPct);
            w.dbl("MarketPrice", dr.cfMarketPrice);
            break;
        case T::cfFixFlip:
            w.dbl("Price", dr.cfAcquirePrice);
            w.dbl("MarketPrice", dr.cfMarketPrice);
            w.dbl("ffEstHoldMonths", dr.ffEstHoldMonths);
            w.en("ffTaxesType", dr.ffTaxesType);
            w.dbl("ffTaxesValue", dr.ffTaxesValue);
            w.en("ffInsuranceType", dr.ffInsuranceType);
            w.dbl("ffInsuranceValue", dr.ffInsuranceValue);
            putDescAmount(w, "ffTitleEscrowSalesFees", dr.ffTitleEscrowSaleFeesRecArr);
            putDescAmount(w, "ffMarketingExpenses", dr.ffMarketingExpensesRecArr);
            putDescAmount(w, "ffAdditionalSalesFees", dr.ffAdditionalSaleFeesRecArr);
            w.dbl("ffRECommissionPct", dr.ffRECommissionPct);
            break;
        case T::cfRefinance:
        case T::cfRentVsBuy:
        case T::cfStayVsBuy:
        case T::cfSpecHome:
            viErrorMsg(QStringLiteral("SavePrice: invalid cfAnalType = ") + AnalTypeMemberName(dr.cfAnalType));
            break;
        default:
            break;
    }
}

void PutPropColumnsInTbl1(const TProperty& prop, FieldRow& row) {
    const TcfDataRec& dr = prop.DR;
    ColWriter w(row);
    PutMainPropDataInTbl1(prop, row);
    w.str("CloneDesc", dr.cfCloneDesc);
    w.integer("CloneIndex", dr.cfCloneIndex);
    PutOtherPropDataInTbl1(prop, row);
    w.en("LeaseType", dr.cfLeaseType);
    w.boolean("UseBasisPct", dr.cfUseBasisPct);
    w.dbl("Personal", dr.cfPersonal);
    w.dbl("Land", dr.cfLand);
    w.dbl("Improvements", dr.cfImprov);
    w.dbl("BldDeprecYrs", dr.cfImprovCostRecoveryYrs);
    w.dbl("PersonalDeprecYrs", dr.cfPersonalCostRecoveryYrs);
    w.dbl("InvestorTaxRate", dr.cfInvestorTaxPct);
    w.dbl("BuyerAnnualIncome", dr.cfInvestorAnnualIncome);
    w.dbl("FederalCapGainsTaxRate", dr.cfFederalCapGainsTaxRate);
    w.dbl("StateCapGainsTaxRate", dr.cfStateCapGainsTaxRate);
    w.dbl("CostRecRecaptureRate", dr.cfCostRecRecaptureRate);
    w.en("InvestorStatus", dr.cfInvestorStatus);
    w.dbl("BankCDPct", dr.cfBankCDPct);
    w.dbl("MutualFundPct", dr.cfMutualFundPct);
    w.dbl("CostToSellPct", dr.cfCostToSellPct);
    putDescAmount(w, "RehabMemo", dr.ffRehabRecArr);
    putDescAmount(w, "ffTitleEscrowPurchaseFees", dr.ffOtherPurchaseCostsRecArr);
    SavePrice(prop, row);
    w.lines("CapAddFutureMemo", CapAddFutureToLines(dr.cfCapAddFutureRecArr));
    w.lines("CapAddHistoryMemo", CapAddHistoryToLines(dr.cfCapAddHistoryRecArr));
    w.str("PropertyGrade", dr.cfPropGrade);
    w.str("LocationGrade", dr.cfLocationGrade);
    w.en("UseFutureValue", dr.cfUseFutureValue);
    w.en("FutureValuePopulate", dr.cfFutureValuePopulate);
    w.dbl("NpvDiscountRate", dr.cfNpvDiscountRate);
    w.dbl("MIrrFinanceRate", dr.cfMIrrFinanceRate);
    w.dbl("MIrrReinvestRate", dr.cfMIrrReinvestRate);
    if (dr.cfAnalType != TcfAnalType::cfFixFlip) putDescAmount(w, "ffAdditionalSalesFees", dr.ffAdditionalSaleFeesRecArr);
    w.dbl("BasisAdjTotal", dr.cfBasisAdjTotal);
    w.lines("BasisAdjMemo", BasisAdjToLines(dr.cfBasisAdjRecArr));
    w.dbl("FutureValue1", prop.FV.cfFutureValue1);
    w.dbl("FutureValue2", prop.FV.cfFutureValue2);
    w.dbl("FutureValue3", prop.FV.cfFutureValue3);
    w.dbl("FutureValue4", prop.FV.cfFutureValue4);
    const TIncomeRec& ir = prop.IR;
    w.dbl("EstGSI", ir.cfEstGSI);
    w.dbl("EstVacancyPct", ir.cfEstVacancyPct);
    w.dbl("EstOIncome", ir.cfEstOIncome);
    w.dbl("EstOIncomeEscalator", ir.cfEstOIncomeEscPct);
    w.dbl("xFutureOIncomeEscalator", ir.cfItmOIncomeEscPct);
    w.dbl("ItemizedRentEscalator", ir.cfUnitMixHighestMonthNumGsiEscalator);
    w.dbl("EstimatedRentEscalator", ir.cfEstRentEscPct);
    w.boolean("UseItemizedIncome", ir.cfUseItemizedIncome);
    w.en("UseResIncMonthYear", ir.cfUseResIncMonthYear);
    w.en("UseComIncMonthYear", ir.cfUseComIncMonthYear);
    const bool commercial = dr.cfPropType == TcfPropType::cfCommercial;
    const bool residential = dr.cfPropType == TcfPropType::cfSingleFamily || dr.cfPropType == TcfPropType::cfMultiFamily;
    if (commercial || residential) {
        StringList month;
        MoveUnitMixMonthDataRecToSL(prop, month);
        w.lines(commercial ? "ComUnitMix" : "ResUnitMix", prop.UnitMixRowSL);
        w.lines(commercial ? "ComMonthDataSL" : "ResMonthDataSL", month);
    }
    w.lines("VacancySL", prop.VacancyDescSL);
    w.lines("OtherIncomeMemo", OtherIncomeToLines(ir.cfOtherIncomeDescArr, prop.OIRA));
    const TExpenseDefRec& er = prop.ER;
    w.en("UseExpMonthYear", er.cfUseExpMonthYear);
    w.en("UseEstExpensesAs", er.cfUseEstExpensesAs);
    w.dbl("EstAnnualExpenses", er.cfEstExpenses);
    w.dbl("EstExpenseEscalator", er.cfEstExpenseEscPct);
    w.boolean("UseItemizedExpenses", er.cfUseItemizedExpenses);
    w.dbl("FutureExpenseEscalator", er.cfItmExpenseEscPct);
    w.lines("ExpenseMemo", ExpensesToLines(er, prop.ERA));
    const TRepReservesData& rrd = prop.RRD;
    // The up-front dollars are stored as whole numbers.
    w.integer("BuyerUpFrontDollars", int(std::nearbyint(rrd.BuyerUpFrontDollars)));
    w.integer("SellerUpFrontDollars", int(std::nearbyint(rrd.SellerUpFrontDollars)));
    w.en("RepResAnnualMode", rrd.AnnualMode);
    w.dbl("RepResAnnualPctGoi", rrd.AnnualPctGOI);
    w.dbl("RepResAnnualDollars", rrd.AnnualDollars);
    w.lines("RepResSL", rrd.RepResSL);
    w.integer("syPayoutMonths", dr.syPayoutMonths);
    w.integer("syHoldingMonths", dr.syHoldingMonths);
    w.str("sySponsorName", dr.sySponsorName);
    w.dbl("sySponsorInitInvPct", dr.sySponsorInitInvPct);
    w.en("sySponsorAcqFeeUse", dr.sySponsorAcqFeeUse);
    w.dbl("sySponsorAcqFeeDbl", dr.sySponsorAcqFeeDbl);
    w.dbl("sySponsorProfitSplitPct", dr.sySponsorProfitSplitPct);
    w.dbl("sySponsorAssetMtgFeePct", dr.sySponsorAssetMtgFeePct);
    w.dbl("syPreferredReturnPct", dr.syPreferredReturnPct);
    w.lines("TICSL", prop.PropSLObj.TICSL);
}

void PutMtgInTbl(FieldRow& row, const TMortgage& m) {
    ColWriter w(row);
    w.integer("prTbl1ID", int(m.mtTbl1ID));
    w.integer("MtgNumber", m.MtgNum);
    w.integer("MtgType", MtgTypeCode(m.MtgType));
    w.dbl("MtgFinancedRehabCosts", m.MtgFinancedRehabCosts);
    w.dbl("MtgLoanAmountNotInclude", m.MtgLoanAmountNotInclude);
    w.dbl("MtgDownPmtDollars", m.MtgDownPmtDollar);
    w.dbl("MtgDownPmtPct", m.MtgDownPmtPct);
    w.dbl("MtgClosingCostsDollars", m.MtgClosingCostsDollar);
    w.dbl("MtgClosingCostsPct", m.MtgClosingCostsPct);
    w.boolean("MtgClosingCostsInclude", m.MtgClosingCostsInclude);
    w.dbl("MtgInterestPct", m.MtgInterest);
    w.dbl("MtgPointsDollar", m.MtgPointsDollar);
    w.dbl("MtgPoints", m.MtgPointsPct);
    w.boolean("MtgPointsInclude", m.MtgPointsInclude);
    w.dbl("MtgDueYears", m.MtgTerm);
    w.dbl("MtgTerm", m.MtgAmortPeriod);
    w.dbl("MtgExtraPayment", m.MtgExtraPayment);
    w.dbl("MtgPMIUpFrontPct", m.MtgPMIUpFrontPct);
    w.dbl("MtgPMIUpFrontDollars", m.MtgPMIUpFrontDollar);
    w.dbl("MtgPMIMonthlyPct", m.MtgPMIMonthlyPct);
    w.dbl("MtgPMIMonthlyDollars", m.MtgPMIMonthlyDollar);
    w.boolean("SellerMtgRefinanced", m.MtgSellerRefinanced);
    w.date("SellerMtgLoanObtained", m.MtgSellerRefiLoanDate);
    w.dbl("SellerMtgBegLoanAmount", m.MtgSellerRefiLoanAmount);
    w.dbl("SellerMtgCurLoanBalance", m.MtgSellerLoanBalance);
    w.dbl("MtgArmIndex", m.MtgArmIndex);
    w.dbl("MtgArmMargin", m.MtgArmMargin);
    w.dbl("MtgArmFloor", m.MtgArmFloor);
    w.dbl("MtgArmCap", m.MtgArmCap);
    w.integer("MtgArmAdjMonth1", m.MtgArmAdjMonth1);
    w.dbl("MtgArmAdjPct1", m.MtgArmAdjPct1);
    w.integer("MtgArmAdjMonth2", m.MtgArmAdjMonth2);
    w.dbl("MtgArmAdjPct2", m.MtgArmAdjPct2);
    w.integer("MtgArmAdjMonth3", m.MtgArmAdjMonth3);
    w.dbl("MtgArmAdjPct3", m.MtgArmAdjPct3);
    w.integer("MtgArmInterestOnlyYears", m.MtgInterestOnlyMonths);
    w.integer("MtgArmFixedForYearsNum", m.MtgArmFixedYears);
    w.dbl("MtgArmFixedForYearsRate", m.MtgArmFixedYearsRate);
    w.dbl("MtgArmMinPmtStartRate", m.MtgArmMinPmtStartRate);
    w.integer("MtgArmPmtAdjustMonths", m.MtgArmPmtAdjustMonths);
    w.dbl("MtgArmPmtChangeCap", m.MtgArmPmtChangeCap);
    w.integer("MtgArmPmtRecastYears", m.MtgArmPmtRecastYears);
    w.dbl("MtgArmNegAmortCap", m.MtgArmNegAmortCapPct);
}

bool MtgRowWanted(const TMortgage& mtg) {
    const bool blankType = mtg.MtgType == TcfMtgType::FixedFullyAmortized || mtg.MtgType == TcfMtgType::NoLoan;
    return !(blankType && MtgPointsRateTermBlank(mtg));
}

namespace {

bool saveMtg(DbRow& mtTbl, int n, qint64 pr1ID, TMortgage& mtg, bool always) {
    if (pr1ID == 0) {
        viErrorMsg(QStringLiteral("cfDbPrim, PutMortgagesInProp, prTbl1Id = CNullID"));
        return false;
    }
    if (LocateMtgRow(mtTbl, pr1ID, n)) {
        if (!dbSetEditOK(mtTbl, QStringLiteral("mtTbl"))) return false;
    } else {
        if (!always && !MtgRowWanted(mtg)) return true;
        if (!dbInsert(mtTbl)) return false;
    }
    TMortgage stored = mtg;
    stored.mtTbl1ID = pr1ID;
    stored.MtgNum = n;
    PutMtgInTbl(mtTbl, stored);
    if (!dbTryPostOK(mtTbl, QStringLiteral("mtTbl"))) return false;
    stored.mtID = mtTbl.key();
    mtg.mtID = stored.mtID;
    mtg.mtTbl1ID = stored.mtTbl1ID;
    mtg.MtgNum = stored.MtgNum;
    return true;
}

}  // namespace

bool PutMtgInDB(DbRow& mtTbl, int n, qint64 pr1ID, TMortgage& mtg) { return saveMtg(mtTbl, n, pr1ID, mtg, false); }

bool MoveMtgToDB(DbRow& mtTbl, int n, qint64 pr1ID, TMortgage& mtg) { return saveMtg(mtTbl, n, pr1ID, mtg, true); }

bool PutMortgagesInProp(TProperty& prop, DbRow* mtTbl) {
    if (!mtTbl) return true;
    for (int n = 1; n <= 2; ++n)
        if (!PutMtgInDB(*mtTbl, n, prop.DR.prID1, prop.DR.cfMtgArr[n])) return false;
    return true;
}

bool PutPropAndMortgagesInDB(TAllObj& ao, DbRow& prTbl1, DbRow* mtTbl) {
    TProperty& prop = *ao.Prop;
    THeadlineResults results;
    if (CalcStoredResults(prop, results)) {
        PutHeadlineResultsInDR(prop.DR, results);
        PutCalcResultsInTbl1(results, prTbl1);
    }
    PutPropColumnsInTbl1(prop, prTbl1);
    return PutMortgagesInProp(prop, mtTbl);
}

bool UpdatePropInDB(TAllObj& ao, SqliteDb& db) {
    if (!ao.Prop || db.isReadOnlyMarked() || PropIsMarkedUnreadable(*ao.Prop)) return false;
    TProperty& prop = *ao.Prop;
    if (prop.DR.prID1 == 0) return false;
    PropGlobalsGuard guard;
    // The bundle's own arrays follow the page shown.
    if (ao.AR && ao.YAR) CalcAO(ao);

    // Edits of the property (results, loan keys) are kept only when the change is committed.
    const TcfDataRec savedDR = prop.DR;
    bool ok = false;
    {
        SqlTransaction tx(db);
        try {
            DbRow prTbl1, mtTbl;
            // A key without a row changes nothing. A failed edit or post shows its own message.
            if (tx.begun() && dbOpenSchemaTable(db, prTbl1, kPrTbl1Def) && prTbl1.loadById(prop.DR.prID1)) {
                const bool haveMt = dbOpenSchemaTable(db, mtTbl, kMtTblDef);
                ok = dbSetEditOK(prTbl1, QStringLiteral("prTbl1")) &&
                     PutPropAndMortgagesInDB(ao, prTbl1, haveMt ? &mtTbl : nullptr) &&
                     dbTryPostOK(prTbl1, QStringLiteral("prTbl1")) && tx.commit();
            }
        } catch (const std::exception& e) {
            ok = false;
            viErrorMsg(QStringLiteral("UpdatePropInDB: ") + QString::fromUtf8(e.what()));
        }
        if (!ok) tx.rollback();
    }
    if (!ok) prop.DR = savedDR;
    return ok;
}
