// The column maps of the property and loan rows against the schema.
#include "database/prop_columns.h"
#include "database/schema_defs.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Compares the column maps, which tie a database column to a field and to its rules for reading,
// writing and rounding, with the table definitions and with expected single rows. This helper
// gathers the mapped and the unused names in one set and then looks for each table column there,
// so a column added to the schema fails until it is put in one of the two lists. The other tests
// look rows up by column name or walk whole maps to check what a row must carry and where it must
// stand.
void expectMapCoversTable(const std::vector<TDbColumnMapRow>& map, const std::vector<const char*>& unused,
                          const TdbTableDef& def) {
    QSet<QString> seen;
    for (const auto& row : map) {
        EXPECT_NE(def.findField(row.columnName()), nullptr) << row.column << " is not a column of " << def.TableName;
        // Names are folded to lower case first, so two rows that differ in case alone count as the
        // same column mapped twice.
        EXPECT_FALSE(seen.contains(row.columnName().toLower())) << row.column << " mapped twice";
        seen.insert(row.columnName().toLower());
    }
    for (const char* name : unused) {
        // An unused name must still be a real column, so an entry left behind after a column is
        // dropped or renamed fails here.
        EXPECT_NE(def.findField(QString::fromLatin1(name)), nullptr) << name;
        seen.insert(QString::fromLatin1(name).toLower());
    }
    // Every column of the table is either mapped or known to be unused.
    for (const QString& column : def.fieldNames())
        EXPECT_TRUE(seen.contains(column.toLower())) << column.toStdString() << " of " << def.TableName
                                                     << " has no row in the map";
}

}  // namespace

TEST(PropColumns, MapsCoverTheirTables) {
    expectMapCoversTable(PropColumnMap(), PropUnusedColumns(), kPrTbl1Def);
    expectMapCoversTable(MtgColumnMap(), MtgUnusedColumns(), kMtTblDef);
}

// The names cross over: the column MtgTerm fills the field MtgAmortPeriod, and the field MtgTerm
// comes from MtgDueYears. A loan over 30 years that falls due after 10 is stored with MtgTerm 30
// and MtgDueYears 10. Pairing columns and fields by equal names would swap the two.
TEST(PropColumns, LoanColumnNamesThatSayOtherThings) {
    struct Case { const char* column; const char* field; };
    const Case cases[] = {{"MtgDueYears", "MtgTerm"},
                          {"MtgTerm", "MtgAmortPeriod"},
                          {"MtgArmInterestOnlyYears", "MtgInterestOnlyMonths"},
                          {"MtgInterestPct", "MtgInterest"},
                          {"MtgPoints", "MtgPointsPct"},
                          {"prTbl1ID", "mtTbl1ID"},
                          {"MtgNumber", "MtgNum"},
                          {"MtgArmNegAmortCap", "MtgArmNegAmortCapPct"}};
    for (const Case& c : cases) {
        const TDbColumnMapRow* row = FindMtgColumn(QString::fromLatin1(c.column));
        ASSERT_NE(row, nullptr) << c.column;
        EXPECT_STREQ(row->field, c.field) << c.column;
    }
    // The lookup ignores case, as the odd spelling shows.
    EXPECT_EQ(FindMtgColumn("mtgduEYEARS")->read, TColRead::TermCheck);
    // Of the two PMI amounts the up-front one is rounded and the monthly one is not, so a monthly
    // 45.5 keeps its cents when the property rounds dollars.
    EXPECT_TRUE(FindMtgColumn("MtgPMIUpFrontDollars")->roundDollars);
    EXPECT_FALSE(FindMtgColumn("MtgPMIMonthlyDollars")->roundDollars);
    EXPECT_EQ(FindMtgColumn("MtgArmAdjPct2")->read, TColRead::IfPresent);
    EXPECT_EQ(FindMtgColumn("MtgPMIMonthlyPct")->write, TColWrite::IfPresent);
    // A name without a row in the map gives null, not a default row.
    EXPECT_EQ(FindMtgColumn("SellerMtgTerm"), nullptr);
}

// Reading and writing are decided separately for each analysis type, so one column can be read and
// written, do one of the two, or do neither. Price under cfDiscount is read but not written, which
// is why saving a discount deal leaves the stored Price alone.
TEST(PropColumns, AnalysisTypesThatReadAndWrite) {
    using T = TcfAnalType;
    struct Case {
        const char* column;
        T type;
        bool reads;
        bool writes;
    };
    // The last rows show the one-way columns: CapAddress and BasisAdjTotal are written but not
    // read for a purchase, pr1ID is read but not written, and WhenUpdated is neither.
    const Case cases[] = {
        {"Price", T::cfPurchase, true, true},       {"Price", T::cfDiscount, true, false},
        {"Price", T::cfFixFlip, true, true},        {"Price", T::cfSpecHome, true, false},
        {"Price", T::cfPortfolio, false, false},    {"Price", T::cfQuickAnalysis, true, true},
        {"PurchasePrice", T::cfPortfolio, true, true}, {"PurchasePrice", T::cfRefinance, true, false},
        {"PurchasePrice", T::cfPurchase, false, false}, {"DiscountDollars", T::cfDiscount, true, true},
        {"DiscountDollars", T::cfPurchase, false, false}, {"MarketPrice", T::cfFixFlip, true, true},
        {"ffMarketingExpenses", T::cfFixFlip, true, true}, {"ffMarketingExpenses", T::cfPurchase, false, false},
        {"RehabMemo", T::cfPortfolio, true, true},  {"AnalHidesTaxes", T::cfQuickAnalysis, false, true},
        {"AnalHidesTaxes", T::cfPurchase, true, true}, {"CapAddress", T::cfPurchase, false, true},
        {"BasisAdjTotal", T::cfPurchase, false, true}, {"pr1ID", T::cfPurchase, true, false},
        {"WhenUpdated", T::cfPurchase, false, false},
    };
    for (const Case& c : cases) {
        const TDbColumnMapRow* row = FindPropColumn(QString::fromLatin1(c.column));
        ASSERT_NE(row, nullptr) << c.column;
        EXPECT_EQ(row->readsFor(c.type), c.reads) << c.column << " read, type " << int(c.type);
        EXPECT_EQ(row->writesFor(c.type), c.writes) << c.column << " write, type " << int(c.type);
    }
}

TEST(PropColumns, RoundingAndPropertyTypes) {
    for (const char* c : {"Price", "PurchasePrice", "CurrentValue", "BuyerAnnualIncome", "EstGSI", "EstOIncome",
                          "DiscountPrice", "DiscountDollars", "MarketPrice", "RepResAnnualDollars",
                          "BuyerUpFrontDollars", "SellerUpFrontDollars"})
        EXPECT_TRUE(FindPropColumn(QString::fromLatin1(c))->roundDollars) << c;
    for (const char* c : {"EstVacancyPct", "DiscountPercent", "Occupancy", "PurchaseDate", "Personal"})
        EXPECT_FALSE(FindPropColumn(QString::fromLatin1(c))->roundDollars) << c;
    // Two separate rules meet in this column: roundDollars on the row, and a whole number when it
    // is written.
    EXPECT_EQ(FindPropColumn("BuyerUpFrontDollars")->write, TColWrite::WholeNumber);
    const TDbColumnMapRow* res = FindPropColumn("ResUnitMix");
    const TDbColumnMapRow* com = FindPropColumn("ComMonthDataSL");
    // The property type is a further condition beside the analysis type: the residential unit mix
    // serves single-family and multi-family, the commercial data serves commercial, and Address
    // has no such limit.
    EXPECT_TRUE(res->appliesToPropType(TcfPropType::cfSingleFamily));
    EXPECT_TRUE(res->appliesToPropType(TcfPropType::cfMultiFamily));
    EXPECT_FALSE(res->appliesToPropType(TcfPropType::cfCommercial));
    EXPECT_TRUE(com->appliesToPropType(TcfPropType::cfCommercial));
    EXPECT_FALSE(com->appliesToPropType(TcfPropType::cfMultiFamily));
    EXPECT_TRUE(FindPropColumn("Address")->appliesToPropType(TcfPropType::cfCommercial));
}

TEST(PropColumns, EveryColumnReachesItsFieldAndLineFormat) {
    for (const auto* map : {&PropColumnMap(), &MtgColumnMap()})
        for (const TDbColumnMapRow& row : *map) {
            // Rows written by stamp are exempt from needing a target field.
            if (row.write == TColWrite::ByStamp) continue;
            EXPECT_TRUE(row.target.isSet()) << row.column;
            // A list kept as memo text needs both converters, one to build the records from lines
            // and one to turn them back.
            if (row.read == TColRead::ListMemo) {
                EXPECT_TRUE(row.memo.fromLines && row.memo.toLines) << row.column;
            }
            // Number parsing, whole-number writing and dollar rounding all work on a double, so
            // such a row must not point at a field of another kind.
            if (row.read == TColRead::NumberText || row.write == TColWrite::WholeNumber || row.roundDollars) {
                EXPECT_EQ(row.target.value, TColValue::Double) << row.column;
            }
        }
    // Price has a second target because a fix and flip keeps it in cfAcquirePrice, while a
    // purchase keeps it in cfBuyerPrice.
    EXPECT_TRUE(FindPropColumn("Price")->fixFlipTarget.isSet());
    EXPECT_EQ(FindPropColumn("PurchaseDate")->target.value, TColValue::Date);
    EXPECT_EQ(FindMtgColumn("SellerMtgLoanObtained")->target.value, TColValue::Date);
}

// Reading walks the map in order: what a column depends on comes before it.
TEST(PropColumns, ReadingOrderPutsWhatDecidesBeforeWhatDepends) {
    const auto& map = PropColumnMap();
    // Gives a column's place in the map, comparing case exactly. A missing name records a failure
    // and returns -1, so the remaining checks still run.
    auto pos = [&](const char* column) {
        for (std::size_t i = 0; i < map.size(); ++i)
            if (QLatin1String(map[i].column) == QLatin1String(column)) return int(i);
        ADD_FAILURE() << column;
        return -1;
    };
    EXPECT_EQ(pos("pr1ID"), 0);
    EXPECT_EQ(pos("RoundDollars"), 1);
    for (std::size_t i = 0; i < map.size(); ++i) {
        const TDbColumnMapRow& row = map[i];
        const int at = int(i);
        // Each of these conditions is an implication: the row either lacks the property or stands
        // after the column that decides it. A row that rounds has to sit at 2 or later, because
        // RoundDollars is at 1.
        EXPECT_TRUE(!row.roundDollars || at > pos("RoundDollars")) << row.column;
        // A column read for some analysis types alone needs the type to be known first; columns
        // that are not read are exempt.
        EXPECT_TRUE(row.readTypes == kAllTypes || row.read == TColRead::NotRead || at > pos("AnalysisType"))
            << row.column;
        EXPECT_TRUE(row.propTypes == TColPropTypes::All || at > pos("PropType")) << row.column;
    }
    // The unit count helps to settle the property type: a row stored with PropType 0 reads as
    // single-family with 1 unit and as multi-family with 4.
    EXPECT_LT(pos("NumUnits"), pos("PropType"));
    EXPECT_LT(pos("ffTaxesType"), pos("ffTaxesValue"));
    // The type decides whether the value is rounded: 1200.4 stays as it is for annual dollars but
    // becomes 1200 for monthly dollars.
    EXPECT_LT(pos("ffInsuranceType"), pos("ffInsuranceValue"));
    // An older row's syndication lines start as its co-owner lines: TICSL is read first.
    EXPECT_LT(pos("TICSL"), pos("SyndicationSL"));
    EXPECT_EQ(FindPropColumn("SyndicationSL")->read, TColRead::LinesOrTic);
    EXPECT_EQ(FindPropColumn("SyndicationSL")->target.value, TColValue::Lines);
    EXPECT_EQ(FindPropColumn("TICSL")->read, TColRead::Lines);
}
