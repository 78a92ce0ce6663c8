// The Keywords and People tables: lookups, adds, deletes and renames, and the
// entry lists of the choosers, on a real file.
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/keywords_people.h"
#include "database/prop_read.h"
#include "database/sel_lists.h"
#include "database/schema_defs.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One lookup table's routines, so that both tables run the same cases.
struct Lookup {
    const char* table;
    // The new row's id comes back through the reference, and 0 when the add fails.
    std::function<bool(const QString&, qint64&)> add;
    std::function<qint64(const QString&)> idOf;
    std::function<QString(qint64)> nameOf;
    std::function<bool(const QString&)> locate;
    std::function<bool(qint64)> locateId;
    std::function<bool(const QString&)> remove;
    std::function<bool(const QString&, const QString&)> rename;
    std::function<bool(const QString&)> addNoId;
    // The number picks the pseudo-entry on top: 1 for the one that shows all properties, 0 for the
    // one that selects nothing.
    std::function<void(int, StringList&)> selList;
    const char* idColumn;    // the prTbl1 column that refers to the table
    const char* nameColumn;  // the table's own name column
};

// The order matters: the test parameter is an index into this table, and tests compare it with 0
// to recognise People.
const Lookup kLookups[] = {
    {"People", AddPerson, GetPeIDFromPerson, GetPersonFromPeID, [](const QString& s) { return LocatePerson(s); },
     LocatePeID, DeletePerson, RenamePerson, AddPersonNoID, LoadPersonSelList, "PersonID", "peName"},
    {"Keywords", AddKeyword, GetKyIDFromKeyword, GetKeywordFromKyID, [](const QString& s) { return LocateKeyword(s); },
     LocateKyID, DeleteKeyword, RenameKeyword, AddKeywordNoID, LoadKeywordSelList, "KeywordID", "kyKeyword"},
};

// Each test runs once per table, on a fresh schema file whose path is kept for the raw queries.
// Those queries check what the routines really stored.
class KeywordsPeople : public SchemaDbTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        m_path = makeSchemaDb();
    }
    const Lookup& t() const { return kLookups[GetParam()]; }
    // Copies into a Qt list, so that whole lists can be compared and printed in one expectation.
    QStringList lines(const StringList& sl) {
        QStringList out;
        for (int i = 0; i < sl.count(); ++i) out << sl[i];
        return out;
    }
    QString m_path;
};

}  // namespace

TEST_P(KeywordsPeople, LookupsIgnoreCaseAndGiveNothingForUnknownNames) {
    qint64 oak = 0, bob = 0, column = 0;
    ASSERT_TRUE(t().add("Oak", oak));
    // Holds both kinds of quote and a comment mark, so a name pasted into the SQL text unescaped
    // would break the statement or cut it short.
    ASSERT_TRUE(t().add("Bob's \"Place\"; --", bob));
    ASSERT_TRUE(t().add(t().nameColumn, column));  // a name equal to the name column's
    EXPECT_GT(bob, oak);
    // An id of 0 means that the name is not found, and locate must agree with it. "Oa" shows that
    // the whole name has to match, while "Oak " shows that a trailing blank does not count.
    struct Case {
        QString name;
        qint64 id;
    } cases[] = {{"Oak", oak}, {"OAK", oak}, {"oak", oak}, {"Oak ", oak}, {"Oa", 0}, {"", 0},
                 {"Bob's \"Place\"; --", bob}, {"BOB'S \"PLACE\"; --", bob}, {t().nameColumn, column}, {"kyID", 0}, {"peID", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(t().idOf(c.name), c.id) << c.name.toStdString();
        EXPECT_EQ(t().locate(c.name), c.id != 0) << c.name.toStdString();
    }
    EXPECT_EQ(t().nameOf(oak), "Oak");
    EXPECT_EQ(t().nameOf(0), "");
    EXPECT_EQ(t().nameOf(bob + 10), "");
    EXPECT_TRUE(t().locateId(bob));
    EXPECT_FALSE(t().locateId(0));
    EXPECT_EQ(t().nameOf(column), t().nameColumn);
    // Still the three names added above: looking up an unknown name must not add it.
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select count(*) from %1").arg(t().table)), "3");
}

TEST_P(KeywordsPeople, ADuplicateAddMakesASecondRowAndDeletesKeepPropertyIds) {
    qint64 first = 0, second = 0;
    ASSERT_TRUE(t().add("Oak", first));
    ASSERT_TRUE(t().add("Oak", second));
    EXPECT_NE(first, second);
    EXPECT_EQ(t().idOf("oak"), first);  // of duplicates, the lowest id
    ASSERT_TRUE(t().addNoId("Elm"));

    // A property that names the first row keeps its id after the delete.
    rawExec(m_path, QStringLiteral("insert into prTbl1 (Address, %1) values ('12 Oak St', %2)")
                        .arg(t().idColumn)
                        .arg(first));
    // Two rows match, but one goes: the lowest id, the same row the look-up returned. The second
    // "Oak" keeps its own id and name.
    ASSERT_TRUE(t().remove("OAK"));
    EXPECT_EQ(t().nameOf(first), "");
    EXPECT_EQ(t().nameOf(second), "Oak");
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select %1 from prTbl1").arg(t().idColumn)), QString::number(first));
    TProperty prop;
    // The row inserted above is the first in prTbl1, so its key is 1.
    ASSERT_TRUE(GetPropFromDB(prop, dbObj().main(), 1));
    // The property now refers to a row that is gone. Its id stays as it was and simply resolves to
    // an empty name.
    EXPECT_EQ(t().nameOf(GetParam() == 0 ? prop.DR.cfPersonID : prop.DR.cfKeywordID), "");
    EXPECT_FALSE(t().remove("Maple"));
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select count(*) from %1").arg(t().table)), "2");
}

TEST_P(KeywordsPeople, RenameFindsTheOldNameWhateverWasLookedUpLast) {
    qint64 ann = 0, bob = 0;
    ASSERT_TRUE(t().add("Ann", ann));
    ASSERT_TRUE(t().add("Bob", bob));
    // Leaves the last look-up on Bob. A rename that trusted this position instead of finding "ann"
    // itself would change Bob's row.
    EXPECT_EQ(t().idOf("Bob"), bob);  // the last look-up
    ASSERT_TRUE(t().rename("ann", "Anne O'Neil"));
    EXPECT_EQ(t().nameOf(ann), "Anne O'Neil");
    EXPECT_EQ(t().nameOf(bob), "Bob");
    EXPECT_FALSE(t().rename("Nobody", "X"));
    EXPECT_EQ(rawOne(m_path, QStringLiteral("select count(*) from %1").arg(t().table)), "2");
}

TEST_P(KeywordsPeople, TypedNamesAreLookedUpAsTheyAreStored) {
    // The post stores "Trailing blank"; each way of typing it reaches that row.
    const QString typings[] = {"Trailing blank ", "Trailing  blank", "Trailing\tblank", "trailing blank\t \t"};
    for (const QString& typed : typings) {
        SCOPED_TRACE(typed.toStdString());
        // Each pass starts from an empty table, so the count and the bare select below see one
        // row.
        rawExec(m_path, QStringLiteral("delete from %1").arg(t().table));
        qint64 id = 0;
        ASSERT_TRUE(t().add("Trailing blank ", id));
        EXPECT_EQ(rawOne(m_path, QStringLiteral("select %1 from %2").arg(t().nameColumn, t().table)), "Trailing blank");
        EXPECT_TRUE(t().locate(typed));
        EXPECT_EQ(t().idOf(typed), id);

        ASSERT_TRUE(t().rename(typed, "Renamed\t row "));
        EXPECT_EQ(t().nameOf(id), "Renamed row");
        EXPECT_EQ(t().idOf("Renamed  row"), id);
        ASSERT_TRUE(t().rename("renamed row ", typed));
        // The expected text is computed because the typings do not share one stored form:
        // "trailing blank\t \t" keeps its small t.
        EXPECT_EQ(t().nameOf(id), dbStoredTextForm(typed));

        ASSERT_TRUE(t().remove(typed));
        EXPECT_EQ(rawOne(m_path, QStringLiteral("select count(*) from %1").arg(t().table)), "0");
        EXPECT_FALSE(t().remove(typed));
    }
}

TEST_P(KeywordsPeople, SelectionListsStartWithTheirPseudoEntryInNameOrder) {
    // Added out of order and in mixed case. A plain byte order would put Bob and Dave before anne,
    // whereas the lists must ignore case.
    for (const char* n : {"carol", "Bob", "anne", "Dave"}) ASSERT_TRUE(t().addNoId(n));
    StringList choose, assign;
    t().selList(1, choose);
    t().selList(0, assign);
    const bool people = GetParam() == 0;
    EXPECT_EQ(lines(choose), QStringList({people ? "Show properties for all people" : "Show properties for all keywords",
                                          "anne", "Bob", "carol", "Dave"}));
    EXPECT_EQ(lines(assign).first(), people ? "Do not select anyone" : "Do not select any keyword");
    EXPECT_EQ(lines(assign).mid(1), lines(choose).mid(1));

    // A file without the table gives the pseudo-entry alone.
    rawExec(m_path, QStringLiteral("drop table %1").arg(t().table));
    // The list still holds five entries from the first call, so a count of 1 also proves that it
    // is emptied before it is filled.
    t().selList(1, choose);
    EXPECT_EQ(choose.count(), 1);
    // Starts at a value that is not 0, to show that the failed add resets it.
    qint64 id = 5;
    EXPECT_FALSE(t().add("Oak", id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(t().idOf("Oak"), 0);
    EXPECT_EQ(t().nameOf(1), "");
}

// The table's name becomes the end of the test's name, so a failure says which of the two tables
// it belongs to.
INSTANTIATE_TEST_SUITE_P(Tables, KeywordsPeople, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& i) { return std::string(kLookups[i.param].table); });
