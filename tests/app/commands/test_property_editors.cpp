// The editors whose result is written at once, on the real window over a
// database: the other data of the property and of its copies in one
// transaction, the main data of an address with copies, and nothing written
// under a write guard. The blank-forms command beside them.

#include "app/commands/help_commands.h"
#include "app/commands/property_editors.h"
#include "app/handlers/window_targets.h"
#include "app/prop_tree.h"
#include "common/common_hooks.h"
#include "common/services.h"
#include "common/forms/form_sizes.h"
#include "model/property.h"
#include "model/unit_mix_slots.h"
#include "tests/app/prop_tree_fixture.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

namespace {

// A fixture that runs the editor commands on the window's property with lambdas in windowTargets()
// standing in for the dialogs. A test sets its lambda, calls the command, then compares up to
// three places that must agree: the rows in prTbl1 read back by SQL, the property held in
// fm->FProp, and the messages recorded on the way.
class PropertyEditors : public WindowOnFile {
protected:
    // The name is pasted into the SQL as an identifier, which a bound value could not be, so pass
    // it a literal column name. Rows come in pr1ID order, which the expected lists rely on, and a
    // NULL reads as "", so a column nobody wrote compares equal to an empty string.
    QStringList column(const QString& name) const {
        QStringList values;
        SqlStatement q(dbObj().main(),
                       SqlText(QStringLiteral("SELECT IFNULL(%1, '') AS v FROM prTbl1 ORDER BY pr1ID").arg(name)));
        while (q.next())
            values << q.asStr(QStringLiteral("v"));
        return values;
    }
    // Picks out texts by their "Error: " or "Exception: " prefix, so questions and notices do not
    // count. It reads whatever has been recorded so far, which means errors from an earlier step
    // in the same test are still included.
    QStringList errors() const {
        QStringList e;
        for (const QString& t : testMessages().texts())
            if (t.startsWith(QStringLiteral("Error: ")) || t.startsWith(QStringLiteral("Exception: ")))
                e << t;
        return e;
    }
};

TEST_F(PropertyEditors, OtherDataReachesTheCopiesAtTheAddressAllOrNone) {
    const qint64 parent = add({"12 Oak St", "Original", 0});
    const qint64 copy = add({"12 Oak St", "Alpha", 1});
    // A row at another address, which must stay untouched: it is the third, empty entry in the
    // lists below.
    add({"7 Elm St"});
    ReloadPropTree(tree());
    LoadPropTreeAndLocate(tree(), parent, cfPropFilter);
    ASSERT_EQ(fm->FProp->DR.prID1, parent);
    // Captured by reference, so changing it later makes the same dialog lambda return a new value
    // in the second edit.
    QString zoning = QStringLiteral("R2");
    windowTargets().ExecuteEdOther = [&](TProperty& p) {
        p.DR.cfZoning = zoning;
        return true;
    };

    EditPropertyOtherData(*fm);
    EXPECT_EQ(column(QStringLiteral("Zoning")), (QStringList{"R2", "R2", ""}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();

    // The trigger aborts the update of the copy alone, while the parent's own update would pass.
    // Without a shared transaction the parent would end up with C1 and the copy with R2.
    ASSERT_TRUE(
        sqExecSql(SqlText(QStringLiteral("CREATE TRIGGER refuse_copy BEFORE UPDATE ON prTbl1 WHEN new.pr1ID = %1 "
                                         "BEGIN SELECT RAISE(ABORT, 'copy held'); END")
                              .arg(copy))));
    zoning = QStringLiteral("C1");
    EditPropertyOtherData(*fm);
    EXPECT_EQ(column(QStringLiteral("Zoning")), (QStringList{"R2", "R2", ""})) << "the row and its copy, or neither";
    // The first edit left no error, so this single one comes from the refused write.
    EXPECT_EQ(errors().size(), 1) << testMessages().texts().join('|').toStdString();
    // The property in memory must go back as well; if it kept C1, the window would show a value
    // the database does not hold.
    EXPECT_EQ(fm->FProp->DR.cfZoning, QStringLiteral("R2"));
}

TEST_F(PropertyEditors, AMainDataEditOfAnAddressWithCopiesMovesEveryRow) {
    const qint64 parent = add({"12 Oak St", "Original", 0});
    add({"12 Oak St", "Alpha", 1});
    // No row is located here: the reload itself is expected to select the parent, and the next
    // line stops the test if it does not.
    ReloadPropTree(tree());
    ASSERT_EQ(fm->FProp->DR.prID1, parent);
    windowTargets().ExecuteEdProp = [](TProperty& p) {
        p.DR.cfAddress = QStringLiteral("14 Oak St");
        return true;
    };

    EditPropertyMainData(*fm);

    // The dialog changed one property, yet both rows carry the new address. Had the copy stayed at
    // 12 Oak St, it would no longer share an address with its parent.
    EXPECT_EQ(column(QStringLiteral("Address")), (QStringList{"14 Oak St", "14 Oak St"}));
    EXPECT_EQ(fm->FProp->DR.prID1, parent);
    // The address changes under the selected row, so the selection has to be found again by id,
    // not by its old text.
    EXPECT_EQ(GetSelectedPropID(tree()), parent);
}

TEST_F(PropertyEditors, AMainDataEditThatTheFilterWouldHideSwitchesTheFilter) {
    add({"12 Oak St"});
    // Set before the reload, so the tree is filled under this filter. The edit then turns the
    // single row into a type the filter leaves out.
    cfPropFilter.pfAnalTypeStr = QStringLiteral("Purchase and Hold");
    ReloadPropTree(tree());
    windowTargets().ExecuteEdProp = [](TProperty& p) {
        p.DR.cfAnalType = TcfAnalType::cfFixFlip;
        return true;
    };

    EditPropertyMainData(*fm);

    // The column holds the enum's number, read back as text, hence the conversion of the expected
    // value.
    EXPECT_EQ(column(QStringLiteral("AnalysisType")), QStringList{QString::number(int(TcfAnalType::cfFixFlip))});
    EXPECT_EQ(cfPropFilter.pfAnalTypeStr, QStringLiteral("Fix and Flip"));
    // With the filter left on "Purchase and Hold" the edited property would drop out of the tree
    // and the count would be 0.
    EXPECT_EQ(cfRec.PropTreeRecordCount, 1);
}

// Two ways of not writing, taken in turn: an OK while CloudReadOnly is set, then a cancel with the
// guard lifted. The lambdas change the property in both cases, so a result passed on despite the
// cancel would show up in the columns.
TEST_F(PropertyEditors, UnderAWriteGuardOrACancelNothingIsWritten) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    // Shared by reference with both lambdas; switching it to false further down turns their OK
    // into a cancel.
    bool confirm = true;
    windowTargets().ExecuteEdOther = [&](TProperty& p) {
        p.DR.cfZoning = QStringLiteral("R2");
        return confirm;
    };
    windowTargets().ExecuteEdProp = [&](TProperty& p) {
        p.DR.cfAddress = QStringLiteral("14 Oak St");
        return confirm;
    };

    CloudReadOnly = true;
    EditPropertyOtherData(*fm);
    EditPropertyMainData(*fm);
    EXPECT_EQ(column(QStringLiteral("Zoning")), QStringList{""});
    EXPECT_EQ(column(QStringLiteral("Address")), QStringList{"12 Oak St"});
    CloudReadOnly = false;
    ReloadPropTree(tree());  // the edits kept in memory are dropped
    confirm = false;
    EditPropertyOtherData(*fm);
    EditPropertyMainData(*fm);

    EXPECT_EQ(column(QStringLiteral("Zoning")), QStringList{""});
    EXPECT_EQ(column(QStringLiteral("Address")), QStringList{"12 Oak St"});
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
}

TEST_F(PropertyEditors, TheBlankFormsOpenTheirPageOrPrintTheFixAndFlipForms) {
    QStringList opened;
    commonHooks().openAddress = [&](const QUrl& u) {
        opened << u.toString();
        return true;
    };
    int fixFlipForms = 0;
    windowTargets().PrintFixFlipBlankForm = [&] { ++fixFlipForms; };
    // One answer for each of the three calls. Between them they must open one page and print the
    // forms once, so one of the calls does neither.
    testMessages().answers({2, 4, 6});

    BlankFormsCommand();
    BlankFormsCommand();
    BlankFormsCommand();

    ASSERT_EQ(opened.size(), 1);
    // Only the end of the address is compared, so the place the forms are kept can change without
    // breaking the test.
    EXPECT_TRUE(opened.front().endsWith(QStringLiteral("/InputForms-MultiFamily.pdf"))) << opened.front().toStdString();
    EXPECT_EQ(fixFlipForms, 1);
    EXPECT_EQ(testMessages().messages().front().caption, QStringLiteral("Property Data Entry Forms"));
}

}  // namespace

namespace {

TEST_F(PropertyEditors, TheReservesQuestionLeadsToTheFundedReservesTab) {
    // The first answer leaves the reserves tabs where they are, the second moves both tab
    // controls: the outer one to page 5, the inner one to page 2.
    testMessages().answers({1, 2});
    AskEditFundedReserves(*fm);
    EXPECT_EQ(fm->tabControl(QStringLiteral("CapAddTabControl"))->currentIndex(), 0);
    AskEditFundedReserves(*fm);
    EXPECT_EQ(fm->tabControl(QStringLiteral("DataEntryTabControl"))->currentIndex(), 5);
    EXPECT_EQ(fm->tabControl(QStringLiteral("CapAddTabControl"))->currentIndex(), 2);
    EXPECT_EQ(testMessages().messages().front().caption, QStringLiteral("Funded Replacement Reserves"));
}

TEST_F(PropertyEditors, TheCapitalAdditionsChartHelpFollowsTheVisibleTabs) {
    QTabWidget* tc = fm->tabControl(QStringLiteral("CapAddTabControl"));
    struct Case {
        bool t0, t1, t2;
        int topic;
    };
    // Tabs 0 and 2 give the same topic as all three together, 649, so tab 1 makes no difference
    // once both of those are visible. The other combinations each have a topic of their own.
    for (const Case& c : {Case{true, false, true, 649}, Case{true, true, false, 650}, Case{false, true, true, 651},
                          Case{true, true, true, 649}, Case{false, false, true, 652}}) {
        tc->setTabVisible(0, c.t0);
        tc->setTabVisible(1, c.t1);
        tc->setTabVisible(2, c.t2);
        EXPECT_EQ(CapAddChartHelpTopic(*fm), c.topic) << c.t0 << c.t1 << c.t2;
    }
    // The chart's own help button opens the topic of the tabs shown.
    int opened = -1;
    commonServices().upward.showHelpNum = [&](int n) { opened = n; };
    // The loop ended with tab 2 alone, topic 652. Showing tab 1 too makes it 651, so the button
    // passes only if it works out the topic at the click.
    tc->setTabVisible(0, false);
    tc->setTabVisible(1, true);
    tc->setTabVisible(2, true);
    auto* help = fm->ctrl<QAbstractButton>(QStringLiteral("CapAddChartHelpBtn"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), QStringLiteral("Help"));
    help->click();
    EXPECT_EQ(opened, 651);
}

}  // namespace

namespace {

TEST_F(PropertyEditors, APhotoClickShowsTheNewPictureAndGivesItToTheCopies) {
    const qint64 parent = add({"12 Oak St", "Original", 0});
    const qint64 copy = add({"12 Oak St", "Alpha", 1});
    ReloadPropTree(tree());
    ASSERT_EQ(fm->FProp->DR.prID1, parent);
    int opened = 0;
    // Inserts one picture for the id it is given and reports the insert's success as the dialog's
    // OK.
    windowTargets().ExecuteEdImages = [&](qint64 id) {
        ++opened;
        // The photos dialog edits the picture rows itself.
        return sqExecSql(SqlText(
            QStringLiteral("INSERT INTO imTbl (prTbl1ID, ImagePos, ImageDesc, Image) VALUES (?, 0, 'Front', ?)"),
            {SqlValue(id), SqlValue::blob(QByteArray("\xFF\xD8\xFF\xD9", 4))}));
    };

    // Under the guard the click must not even open the dialog. Since this dialog writes to the
    // table itself, discarding its result afterwards would come too late.
    CloudReadOnly = true;
    QTest::mouseClick(fm->ctrl<QWidget>(QStringLiteral("PropImage")), Qt::LeftButton);
    CloudReadOnly = false;
    EXPECT_EQ(opened, 0);
    QTest::mouseClick(fm->ctrl<QWidget>(QStringLiteral("PropImage")), Qt::LeftButton);

    EXPECT_EQ(opened, 1);
    // The lambda never touches the property in memory, so these bytes can only have been read back
    // from the table after the dialog closed.
    EXPECT_EQ(fm->FProp->PropImage, QByteArray("\xFF\xD8\xFF\xD9", 4));
    // The dialog ran once and inserted for one id, so the row counted for the copy was put there
    // by the command.
    SqlStatement q(dbObj().main(),
                   SqlText(QStringLiteral("SELECT COUNT(*) AS n FROM imTbl WHERE prTbl1ID = ?"), {SqlValue(copy)}));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asStr(QStringLiteral("n")), QStringLiteral("1"));
}

// The photo copy that Undo writes back belongs to the property it was taken
// from: an Undo on another property leaves every picture row where it was.
TEST_F(PropertyEditors, AnUndoNeverMovesPhotosBetweenProperties) {
    const qint64 a = add({"12 Oak St"});
    const qint64 b = add({"7 Elm St"});
    // The two pictures differ in length, 7 and 5 bytes, as well as in content, so an exchange
    // between the properties cannot go unnoticed.
    for (const auto& [id, bytes] : {std::pair{a, QByteArray("\xFF\xD8\x01\x02\x03\xFF\xD9", 7)},
                                    std::pair{b, QByteArray("\xFF\xD8\x04\xFF\xD9", 5)}})
        ASSERT_TRUE(sqExecSql(SqlText(
            QStringLiteral("INSERT INTO imTbl (prTbl1ID, ImagePos, ImageDesc, Image) VALUES (?, 0, 'Front', ?)"),
            {SqlValue(id), SqlValue::blob(bytes)})));
    // A snapshot with one line per picture: property id, length and hex bytes joined by '|'. The
    // 5-byte picture reads as b's id followed by "|5|FFD804FFD9". The fixed order lets two
    // snapshots be compared as lists.
    auto pictures = [&] {
        QStringList rows;
        SqlStatement q(dbObj().main(), SqlText(QStringLiteral("SELECT prTbl1ID, length(Image) AS n, hex(Image) AS h "
                                                              "FROM imTbl ORDER BY prTbl1ID, imID")));
        while (q.next())
            rows << q.asStr(QStringLiteral("prTbl1ID")) + '|' + q.asStr(QStringLiteral("n")) + '|' +
                        q.asStr(QStringLiteral("h"));
        return rows;
    };
    ReloadPropTree(tree());
    ASSERT_EQ(fm->FProp->DR.prID1, a);
    // An OK that changes no rows, so any difference between the snapshots comes from the Undo.
    windowTargets().ExecuteEdImages = [](qint64) { return true; };
    windowTargets().ExecuteEdOther = [](TProperty& p) {
        p.DR.cfZoning = QStringLiteral("R2");
        return true;
    };
    // An id missing from the top level leaves the selection as it was, and the assertion then
    // fails. ASSERT_EQ leaves just the lambda, not the test, and needs it to return void.
    auto select = [&](qint64 id) {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            if (GetItemPropID(tree()->topLevelItem(i)) == id)
                tree()->setCurrentItem(tree()->topLevelItem(i));
        ASSERT_EQ(fm->FProp->DR.prID1, id);
    };
    auto editAndUndo = [&] {
        EditPropertyOtherData(*fm);
        // The edit has already been written to the database, but the session must still count the
        // property as changed, or there would be nothing for Undo to take back.
        ASSERT_TRUE(mainWindowEntry()->session().IsPropChanged());
        testMessages().answers({1, 1});  // "&Undo the changes", "&Yes"
        QTest::mouseClick(fm->ctrl<QWidget>(QStringLiteral("UndoBtn")), Qt::LeftButton);
        EXPECT_EQ(column(QStringLiteral("Zoning")), (QStringList{"", ""}));
    };
    // The photo click happens on a, before b is selected. That is the order in which a photo copy
    // taken from a could be written back to b.
    QTest::mouseClick(fm->ctrl<QWidget>(QStringLiteral("PropImage")), Qt::LeftButton);
    const QStringList before = pictures();
    ASSERT_EQ(before.size(), 2);

    select(b);
    editAndUndo();
    EXPECT_EQ(pictures(), before);
    select(a);
    editAndUndo();
    EXPECT_EQ(pictures(), before);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
}

}  // namespace

namespace {

// Both dialogs return false here, yet the command must still mark the data changed and
// recalculate. The property type decides which of the two dialogs opens.
TEST_F(PropertyEditors, TheItemizedIncomeMarksChangedAndRecalculatesEvenAfterCancel) {
    struct Case {
        TcfPropType type;
        const char* dialog;
    };
    for (const Case& c :
         {Case{TcfPropType::cfSingleFamily, "single-family"}, Case{TcfPropType::cfMultiFamily, "other"}}) {
        SCOPED_TRACE(c.dialog);
        // Clears the row of the previous round, so the reload finds just the property of the type
        // under test.
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("DELETE FROM prTbl1"))));
        ListRow row("12 Oak St");
        row.propType = c.type;
        add(row);
        ReloadPropTree(tree());
        // Starts from an unchanged state, so the flag checked below can only have been set by the
        // edit.
        mainWindowEntry()->session().ClearPropChanged();
        // A planted value that the recalculation has to replace: with a first-month vacancy of 5,
        // for example, the occupancy must become 95.
        fm->FProp->DR.cfOccupancy = 50;
        QStringList opened;
        windowTargets().ExecuteEdInc1 = [&](TProperty&) {
            opened << QStringLiteral("single-family");
            return false;
        };
        windowTargets().ExecuteEdInc = [&](TProperty&, int, int, int width, int height) {
            opened << QStringLiteral("other");
            EXPECT_EQ(width, fm->width());
            EXPECT_EQ(height, fm->height());
            return false;
        };

        EditItemizedIncome(*fm);

        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.dialog)});
        EXPECT_TRUE(mainWindowEntry()->session().DataIsModified());
        EXPECT_DOUBLE_EQ(fm->FProp->DR.cfOccupancy, 100 - GetVacancyPctMonth1(*fm->FProp));
    }
}

}  // namespace

namespace {

TEST_F(PropertyEditors, TheEditorsTakeTheirResultOverOnlyOnOk) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    for (const TPropertyEditorDef& row : propertyEditorTable()) {
        SCOPED_TRACE(row.routine);
        for (bool ok : {false, true}) {
            mainWindowEntry()->session().ClearPropChanged();
            fm->FProp->DR.cfZoning = QStringLiteral("before");
            // row.dialog is a pointer to member, so the assignment fills whichever dialog slot
            // this table row names. A row added to the table is covered without touching the test.
            windowTargets().*(row.dialog) = [ok](TProperty& p) {
                p.DR.cfZoning = QStringLiteral("edited");
                return ok;
            };

            EXPECT_EQ(RunPropertyEditor(*fm, QString::fromLatin1(row.routine)), ok);

            // The lambda writes "edited" before it returns in either case. Finding "before" after
            // a cancel shows that the change did not reach the window's property.
            EXPECT_EQ(fm->FProp->DR.cfZoning, ok ? QStringLiteral("edited") : QStringLiteral("before"));
            EXPECT_EQ(mainWindowEntry()->session().DataIsModified(), ok);
        }
    }
    // An unknown routine name is answered with false, the same as a cancel.
    EXPECT_FALSE(RunPropertyEditor(*fm, QStringLiteral("NoSuchEditor")));
}

TEST_F(PropertyEditors, TheExpenseListsAndTheOtherCostsOpenFromTheirBoxes) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    QStringList opened;
    // Builds a dialog that notes its name and returns a fixed answer. The name and ok are captured
    // by value because the lambda outlives this call; opened is shared by reference so the test
    // can read it.
    const auto dialog = [&opened](const char* name, bool ok) {
        return [&opened, name, ok](TProperty&) {
            opened << QString::fromLatin1(name);
            return ok;
        };
    };
    // Ties each button to the dialog slot it must open. The name recorded by the lambda reveals a
    // button wired to the wrong slot.
    const struct {
        const char* button;
        std::function<bool(TProperty&)> TWindowTargets::*target;
        const char* name;
    } rows[] = {
        {"ExpUtilitiesEditBtn", &TWindowTargets::ExecuteEdUtilities, "utilities"},
        {"ExpServicesEditBtn", &TWindowTargets::ExecuteEdServices, "services"},
        {"ExpOtherExpensesEditBtn", &TWindowTargets::ExecuteEdOtherExpenses, "other expenses"},
        {"BuyerOtherCostsDlgBtn", &TWindowTargets::ExecuteEdCosts, "other costs"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        auto* button = fm->ctrl<QAbstractButton>(QString::fromLatin1(r.button));
        ASSERT_NE(button, nullptr);
        for (bool ok : {false, true}) {
            mainWindowEntry()->session().ClearPropChanged();
            opened.clear();
            windowTargets().*(r.target) = dialog(r.name, ok);
            button->click();
            // Exactly one entry, on cancel as on OK: the click opens its own dialog once. Only the
            // modified flag depends on the answer.
            EXPECT_EQ(opened, QStringList{QString::fromLatin1(r.name)});
            EXPECT_EQ(mainWindowEntry()->session().DataIsModified(), ok);
        }
    }
}

}  // namespace
