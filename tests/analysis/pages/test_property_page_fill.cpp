// The Property page's fills without widgets: the price panel of each
// analysis type, the identification and physical data lines, the cap-rate
// and GRM lines the income and expense pages share, and the sum behind
// "Calculate Current Value".
#include "analysis/pages/property_page_fill.h"

#include "common/time/dates.h"
#include "entry/page_movers.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/analysis/core/page_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace PropertyPage;

// Adds nothing to PageTest; the subclass only gives these tests a suite name of their own.
class PropertyPageFillTest : public PageTest {};

// One row of the price panel table. An empty physicalOffset means the fill must leave the physical
// panel's offset unset, which is not the same as setting it to 0.
struct PriceCase {
    TcfAnalType type;
    int tab;              // -1: PriceTabControl left as it is
    QString group;
    QString title;
    std::optional<int> physicalOffset;
    std::vector<const char*> enabled;
};

// Nearly every amount differs from the others, so a box filled from the wrong field shows a wrong
// text. The discount figures agree with each other: 200,000 less 20,000, or 10 %, is 180,000. The
// current value carries 50 cents so that rounding to whole dollars can be told from showing cents.
TProperty typed(TcfAnalType type) {
    TProperty p = purchaseFixture();
    p.DR.cfAnalType = type;
    p.DR.cfBuyerPrice = 150000;
    p.DR.cfAcquirePrice = 180000;
    p.DR.cfMarketPrice = 200000;
    p.DR.cfDiscountDollars = 20000;
    p.DR.cfDiscountPct = 10;
    p.DR.cfSellerPrice = 90000;
    p.DR.cfSellerCurrentValue = 125000.5;
    p.DR.cfSellerPurchaseDate = tdStrToDate(QStringLiteral("Jul 15, 2022"));
    return p;
}

}  // namespace

// The loop checks tab, caption, offset and enabled boxes for each type and compares the texts with
// the mover's; the part after it pins exact texts, which a mistake shared by fill and mover would
// otherwise hide.
TEST_F(PropertyPageFillTest, EachAnalysisTypeShowsItsPricePanelWithTheMoversTexts) {
    // The blank at the end of the portfolio title is part of the expected caption; the comparison
    // is exact.
    const std::vector<PriceCase> cases = {
        {TcfAnalType::cfPurchase, 0, PurchaseGroup, "Price", 0, {"PropBuyerPurchasePriceEdit"}},
        {TcfAnalType::cfDiscount, 1, DiscountGroup, "Price and Discount", 15,
         {"DiscountPriceDlg", "MarketPriceDlg", "DiscountDollarsDlg", "DiscountPctDlg"}},
        {TcfAnalType::cfPortfolio, 2, PortfolioGroup, "Current Value and Purchase Price ", 15,
         {"PropSellerPurchasePriceEdit", "PropSellerCurrentValueEdit", "PropSellerPurchaseDateEdit",
          "CalcCurrentValueBtn"}},
        {TcfAnalType::cfFixFlip, -1, FixFlipGroup, "Price and After Repair Value", std::nullopt,
         {"FixFlipPurchasePriceEdit", "FixFlipAfterRepairValueEdit"}},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(GetAnalTypeStr(c.type).toStdString());
        const TProperty p = typed(c.type);
        PageFill fill;
        FillPricePanel(p, fill);
        if (c.tab >= 0) {
            // The default of -1 keeps a missing entry from passing as tab 0, the purchase tab.
            EXPECT_EQ(fill.tabIndex.value(PriceTabs, -1), c.tab);
        } else {
            // For fix and flip there must be no entry at all, not an entry of -1.
            EXPECT_FALSE(fill.tabIndex.contains(PriceTabs));
        }
        EXPECT_EQ(fill.lookOf(c.group).caption, std::optional<QString>(c.title));
        // Both sides are optionals: a purchase needs an offset of 0 that was really set, while fix
        // and flip needs none.
        EXPECT_EQ(fill.lookOf(PhysicalPanel).offsetY, c.physicalOffset);
        // The look's enabled flag is an optional too, so a box the fill never touched fails here
        // just as a disabled one does.
        for (const char* name : c.enabled)
            EXPECT_EQ(fill.lookOf(QString::fromLatin1(name)).enabled, std::optional<bool>(true)) << name;
        // The boxes the mover reads carry the mover's own texts.
        const PageTexts mover = FillPageTexts(p, dePropertyPage);
        for (auto it = fill.values.texts.cbegin(); it != fill.values.texts.cend(); ++it) {
            // Boxes unknown to the mover are passed over. The discount percent is left out of the
            // comparison and has its exact text checked further down.
            if (mover.has(it.key()) && it.key() != QLatin1String("DiscountPctDlg")) {
                EXPECT_EQ(it.value(), mover.text(it.key())) << it.key().toStdString();
            }
        }
        EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join("\n").toStdString();
    }
    // Each type below starts from a fresh PageFill, so a text left by the type before cannot
    // satisfy a check.
    PageFill fill;
    FillPricePanel(typed(TcfAnalType::cfPurchase), fill);
    EXPECT_EQ(fill.text("PropBuyerPurchasePriceEdit"), QStringLiteral("$150,000"));
    fill = PageFill();
    FillPricePanel(typed(TcfAnalType::cfDiscount), fill);
    EXPECT_EQ(fill.text("DiscountPriceDlg"), QStringLiteral("$180,000"));
    EXPECT_EQ(fill.text("DiscountPctDlg"), QStringLiteral("10.00%"));
    fill = PageFill();
    FillPricePanel(typed(TcfAnalType::cfFixFlip), fill);
    EXPECT_EQ(fill.text("FixFlipPurchasePriceEdit"), QStringLiteral("$180,000"));
    EXPECT_EQ(fill.text("FixFlipAfterRepairValueEdit"), QStringLiteral("$200,000"));
    // The fix and flip panel itself is shifted by FixFlipPriceGap, although the loop found no
    // offset on the physical panel for this type.
    EXPECT_EQ(fill.lookOf(FixFlipPanel).offsetY, std::optional<int>(FixFlipPriceGap));
    fill = PageFill();
    TProperty cents = typed(TcfAnalType::cfPortfolio);
    // With rounding off, 125000.5 must show its cents as $125,000.50.
    cents.DR.cfRoundDollars = false;
    FillPricePanel(cents, fill);
    EXPECT_EQ(fill.text("PropSellerCurrentValueEdit"), QStringLiteral("$125,000.50"));
    EXPECT_EQ(fill.text("PropSellerPurchaseDateEdit"), QStringLiteral("Jul 15, 2022"));
}

// A zero percent shows as an empty box, so the save has to take an empty text as zero again. The
// round trip goes through FillPricePanel and then SavePrice on a copy.
TEST_F(PropertyPageFillTest, AZeroDiscountPercentShowsEmptyAndReadsBackUnchanged) {
    TProperty p = typed(TcfAnalType::cfDiscount);
    p.DR.cfDiscountPct = 0;
    PageFill fill;
    FillPricePanel(p, fill);
    EXPECT_EQ(fill.text("DiscountPctDlg"), QString());
    TProperty back = p;
    SavePrice(back, fill.values);
    // Comparing the records, not just the percent, also catches a price that the save changed on
    // the way.
    EXPECT_TRUE(back == p);
}

// For these types FillPricePanel must report one error and leave both the texts and the tab choice
// empty. The quick analysis has its own wording, with the words in another order.
TEST_F(PropertyPageFillTest, TypesWithoutAPricePanelAreReportedAndFillNothing) {
    const struct {
        TcfAnalType type;
        const char* message;
    } cases[] = {
        {TcfAnalType::cfQuickAnalysis, "Invalid cfAnalType ShowPrice"},
        {TcfAnalType::cfRefinance, "ShowPrice, invalid cfAnalType"},
        {TcfAnalType::cfRentVsBuy, "ShowPrice, invalid cfAnalType"},
    };
    for (const auto& c : cases) {
        // Messages pile up across the rows, so without this the count of one below would fail from
        // the second row on.
        msgs().clear();
        PageFill fill;
        FillPricePanel(typed(c.type), fill);
        EXPECT_TRUE(fill.values.texts.isEmpty());
        EXPECT_TRUE(fill.tabIndex.isEmpty());
        // An assert, not an expect, because first() must not be called on an empty list.
        ASSERT_EQ(msgs().texts().size(), 1);
        EXPECT_TRUE(msgs().texts().first().contains(QStringLiteral("Error: ") + QLatin1String(c.message)))
            << msgs().texts().first().toStdString();
    }
}

// The first half checks the ending of the type line, the second half the header labels filled from
// the same property.
TEST_F(PropertyPageFillTest, TheTypeLineEndsWithTheTaxDataOrOneBlank) {
    TProperty p = purchaseFixture();
    p.DR.cfAnalHidesTaxes = false;
    const QString withTaxes = PropertyTypeLine(p);
    EXPECT_EQ(withTaxes, GetPropTypeStr(p.DR.cfPropType) + QStringLiteral(", ") + GetAnalTypeStr(p.DR.cfAnalType) +
                             QStringLiteral(" with after-tax data"));
    p.DR.cfAnalHidesTaxes = true;
    // PropertyTypeLine is checked for the hidden case only once GetAnalHidesTaxes confirms that
    // setting the field was enough to reach it.
    ASSERT_TRUE(GetAnalHidesTaxes(p));
    EXPECT_EQ(PropertyTypeLine(p),
              GetPropTypeStr(p.DR.cfPropType) + QStringLiteral(", ") + GetAnalTypeStr(p.DR.cfAnalType) + QStringLiteral(" "));

    // The tags in the address must arrive in the label text unchanged, neither removed nor
    // escaped.
    p.DR.cfAddress = QStringLiteral("12 Elm <b>St</b>");
    p.PropSLObj.AmenitiesSL.add(QStringLiteral("Pool"));
    p.PropSLObj.AmenitiesSL.add(QStringLiteral("Garage"));
    p.DR.cfCloneDesc = QStringLiteral("Proforma");
    PageFill fill;
    // The two names in braces go by position: the first to the person label, the second to the
    // keyword label. The two amenities come out joined with nothing between them.
    FillPropertyHeader(p, {QStringLiteral("Ann Lee"), QStringLiteral("Downtown")}, fill);
    EXPECT_EQ(fill.text("AddressPanelLbl"), QStringLiteral("12 Elm <b>St</b>"));
    EXPECT_EQ(fill.text("PersonPanelLbl"), QStringLiteral("Ann Lee"));
    EXPECT_EQ(fill.text("KeywordPanelLbl"), QStringLiteral("Downtown"));
    EXPECT_EQ(fill.text("FeaturesLbl"), QStringLiteral("PoolGarage"));
    EXPECT_EQ(fill.lookOf("CloneDescEditBtn").caption, std::optional<QString>(QStringLiteral("Proforma")));
}

TEST_F(PropertyPageFillTest, PhysicalDataFormatsAndRatios) {
    struct Case {
        const char* what;
        double units, sqFt, parking;
        const char* numUnits;
        const char* pricePerUnit;
        const char* pricePerSqFt;
        const char* parkingPerUnit;
    };
    // The ratios use the full unit count though the label cuts it: 8.7 units show as 8, but
    // 200,000 / 8.7 gives $22,989 and 12 / 8.7 gives 1.4, where 8 would give $25,000 and 1.5. With
    // no units or area the ratios are zero instead of a division by zero. In the last row 200,000
    // / 1,234,567 rounds to $0.
    const Case cases[] = {
        {"no units", 0, 0, 12, "", "$0", "$0", "0.0"},
        {"eight units", 8.7, 6400.9, 12, "8", "$22,989", "$31", "1.4"},
        {"big", 1200, 1234567, 1560, "1,200", "$167", "$0", "1.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TProperty p = purchaseFixture();  // a price of 200,000, whole dollars
        p.DR.cfNumUnits = c.units;
        p.DR.cfSqFt = c.sqFt;
        p.DR.cfParking = c.parking;
        PageFill fill;
        FillPhysicalData(p, fill);
        EXPECT_EQ(fill.text("PhysNumUnitsLbl"), QLatin1String(c.numUnits));
        EXPECT_EQ(fill.text("PhysPricePerUnitLbl"), QLatin1String(c.pricePerUnit));
        EXPECT_EQ(fill.text("PhysPricePerSqFtLbl"), QLatin1String(c.pricePerSqFt));
        EXPECT_EQ(fill.text("PhysParkingPerUnitLbl"), QLatin1String(c.parkingPerUnit));
    }
    TProperty p = purchaseFixture();
    p.DR.cfYearBuilt = 1987;
    p.DR.cfOccupancy = 95;
    p.DR.cfBuildings = 2;
    p.DR.cfStories = 0;
    p.DR.cfParking = 1500;
    p.DR.cfZoning = QStringLiteral("R-3");
    PageFill fill;
    FillPhysicalData(p, fill);
    // The year has no thousands separator, unlike the parking count of 1,500 below.
    EXPECT_EQ(fill.text("PhysYearBuiltLbl"), QStringLiteral("1987"));
    EXPECT_EQ(fill.text("PhysOccupancyLbl"), QStringLiteral("95.0%"));
    EXPECT_EQ(fill.text("PhysBuildingsLbl"), QStringLiteral("2"));
    EXPECT_EQ(fill.text("PhysStoriesLbl"), QString());
    EXPECT_EQ(fill.text("PhysParkingLbl"), QStringLiteral("1,500"));
    EXPECT_EQ(fill.text("PhysZoningLbl"), QStringLiteral("R-3"));
    p.DR.cfYearBuilt = 0;
    p.DR.cfOccupancy = 0;
    // The same PageFill is filled again on purpose: a zero must overwrite the earlier 1987 and
    // 95.0% with an empty text, not merely skip the box.
    FillPhysicalData(p, fill);
    EXPECT_EQ(fill.text("PhysYearBuiltLbl"), QString());
    EXPECT_EQ(fill.text("PhysOccupancyLbl"), QString());
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join("\n").toStdString();
}

TEST_F(PropertyPageFillTest, CapRateAndGrmLinesNameTheMarketForADiscountedPurchase) {
    PropBundle b(purchaseFixture());
    // Only year 3 is given figures, so the other years asked for below must show zeros. The GRM is
    // 150,000 / 21,000 = 7.142..., shown as 7.14.
    b.yar->cfCapRateArrBeginYear[3] = 8;
    b.yar->cfGRMArrBeginYear[3] = 150000.0 / 21000;
    // The labels are box names chosen by the caller, captions first and then values, which lets
    // pages with different box names share one fill.
    const TCapRateGRMLabels labels{QStringLiteral("CapCaption"), QStringLiteral("GrmCaption"), QStringLiteral("CapValue"),
                                   QStringLiteral("GrmValue")};
    // The type changes only the captions: purchase and discount show the same figures for year 3.
    // Year 99 must give zeros like the unset year 1.
    const struct {
        TcfAnalType type;
        int year;
        const char* cap;
        const char* grm;
        const char* capValue;
        const char* grmValue;
    } cases[] = {
        {TcfAnalType::cfPurchase, 3, "Cap Rate", "GRM", "8.00%", "7.14"},
        {TcfAnalType::cfDiscount, 3, "Market Cap Rate", "Market GRM", "8.00%", "7.14"},
        {TcfAnalType::cfPortfolio, 1, "Cap Rate", "GRM", "0.00%", "0.00"},
        {TcfAnalType::cfPurchase, 99, "Cap Rate", "GRM", "0.00%", "0.00"},
    };
    for (const auto& c : cases) {
        b.prop.DR.cfAnalType = c.type;
        PageFill fill;
        FillCapRateAndGRM(b.prop, *b.yar, c.year, labels, fill);
        EXPECT_EQ(fill.text("CapCaption"), QLatin1String(c.cap));
        EXPECT_EQ(fill.text("GrmCaption"), QLatin1String(c.grm));
        EXPECT_EQ(fill.text("CapValue"), QLatin1String(c.capValue));
        EXPECT_EQ(fill.text("GrmValue"), QLatin1String(c.grmValue));
    }
}

TEST_F(PropertyPageFillTest, TheCurrentValueCompoundsWholeYearsSinceThePurchase) {
    // Today is passed in as a fixed date, so the results do not depend on the clock.
    const double today = tdStrToDate(QStringLiteral("Jun 15, 2025"));
    // The value is price × (1 + rate)^whole years. For the future dates, May 2028 is 2 whole years
    // away and Jul 2028 is 3, so 10 % gives 100,000 × 1.331 = $133,100. A rate that is empty or
    // not a number counts as zero and returns the price. The cents of the price count: 250,000.75
    // at 3 % over 10 years rounds to $335,980, without them to $335,979. A blank date gives no
    // value at all.
    const struct {
        const char* price;
        const char* date;
        const char* rate;
        std::optional<QString> value;
    } cases[] = {
        // 2 years and 11 months: 2.92 years, 2 whole ones.
        {"$100,000", "Jul 15, 2022", "5", QStringLiteral("$110,250")},
        {"$100,000", "Jul 15, 2022", "5.0%", QStringLiteral("$110,250")},
        {"$100,000", "Jul 15, 2022", "abc", QStringLiteral("$100,000")},
        {"$100,000", "Jul 15, 2022", "", QStringLiteral("$100,000")},
        // A date in the future counts the years between the dates all the same.
        {"$100,000", "May 15, 2028", "5", QStringLiteral("$110,250")},
        {"$100,000", "Jul 15, 2028", "10", QStringLiteral("$133,100")},
        {"$250,000.75", "Jun 15, 2015", "3", QStringLiteral("$335,980")},
        {"$100,000", "", "5", std::nullopt},
        {"$100,000", "   ", "5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " / " + c.rate);
        EXPECT_EQ(CurrentValueText(QLatin1String(c.price), QLatin1String(c.date), QLatin1String(c.rate), today, true),
                  c.value);
    }
}
