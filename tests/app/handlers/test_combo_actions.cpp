// The combo boxes' deferred actions, the list filters and order, the
// future-value mode of the "Assumptions" page and the edit-box actions of the
// financing and itemized pages, through the window's own lists and buttons.
#include "app/handlers/window_actions.h"
#include "app/prop_tree.h"
#include "common/ui/edit_get_put.h"
#include "database/sql_builders.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "tests/app/handlers/handlers_fixture.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace handlers_test;

namespace {

// Drives the main window's combo boxes, radio buttons and edit boxes and checks what reaches the
// property record, the list and the recorded messages. Closing a combo box on a new choice starts
// ComboBoxTimer and the action runs when that fires, so the combo tests wait for the timer before
// they look at results. Page routines and the spreadsheet loader are swapped for recorders.
// Answers to questions are set beforehand, because the code asks while the click or call is still
// running. showWindow must run before session() or `h` is used, and a control that a test adds
// itself must exist before showWindow.
const QString kEstimatedIncome = QStringLiteral("Estimated Income");
const QString kItemizedIncome = QStringLiteral("Itemized Income");
const QString kItemizedExpenses = QStringLiteral("Itemized Expenses");
// Compared whole with the recorded message, so a change to the wording in the handler has to be
// made here too.
const QString kInvalidValue = QStringLiteral("Error: TcfTabFm.ComboBoxTimerTimer, invalid FHandlingComboBoxCloseup");

// Adds to the window fixture a log of page routines run by combo actions and a wait for the timer
// that runs them.
class ComboActions : public HandlersTest {
protected:
    // The income and expenses page routines, in the order they ran.
    void recordPages() {
        // Replaces the routines in slots 2 and 3 of the shared page dispatch, so a combo action
        // leaves a word in `ran` instead of filling a page.
        pageDispatch().dataEntryPages[2] = [this] { ran << QStringLiteral("income"); };
        pageDispatch().dataEntryPages[3] = [this] { ran << QStringLiteral("expenses"); };
    }
    QTimer* comboTimer() const { return fm->timer(QStringLiteral("ComboBoxTimer")); }
    // Until the combo-box timer has run what it holds (a loaded machine may
    // run it late), then the events it posted.
    void waitForComboTimer() const {
        // The loop ends as soon as the timer stops. After ten seconds it gives up without
        // reporting a failure, which leaves the test's own checks to show that the action did not
        // run.
        QElapsedTimer t;
        t.start();
        while (comboTimer()->isActive() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        waitMs(20);
    }
    QStringList ran;
};

// Covers two ways of closing the list that must not start an action: on the item already selected,
// and on the hidden last item.
TEST_F(ComboActions, ACloseUpWithoutANewChoiceOrOnTheHiddenItemDoesNothing) {
    showWindow();
    recordPages();
    QComboBox* combo = fm->comboBox(QStringLiteral("IncEstItmCombo"));
    // Starts from an unmarked property, so a mark found later can only come from the pick.
    session().ClearPropChanged();
    pick(combo, kEstimatedIncome);
    waitForComboTimer();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(session().DataIsModified());
    // The hidden last item puts the text back and records nothing.
    focusIn(combo);
    // Done by hand instead of with pick(), which looks the item up by its text and processes
    // events before returning. Here the old text must be back, and the timer idle, as soon as
    // hidePopup returns.
    combo->showPopup();
    combo->setCurrentIndex(combo->count() - 1);
    combo->hidePopup();
    EXPECT_EQ(coGetSelText(combo), kEstimatedIncome);
    EXPECT_FALSE(comboTimer()->isActive());
    // With the timer idle this amounts to 20 ms of event processing, enough to catch an action
    // that was posted instead of timed.
    waitForComboTimer();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

// If the second close-up simply replaced the one still pending, "income" would be missing from
// `ran` and the income flag would stay unset.
TEST_F(ComboActions, TwoCloseUpsBeforeTheTimerRunBothActionsInOrder) {
    showWindow();
    recordPages();
    pick(fm->comboBox(QStringLiteral("IncEstItmCombo")), kItemizedIncome);
    EXPECT_TRUE(comboTimer()->isActive());
    EXPECT_EQ(comboTimer()->interval(), 100);
    // Stays well below the 100 ms interval, so the first action is still pending when the second
    // box closes.
    waitMs(20);
    pick(fm->comboBox(QStringLiteral("ExpEstItmCombo")), kItemizedExpenses);
    waitForComboTimer();
    EXPECT_EQ(ran, (QStringList{"income", "expenses"}));
    EXPECT_TRUE(fm->FProp->IR.cfUseItemizedIncome);
    EXPECT_TRUE(fm->FProp->ER.cfUseItemizedExpenses);
    EXPECT_TRUE(session().DataIsModified());
    EXPECT_FALSE(comboTimer()->isActive());
}

TEST_F(ComboActions, AValueWithoutActionOnlyReportsIt) {
    showWindow();
    recordPages();
    // This value has no action in the close-up table. The handler is called directly, so no timer
    // has to be waited for.
    fm->FHandlingComboBoxCloseup = THandlingComboBoxCloseup::HandlingAnalTypeComboCloseup;
    h->ComboBoxTimerTimer();
    EXPECT_EQ(testMessages().texts(), QStringList{kInvalidValue});
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(session().DataIsModified());
}

TEST_F(ComboActions, MonthlySpreadsheetsHideTheIndicatorsAndROITabs) {
    showWindow();
    int loads = 0;
    // Counts the loads in place of filling a grid. One load is expected for each change of the
    // combo box, hence 1 and then 2.
    pageDispatch().showSpreadsheet = [&](TPropGO&, int) { ++loads; };
    QComboBox* combo = fm->comboBox(QStringLiteral("SpreadsheetMonthlyAnnualCombo"));
    QTabWidget* tabs = fm->tabControl(QStringLiteral("SpreadGridTabControl"));
    pick(combo, QStringLiteral("Monthly Numbers"));
    EXPECT_EQ(loads, 0);  // not before the timer
    waitForComboTimer();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(tcTabIsVisible(tabs, 6));
    EXPECT_FALSE(tcTabIsVisible(tabs, 7));
    // Tab 5 is the neighbour of the hidden pair 6 and 7, and shows that the hiding does not start
    // one tab too early.
    EXPECT_TRUE(tcTabIsVisible(tabs, 5));
    pick(combo, QStringLiteral("Annual Numbers"));
    waitForComboTimer();
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(tcTabIsVisible(tabs, 6));
    EXPECT_TRUE(tcTabIsVisible(tabs, 7));
}

// The list over three properties of the file.
class ListCombos : public ComboActions {
protected:
    // Writes the row straight into the table, so the list does not show it until it is loaded
    // again. The returned key is the connection's last insert id and has to be read before another
    // insert.
    qint64 addRow(const char* address, double price) {
        EXPECT_TRUE(sqExecSql(SqlText(
            QStringLiteral(
                "INSERT INTO prTbl1 (Address, CapAddress, CloneDesc, CloneIndex, AnalysisType, PropType, Price) "
                "VALUES (?, ?, '', 0, ?, ?, ?)"),
            {SqlValue(QString::fromLatin1(address)), SqlValue(QString::fromLatin1(address).toUpper()),
             SqlValue(int(TcfAnalType::cfPurchase)), SqlValue(int(TcfPropType::cfSingleFamily)), SqlValue(price)})));
        return dbObj().main().lastInsertRowId();
    }
    // The addresses of the list, in its order.
    QStringList shown() const {
        // Matches by containment, since a line may show more than the address. A line with none of
        // the three addresses, such as the marker, is left out.
        QStringList lines;
        for (int i = 0; i < fm->PropTree()->topLevelItemCount(); ++i) {
            const QString text = fm->PropTree()->topLevelItem(i)->text(0);
            for (const char* address : {"1 Alpha St", "2 Beta St", "3 Gamma St"})
                if (text.contains(QLatin1String(address)))
                    lines << QLatin1String(address);
        }
        return lines;
    }
};

TEST_F(ListCombos, TheSeparatorKeepsTheFilterAndANewOrderKeepsTheCurrentProperty) {
    showWindow();
    addRow("1 Alpha St", 300000);
    const qint64 beta = addRow("2 Beta St", 100000);
    addRow("3 Gamma St", 200000);
    // Loads the three new rows into the list and makes Beta the current property, the state that
    // both halves of the test must preserve.
    LoadPropTreeAndLocate(fm->PropTree(), beta, cfPropFilter);
    ASSERT_EQ(fm->FProp->DR.prID1, beta);
    const QStringList byAddress = shown();
    ASSERT_EQ(byAddress.size(), 3);

    // The separator line of the property-type filter.
    QComboBox* types = fm->comboBox(QStringLiteral("PropTypeSelCombo"));
    const QString before = coGetSelText(types);
    // A copy, because the filter is a global that the pick could change.
    const TcfPropFilter filter = cfPropFilter;
    // An item that exists in the tree but not in the file. A reload would drop it, so a count of 4
    // (three properties and the marker) proves that the list was left alone.
    auto* marker = new QTreeWidgetItem(QStringList{QStringLiteral("marker")});
    fm->PropTree()->addTopLevelItem(marker);
    pick(types, coSeparatorItem);
    waitForComboTimer();
    EXPECT_EQ(coGetSelText(types), before);
    EXPECT_EQ(cfPropFilter, filter);
    EXPECT_EQ(fm->PropTree()->topLevelItemCount(), 4);  // not reloaded
    // Deleting a tree item also takes it out of its tree.
    delete marker;

    // The order by price: the list reloaded in that order, the same property current.
    QComboBox* order = fm->comboBox(QStringLiteral("PropOrderByCombo"));
    QString byPrice;  // the item that shows no copies
    // Several items may order by price, differing in how they treat copies, so both properties of
    // the item's text are tested. The text found is what pick() needs.
    for (int i = 0; i < order->count(); ++i)
        if (GetOrderByTypeFromText(order->itemText(i)) == TcfOrderBy::cfOrderPrice &&
            GetShowInTreeTypeFromText(order->itemText(i)) == TcfShowInTree::cfShowOnlyParents)
            byPrice = order->itemText(i);
    ASSERT_FALSE(byPrice.isEmpty());
    pick(order, byPrice);
    waitForComboTimer();
    EXPECT_EQ(cfRec.OrderBy, TcfOrderBy::cfOrderPrice);
    const QStringList now = shown();
    // Ascending by price: 100000 for Beta, 200000 for Gamma, 300000 for Alpha.
    EXPECT_EQ(now, (QStringList{"2 Beta St", "3 Gamma St", "1 Alpha St"})) << now.join(QLatin1Char('|')).toStdString();
    EXPECT_NE(now, byAddress);
    // Beta's line is rebuilt by the reload, yet both the loaded property and the selected line
    // must still be Beta.
    EXPECT_EQ(fm->FProp->DR.prID1, beta);
    ASSERT_NE(fm->PropTree()->currentItem(), nullptr);
    EXPECT_TRUE(fm->PropTree()->currentItem()->text(0).contains(QStringLiteral("2 Beta St")));
}

// Tests of the future-value modes and of what leaving an edit box stores, recalculates or refuses.
class FutureValues : public HandlersTest {
protected:
    // The assumptions page's own controls, made when the window is shown.
    void useAssumeControls() {
        for (const char* name : {"AppreciationRB", "MktCapRateRB", "MktGrmRB"})
            ASSERT_NE(rb(name), nullptr) << name;
        // `first` is null until this has run, and the control is there only after showWindow.
        first = find<QLineEdit>("FutureValueEdit1");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(find<QLineEdit>("AppreciationEdit"), nullptr);
    }
    QRadioButton* rb(const char* name) const { return find<QRadioButton>(name); }
    QLineEdit* first = nullptr;
};

TEST_F(FutureValues, RefusingASwitchKeepsTheButtonAndMarksNothing) {
    showWindow();
    useAssumeControls();
    fm->FProp->DR.cfUseFutureValue = TUseFutureValue::cfUseAppreciation;
    // Sets the buttons to agree with the record, so that the click on GRM is a real switch away
    // from appreciation.
    CheckUseFutureValueRB(*fm, TUseFutureValue::cfUseAppreciation);
    session().ClearPropChanged();
    // Must be set before the click, which asks the question before it returns.
    testMessages().answer(2);  // No
    rb("MktGrmRB")->click();
    EXPECT_EQ(testMessages().texts(), QStringList{"Switch to GRM mode?"});
    EXPECT_TRUE(rb("AppreciationRB")->isChecked());
    EXPECT_FALSE(rb("MktGrmRB")->isChecked());
    EXPECT_EQ(fm->FProp->DR.cfUseFutureValue, TUseFutureValue::cfUseAppreciation);
    EXPECT_FALSE(session().DataIsModified());
    // The block on button clicks must be lifted again after the old button is restored; the agreed
    // switch below relies on clicks being handled.
    EXPECT_FALSE(fm->FRBClickBlocked);
    // Agreed: the mode changes, filled by hand from now on.
    testMessages().answer(1);
    rb("MktCapRateRB")->click();
    EXPECT_EQ(fm->FProp->DR.cfUseFutureValue, TUseFutureValue::cfUseCapRate);
    EXPECT_EQ(fm->FProp->DR.cfFutureValuePopulate, TFutureValuePopulate::ManualPopulate);
    EXPECT_TRUE(session().DataIsModified());
}

// Starting from the rates 4, 5, 6, 7, appreciation mode keeps the 4 and zeroes the rest. From cap
// rate or GRM the record ends up empty, because the 4 was not an appreciation rate there.
TEST_F(FutureValues, HidingTheEscalatorKeepsOnlyTheFirstAppreciationRate) {
    showWindow();
    useAssumeControls();
    const struct {
        TUseFutureValue mode;
        const char* question;
        TFutureValueRec after;
    } kCases[] = {
        {TUseFutureValue::cfUseAppreciation, "Switch to simple appreciation?", {4, 0, 0, 0}},
        {TUseFutureValue::cfUseCapRate, "Clear the future value escalator;and switch to simple appreciation?", {}},
        {TUseFutureValue::cfUseGRM, "Clear the future value escalator;and switch to simple appreciation?", {}},
    };
    for (const auto& c : kCases) {
        // The recorded texts add up over the rounds, and each round compares the whole list with
        // its single question.
        testMessages().clear();
        fm->FProp->DR.cfUseFutureValue = c.mode;
        // The previous round changed both mode and rates, so they are set afresh, with the box
        // showing the same first rate as the record.
        fm->FProp->FV = {4, 5, 6, 7};
        first->setText(QStringLiteral("4.0%"));
        testMessages().answer(1);
        SwitchToSimpleAppreciation(*h);
        EXPECT_EQ(testMessages().texts(), QStringList{QString::fromLatin1(c.question)});
        EXPECT_EQ(fm->FProp->DR.cfUseFutureValue, TUseFutureValue::cfUseSAppreciation);
        EXPECT_EQ(fm->FProp->FV, c.after) << int(c.mode);
    }
}

// Follows one box through an unchanged exit, two accepted rates and two refused ones, counting
// calculations through the fixture's horizon hook.
TEST_F(FutureValues, AnEscalatorExitStoresTheNumberAndRecalculatesOnlyOnAChange) {
    showWindow();
    auto* esc = find<QLineEdit>("ItmGsiEscEdit");  // the income page's own box
    ASSERT_NE(esc, nullptr);
    esc->setText(QStringLiteral("3"));
    edFormatSender(esc, edDTPct1Nb);  // as the page routine shows it
    const QString shownText = esc->text();
    // Makes the record differ from the box, which shows 3. Leaving without typing must still store
    // the 3, but with the text unchanged it must not calculate.
    fm->FProp->IR.cfUnitMixHighestMonthNumGsiEscalator = 0;
    focusIn(esc);
    focusOut(esc);
    EXPECT_EQ(esc->text(), shownText);
    EXPECT_DOUBLE_EQ(fm->FProp->IR.cfUnitMixHighestMonthNumGsiEscalator, 3);
    EXPECT_EQ(calcs, 0);
    retype(esc, QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(fm->FProp->IR.cfUnitMixHighestMonthNumGsiEscalator, 4);
    EXPECT_EQ(calcs, 1);
    // The decimals typed are kept; a text that is no number or a rate that
    // can't be true keeps the stored rate (never a silent 0) and says so.
    retype(esc, QStringLiteral("2.75"));
    EXPECT_EQ(esc->text(), QStringLiteral("2.75%"));
    EXPECT_DOUBLE_EQ(fm->FProp->IR.cfUnitMixHighestMonthNumGsiEscalator, 2.75);
    testMessages().clear();
    // Outside the range of -100 to 100, so the box returns to 2.75%, the last rate accepted.
    retype(esc, QStringLiteral("150"));
    EXPECT_EQ(esc->text(), QStringLiteral("2.75%"));
    EXPECT_DOUBLE_EQ(fm->FProp->IR.cfUnitMixHighestMonthNumGsiEscalator, 2.75);
    retype(esc, QStringLiteral("5-"));
    EXPECT_EQ(esc->text(), QStringLiteral("2.75%"));
    EXPECT_DOUBLE_EQ(fm->FProp->IR.cfUnitMixHighestMonthNumGsiEscalator, 2.75);
    EXPECT_EQ(testMessages().texts(),
              (QStringList{"\"150\" is not possible here: the value must lie between -100.0% and "
                           "100.0%.;The value stays as it was.",
                           "\"5-\" can't be read as a number.;The value stays as it was."}));
    // One calculation for 4 and one for 2.75; the two refused texts add none.
    EXPECT_EQ(calcs, 2);
}

TEST_F(FutureValues, AFinancingExitOnAQuickAnalysisSavesNothing) {
    // Added before the window is shown, because handlers are bound to controls by name while the
    // window sets itself up.
    QLineEdit* other = addEdit("Edit2", "BuyerFinTab");
    showWindow();
    // The exit handler for financing boxes has no case for a quick analysis: it reports the type
    // and must leave the property unmarked.
    fm->FProp->DR.cfAnalType = TcfAnalType::cfQuickAnalysis;
    session().ClearPropChanged();
    retype(other, QStringLiteral("1200"));
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: Invalid cfAnalType FinancingTabCtrlEditExitHandler"});
    EXPECT_FALSE(session().DataIsModified());
    // A purchase saves the buyer's loans and marks the property.
    fm->FProp->DR.cfAnalType = TcfAnalType::cfPurchase;
    testMessages().clear();
    // A different number from the 1200 already in the box, so this exit is a change as well.
    retype(other, QStringLiteral("1300"));
    EXPECT_TRUE(testMessages().texts().isEmpty());
    EXPECT_TRUE(session().DataIsModified());
    // The flag that stands while the buyer's loans are being saved must be down again once the
    // exit is over.
    EXPECT_FALSE(*session().flags().FSavingBuyerMtg);
}

}  // namespace
