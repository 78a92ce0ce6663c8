// A new price on the real window, over the installed samples, by each road
// that changes a buyer's price: the Property page's price box of a purchase,
// the discount calculator of a discounted purchase, the fix-and-flip page's
// price box. The first loan was stored by its editor (its base loan is held
// as an amount), so only the price road can bring it to the new price. After
// the road, the loan, the down payment and the initial investment are the
// same on the Financing page, in the loan editor and in the file, and an OK
// in the editor changes none of them.
//
// And a box left as it was stores nothing: a flip's hold of 5.5 months (an
// older file) shows "6"; entering and leaving the box keeps 5.5 and the
// payments; typing 6 stores 6.
#include "analysis/core/fixflip_calc.h"
#include "database/db_obj.h"
#include "database/prop_write.h"
#include "database/sql_value.h"
#include "model/mortgage_amounts.h"
#include "tests/entry/refused_road_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

using first_start::whenModalShows;
using refused_road::clickProperty;
using refused_road::clickTab;
using refused_road::InformationStart;

const QString kAspen = QStringLiteral("100 Aspen (Single-family)");
const QString kRidge = QStringLiteral("400 Ridge Way (Discounted Purchase)");
const QString kFlip = QStringLiteral("500 Ranch Circle (Fix/Flip)");
const QString kBirch = QStringLiteral("200 Birch (Multi-family)");

QString labelText(TcfTabFm& fm, const char* name) {
    auto* label = fm.ctrl<QLabel>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

void clickButton(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

bool noModal() {
    return QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 30000);
}

// Over the text of a box, by keys, then Tab.
void typeOver(QLineEdit* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    (void)QTest::qWaitFor([&] { return box->hasFocus(); }, 5000);
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

// The figures of the first loan as one place shows them.
struct LoanFigures {
    QString loan, down, investment;
    bool operator==(const LoanFigures&) const = default;
};
std::ostream& operator<<(std::ostream& os, const LoanFigures& f) {
    return os << "loan " << f.loan.toStdString() << ", down " << f.down.toStdString() << ", investment "
              << f.investment.toStdString();
}

QString money(double x) { return QStringLiteral("$") + QLocale().toString(x, 'f', 0); }

// The property's own figures (as its projection has them).
LoanFigures modelFigures(const TProperty& p) {
    return {money(GetMtgLoanAmountFromDR(1, p.DR)), money(GetMtgDownPmtDollarFromDR(1, p.DR)),
            money(p.CO.cfInitialInvestment)};
}

// The Financing page of the family (the data-entry page, or the flip's tab).
LoanFigures financingFigures(TcfTabFm& fm, bool flip) {
    if (flip)
        clickTab(fm, QStringLiteral("FixFlipTabControl"), 1);
    else
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 1);
    return {labelText(fm, "BuyerMtgLoanAmountLbl"), labelText(fm, "BuyerDownPmtTotalLbl"),
            labelText(fm, "BuyerInitialInvestmentTotalLbl")};
}

// The first loan's editor from the Financing page: its loan and down payment
// (the investment is the page's), then OK or Cancel.
QStringList editorFigures(TcfTabFm& fm, bool ok) {
    QStringList shown;
    whenModalShows(QStringLiteral("TcfEdMtgBuyer1Fm"), [&](QWidget* editor) {
        for (const char* name : {"InitialLoanAmountLbl", "TotalLoanAmountLbl"}) {
            auto* label = editor->findChild<QLabel*>(QLatin1String(name));
            shown << (label ? label->text() : QString());
        }
        auto* down = editor->findChild<QLineEdit*>(QStringLiteral("DownPmtDollarEdit"));
        shown << (down ? down->text() : QString());
        clickButton(editor->findChild<QPushButton*>(ok ? QStringLiteral("OkBtn") : QStringLiteral("CancelBtn")));
    });
    clickButton(fm.ctrl<QWidget>(QStringLiteral("EditBuyerMtgBtn1")));
    EXPECT_TRUE(noModal());
    return shown;
}

double storedBaseLoan(qint64 id) {
    SqlStatement q(dbObj().main(), SqlText(QStringLiteral("SELECT MtgLoanAmountNotInclude FROM mtTbl WHERE "
                                                          "prTbl1ID = ? AND MtgNumber = 1"),
                                           {SqlValue(id)}));
    return q.next() ? sqlToDouble(q.fieldValue(0)) : -1;
}

struct PriceRoad {
    const char* name;
    QString address;
    bool flip;
    // Sets the property up (before its loan is stored by the editor).
    std::function<void(TcfTabFm&)> setUp;
    // Changes the price by the road.
    std::function<void(TcfTabFm&)> changePrice;
    double newPrice;
    double loan;  // the first loan's amount at the new price
    double down;
    double investment;  // by hand, where the sample's costs make it simple (else 0)
};

void typePagePrice(TcfTabFm& fm, const char* tabControl, const char* box, const QString& price) {
    clickTab(fm, QLatin1String(tabControl), 0);
    typeOver(fm.ctrl<QLineEdit>(QLatin1String(box)), price);
}

const PriceRoad kRoads[] = {
        {"the purchase's price box", kAspen, false, nullptr,
         [](TcfTabFm& fm) {
             typePagePrice(fm, "DataEntryTabControl", "PropBuyerPurchasePriceEdit", QStringLiteral("300,000"));
         },
         300000, 240000, 60000, 0},
        {"the discount calculator", kRidge, false, nullptr,
         [](TcfTabFm& fm) {
             clickTab(fm, QStringLiteral("DataEntryTabControl"), 0);
             whenModalShows(QStringLiteral("TedDiscountFm"), [](QWidget* calc) {
                 // "Clear all edits" (answered Yes), then the market price and the percent.
                 clickButton(calc->findChild<QPushButton*>(QStringLiteral("ClearBtn")));
                 for (const auto& [box, text] : {std::pair{"MarketPriceEdit", "420,000"}, {"DiscountPctEdit", "10"}})
                     typeOver(calc->findChild<QLineEdit*>(QLatin1String(box)), QLatin1String(text));
                 clickButton(calc->findChild<QPushButton*>(QStringLiteral("CalculateBtn")));
                 clickButton(calc->findChild<QPushButton*>(QStringLiteral("OKBtn")));
             });
             clickButton(fm.ctrl<QWidget>(QStringLiteral("DiscountPriceDlg")));
             ASSERT_TRUE(noModal());
         },
         // 20 % down and the $5,000 of closing costs.
         378000, 302400, 75600, 80600},
        {"the fix-and-flip page's price box", kFlip, true,
         [](TcfTabFm& fm) {
             // A fixed interest-only loan, 10 % down, with $30,000 of the rehab financed, on $200,000.
             TcfDataRec& dr = fm.FProp->DR;
             dr.cfAcquirePrice = 200000;
             TMortgage& loan = dr.cfMtgArr[1];
             loan.MtgType = TcfMtgType::FixedInterestOnly;
             loan.MtgInterest = 9;
             loan.MtgTerm = 1;
             loan.MtgAmortPeriod = 0;
             loan.MtgFinancedRehabCosts = 30000;
             dr.ffRehabRecArr[1] = {QStringLiteral("Kitchen"), 30000};
             dr.ffRehabTotal = 30000;
             ASSERT_TRUE(UpdatePropInDB(*fm.FAO, dbObj().main()));
         },
         [](TcfTabFm& fm) {
             typePagePrice(fm, "FixFlipTabControl", "FixFlipPurchasePriceEdit", QStringLiteral("205,000"));
         },
         205000, 214500, 20500, 0},
};

// One road on the program's own start.
void runPriceRoad(const PriceRoad& road) {
        SCOPED_TRACE(road.name);
        InformationStart start;
        const auto informed = start.answer;
        start.answer = [informed](QWidget* dialog) {
            if (dialog->windowTitle() == QLatin1String("Confirmation"))
                return first_start::pressMessageButton(dialog, QStringLiteral("&Yes"));
            return informed(dialog);
        };
        const int rc = start.run([&](TcfTabFm& fm) {
            clickProperty(fm, road.address);
            if (road.setUp) {
                road.setUp(fm);
                clickProperty(fm, kBirch);
                clickProperty(fm, road.address);
            }
            const qint64 id = fm.FProp->DR.prID1;
            clickButton(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
            // The editor's OK stores the base loan as an amount.
            (void)financingFigures(fm, road.flip);
            (void)editorFigures(fm, true);
            const double oldBase = storedBaseLoan(id);
            ASSERT_GT(oldBase, 0);
            ASSERT_DOUBLE_EQ(fm.FProp->DR.cfMtgArr[1].MtgLoanAmountNotInclude, oldBase);

            // The new price, then the Financing page (leaving the page moves its boxes).
            road.changePrice(fm);
            const LoanFigures shown = financingFigures(fm, road.flip);
            ASSERT_EQ(GetAcquirePriceFromDRDbl(fm.FProp->DR), road.newPrice);
            const LoanFigures expected{money(road.loan), money(road.down), modelFigures(*fm.FProp).investment};
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(modelFigures(*fm.FProp), expected);
            if (road.investment > 0) {
                EXPECT_EQ(shown.investment, money(road.investment));
            }
            // The editor shows the same loan and down payment; its OK changes nothing.
            const QStringList editor = editorFigures(fm, false);
            ASSERT_EQ(editor.size(), 3);
            EXPECT_TRUE(editor[0].endsWith(money(road.loan - (road.flip ? 30000 : 0)))) << editor[0].toStdString();
            EXPECT_EQ(editor[1], money(road.loan));
            EXPECT_EQ(editor[2], money(road.down));
            (void)editorFigures(fm, true);
            EXPECT_EQ(financingFigures(fm, road.flip), expected);

            // The file holds them: another property, and back.
            clickProperty(fm, kBirch);
            EXPECT_DOUBLE_EQ(storedBaseLoan(id), road.loan - (road.flip ? 30000 : 0));
            const TProperty stored = start.stored(id);
            EXPECT_DOUBLE_EQ(GetAcquirePriceFromDRDbl(stored.DR), road.newPrice);
            EXPECT_DOUBLE_EQ(GetMtgLoanAmountFromDR(1, stored.DR), road.loan);
            EXPECT_DOUBLE_EQ(GetMtgDownPmtDollarFromDR(1, stored.DR), road.down);
            clickProperty(fm, road.address);
            EXPECT_EQ(modelFigures(*fm.FProp), expected);
            EXPECT_EQ(financingFigures(fm, road.flip), expected);
        });
        EXPECT_EQ(rc, 0);
        EXPECT_TRUE(start.messages.isEmpty()) << start.messages.join('\n').toStdString();
        EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join('\n').toStdString();
}

TEST(PriceLoanRoad, APurchasePriceTypedOnThePropertyPage) { runPriceRoad(kRoads[0]); }
TEST(PriceLoanRoad, ADiscountedPriceFromTheDiscountCalculator) { runPriceRoad(kRoads[1]); }
TEST(PriceLoanRoad, AFlipPriceTypedOnTheFixAndFlipPage) { runPriceRoad(kRoads[2]); }

TEST(PriceLoanRoad, AHoldBoxLeftAsItWasKeepsTheStoredHold) {
    InformationStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, kFlip);
        const qint64 id = fm.FProp->DR.prID1;
        // An older file's hold of 5.5 months.
        ASSERT_TRUE(dbObj().main().exec(SqlText(
            QStringLiteral("UPDATE prTbl1 SET ffEstHoldMonths = 5.5 WHERE pr1ID = ?"), {SqlValue(id)})));
        clickProperty(fm, kBirch);
        clickProperty(fm, kFlip);
        ASSERT_DOUBLE_EQ(fm.FProp->DR.ffEstHoldMonths, 5.5);
        TffCalcRec before;
        CalcFixFlipRec(*fm.FProp, before);
        ASSERT_GT(before.TotalPAndI, 0);

        clickButton(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
        clickTab(fm, QStringLiteral("FixFlipTabControl"), 2);
        auto* hold = fm.ctrl<QLineEdit>(QStringLiteral("FixFlipEstHoldMonthsEdit"));
        ASSERT_NE(hold, nullptr);
        EXPECT_EQ(hold->text(), QStringLiteral("6"));
        // In and out of the box, then another property.
        QTest::mouseClick(hold, Qt::LeftButton, {}, hold->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return hold->hasFocus(); }, 5000));
        QTest::keyClick(hold, Qt::Key_Tab);
        QApplication::processEvents();
        clickProperty(fm, kBirch);
        EXPECT_DOUBLE_EQ(start.stored(id).DR.ffEstHoldMonths, 5.5);
        clickProperty(fm, kFlip);
        TffCalcRec after;
        CalcFixFlipRec(*fm.FProp, after);
        EXPECT_DOUBLE_EQ(fm.FProp->DR.ffEstHoldMonths, 5.5);
        EXPECT_DOUBLE_EQ(after.TotalPAndI, before.TotalPAndI);
        EXPECT_DOUBLE_EQ(after.SaleProceeds, before.SaleProceeds);

        // Typed, 6 is stored, though the box showed it.
        clickButton(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
        clickTab(fm, QStringLiteral("FixFlipTabControl"), 2);
        EXPECT_EQ(hold->text(), QStringLiteral("6"));
        typeOver(hold, QStringLiteral("6"));
        clickProperty(fm, kBirch);
        EXPECT_DOUBLE_EQ(start.stored(id).DR.ffEstHoldMonths, 6);
        clickProperty(fm, kFlip);
        TffCalcRec six;
        CalcFixFlipRec(*fm.FProp, six);
        EXPECT_DOUBLE_EQ(six.TotalPAndI, before.TotalPAndI / 5.5 * 6);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.messages.isEmpty()) << start.messages.join('\n').toStdString();
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join('\n').toStdString();
}

}  // namespace
