// The what-if slider mode on the program's main window, offscreen, over a
// property in a real database file: entry, the locks, the rows, a drag, the
// question's three answers, "Reset", and a refused save.
#include "app/wiring/slider_wiring.h"

#include "analysis/sliders/slider_file.h"
#include "analysis/sliders/slider_mode.h"
#include "app/main_refresh.h"
#include "app/page_buttons.h"
#include "app/prop_tree.h"
#include "database/db_obj.h"
#include "database/prop_write.h"
#include "database/sql_value.h"
#include "entry/entry_services.h"
#include "model/mortgage_amounts.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "tests/app/prop_tree_fixture.h"
#include "tests/model/reference_properties.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

namespace {

const QString Address = QStringLiteral("7 Elm St");
const QString Question = QStringLiteral(
    "You used the slider to change the property data for;\"7 Elm St\";;What do you want to do with the changes?");

class SliderMode : public WindowOnFile {
protected:
    void SetUp() override {
        WindowOnFile::SetUp();
        QFile::remove(GetSliderFilePF());  // every test starts from the defaults
        m_id = add({"7 Elm St"});
        TProperty p = referenceR1();
        p.DR.cfAddress = Address;
        p.DR.prID1 = int(m_id);
        TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(UpdatePropInDB(ao, dbObj().main()));
        ReloadPropTree(tree());
        SelectPropTreeItemByID(tree(), m_id);
        ShowPropByID(m_id);
        ASSERT_EQ(fm->FProp->DR.cfBuyerPrice, 200000);
        testMessages().clear();
    }
    void TearDown() override {
        fm->tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(0);
        WindowOnFile::TearDown();
    }

    void slide() {
        fm->tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    QSlider* track(int row) { return fm->ctrl<QSlider>(QStringLiteral("SliderTrack%1").arg(row)); }
    QLineEdit* edit(int row) { return fm->ctrl<QLineEdit>(QStringLiteral("SliderEdit%1").arg(row)); }
    QComboBox* combo(int row) { return fm->ctrl<QComboBox>(QStringLiteral("SliderCombo%1").arg(row)); }
    // One number from the file.
    double number(const QString& sql, const QList<SqlValue>& values = {}) const {
        SqlStatement q(dbObj().main(), SqlText(sql, values));
        return q.next() ? sqlToDouble(q.fieldValue(0)) : -1;
    }
    double storedPrice() const { return number(QStringLiteral("SELECT Price FROM prTbl1 WHERE pr1ID = ?"), {SqlValue(m_id)}); }
    double storedRate1() const {
        return number(QStringLiteral("SELECT MtgInterestPct FROM mtTbl WHERE prTbl1ID = ? AND MtgNumber = 1"), {SqlValue(m_id)});
    }
    // A user's move of row 1's thumb to position pos, mouse down and up.
    void drag(int row, int pos) {
        track(row)->setSliderDown(true);
        track(row)->setValue(pos);
        track(row)->setSliderDown(false);
    }
    void stop() {
        fm->ctrl<QPushButton>(QStringLiteral("StopSlidingBtn"))->click();
        QCoreApplication::processEvents();
    }

    qint64 m_id = 0;
};

TEST_F(SliderMode, EntrySavesPendingEditsLocksAndHidesAndSetsTheRowsUp) {
    // A pending edit of the data-entry view is saved on entry, without the question.
    ASSERT_EQ(cfRec.BtnNotebookTabIndex, 0);
    fm->FProp->DR.cfMtgArr[1].MtgInterest = 6.25;
    mainWindowEntry()->session().SetPropChanged();
    slide();
    EXPECT_TRUE(IsSliding());
    // (The income and expense pages may show their own first-time notes.)
    EXPECT_EQ(testMessages().count(Question), 0);
    EXPECT_EQ(storedRate1(), 6.25);
    EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());

    for (const QString& name : SlidingLockedControls())
        if (QWidget* w = fm->ctrl<QWidget>(name)) {
            EXPECT_FALSE(w->isEnabled()) << name.toStdString();
        }
    for (const char* name : {"cfTabsPrintBtn", "cfTabsDelBtn", "NewBtn", "CopyBtn", "UndoBtn"})
        EXPECT_TRUE(fm->ctrl<QWidget>(QLatin1String(name))->isHidden()) << name;
    EXPECT_EQ(fm->ctrl<QLabel>(QStringLiteral("SlideAddrLbl"))->text(), Address);

    // The rows from the missing settings file; row 1 the price around 200,000.
    const struct {
        int row;
        const char* text;
    } rows[] = {{1, "Purchase Price"}, {2, "Gross Sched Income"}, {3, "Annual Expenses"}};
    for (const auto& r : rows)
        EXPECT_EQ(combo(r.row)->currentText(), QLatin1String(r.text)) << r.row;
    EXPECT_EQ(track(1)->maximum(), 400);
    EXPECT_EQ(track(1)->value(), 200);
    EXPECT_EQ(edit(1)->text(), QStringLiteral("$200,000"));
    EXPECT_TRUE(combo(1)->findText(QStringLiteral("Mortgage 1 Interest %")) >= 0);

    // Leaving with the "Select" tab: no change, no question, everything back.
    fm->tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsSliding());
    EXPECT_EQ(testMessages().count(Question), 0);
    EXPECT_TRUE(fm->ctrl<QWidget>(QStringLiteral("PropBuyerPurchasePriceEdit"))->isEnabled());
    EXPECT_FALSE(fm->ctrl<QWidget>(QStringLiteral("NewBtn"))->isHidden());
}

TEST_F(SliderMode, ADragMovesOnlyTheEditUntilTheRelease) {
    slide();
    track(1)->setSliderDown(true);
    track(1)->setValue(280);
    EXPECT_EQ(edit(1)->text(), QStringLiteral("$240,000"));
    EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, 200000);
    track(1)->setSliderDown(false);
    EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, 240000);
    EXPECT_EQ(fm->FProp->DR.cfMtgArr[1].MtgLoanAmountNotInclude, 192000);
    EXPECT_TRUE(fm->ctrl<QWidget>(QStringLiteral("StopSlidingBtn"))->isEnabled());
}

TEST_F(SliderMode, StoppingIsSilentWithoutChangesAndAsksAfterARowWithoutAVariable) {
    slide();
    stop();
    EXPECT_EQ(testMessages().count(Question), 0);
    EXPECT_TRUE(IsSliding());  // the "Slide" tab stays selected: sliding begins again

    // Row 3 emptied: its moves change nothing but mark the property changed.
    combo(3)->setCurrentIndex(combo(3)->findText(QString()));
    InitSliderFromCombo(combo(3));
    drag(3, 50);
    EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, 200000);
    testMessages().answer(1);
    stop();
    ASSERT_EQ(testMessages().count(Question), 1);
    const RecordedMessage& m = testMessages().messages().back();
    EXPECT_EQ(m.caption, QStringLiteral("Property Data Changed"));
    EXPECT_EQ(m.text, Question);
    EXPECT_EQ(m.buttons, (QStringList{"&Discard the changes", "&Save the changes",
                                      "&Create a changed copy under the selected address"}));
    EXPECT_EQ(m.cancelButton, 0);
    EXPECT_EQ(m.icon, MsgIcon::Confirmation);
}

TEST_F(SliderMode, TheAnswersDiscardSaveOrCopyAndResetAsksNothing) {
    const struct {
        int answer;  // 0: "Reset" instead of stopping
        bool fromAnalysis;
        double price;      // in the file afterwards
        double interest;   // mortgage 1's rate in the file afterwards
        int rows;          // rows of the address afterwards
    } cases[] = {
        {1, false, 200000, 6, 1},
        {2, true, 240000, 7.125, 1},
        {0, false, 200000, 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        if (c.fromAnalysis)
            DataAnalysisBtnClick();
        slide();
        // Row 2 becomes mortgage 1's rate; row 1 slides the price.
        combo(2)->setCurrentIndex(combo(2)->findText(QStringLiteral("Mortgage 1 Interest %")));
        InitSliderFromCombo(combo(2));
        drag(1, 280);
        edit(2)->setText(QStringLiteral("7.125"));
        HandleSliderEditExit(edit(2));
        EXPECT_EQ(track(2)->value(), 114);
        EXPECT_EQ(fm->FProp->DR.cfMtgArr[1].MtgInterest, 7.125);
        testMessages().clear();
        if (c.answer == 0) {
            fm->ctrl<QPushButton>(QStringLiteral("ResetSlidingBtn"))->click();
            EXPECT_EQ(testMessages().count(Question), 0);
        } else {
            testMessages().answer(c.answer);
            stop();
            EXPECT_EQ(testMessages().count(Question), 1);
        }
        EXPECT_EQ(storedPrice(), c.price);
        EXPECT_EQ(storedRate1(), c.interest);
        EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, c.price);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM prTbl1")), c.rows);
        EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());
        // Put the file back for the next case.
        fm->tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(0);
        DataEntryBtnClick();
        fm->FProp->DR.cfBuyerPrice = 200000;
        fm->FProp->DR.cfMtgArr[1].MtgInterest = 6;
        PutMtgDownPmtPctInDR(1, fm->FProp->DR, 20);
        ASSERT_EQ(mainWindowEntry()->session().WriteCurrentProp(), TPropWriteStatus::Written);
        mainWindowEntry()->session().ClearPropChanged();
        mainWindowEntry()->session().SaveUndoSnapshot();
    }
}

TEST_F(SliderMode, ARefusedSaveShowsOneErrorAndKeepsMarksAndValuesOverTheRestart) {
    DataAnalysisBtnClick();
    slide();
    drag(1, 280);
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral(
        "CREATE TRIGGER NoUpdates BEFORE UPDATE ON prTbl1 BEGIN SELECT RAISE(ABORT, 'locked for the test'); END"))));
    testMessages().answer(2);
    stop();
    int errors = 0;
    for (const QString& t : testMessages().texts())
        errors += t.startsWith(QLatin1String("Error: "));
    EXPECT_EQ(errors, 1) << testMessages().texts().join("|").toStdString();
    EXPECT_TRUE(IsSliding());
    EXPECT_TRUE(mainWindowEntry()->session().IsPropChanged());
    EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, 240000);
    EXPECT_EQ(mainWindowEntry()->session().Snapshot().DR.cfBuyerPrice, 200000);
    EXPECT_EQ(storedPrice(), 200000);

    // The trigger gone, the next stop asks again and "Save" writes the slid price.
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("DROP TRIGGER NoUpdates"))));
    testMessages().clear();
    testMessages().answer(2);
    stop();
    EXPECT_EQ(testMessages().count(Question), 1);
    EXPECT_EQ(storedPrice(), 240000);
}

TEST_F(SliderMode, ACopyOfTheChangedPropertyKeepsTheSourceAsItWas) {
    const auto editOneString = entryServices().editOneString;
    entryServices().editOneString = [](const QString&, const QString&, QString& text, int, TEdMode) {
        text = QStringLiteral("What If");
        return true;
    };
    slide();
    drag(1, 280);
    testMessages().answer(3);
    stop();
    entryServices().editOneString = editOneString;
    EXPECT_EQ(testMessages().count(Question), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM prTbl1")), 2);
    EXPECT_EQ(storedPrice(), 200000);
    EXPECT_EQ(number(QStringLiteral("SELECT Price FROM prTbl1 WHERE CloneDesc = ?"), {SqlValue("What If")}), 240000);
    // The copy is the list's entry and the current property.
    EXPECT_NE(fm->FProp->DR.prID1, m_id);
    EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, 240000);
    EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());
}

TEST_F(SliderMode, ARowThatClashesWithAnotherResetsTheOther) {
    const struct {
        int row;            // the row whose combo is closed on...
        const char* text;   // ...this text
        int other;          // the row reset to its empty entry
    } cases[] = {
        {2, "Purchase Price", 1},
        {3, "Gross Sched Income", 2},
        {1, "Annual Expenses", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fm->tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(0);
        QFile::remove(GetSliderFilePF());
        slide();
        ASSERT_FALSE(combo(c.other)->currentText().isEmpty());
        combo(c.row)->setCurrentIndex(combo(c.row)->findText(QLatin1String(c.text)));
        InitSliderFromCombo(combo(c.row));
        EXPECT_EQ(combo(c.row)->currentText(), QLatin1String(c.text));
        EXPECT_TRUE(combo(c.other)->currentText().isEmpty());
        EXPECT_TRUE(edit(c.other)->text().isEmpty());
        EXPECT_FALSE(edit(c.row)->text().isEmpty());
    }
}

}  // namespace
