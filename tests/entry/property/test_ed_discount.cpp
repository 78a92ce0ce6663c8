// The discount calculator on real widgets (offscreen): the worked figures
// through the boxes, the first filled pair of the case order deciding with
// four figures filled in, the figures that give no solution, Clear all edits, and what the
// caller gets back.
#include "entry/property/ed_discount.h"
#include "entry/page_movers.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/property/property_test_support.h"

#include <QPushButton>

namespace {

class EdDiscountTest : public PropertyDialogTest {
protected:
    void TearDown() override {
        m_fm.reset();
        PropertyDialogTest::TearDown();
    }
    TedDiscountFm& open(const TcfDataRec& dr) {
        m_fm = std::make_unique<TedDiscountFm>();
        m_fm->loadRecord(dr);
        m_fm->show();
        return *m_fm;
    }
    // Market price | dollars | percent | discounted price, as shown.
    QString boxes() const {
        return m_fm->MarketPriceEdit->text() + "|" + m_fm->DiscountDollarEdit->text() + "|" +
               m_fm->DiscountPctEdit->text() + "|" + m_fm->DiscountPriceEdit->text();
    }
    static TcfDataRec discounted(double m = 0, double d = 0, double pct = 0, double p = 0) {
        TcfDataRec dr;
        dr.prID1 = 9;
        dr.cfAnalType = TcfAnalType::cfDiscount;
        dr.cfAddress = QStringLiteral("8 Birch Ln");
        dr.cfMarketPrice = m;
        dr.cfDiscountDollars = d;
        dr.cfDiscountPct = pct;
        dr.cfAcquirePrice = p;
        return dr;
    }

    std::unique_ptr<TedDiscountFm> m_fm;
};

TEST_F(EdDiscountTest, TwoTypedFiguresGiveTheOtherTwo) {
    struct Case {
        const char* name;
        QList<QPair<const char*, const char*>> typed;  // box, text, in order
        const char* shown;
    } const cases[] = {
        {"MarketAndPercent",
         {{"MarketPriceEdit", "200000"}, {"DiscountPctEdit", "10"}},
         "200,000.00|20,000.00|10.00|180,000.00"},
        {"PriceAndPercent",
         {{"DiscountPriceEdit", "180000"}, {"DiscountPctEdit", "10"}},
         "200,000.00|20,000.00|10.00|180,000.00"},
        {"MarketAndPrice",
         {{"MarketPriceEdit", "200000"}, {"DiscountPriceEdit", "150000"}},
         "200,000.00|50,000.00|25.00|150,000.00"},
        {"OneBoxChangesNothing", {{"DiscountDollarEdit", "5000"}}, "|5,000.00||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TedDiscountFm& fm = open(discounted());
        for (const auto& [box, text] : c.typed)
            typeInto(fm.findChild<QLineEdit*>(QString::fromLatin1(box)), QString::fromLatin1(text));
        EXPECT_EQ(boxes(), c.shown);
        EXPECT_TRUE(fm.dataChanged());
    }
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
}

TEST_F(EdDiscountTest, WithFourFiguresTheMarketPriceAndTheDollarsDecide) {
    TedDiscountFm& fm = open(discounted(200000, 20000, 10, 180000));
    EXPECT_EQ(boxes(), "200,000.00|20,000.00|10.00|180,000.00");
    struct Step {
        const char* box;
        const char* text;
        const char* shown;
    } const steps[] = {
        // Whatever box is typed last, the market price and the dollars give the other two.
        {"DiscountPriceEdit", "170000", "200,000.00|20,000.00|10.00|180,000.00"},
        {"DiscountPctEdit", "12", "200,000.00|20,000.00|10.00|180,000.00"},
        {"MarketPriceEdit", "250000", "250,000.00|20,000.00|8.00|230,000.00"},
        {"DiscountDollarEdit", "50000", "250,000.00|50,000.00|20.00|200,000.00"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box);
        typeInto(fm.findChild<QLineEdit*>(QString::fromLatin1(s.box)), QString::fromLatin1(s.text));
        EXPECT_EQ(boxes(), s.shown);
    }

    // Calculate on a loaded record: market price and dollars decide.
    TedDiscountFm& loaded = open(discounted(200000, 20000, 50, 1));
    loaded.CalculateBtn->click();
    EXPECT_EQ(boxes(), "200,000.00|20,000.00|10.00|180,000.00");
}

TEST_F(EdDiscountTest, FiguresWithoutASolutionAreToldAndStayAsTyped) {
    struct Case {
        const char* name;
        TcfDataRec dr;
        const char* message;
        const char* shown;
    } const cases[] = {
        {"NoPrice", discounted(0, 20000, 10, 0), "Error: You did not fill in a price", "|20,000.00|10.00|"},
        {"HundredPercentOfAPrice", discounted(0, 0, 100, 180000),
         "The market price can't be calculated from these values.", "||100.00|180,000.00"},
        {"DollarsOfMinusThePrice", discounted(0, -1000, 0, 1000),
         "The market price can't be calculated from these values.", "|-1,000.00||1,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs().clear();
        TedDiscountFm& fm = open(c.dr);
        fm.CalculateBtn->click();
        EXPECT_EQ(msgs().texts(), QStringList{c.message});
        EXPECT_EQ(boxes(), c.shown);
        EXPECT_TRUE(fm.isVisible());
        EXPECT_EQ(fm.record(), c.dr) << "nothing stored";
    }
    // Typed: a 100 % discount beside a price computes nothing either.
    msgs().clear();
    TedDiscountFm& fm = open(discounted(0, 0, 0, 180000));
    typeInto(fm.DiscountPctEdit, QStringLiteral("100"));
    EXPECT_EQ(msgs().texts(), QStringList{"The market price can't be calculated from these values."});
    EXPECT_EQ(boxes(), "||100.00|180,000.00");
    EXPECT_DOUBLE_EQ(fm.record().cfMarketPrice, 0);
}

TEST_F(EdDiscountTest, OkGivesTheFiguresOnlyAfterAChange) {
    // Untouched: False and the record as it was.
    TcfDataRec dr = discounted(200000, 20000, 10, 180000);
    const TcfDataRec before = dr;
    whenModalOfClass<TedDiscountFm>([](TedDiscountFm* fm) { fm->OKBtn->click(); });
    EXPECT_FALSE(ExecuteEdDiscount(dr));
    EXPECT_EQ(dr, before);

    // Typed and OK: True with the four figures, the rest of the record kept.
    whenModalOfClass<TedDiscountFm>([](TedDiscountFm* fm) {
        typeInto(fm->DiscountDollarEdit, QStringLiteral("30000"));
        fm->OKBtn->click();
    });
    ASSERT_TRUE(ExecuteEdDiscount(dr));
    EXPECT_DOUBLE_EQ(dr.cfMarketPrice, 200000);
    EXPECT_DOUBLE_EQ(dr.cfDiscountDollars, 30000);
    EXPECT_DOUBLE_EQ(dr.cfDiscountPct, 15);
    EXPECT_DOUBLE_EQ(dr.cfAcquirePrice, 170000);
    EXPECT_EQ(dr.cfAddress, "8 Birch Ln");

    // Cancel after typing asks; "&Save the changes" gives the typed figures.
    msgs().answer(1);
    whenModalOfClass<TedDiscountFm>([](TedDiscountFm* fm) {
        typeInto(fm->MarketPriceEdit, QStringLiteral("250000"));
        fm->CancelBtn->click();
    });
    ASSERT_TRUE(ExecuteEdDiscount(dr));
    EXPECT_TRUE(msgs().has("You clicked the \"Cancel\" button,;but you changed the data on this form."));
    // The market price typed partners the dollars: the price and the percent follow.
    EXPECT_DOUBLE_EQ(dr.cfMarketPrice, 250000);
    EXPECT_DOUBLE_EQ(dr.cfDiscountDollars, 30000);
    EXPECT_DOUBLE_EQ(dr.cfAcquirePrice, 220000);
    EXPECT_DOUBLE_EQ(dr.cfDiscountPct, 12);
}

// The first loan, stored by its editor at 20 % down on the old discounted
// price, follows the new price the calculator gives, once, from the old
// price: a percent down payment keeps its percent, a dollar one its share of
// the price; the page's move afterwards finds the price as stored.
TEST_F(EdDiscountTest, OkBringsTheFirstLoanToTheNewDiscountedPrice) {
    const struct {
        const char* name;
        double downPct, downDollars;
        double downAfter, baseLoanAfter;
    } cases[] = {
        {"percent down", 20, 0, 75600, 302400},
        {"dollars down", 0, 67200, 75600, 302400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TProperty prop;
        TcfDataRec& dr = prop.DR;
        dr = discounted(420000, 84000, 20, 336000);
        TMortgage& loan = dr.cfMtgArr[1];
        loan.MtgNum = 1;
        loan.MtgType = TcfMtgType::FixedFullyAmortized;
        loan.MtgInterest = 6.5;
        loan.MtgAmortPeriod = 30;
        loan.MtgTerm = 30;
        loan.MtgDownPmtPct = c.downPct;
        loan.MtgDownPmtDollar = c.downDollars;
        loan.MtgLoanAmountNotInclude = 268800;
        dr.cfMtgArr[2].MtgNum = 2;
        msgs().answer(1);  // "Clear all edits"
        whenModalOfClass<TedDiscountFm>([](TedDiscountFm* fm) {
            fm->ClearBtn->click();
            typeInto(fm->MarketPriceEdit, QStringLiteral("420000"));
            typeInto(fm->DiscountPctEdit, QStringLiteral("10"));
            fm->CalculateBtn->click();
            fm->OKBtn->click();
        });
        ASSERT_TRUE(ExecuteEdDiscount(dr));
        EXPECT_DOUBLE_EQ(dr.cfAcquirePrice, 378000);
        EXPECT_DOUBLE_EQ(GetMtgDownPmtDollarFromDR(1, dr), c.downAfter);
        EXPECT_DOUBLE_EQ(GetMtgBaseLoanAmountFromDR(1, dr), c.baseLoanAfter);
        EXPECT_DOUBLE_EQ(dr.cfMtgArr[1].MtgDownPmtPct, c.downPct);
        // The Property page then shows the price as stored: its move changes nothing more.
        const TcfDataRec taken = dr;
        SavePrice(prop, FillPageTexts(prop, dePropertyPage));
        EXPECT_EQ(dr, taken);
    }
}

TEST_F(EdDiscountTest, ClearAllEditsEmptiesEveryBoxAfterItsQuestion) {
    TedDiscountFm& fm = open(discounted(200000, 20000, 10, 180000));
    msgs().answer(2);
    fm.ClearBtn->click();
    EXPECT_EQ(msgs().messages().back().caption, "Confirmation");
    EXPECT_EQ(msgs().messages().back().text, "Clear all edits?");
    EXPECT_EQ(boxes(), "200,000.00|20,000.00|10.00|180,000.00");
    msgs().answer(1);
    fm.ClearBtn->click();
    EXPECT_EQ(boxes(), "|||");
    EXPECT_DOUBLE_EQ(fm.record().cfMarketPrice, 0);
    EXPECT_DOUBLE_EQ(fm.record().cfAcquirePrice, 0);
    EXPECT_TRUE(fm.dataChanged());
    // After clearing, a price and a percent give the other two.
    typeInto(fm.DiscountPriceEdit, QStringLiteral("90000"));
    typeInto(fm.DiscountPctEdit, QStringLiteral("10"));
    EXPECT_EQ(boxes(), "100,000.00|10,000.00|10.00|90,000.00");
}

// A discount of more than the whole price, or an amount past what a
// property can cost, is refused as its box is left: the box shows what the
// property holds and nothing is worked out from it.
TEST_F(EdDiscountTest, AFigureNoPropertyCanHaveIsRefused) {
    const QString outside = QStringLiteral("\"%1\" is not possible here: the value must lie between %2 and %3.;The "
                                           "value stays as it was.");
    const struct {
        const char* box;
        const char* typed;
        QString message;
    } cases[] = {
        {"DiscountPctEdit", "150", outside.arg("150", "0.00", "100.00")},
        {"DiscountPctEdit", "-5", outside.arg("-5", "0.00", "100.00")},
        {"MarketPriceEdit", "2000000000000", outside.arg("2000000000000", "0.00", "1,000,000,000,000.00")},
        {"DiscountDollarEdit", "-1", QStringLiteral("\"-1\" is not possible here: the value can't be negative.;The "
                                                    "value stays as it was.")},
    };
    TedDiscountFm& fm = open(discounted(200000, 20000, 10, 180000));
    const QString before = boxes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        msgs().clear();
        typeInto(fm.findChild<QLineEdit*>(QString::fromLatin1(c.box)), QString::fromLatin1(c.typed));
        EXPECT_EQ(msgs().texts(), QStringList{c.message});
        EXPECT_EQ(boxes(), before);
    }
}

}  // namespace
