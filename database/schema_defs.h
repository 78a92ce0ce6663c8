#pragma once
// The property database's schema: the seven tables with their columns in
// creation order and their indexes, as static definitions.
//
// One set of definitions serves the schema maker (database/schema_maker.h),
// the row buffers that open a table restricted to its defined columns, and the
// row maps that read and write a table's columns. The definitions are checked
// when the program is compiled (database/schema_defs.cpp): a definition error
// never reaches a running program.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <string_view>

class DbRow;
class SqliteDb;

// ---------------------------------------------------------------------------
// Column and index definitions

// The column types of the definitions (each has its SQL form, see
// FieldTypeAndLenToSqlStr in database/schema_maker.h).
enum TFieldType {
    ftString,
    ftSmallint,
    ftInteger,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftMemo,
};

// The SQL variant of a type: variable or fixed text, or the integer row key.
enum TSFieldType { dbNilField, dbVarCharField, dbCharField, dbAutoIncField };

// Index options as a set of bits (ixCaseInsensitive alone is 8; with
// ixDescending 12). Only ixDescending and ixExpression change the SQL: text
// columns compare without regard to case by their NOCASE collation.
using TIndexOptions = std::uint8_t;
inline constexpr TIndexOptions ixPrimary = 1;
inline constexpr TIndexOptions ixUnique = 2;
inline constexpr TIndexOptions ixDescending = 4;
inline constexpr TIndexOptions ixCaseInsensitive = 8;
inline constexpr TIndexOptions ixExpression = 16;
inline constexpr TIndexOptions ixNonMaintained = 32;

// Limits of a definition.
inline constexpr int dbMaxTblNameLen = 8;
inline constexpr int dbMaxFldNameLen = 64;
inline constexpr int dbMaxIdxNameLen = 64;
inline constexpr int dbMaxIdxFieldsLen = 255;
inline constexpr int dbMaxNumFields = 2000;
inline constexpr int dbMaxNumIndexes = 20;

struct dbFieldRecType {
    std::string_view FieldName;
    TFieldType FieldType = ftInteger;
    TSFieldType SFieldType = dbNilField;
    std::uint16_t FieldLength = 0;  // text columns only
    bool Nullable = false;          // blobs and memos; every column is created without NOT NULL

    QString name() const { return QString::fromLatin1(FieldName.data(), qsizetype(FieldName.size())); }
};

struct dbIndexRecType {
    std::string_view IndexName;
    std::string_view IndexFields;  // the columns joined with ";"
    TIndexOptions IndexOptions = ixCaseInsensitive;

    QString name() const { return QString::fromLatin1(IndexName.data(), qsizetype(IndexName.size())); }
    QString fields() const { return QString::fromLatin1(IndexFields.data(), qsizetype(IndexFields.size())); }
};

struct TdbTableDef {
    std::string_view TableName;
    std::span<const dbFieldRecType> FieldDefArr;
    std::span<const dbIndexRecType> IndexDefArr;

    constexpr int FieldNum() const { return int(FieldDefArr.size()); }
    constexpr int IndexNum() const { return int(IndexDefArr.size()); }
    QString name() const { return QString::fromLatin1(TableName.data(), qsizetype(TableName.size())); }
    // The column names in creation order.
    QStringList fieldNames() const;
    // The column of that name (ignoring case); nullptr when the table has none.
    const dbFieldRecType* findField(const QString& name) const;
};

// The column makers, one per column type of the schema.
constexpr dbFieldRecType dbKeyField(std::string_view name) { return {name, ftInteger, dbAutoIncField, 0, false}; }
constexpr dbFieldRecType dbIntegerField(std::string_view name) { return {name, ftInteger, dbNilField, 0, false}; }
constexpr dbFieldRecType dbFloatField(std::string_view name) { return {name, ftFloat, dbNilField, 0, false}; }
constexpr dbFieldRecType dbBooleanField(std::string_view name) { return {name, ftBoolean, dbNilField, 0, false}; }
constexpr dbFieldRecType dbDateField(std::string_view name) { return {name, ftDate, dbNilField, 0, false}; }
constexpr dbFieldRecType dbDateTimeField(std::string_view name) { return {name, ftDateTime, dbNilField, 0, false}; }
constexpr dbFieldRecType dbBlobField(std::string_view name) { return {name, ftBlob, dbNilField, 0, true}; }
constexpr dbFieldRecType dbMemoField(std::string_view name) { return {name, ftMemo, dbNilField, 0, true}; }
constexpr dbFieldRecType dbStringField(std::string_view name, std::uint16_t length) {
    return {name, ftString, dbVarCharField, length, false};
}
// An index on the columns (joined with ";"), options [ixCaseInsensitive];
// dbDescIndex: [ixDescending, ixCaseInsensitive], every column descending.
constexpr dbIndexRecType dbIndex(std::string_view name, std::string_view fields) {
    return {name, fields, ixCaseInsensitive};
}
constexpr dbIndexRecType dbDescIndex(std::string_view name, std::string_view fields) {
    return {name, fields, TIndexOptions(ixDescending | ixCaseInsensitive)};
}
// dbExprIndex: [ixExpression, ixCaseInsensitive]: a part of the list that is
// not a plain column name is an SQL expression over the table's columns,
// written into the index as it stands.
constexpr dbIndexRecType dbExprIndex(std::string_view name, std::string_view fields) {
    return {name, fields, TIndexOptions(ixExpression | ixCaseInsensitive)};
}

// ---------------------------------------------------------------------------
// The tables. Every table begins with its integer key and has the row stamps
// WhenAdded and WhenUpdated. No column is NOT NULL and none has a default.

// prTbl1: one row per property.
inline constexpr dbFieldRecType kPrTbl1Fields[] = {
    dbKeyField("pr1ID"),
    dbBooleanField("RoundDollars"),
    dbStringField("Address", 35),
    dbStringField("CapAddress", 35),
    dbStringField("CSZ", 35),
    dbStringField("PropDesc", 35),
    dbIntegerField("PersonID"),
    dbIntegerField("KeywordID"),
    dbStringField("CloneDesc", 15),
    dbIntegerField("CloneIndex"),
    dbBooleanField("PctDown100"),
    dbIntegerField("AnalysisType"),
    dbIntegerField("PropType"),
    dbIntegerField("LeaseType"),
    dbBooleanField("AnalHidesTaxes"),
    dbFloatField("IRRActual"),
    dbFloatField("MIRRActual"),
    dbFloatField("NPVActual"),
    dbFloatField("CapRateActual"),
    dbFloatField("GRMActual"),
    dbFloatField("CashFlowActual"),
    dbFloatField("CashOnCashActual"),
    dbFloatField("Price"),
    dbFloatField("PurchasePrice"),
    dbDateField("PurchaseDate"),
    dbFloatField("CurrentValue"),
    dbBooleanField("UseBasisPct"),
    dbFloatField("Personal"),
    dbFloatField("Land"),
    dbFloatField("Improvements"),
    dbFloatField("Parking"),
    dbFloatField("Occupancy"),
    dbFloatField("YearBuilt"),
    dbFloatField("GasMeters"),
    dbFloatField("ElectricMeters"),
    dbFloatField("Buildings"),
    dbFloatField("NumUnits"),
    dbFloatField("SqFt"),
    dbStringField("LandArea", 20),
    dbStringField("Zoning", 20),
    dbStringField("Roof", 20),
    dbStringField("Stories", 20),
    dbFloatField("EstGrossSchedIncome"),
    dbFloatField("ItmGrossSchedIncome"),
    dbFloatField("BldDeprecYrs"),
    dbFloatField("PersonalDeprecYrs"),
    dbFloatField("ItemizedVacancyFactor"),
    dbFloatField("InvestorTaxRate"),
    dbFloatField("BuyerAnnualIncome"),
    dbFloatField("FederalCapGainsTaxRate"),
    dbFloatField("StateCapGainsTaxRate"),
    dbFloatField("CostRecRecaptureRate"),
    dbIntegerField("InvestorStatus"),
    dbFloatField("BankCDPct"),
    dbFloatField("MutualFundPct"),
    dbFloatField("CostToSellPct"),
    dbBooleanField("PropImageSelected"),
    dbDateTimeField("WhenAdded"),
    dbDateTimeField("WhenUpdated"),
    dbStringField("PropertyGrade", 20),
    dbStringField("LocationGrade", 20),
    dbMemoField("PrivateNotesMemo"),
    dbMemoField("AmenitiesMemo"),
    dbMemoField("TICSL"),
    dbIntegerField("EquityAvilDownPmt"),
    dbBooleanField("UseExpressFutureValue"),
    dbIntegerField("UseFutureValue"),
    dbIntegerField("FutureValuePopulate"),
    dbFloatField("SellerInitLoanPoints"),
    dbBooleanField("UseSellerInitLoanPtPct"),
    dbFloatField("NpvDiscountRate"),
    dbFloatField("MIrrFinanceRate"),
    dbFloatField("MIrrReinvestRate"),
    dbFloatField("OtherCosts"),
    dbMemoField("OtherCostsMemo"),
    dbFloatField("BasisAdjTotal"),
    dbMemoField("BasisAdjMemo"),
    dbMemoField("CapAddFutureMemo"),
    dbMemoField("CapAddHistoryMemo"),
    dbFloatField("FutureValue1"),
    dbFloatField("FutureValue2"),
    dbFloatField("FutureValue3"),
    dbFloatField("FutureValue4"),
    dbBooleanField("UseItemizedIncome"),
    dbIntegerField("UseResIncMonthYear"),
    dbIntegerField("UseComIncMonthYear"),
    dbBooleanField("UseSmoothAdjustments"),
    dbFloatField("EstGSI"),
    dbFloatField("EstVacancyPct"),
    dbFloatField("EstimatedRentEscalator"),
    dbFloatField("EstOIncome"),
    dbFloatField("EstOIncomeEscalator"),
    dbFloatField("ItemizedRentEscalator"),
    dbMemoField("ResMonthDataSL"),
    dbMemoField("ResUnitMix"),
    dbMemoField("ComMonthDataSL"),
    dbMemoField("ComUnitMix"),
    dbMemoField("VacancySL"),
    dbMemoField("OtherIncomeMemo"),
    dbFloatField("xFutureOIncomeEscalator"),
    dbFloatField("EstAnnualExpenses"),
    dbIntegerField("UseEstExpensesAs"),
    dbFloatField("FutureExpenseEscalator"),
    dbFloatField("EstExpenseEscalator"),
    dbBooleanField("UseItemizedExpenses"),
    dbIntegerField("UseExpMonthYear"),
    dbMemoField("ExpenseMemo"),
    dbFloatField("DiscountPrice"),
    dbFloatField("DiscountDollars"),
    dbFloatField("DiscountPercent"),
    dbMemoField("RehabMemo"),
    dbFloatField("MarketPrice"),
    dbFloatField("ffEstHoldMonths"),
    dbMemoField("ffTitleEscrowPurchaseFees"),
    dbIntegerField("ffTaxesType"),
    dbFloatField("ffTaxesValue"),
    dbIntegerField("ffInsuranceType"),
    dbFloatField("ffInsuranceValue"),
    dbMemoField("ffTitleEscrowSalesFees"),
    dbFloatField("ffRECommissionPct"),
    dbMemoField("ffMarketingExpenses"),
    dbMemoField("ffAdditionalSalesFees"),
    dbIntegerField("RepResAnnualMode"),
    dbFloatField("RepResAnnualPctGoi"),
    dbFloatField("RepResAnnualDollars"),
    dbMemoField("RepResSL"),
    dbIntegerField("BuyerUpFrontDollars"),
    dbIntegerField("SellerUpFrontDollars"),
    dbIntegerField("syPayoutMonths"),
    dbIntegerField("syHoldingMonths"),
    dbStringField("sySponsorName", 25),
    dbFloatField("sySponsorInitInvPct"),
    dbIntegerField("sySponsorAcqFeeUse"),
    dbFloatField("sySponsorAcqFeeDbl"),
    dbFloatField("sySponsorProfitSplitPct"),
    dbFloatField("sySponsorAssetMtgFeePct"),
    dbFloatField("syPreferredReturnPct"),
    // The syndication's investor lines, apart from the co-owners of TICSL.
    dbMemoField("SyndicationSL"),
};

// mtTbl: the two loans of each property (MtgNumber 1 and 2).
inline constexpr dbFieldRecType kMtTblFields[] = {
    dbKeyField("mtID"),
    dbIntegerField("prTbl1ID"),
    dbIntegerField("MtgNumber"),
    dbIntegerField("MtgType"),
    dbFloatField("MtgFinancedRehabCosts"),
    dbFloatField("MtgLoanAmountNotInclude"),
    dbFloatField("MtgDownPmtDollars"),
    dbFloatField("MtgDownPmtPct"),
    dbFloatField("MtgClosingCostsDollars"),
    dbFloatField("MtgClosingCostsPct"),
    dbBooleanField("MtgClosingCostsInclude"),
    dbFloatField("MtgInterestPct"),
    dbFloatField("MtgPointsDollar"),
    dbFloatField("MtgPoints"),
    dbBooleanField("MtgPointsInclude"),
    dbFloatField("MtgDueYears"),
    dbFloatField("MtgTerm"),
    dbFloatField("MtgExtraPayment"),
    dbFloatField("MtgPMIUpFrontPct"),
    dbFloatField("MtgPMIUpFrontDollars"),
    dbFloatField("MtgPMIMonthlyPct"),
    dbFloatField("MtgPMIMonthlyDollars"),
    dbBooleanField("SellerMtgRefinanced"),
    dbDateField("SellerMtgLoanObtained"),
    dbFloatField("SellerMtgBegLoanAmount"),
    dbFloatField("SellerMtgPoints"),
    dbFloatField("SellerMtgTerm"),
    dbFloatField("SellerMtgAmortPeriod"),
    dbFloatField("SellerMtgCurLoanBalance"),
    dbFloatField("SellerMtgCurLoanPayment"),
    dbFloatField("SellerMtgInterest"),
    dbFloatField("MtgArmIndex"),
    dbFloatField("MtgArmMargin"),
    dbFloatField("MtgArmFloor"),
    dbFloatField("MtgArmCap"),
    dbIntegerField("MtgArmAdjMonth1"),
    dbFloatField("MtgArmAdjPct1"),
    dbIntegerField("MtgArmAdjMonth2"),
    dbFloatField("MtgArmAdjPct2"),
    dbIntegerField("MtgArmAdjMonth3"),
    dbFloatField("MtgArmAdjPct3"),
    dbIntegerField("MtgArmInterestOnlyYears"),
    dbIntegerField("MtgArmFixedForYearsNum"),
    dbFloatField("MtgArmFixedForYearsRate"),
    dbFloatField("MtgArmMinPmtStartRate"),
    dbIntegerField("MtgArmPmtAdjustMonths"),
    dbFloatField("MtgArmPmtChangeCap"),
    dbIntegerField("MtgArmPmtRecastYears"),
    dbFloatField("MtgArmNegAmortCap"),
    dbDateTimeField("WhenAdded"),
    dbDateTimeField("WhenUpdated"),
};

// imTbl: the photos of the properties; ImagePos 0 is the main picture, Image holds JPEG bytes.
inline constexpr dbFieldRecType kImTblFields[] = {
    dbKeyField("imID"),
    dbIntegerField("prTbl1ID"),
    dbIntegerField("ImagePos"),
    dbBlobField("Image"),
    dbStringField("ImageDesc", 35),
    dbDateTimeField("WhenAdded"),
    dbDateTimeField("WhenUpdated"),
};

// People: the people a property can be assigned to.
inline constexpr dbFieldRecType kPeopleFields[] = {
    dbKeyField("peID"),
    dbStringField("peName", 35),
    dbDateTimeField("WhenAdded"),
    dbDateTimeField("WhenUpdated"),
};

// Keywords: the keywords a property can be tagged with.
inline constexpr dbFieldRecType kKeywordsFields[] = {
    dbKeyField("kyID"),
    dbStringField("kyKeyword", 35),
    dbDateTimeField("WhenAdded"),
    dbDateTimeField("WhenUpdated"),
};

// Agents: the users who prepare reports (at most ten).
inline constexpr dbFieldRecType kAgentsFields[] = {
    dbKeyField("agID"),
    dbStringField("agName", 60),
    dbStringField("agPw", 15),
    dbStringField("agPwHint", 15),
    dbStringField("agNick", 8),
    dbIntegerField("agNickID"),
    dbStringField("agDesig", 60),
    dbStringField("agEmail", 60),
    dbStringField("agWeb", 60),
    dbMemoField("agAgentDataSL"),
    dbMemoField("agOfficeDataSL"),
    dbMemoField("agDisclaimerSL"),
    dbStringField("agCompany", 60),
    dbStringField("agAddr1", 60),
    dbStringField("agAddr2", 60),
    dbStringField("agStreet", 60),
    dbStringField("agCSZ", 60),
    dbStringField("agSlogan", 75),
    dbStringField("agOfficePhone", 60),
    dbStringField("agPhone", 60),
    dbStringField("agHomePhone", 60),
    dbStringField("agCellPhone", 60),
    dbStringField("agPagerNumber", 60),
    dbStringField("agFaxNumber", 60),
    dbBlobField("agPhoto"),
    dbBlobField("agLogo"),
    dbBlobField("agSignature"),
    dbDateTimeField("WhenAdded"),
    dbDateTimeField("WhenUpdated"),
};

// Fixed: one row, the data version of the file and settings kept with the data.
inline constexpr dbFieldRecType kFixedFields[] = {
    dbKeyField("fxID"),
    dbStringField("DataVersion", 6),
    dbBooleanField("UseInitialInvestment"),
    dbDateTimeField("WhenAdded"),
    dbDateTimeField("WhenUpdated"),
};

// ---------------------------------------------------------------------------
// Indexes. People, Keywords, Agents and Fixed have none beyond their keys.

// The price a row sorts by in the property list, by the row's own analysis
// type: Price for purchase (0), fix and flip (4) and quick analysis (11),
// CurrentValue for the portfolio (2), DiscountPrice for the discounted
// purchase (3); NULL for the other types. The list's query orders by this very
// expression, which is what lets it walk the price indexes below.
#define QA_LIST_PRICE                                                                                      \
    "CASE AnalysisType WHEN 0 THEN Price WHEN 2 THEN CurrentValue WHEN 3 THEN DiscountPrice WHEN 4 THEN Price " \
    "WHEN 11 THEN Price END"
inline constexpr std::string_view kListPriceExpr = QA_LIST_PRICE;
// The columns the property list reads and filters by besides its sort value.
#define QA_LIST_COLUMNS "AnalysisType;PropType;PersonID;KeywordID;Address;CloneDesc"
#define QA_LIST_RESULTS "CapRateActual;GRMActual;CashOnCashActual;CashFlowActual;IRRActual;NPVActual"
#define QA_LIST_PRICES "Price;CurrentValue;DiscountPrice"

inline constexpr dbIndexRecType kPrTbl1Indexes[] = {
    dbIndex("AddressInd", "CapAddress"),
    dbIndex("DescInd", "PropDesc"),
    dbDescIndex("IrrInd", "IRRActual"),
    dbDescIndex("NpvInd", "NPVActual"),
    dbDescIndex("CapRateInd", "CapRateActual"),
    dbDescIndex("GRMInd", "GRMActual"),
    dbDescIndex("CashFlowInd", "CashFlowActual"),
    dbDescIndex("CashOnCashInd", "CashOnCashActual"),
    // The property list's indexes: one walk per sort order gives the rows in
    // that order with every column the list reads and filters by, so the list
    // never reads the wide rows themselves. The address index also carries
    // the results, by which the grouped display sorts the copies of an address.
    dbIndex("ListAddressInd", "CapAddress;CloneIndex;" QA_LIST_COLUMNS ";" QA_LIST_RESULTS),
    dbIndex("ListDescInd", "PropDesc;CloneIndex;" QA_LIST_COLUMNS),
    dbIndex("ListUpdatedInd", "WhenUpdated;" QA_LIST_COLUMNS ";CloneIndex"),
    dbExprIndex("ListPriceInd", QA_LIST_PRICE ";" QA_LIST_COLUMNS ";CloneIndex;" QA_LIST_PRICES),
    dbExprIndex("ListAddressPriceInd", "CapAddress;" QA_LIST_PRICE ";" QA_LIST_COLUMNS ";CloneIndex;" QA_LIST_PRICES),
    dbIndex("ListIrrInd", "IRRActual;" QA_LIST_COLUMNS ";CloneIndex"),
    dbIndex("ListNpvInd", "NPVActual;" QA_LIST_COLUMNS ";CloneIndex"),
    dbIndex("ListCapRateInd", "CapRateActual;" QA_LIST_COLUMNS ";CloneIndex"),
    dbIndex("ListGRMInd", "GRMActual;" QA_LIST_COLUMNS ";CloneIndex"),
    dbIndex("ListCashFlowInd", "CashFlowActual;" QA_LIST_COLUMNS ";CloneIndex"),
    dbIndex("ListCashOnCashInd", "CashOnCashActual;" QA_LIST_COLUMNS ";CloneIndex"),
};
#undef QA_LIST_COLUMNS
#undef QA_LIST_RESULTS
#undef QA_LIST_PRICES
#undef QA_LIST_PRICE

inline constexpr dbIndexRecType kImTblIndexes[] = {
    dbIndex("ImageInd", "prTbl1ID;ImagePos"),
};

inline constexpr dbIndexRecType kMtTblIndexes[] = {
    dbDescIndex("mtIndex", "prTbl1ID;MtgNumber;MtgType"),
};

inline constexpr TdbTableDef kPrTbl1Def{"prTbl1", kPrTbl1Fields, kPrTbl1Indexes};
inline constexpr TdbTableDef kMtTblDef{"mtTbl", kMtTblFields, kMtTblIndexes};
inline constexpr TdbTableDef kImTblDef{"imTbl", kImTblFields, kImTblIndexes};
inline constexpr TdbTableDef kPeopleDef{"People", kPeopleFields, {}};
inline constexpr TdbTableDef kKeywordsDef{"Keywords", kKeywordsFields, {}};
inline constexpr TdbTableDef kAgentsDef{"Agents", kAgentsFields, {}};
inline constexpr TdbTableDef kFixedDef{"Fixed", kFixedFields, {}};

// The seven tables in the order a new file creates them.
inline constexpr const TdbTableDef* kSchemaTables[] = {
    &kPrTbl1Def, &kFixedDef, &kPeopleDef, &kKeywordsDef, &kMtTblDef, &kImTblDef, &kAgentsDef,
};

// The table of that name (ignoring case); nullptr for a table outside the schema.
const TdbTableDef* dbFindTableDef(const QString& tableName);

// A row buffer on a table of the schema, restricted to its defined columns
// (extra columns of the file are neither read nor written). False when the
// file lacks the table; nothing is shown.
bool dbOpenSchemaTable(SqliteDb& connection, DbRow& row, const TdbTableDef& def);
