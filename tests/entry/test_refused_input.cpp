// Bad input on the data-entry pages of the real window (the program's own
// start on a real database file): texts typed by keys, pasted and dropped into
// a money, a percent, a date and a whole-number box. A text that can't be read
// is told, and the box shows the value kept ("???" for a date), a number that can't be true is refused with a
// message and the old text back, a good value is stored; what is refused
// leaves the property in memory and in the file as it was.
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/wiring/main_window_entry.h"
#include "entry/edit_session.h"
#include "common/forms/edit_modes.h"
#include "common/time/dates.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/sql_value.h"
#include "database/sqlite_db.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "common/ui/grid_obj.h"
#include "tests/app/first_start.h"
#include "tests/entry/refused_road_support.h"
#include "tests/common/ui/grid_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using first_start::messageText;
using first_start::pressMessageButton;

using RefusedInput = refused_road::InformationStart;
using refused_road::clickProperty;
using refused_road::clickTab;
using refused_road::changedRows;
using refused_road::dumpRows;

enum class How { Typed, Pasted, Dropped };

const char* howName(How how) {
    switch (how) {
    case How::Typed: return "typed";
    case How::Pasted: return "pasted";
    case How::Dropped: return "dropped";
    }
    return "";
}

// The text into the box as a user puts it there: keys over the selected old
// text, a paste over it (Ctrl+V), or a drag of text let go at its end.
void putText(QLineEdit* box, How how, const QString& text) {
    // The window is active again after a message closed, as it is for a user.
    box->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
    box->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    QApplication::processEvents();
    switch (how) {
    case How::Typed:
        box->selectAll();
        QTest::keyClicks(box, text);
        break;
    case How::Pasted:
        QGuiApplication::clipboard()->setText(text);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case How::Dropped: {
        QMimeData data;
        data.setText(text);
        const QPointF at(box->width() - 2, box->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        break;
    }
    }
    QApplication::processEvents();
}

// The focus leaves the box by the Tab key (its exit runs).
void leaveBox(QLineEdit* box) {
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::qWait(20);
}

struct Case {
    How how;
    QString text;
    QString message;  // the information message it gives ("" for none)
    QString shown;    // the box's text after it was left
    bool stored;      // the field takes the case's value
    double value;     // that value
};

const QString kUnreadable = QStringLiteral("Information: \"%1\" can't be read as %2.\nThe value stays as it was.");
const QString kValidYearsAndMonths = QStringLiteral("Information: Valid Months are 1 to 12.\n\nValid Years are 1 to 40");

// One box through its table: each case from the value stored before it, the
// message, the box's text after leaving it, the field in memory after the
// page was left and the property as the file holds it.
void runCases(RefusedInput& start, TcfTabFm& fm, const QString& boxName, const QString& tabs, int page,
              int otherPage, const std::function<double(const TProperty&)>& field, const std::vector<Case>& cases,
              bool wholeRecord = true) {
    auto* box = fm.ctrl<QLineEdit>(boxName);
    ASSERT_TRUE(box);
    for (const Case& c : cases) {
        SCOPED_TRACE(boxName.toStdString() + ", " + howName(c.how) + " \"" + c.text.toStdString() + "\"");
        clickTab(fm, tabs, page);
        ASSERT_TRUE(box->isVisible());
        const qint64 id = fm.FProp->DR.prID1;
        const TProperty before = start.stored(id);
        const TProperty inMemory = *fm.FProp;
        start.messages.clear();
        putText(box, c.how, c.text);
        leaveBox(box);
        EXPECT_EQ(box->text().toStdString(), c.shown.toStdString());
        // The page is left: its boxes go into the property and the file.
        clickTab(fm, tabs, otherPage);
        EXPECT_EQ(start.messages.join(" | ").toStdString(), c.message.toStdString());
        const TProperty after = start.stored(id);
        if (c.stored) {
            EXPECT_NEAR(field(*fm.FProp), c.value, 1e-9);
            EXPECT_NEAR(field(after), c.value, 1e-9);
        } else {
            if (wholeRecord) {
                EXPECT_TRUE(fm.FProp->DR == inMemory.DR);
                EXPECT_TRUE(after.DR == before.DR);
            }
            EXPECT_DOUBLE_EQ(field(*fm.FProp), field(inMemory));
            EXPECT_DOUBLE_EQ(field(after), field(before));
        }
    }
}

TEST(RefusedInput, APricePastedAsTextIsRefusedAndTheLoansStay) {
    RefusedInput start;
    const QString address = QStringLiteral("100 Aspen (Single-family)");
    struct Seen {
        double price = 0, loan1 = 0, loan2 = 0, down = 0;
    } inMemory, inFile, before;
    QString shown;
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, address);
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 0);
        const auto seen = [](const TcfDataRec& dr) {
            return Seen{dr.cfBuyerPrice, GetMtgLoanAmountFromDR(1, dr), GetMtgLoanAmountFromDR(2, dr),
                        GetMtgDownPmtPctFromDR(1, dr)};
        };
        before = seen(fm.FProp->DR);
        auto* box = fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit"));
        putText(box, How::Pasted, QStringLiteral("Price: 455,000.75 dollars -12"));
        shown = box->text();
        leaveBox(box);
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 1);
        inMemory = seen(fm.FProp->DR);
        inFile = seen(start.stored(fm.FProp->DR.prID1).DR);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    // Refused whole, and told.
    EXPECT_EQ(start.messages.join("\n").toStdString(),
              kUnreadable.arg(QStringLiteral("Price: 455,000.75 dollars -12"), QStringLiteral("a number")).toStdString());
    EXPECT_EQ(shown.toStdString(), "$325,000");
    EXPECT_DOUBLE_EQ(before.price, 325000);
    EXPECT_DOUBLE_EQ(before.loan1, 260000);
    for (const Seen& s : {inMemory, inFile}) {
        EXPECT_DOUBLE_EQ(s.price, before.price);
        EXPECT_DOUBLE_EQ(s.loan1, before.loan1);
        EXPECT_DOUBLE_EQ(s.loan2, before.loan2);
        EXPECT_DOUBLE_EQ(s.down, before.down);
    }
}

TEST(RefusedInput, EachKindOfBoxRefusesWhatItCantReadOrHoldAndStoresGoodValues) {
    RefusedInput start;
    const int rc = start.run([&](TcfTabFm& fm) {
        const QString entry = QStringLiteral("DataEntryTabControl");
        const QString paste = QStringLiteral("Price: 455,000.75 dollars -12");
        const QString negative =
            QStringLiteral("Information: \"%1\" is not possible here: the value can't be negative.\nThe value stays as it was.");
        clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
        // Money: the purchase price ($325,000 with a 20 % down loan).
        runCases(start, fm, QStringLiteral("PropBuyerPurchasePriceEdit"), entry, 0, 1,
                 [](const TProperty& p) { return p.DR.cfBuyerPrice; },
                 {
                     // Keys: the first letter is refused and told, and nothing typed
                     // before the message is taken; a paste or a drop is refused whole
                     // with the same message.
                     {How::Typed, paste, kUnreadable.arg(QStringLiteral("P"), QStringLiteral("a number")),
                      QStringLiteral("$325,000"), false, 0},
                     {How::Pasted, paste, kUnreadable.arg(paste, QStringLiteral("a number")), QStringLiteral("$325,000"),
                      false, 0},
                     {How::Dropped, paste, kUnreadable.arg(QStringLiteral("$325,000") + paste, QStringLiteral("a number")),
                      QStringLiteral("$325,000"), false, 0},
                     {How::Pasted, QStringLiteral("455,000.75 -12"),
                      kUnreadable.arg(QStringLiteral("455,000.75 -12"), QStringLiteral("a number")), QStringLiteral("$325,000"),
                      false, 0},
                     {How::Dropped, QStringLiteral("-12"),
                      kUnreadable.arg(QStringLiteral("$325,000-12"), QStringLiteral("a number")), QStringLiteral("$325,000"),
                      false, 0},
                     {How::Typed, QStringLiteral("-5,000"), negative.arg(QStringLiteral("-5,000")),
                      QStringLiteral("$325,000"), false, 0},
                     {How::Pasted, QStringLiteral("$450,000"), QString(), QStringLiteral("$450,000"), true, 450000},
                     {How::Typed, QStringLiteral("460,000"), QString(), QStringLiteral("$460,000"), true, 460000},
                 });
        // The loan followed the good prices only: 20 % down of $460,000.
        EXPECT_DOUBLE_EQ(GetMtgLoanAmountFromDR(1, fm.FProp->DR), 368000);

        // Percent: the state capital-gains rate on the Taxes page.
        const auto stateRate = [](const TProperty& p) { return p.DR.cfStateCapGainsTaxRate; };
        runCases(start, fm, QStringLiteral("StateCapGainTaxRateEdit"), entry, 7, 4, stateRate,
                 {
                     {How::Typed, QStringLiteral("150"),
                      QStringLiteral("Information: \"150\" is not possible here: the value must lie between 0.0% and "
                                     "100.0%.\nThe value stays as it was."),
                      edFormatDblByEdMode(edDTPct1Nb, stateRate(*fm.FProp)), false, 0},
                     {How::Pasted, QStringLiteral("abc"), kUnreadable.arg(QStringLiteral("abc"), QStringLiteral("a number")),
                      edFormatDblByEdMode(edDTPct1Nb, stateRate(*fm.FProp)), false, 0},
                     {How::Pasted, QStringLiteral("5-"), kUnreadable.arg(QStringLiteral("5-"), QStringLiteral("a number")),
                      edFormatDblByEdMode(edDTPct1Nb, stateRate(*fm.FProp)), false, 0},
                     {How::Typed, QStringLiteral("6.5"), QString(), QStringLiteral("6.5%"), true, 6.5},
                     // A tax rate keeps the decimals typed, up to three, and shows them again.
                     {How::Typed, QStringLiteral("4.95"), QString(), QStringLiteral("4.95%"), true, 4.95},
                     {How::Typed, QStringLiteral("4.9"), QString(), QStringLiteral("4.9%"), true, 4.9},
                     {How::Pasted, QStringLiteral("5"), QString(), QStringLiteral("5.0%"), true, 5},
                 });

        // Date: the purchase date of an existing property.
        clickProperty(fm, QStringLiteral("600 Lakeview (Portfolio)"));
        runCases(start, fm, QStringLiteral("PropSellerPurchaseDateEdit"), entry, 0, 1,
                 [](const TProperty& p) { return p.DR.cfSellerPurchaseDate; },
                 {
                     {How::Typed, QStringLiteral("2/30/21"), kUnreadable.arg(QStringLiteral("2/30/21"), QStringLiteral("a date")),
                      QStringLiteral("???"), false, 0},
                     {How::Pasted, QStringLiteral("3/15/2018"), QString(), QStringLiteral("Mar 15, 2018"), true,
                      tdEncodeDateSafe(2018, 3, 15)},
                 });
        // Money on the same page: the current value can't be negative either.
        runCases(start, fm, QStringLiteral("PropSellerCurrentValueEdit"), entry, 0, 1,
                 [](const TProperty& p) { return p.DR.cfSellerCurrentValue; },
                 {
                     {How::Typed, QStringLiteral("-1"), negative.arg(QStringLiteral("-1")),
                      edFormatDblByEdMode(edcfDTM2Nb, fm.FProp->DR.cfSellerCurrentValue), false, 0},
                     {How::Dropped, QStringLiteral("x"),
                      kUnreadable.arg(edFormatDblByEdMode(edcfDTM2Nb, fm.FProp->DR.cfSellerCurrentValue) + "x",
                                      QStringLiteral("a number")),
                      edFormatDblByEdMode(edcfDTM2Nb, fm.FProp->DR.cfSellerCurrentValue), false, 0},
                 });

        // Whole number: the hold months of a fix and flip.
        clickProperty(fm, QStringLiteral("500 Ranch Circle (Fix/Flip)"));
        const QString hold = edFormatDblByEdMode(edInt, fm.FProp->DR.ffEstHoldMonths);
        runCases(start, fm, QStringLiteral("FixFlipEstHoldMonthsEdit"), QStringLiteral("FixFlipTabControl"), 2, 1,
                 [](const TProperty& p) { return p.DR.ffEstHoldMonths; },
                 {
                     {How::Pasted, QStringLiteral("6 months"),
                      kUnreadable.arg(QStringLiteral("6 months"), QStringLiteral("a number")), hold, false, 0},
                     {How::Dropped, QStringLiteral("-2"), negative.arg(hold + QStringLiteral("-2")), hold, false, 0},
                     {How::Typed, QStringLiteral("9"), QString(), QStringLiteral("9"), true, 9},
                 },
                 // Leaving that page also sets the flip's cost to sell from its commission.
                 false);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}

// Every percent box of the entry pages keeps the decimals typed, up to
// three, stores that value and shows it again when the page is filled anew;
// the vacancy's occupancy follows it.
TEST(RefusedInput, PercentBoxesKeepTheDecimalsTyped) {
    RefusedInput start;
    QString refilled;
    const int rc = start.run([&](TcfTabFm& fm) {
        const QString entry = QStringLiteral("DataEntryTabControl");
        clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
        runCases(start, fm, QStringLiteral("EstVacancyEdit"), entry, 2, 0,
                 [](const TProperty& p) { return p.IR.cfEstVacancyPct; },
                 {
                     {How::Typed, QStringLiteral("7.25"), QString(), QStringLiteral("7.25%"), true, 7.25},
                     {How::Pasted, QStringLiteral("6.125"), QString(), QStringLiteral("6.125%"), true, 6.125},
                     // More than three decimals: the value the box can show.
                     {How::Pasted, QStringLiteral("4.9996"), QString(), QStringLiteral("5.0%"), true, 5},
                     {How::Typed, QStringLiteral("7.5"), QString(), QStringLiteral("7.5%"), true, 7.5},
                 });
        EXPECT_DOUBLE_EQ(fm.FProp->DR.cfOccupancy, 92.5);
        runCases(start, fm, QStringLiteral("EstGSIEscalatorEdit"), entry, 2, 0,
                 [](const TProperty& p) { return p.IR.cfEstRentEscPct; },
                 {{How::Typed, QStringLiteral("2.75"), QString(), QStringLiteral("2.75%"), true, 2.75}});
        // The estimated expenses as a whole percent of the income take a half too.
        runCases(start, fm, QStringLiteral("EstExpEdit"), entry, 3, 0,
                 [](const TProperty& p) { return p.ER.cfEstExpenses; },
                 {{How::Typed, QStringLiteral("32.5"), QString(), QStringLiteral("32.5%"), true, 32.5}});
        runCases(start, fm, QStringLiteral("CostToSellPctEdit"), entry, 4, 0,
                 [](const TProperty& p) { return p.DR.cfCostToSellPct; },
                 {{How::Typed, QStringLiteral("6.25"), QString(), QStringLiteral("6.25"), true, 6.25}});
        runCases(start, fm, QStringLiteral("NpvDiscountRateEdit"), entry, 4, 0,
                 [](const TProperty& p) { return p.DR.cfNpvDiscountRate; },
                 {{How::Typed, QStringLiteral("9.5"), QString(), QStringLiteral("9.5"), true, 9.5}});
        // The property read anew shows what was typed.
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
        clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
        clickTab(fm, entry, 4);
        refilled = fm.ctrl<QLineEdit>(QStringLiteral("CostToSellPctEdit"))->text();
        clickTab(fm, entry, 2);
        refilled += QLatin1Char(' ') + fm.ctrl<QLineEdit>(QStringLiteral("EstGSIEscalatorEdit"))->text();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(refilled.toStdString(), "6.25% 2.75%");
}

// A cell's text as a user puts it there: the cell's editor opened, the text
// typed, pasted or dropped (at the end of the old text), then Tab to the next
// cell.
void putCell(QTableWidget* grid, int col, int row, How how, const QString& text) {
    grid->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
    auto* le = qobject_cast<QLineEdit*>(editCell(grid, col, row));
    ASSERT_TRUE(le);
    le->setFocus();
    QApplication::processEvents();
    if (how == How::Dropped)
        le->deselect();
    // A refused text's message takes the focus, and the editor closes on it.
    const QPointer<QLineEdit> editor(le);
    putText(le, how, text);
    if (editor)
        QTest::keyClick(editor, Qt::Key_Tab);
    QTest::qWait(60);  // the grid's check timer, then the window's
}

// A year/month cell and an amount cell of the capital-additions grid on the
// real window, edited as a user does (the cell's editor, Tab to the next
// cell): a text that can't be read is refused with a message and the cell
// keeps its value; a year or month that can't be true is told when the row is
// left and the grid then shows what the property holds (no month); good values
// are stored. The file holds what the grid shows once the page is left.
TEST(RefusedInput, AGridCellRefusesWhatItCantReadOrHoldAndStoresGoodValues) {
    RefusedInput start;
    struct Step {
        int col;
        How how;
        QString text;
        // Afterwards: the message, the row's year, month and amount cells,
        // and the row in the property.
        QString message;
        QString year, month, amount;
        int storedMonth;
        double storedAmount;
    };
    const std::vector<Step> steps = {
        {1, How::Typed, QStringLiteral("2"), QString(), QStringLiteral("2"), QString(), QString(), 0, 0},
        {2, How::Typed, QStringLiteral("5"), QString(), QStringLiteral("2"), QStringLiteral("5"), QString(), 17, 0},
        {4, How::Typed, QStringLiteral("1,250"), QString(), QStringLiteral("2"), QStringLiteral("5"),
         QStringLiteral("$1,250"), 17, 1250},
        {4, How::Pasted, QStringLiteral("12-5"), kUnreadable.arg(QStringLiteral("12-5"), QStringLiteral("a number")),
         QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("$1,250"), 17, 1250},
        {4, How::Dropped, QStringLiteral("1.2.3"),
         kUnreadable.arg(QStringLiteral("$1,2501.2.3"), QStringLiteral("a number")), QStringLiteral("2"),
         QStringLiteral("5"), QStringLiteral("$1,250"), 17, 1250},
        // Letters don't pass the cell's filter: nothing is taken, and the
        // cell says why.
        {4, How::Pasted, QStringLiteral("a lot"), kUnreadable.arg(QStringLiteral("a lot"), QStringLiteral("a number")),
         QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("$1,250"), 17, 1250},
        {4, How::Dropped, QStringLiteral("2,000"), QString(), QStringLiteral("2"), QStringLiteral("5"),
         QStringLiteral("$12,502,000"), 17, 12502000},
        {4, How::Pasted, QStringLiteral("2,000"), QString(), QStringLiteral("2"), QStringLiteral("5"),
         QStringLiteral("$2,000"), 17, 2000},
        // A negative amount: the cell keeps the amount the property holds.
        {4, How::Typed, QStringLiteral("-500"),
         QStringLiteral("Information: \"-500\" is not possible here: the value can't be negative.\nThe value stays as "
                        "it was."),
         QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("$2,000"), 17, 2000},
        // No year of the projection and no month of a year: refused where
        // typed, with the grid's message; the row keeps its month.
        {1, How::Typed, QStringLiteral("45"), kValidYearsAndMonths, QStringLiteral("2"), QStringLiteral("5"),
         QStringLiteral("$2,000"), 17, 2000},
        {2, How::Pasted, QStringLiteral("13"), kValidYearsAndMonths, QStringLiteral("2"), QStringLiteral("5"),
         QStringLiteral("$2,000"), 17, 2000},
        {3, How::Typed, QStringLiteral("Roof"), QString(), QStringLiteral("2"), QStringLiteral("5"),
         QStringLiteral("$2,000"), 17, 2000},
        {1, How::Typed, QStringLiteral("3"), QString(), QStringLiteral("3"), QStringLiteral("5"),
         QStringLiteral("$2,000"), 29, 2000},
        {2, How::Typed, QStringLiteral("12"), QString(), QStringLiteral("3"), QStringLiteral("12"),
         QStringLiteral("$2,000"), 36, 2000},
    };
    TcfCapAddFutureRec inFile{};
    bool othersKept = false;
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 5);
        clickTab(fm, QStringLiteral("CapAddTabControl"), 1);
        auto* grid = fm.ctrl<QTableWidget>(QStringLiteral("CapAddFutureGrid"));
        ASSERT_TRUE(grid && grid->isVisible());
        GridObj* g = fm.FCapAddFutureGridObj.get();
        ASSERT_TRUE(g);
        const int row = g->GetTopDataRowIndex();
        const qint64 id = fm.FProp->DR.prID1;
        const TcfDataRec before = start.stored(id).DR;
        ASSERT_EQ(before.cfCapAddFutureRecArr[1].cfCapAddMonth, 0);
        const auto cell = [&](int col) { return grid->item(grTableRow(grid, row), col)->text(); };
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string("column ") + std::to_string(step.col) + ", " + howName(step.how) + " \"" +
                         step.text.toStdString() + "\"");
            start.messages.clear();
            putCell(grid, step.col, row, step.how, step.text);
            EXPECT_EQ(start.messages.join(" | ").toStdString(), step.message.toStdString());
            EXPECT_EQ(cell(1).toStdString(), step.year.toStdString());
            EXPECT_EQ(cell(2).toStdString(), step.month.toStdString());
            EXPECT_EQ(cell(4).toStdString(), step.amount.toStdString());
            const TcfCapAddFutureRec& rec = fm.FProp->DR.cfCapAddFutureRecArr[1];
            EXPECT_EQ(rec.cfCapAddMonth, step.storedMonth);
            EXPECT_DOUBLE_EQ(rec.cfCapAddAmount, step.storedAmount);
        }
        // The page is left: the grid goes into the property and the file.
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 0);
        const TcfDataRec after = start.stored(id).DR;
        inFile = after.cfCapAddFutureRecArr[1];
        othersKept = after.cfBuyerPrice == before.cfBuyerPrice && after.cfCapAddHistoryRecArr == before.cfCapAddHistoryRecArr;
        for (int r = 2; r <= CapAddRowCount; ++r)
            othersKept = othersKept && after.cfCapAddFutureRecArr[r] == before.cfCapAddFutureRecArr[r];
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(inFile.cfCapAddMonth, 36);
    EXPECT_EQ(inFile.cfCapAddDesc.toStdString(), "Roof");
    EXPECT_DOUBLE_EQ(inFile.cfCapAddAmount, 2000);
    EXPECT_TRUE(othersKept);
}

// A date cell of an owner's capital-additions history: a date that is no
// date of the calendar is refused with a message and the cell keeps its date.
TEST(RefusedInput, AHistoryDateCellRefusesADateThatIsNone) {
    RefusedInput start;
    QStringList told;
    QString shownAfterBad, shownAfterGood;
    double storedAfterBad = -1, storedAfterGood = -1, before = -1;
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, QStringLiteral("600 Lakeview (Portfolio)"));
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 5);
        clickTab(fm, QStringLiteral("CapAddTabControl"), 0);
        auto* grid = fm.ctrl<QTableWidget>(QStringLiteral("CapAddHistoryGrid"));
        ASSERT_TRUE(grid && grid->isVisible());
        const int row = fm.FCapAddHistoryGridObj->GetTopDataRowIndex();
        const auto cell = [&] { return grid->item(grTableRow(grid, row), 1)->text(); };
        const auto stored = [&] { return fm.FProp->DR.cfCapAddHistoryRecArr[1].cfCapAddDate; };
        putCell(grid, 1, row, How::Typed, QStringLiteral("3/15/2021"));
        before = stored();
        putCell(grid, 1, row, How::Typed, QStringLiteral("2/30/21"));
        told = start.messages;
        shownAfterBad = cell();
        storedAfterBad = stored();
        putCell(grid, 1, row, How::Pasted, QStringLiteral("4/1/2022"));
        shownAfterGood = cell();
        storedAfterGood = stored();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(told.join(" | ").toStdString(),
              kUnreadable.arg(QStringLiteral("2/30/21"), QStringLiteral("a date")).toStdString());
    EXPECT_DOUBLE_EQ(before, tdEncodeDateSafe(2021, 3, 15));
    EXPECT_EQ(shownAfterBad.toStdString(), "Mar 15, 2021");
    EXPECT_DOUBLE_EQ(storedAfterBad, before);
    EXPECT_EQ(shownAfterGood.toStdString(), "Apr 1, 2022");
    EXPECT_DOUBLE_EQ(storedAfterGood, tdEncodeDateSafe(2022, 4, 1));
}

QString outsideMessage(const QString& typed, const QString& low, const QString& high) {
    return QStringLiteral("Information: \"%1\" is not possible here: the value must lie between %2 and %3.\nThe "
                          "value stays as it was.")
        .arg(typed, low, high);
}

// The four loan editors that keep no private projection, opened by the
// Financing page's button on a loan of their type: 150 % down, a 150 % rate
// or index, a 150 % cap and a 200-year period are each refused with the
// message as the box is left, and OK after that leaves the file as it was,
// row for row.
TEST(RefusedInput, TheArmAndExistingLoanEditorsRefuseImpossibleNumbersAndOkWritesNothing) {
    struct Box {
        const char* edit;
        const char* typed;
        const char* low;
        const char* high;
    };
    struct Editor {
        const char* address;
        TcfMtgType type;  // NoLoan: as the sample has it
        const char* dialog;
        const char* button;
        std::vector<Box> boxes;
    };
    const Box pct{"DownPmtPctEdit", "150", "0.00%", "100.00%"};
    const Editor editors[] = {
        {"100 Aspen (Single-family)",
         TcfMtgType::ArmFullyAmortized,
         "TcfEdARMForm",
         "EditBuyerMtgBtn1",
         {pct,
          {"IndexEdit", "150", "0.00%", "100.00%"},
          {"CapEdit", "150", "0.00%", "100.00%"},
          {"AmortPeriodEdit", "200", "0.0", "100.0"}}},
        {"100 Aspen (Single-family)",
         TcfMtgType::OptionArmMinPayment,
         "TcfEdARM6Form",
         "EditBuyerMtgBtn1",
         {pct,
          {"MinPmtStartRateEdit", "150", "0.00%", "100.00%"},
          {"NegAmCapEdit", "150", "0.00%", "125.00%"},
          {"TermEdit", "200", "0.0", "100.0"}}},
        {"100 Aspen (Single-family)",
         TcfMtgType::InterimArmFixedFirst,
         "TcfEdARM7Form",
         "EditBuyerMtgBtn1",
         {pct,
          {"FixedRateEdit", "150", "0.00%", "100.00%"},
          {"CapEdit", "150", "0.00%", "100.00%"},
          {"AmortPeriodEdit", "200", "0.0", "100.0"}}},
        {"600 Lakeview (Portfolio)",
         TcfMtgType::NoLoan,
         "TcfEdMtgSellerFM",
         "EditSellerMtgBtn",
         {pct,
          {"InterestRateEdit", "150", "0.00%", "100.00%"},
          {"ClosingCostsPctEdit", "150", "0.00%", "100.00%"},
          {"AmortPeriodEdit", "200", "0.0", "100.0"}}},
    };
    RefusedInput start;
    const int rc = start.run([&](TcfTabFm& fm) {
        for (const Editor& editor : editors) {
            SCOPED_TRACE(editor.dialog);
            clickProperty(fm, QString::fromLatin1(editor.address));
            if (editor.type != TcfMtgType::NoLoan) {
                // The loan of the editor's type, written as the Financing page writes it.
                TMortgage& m = fm.FProp->DR.cfMtgArr[1];
                m.MtgType = editor.type;
                m.MtgArmIndex = 4;
                m.MtgArmMargin = 2;
                m.MtgArmCap = 12;
                m.MtgArmFixedYears = 5;
                m.MtgArmFixedYearsRate = 5;
                m.MtgAmortPeriod = 30;
                m.MtgTerm = 30;
                ASSERT_EQ(mainWindowEntry()->session().WriteCurrentProp(), TPropWriteStatus::Written);
                clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
                clickProperty(fm, QString::fromLatin1(editor.address));
                ASSERT_EQ(fm.FProp->DR.cfMtgArr[1].MtgType, editor.type);
            }
            clickTab(fm, QStringLiteral("DataEntryTabControl"), 1);
            auto* button = fm.ctrl<QAbstractButton>(QString::fromLatin1(editor.button));
            ASSERT_TRUE(button && button->isVisible());
            const QString before = dumpRows(start.dbPath());
            ASSERT_FALSE(before.isEmpty());
            start.messages.clear();
            QStringList shownBefore, shownAfter;
            bool shown = false;
            first_start::whenModalShows(QString::fromLatin1(editor.dialog), [&](QWidget* dialog) {
                shown = true;
                for (const Box& b : editor.boxes) {
                    auto* e = dialog->findChild<QLineEdit*>(QString::fromLatin1(b.edit));
                    if (!e || !e->isVisible()) {
                        ADD_FAILURE() << "no box " << b.edit;
                        continue;
                    }
                    shownBefore << e->text();
                    putText(e, How::Typed, QString::fromLatin1(b.typed));
                    leaveBox(e);
                    shownAfter << e->text();
                }
                auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("OkBtn"));
                ASSERT_TRUE(ok);
                ok->click();
            });
            button->click();
            (void)QTest::qWaitFor([&] {
                return shown && !QApplication::activeModalWidget() &&
                       start.messages.size() >= qsizetype(editor.boxes.size());
            }, 20000);
            EXPECT_TRUE(shown);
            QStringList expected;
            for (const Box& b : editor.boxes)
                expected << outsideMessage(QString::fromLatin1(b.typed), QString::fromLatin1(b.low),
                                           QString::fromLatin1(b.high));
            EXPECT_EQ(start.messages.join(" | ").toStdString(), expected.join(" | ").toStdString());
            EXPECT_EQ(shownAfter, shownBefore);
            const QString after = dumpRows(start.dbPath());
            if (after != before)
                ADD_FAILURE() << "the file changed: "
                              << changedRows(before, after).join(QLatin1Char('\n')).toStdString();
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}

// The Quick Analysis page's boxes and the Other Property Data dialog's
// counts refuse a number no property can have, where it is typed: an
// amortization of 803,109 years is never stored.
TEST(RefusedInput, QuickAnalysisBoxesRefuseNumbersNoPropertyCanHave) {
    RefusedInput start;
    QStringList told;
    double termBefore = 0, termAfter = 0, termInFile = 0;
    QString shown;
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, QStringLiteral("550 Main Street (Quick)"));
        auto* box = fm.ctrl<QLineEdit>(QStringLiteral("QuickAmortPeriodEdit"));
        ASSERT_TRUE(box && box->isVisible());
        termBefore = fm.FProp->DR.cfMtgArr[1].MtgTerm;
        const qint64 id = fm.FProp->DR.prID1;
        const QString before = box->text();
        start.messages.clear();
        putText(box, How::Typed, QStringLiteral("803109"));
        leaveBox(box);
        told = start.messages;
        shown = box->text();
        EXPECT_EQ(shown, before);
        termAfter = fm.FProp->DR.cfMtgArr[1].MtgTerm;
        clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
        termInFile = start.stored(id).DR.cfMtgArr[1].MtgTerm;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(told.join(" | ").toStdString(), outsideMessage("803109", "0", "100").toStdString());
    EXPECT_DOUBLE_EQ(termAfter, termBefore);
    EXPECT_DOUBLE_EQ(termInFile, termBefore);
    EXPECT_GT(termBefore, 0);
}

}  // namespace
