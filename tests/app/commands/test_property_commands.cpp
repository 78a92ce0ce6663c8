// Adding, copying and deleting properties on the real window over a database
// in a temporary folder. The dialogs of the property ("Address and
// Description", "Defaults") are the window's targets; the copy description
// comes through the one-line editor of the entry services.

#include "app/commands/property_commands.h"
#include "app/dollar_rounding.h"
#include "app/handlers/window_targets.h"
#include "app/prop_tree.h"
#include "common/forms/form_sizes.h"
#include "common/text/string_list.h"
#include "entry/entry_services.h"
#include "model/property.h"
#include "tests/app/prop_tree_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QTreeWidgetItem>

#include <deque>

namespace {

class PropertyCommands : public WindowOnFile {
protected:
    void SetUp() override {
        WindowOnFile::SetUp();
        // Each request takes the next description of m_descs. An empty queue answers like a
        // cancelled editor, so a test that expects no request can leave it empty.
        entryServices().editOneString = [this](const QString&, const QString&, QString& text, int maxLength, TEdMode) {
            EXPECT_EQ(maxLength, 15);
            if (m_descs.empty())
                return false;
            text = m_descs.front();
            m_descs.pop_front();
            return true;
        };
    }

    // A property with two loans and a picture.
    qint64 addWithLoansAndPicture(const ListRow& r) {
        const qint64 id = add(r);
        for (int n : {1, 2})
            EXPECT_TRUE(
                sqExecSql(SqlText(QStringLiteral("INSERT INTO mtTbl (prTbl1ID, MtgNumber, MtgType) VALUES (?, ?, 0)"),
                                  {SqlValue(id), SqlValue(n)})));
        // A small real JPEG, so that a copied picture can be compared byte for byte with its
        // source.
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG");
        EXPECT_TRUE(sqExecSql(SqlText(
            QStringLiteral("INSERT INTO imTbl (prTbl1ID, ImagePos, ImageDesc, Image) VALUES (?, 0, 'Front', ?)"),
            {SqlValue(id), SqlValue::blob(jpeg)})));
        return id;
    }

    QString text(const QString& sql, const QList<SqlValue>& params = {}) const {
        SqlStatement q(dbObj().main(), SqlText(sql, params));
        return q.next() ? q.asStr(q.columnName(0)) : QStringLiteral("<none>");
    }
    // Text that is not a number gives 0, and so does a query without rows.
    int number(const QString& sql, const QList<SqlValue>& params = {}) const { return text(sql, params).toInt(); }
    // Joins description and copy number, as in "Alpha|1". NULL reads as empty or 0, so a row that
    // is no copy gives "|0".
    QString copyFields(qint64 id) const {
        return text(
            QStringLiteral("SELECT IFNULL(CloneDesc, '') || '|' || IFNULL(CloneIndex, 0) FROM prTbl1 WHERE pr1ID = ?"),
            {SqlValue(id)});
    }
    int rows() const { return number(QStringLiteral("SELECT COUNT(*) FROM prTbl1")); }
    // Takes the highest ID for the newest row, so read it right after the command under test.
    qint64 newestID() const { return text(QStringLiteral("SELECT MAX(pr1ID) FROM prTbl1")).toLongLong(); }

    // Searches children as well as top-level items and gives nullptr for a property the tree does
    // not show. ctrlSelect uses the result unchecked, so its IDs must be in the tree under the
    // filter in force.
    QTreeWidgetItem* itemOf(qint64 id) const {
        QTreeWidgetItemIterator it(tree());
        for (; *it; ++it)
            if (GetItemPropID(*it) == id)
                return *it;
        return nullptr;
    }
    // Selects exactly these items the way Ctrl-clicks do: the current property stays.
    void ctrlSelect(std::initializer_list<qint64> ids) {
        // The flag is raised before the clearing and not just before the selecting, because both
        // change the selection.
        fm->FControlKeyDown = true;
        tree()->clearSelection();
        for (qint64 id : ids)
            itemOf(id)->setSelected(true);
        fm->FControlKeyDown = false;
    }
    void grouped() {
        // The mode must be set before the reload that builds the tree from it.
        cfRec.cfShowInTree = TcfShowInTree::cfShowParentAndChildren;
        ReloadPropTree(tree());
    }

    // Descriptions to hand out, the front one first; each is used once.
    std::deque<QString> m_descs;
};

TEST_F(PropertyCommands, CopyUnderTheAddressMarksTheSourceOriginalAndCarriesLoansAndPictures) {
    const qint64 src = addWithLoansAndPicture({"12 Oak St"});
    ReloadPropTree(tree());
    ASSERT_EQ(fm->FProp->DR.prID1, src);
    m_descs = {QStringLiteral("Second")};
    testMessages().answer(2);  // "Copy under the selected address"

    HandleCopyBtnClick(tree());

    ASSERT_EQ(rows(), 2);
    const qint64 copy = newestID();
    EXPECT_EQ(copyFields(src), QStringLiteral("Original|0"));
    // In a list that is not grouped the new copy keeps the number 9999. The tests that call
    // grouped() see the final numbers, such as 1 or 3.
    EXPECT_EQ(copyFields(copy), QStringLiteral("Second|9999"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mtTbl WHERE prTbl1ID = ?"), {SqlValue(copy)}), 2);
    const QString hexOf = QStringLiteral("SELECT hex(Image) FROM imTbl WHERE prTbl1ID = ?");
    // Comparing the hex text compares the stored picture bytes themselves.
    EXPECT_EQ(text(hexOf, {SqlValue(copy)}), text(hexOf, {SqlValue(src)}));
    EXPECT_EQ(fm->FProp->DR.prID1, copy);
    EXPECT_EQ(GetSelectedPropID(tree()), copy);
    ASSERT_FALSE(testMessages().messages().empty());
    EXPECT_EQ(testMessages().messages().front().caption, QStringLiteral("Copy Selected Property"));
    EXPECT_EQ(testMessages().messages().front().text,
              QStringLiteral("\"12 Oak St\" is selected.;;There are three ways to copy this property."));
    // Both flags are raised only while a command works; left up, they would outlast it.
    EXPECT_FALSE(cfRec.SavingData);
    EXPECT_FALSE(fm->FAdding);
}

TEST_F(PropertyCommands, APairMakesActualTheParentAndProformaItsFirstCopy) {
    const qint64 src = addWithLoansAndPicture({"12 Oak St"});
    grouped();
    // No description is queued: the pair brings its own two names.
    testMessages().answer(3);  // "Create an Actual/Proforma pair"

    HandleCopyBtnClick(tree());

    ASSERT_EQ(rows(), 2);
    const qint64 copy = newestID();
    EXPECT_EQ(copyFields(src), QStringLiteral("Actual|0"));
    EXPECT_EQ(copyFields(copy), QStringLiteral("Proforma|1"));
    EXPECT_EQ(fm->FProp->DR.cfCloneIndex, 1) << "the current copy holds the index written";
    // The source stays the only top-level item and the new row is its only child.
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_EQ(GetItemPropID(tree()->topLevelItem(0)), src);
    ASSERT_EQ(tree()->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(GetItemPropID(tree()->topLevelItem(0)->child(0)), copy);
}

TEST_F(PropertyCommands, ACopyOfACopyRenumbersTheCopiesInTreeOrder) {
    const qint64 parent = add({"12 Oak St", "Original", 0});
    const qint64 a = add({"12 Oak St", "Alpha", 1});
    const qint64 b = add({"12 Oak St", "Beta", 2});
    grouped();
    // The source is the second copy, not the parent, yet the new row must still join the parent's
    // copies. With numbers 0, 1 and 2 taken, it ends as 3 and the others keep theirs.
    ctrlSelect({b});
    m_descs = {QStringLiteral("Gamma")};
    testMessages().answer(2);  // "Copy under the selected address"

    HandleCopyBtnClick(tree());

    ASSERT_EQ(rows(), 4);
    const qint64 c = newestID();
    EXPECT_EQ(copyFields(parent), QStringLiteral("Original|0"));
    EXPECT_EQ(copyFields(a), QStringLiteral("Alpha|1"));
    EXPECT_EQ(copyFields(b), QStringLiteral("Beta|2"));
    EXPECT_EQ(copyFields(c), QStringLiteral("Gamma|3"));
    ASSERT_FALSE(testMessages().messages().empty());
    // For a source that is itself a copy the question has another caption and offers two ways
    // instead of three.
    EXPECT_EQ(testMessages().messages().front().caption, QStringLiteral("Create a Copy"));
    EXPECT_EQ(testMessages().messages().front().text,
              QStringLiteral("\"12 Oak St, Beta\" is selected.;;There are two ways to copy this property"));
}

TEST_F(PropertyCommands, ADescriptionTheAddressHasIsRefusedIgnoringCase) {
    const qint64 parent = add({"12 Oak St", "Actual", 0});
    add({"12 Oak St", "Proforma", 1});
    ReloadPropTree(tree());
    ctrlSelect({parent});
    // Differs from the existing "Proforma" in case alone.
    m_descs = {QStringLiteral("proforma")};
    testMessages().answers({2, 2});  // copy under the address; "Try another description?" No

    HandleCopyBtnClick(tree());

    // Refusing the name must come before any write: no row is added and the source keeps its
    // fields.
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(copyFields(parent), QStringLiteral("Actual|0"));
    EXPECT_TRUE(
        testMessages().has(QStringLiteral("Description \"proforma\" already exists.;;Try another description.?")))
        << testMessages().texts().join('|').toStdString();
}

TEST_F(PropertyCommands, CopyToANewAddressTakesTheLoansButNoPictures) {
    const qint64 src = addWithLoansAndPicture({"12 Oak St"});
    ReloadPropTree(tree());
    // This start value shows up in the check below if the dialog was never called, which an empty
    // string would not.
    QString seenAddress = QStringLiteral("<not asked>");
    windowTargets().ExecuteEdProp = [&](TProperty& p) {
        seenAddress = p.DR.cfAddress + QLatin1Char('|') + p.DR.cfCSZ;
        p.DR.cfAddress = QStringLiteral("9 Pine St");
        return true;
    };
    testMessages().answer(1);  // "Copy to a new address"

    HandleCopyBtnClick(tree());

    // Both address fields reach the dialog empty, so the joined text is just the separator.
    EXPECT_EQ(seenAddress, QStringLiteral("|"));
    ASSERT_EQ(rows(), 2);
    const qint64 copy = newestID();
    EXPECT_EQ(text(QStringLiteral("SELECT Address FROM prTbl1 WHERE pr1ID = ?"), {SqlValue(copy)}),
              QStringLiteral("9 Pine St"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mtTbl WHERE prTbl1ID = ?"), {SqlValue(copy)}), 2);
    // The loans went along but the picture did not, unlike a copy under the same address.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM imTbl WHERE prTbl1ID = ?"), {SqlValue(copy)}), 0);
    // The source is not marked "Original", since the new row stands at another address.
    EXPECT_EQ(copyFields(src), QStringLiteral("|0"));
    EXPECT_EQ(fm->FProp->DR.prID1, copy);
}

// The copy of an original with copies, to a new address, is the lone row
// there: no copy description, no copy number (the header shows no ", Original").
TEST_F(PropertyCommands, ACopyToANewAddressIsNoCopyThere) {
    const qint64 src = add({"12 Oak St", "Original", 0});
    add({"12 Oak St", "Alpha", 1});
    ReloadPropTree(tree());
    ASSERT_EQ(fm->FProp->DR.prID1, src);
    QString seenCopy = QStringLiteral("<not asked>");
    windowTargets().ExecuteEdProp = [&](TProperty& p) {
        seenCopy = p.DR.cfCloneDesc + QLatin1Char('|') + QString::number(p.DR.cfCloneIndex);
        p.DR.cfAddress = QStringLiteral("9 Pine St");
        return true;
    };
    testMessages().answer(1);  // "Copy to a new address"

    HandleCopyBtnClick(tree());

    // The copy fields are already cleared when the dialog opens, not just when the row is saved.
    EXPECT_EQ(seenCopy, QStringLiteral("|0"));
    ASSERT_EQ(rows(), 3);
    const qint64 copy = newestID();
    EXPECT_EQ(copyFields(copy), QStringLiteral("|0"));
    // The source still has a copy at its own address, so it keeps its description.
    EXPECT_EQ(copyFields(src), QStringLiteral("Original|0"));
    EXPECT_EQ(fm->FProp->DR.prID1, copy);
    EXPECT_TRUE(fm->FProp->DR.cfCloneDesc.isEmpty());
}

TEST_F(PropertyCommands, ASlidPropertyBecomesANewCopyAndTheSourceStaysAsStored) {
    const qint64 src = add({"12 Oak St"});
    grouped();
    ASSERT_EQ(fm->FProp->DR.prID1, src);
    // The change is made in the current record only, not in the stored row. SetPropChanged then
    // marks the record as edited.
    fm->FProp->DR.cfZoning = QStringLiteral("Z9");  // what the sliders changed
    mainWindowEntry()->session().SetPropChanged();
    m_descs = {QStringLiteral("Slid")};

    ASSERT_TRUE(CloneChangedProperty(tree()));

    ASSERT_EQ(rows(), 2);
    const qint64 copy = newestID();
    const QString zoningOf = QStringLiteral("SELECT IFNULL(Zoning, '') FROM prTbl1 WHERE pr1ID = ?");
    // The edit went to the copy alone: the source's row still has no zoning, although it was the
    // record being changed.
    EXPECT_EQ(text(zoningOf, {SqlValue(src)}), QString());
    EXPECT_EQ(text(zoningOf, {SqlValue(copy)}), QStringLiteral("Z9"));
    EXPECT_EQ(copyFields(src), QStringLiteral("Original|0"));
    EXPECT_EQ(copyFields(copy), QStringLiteral("Slid|1"));
    EXPECT_EQ(fm->FProp->DR.prID1, copy);
    // The edit is now stored in the copy, so nothing is left to save.
    EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());
}

TEST_F(PropertyCommands, TheCopyNeedsExactlyOneSelectedProperty) {
    const qint64 a = add({"12 Oak St"});
    const qint64 b = add({"7 Elm St"});
    ReloadPropTree(tree());
    ctrlSelect({a, b});

    HandleCopyBtnClick(tree());

    // This is the full list of messages: the command stops before it asks how to copy.
    EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("Please select just one property.")});
    EXPECT_EQ(rows(), 2);
}

TEST_F(PropertyCommands, ANewPropertyAsksForDefaultsUnlessItIsFixAndFlipOrQuickAnalysis) {
    struct Case {
        TcfAnalType type;
        bool asksDefaults;
    };
    for (const Case& c : {Case{TcfAnalType::cfPurchase, true}, Case{TcfAnalType::cfFixFlip, false},
                          Case{TcfAnalType::cfQuickAnalysis, false}}) {
        SCOPED_TRACE(int(c.type));
        testMessages().clear();
        // Only the types that skip the defaults bring up the notice, so an answer is queued just
        // for them.
        if (!c.asksDefaults)
            testMessages().answer(2);  // the notice: "Remind me again next time"
        const int before = rows();
        int defaultsAsked = 0;
        windowTargets().ExecuteEdProp = [&](TProperty& p) {
            // The number follows the row count, giving 1, 2 and 3 New St, so the three rounds
            // never share an address.
            p.DR.cfAddress = QStringLiteral("%1 New St").arg(before + 1);
            p.DR.cfAnalType = c.type;
            return true;
        };
        // Counts the call and returns true, since the count is above 0 after it.
        windowTargets().ExecuteEdDefltForProp = [&](TProperty&) { return ++defaultsAsked > 0; };

        HandleNewBtnClick(tree());

        ASSERT_EQ(rows(), before + 1);
        EXPECT_EQ(defaultsAsked, c.asksDefaults ? 1 : 0);
        bool notice = false;
        for (const RecordedMessage& m : testMessages().messages())
            notice = notice || m.caption == QStringLiteral("New Property Added");
        EXPECT_EQ(notice, !c.asksDefaults);
        EXPECT_EQ(fm->FProp->DR.prID1, newestID());
        EXPECT_FALSE(cfRec.SavingData);
        EXPECT_FALSE(fm->FAdding);
    }
}

TEST_F(PropertyCommands, ANewPropertyCarriesTheFilterPersonAndKeyword) {
    // With a person and a keyword in the filter, the new record must carry both before its dialog
    // opens. The start values of -1 show that the dialog was really called.
    cfPropFilter.pfPersonID = 4;
    cfPropFilter.pfKeywordID = 6;
    qint64 person = -1, keyword = -1;
    windowTargets().ExecuteEdProp = [&](TProperty& p) {
        person = p.DR.cfPersonID;
        keyword = p.DR.cfKeywordID;
        return false;
    };

    HandleNewBtnClick(tree());

    EXPECT_EQ(person, 4);
    EXPECT_EQ(keyword, 6);
    EXPECT_EQ(rows(), 0) << "a cancelled dialog adds nothing";
}

TEST_F(PropertyCommands, AFailedAddIsToldOnceAndWritesNothing) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    // Created after the first row is in, because from here on each insert into prTbl1 is aborted.
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral(
        "CREATE TRIGGER refuse_add BEFORE INSERT ON prTbl1 BEGIN SELECT RAISE(ABORT, 'disk says no'); END"))));
    windowTargets().ExecuteEdProp = [](TProperty& p) {
        p.DR.cfAddress = QStringLiteral("9 Pine St");
        return true;
    };

    HandleNewBtnClick(tree());

    EXPECT_EQ(rows(), 1);
    // Both prefixes are collected, so an error reported once by the failing layer and again by its
    // caller would make the count 2.
    QStringList errors;
    for (const QString& t : testMessages().texts())
        if (t.startsWith(QStringLiteral("Exception: ")) || t.startsWith(QStringLiteral("Error: ")))
            errors << t;
    ASSERT_EQ(errors.size(), 1) << testMessages().texts().join('|').toStdString();
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Exception: Could not add new property")));
    // The flags must come down on the failure path too, not only after a successful add.
    EXPECT_FALSE(cfRec.SavingData);
    EXPECT_FALSE(fm->FAdding);
    EXPECT_EQ(fm->FProp->DR.cfAddress, QStringLiteral("12 Oak St")) << "the list shows what it showed before";
}

TEST_F(PropertyCommands, ACopyWhoseLoansFailLeavesNoRowAndTheSourceUnchanged) {
    const qint64 src = addWithLoansAndPicture({"12 Oak St"});
    ReloadPropTree(tree());
    // Only the loan insert is refused, so the copy fails after a part of its work could already be
    // done. One row left shows that no half-made copy stays behind.
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral(
        "CREATE TRIGGER refuse_loans BEFORE INSERT ON mtTbl BEGIN SELECT RAISE(ABORT, 'no loans today'); END"))));
    m_descs = {QStringLiteral("Second")};
    testMessages().answer(2);

    HandleCopyBtnClick(tree());

    EXPECT_EQ(rows(), 1);
    // The source was not left marked "Original", neither in its row nor, as checked below, in the
    // current record.
    EXPECT_EQ(copyFields(src), QStringLiteral("|0"));
    EXPECT_EQ(fm->FProp->DR.prID1, src);
    EXPECT_EQ(fm->FProp->DR.cfCloneDesc, QString());
    QStringList errors;
    for (const QString& t : testMessages().texts())
        if (t.startsWith(QStringLiteral("Error: ")))
            errors << t;
    ASSERT_EQ(errors.size(), 1) << testMessages().texts().join('|').toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("no loans today"))) << errors.front().toStdString();
}

TEST_F(PropertyCommands, DeletingKeepsOrClearsTheCopyFieldsOfWhatIsLeft) {
    struct Case {
        const char* name;
        int deleteIndex;  // of the rows added below
        QStringList left;
    };
    // Without its parent, Alpha and Beta are still two rows and keep 1 and 2. Once Alpha is
    // deleted, "Original" stands alone and is cleared to "|0".
    const Case cases[] = {
        {"the parent of two copies", 0, {QStringLiteral("Alpha|1"), QStringLiteral("Beta|2")}},
        {"one of two rows", -1, {QStringLiteral("|0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the table so that each case starts from its own rows.
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("DELETE FROM prTbl1"))));
        std::vector<qint64> ids;
        if (c.deleteIndex == 0) {
            ids = {add({"12 Oak St", "Original", 0}), add({"12 Oak St", "Alpha", 1}), add({"12 Oak St", "Beta", 2})};
        } else {
            ids = {add({"12 Oak St", "Original", 0}), add({"12 Oak St", "Alpha", 1})};
        }
        const qint64 victim = c.deleteIndex == 0 ? ids.front() : ids.back();
        ReloadPropTree(tree());
        ctrlSelect({victim});
        testMessages().clear();
        // One answer for the delete question and one for the "Are you sure" question that follows.
        testMessages().answers({1, 1});

        DeleteSelectedProperties(tree());

        QStringList left;
        for (qint64 id : ids)
            if (id != victim)
                left << copyFields(id);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM prTbl1 WHERE pr1ID = ?"), {SqlValue(victim)}), 0);
    }
}

TEST_F(PropertyCommands, DeletingThreeAsksWithTheirCount) {
    const qint64 a = add({"1 A St"});
    const qint64 b = add({"2 B St"});
    const qint64 c = add({"3 C St"});
    const qint64 keep = add({"4 D St"});
    ReloadPropTree(tree());
    ctrlSelect({a, b, c});
    testMessages().answers({1, 1});

    DeleteSelectedProperties(tree());

    ASSERT_GE(testMessages().messages().size(), 2u);
    const RecordedMessage& first = testMessages().messages()[0];
    EXPECT_EQ(first.caption, QStringLiteral("Delete Properties"));
    EXPECT_EQ(first.text, QStringLiteral("You have selected 3 properties to delete"));
    EXPECT_EQ(first.buttons,
              (QStringList{QStringLiteral("Delete the 3 selected properties"), QStringLiteral("&Cancel")}));
    // Buttons count from 1, so "&Cancel" is the second.
    EXPECT_EQ(first.cancelButton, 2);
    EXPECT_EQ(testMessages().messages()[1].text,
              QStringLiteral("Are you sure you want to;delete the 3 selected properties?"));
    EXPECT_EQ(rows(), 1);
    // The one property left becomes current.
    EXPECT_EQ(fm->FProp->DR.prID1, keep);
}

// After a delete the list is read again under the filter in force and its
// first property is current, wherever the deleted one stood.
TEST_F(PropertyCommands, AfterADeleteTheFirstPropertyOfTheFilteredListIsCurrent) {
    struct Case {
        const char* name;
        std::vector<int> victims;  // indexes of the five rows below
        int current;               // the row current after the delete; -1: none left
    };
    const Case cases[] = {
        {"one in the middle", {3}, 1},
        {"the first of the list", {1}, 2},
        {"the last", {4}, 1},
        {"two, the first among them", {1, 3}, 2},
        {"every one the filter shows", {1, 2, 3, 4}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("DELETE FROM prTbl1"))));
        // The first row is an owner's property, which the filter leaves out.
        const std::vector<qint64> ids = {add({"1 A St", "", 0, TcfAnalType::cfPortfolio}), add({"2 B St"}),
                                         add({"3 C St"}), add({"4 D St"}), add({"5 E St"})};
        // The four rows added without a type pass this filter; the portfolio row stays in the
        // table but out of the tree.
        cfPropFilter = {kAllPropertyTypes, GetAnalTypeStr(TcfAnalType::cfPurchase), 0, 0};
        ReloadPropTree(tree());
        ASSERT_EQ(shown(), (QStringList{"2 B St", "3 C St", "4 D St", "5 E St"}));
        fm->FControlKeyDown = true;
        tree()->clearSelection();
        // The indexes count the portfolio row as 0, so {1, 3} removes 2 B St and 4 D St, and index
        // 2, 3 C St, is the first one left.
        for (int v : c.victims)
            itemOf(ids[size_t(v)])->setSelected(true);
        fm->FControlKeyDown = false;
        testMessages().clear();
        testMessages().answers({1, 1});

        DeleteSelectedProperties(tree());

        // Deleting all four shown rows leaves 5 - 4 = 1, the row that the filter hides.
        EXPECT_EQ(rows(), 5 - int(c.victims.size()));
        EXPECT_EQ(cfPropFilter.pfAnalTypeStr, GetAnalTypeStr(TcfAnalType::cfPurchase));
        if (c.current < 0) {
            EXPECT_EQ(tree()->topLevelItemCount(), 0);
            // An empty list must not fall back on the hidden row as the current property.
            EXPECT_NE(fm->FProp->DR.prID1, ids[0]);
            continue;
        }
        EXPECT_EQ(fm->FProp->DR.prID1, ids[size_t(c.current)]);
        ASSERT_NE(tree()->currentItem(), nullptr);
        // Record and tree must agree: the current item is the first one and carries the same ID as
        // the loaded property.
        EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
        EXPECT_EQ(GetItemPropID(tree()->currentItem()), ids[size_t(c.current)]);
    }
}

// The dollar-rounding command reads the list again and stays on the property
// shown, now rounded.
TEST_F(PropertyCommands, TheDollarRoundingCommandStaysOnThePropertyShown) {
    const std::vector<qint64> ids = {add({"1 A St"}), add({"2 B St"}), add({"3 C St"})};
    // Rounding is turned off in the table before the reload, so that the loaded record starts
    // unrounded and the change can be seen.
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("UPDATE prTbl1 SET RoundDollars = 0"))));
    ReloadPropTree(tree());
    // The second property is chosen on purpose: a reload that lost its place and went to the first
    // would be noticed.
    LocateAndShowProp(tree(), ids[1]);
    ASSERT_EQ(fm->FProp->DR.prID1, ids[1]);
    ASSERT_FALSE(fm->FProp->DR.cfRoundDollars);
    // Set rounding, confirm, no backup, every property.
    testMessages().clear();
    testMessages().answers({1, 1, 2, 1});

    EXPECT_TRUE(RoundDollarsInAllProperties());

    EXPECT_EQ(fm->FProp->DR.prID1, ids[1]);
    EXPECT_TRUE(fm->FProp->DR.cfRoundDollars);
    ASSERT_NE(tree()->currentItem(), nullptr);
    EXPECT_EQ(GetItemPropID(tree()->currentItem()), ids[1]);
}

TEST_F(PropertyCommands, TheDeleteQuestionNamesTheSelectedItemNotTheCurrentProperty) {
    const qint64 a = add({"12 Oak St"});
    const qint64 b = add({"7 Elm St", "Corner", 0});
    ReloadPropTree(tree());
    ASSERT_EQ(fm->FProp->DR.prID1, a);
    // The selection moves to the second property while the first stays loaded, so the two differ
    // when the question is built.
    ctrlSelect({b});
    ASSERT_EQ(fm->FProp->DR.prID1, a) << "a Ctrl selection loads nothing";
    testMessages().answers({1, 1});

    DeleteSelectedProperties(tree());

    ASSERT_FALSE(testMessages().messages().empty());
    // This question puts the description in parentheses, where the copy question puts it after a
    // comma.
    EXPECT_TRUE(testMessages().messages().front().text.contains(QStringLiteral("\"7 Elm St (Corner)\"")))
        << testMessages().messages().front().text.toStdString();
    // What was named is also what goes: the current property, not selected, stays.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM prTbl1 WHERE pr1ID = ?"), {SqlValue(b)}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM prTbl1 WHERE pr1ID = ?"), {SqlValue(a)}), 1);
}

TEST_F(PropertyCommands, AFailingPictureDeleteDeletesNothingAndIsToldOnce) {
    std::vector<qint64> ids = {addWithLoansAndPicture({"1 A St"}), addWithLoansAndPicture({"2 B St"}),
                               addWithLoansAndPicture({"3 C St"})};
    ReloadPropTree(tree());
    // The trigger refuses only the second property's picture, so the pictures of the first and
    // third could be deleted.
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("CREATE TRIGGER refuse_picture BEFORE DELETE ON imTbl WHEN "
                                                 "old.prTbl1ID = %1 BEGIN SELECT RAISE(ABORT, 'picture held'); END")
                                      .arg(ids[1]))));
    ctrlSelect({ids[0], ids[1], ids[2]});
    testMessages().answers({1, 1});

    DeleteSelectedProperties(tree());

    // One refusal undoes the whole delete: three properties, 3 x 2 = 6 loans and three pictures
    // are all still there.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mtTbl")), 6);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM imTbl")), 3);
    QStringList errors;
    for (const QString& t : testMessages().texts())
        if (t.startsWith(QStringLiteral("Error: ")))
            errors << t;
    ASSERT_EQ(errors.size(), 1) << testMessages().texts().join('|').toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("picture held"))) << errors.front().toStdString();
}

TEST_F(PropertyCommands, NothingSelectedToDelete) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    ctrlSelect(std::initializer_list<qint64>{});

    DeleteSelectedProperties(tree());

    // The message is the only one, so neither delete question was asked.
    EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("No properties have been selected to delete.")});
    EXPECT_EQ(rows(), 1);
}

TEST_F(PropertyCommands, InCloudReadOnlyModeTheCommandsWriteNothing) {
    const qint64 a = add({"12 Oak St"});
    ReloadPropTree(tree());
    // A global flag, set after the row is added and lowered again before the checks, so that it
    // does not reach later tests.
    CloudReadOnly = true;
    windowTargets().ExecuteEdProp = [](TProperty& p) {
        p.DR.cfAddress = QStringLiteral("9 Pine St");
        return true;
    };
    // The description, the answers and the accepting dialog would let a command run to its end, so
    // only the read-only flag keeps the table as it was.
    m_descs = {QStringLiteral("Second")};
    testMessages().answers({2, 1, 1});

    HandleNewBtnClick(tree());
    HandleCopyBtnClick(tree());
    AskCreateActualProformaPair(tree());
    DeleteSelectedProperties(tree());

    CloudReadOnly = false;
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(copyFields(a), QStringLiteral("|0"));
    // The commands return without a word: they ask no question and show no message.
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}

}  // namespace
