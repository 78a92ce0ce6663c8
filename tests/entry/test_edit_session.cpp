// Change marks, writing the page left, guarded saving and undo, on a real file
// with real widgets offscreen.
#include "common/forms/form_sizes.h"
#include "common/ui/edit_binding.h"
#include "database/db_obj.h"
#include "database/prop_read.h"
#include "entry/busy_scopes.h"
#include "entry/entry_services.h"
#include "entry/mortgage_selection.h"
#include "model/mortgage_amounts.h"
#include "tests/entry/session_fixture.h"
#include "tests/support/recording_messages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// The value comes back as text, so callers compare with "100000.0" and not with a number. If no
// row matches, the result is an empty string. The column holds a yearly amount, while the Income
// page box holds a monthly one.
QString storedGSI(const QString& path, qint64 key) {
    return fileRows(path, QStringLiteral("select EstGSI from prTbl1 where pr1ID=%1").arg(key)).value(0);
}

// A typed change sets the mark and enables both Undo controls; a refused character takes them
// back, because the box then holds its old text again.
TEST_F(SessionTest, TypingMarksTheProperyAndEnablesUndo) {
    auto* undoBtn = m_win->findChild<QPushButton*>("UndoBtn");
    EXPECT_FALSE(undoBtn->isEnabled());
    EXPECT_FALSE(m_session->IsPropChanged());
    int beeps = 0;
    // Counts the beeps, so the refusal can be checked without sound.
    edBeepHook() = [&] { ++beeps; };
    const QString before = m_win->edit("EstGSIEdit")->text();
    type("EstGSIEdit", "9");
    EXPECT_TRUE(m_session->DataIsModified());
    EXPECT_TRUE(undoBtn->isEnabled());
    EXPECT_TRUE(m_win->undoMenu()->isEnabled());
    // Refused with a beep: the box shows what it held before the typing,
    // and the mark and Undo go as they were once the message is told.
    type("EstGSIEdit", "x", false);
    EXPECT_EQ(m_win->edit("EstGSIEdit")->text(), before);
    EXPECT_EQ(beeps, 1);
    // The mark is cleared later, from the event loop, so the test has to let events run before it
    // can see the result.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_session->DataIsModified(); }));
    EXPECT_FALSE(undoBtn->isEnabled());
}

// Goes through the states in which a change in a box is not the user's: filling, an update scope,
// a window not yet shown, and three flags.
TEST_F(SessionTest, ProgramChangesMarkNothing) {
    m_win->fill();  // a page routine fills every box
    EXPECT_FALSE(m_session->IsPropChanged());
    {
        // The inner block ends the scope before the next checks; while it lives, typing marks
        // nothing.
        EditSession::PropUpdateScope update(*m_session);
        EXPECT_TRUE(m_session->IgnoreControlChange());
        type("EstGSIEdit", "5");
    }
    EXPECT_FALSE(m_session->IsPropChanged());
    (*m_session->flags().FFormShown) = false;
    type("EstVacancyEdit", "5");
    EXPECT_FALSE(m_session->IsPropChanged());
    (*m_session->flags().FFormShown) = true;
    // Pointers to members let one loop raise the flags one at a time, which proves that any of the
    // three is enough by itself.
    for (bool* TEntryFlagsRef::*flag : {&TEntryFlagsRef::FLoadingEdits, &TEntryFlagsRef::FRBClickBlocked,
                                        &TEntryFlagsRef::FLoadingInputTab}) {
        *(m_session->flags().*flag) = true;
        EXPECT_TRUE(m_session->IgnoreControlChange());
        *(m_session->flags().*flag) = false;
    }
    // With the flags down again changes count, so the results above came from the flags and not
    // from some leftover state.
    EXPECT_FALSE(m_session->IgnoreControlChange());
    EXPECT_EQ(AbsBusyScope::depth(), 0);
}

// Changing the tab writes the page that was left, not the one being opened. The page is known from
// the remembered index, which is why the current and the last index are both checked. The box is
// monthly and the file yearly: 8,400 x 12 = 100,800.
TEST_F(SessionTest, LeavingIncomeForExpensesWritesTheIncomePage) {
    m_win->dataEntryTabs()->setCurrentIndex(deIncomePage);
    EXPECT_EQ((*m_session->state().ThisDataEntryNotebookTabIndex), deIncomePage);
    EXPECT_EQ(storedGSI(m_path, m_key), "100000.0");
    type("EstGSIEdit", "8,400");
    type("EstVacancyEdit", "5");  // on the same page; the GSI box's exit ran when it was left
    m_win->dataEntryTabs()->setCurrentIndex(deExpensesPage);
    // The page just left, which is the one whose boxes have to be read.
    EXPECT_EQ((*m_session->state().LastDataEntryNotebookTabIndex), deIncomePage);
    EXPECT_EQ(storedGSI(m_path, m_key), "100800.0");
    EXPECT_EQ(m_session->prop().IR.cfEstVacancyPct, 5);
    EXPECT_TRUE(m_session->IsPropChanged());  // the marks stay after the write
    EXPECT_TRUE(m_win->findChild<QPushButton*>("UndoBtn")->isEnabled());
    // Back to Income with nothing typed: the Expenses page is written as shown.
    const QStringList before = storedRows(m_key);
    // The mark is still set, so this does write; equal rows show that reading a page's boxes back
    // does not alter its values.
    m_win->dataEntryTabs()->setCurrentIndex(deIncomePage);
    EXPECT_EQ(storedRows(m_key), before);
    // The program selecting a page itself writes nothing and remembers nothing.
    (*m_session->flags().FSettingMainTabControlIndex) = true;
    m_win->dataEntryTabs()->setCurrentIndex(deTaxesPage);
    // Still Income although Taxes is showing: a page change made by the program must not pass for
    // one made by the user.
    EXPECT_EQ((*m_session->state().ThisDataEntryNotebookTabIndex), deIncomePage);
}

TEST_F(SessionTest, NoMarkNoWriteAndSaveChangesIfChangedDoesNothing) {
    tick();
    const QString stamp = whenUpdated();
    (*m_session->state().ThisDataEntryNotebookTabIndex) = deIncomePage;
    // Sets text without a user edit. Were the box read anyway, $1.00 would reach the file and the
    // stamp would change.
    m_win->edit("EstGSIEdit")->setText("$1.00");  // a program write: no mark
    EXPECT_EQ(m_session->WriteChangedEditsAndRefreshGroup(TmvUseTabIndex::mvUseSelectedTabIndex),
              TPropWriteStatus::Skipped);
    // True means the caller may go on, not that something was written. With nothing to save it is
    // true as well.
    EXPECT_TRUE(m_session->SaveChangesIfChanged(TmvUseTabIndex::mvUseSelectedTabIndex));
    EXPECT_EQ(whenUpdated(), stamp);
    // Without a write there is no wait notice either.
    EXPECT_TRUE(testMessages().waitCalls().isEmpty());
}

TEST_F(SessionTest, TheComparisonPageIsReloadedOnceWhenThePropertyIsInTheGroup) {
    QList<qint64> reloaded;
    entryServices().showGroupGrid = [&](int year, qint64 id, bool summary) {
        EXPECT_EQ(year, 3);
        EXPECT_TRUE(summary);
        reloaded << id;
    };
    // The property sits in two slots, 3 and 5. The slots have to be searched for the property, and
    // the search must stop at the first match, or the page would be loaded twice.
    m_win->pages().onGroupSlot = [this](int slot) { return slot == 3 || slot == 5 ? m_key : qint64(slot * 100); };
    m_win->pages().onGroupYear = [] { return 3; };
    m_win->pages().onGroupIncludeSummary = [] { return true; };
    m_session->WriteChangedEditsAndRefreshGroup(TmvUseTabIndex::mvUseLastTabIndex);
    EXPECT_TRUE(reloaded.isEmpty());  // no mark: nothing written, nothing reloaded
    // Marks the property without changing a box; the mark is what lets the write through, and the
    // write brings the reload.
    m_session->SetPropChanged();
    m_session->WriteChangedEditsAndRefreshGroup(TmvUseTabIndex::mvUseLastTabIndex);
    EXPECT_EQ(reloaded, QList<qint64>{m_key});
}

// Four conditions keep changes out of the file, and under all of them the marks stay. They differ
// in how far an edit gets: three stop before the page is read into the property, while a blank
// address stops after it.
TEST_F(SessionTest, EachGuardWritesNothing) {
    (*m_session->state().ThisDataEntryNotebookTabIndex) = deIncomePage;
    struct Case {
        const char* name;
        std::function<void(EditSession&)> set;
        std::function<void(EditSession&)> unset;
        // Whether the typed amount arrives in memory although the file is not written.
        bool editReachesProperty;
    };
    // A case puts up one condition and takes it down again, so the cases do not cover for one
    // another. An address of spaces, commas and dots counts as blank.
    const Case cases[] = {
        {"cloud", [](EditSession&) { CloudReadOnly = true; }, [](EditSession&) { CloudReadOnly = false; }, false},
        {"import", [](EditSession& s) { (*s.state().BlockSaveDataToDiskDuringImport) = true; },
         [](EditSession& s) { (*s.state().BlockSaveDataToDiskDuringImport) = false; }, false},
        {"empty list", [](EditSession& s) { (*s.state().PropTreeRecordCount) = 0; },
         [](EditSession& s) { (*s.state().PropTreeRecordCount) = 1; }, false},
        {"blank address", [](EditSession& s) { s.prop().DR.cfAddress = " ,. "; },
         [](EditSession& s) { s.prop().DR.cfAddress = "12 Elm Street"; }, true},
    };
    for (const Case& c : cases) {
        tick();
        const QString stamp = whenUpdated();
        // Back to the starting amount, since the typed one may have reached memory in an earlier
        // case and would hide the difference.
        m_session->prop().IR.cfEstGSI = 100000;
        c.set(*m_session);
        // Monthly: 9,000 x 12 = 108,000 for the year.
        type("EstGSIEdit", "$9,000.00");
        ASSERT_TRUE(m_session->IsPropChanged());
        EXPECT_EQ(m_session->WriteEditsToPropAndDB(TmvUseTabIndex::mvUseSelectedTabIndex),
                  TPropWriteStatus::Skipped)
            << c.name;
        EXPECT_EQ(whenUpdated(), stamp) << c.name;
        EXPECT_EQ(m_session->prop().IR.cfEstGSI, c.editReachesProperty ? 108000 : 100000) << c.name;
        // The mark has to survive a skipped write, or the edit would be forgotten and never saved
        // once the condition is gone.
        EXPECT_TRUE(m_session->IsPropChanged()) << c.name;
        c.unset(*m_session);
    }
    // The guards of the window say nothing; the edits a blank address keeps
    // from the file are told, once.
    EXPECT_EQ(testMessages().texts(),
              QStringList{QStringLiteral("This property has no address, so its changes can't be saved.;;Give it an "
                                         "address in \"Address and Description\" to keep them. They are lost when "
                                         "another property is selected.")});
    // With the conditions gone, the edit still marked is written without typing it again.
    EXPECT_EQ(m_session->WriteEditsToPropAndDB(TmvUseTabIndex::mvUseSelectedTabIndex), TPropWriteStatus::Written);
    EXPECT_NE(whenUpdated(), QString());
    EXPECT_EQ(storedGSI(m_path, m_key), "108000.0");
}

// Cash purchase and the mortgage editors change the property from outside the page boxes, so they
// need the read-only check on their own way to the file. The changes arrive in memory and the
// stamp stays.
TEST_F(SessionTest, CashPurchaseAndMortgageEditorsWriteNothingUnderCloudReadOnly) {
    tick();
    const QString stamp = whenUpdated();
    CloudReadOnly = true;
    m_win->findChild<QCheckBox*>("Buyer100PctDownCB")->setChecked(true);
    testMessages().answer(1);  // "Use 100% Down Payment"
    m_handlers->Handle100PctDownCBChange();
    EXPECT_TRUE(m_session->prop().DR.cf100PctDown);
    EXPECT_EQ(whenUpdated(), stamp);
    // Stands in for the mortgage dialog: it changes one interest rate and reports that the user
    // accepted.
    entryServices().executeMtgEditor = [](TMtgEditorKind, int, TcfDataRec& dr) {
        dr.cfMtgArr[1].MtgInterest = 5;
        return true;
    };
    HandleEditBuyerMtgBtnClick(*m_session);
    EXPECT_EQ(m_session->prop().DR.cfMtgArr[1].MtgInterest, 5);
    m_session->prop().DR.cfAnalType = TcfAnalType::cfPortfolio;
    m_session->prop().DR.cfMtgArr[1].MtgType = TcfMtgType::FixedFullyAmortized;
    HandleSellerMtgEditArmBtnClick(*m_session);
    EXPECT_EQ(whenUpdated(), stamp);
    // A write held back by read-only is not a failure, so no error may be told.
    EXPECT_EQ(errorCount(), 0) << testMessages().texts().join("\n").toStdString();
    // A global switch: left on, it would block the writes of the tests that follow.
    CloudReadOnly = false;
}

// A failed save must leave the user able to try again: file as before, edit in memory, mark set,
// one error told.
TEST_F(SessionTest, ARefusedWriteKeepsTheMarksTheRowsAndTheEdit) {
    m_win->dataEntryTabs()->setCurrentIndex(deIncomePage);
    const QStringList before = storedRows(m_key);
    // The trigger makes SQLite itself refuse the update, so the failure comes in the middle of a
    // real write and not at a check before it.
    fileExec(m_path, "create trigger nope before update on prTbl1 begin select raise(abort, 'refused'); end");
    type("EstGSIEdit", "$9,000.00");
    const int fills = m_win->fills();
    testMessages().clear();
    EXPECT_FALSE(m_session->SaveChanges(TmvUseTabIndex::mvUseSelectedTabIndex));
    EXPECT_EQ(errorCount(), 1) << testMessages().texts().join("\n").toStdString();
    EXPECT_TRUE(m_session->IsPropChanged());
    EXPECT_EQ(storedRows(m_key), before);
    // Filling the boxes again from the file would overwrite the edit that could not be saved.
    EXPECT_EQ(m_win->fills(), fills);  // no reload, no refresh
    // Memory runs ahead of the file here: 108,000 against the 100,000 still stored.
    EXPECT_EQ(m_session->prop().IR.cfEstGSI, 108000);
    // The saving flag and both busy scopes have to be released on the failing path too, or the
    // window would stay locked as if still saving.
    EXPECT_FALSE((*m_session->state().SavingData));
    EXPECT_EQ(AbsBusyScope::depth(), 0);
    EXPECT_EQ(BusyScope::depth(), 0);
    EXPECT_TRUE(testMessages().waitCalls().contains("pleaseWait: Saving Changes"))
        << testMessages().waitCalls().join("\n").toStdString();
}

TEST_F(SessionTest, ASaveThatAnotherConnectionsLockStopsIsToldOnceAndGoesThroughOnceItIsFree) {
    // A writer holding the file stops the save at its begin; a reader lets
    // it begin but not commit. Either way the edits wait in memory.
    struct Case {
        const char* lock;
        const char* typed;
        const char* stored;
    } cases[] = {{"BEGIN IMMEDIATE", "$9,000.00", "108000.0"},
                 {"BEGIN; SELECT count(*) FROM prTbl1;", "$8,000.00", "96000.0"}};
    // Shortens the wait for a lock to 50 ms, so the test does not sit through the normal one.
    DM().MainConnection.setBusyBoundMs(50);
    m_win->dataEntryTabs()->setCurrentIndex(deIncomePage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock);
        const QStringList before = storedRows(m_key);
        sqlite3* other = nullptr;
        // A second connection through the plain SQLite interface, so its lock is foreign to the
        // program's own connection.
        ASSERT_EQ(sqlite3_open_v2(m_path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN takes none until the SELECT,
        // whose read lock then lasts to the end of the transaction.
        ASSERT_EQ(sqlite3_exec(other, c.lock, nullptr, nullptr, nullptr), SQLITE_OK);
        type("EstGSIEdit", c.typed);
        const int fills = m_win->fills();
        testMessages().clear();
        EXPECT_FALSE(m_session->SaveChanges(TmvUseTabIndex::mvUseSelectedTabIndex));
        // The whole list is compared, so a second message about the same failure would fail here.
        EXPECT_EQ(testMessages().texts(),
                  QStringList{"Error: The changes could not be saved in the database \"" + m_path +
                              "\": another program or computer holds the database. Your changes are kept; save "
                              "again when the other program or computer has let go of the database."});
        EXPECT_TRUE(m_session->IsPropChanged());
        EXPECT_EQ(m_win->fills(), fills);
        EXPECT_EQ(storedRows(m_key), before);
        // Ends the other transaction and with it the lock; from here on the save can go through.
        EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        testMessages().clear();
        // Nothing is typed again: the amount kept from the failed save is what is stored, 108,000
        // in the first pass and 8,000 x 12 = 96,000 in the second.
        EXPECT_TRUE(m_session->SaveChanges(TmvUseTabIndex::mvUseSelectedTabIndex));
        EXPECT_FALSE(m_session->IsPropChanged());
        EXPECT_EQ(storedGSI(m_path, m_key), c.stored);
        EXPECT_EQ(errorCount(), 0) << testMessages().texts().join("\n").toStdString();
    }
}

// Saving and undoing are independent: a save clears the mark, but not the snapshot taken when the
// property was selected. Undo can therefore take back a change that is already in the file.
TEST_F(SessionTest, SavingClearsTheMarksAndRefreshes) {
    m_win->dataEntryTabs()->setCurrentIndex(deIncomePage);
    type("EstGSIEdit", "$9,000.00");
    const int fills = m_win->fills();
    EXPECT_TRUE(m_session->SaveChangesBeforeAction());
    EXPECT_FALSE(m_session->IsPropChanged());
    // The snapshot still holds the property as it was selected: Undo stays
    // there to take the saved change back, and goes when it has.
    EXPECT_TRUE(m_win->findChild<QPushButton*>("UndoBtn")->isEnabled());
    EXPECT_TRUE(m_session->UndoControlsEnabled());
    // One refresh for one save.
    EXPECT_EQ(m_win->fills(), fills + 1);
    EXPECT_EQ(storedGSI(m_path, m_key), "108000.0");
    ASSERT_TRUE(m_session->UndoChanges());
    // The exact yearly amount returns. Recomputed from the monthly box it would be 8,333.33 x 12 =
    // 99,999.96.
    EXPECT_EQ(storedGSI(m_path, m_key), "100000.0");
    EXPECT_FALSE(m_win->findChild<QPushButton*>("UndoBtn")->isEnabled());
    EXPECT_FALSE(m_session->UndoControlsEnabled());
}

// Walks through the undo questions in order: no question without a change, a cancel at the first,
// a no at the second, then a full undo of both the page and the photos.
TEST_F(SessionTest, UndoQuestionsAndTheWriteBack) {
    // No mark: no dialog.
    m_session->HandleUndoClick();
    EXPECT_TRUE(testMessages().messages().empty());

    const QStringList loaded = storedRows(m_key);
    // Put into the file directly, before the session takes its copy of the photos.
    fileExec(m_path, QStringLiteral("insert into imTbl (prTbl1ID, ImagePos, Image, ImageDesc) values "
                                    "(%1, 0, x'FFD8FFE0', 'Front'), (%1, 1, x'FFD8FFE1', 'Back')")
                         .arg(m_key));
    // The photos join the snapshot here, when their dialog is about to open. This has to come
    // before the deletion below, or the snapshot would lack the second picture.
    m_session->NotePhotosDialogOpening();
    ASSERT_TRUE(m_session->SnapshotHasPhotos());
    const QStringList photos =
        fileRows(m_path, QStringLiteral("select ImagePos, hex(Image), ImageDesc from imTbl order by ImagePos"));
    // The photos dialog changes the pictures; the page gets a new income.
    fileExec(m_path, QStringLiteral("delete from imTbl where ImagePos = 1"));
    // The deletion went past the session, so it has to be told; without this it could not know
    // that the pictures need putting back.
    m_session->SetImageChanged();
    m_win->dataEntryTabs()->setCurrentIndex(deIncomePage);
    type("EstGSIEdit", "$9,000.00");
    // Leaving the page writes the edit, so the undo has something to take back in the file and not
    // just in memory.
    m_win->dataEntryTabs()->setCurrentIndex(deExpensesPage);
    ASSERT_EQ(storedGSI(m_path, m_key), "108000.0");

    // "&Cancel" at the first question, "&No" at the second: nothing changes.
    testMessages().answer(2);
    m_session->HandleUndoClick();
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& first = testMessages().messages().front();
    EXPECT_EQ(first.caption, "Undo Button Clicked");
    EXPECT_EQ(first.text, "Do you want to undo all changes since you selected this property?");
    EXPECT_EQ(first.buttons, (QStringList{"&Undo the changes", "&Cancel"}));
    // Two answers, used in turn: yes to the first question, no to the second.
    testMessages().answers({1, 2});
    m_session->HandleUndoClick();
    EXPECT_EQ(testMessages().messages().back().text, "Are you sure you want to undo the changes?");
    EXPECT_TRUE(m_session->IsPropChanged());
    EXPECT_EQ(storedGSI(m_path, m_key), "108000.0");

    // "&Undo the changes", then "&Yes".
    testMessages().answers({1, 1});
    m_session->HandleUndoClick();
    // Empty means that no question came up beyond the two answered ones.
    EXPECT_TRUE(testMessages().unscripted().isEmpty());
    EXPECT_EQ(storedRows(m_key), loaded);
    // Compared by position, content and description, so a picture returned to the wrong place
    // would show.
    EXPECT_EQ(fileRows(m_path, QStringLiteral("select ImagePos, hex(Image), ImageDesc from imTbl order by ImagePos")),
              photos);
    EXPECT_FALSE(m_session->IsPropChanged());
    EXPECT_FALSE(m_win->findChild<QPushButton*>("UndoBtn")->isEnabled());
    EXPECT_FALSE(m_win->undoMenu()->isEnabled());
    EXPECT_EQ(m_session->prop().IR.cfEstGSI, 100000);
    // The box is filled again from the restored amount: 100,000 / 12 = 8,333.33.
    EXPECT_EQ(m_win->edit("EstGSIEdit")->text(), "$8,333.33");
}

// Two undos with opposite results. Under read-only the undo counts as done when memory is
// restored, though the file is left alone. When the file refuses the write, the undo fails and
// memory keeps the edits.
TEST_F(SessionTest, UndoUnderAGuardRestoresFromMemoryAndAFailedUndoKeepsTheEdits) {
    m_win->dataEntryTabs()->setCurrentIndex(deIncomePage);
    type("EstGSIEdit", "$9,000.00");
    m_win->dataEntryTabs()->setCurrentIndex(deExpensesPage);
    tick();
    const QString stamp = whenUpdated();
    // Raised after the page change, so the edit is already in the file and the undo would normally
    // have to write.
    CloudReadOnly = true;
    EXPECT_TRUE(m_session->UndoChanges());
    CloudReadOnly = false;
    // The file still holds the edited amount, while memory is back at 100,000.
    EXPECT_EQ(whenUpdated(), stamp);
    EXPECT_EQ(m_session->prop().IR.cfEstGSI, 100000);
    EXPECT_FALSE(m_session->IsPropChanged());

    m_win->dataEntryTabs()->setCurrentIndex(deIncomePage);
    type("EstGSIEdit", "$9,000.00");
    m_win->dataEntryTabs()->setCurrentIndex(deExpensesPage);
    const QStringList before = storedRows(m_key);
    // The mortgage table refuses this time, not the property table, so anything the undo had
    // already written elsewhere must be rolled back with it.
    fileExec(m_path, "create trigger nope before update on mtTbl begin select raise(abort, 'refused'); end");
    testMessages().clear();
    EXPECT_FALSE(m_session->UndoChanges());
    EXPECT_EQ(errorCount(), 1);
    EXPECT_EQ(storedRows(m_key), before);
    EXPECT_TRUE(m_session->IsPropChanged());
    // Memory may not go back when the file did not, or the two would disagree with no mark to show
    // it.
    EXPECT_EQ(m_session->prop().IR.cfEstGSI, 108000);
}

TEST_F(SessionTest, AnUndoWithPhotosThatAnotherConnectionsLockStopsIsToldOnceAndGoesThroughOnceItIsFree) {
    // The property and its photos go back in one change; a writer stops it
    // at its begin, a reader at its commit.
    const char* locks[] = {"BEGIN IMMEDIATE", "BEGIN; SELECT count(*) FROM prTbl1;"};
    fileExec(m_path, QStringLiteral("insert into imTbl (prTbl1ID, ImagePos, Image, ImageDesc) values "
                                    "(%1, 0, x'FFD8FFE0', 'Front'), (%1, 1, x'FFD8FFE1', 'Back')")
                         .arg(m_key));
    m_session->NotePhotosDialogOpening();
    ASSERT_TRUE(m_session->SnapshotHasPhotos());
    const QString photoSql = QStringLiteral("select ImagePos, hex(Image), ImageDesc from imTbl order by ImagePos");
    // The photos and rows as selected are read once, before the loop; both passes must end at
    // exactly these.
    const QStringList photos = fileRows(m_path, photoSql);
    const QStringList loaded = storedRows(m_key);
    DM().MainConnection.setBusyBoundMs(30);
    for (const char* lock : locks) {
        SCOPED_TRACE(lock);
        // Done anew in both passes, since the undo that ends a pass puts the picture back.
        fileExec(m_path, QStringLiteral("delete from imTbl where ImagePos = 1"));
        m_session->SetImageChanged();
        m_win->dataEntryTabs()->setCurrentIndex(deIncomePage);
        type("EstGSIEdit", "$9,000.00");
        m_win->dataEntryTabs()->setCurrentIndex(deExpensesPage);
        // Holds the state with the edit written and the picture gone, which is what a stopped undo
        // has to leave behind.
        const QStringList before = storedRows(m_key);
        const QStringList photosBefore = fileRows(m_path, photoSql);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(m_path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
        testMessages().clear();
        // The lock stops the undo as a whole; the checks below cover the mark, memory, rows and
        // photos.
        EXPECT_FALSE(m_session->UndoChanges());
        EXPECT_EQ(testMessages().texts(),
                  QStringList{"Error: The changes could not be saved in the database \"" + m_path +
                              "\": another program or computer holds the database. Your changes are kept; save "
                              "again when the other program or computer has let go of the database."});
        EXPECT_TRUE(m_session->IsPropChanged());
        EXPECT_EQ(m_session->prop().IR.cfEstGSI, 108000);
        EXPECT_EQ(storedRows(m_key), before);
        // Together with the rows above: neither the property nor the photos may go back alone.
        EXPECT_EQ(fileRows(m_path, photoSql), photosBefore);
        EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        testMessages().clear();
        // The snapshot has to outlive the failed attempt, because this second undo works from it.
        EXPECT_TRUE(m_session->UndoChanges());
        EXPECT_EQ(errorCount(), 0) << testMessages().texts().join("\n").toStdString();
        EXPECT_FALSE(m_session->IsPropChanged());
        EXPECT_EQ(m_session->prop().IR.cfEstGSI, 100000);
        EXPECT_EQ(storedRows(m_key), loaded);
        EXPECT_EQ(fileRows(m_path, photoSql), photos);
    }
}

// A new price moves the first loan with it, while the second keeps its amount. Checked from the
// typed box through the page change to the file.
TEST_F(SessionTest, APriceMoveKeepsTheSecondLoanEndToEnd) {
    m_win->dataEntryTabs()->setCurrentIndex(dePropertyPage);
    // Copies, so later changes to the property do not reach them.
    const TMortgage m1 = m_session->prop().DR.cfMtgArr[1];
    const TMortgage m2 = m_session->prop().DR.cfMtgArr[2];
    // Leaving the page untouched changes neither loan.
    m_session->SetPropChanged();
    // The mark is set without an edit, so the page is read and written as shown. Rounding in the
    // boxes must not shift either loan.
    m_win->dataEntryTabs()->setCurrentIndex(deFinancingPage);
    EXPECT_EQ(m_session->prop().DR.cfMtgArr[1], m1);
    EXPECT_EQ(m_session->prop().DR.cfMtgArr[2], m2);
    m_win->dataEntryTabs()->setCurrentIndex(dePropertyPage);
    type("PropBuyerPurchasePriceEdit", "120000");
    m_win->dataEntryTabs()->setCurrentIndex(deFinancingPage);
    TProperty stored;
    // Read into a fresh property from the database, so values that changed just in memory would
    // not pass.
    ASSERT_TRUE(GetPropFromDB(stored, DM().MainConnection, m_key));
    EXPECT_EQ(stored.DR.cfBuyerPrice, 120000);
    // 96,000 is 80 % of the new price of 120,000; the second loan stays at 30,000 instead of being
    // scaled along.
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(1, stored.DR), 96000);
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(2, stored.DR), 30000);
}

}  // namespace
