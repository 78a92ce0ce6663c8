// The syndication's figures and its investor lines on properties built in
// code: the worked example (initial investment $120,000, a fee of 2 % of it,
// sponsor 20 %, investors 50 % and 30 %), the three fee modes and a damaged
// one, the zero divisors, and the line codec with its "|" guard.
#include "analysis/core/syndication_calc.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/string_list.h"
#include "model/property.h"
#include "tests/analysis/core/page_fixtures.h"

namespace {

// Turns whole-dollar money texts on for these tests, which is why 2,400 is expected as "$2,400"
// without cents. The flag lives outside the fixture, so TearDown puts it back to false and later
// tests do not inherit it.
class SyndicationCalcTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        stRoundDollars = true;
    }
    void TearDown() override { stRoundDollars = false; }
};

// Returned by value, so a test can alter its own copy. The buyer price has no part in the 2 % fee,
// which is taken from the initial investment; it counts once a test switches to the property-value
// mode.
TProperty workedExample() {
    TProperty p;
    p.DR.cfAnalType = TcfAnalType::cfPurchase;
    p.DR.cfBuyerPrice = 400000;
    p.CO.cfInitialInvestment = 120000;
    p.DR.sySponsorAcqFeeUse = TsySponsorAcqFeeUse::syUsePctOfInitInvestment;
    p.DR.sySponsorAcqFeeDbl = 2;
    p.DR.sySponsorInitInvPct = 20;
    return p;
}

// Fills rows from index 0 and leaves the others as TsyArr{} makes them. Dollars are not set here,
// and the list must fit into the array's rows.
TsyArr rows(std::initializer_list<std::pair<const char*, double>> list) {
    TsyArr a;
    size_t i = 0;
    for (const auto& [name, pct] : list) {
        a[i].syTicName = QString::fromUtf8(name);
        a[i].syTicPct = pct;
        ++i;
    }
    return a;
}

}  // namespace

// An investor's percent applies to both the investment and the fee: 50 % of 120,000 is 60,000 and
// 50 % of 2,400 is 1,200, together 61,200. The investors' fee shares add up to 1,920, not 2,400,
// because the sponsor's 20 % is not among the rows.
TEST_F(SyndicationCalcTest, WorkedExampleSharesAndTotals) {
    const TProperty p = workedExample();
    const TsyArr a = rows({{"Ann", 50}, {"Bob", 30}});

    EXPECT_DOUBLE_EQ(GetSponsorAcqFeeDollars(p), 2400);
    struct Row {
        double pct, initInv, fee, total;
    };
    for (const Row& r : {Row{50, 60000, 1200, 61200}, Row{30, 36000, 720, 36720}, Row{0, 0, 0, 0}}) {
        SCOPED_TRACE(r.pct);
        EXPECT_DOUBLE_EQ(GetInvestorInitInvDollars(p, r.pct), r.initInv);
        EXPECT_DOUBLE_EQ(GetInvestorAcqFeeShare(p, r.pct), r.fee);
        EXPECT_DOUBLE_EQ(GetInvestorTotalDollars(p, r.pct), r.total);
    }
    EXPECT_DOUBLE_EQ(SumInvestorPct(a), 80);
    // The share of the summed percent equals the sum of the single shares, 60,000 + 36,000.
    EXPECT_DOUBLE_EQ(GetInvestorInitInvDollars(p, SumInvestorPct(a)), 96000);
    EXPECT_DOUBLE_EQ(SumInvestorAcqFeeShares(p, a), 1920);
    EXPECT_DOUBLE_EQ(SumInvestorTotalDollars(p, a), 97920);
    // The sponsor's percent is passed separately since the array holds investors only: 50 + 30 +
    // 20 = 100.
    EXPECT_DOUBLE_EQ(GetTotalPctOfInitInvestment(a, 20), 100);
    EXPECT_DOUBLE_EQ(GetPctStillNeeded(a, 20), 0);
    // 50 % and 25 %: five percent short.
    const TsyArr shortRows = rows({{"Ann", 50}, {"Bob", 25}});
    EXPECT_DOUBLE_EQ(GetTotalPctOfInitInvestment(shortRows, 20), 95);
    EXPECT_DOUBLE_EQ(GetPctStillNeeded(shortRows, 20), 5);
    // The money texts the editor shows.
    EXPECT_EQ(stcfDTMNb(GetSponsorAcqFeeDollars(p)), "$2,400");
    EXPECT_EQ(stcfDTM(SumInvestorTotalDollars(p, a)), "$97,920");
}

TEST_F(SyndicationCalcTest, FeeByModeAndItsText) {
    using U = TsySponsorAcqFeeUse;
    struct Case {
        U mode;
        TcfAnalType type;
        double fee, dollars;
        const char* text;
    };
    // Dollars are taken as entered. A percent is not capped at 100: 1,234.5 % of 120,000 is
    // 1,481,400. The text carries a dollar sign in dollar mode, but a percent appears as a bare
    // number with one decimal.
    const Case cases[] = {
        {U::syUseDollars, TcfAnalType::cfPurchase, 5000, 5000, "$5,000"},
        {U::syUseDollars, TcfAnalType::cfPurchase, 0, 0, "$0"},
        {U::syUsePctOfInitInvestment, TcfAnalType::cfPurchase, 2.5, 3000, "2.5"},
        {U::syUsePctOfInitInvestment, TcfAnalType::cfPurchase, 1234.5, 1481400, "1,234.5"},
        // The acquire price of the analysis type: purchase, discounted, existing portfolio.
        {U::syUsePctOfPropertyValue, TcfAnalType::cfPurchase, 1, 4000, "1.0"},
        {U::syUsePctOfPropertyValue, TcfAnalType::cfDiscount, 1, 3500, "1.0"},
        {U::syUsePctOfPropertyValue, TcfAnalType::cfPortfolio, 1, 3000, "1.0"},
        // A type without an acquire price: no fee, and no message.
        {U::syUsePctOfPropertyValue, TcfAnalType::cfRefinance, 1, 0, "1.0"},
        // A damaged row's mode: no fee and no text.
        {U(7), TcfAnalType::cfPurchase, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        SCOPED_TRACE(int(c.type));
        TProperty p = workedExample();
        p.DR.cfAnalType = c.type;
        // The three prices differ so that the fee reveals which one was read: 1 % gives 4,000 from
        // the buyer price, 3,500 from the acquire price and 3,000 from the seller price.
        p.DR.cfBuyerPrice = 400000;
        p.DR.cfAcquirePrice = 350000;
        p.DR.cfSellerPrice = 300000;
        p.DR.sySponsorAcqFeeUse = c.mode;
        p.DR.sySponsorAcqFeeDbl = c.fee;
        EXPECT_DOUBLE_EQ(GetSponsorAcqFeeDollars(p), c.dollars);
        EXPECT_EQ(GetSponsorAcqFeeText(p), QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(GetInvestorAcqFeeShare(p, 50), c.dollars / 2);
    }
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(SyndicationCalcTest, TheListingShowsTheTermsInvestorsAndTotals) {
    TProperty p = workedExample();
    p.DR.sySponsorName = QStringLiteral("Acme");
    // The blank line sits between the two investors, so skipping it must not end the list before
    // Bob.
    p.PropSLObj.SyndicationSL = StringList{"Ann|50.00|60,000.00", " |0.00|0.00", "Bob|30.00|36,000.00"};
    const QStringList lines = SyndicationListing(p);
    for (const char* expected :
         {"    Name: Acme", "    Acquisition Fee: $2,400 (2.0% of Initial Investment)",
          "    % Share of Initial Inv.: 20.0% ($24,000)", "    Initial Investment: $120,000",
          "    Ann: 50.0%, $60,000 + $1,200 = $61,200", "    Bob: 30.0%, $36,000 + $720 = $36,720",
          "    = Total % of Initial Investment: 100.0%", "    Additional % of Initial Investment Required: 0.0%"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected;
    // The comma in the pattern limits the match to investor lines; the line for the additional
    // percent also ends in ": 0.0%" but has no comma.
    EXPECT_EQ(lines.filter(QStringLiteral(": 0.0%, ")).size(), 0);  // the empty row is left out
    // No investors at all; a type without a price in the property-value mode asks nothing.
    p.PropSLObj.SyndicationSL.clear();
    // Without a price the fee falls to $0, yet the listing still names the entered 2.0 % and its
    // basis.
    p.DR.cfAnalType = TcfAnalType::cfRefinance;
    p.DR.sySponsorAcqFeeUse = TsySponsorAcqFeeUse::syUsePctOfPropertyValue;
    const QStringList none = SyndicationListing(p);
    EXPECT_TRUE(none.contains(QStringLiteral("    (none)")));
    EXPECT_TRUE(none.contains(QStringLiteral("    Acquisition Fee: $0 (2.0% of Property Value)")));
    EXPECT_TRUE(msgs().texts().isEmpty());
}

// A fee that is a percent of a zero investment is itself zero, so every dollar share is too. With
// no investors and no sponsor share the whole 100 % is still needed.
TEST_F(SyndicationCalcTest, NothingToShareGivesZeros) {
    TProperty p = workedExample();
    p.CO.cfInitialInvestment = 0;
    const TsyArr a = rows({{"Ann", 50}, {"Bob", 30}});
    EXPECT_DOUBLE_EQ(GetSponsorAcqFeeDollars(p), 0);
    EXPECT_DOUBLE_EQ(GetInvestorInitInvDollars(p, 50), 0);
    EXPECT_DOUBLE_EQ(SumInvestorTotalDollars(p, a), 0);
    EXPECT_DOUBLE_EQ(SumInvestorPct(TsyArr{}), 0);
    EXPECT_DOUBLE_EQ(GetPctStillNeeded(TsyArr{}, 0), 100);
}

TEST_F(SyndicationCalcTest, LinesAreWrittenAndReadBack) {
    TsyArr a = rows({{"Investor A", 25}, {"", 10}, {"Smith | Jones", 1234.5}});
    a[0].syTicDol = 30000;
    a[2].syTicDol = 1481400;
    // The old entry must disappear: writing replaces the list and always gives kSyRows lines, one
    // for each row, empty rows included.
    StringList sl{"old line"};
    SyArrToSL(sl, a);
    // Has to stop the test on failure, because the lines below index into the list.
    ASSERT_EQ(sl.count(), kSyRows);
    EXPECT_EQ(sl[0], "Investor A|25.00|30,000.00");
    EXPECT_EQ(sl[1], " |10.00|0.00");                    // a blank name is one space
    EXPECT_EQ(sl[2], "Smith / Jones|1,234.50|1,481,400.00");  // a "|" cannot split the line
    EXPECT_EQ(sl[7], " |0.00|0.00");

    TsyArr back;
    // Reading must overwrite a row that already holds data. The name is trimmed in the check below
    // because a blank name was written as one space.
    back[5].syTicName = "left over";
    SySLToArr(sl, back);
    EXPECT_EQ(back[0].syTicName, "Investor A");
    EXPECT_DOUBLE_EQ(back[0].syTicPct, 25);
    EXPECT_DOUBLE_EQ(back[0].syTicDol, 30000);
    EXPECT_EQ(back[2].syTicName, "Smith / Jones");
    EXPECT_DOUBLE_EQ(back[2].syTicPct, 1234.5);
    EXPECT_DOUBLE_EQ(back[2].syTicDol, 1481400);
    EXPECT_TRUE(back[5].syTicName.trimmed().isEmpty());
}

TEST_F(SyndicationCalcTest, ReadingToleratesOtherLines) {
    struct Case {
        const char* line;
        const char* name;
        double pct, dol;
    };
    // Missing or non-numeric fields become 0 without losing the name, while "%", "$" and thousands
    // commas are accepted around a number: "12.5%" reads as 12.5 and "$1,500" as 1500.
    const Case cases[] = {
        {"Investor A|25.00|30,000.00", "Investor A", 25, 30000},
        {"Bob|50.0", "Bob", 50, 0},        // a co-owner line: no dollars
        {"Ann", "Ann", 0, 0},              // a name only
        {"Cy|lots|many", "Cy", 0, 0},      // no numbers
        {"Di|12.5%|$1,500", "Di", 12.5, 1500},
        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TsyArr a;
        SySLToArr(StringList{QString::fromUtf8(c.line)}, a);
        EXPECT_EQ(a[0].syTicName, QString::fromUtf8(c.name));
        EXPECT_DOUBLE_EQ(a[0].syTicPct, c.pct);
        EXPECT_DOUBLE_EQ(a[0].syTicDol, c.dol);
    }
    // Only the first eight lines fill rows; missing lines leave rows empty.
    StringList many;
    // Each line's percent is its own number, so the sum tells how many were read: 1 through 8 make
    // 36, all ten would make 55.
    for (int i = 1; i <= 10; ++i)
        many.add(QStringLiteral("I%1|%1|0").arg(i));
    TsyArr a;
    SySLToArr(many, a);
    EXPECT_EQ(a[7].syTicName, "I8");
    EXPECT_DOUBLE_EQ(SumInvestorPct(a), 36);
    // The array still holds the eight rows from before. A sum of 5 proves the rows beyond the
    // single line were cleared; had they stayed, it would be 5 + 2 + ... + 8 = 40.
    SySLToArr(StringList{"Only|5"}, a);
    EXPECT_DOUBLE_EQ(SumInvestorPct(a), 5);
    EXPECT_TRUE(a[1].syTicName.isEmpty());
}
