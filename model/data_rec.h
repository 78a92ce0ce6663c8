#pragma once
// TcfDataRec: the core record of one property: every stored input that is not
// income, expense, reserve or list data, the two mortgages, and the headline
// results stored back with the property. Money in US dollars; percent fields
// hold percents (7.5 means 7.5 %); dates are day counts from 30 December
// 1899 as doubles, 0 meaning blank.
//
// A default-constructed record is the cleared record: every field zero, false
// or empty, except cfRoundDollars and cfUseBasisPct (on), cfUseFutureValue
// (cfUseSAppreciation) and both mortgages' MtgType (NoLoan).

#include "model/checked_array.h"
#include "model/desc_amount.h"
#include "model/mortgage_record.h"
#include "model/property_enums.h"

#include <QString>

#include <cstdint>

inline constexpr int BasisAdjRowCount = 6;
inline constexpr int CapAddRowCount = 12;

// One basis adjustment (rows 1 to 6).
struct TcfBasisAdjRec {
    QString Desc;
    double Amount = 0;

    bool operator==(const TcfBasisAdjRec&) const = default;
};

// One planned capital addition (rows 1 to 12).
struct TcfCapAddFutureRec {
    int32_t cfCapAddMonth = 0;  // projection month of the addition
    QString cfCapAddDesc;
    double cfCapAddAmount = 0;
    double cfCapAddPeriod = 0;  // recovery period, years

    bool operator==(const TcfCapAddFutureRec&) const = default;
};

// One past capital addition of an owned property (rows 1 to 12).
struct TcfCapAddHistoryRec {
    double cfCapAddDate = 0;  // when the addition was made
    QString cfCapAddDesc;
    double cfCapAddAmount = 0;
    double cfCapAddPeriod = 0;  // recovery period, years

    bool operator==(const TcfCapAddHistoryRec&) const = default;
};

using TcfBasisAdjRecArr = TCheckedArr<TcfBasisAdjRec, 1, BasisAdjRowCount, TArrKind::BasisAdj>;
using TcfCapAddFutureRecArr = TCheckedArr<TcfCapAddFutureRec, 1, CapAddRowCount, TArrKind::CapAdd>;
using TcfCapAddHistoryRecArr = TCheckedArr<TcfCapAddHistoryRec, 1, CapAddRowCount, TArrKind::CapAdd>;
// Mortgages 1 and 2.
using TcfMtgArr = TCheckedArr<TMortgage, 1, 2, TArrKind::Mtg>;

struct TcfDataRec {
    int32_t prID1 = 0;
    TcfPropType cfPropType = TcfPropType::cfObsResidential;
    TcfAnalType cfAnalType = TcfAnalType::cfPurchase;
    bool cf100PctDown = false;
    bool cfRoundDollars = true;
    double cfBuyerPrice = 0;        // cfPurchase, cfQuickAnalysis
    double cfAcquirePrice = 0;      // the price paid: cfDiscount, cfFixFlip
    double cfDiscountDollars = 0;
    double cfDiscountPct = 0;
    double cfMarketPrice = 0;       // cfDiscount; after the work for cfFixFlip
    double cfSellerPrice = 0;       // the price the owner paid (cfPortfolio)
    double cfSellerPurchaseDate = 0;
    double cfSellerCurrentValue = 0;
    TcfMtgArr cfMtgArr;
    QString cfAddress;
    QString cfCSZ;
    QString cfPropDesc;
    QString cfCloneDesc;
    int32_t cfCloneIndex = 0;
    double cfIRR = 0;
    double cfMIRR = 0;
    double cfNPV = 0;
    double cfCapRate = 0;
    double cfGRM = 0;
    double cfCashFlow = 0;
    double cfCashOnCash = 0;
    bool cfAnalHidesTaxes = false;
    int64_t cfPersonID = 0;
    int64_t cfKeywordID = 0;
    TLease cfLeaseType = TLease::cfOtherLease;
    double cfParking = 0;
    double cfYearBuilt = 0;
    double cfOccupancy = 0;
    double cfGasMeters = 0;
    double cfElectricMeters = 0;
    double cfNumUnits = 0;  // also the multiplier of per-unit estimated expenses
    double cfSqFt = 0;
    double cfBuildings = 0;
    QString cfLandArea;
    QString cfZoning;
    QString cfRoof;
    double cfStories = 0;
    QString cfPropGrade;
    QString cfLocationGrade;
    TUseFutureValue cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
    TFutureValuePopulate cfFutureValuePopulate = TFutureValuePopulate::AutoPopulate;
    double ffEstHoldMonths = 0;
    TdaDescAmountRecArr ffRehabRecArr;
    double ffRehabTotal = 0;
    double ffOtherPurchaseCostsTotal = 0;
    TdaDescAmountRecArr ffOtherPurchaseCostsRecArr;
    TcfAnnualMonthlyPctPurchasePrice ffTaxesType = TcfAnnualMonthlyPctPurchasePrice::FixFlipAsAnnualDollars;
    double ffTaxesValue = 0;
    TcfAnnualMonthlyPctPurchasePrice ffInsuranceType = TcfAnnualMonthlyPctPurchasePrice::FixFlipAsAnnualDollars;
    double ffInsuranceValue = 0;
    TdaDescAmountRecArr ffMarketingExpensesRecArr;
    double ffMarketingExpensesTotal = 0;
    TdaDescAmountRecArr ffTitleEscrowSaleFeesRecArr;
    double ffTitleEscrowSaleFeesTotal = 0;
    double ffRECommissionPct = 0;
    TdaDescAmountRecArr ffAdditionalSaleFeesRecArr;
    double ffAdditionalSaleFeesTotal = 0;
    bool cfUseBasisPct = true;  // land, personal and improvements are percents of the basis
    double cfLand = 0;
    double cfPersonal = 0;
    double cfImprov = 0;
    TcfBasisAdjRecArr cfBasisAdjRecArr;
    double cfBasisAdjTotal = 0;
    TInvestorStatus cfInvestorStatus = TInvestorStatus::PassiveInvestor;
    double cfInvestorTaxPct = 0;
    double cfInvestorAnnualIncome = 0;
    double cfFederalCapGainsTaxRate = 0;
    double cfStateCapGainsTaxRate = 0;
    double cfCostRecRecaptureRate = 0;
    double cfImprovCostRecoveryYrs = 0;
    double cfPersonalCostRecoveryYrs = 0;
    double cfBankCDPct = 0;
    double cfMutualFundPct = 0;
    double cfReleasedSavingsPct = 0;
    double cfReleasedSavingsAmount = 0;  // released each month
    double cfReleasedEquityAmount = 0;   // released once, at the start
    TprApplyTo cfReleasedSavingsApplyTo = TprApplyTo::ApplyToNothing;
    TprApplyTo cfReleasedEquityApplyTo = TprApplyTo::ApplyToNothing;
    double cfCostToSellPct = 0;
    TcfCapAddFutureRecArr cfCapAddFutureRecArr;
    TcfCapAddHistoryRecArr cfCapAddHistoryRecArr;
    double cfNpvDiscountRate = 0;
    double cfMIrrFinanceRate = 0;
    double cfMIrrReinvestRate = 0;
    QString sySponsorName;
    TsySponsorAcqFeeUse sySponsorAcqFeeUse = TsySponsorAcqFeeUse::syUseDollars;
    double sySponsorAcqFeeDbl = 0;
    double sySponsorProfitSplitPct = 0;
    double sySponsorAssetMtgFeePct = 0;
    double sySponsorInitInvPct = 0;
    int32_t syPayoutMonths = 0;
    int32_t syHoldingMonths = 0;
    double syPreferredReturnPct = 0;

    bool operator==(const TcfDataRec&) const = default;
};

// Clears the record to its defaults (above) and sets TprVars.SelectedAnalType
// to cfPurchase.
void ClearDataRec(TcfDataRec& dr);

// ---------------------------------------------------------------------------
// Fields and labels

bool Get100PctDownFromDR(const TcfDataRec& dr);
// "Initial Investment  100% Down" (two blanks) when cf100PctDown, else "Initial Investment".
QString GetInitialInvestmentLabelFromDR(const TcfDataRec& dr);
QString GetInitialInvestmentLabelUpperFromDR(const TcfDataRec& dr);
// "Appreciation" (both appreciation methods), "Cap Rate", "Gross Rent Multiplier".
QString GetFutureValueMethodStr(const TcfDataRec& dr);
// "%" for both appreciation methods and the cap rate, empty for the gross rent multiplier.
QString GetFutureValueUnitStr(const TcfDataRec& dr);

// ---------------------------------------------------------------------------
// Prices by analysis type. Refinance, Rent vs. Buy, Stay vs. Buy and Spec
// Home have no price fields: their accessors show the under-construction
// message ("GetAcquirePriceFromDRDbl, cfRefinance") and give 0 or the default
// text; any other type gives 0 or the default text without a message.

// cfBuyerPrice (Purchase and Hold, Quick Analysis), cfSellerPrice (Existing
// Portfolio), cfAcquirePrice (Discounted Purchase, Fix and Flip).
double GetAcquirePriceFromDRDbl(const TcfDataRec& dr);
// "Purchase Price", "Original Purchase Price" (Existing Portfolio), "Discounted
// Price"; default "?? GetAcquirePriceStrFromDR".
QString GetAcquirePriceStrFromDR(const TcfDataRec& dr);
// cfBuyerPrice, cfSellerCurrentValue (Existing Portfolio), cfMarketPrice.
double GetMarketPriceFromDRDbl(const TcfDataRec& dr);
// "Purchase Price", "Current Value", "Market Price", "Projected Market Price";
// default "GetMarketPriceFromDRStr".
QString GetMarketPriceFromDRStr(const TcfDataRec& dr);

// The starting value of the appreciated price, the future values and the gross
// equity at purchase: as GetMarketPriceFromDRDbl for the five types in use;
// any other type reports "GetMarketPriceOrCurrentValueDblFromDR, Invalid
// cfAnalType" and gives 0.
double GetMarketPriceOrCurrentValueDblFromDR(const TcfDataRec& dr);
// Stores into the field that GetMarketPriceOrCurrentValueDblFromDR reads; any
// other type reports "PutMarketPriceorCurrentValueInDR, Invalid cfAnalType".
void PutMarketPriceorCurrentValueInDR(TcfDataRec& dr, double value);
// The labels of GetMarketPriceFromDRStr for the five types in use; default
// "GetMarketPriceOrCurrentValueStrFromDR", no message.
QString GetMarketPriceOrCurrentValueStrFromDR(const TcfDataRec& dr);
// Exactly "Purchase Price", "Projected Market Price", "Market Price" or "Current Value".
bool IsMarketPriceOrCurrentValueStr(const QString& text);
