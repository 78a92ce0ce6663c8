// The description-and-amount list editor on real widgets (offscreen): the 25
// rows, the monthly conversion both ways, the total, Clear, Cancel with its
// question, read-only descriptions and the entry routines over a property.
#include "common/math/numeric.h"
#include "common/ui/grid_obj.h"
#include "entry/lists/desc_amount_editor.h"
#include "model/property.h"
#include "tests/common/ui/grid_test_support.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Grid columns for typeIntoCell, editCell and GetStr, which take the column before the row.
constexpr int kDescCol = 1;
constexpr int kAmountCol = 2;

class DescAmountEditorTest : public testing::Test {
protected:
    RecordingMessages& msgs() { return testMessages(); }
};

// Runs the action on the list editor once it shows, inside its event loop.
void whenEditorShows(std::function<void(TcfEdDescAmountFm*)> action) {
    // Call this before the routine that runs the dialog, since that routine blocks until the
    // action closes it. The action is captured by value because it runs after this function has
    // returned.
    whenModalOfClass<TcfEdDescAmountFm>([action](TcfEdDescAmountFm* fm) {
        QApplication::processEvents();
        action(fm);
    });
}

// Looks at the caption alone, so other questions, such as the one Clear asks, do not count.
bool askedDataChanged(const RecordingMessages& m) {
    for (const RecordedMessage& r : m.messages())
        if (r.caption == "Data Changed")
            return true;
    return false;
}

bool typeAmount(TcfEdDescAmountFm* fm, int row, const QString& text) {
    return typeIntoCell(fm->DescAmountGrid, kAmountCol, row, text);
}

// The lists count from 1, so the first value goes into element 1. Entries without a value keep the
// array's initial zero.
TdaAmountArr amountsOf(std::initializer_list<double> values) {
    TdaAmountArr a;
    int i = 1;
    for (double v : values)
        a[i++] = v;
    return a;
}

}  // namespace

TEST_F(DescAmountEditorTest, MonthlyListShowsMonthlyAndReturnsAnnualExactly) {
    for (bool roundDollars : {false, true}) {
        SCOPED_TRACE(roundDollars ? "whole dollars" : "cents");
        RoundDollarsScope scope(roundDollars);
        TdaDescArr descs;
        descs[1] = "Water";
        descs[2] = "Gas";
        TdaAmountArr amounts = amountsOf({1200, 1000});
        // Starts at a value no list here can add up to, so a total that was never written is
        // noticed.
        double total = -1;
        QString heading, caption, shown1, shown2, totalText;
        int rows = 0;
        // The texts are copied into locals while the dialog is open, and the checks on them run
        // after it has closed.
        whenEditorShows([&](TcfEdDescAmountFm* fm) {
            heading = fm->MsgLbl->text();
            caption = fm->windowTitle();
            rows = fm->gridObj()->GetDataRowCount();
            shown1 = fm->gridObj()->GetStr(kAmountCol, 1);
            shown2 = fm->gridObj()->GetStr(kAmountCol, 2);
            EXPECT_TRUE(typeAmount(fm, 3, "50"));
            // The label adds up the monthly figures: 100 + 83.33 + 50 = 233.33, or 100 + 83 + 50 =
            // 233 in whole dollars.
            totalText = fm->TotalAmountLbl->text();
            fm->OKBtn->click();
        });
        ASSERT_TRUE(
            ExecuteEdDescAmount("Utilities", TcfUseMonthYear::cfUseMonth, cfDescNotReadOnly, descs, amounts, total));
        EXPECT_EQ(heading, "Monthly Utilities ");
        EXPECT_EQ(caption, "Utilities");  // cut before the "^"
        EXPECT_EQ(rows, 25);
        EXPECT_EQ(shown1, roundDollars ? "$100" : "$100.00");
        EXPECT_EQ(shown2, roundDollars ? "$83" : "$83.33");
        EXPECT_EQ(totalText, roundDollars ? "Total: $233" : "Total: $233.33");
        // Untouched cells come back bit-identical, the typed one times 12.
        EXPECT_EQ(amounts[1], 1200.0);
        // 1000 / 12 is shown as 83.33, and 83.33 * 12 would give 999.96, or 996 from the 83 of
        // whole dollars. An untouched amount therefore has to come from the stored value and not
        // from the cell's text.
        EXPECT_EQ(amounts[2], 1000.0);
        EXPECT_EQ(amounts[3], 600.0);
        for (int i = 4; i <= 25; ++i)
            EXPECT_EQ(amounts[i], 0.0) << i;
        EXPECT_EQ(descs[1], "Water");
        EXPECT_EQ(descs[2], "Gas");
        // The returned total is annual even though the list was monthly: 1200 + 1000 + 600.
        EXPECT_EQ(total, 2800.0);
    }
}

TEST_F(DescAmountEditorTest, HeadingsOfTheModes) {
    struct Case {
        TcfUseMonthYear mode;
        const char* title;
        const char* heading;
        const char* shown;  // a stored 1,200
    };
    // Neither mode divides by 12, so the stored 1,200 is shown as it is and a typed 50 comes back
    // as 50. The one-time mode has no period word in its heading, only the leading space.
    for (const Case& c :
         {Case{TcfUseMonthYear::cfUseYear, "Services", "Annual Services ", "$1,200.00"},
          Case{TcfUseMonthYear::cfUseOnce, "Estimated Rehab Costs", " Estimated Rehab Costs ", "$1,200.00"}}) {
        SCOPED_TRACE(c.title);
        TdaDescArr descs;
        TdaAmountArr amounts = amountsOf({1200});
        double total = -1;
        QString heading, shown;
        whenEditorShows([&](TcfEdDescAmountFm* fm) {
            heading = fm->MsgLbl->text();
            shown = fm->gridObj()->GetStr(kAmountCol, 1);
            EXPECT_TRUE(typeAmount(fm, 2, "50"));
            fm->OKBtn->click();
        });
        ASSERT_TRUE(ExecuteEdDescAmount(c.title, c.mode, cfDescNotReadOnly, descs, amounts, total));
        EXPECT_EQ(heading, c.heading);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(amounts[2], 50.0);
        EXPECT_EQ(total, 1250.0);
    }
}

TEST_F(DescAmountEditorTest, CancelAsksOnlyAfterAnEdit) {
    struct Case {
        const char* name;
        bool typeKey;  // a description typed with the keyboard
        bool clear;    // Clear, answered Yes
        int answer;    // to "Data Changed" (0: no question expected)
        bool ok;
    };
    // Clear empties the grid but does not count as a change, so Cancel after it asks nothing and
    // returns the old list. A typed description does count.
    for (const Case& c :
         {Case{"untouched", false, false, 0, false}, Case{"only Clear", false, true, 0, false},
          Case{"typed, discarded", true, false, 2, false}, Case{"typed, saved", true, false, 1, true}}) {
        SCOPED_TRACE(c.name);
        msgs().clear();
        // Answers are used in the order they are queued, so the one for Clear comes before the one
        // for Cancel.
        if (c.clear)
            msgs().answer(1);
        if (c.answer)
            msgs().answer(c.answer);
        TdaDescArr descs;
        descs[1] = "Water";
        TdaAmountArr amounts = amountsOf({1200});
        const TdaDescArr origDescs = descs;
        const TdaAmountArr origAmounts = amounts;
        double total = -1;
        whenEditorShows([&](TcfEdDescAmountFm* fm) {
            if (c.clear) {
                fm->ClearBtn->click();
                EXPECT_EQ(fm->gridObj()->GetStr(kDescCol, 1), "");
                EXPECT_FALSE(fm->dataChanged());
            }
            if (c.typeKey) {
                // Types through a real cell editor with key events, so that the edit is noticed
                // the way a user's would be. Return commits the text before Cancel is clicked.
                auto* le = qobject_cast<QLineEdit*>(editCell(fm->DescAmountGrid, kDescCol, 2));
                ASSERT_NE(le, nullptr);
                typeText(le, "Trash");
                pressKey(le, Qt::Key_Return);
                QApplication::processEvents();
            }
            fm->CancelBtn->click();
        });
        EXPECT_EQ(
            ExecuteEdDescAmount("Utilities", TcfUseMonthYear::cfUseMonth, cfDescNotReadOnly, descs, amounts, total),
            c.ok);
        EXPECT_EQ(askedDataChanged(msgs()), c.answer != 0);
        EXPECT_TRUE(msgs().unscripted().isEmpty()) << msgs().unscripted().join("|").toStdString();
        // Saving from Cancel returns the same as OK: the new text, and the untouched 1200 still
        // exact although the list showed it as a monthly 100.
        if (c.ok) {
            EXPECT_EQ(descs[2], "Trash");
            EXPECT_EQ(amounts[1], 1200.0);
            EXPECT_EQ(total, 1200.0);
        } else {
            // After a discard nothing may be written back, not even the total, which still holds
            // its starting -1.
            EXPECT_EQ(descs, origDescs);
            EXPECT_EQ(amounts, origAmounts);
            EXPECT_EQ(total, -1.0);
        }
    }
}

TEST_F(DescAmountEditorTest, ReadOnlyDescriptionsRefuseTypingButAmountsTakeIt) {
    TProperty prop;
    prop.ER.cfUtilitiesDescArr[1] = "Water";
    prop.ERA[2].cfUtilitiesAmountArr[1] = 600;
    bool descEditor = true;
    whenEditorShows([&](TcfEdDescAmountFm* fm) {
        // A read-only cell gives no line edit, so the cast yields null. Stopping the edit next
        // leaves the grid free for typing into the amount column.
        descEditor = qobject_cast<QLineEdit*>(editCell(fm->DescAmountGrid, kDescCol, 1)) != nullptr;
        grStopEdit(fm->DescAmountGrid);
        EXPECT_TRUE(typeAmount(fm, 1, "720"));
        fm->OKBtn->click();
    });
    ASSERT_TRUE(ExecuteEdUtilities(TcfUseMonthYear::cfUseYear, prop, 2, true));
    EXPECT_FALSE(descEditor);
    EXPECT_EQ(prop.ER.cfUtilitiesDescArr[1], "Water");
    // Descriptions are kept once for the property in ER and amounts per year in ERA, so year 2
    // takes the 720 while year 1 stays at 0.
    EXPECT_EQ(prop.ERA[2].cfUtilitiesAmountArr[1], 720.0);
    EXPECT_EQ(prop.ERA[1].cfUtilitiesAmountArr[1], 0.0);
}

TEST_F(DescAmountEditorTest, EntryRoutinesReachTheirListsAndCutLongTexts) {
    using Routine = bool (*)(TcfUseMonthYear, TProperty&, int, bool);
    struct Case {
        const char* title;
        Routine routine;
        // The accessors return references into the property. The lambdas need their written return
        // types, because a deduced one would return a copy and leave the reference dangling.
        std::function<const TdaDescArr&(const TProperty&)> descs;
        std::function<const TdaAmountArr&(const TProperty&)> amounts;
    };
    // All four routines are run for year 3. Other Income differs in where it lives: its
    // descriptions are in IR and its amounts in OIRA, not in the expense records.
    const Case cases[] = {
        {"Utilities", &ExecuteEdUtilities,
         [](const TProperty& p) -> const TdaDescArr& { return p.ER.cfUtilitiesDescArr; },
         [](const TProperty& p) -> const TdaAmountArr& { return p.ERA[3].cfUtilitiesAmountArr; }},
        {"Services", &ExecuteEdServices, [](const TProperty& p) -> const TdaDescArr& { return p.ER.cfServicesDescArr; },
         [](const TProperty& p) -> const TdaAmountArr& { return p.ERA[3].cfServicesAmountArr; }},
        {"Other Expenses", &ExecuteEdOtherExpenses,
         [](const TProperty& p) -> const TdaDescArr& { return p.ER.cfOtherExpensesDescArr; },
         [](const TProperty& p) -> const TdaAmountArr& { return p.ERA[3].cfOtherExpensesAmountArr; }},
        {"Other Income", &ExecuteEdOtherIncome,
         [](const TProperty& p) -> const TdaDescArr& { return p.IR.cfOtherIncomeDescArr; },
         [](const TProperty& p) -> const TdaAmountArr& { return p.OIRA[3]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TProperty prop;
        const TProperty before = prop;
        QString heading;
        whenEditorShows([&](TcfEdDescAmountFm* fm) {
            heading = fm->MsgLbl->text();
            // This text has 29 characters and comes back with its first 25. The amount has 14
            // digits and must come back positive but below 1e12, and letters in an amount give 0.
            EXPECT_TRUE(typeIntoCell(fm->DescAmountGrid, kDescCol, 1, "A description of thirty chars"));
            EXPECT_TRUE(typeAmount(fm, 1, "12345678901234"));
            EXPECT_TRUE(typeAmount(fm, 2, "abc"));
            fm->OKBtn->click();
        });
        ASSERT_TRUE(c.routine(TcfUseMonthYear::cfUseYear, prop, 3, false));
        EXPECT_EQ(heading, QStringLiteral("Annual %1 ").arg(c.title));
        EXPECT_EQ(c.descs(prop)[1], "A description of thirty c");
        EXPECT_LT(c.amounts(prop)[1], 1e12);
        EXPECT_GT(c.amounts(prop)[1], 0.0);
        EXPECT_EQ(c.amounts(prop)[2], 0.0);
        EXPECT_EQ(prop.ERA[1], before.ERA[1]);
    }
}

TEST_F(DescAmountEditorTest, RecArrWritesTheTotalIntoItsBox) {
    TdaDescAmountRecArr recs;
    recs[1] = {"Paint", 1000};
    recs[2] = {"Roof", 234.5};
    double total = 0;
    QLineEdit box;
    QString heading;
    whenEditorShows([&](TcfEdDescAmountFm* fm) {
        heading = fm->MsgLbl->text();
        fm->OKBtn->click();
    });
    ASSERT_TRUE(ExecuteEdDescAmountRecArr(&box, "Estimated Rehab Costs", recs, total));
    EXPECT_EQ(heading, " Estimated Rehab Costs ");
    // The box gets the total of 1000 + 234.5 with a thousands comma and two decimals but no dollar
    // sign, and the cursor is left behind the last character.
    EXPECT_EQ(box.text(), "1,234.50");
    EXPECT_EQ(box.cursorPosition(), box.text().size());
    EXPECT_EQ(total, 1234.5);
    EXPECT_EQ(recs[2], (TdaDescAmountRec{"Roof", 234.5}));

    // Cancel leaves the records, the total and the box alone.
    whenEditorShows([](TcfEdDescAmountFm* fm) { fm->CancelBtn->click(); });
    // A marker text: if Cancel wrote the total, "1,234.50" would replace it.
    box.setText("x");
    EXPECT_FALSE(ExecuteEdDescAmountRecArr(&box, "Estimated Rehab Costs", recs, total));
    EXPECT_EQ(box.text(), "x");
    EXPECT_EQ(total, 1234.5);
}
