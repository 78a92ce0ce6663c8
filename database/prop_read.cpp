#include "database/prop_read.h"

#include "common/messages.h"
#include "common/money_texts.h"
#include "common/numeric.h"
#include "common/words.h"
#include "database/field_access.h"
#include "database/prop_lines.h"
#include "database/schema_defs.h"
#include "database/sql_builders.h"
#include "model/calendar.h"
#include "model/income_month.h"
#include "model/mortgage_amounts.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"

#include <QSet>

#include <exception>

namespace {

QSet<const TProperty*>& unreadableProps() {
    static QSet<const TProperty*> props;
    return props;
}

// Typed reads of one row; a missing column reads as the type's empty value.
class ColReader {
public:
    explicit ColReader(FieldRow& row) : m_row(row) {}

    double dbl(const char* column, bool roundDollars = false) {
        double v = 0;
        dbGetPutDbl(dbGet, m_row, QString::fromLatin1(column), v);
        return roundDollars ? maRoundDollars(v) : v;
    }
    int integer(const char* column) {
        int v = 0;
        dbGetPutInt(dbGet, m_row, QString::fromLatin1(column), v);
        return v;
    }
    bool boolean(const char* column) {
        bool v = false;
        dbGetPutBool(dbGet, m_row, QString::fromLatin1(column), v);
        return v;
    }
    QString str(const char* column) {
        QString v;
        dbGetPutStr(dbGet, m_row, QString::fromLatin1(column), v);
        return v;
    }
    double date(const char* column) {
        double v = 0;
        dbGetPutDateTime(dbGet, m_row, QString::fromLatin1(column), v);
        return v;
    }
    void lines(const char* column, StringList& list) { dbGetMemoSL(m_row, QString::fromLatin1(column), list); }
    StringList lines(const char* column) {
        StringList list;
        lines(column, list);
        return list;
    }
    bool has(const char* column) const { return m_row.fieldIndex(QString::fromLatin1(column)) >= 0; }

    template <typename E>
    E en(const char* column) {
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(integer(column)));
    }

private:
    FieldRow& m_row;
};

void readDescAmount(ColReader& rd, const char* column, TdaDescAmountRecArr& rows, double& total) {
    DescAmountArrFromLines(rd.lines(column), rows, total);
}

void readColumns(TProperty& prop, FieldRow& row) {
    ColReader rd(row);
    TcfDataRec& dr = prop.DR;
    // 2, 3: the key, then the rounding option that governs every r$ below.
    int key = 0;
    dbGetPutID(dbGet, row, QStringLiteral("pr1ID"), key);
    dr.prID1 = key;
    dr.cfRoundDollars = rd.boolean("RoundDollars");
    stRoundDollars = dr.cfRoundDollars;
    // 4
    dr.cfAddress = rd.str("Address");
    dr.cfCSZ = rd.str("CSZ");
    dr.cfPropDesc = rd.str("PropDesc");
    dr.cfCloneDesc = rd.str("CloneDesc");
    dr.cfCloneIndex = rd.integer("CloneIndex");
    dr.cfIRR = rd.dbl("IRRActual");
    dr.cfMIRR = rd.dbl("MIRRActual");
    dr.cfNPV = rd.dbl("NPVActual");
    dr.cfCapRate = rd.dbl("CapRateActual");
    dr.cfGRM = rd.dbl("GRMActual");
    dr.cfCashFlow = rd.dbl("CashFlowActual");
    dr.cfCashOnCash = rd.dbl("CashOnCashActual");
    // 5: the stored type goes to the main window's selection before the
    // obsolete codes are mapped.
    dr.cf100PctDown = rd.boolean("PctDown100");
    dr.cfAnalType = rd.en<TcfAnalType>("AnalysisType");
    TprVars.SelectedAnalType = dr.cfAnalType;
    if (dr.cfAnalType == TcfAnalType::cfObsListX || dr.cfAnalType == TcfAnalType::cfObsFixHold)
        dr.cfAnalType = TcfAnalType::cfPurchase;
    const TcfAnalType type = dr.cfAnalType;
    // 6
    dr.cfAnalHidesTaxes = type == TcfAnalType::cfQuickAnalysis ? true : rd.boolean("AnalHidesTaxes");
    // 7
    dr.cfPersonID = rd.integer("PersonID");
    dr.cfKeywordID = rd.integer("KeywordID");
    dr.cfLeaseType = rd.en<TLease>("LeaseType");
    dr.cfParking = rd.dbl("Parking");
    dr.cfYearBuilt = rd.dbl("YearBuilt");
    dr.cfOccupancy = rd.dbl("Occupancy");
    dr.cfGasMeters = rd.dbl("GasMeters");
    dr.cfElectricMeters = rd.dbl("ElectricMeters");
    dr.cfBuildings = rd.dbl("Buildings");
    dr.cfNumUnits = rd.dbl("NumUnits");
    // 8
    dr.cfPropType = rd.en<TcfPropType>("PropType");
    if (dr.cfPropType == TcfPropType::cfObsResidential)
        dr.cfPropType = dr.cfNumUnits == 1 ? TcfPropType::cfSingleFamily : TcfPropType::cfMultiFamily;
    // 9
    dr.cfSqFt = rd.dbl("SqFt");
    dr.cfLandArea = rd.str("LandArea");
    dr.cfZoning = rd.str("Zoning");
    dr.cfRoof = rd.str("Roof");
    dr.cfStories = stFmtStrToDbl(rd.str("Stories"));
    // 10
    dr.cfUseBasisPct = rd.boolean("UseBasisPct");
    dr.cfPersonal = rd.dbl("Personal");
    dr.cfLand = rd.dbl("Land");
    dr.cfImprov = rd.dbl("Improvements");
    dr.cfImprovCostRecoveryYrs = rd.dbl("BldDeprecYrs");
    dr.cfPersonalCostRecoveryYrs = rd.dbl("PersonalDeprecYrs");
    dr.cfInvestorTaxPct = rd.dbl("InvestorTaxRate");
    dr.cfInvestorAnnualIncome = rd.dbl("BuyerAnnualIncome", true);
    dr.cfFederalCapGainsTaxRate = rd.dbl("FederalCapGainsTaxRate");
    dr.cfStateCapGainsTaxRate = rd.dbl("StateCapGainsTaxRate");
    dr.cfCostRecRecaptureRate = rd.dbl("CostRecRecaptureRate");
    dr.cfInvestorStatus = rd.en<TInvestorStatus>("InvestorStatus");
    dr.cfBankCDPct = rd.dbl("BankCDPct");
    dr.cfMutualFundPct = rd.dbl("MutualFundPct");
    dr.cfCostToSellPct = rd.dbl("CostToSellPct");
    // 11: the price of a buyer or an owner.
    if (type != TcfAnalType::cfNoAnalType) {
        if (AnalTypeIsBuyer(type)) {
            dr.cfBuyerPrice = rd.dbl("Price", true);
            dr.cfSellerPrice = 0;
            dr.cfSellerPurchaseDate = 0;
            dr.cfSellerCurrentValue = 0;
        } else {
            dr.cfSellerPrice = rd.dbl("PurchasePrice", true);
            dr.cfSellerPurchaseDate = rd.date("PurchaseDate");
            dr.cfSellerCurrentValue = rd.dbl("CurrentValue", true);
            dr.cfBuyerPrice = 0;
        }
    }
    // 12
    dr.cfPropGrade = rd.str("PropertyGrade");
    dr.cfLocationGrade = rd.str("LocationGrade");
    rd.lines("AmenitiesMemo", prop.PropSLObj.AmenitiesSL);
    rd.lines("PrivateNotesMemo", prop.PropSLObj.PrivateNotesSL);
    dr.cfNpvDiscountRate = rd.dbl("NpvDiscountRate");
    dr.cfMIrrFinanceRate = rd.dbl("MIrrFinanceRate");
    dr.cfMIrrReinvestRate = rd.dbl("MIrrReinvestRate");
    // 13
    readDescAmount(rd, "RehabMemo", dr.ffRehabRecArr, dr.ffRehabTotal);
    readDescAmount(rd, "ffTitleEscrowPurchaseFees", dr.ffOtherPurchaseCostsRecArr, dr.ffOtherPurchaseCostsTotal);
    readDescAmount(rd, "ffAdditionalSalesFees", dr.ffAdditionalSaleFeesRecArr, dr.ffAdditionalSaleFeesTotal);
    BasisAdjFromLines(rd.lines("BasisAdjMemo"), dr.cfBasisAdjRecArr, dr.cfBasisAdjTotal);
    CapAddFutureFromLines(rd.lines("CapAddFutureMemo"), dr.cfCapAddFutureRecArr);
    CapAddHistoryFromLines(rd.lines("CapAddHistoryMemo"), dr.cfCapAddHistoryRecArr);
    // 14: the unit mix of the property's type.
    if (dr.cfPropType == TcfPropType::cfCommercial) {
        rd.lines("ComUnitMix", prop.UnitMixRowSL);
        MoveSLToUnitMixMonthDataRec(prop, rd.lines("ComMonthDataSL"));
    } else if (dr.cfPropType == TcfPropType::cfSingleFamily || dr.cfPropType == TcfPropType::cfMultiFamily) {
        rd.lines("ResUnitMix", prop.UnitMixRowSL);
        CleanResMixRowSL(prop.UnitMixRowSL);
        MoveSLToUnitMixMonthDataRec(prop, rd.lines("ResMonthDataSL"));
    }
    // 15
    dr.cfUseFutureValue = rd.en<TUseFutureValue>("UseFutureValue");
    dr.cfFutureValuePopulate = rd.en<TFutureValuePopulate>("FutureValuePopulate");
    prop.FV.cfFutureValue1 = rd.dbl("FutureValue1");
    prop.FV.cfFutureValue2 = rd.dbl("FutureValue2");
    prop.FV.cfFutureValue3 = rd.dbl("FutureValue3");
    prop.FV.cfFutureValue4 = rd.dbl("FutureValue4");
    // 16
    rd.lines("VacancySL", prop.VacancyDescSL);
    FixVacancyDescSL(prop);
    // 17
    TIncomeRec& ir = prop.IR;
    ir.cfUseItemizedIncome = rd.boolean("UseItemizedIncome");
    ir.cfUseResIncMonthYear = rd.en<TcfUseMonthYear>("UseResIncMonthYear");
    ir.cfUseComIncMonthYear = rd.en<TcfUseMonthYear>("UseComIncMonthYear");
    ir.cfEstGSI = rd.dbl("EstGSI", true);
    ir.cfEstVacancyPct = rd.dbl("EstVacancyPct");
    ir.cfEstOIncome = rd.dbl("EstOIncome", true);
    ir.cfEstOIncomeEscPct = rd.dbl("EstOIncomeEscalator");
    ir.cfItmOIncomeEscPct = rd.dbl("xFutureOIncomeEscalator");
    ir.cfEstRentEscPct = rd.dbl("EstimatedRentEscalator");
    ir.cfUnitMixHighestMonthNumGsiEscalator = rd.dbl("ItemizedRentEscalator");
    // 18
    OtherIncomeFromLines(rd.lines("OtherIncomeMemo"), ir.cfOtherIncomeDescArr, prop.OIRA);
    prop.ER = TExpenseDefRec{};
    prop.ERA = TExpenseYearsArr{};
    TExpenseDefRec& er = prop.ER;
    er.cfUseItemizedExpenses = rd.boolean("UseItemizedExpenses");
    er.cfUseExpMonthYear = rd.en<TcfUseMonthYear>("UseExpMonthYear");
    er.cfUseEstExpensesAs = rd.en<TUseEstExpensesAs>("UseEstExpensesAs");
    er.cfEstExpenses = rd.dbl("EstAnnualExpenses");
    er.cfEstExpenseEscPct = rd.dbl("EstExpenseEscalator");
    er.cfItmExpenseEscPct = rd.dbl("FutureExpenseEscalator");
    ExpensesFromLines(rd.lines("ExpenseMemo"), er, prop.ERA);
    // 19
    if (type == TcfAnalType::cfDiscount) {
        dr.cfAcquirePrice = rd.dbl("DiscountPrice", true);
        dr.cfDiscountDollars = rd.dbl("DiscountDollars", true);
        dr.cfDiscountPct = rd.dbl("DiscountPercent");
        dr.cfMarketPrice = rd.dbl("MarketPrice", true);
    }
    // 20
    if (type == TcfAnalType::cfFixFlip) {
        using K = TcfAnnualMonthlyPctPurchasePrice;
        dr.cfAcquirePrice = rd.dbl("Price", true);
        dr.cfMarketPrice = rd.dbl("MarketPrice", true);
        dr.ffEstHoldMonths = rd.dbl("ffEstHoldMonths");
        dr.ffTaxesType = rd.en<K>("ffTaxesType");
        dr.ffTaxesValue = rd.dbl("ffTaxesValue", dr.ffTaxesType == K::FixFlipAsAnnualDollars ||
                                                     dr.ffTaxesType == K::FixFlipAsMonthlyDollars);
        dr.ffInsuranceType = rd.en<K>("ffInsuranceType");
        dr.ffInsuranceValue = rd.dbl("ffInsuranceValue", dr.ffInsuranceType == K::FixFlipAsMonthlyDollars);
        readDescAmount(rd, "ffTitleEscrowSalesFees", dr.ffTitleEscrowSaleFeesRecArr, dr.ffTitleEscrowSaleFeesTotal);
        readDescAmount(rd, "ffAdditionalSalesFees", dr.ffAdditionalSaleFeesRecArr, dr.ffAdditionalSaleFeesTotal);
        readDescAmount(rd, "ffMarketingExpenses", dr.ffMarketingExpensesRecArr, dr.ffMarketingExpensesTotal);
        dr.ffRECommissionPct = rd.dbl("ffRECommissionPct");
    }
    // 21
    TRepReservesData& rrd = prop.RRD;
    rrd.BuyerUpFrontDollars = rd.dbl("BuyerUpFrontDollars", true);
    rrd.SellerUpFrontDollars = rd.dbl("SellerUpFrontDollars", true);
    rrd.AnnualMode = rd.en<TRepResAnnualMode>("RepResAnnualMode");
    rrd.AnnualPctGOI = rd.dbl("RepResAnnualPctGoi");
    rrd.AnnualDollars = rd.dbl("RepResAnnualDollars", true);
    rd.lines("RepResSL", rrd.RepResSL);
    // 22
    dr.syPayoutMonths = rd.integer("syPayoutMonths");
    dr.syHoldingMonths = rd.integer("syHoldingMonths");
    dr.sySponsorName = rd.str("sySponsorName");
    dr.sySponsorInitInvPct = rd.dbl("sySponsorInitInvPct");
    dr.sySponsorAcqFeeUse = rd.en<TsySponsorAcqFeeUse>("sySponsorAcqFeeUse");
    dr.sySponsorAcqFeeDbl = rd.dbl("sySponsorAcqFeeDbl");
    dr.sySponsorProfitSplitPct = rd.dbl("sySponsorProfitSplitPct");
    dr.sySponsorAssetMtgFeePct = rd.dbl("sySponsorAssetMtgFeePct");
    dr.syPreferredReturnPct = rd.dbl("syPreferredReturnPct");
    rd.lines("TICSL", prop.PropSLObj.TICSL);
}

}  // namespace

bool PropIsMarkedUnreadable(const TProperty& prop) { return unreadableProps().contains(&prop); }

void MarkPropUnreadable(const TProperty& prop, bool unreadable) {
    if (unreadable)
        unreadableProps().insert(&prop);
    else
        unreadableProps().remove(&prop);
}

void FixVacancyDescSL(TProperty& prop) {
    StringList& sl = prop.VacancyDescSL;
    if (sl.isEmpty()) {
        for (const char* text : {"Vacant", "Loss to Lease", "Concessions", "Delinquency", "Non-Revenue", "Other Vacancy"})
            sl.add(QString::fromLatin1(text));
        return;
    }
    while (sl.count() < 6) sl.add(QStringLiteral("Other Vacancy"));
    while (sl.count() > 6) sl.removeAt(sl.count() - 1);
}

bool GetPropFromTbl1(TProperty& prop, FieldRow& row) {
    bool ok = true;
    try {
        readColumns(prop, row);
    } catch (const std::exception&) {
        ok = false;
    } catch (...) {
        ok = false;
    }
    if (!ok) viExceptionMsg(QStringLiteral("Error reading prTbl1.;;This data may be invalid.;;Consider deleting the property."));
    return ok;
}

void GetMtgFromTbl(const FieldRow& constRow, TMortgage& mtg, TcfAnalType analType) {
    FieldRow& row = const_cast<FieldRow&>(constRow);
    ColReader rd(row);
    int key = 0;
    dbGetPutID(dbGet, row, QStringLiteral("mtID"), key);
    mtg.mtID = key;
    mtg.mtTbl1ID = rd.integer("prTbl1ID");
    mtg.MtgNum = rd.integer("MtgNumber");
    mtg.MtgType = MtgTypeFromCode(rd.integer("MtgType"));
    mtg.MtgFinancedRehabCosts = rd.dbl("MtgFinancedRehabCosts");
    mtg.MtgLoanAmountNotInclude = rd.dbl("MtgLoanAmountNotInclude");
    mtg.MtgDownPmtDollar = rd.dbl("MtgDownPmtDollars");
    mtg.MtgDownPmtPct = rd.dbl("MtgDownPmtPct");
    mtg.MtgClosingCostsDollar = rd.dbl("MtgClosingCostsDollars");
    mtg.MtgClosingCostsPct = rd.dbl("MtgClosingCostsPct");
    mtg.MtgClosingCostsInclude = rd.boolean("MtgClosingCostsInclude");
    mtg.MtgInterest = rd.dbl("MtgInterestPct");
    mtg.MtgPointsDollar = rd.dbl("MtgPointsDollar");
    mtg.MtgPointsPct = rd.dbl("MtgPoints");
    mtg.MtgPointsInclude = rd.boolean("MtgPointsInclude");
    mtg.MtgTerm = rd.dbl("MtgDueYears");
    mtg.MtgAmortPeriod = rd.dbl("MtgTerm");
    mtg.MtgExtraPayment = rd.dbl("MtgExtraPayment", true);
    mtg.MtgPMIUpFrontPct = rd.dbl("MtgPMIUpFrontPct");
    mtg.MtgPMIUpFrontDollar = rd.dbl("MtgPMIUpFrontDollars", true);
    mtg.MtgPMIMonthlyPct = rd.dbl("MtgPMIMonthlyPct");
    mtg.MtgPMIMonthlyDollar = rd.dbl("MtgPMIMonthlyDollars");
    mtg.MtgSellerRefinanced = rd.boolean("SellerMtgRefinanced");
    mtg.MtgSellerRefiLoanDate = rd.date("SellerMtgLoanObtained");
    mtg.MtgSellerRefiLoanAmount = rd.dbl("SellerMtgBegLoanAmount", true);
    mtg.MtgSellerLoanBalance = rd.dbl("SellerMtgCurLoanBalance", true);
    mtg.MtgArmIndex = rd.dbl("MtgArmIndex");
    mtg.MtgArmMargin = rd.dbl("MtgArmMargin");
    mtg.MtgArmFloor = rd.dbl("MtgArmFloor");
    mtg.MtgArmCap = rd.dbl("MtgArmCap");
    mtg.MtgArmAdjMonth1 = rd.integer("MtgArmAdjMonth1");
    mtg.MtgArmAdjPct1 = rd.dbl("MtgArmAdjPct1");
    mtg.MtgArmAdjMonth2 = rd.integer("MtgArmAdjMonth2");
    mtg.MtgArmAdjPct2 = rd.dbl("MtgArmAdjPct2");
    mtg.MtgArmAdjMonth3 = rd.integer("MtgArmAdjMonth3");
    mtg.MtgArmAdjPct3 = rd.dbl("MtgArmAdjPct3");
    mtg.MtgInterestOnlyMonths = rd.integer("MtgArmInterestOnlyYears");
    mtg.MtgArmFixedYears = rd.integer("MtgArmFixedForYearsNum");
    mtg.MtgArmFixedYearsRate = rd.dbl("MtgArmFixedForYearsRate");
    mtg.MtgArmMinPmtStartRate = rd.dbl("MtgArmMinPmtStartRate");
    mtg.MtgArmPmtAdjustMonths = rd.integer("MtgArmPmtAdjustMonths");
    mtg.MtgArmPmtChangeCap = rd.dbl("MtgArmPmtChangeCap");
    mtg.MtgArmPmtRecastYears = rd.integer("MtgArmPmtRecastYears");
    mtg.MtgArmNegAmortCapPct = rd.dbl("MtgArmNegAmortCap");
    // The term check: a term outside 0.05 .. the amortization period becomes the period.
    if (mtg.MtgType != TcfMtgType::FixedInterestOnly && mtg.MtgType != TcfMtgType::FixedInterestToAccrue &&
        !(mtg.MtgTerm >= 0.05 && mtg.MtgTerm <= mtg.MtgAmortPeriod))
        mtg.MtgTerm = mtg.MtgAmortPeriod;
    if (AnalTypeIsBuyer(analType)) {
        mtg.MtgSellerRefinanced = false;
        mtg.MtgSellerRefiLoanDate = 0;
        mtg.MtgSellerRefiLoanAmount = 0;
        mtg.MtgSellerLoanBalance = 0;
    } else {
        mtg.MtgExtraPayment = 0;
        mtg.MtgPMIUpFrontPct = 0;
        mtg.MtgPMIUpFrontDollar = 0;
        mtg.MtgPMIMonthlyPct = 0;
        mtg.MtgPMIMonthlyDollar = 0;
    }
}

// The loan row of (pr1ID, n): of duplicates the lowest mtID.
bool LocateMtgRow(DbRow& mtTbl, qint64 pr1ID, int n) {
    if (pr1ID == 0) return false;
    dbFlushBuffers(mtTbl);
    mtTbl.select(sqWhereAndClause({sqFieldEqualsInt(QStringLiteral("prTbl1ID"), pr1ID),
                                   sqFieldEqualsInt(QStringLiteral("MtgNumber"), n)}));
    return !mtTbl.eof() && mtTbl.hasRow();
}

void GetMtgFromDB(DbRow& mtTbl, TcfAnalType analType, int n, qint64 pr1ID, TMortgage& mtg) {
    InitMtg(mtg);
    if (LocateMtgRow(mtTbl, pr1ID, n)) GetMtgFromTbl(mtTbl, mtg, analType);
}

void GetPropImageFromDB(DbRow& imTbl, TProperty& prop, int imagePos) {
    dbFlushBuffers(imTbl);
    imTbl.select(sqWhereAndClause({sqFieldEqualsInt(QStringLiteral("prTbl1ID"), prop.DR.prID1),
                                   sqFieldEqualsInt(QStringLiteral("ImagePos"), imagePos)}));
    if (prop.DR.prID1 != 0 && !imTbl.eof() && imTbl.hasRow()) {
        prop.PropImage = dbGetBlob(imTbl, QStringLiteral("Image"));
        QString desc;
        dbGetPutStr(dbGet, imTbl, QStringLiteral("ImageDesc"), desc);
        prop.ImageDesc = desc;
    } else {
        prop.PropImage.clear();
        prop.ImageDesc.clear();
    }
}

bool GetPropFromDB(TProperty& prop, DbRow& prTbl1, DbRow* mtTbl, DbRow* imTbl) {
    prop.Initialize();
    prTbl1.refresh();
    if (!GetPropFromTbl1(prop, prTbl1)) {
        // Nothing half-read may be saved over the good row.
        prop.Initialize();
        MarkPropUnreadable(prop, true);
        return false;
    }
    MarkPropUnreadable(prop, false);
    prop.DR.cfOccupancy = GetOccupancyPctMonth1(prop);
    if (mtTbl) {
        for (int n = 1; n <= 2; ++n)
            GetMtgFromDB(*mtTbl, prop.DR.cfAnalType, n, prop.DR.prID1, prop.DR.cfMtgArr[n]);
    }
    if (imTbl) GetPropImageFromDB(*imTbl, prop, 0);
    InvalidateMixCalcGSI(prop);
    return true;
}

bool GetPropFromDB(TProperty& prop, SqliteDb& db, qint64 pr1ID) {
    DbRow prTbl1, mtTbl, imTbl;
    if (!dbOpenSchemaTable(db, prTbl1, kPrTbl1Def) || !prTbl1.loadById(pr1ID)) {
        prop.Initialize();
        return false;
    }
    const bool haveMt = dbOpenSchemaTable(db, mtTbl, kMtTblDef);
    const bool haveIm = dbOpenSchemaTable(db, imTbl, kImTblDef);
    return GetPropFromDB(prop, prTbl1, haveMt ? &mtTbl : nullptr, haveIm ? &imTbl : nullptr);
}
