// The person and keyword dialogs, offscreen on a real database file, answered
// by the controls' object names.
#include "app/person_keyword_dialogs.h"
#include "common/ui/small_editors.h"
#include "database/db_obj.h"
#include "database/keywords_people.h"
#include "database/schema_maker.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives a test its own new database file, so that entries added in one test cannot show up in
// another's list.
class EntryDialogs : public testing::Test {
protected:
    void SetUp() override {
        // QTemporaryDir replaces the XXXXXX with characters that make the name unique and creates
        // the directory at once.
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/dlg-XXXXXX"));
        ASSERT_TRUE(m_dir->isValid());
        // The add and lookup calls in the tests take neither path nor handle, so the database has
        // to be in place before the first of them.
        ASSERT_TRUE(dbCheckTablesAndIndexes(m_dir->filePath("props.qadb"), DbOpenMode::CreateIfMissing));
    }
    void TearDown() override {
        // Destroying the QTemporaryDir also removes the directory with the database file in it.
        m_dir.reset();
    }
    // Held by pointer so that the directory is made in SetUp, where a failure can be asserted, and
    // removed in TearDown.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Searches the form's whole widget tree by type and object name. A miss is reported with EXPECT
// because gtest's ASSERT macros work only in functions that return void.
template <typename T>
T* child(QWidget* form, const char* name) {
    T* w = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QListWidget* lb(QWidget* fm) { return child<QListWidget>(fm, "LB"); }
void click(QWidget* fm, const char* button) { child<QPushButton>(fm, button)->click(); }

// Reads the list in display order, including the pseudo-entry that the dialogs keep in row 0.
QStringList items(QWidget* fm) {
    QStringList out;
    for (int i = 0; i < lb(fm)->count(); ++i) out << lb(fm)->item(i)->text();
    return out;
}

// Gives a null text when no row is current, so a comparison with an entry's name fails instead of
// dereferencing null.
QString selected(QWidget* fm) {
    QListWidgetItem* item = lb(fm)->currentItem();
    return item ? item->text() : QString();
}

// Demands exactly one row with this text, so a duplicated entry fails here just as a missing one
// does. The ASSERT leaves only this helper; the calling action goes on.
void selectText(QWidget* fm, const QString& text) {
    const auto found = lb(fm)->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    lb(fm)->setCurrentItem(found.first());
}

// Clicks a button of the editing dialog that opens the one-string dialog and
// answers it with the text (OK), or with Cancel when the text is null.
void clickAndType(QWidget* fm, const char* button, const QString& typed, QString* caption = nullptr) {
    // The answer has to be set up before the click, since the click opens a modal dialog and does
    // not return until that is closed.
    whenModalOfClass<TEditOneStringFm>([typed, caption](TEditOneStringFm* one) {
        // Read before the new text goes in, so the last part shows what the dialog was prefilled
        // with: nothing for a new entry, the old name for an edit, as in "Edit Person|Edit
        // Person|Bob".
        if (caption) *caption = one->windowTitle() + "|" + one->EditFldDescLbl->text() + "|" + one->Edit1->text();
        // Tests for null, not for empty: QString() means Cancel, while "" would be typed and
        // confirmed with OK.
        if (typed.isNull()) {
            one->CancelBtn->click();
            return;
        }
        one->Edit1->setText(typed);
        one->OKBtn->click();
    });
    click(fm, button);
}

// Must be called before the Execute function that opens the form. The action has to close the form
// itself, or that call would not return. The name is copied into a QString, which the predicate
// keeps for later.
void whenEntryForm(const char* formName, std::function<void(QWidget*)> action) {
    const QString name = QString::fromLatin1(formName);
    whenModal([name](QWidget* w) { return w->objectName() == name; }, std::move(action));
}

}  // namespace

TEST_F(EntryDialogs, ChoosingAllPeopleGivesAnEmptyText) {
    ASSERT_TRUE(AddPersonNoID("Bob"));
    ASSERT_TRUE(AddPersonNoID("ann"));
    QString seen;
    whenEntryForm("TcfSelPersonFm", [&](QWidget* fm) {
        // Taken before the selection moves, so it records "Bob", the row preselected from the text
        // passed in.
        seen = fm->windowTitle() + "|" + child<QLabel>(fm, "EditSelLbl1")->text() + "|" + selected(fm) + "|" +
               items(fm).join(",") + "|" + child<QPushButton>(fm, "SelectBtn")->text() + "|" +
               child<QPushButton>(fm, "CancelBtn")->text();
        // Row 0 is the pseudo-entry. Selecting it counts as a choice: the call returns true and
        // "Bob" is replaced by an empty text.
        lb(fm)->setCurrentRow(0);
        click(fm, "SelectBtn");
    });
    QString person = "Bob";
    ASSERT_TRUE(ExecuteSelPerson(person));
    EXPECT_EQ(person, "");
    // "ann" stands before "Bob", so the list is sorted without regard to case; by character code
    // the capital B would come first. The leading blanks belong to the button texts.
    EXPECT_EQ(seen, "Select Person|Select the Person whose properties you want to view.|Bob|"
                    "Show properties for all people,ann,Bob|    Select|     Cancel");
}

TEST_F(EntryDialogs, ABlankPreselectionSelectsTheFirstEntryAndCancelKeepsTheText) {
    ASSERT_TRUE(AddKeywordNoID("Oak"));
    QString first;
    whenEntryForm("TcfSelKeywordFm", [&](QWidget* fm) {
        first = fm->windowTitle() + "|" + selected(fm);
        selectText(fm, "Oak");
        // Emitting the signal runs the connected handler without simulating mouse events at a
        // row's position. No button is clicked, so the true result comes from the double click
        // alone.
        emit lb(fm)->itemDoubleClicked(lb(fm)->currentItem());  // a double click selects
    });
    QString keyword;
    ASSERT_TRUE(ExecuteSelKeyword(keyword));
    EXPECT_EQ(first, "Select Keyword|Show properties for all keywords");
    EXPECT_EQ(keyword, "Oak");

    whenEntryForm("TcfSelKeywordFm", [&](QWidget* fm) { click(fm, "CancelBtn"); });
    // "Elm" was never added, so getting it back shows that Cancel leaves the caller's text alone
    // even when it matches no entry.
    keyword = "Elm";
    EXPECT_FALSE(ExecuteSelKeyword(keyword));
    EXPECT_EQ(keyword, "Elm");
}

TEST_F(EntryDialogs, AddRefusesDuplicatesBlanksAndThePseudoEntryAndKeepsAddsAfterClose) {
    ASSERT_TRUE(AddPersonNoID("Bob"));
    QString layout, addCaption;
    QStringList after;
    whenEntryForm("TcfEdPersonFm", [&](QWidget* fm) {
        layout = fm->windowTitle() + "|" + child<QLabel>(fm, "EditSelLbl1")->text() + "|" +
                 child<QLabel>(fm, "EditSelLbl2")->text() + "|" + selected(fm);
        // Refused although the stored spelling is "Bob"; the message quotes the name as typed,
        // "bob already exists."
        clickAndType(fm, "AddBtn", "bob", &addCaption);
        clickAndType(fm, "AddBtn", "   ");
        // The pseudo-entry's text is reserved in whatever case it is typed. No row is made for it,
        // which the lookup giving 0 confirms at the end.
        clickAndType(fm, "AddBtn", "do not select ANYONE");
        clickAndType(fm, "AddBtn", QString());  // Cancel
        // The apostrophe would end a quoted SQL literal early, so this name also checks how the
        // text reaches the database.
        clickAndType(fm, "AddBtn", "Carol O'Hara");
        // The new entry is in the list and selected straight after the add.
        after << items(fm).join(",") << selected(fm);
        click(fm, "CancelBtn");  // "Close"
    });
    QString person = "bob";
    EXPECT_FALSE(ExecuteEdPerson("12 Oak St", person));
    EXPECT_EQ(person, "bob");
    // The text passed in is "bob" and the stored entry is "Bob", yet the pseudo-entry is selected:
    // preselection heeds case, while the duplicate check does not.
    EXPECT_EQ(layout, "Select Person|Select the Person you wish to assign to|\"12 Oak St\".|Do not select anyone");
    EXPECT_EQ(addCaption, "New Person|Person's Name|");
    EXPECT_EQ(testMessages().texts().filter("exists"), QStringList({"bob already exists."}));
    EXPECT_EQ(after, QStringList({"Do not select anyone,Bob,Carol O'Hara", "Carol O'Hara"}));
    EXPECT_NE(GetPeIDFromPerson("Carol O'Hara"), 0);
    EXPECT_EQ(GetPeIDFromPerson("do not select anyone"), 0);
}

TEST_F(EntryDialogs, NamesTypedWithOtherBlanksAreTheSameEntry) {
    struct Case {
        TEntryKind kind;
        const char* form;
    } cases[] = {{TEntryKind::Person, "TcfEdPersonFm"}, {TEntryKind::Keyword, "TcfEdKeywordFm"}};
    for (const Case& c : cases) {
        const bool person = c.kind == TEntryKind::Person;
        ASSERT_TRUE(person ? AddPersonNoID("Bob") : AddKeywordNoID("Bob"));
        // Cleared for each kind, because the expected list below holds just the three refusals of
        // one round.
        testMessages().clear();
        QStringList after;
        whenEntryForm(c.form, [&](QWidget* fm) {
            clickAndType(fm, "AddBtn", "Bob ");
            clickAndType(fm, "AddBtn", "Bob\t");
            // Inner runs of blanks shrink to one and the outer ones go: "Ann  Lee " is stored as
            // "Ann Lee", the text selected next.
            clickAndType(fm, "AddBtn", "Ann  Lee ");
            selectText(fm, "Ann Lee");
            clickAndType(fm, "EditBtn", "Bob  ");  // renaming onto an existing name
            after << items(fm).join(",");
            click(fm, "CancelBtn");
        });
        QString entry;
        EXPECT_FALSE(person ? ExecuteEdPerson("12 Oak St", entry) : ExecuteEdKeyword("12 Oak St", entry));
        EXPECT_EQ(testMessages().texts().filter("exists"),
                  QStringList({"Bob already exists.", "Bob already exists.", "Bob already exists."}));
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(after.first().split(",").filter("Bob").size(), 1) << after.first().toStdString();
        EXPECT_TRUE(after.first().split(",").contains("Ann Lee")) << after.first().toStdString();
        // The lookups ignore case and a trailing blank too, so "ann lee " finds the row stored as
        // "Ann Lee".
        EXPECT_NE(person ? GetPeIDFromPerson("ann lee ") : GetKyIDFromKeyword("ann lee "), 0);
    }
}

TEST_F(EntryDialogs, EditingToTheSameTextInOtherCaseChangesNothing) {
    ASSERT_TRUE(AddPersonNoID("Bob"));
    ASSERT_TRUE(AddPersonNoID("Ann"));
    const qint64 bob = GetPeIDFromPerson("Bob");
    QString editCaption;
    whenEntryForm("TcfEdPersonFm", [&](QWidget* fm) {
        EXPECT_EQ(selected(fm), "Bob");  // the property's person is preselected
        // Without its blanks and without regard to case this is the entry's own name, so it must
        // not be refused as a duplicate. The expected messages hold only the one for "ann".
        clickAndType(fm, "EditBtn", " BOB ", &editCaption);
        clickAndType(fm, "EditBtn", "ann");  // another entry's name
        clickAndType(fm, "EditBtn", "Robert");
        click(fm, "SelectBtn");
    });
    QString person = "Bob";
    ASSERT_TRUE(ExecuteEdPerson("12 Oak St", person));
    EXPECT_EQ(editCaption, "Edit Person|Edit Person|Bob");
    EXPECT_EQ(testMessages().texts().filter("exists"), QStringList({"ann already exists."}));
    EXPECT_EQ(person, "Robert");
    // The id taken before the dialog now yields "Robert", so the rename changed the existing row
    // and properties that refer to this id keep their person.
    EXPECT_EQ(GetPersonFromPeID(bob), "Robert");
    EXPECT_EQ(GetPersonFromPeID(GetPeIDFromPerson("Ann")), "Ann");
}

TEST_F(EntryDialogs, RenamingTheSelectedKeywordChangesItsOwnRow) {
    ASSERT_TRUE(AddKeywordNoID("Oak"));
    ASSERT_TRUE(AddKeywordNoID("Elm"));
    const qint64 oak = GetKyIDFromKeyword("Oak");
    // Elm is looked up after Oak on purpose: a rename that used the most recently looked-up row
    // instead of the selected one would change Elm and fail the last check.
    const qint64 elm = GetKyIDFromKeyword("Elm");  // looked up last
    QString shown;
    whenEntryForm("TcfEdKeywordFm", [&](QWidget* fm) {
        selectText(fm, "Oak");
        clickAndType(fm, "EditBtn", "Maple");
        shown = items(fm).join(",") + "|" + selected(fm);
        click(fm, "SelectBtn");
    });
    QString keyword;
    ASSERT_TRUE(ExecuteEdKeyword("12 Oak St", keyword));
    EXPECT_EQ(keyword, "Maple");
    EXPECT_EQ(shown, "Do not select any keyword,Elm,Maple|Maple");
    EXPECT_EQ(GetKeywordFromKyID(oak), "Maple");
    EXPECT_EQ(GetKeywordFromKyID(elm), "Elm");
}

TEST_F(EntryDialogs, ThePseudoEntryCannotBeEditedOrDeleted) {
    struct Case {
        TEntryKind kind;
        const char* form;
        QStringList refusals;
    } cases[] = {
        {TEntryKind::Person, "TcfEdPersonFm",
         {"You can't edit Do not select anyone", "You can't delete Do not select anyone"}},
        {TEntryKind::Keyword, "TcfEdKeywordFm",
         {"You can't edit Do not select any keyword", "You can't delete Do not select any keyword"}},
    };
    for (const Case& c : cases) {
        testMessages().clear();
        bool editEnabled = true, deleteEnabled = true;
        QStringList shown;
        whenEntryForm(c.form, [&](QWidget* w) {
            // The cast gives access to the buttons and handlers as members; it relies on both form
            // names belonging to TcfEdEntryFm.
            auto* fm = static_cast<TcfEdEntryFm*>(w);
            shown = items(fm);
            editEnabled = fm->EditBtn->isEnabled();
            deleteEnabled = fm->DeleteBtn->isEnabled();
            // Both buttons are disabled, and click() on a disabled button does nothing. Calling
            // the handlers directly reaches their own refusal messages.
            fm->editClick();
            fm->deleteClick();
            fm->SelectBtn->click();
        });
        // The database has no entries, so this name matches nothing and the pseudo-entry, the only
        // row, is preselected.
        QString entry = "Nobody";
        ASSERT_TRUE(c.kind == TEntryKind::Person ? ExecuteEdPerson("P", entry) : ExecuteEdKeyword("P", entry));
        EXPECT_EQ(entry, "");  // the pseudo-entry chosen: none
        EXPECT_EQ(shown.size(), 1);
        EXPECT_FALSE(editEnabled);
        EXPECT_FALSE(deleteEnabled);
        EXPECT_EQ(testMessages().texts().filter("You can't"), c.refusals);
    }
}

TEST_F(EntryDialogs, DeleteAsksTwiceAndTheButtonsFollowTheSelection) {
    ASSERT_TRUE(AddKeywordNoID("Oak"));
    ASSERT_TRUE(AddKeywordNoID("Elm"));
    QStringList states, after;
    whenEntryForm("TcfEdKeywordFm", [&](QWidget* w) {
        auto* fm = static_cast<TcfEdEntryFm*>(w);
        selectText(fm, "Oak");
        // Two digits, Edit then Delete, with 1 for enabled: "11" on a real entry and "00" on the
        // pseudo-entry.
        states << QString::number(fm->EditBtn->isEnabled()) + QString::number(fm->DeleteBtn->isEnabled());
        lb(fm)->setCurrentRow(0);
        states << QString::number(fm->EditBtn->isEnabled()) + QString::number(fm->DeleteBtn->isEnabled());
        selectText(fm, "Oak");
        // The answers are used in order, one per question. A single No is enough to keep the
        // entry.
        testMessages().answers({1, 2});  // Yes, then No: kept
        click(fm, "DeleteBtn");
        after << items(fm).join(",");
        testMessages().answers({1, 1});
        click(fm, "DeleteBtn");
        // With Oak gone the selection falls back to the pseudo-entry, not to the neighbour Elm.
        after << items(fm).join(",") + "|" + selected(fm);
        click(fm, "CancelBtn");
    });
    QString keyword = "Oak";
    // False because the form was closed without a choice; the deletion stays in force all the
    // same, as the lookup below shows.
    EXPECT_FALSE(ExecuteEdKeyword("12 Oak St", keyword));
    EXPECT_EQ(states, QStringList({"11", "00"}));
    EXPECT_EQ(after, QStringList({"Do not select any keyword,Elm,Oak",
                                  "Do not select any keyword,Elm|Do not select any keyword"}));
    EXPECT_EQ(GetKyIDFromKeyword("Oak"), 0);
    EXPECT_TRUE(testMessages().unscripted().isEmpty());
}
