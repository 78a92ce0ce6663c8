// Refused keys and pastes on the real window (the program's own start on a
// real database file, offscreen): a character a box can't take leaves its
// text and selection as they were and the box says why; a paste it can't
// take says the same; Undo follows only a changed value; the future
// capital-additions grid refuses a year or month no row can hold where it is
// typed; the first-loan editor refuses a negative rate or extra payment as
// the box is left, as OK would. The file before and after each road is
// compared row for row (the sqlite3 program's dump).
#include "app/commands/property_editors.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "common/ui/grid_obj.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/sqlite_db.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"
#include "tests/common/ui/grid_test_support.h"
#include "tests/entry/refused_road_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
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

using KeysStart = refused_road::InformationStart;
using refused_road::clickProperty;
using refused_road::clickTab;
using refused_road::changedRows;
using refused_road::dumpRows;

// Lets events run until the condition holds (at most ten seconds).
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > 10000)
            return false;
        QTest::qWait(10);
    }
    return true;
}

bool undoOn(TcfTabFm& fm) {
    auto* undo = fm.ctrl<QWidget>(QStringLiteral("UndoBtn"));
    EXPECT_TRUE(undo);
    return undo && undo->isEnabled();
}

// The box takes the keyboard as a user's click gives it, its text selected
// whole or the caret at its end.
void enterBox(QLineEdit* box, bool selectAll) {
    box->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
    box->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(waitFor([box] { return box->hasFocus(); }));
    if (selectAll)
        box->selectAll();
    else
        box->end(false);
}

// "Edit Mortgage" of 100 Aspen's first loan, from the Financing page: act
// runs on the dialog; the file's rows before and after it.
void onFirstLoanEditor(KeysStart& start, TcfTabFm& fm, bool& shown, QString& before, QString& after,
                       const std::function<void(QWidget*)>& act) {
    clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
    clickTab(fm, QStringLiteral("DataEntryTabControl"), 1);
    auto* button = fm.ctrl<QAbstractButton>(QStringLiteral("EditBuyerMtgBtn1"));
    ASSERT_TRUE(button && button->isVisible());
    before = dumpRows(start.dbPath());
    start.messages.clear();
    first_start::whenModalShows(QStringLiteral("TcfEdMtgBuyer1Fm"), [&shown, act](QWidget* dialog) {
        shown = true;
        act(dialog);
    });
    button->click();
    EXPECT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    after = dumpRows(start.dbPath());
}

const QString kNegative =
    QStringLiteral("Information: \"%1\" is not possible here: the value can't be negative.\nThe value stays as it was.");
const QString kUnreadable = QStringLiteral("Information: \"%1\" can't be read as a number.\nThe value stays as it was.");

// Boxes of the pages, each kind: a character the box refuses, typed over
// the selected text or at its end, and a paste the box refuses. The box
// keeps its text and selection, tells why (once), Undo stays off, and the
// file holds what it held once the box and the page are left.
TEST(RefusedKeysRoad, ARefusedKeyOrPasteLeavesTheBoxAsItWasAndSaysWhy) {
    struct Case {
        const char* name;
        const char* address;
        const char* tabs;
        int page;
        int otherPage;
        const char* box;
        bool overSelection;
        bool paste;
        QString typed;
        // The message, with "%1" for the box's text before the keys.
        QString message;
        QString messageArg;  // what stands for %1 after the box's text ("" : the typed text alone)
    };
    const char* flip = "500 Ranch Circle (Fix/Flip)";
    const char* aspen = "100 Aspen (Single-family)";
    const char* entry = "DataEntryTabControl";
    const std::vector<Case> cases = {
        // The hold months (whole months): a sign, a letter, a decimal point.
        {"sign over the hold months", flip, "FixFlipTabControl", 2, 1, "FixFlipEstHoldMonthsEdit", true, false, "-3",
         kNegative, "-"},
        {"sign after the hold months", flip, "FixFlipTabControl", 2, 1, "FixFlipEstHoldMonthsEdit", false, false, "-2",
         kNegative, "%1-"},
        {"decimal point after the hold months", flip, "FixFlipTabControl", 2, 1, "FixFlipEstHoldMonthsEdit", false,
         false, ".5", kUnreadable, "%1."},
        {"letters over the hold months", flip, "FixFlipTabControl", 2, 1, "FixFlipEstHoldMonthsEdit", true, true,
         "6 months", kUnreadable, "6 months"},
        // Money: an exponent, letters, a pasted text with words.
        {"exponent after the other income", aspen, entry, 2, 0, "EstOIncomeEdit", false, false, "e9", kUnreadable,
         "%1e"},
        {"exponent over the other income", aspen, entry, 2, 0, "EstOIncomeEdit", true, false, "e9", kUnreadable, "e"},
        {"letters pasted over the price", aspen, entry, 0, 1, "PropBuyerPurchasePriceEdit", true, true,
         "Price: 455,000.75 dollars -12", kUnreadable, "Price: 455,000.75 dollars -12"},
        {"letters typed after the price", aspen, entry, 0, 1, "PropBuyerPurchasePriceEdit", false, false, "k",
         kUnreadable, "%1k"},
        // A percent and the Quick Analysis units.
        {"letters after a tax rate", aspen, entry, 7, 4, "StateCapGainTaxRateEdit", false, false, "x", kUnreadable,
         "%1x"},
        {"exponent over the units", "550 Main Street (Quick)", nullptr, 0, 0, "QuickNumUnitsEdit", true, false, "e2",
         kUnreadable, "e"},
        {"sign over the units", "550 Main Street (Quick)", nullptr, 0, 0, "QuickNumUnitsEdit", true, false, "-2",
         kNegative, "-"},
    };
    KeysStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clickProperty(fm, QString::fromLatin1(c.address));
            if (c.tabs)
                clickTab(fm, QString::fromLatin1(c.tabs), c.page);
            auto* box = fm.ctrl<QLineEdit>(QString::fromLatin1(c.box));
            ASSERT_TRUE(box && box->isVisible());
            const QString before = dumpRows(start.dbPath());
            const double holdMonths = fm.FProp->DR.ffEstHoldMonths;
            const QString text = box->text();
            ASSERT_FALSE(text.isEmpty());
            const bool undoBefore = undoOn(fm);
            start.messages.clear();
            enterBox(box, c.overSelection);
            if (c.paste) {
                QGuiApplication::clipboard()->setText(c.typed);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(box, c.typed);
            }
            // Nothing typed is taken; the box's text is selected.
            EXPECT_EQ(box->text().toStdString(), text.toStdString());
            EXPECT_EQ(box->selectedText().toStdString(), text.toStdString());
            EXPECT_EQ(box->cursorPosition(), int(text.size()));
            const QString expected = c.message.arg(QString(c.messageArg).replace(QStringLiteral("%1"), text));
            EXPECT_TRUE(waitFor([&] { return !start.messages.isEmpty(); }));
            EXPECT_EQ(start.messages.join(" | ").toStdString(), expected.toStdString());
            // Back in the box after the message, as the user left it.
            box->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
            EXPECT_TRUE(waitFor([&] { return box->hasFocus(); }));
            EXPECT_EQ(box->text().toStdString(), text.toStdString());
            EXPECT_EQ(box->selectedText().toStdString(), text.toStdString());
            EXPECT_EQ(undoOn(fm), undoBefore);
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_EQ(box->text().toStdString(), text.toStdString());
            if (c.tabs)
                clickTab(fm, QString::fromLatin1(c.tabs), c.otherPage);
            const qint64 id = fm.FProp->DR.prID1;
            clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
            EXPECT_EQ(start.messages.size(), 1) << start.messages.join(" | ").toStdString();
            if (QLatin1String(c.address) == QLatin1String(flip)) {
                // Leaving the flip's page writes its figures worked out anew:
                // the hold months are as they were.
                EXPECT_DOUBLE_EQ(start.stored(id).DR.ffEstHoldMonths, holdMonths);
            } else {
                EXPECT_EQ(changedRows(before, dumpRows(start.dbPath())).join('\n').toStdString(), "");
            }
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}

// A character a box or cell refuses puts back the value it held before the
// user began to type into it, all of it selected, so that the message is
// true: the keys taken before the refused one ("33" of "33o000") make no
// value either. Each kind of box (a page's money, percent and whole-count
// box, a grid cell, a Slide box) with each kind of refused typing (a letter
// for a zero, an exponent, words, a sign over the selected value, a paste
// with letters or a ";"); the value shown and the file stay as they were, the property
// counts no change (Undo off, stopping the sliders asks nothing).
TEST(RefusedKeysRoad, ARefusedCharacterPutsBackTheValueHeldBeforeTheTyping) {
    const char* aspen = "100 Aspen (Single-family)";
    struct Target {
        const char* name;
        const char* address;
        std::function<void(TcfTabFm&)> show;        // brings the box into view
        std::function<QLineEdit*(TcfTabFm&)> open;  // the box or the cell's editor, to type into
        std::function<QString(TcfTabFm&)> value;    // the value shown once the box is left
        std::function<void(TcfTabFm&)> leave;       // leaves the page or the mode
    };
    const auto pageBox = [](const char* address, int page, const char* box) {
        Target t;
        t.address = address;
        t.show = [page](TcfTabFm& fm) {
            if (page >= 0)
                clickTab(fm, QStringLiteral("DataEntryTabControl"), page);
        };
        t.open = [box](TcfTabFm& fm) { return fm.ctrl<QLineEdit>(QString::fromLatin1(box)); };
        t.value = [box](TcfTabFm& fm) { return fm.ctrl<QLineEdit>(QString::fromLatin1(box))->text(); };
        t.leave = [page](TcfTabFm& fm) {
            if (page >= 0)
                clickTab(fm, QStringLiteral("DataEntryTabControl"), page == 0 ? 1 : 0);
        };
        return t;
    };
    Target price = pageBox(aspen, 0, "PropBuyerPurchasePriceEdit");
    price.name = "the page's price";
    Target rate = pageBox(aspen, 7, "StateCapGainTaxRateEdit");
    rate.name = "a tax rate";
    Target units = pageBox("550 Main Street (Quick)", -1, "QuickNumUnitsEdit");
    units.name = "the Quick Analysis units";
    // The year of the future capital additions' top row (a whole number), empty.
    Target cell;
    cell.name = "a future capital addition's year";
    cell.address = aspen;
    const auto futureGrid = [](TcfTabFm& fm) { return fm.ctrl<QTableWidget>(QStringLiteral("CapAddFutureGrid")); };
    cell.show = [](TcfTabFm& fm) {
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 5);
        clickTab(fm, QStringLiteral("CapAddTabControl"), 1);
    };
    cell.open = [futureGrid](TcfTabFm& fm) {
        QTableWidget* grid = futureGrid(fm);
        return grid ? qobject_cast<QLineEdit*>(editCell(grid, 1, fm.FCapAddFutureGridObj->GetTopDataRowIndex()))
                    : nullptr;
    };
    cell.value = [futureGrid](TcfTabFm& fm) {
        QTableWidget* grid = futureGrid(fm);
        return grid->item(grTableRow(grid, fm.FCapAddFutureGridObj->GetTopDataRowIndex()), 1)->text();
    };
    cell.leave = [](TcfTabFm& fm) { clickTab(fm, QStringLiteral("DataEntryTabControl"), 0); };
    // The first Slide row: the price.
    Target slide;
    slide.name = "the Slide price";
    slide.address = "200 Birch (Multi-family)";
    slide.show = [](TcfTabFm& fm) { clickTab(fm, QStringLiteral("SelectSlideTabControl"), 1); };
    slide.open = [](TcfTabFm& fm) { return fm.ctrl<QLineEdit>(QStringLiteral("SliderEdit1")); };
    slide.value = [](TcfTabFm& fm) { return fm.ctrl<QLineEdit>(QStringLiteral("SliderEdit1"))->text(); };
    slide.leave = [](TcfTabFm& fm) { clickTab(fm, QStringLiteral("SelectSlideTabControl"), 0); };

    struct Typing {
        const char* keys;
        bool paste;
        QString quoted;  // the text the message quotes; empty: one message that the value stays
    };
    const std::vector<Typing> typings = {
        {"33o000", false, "33o"},
        {"1e9", false, "1e"},
        {"Main St", false, "M"},
        {"-3", false, QString()},
        {"12abc", true, "12abc"},
        // A ";" pasted is quoted as typed, not as a line break of the message.
        {"1;2", true, "1;2"},
    };
    KeysStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        for (const Target& t : {price, rate, units, cell, slide}) {
            for (const Typing& k : typings) {
                SCOPED_TRACE(std::string(t.name) + ": " + k.keys);
                clickProperty(fm, QString::fromLatin1(t.address));
                t.show(fm);
                const QString before = dumpRows(start.dbPath());
                const QString value = t.value(fm);
                const bool undoBefore = undoOn(fm);
                start.messages.clear();
                fm.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&fm));
                const QPointer<QLineEdit> box = t.open(fm);
                ASSERT_TRUE(box && box->isVisible());
                const int maxLength = box->maxLength();
                box->setFocus(Qt::MouseFocusReason);
                EXPECT_TRUE(waitFor([box] { return box && box->hasFocus(); }));
                box->selectAll();
                if (k.paste) {
                    QGuiApplication::clipboard()->setText(QString::fromLatin1(k.keys));
                    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClicks(box, QString::fromLatin1(k.keys));
                }
                if (!k.quoted.isEmpty()) {
                    // Refused where typed: the box holds the value it had, all selected.
                    EXPECT_EQ(box->text().toStdString(), value.toStdString());
                    EXPECT_EQ(box->selectedText().toStdString(), value.toStdString());
                    EXPECT_TRUE(waitFor([&] { return !start.messages.isEmpty(); }));
                }
                // Back in the box after the message, and out of it with Tab
                // (a grid's editor may have closed on the message).
                fm.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&fm));
                if (box && waitFor([box] { return !box || box->hasFocus(); }) && box)
                    QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_TRUE(waitFor([&] { return !start.messages.isEmpty(); }));
                ASSERT_EQ(start.messages.size(), 1) << start.messages.join(" | ").toStdString();
                if (k.quoted.isEmpty())
                    EXPECT_TRUE(start.messages.first().endsWith(QStringLiteral("\nThe value stays as it was.")))
                        << start.messages.first().toStdString();
                else  // a paste as much as the box's length takes of it
                    EXPECT_EQ(start.messages.first().toStdString(),
                              kUnreadable.arg(k.quoted.left(maxLength)).toStdString());
                EXPECT_EQ(t.value(fm).toStdString(), value.toStdString());
                EXPECT_EQ(undoOn(fm), undoBefore);
                t.leave(fm);
                const bool birch = QLatin1String(t.address) == QLatin1String(slide.address);
                clickProperty(fm, QString::fromLatin1(birch ? aspen : slide.address));
                EXPECT_EQ(start.messages.size(), 1) << start.messages.join(" | ").toStdString();
                EXPECT_EQ(changedRows(before, dumpRows(start.dbPath())).join('\n').toStdString(), "");
            }
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}

// "Edit Mortgage": Home and "1.2.3" in the interest rate make a second
// decimal point, refused where typed with its message; the rate stays as it
// was (the "1" taken before goes too), and Cancel asks nothing.
TEST(RefusedKeysRoad, ASecondDecimalPointInTheLoanRateIsRefusedAndTheRateStays) {
    KeysStart start;
    bool shown = false;
    QString rateBefore, rateAfter, before, after;
    const int rc = start.run([&](TcfTabFm& fm) {
        onFirstLoanEditor(start, fm, shown, before, after, [&](QWidget* dialog) {
            auto* e = dialog->findChild<QLineEdit*>(QStringLiteral("InterestRateEdit"));
            auto* cancel = dialog->findChild<QAbstractButton*>(QStringLiteral("CancelBtn"));
            ASSERT_TRUE(e && cancel);
            rateBefore = e->text();
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            e->setFocus(Qt::TabFocusReason);
            QTest::keyClick(e, Qt::Key_Home);
            QTest::keyClicks(e, QStringLiteral("1.2.3"));
            EXPECT_TRUE(waitFor([&] { return !start.messages.isEmpty(); }));
            (void)waitFor([&] { return e->hasFocus(); });
            QTest::keyClick(e, Qt::Key_Tab);
            rateAfter = e->text();
            cancel->click();
        });
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(shown);
    // No "Data Changed" question on Cancel (it would be an unexpected dialog).
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(start.messages.join(" | ").toStdString(),
              kUnreadable.arg(QStringLiteral("1.") + rateBefore).toStdString());
    EXPECT_EQ(rateAfter.toStdString(), rateBefore.toStdString());
    EXPECT_EQ(changedRows(before, after).join('\n').toStdString(), "");
}

// A list cell (the other-income list of 100 Aspen, an amount): a refused
// character leaves the cell as it was, Cancel asks nothing, and the file
// holds what it held.
TEST(RefusedKeysRoad, ARefusedCharacterInAListCellLeavesItAsItWas) {
    KeysStart start;
    QStringList cellBefore, cellAfter, told;
    QString before, after;
    int shown = 0;
    const QStringList typings = {"1e9", "33o000"};
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
        before = dumpRows(start.dbPath());
        for (const QString& typed : typings) {
            start.messages.clear();
            first_start::whenModalShows(QStringLiteral("TcfEdDescAmountFm"), [&](QWidget* dialog) {
                ++shown;
                auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("DescAmountGrid"));
                auto* cancel = dialog->findChild<QAbstractButton*>(QStringLiteral("CancelBtn"));
                ASSERT_TRUE(grid && cancel);
                const auto amount = [grid] {
                    const QTableWidgetItem* item = grid->item(grTableRow(grid, 1), 2);
                    return item ? item->text() : QString();
                };
                cellBefore << amount();
                dialog->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                auto* le = qobject_cast<QLineEdit*>(editCell(grid, 2, 1));
                ASSERT_TRUE(le);
                le->setFocus();
                le->selectAll();
                QTest::keyClicks(le, typed);
                EXPECT_TRUE(waitFor([&] { return !start.messages.isEmpty(); }));
                told << start.messages;
                grStopEdit(grid);
                cellAfter << amount();
                cancel->click();
            });
            (void)RunPropertyEditor(fm, QStringLiteral("EditOtherIncomeList"));
            EXPECT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        }
        after = dumpRows(start.dbPath());
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(shown, 2);
    // No "Data Changed" question on Cancel (it would be an unexpected dialog).
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(told.join(" | ").toStdString(), (kUnreadable.arg("1e") + " | " + kUnreadable.arg("33o")).toStdString());
    EXPECT_EQ(cellAfter, cellBefore);
    EXPECT_EQ(changedRows(before, after).join('\n').toStdString(), "");
}

// A paste whose text can't be read is told, where it is pasted or as the box
// is left: the box shows the value it kept, and Undo stays as it was (off
// when it was off); a good value then turns it on.
TEST(RefusedKeysRoad, AnUnreadablePasteLeavesUndoAsItWas) {
    struct Case {
        const char* box;
        int page;
        QString pasted;
        QString message;
        bool refusedWherePasted;
    };
    const std::vector<Case> cases = {
        // Every character stands, the number doesn't.
        {"PropBuyerPurchasePriceEdit", 0, "455,000.75 -12", kUnreadable.arg("455,000.75 -12"), false},
        // A second decimal point is refused as a character.
        {"StateCapGainTaxRateEdit", 7, "1.2.3", kUnreadable.arg("1.2.3"), true},
    };
    KeysStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            clickTab(fm, QStringLiteral("DataEntryTabControl"), c.page);
            auto* box = fm.ctrl<QLineEdit>(QString::fromLatin1(c.box));
            ASSERT_TRUE(box && box->isVisible());
            const QString before = dumpRows(start.dbPath());
            ASSERT_FALSE(undoOn(fm));
            start.messages.clear();
            enterBox(box, true);
            const QString kept = box->text();
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), c.refusedWherePasted ? kept : c.pasted);
            if (c.refusedWherePasted) {
                EXPECT_TRUE(waitFor([&] { return !start.messages.isEmpty(); }));
                box->window()->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
                EXPECT_TRUE(waitFor([&] { return box->hasFocus(); }));
            }
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_TRUE(waitFor([&] { return !start.messages.isEmpty(); }));
            EXPECT_EQ(start.messages.join(" | ").toStdString(), c.message.toStdString());
            EXPECT_EQ(box->text().toStdString(), kept.toStdString());
            EXPECT_FALSE(undoOn(fm));
            clickTab(fm, QStringLiteral("DataEntryTabControl"), c.page == 0 ? 1 : 0);
            EXPECT_EQ(changedRows(before, dumpRows(start.dbPath())).join('\n').toStdString(), "");
        }
        // A value taken turns Undo on.
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 0);
        auto* price = fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit"));
        enterBox(price, true);
        QTest::keyClicks(price, QStringLiteral("330000"));
        QTest::keyClick(price, Qt::Key_Tab);
        EXPECT_TRUE(waitFor([&] { return undoOn(fm); }));
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}

// The future capital-additions grid: a year above 40 or a month above 12, a
// year or month of 0 under an addition, and an amount typed into an empty
// row are refused as the cell is committed (Return), with the grid's message
// of valid years and months; the cell keeps its value and the file the row as
// it was, also once another property is chosen.
TEST(RefusedKeysRoad, AFutureCapitalAdditionInNoMonthIsRefusedWhereItIsTyped) {
    const QString valid =
        QStringLiteral("Information: Valid Months are 1 to 12.\n\nValid Years are 1 to 40");
    struct Bad {
        int col;
        QString typed;
    };
    const std::vector<Bad> bad = {{1, "41"}, {1, "3101"}, {2, "13"}, {1, "0"}, {2, "0"}};
    KeysStart start;
    TcfCapAddFutureRec inFile{};
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 5);
        clickTab(fm, QStringLiteral("CapAddTabControl"), 1);
        auto* grid = fm.ctrl<QTableWidget>(QStringLiteral("CapAddFutureGrid"));
        ASSERT_TRUE(grid && grid->isVisible());
        const int row = fm.FCapAddFutureGridObj->GetTopDataRowIndex();
        const auto cell = [&](int col, int at = -1) {
            QTableWidgetItem* item = grid->item(grTableRow(grid, at < 0 ? row : at), col);
            return item ? item->text() : QString();
        };
        const auto put = [&](int col, const QString& text, int at = -1) {
            grid->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
            auto* le = qobject_cast<QLineEdit*>(editCell(grid, col, at < 0 ? row : at));
            ASSERT_TRUE(le);
            le->setFocus();
            le->selectAll();
            QTest::keyClicks(le, text);
            QTest::keyClick(le, Qt::Key_Return);
            // Until the grid's check timer and the window's have run (late on a loaded machine).
            QTimer* windowCheck = fm.timer(QStringLiteral("CapAddFutureGT"));
            (void)waitFor([&] {
                return !fm.FCapAddFutureGridObj->ValidateTimer()->isActive() &&
                       !(windowCheck && windowCheck->isActive());
            });
            QApplication::processEvents();
        };
        // The good row: year 2, month 6.
        put(1, QStringLiteral("2"));
        put(2, QStringLiteral("6"));
        put(3, QStringLiteral("Roof"));
        put(4, QStringLiteral("15,000"));
        put(5, QStringLiteral("27.5"));
        EXPECT_TRUE(start.messages.isEmpty()) << start.messages.join(" | ").toStdString();
        const qint64 id = fm.FProp->DR.prID1;
        EXPECT_EQ(fm.FProp->DR.cfCapAddFutureRecArr[1].cfCapAddMonth, 18);
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 0);
        clickTab(fm, QStringLiteral("DataEntryTabControl"), 5);
        clickTab(fm, QStringLiteral("CapAddTabControl"), 1);
        const QString before = dumpRows(start.dbPath());
        for (const Bad& b : bad) {
            SCOPED_TRACE(b.typed.toStdString());
            start.messages.clear();
            put(b.col, b.typed);
            EXPECT_TRUE(waitFor([&] { return !start.messages.isEmpty(); }));
            EXPECT_EQ(start.messages.join(" | ").toStdString(), valid.toStdString());
            EXPECT_EQ(cell(1).toStdString(), "2");
            EXPECT_EQ(cell(2).toStdString(), "6");
            EXPECT_EQ(fm.FProp->DR.cfCapAddFutureRecArr[1].cfCapAddMonth, 18);
        }
        // An amount alone in the empty row below.
        start.messages.clear();
        ASSERT_EQ(cell(1, row + 1).toStdString(), "");
        put(4, QStringLiteral("5000"), row + 1);
        EXPECT_TRUE(waitFor([&] { return !start.messages.isEmpty(); }));
        EXPECT_EQ(start.messages.join(" | ").toStdString(), valid.toStdString());
        EXPECT_EQ(cell(4, row + 1).toStdString(), "");
        EXPECT_DOUBLE_EQ(fm.FProp->DR.cfCapAddFutureRecArr[2].cfCapAddAmount, 0);
        start.messages.clear();
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
        EXPECT_TRUE(start.messages.isEmpty()) << start.messages.join(" | ").toStdString();
        inFile = start.stored(id).DR.cfCapAddFutureRecArr[1];
        EXPECT_EQ(changedRows(before, dumpRows(start.dbPath())).join('\n').toStdString(), "");
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(inFile.cfCapAddMonth, 18);
    EXPECT_EQ(inFile.cfCapAddDesc.toStdString(), "Roof");
    EXPECT_DOUBLE_EQ(inFile.cfCapAddAmount, 15000);
    EXPECT_DOUBLE_EQ(inFile.cfCapAddPeriod, 27.5);
}

// "Edit Mortgage" of a buyer's first loan: a negative rate or extra payment
// is refused as its box is left with the range the field keeps, as a rate
// above 100 % is; the box shows the value it had, the payment is worked out
// at the rate kept, and Cancel after that asks nothing and writes nothing.
TEST(RefusedKeysRoad, TheFirstLoanEditorRefusesANegativeRateOrExtraPaymentAtTheExit) {
    const QString between = QStringLiteral(
        "Information: \"%1\" is not possible here: the value must lie between 0.00% and 100.00%.\nThe value stays as it "
        "was.");
    struct Box {
        const char* edit;
        QString typed;
        QString message;
    };
    const std::vector<Box> boxes = {
        {"InterestRateEdit", "-5", between.arg("-5")},
        {"InterestRateEdit", "101", between.arg("101")},
        {"ExtraMonthlyPaymentEdit", "-1", kNegative.arg("-1")},
    };
    KeysStart start;
    QStringList told;
    bool shown = false;
    QStringList shownBefore, shownAfter;
    QString before, after, serviceBefore, serviceAfter;
    const int rc = start.run([&](TcfTabFm& fm) {
        onFirstLoanEditor(start, fm, shown, before, after, [&](QWidget* dialog) {
            auto* service = dialog->findChild<QLabel*>(QStringLiteral("MonthlyDebtServiceLbl"));
            serviceBefore = service ? service->text() : QString();
            for (const Box& b : boxes) {
                auto* e = dialog->findChild<QLineEdit*>(QString::fromLatin1(b.edit));
                if (!e || !e->isVisible()) {
                    ADD_FAILURE() << "no box " << b.edit;
                    continue;
                }
                shownBefore << e->text();
                const int seen = int(start.messages.size());
                dialog->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                e->setFocus(Qt::TabFocusReason);
                e->selectAll();
                QTest::keyClicks(e, b.typed);
                QTest::keyClick(e, Qt::Key_Tab);
                EXPECT_TRUE(waitFor([&] { return start.messages.size() > seen; })) << b.edit;
                shownAfter << e->text();
            }
            serviceAfter = service ? service->text() : QString();
            told = start.messages;
            // Nothing was taken: Cancel asks nothing.
            auto* cancel = dialog->findChild<QAbstractButton*>(QStringLiteral("CancelBtn"));
            ASSERT_TRUE(cancel);
            cancel->click();
        });
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    QStringList expected;
    for (const Box& b : boxes)
        expected << b.message;
    // Told at each exit, nothing more.
    EXPECT_EQ(told.join(" | ").toStdString(), expected.join(" | ").toStdString());
    EXPECT_EQ(start.messages.join(" | ").toStdString(), expected.join(" | ").toStdString());
    EXPECT_EQ(shownAfter, shownBefore);
    EXPECT_EQ(serviceAfter.toStdString(), serviceBefore.toStdString());
    EXPECT_EQ(changedRows(before, after).join('\n').toStdString(), "");
}

}  // namespace
