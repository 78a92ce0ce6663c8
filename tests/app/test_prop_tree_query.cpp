// The property list's query and the texts of its sort values: golden SQL texts
// with their bound values, each opened on a real database file.
#include "state/cf_recs.h"
#include "app/prop_tree_query.h"
#include "database/db_obj.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The adjacent literals join at compile time, so QA_TEST_DATA_DIR has to be defined as a quoted
// string. The golden test both writes and reads this path.
QString goldenPath() { return QStringLiteral(QA_TEST_DATA_DIR "/prop_list/list_queries.txt"); }

// Spells a bound value so that its type can be told from the text: the text 3 gives '3' in quotes,
// the integer gives a bare 3. A blob shows a fixed mark, so its content is not compared.
QString valueText(const SqlValue& v) {
    switch (v.type()) {
    case SqlValue::Type::Null: return QStringLiteral("NULL");
    case SqlValue::Type::Integer: return QString::number(v.integer());
    // Seventeen significant digits tell any two different doubles apart, so a small change of a
    // bound value still changes the text: 0.1 comes out as 0.10000000000000001.
    case SqlValue::Type::Real: return QString::number(v.real(), 'g', 17);
    case SqlValue::Type::Text: return QStringLiteral("'") + v.text() + QStringLiteral("'");
    case SqlValue::Type::Blob: return QStringLiteral("<blob>");
    }
    // Reached for a type outside the five cases. Leaving out a default branch lets the compiler
    // warn when a new type is added without a case.
    return {};
}

// Puts the values in their binding order under the statement, so a swapped pair of parameters
// shows as a difference even when the SQL text is unchanged. A statement without values ends in
// "values: []".
QString describe(const SqlText& sql) {
    QStringList values;
    for (const SqlValue& v : sql.values)
        values << valueText(v);
    return sql.text + QStringLiteral("\n  values: [") + values.join(QStringLiteral(", ")) + QStringLiteral("]\n");
}

// Gives each test a database file of its own in a fresh folder, so the rows and dropped indexes of
// one test do not reach the next.
class PropListQuery : public testing::Test {
protected:
    void SetUp() override {
        // QTemporaryDir replaces the XXXXXX with characters that make the name unique.
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/list-XXXXXX"));
        // A fatal failure here keeps the test body from running. The tests rely on this call for
        // the tables and for the main connection they query through dbObj().main().
        ASSERT_TRUE(dbCheckTablesAndIndexes(m_dir->filePath(QStringLiteral("props.qadb")), DbOpenMode::CreateIfMissing));
    }
    // True when the statement compiles and runs on the real schema.
    static bool opens(const SqlText& sql) {
        SqlStatement q;
        return sqOpenQueryOnConnection(dbObj().main(), q, sql);
    }
    // Removes the folder and the database in it when the fixture is destroyed, after the test body
    // has ended.
    std::unique_ptr<QTemporaryDir> m_dir;
};

}  // namespace

// Collects one long text in two parts and compares it as a whole. The first part takes each order
// in both displays under one filter; the second holds order and display fixed and changes the
// filter. The order of the blocks is therefore part of the golden file.
TEST_F(PropListQuery, EveryOrderAndDisplayMatchesItsGoldenTextAndOpens) {
    const TcfPropFilter purchase{kAllPropertyTypes, QStringLiteral("Purchase and Hold"), 0, 0};
    QString all;
    // Walks the orders by number, so the enumerators must run without gaps from 0 to
    // cfOrderByCount - 1. An order added within that range enters the golden text by itself.
    for (int o = 0; o < cfOrderByCount; ++o) {
        for (TcfShowInTree show : {TcfShowInTree::cfShowOnlyParents, TcfShowInTree::cfShowParentAndChildren}) {
            const SqlText sql = BuildPropListQuery(purchase, TcfPropType::cfSingleFamily, static_cast<TcfOrderBy>(o), show);
            EXPECT_TRUE(opens(sql)) << sql.text.toStdString();
            all += QStringLiteral("# order %1, %2\n")
                       .arg(o)
                       .arg(show == TcfShowInTree::cfShowOnlyParents ? QStringLiteral("flat") : QStringLiteral("grouped")) +
                   describe(sql);
        }
    }
    // The last two numbers of a filter are the person and the keyword, and 0 leaves that
    // restriction out. The title goes into the golden text, so rewording one changes the file too.
    const struct {
        const char* title;
        TcfPropFilter filter;
    } filters[] = {
        {"person 7", {kAllPropertyTypes, kAllAnalysisTypes, 7, 0}},
        {"keyword 3", {kAllPropertyTypes, kAllAnalysisTypes, 0, 3}},
        {"multi-family, discount, person 2, keyword 5", {QStringLiteral("Multi-family"), QStringLiteral("Discounted Purchase"), 2, 5}},
        {"no filter", {}},
    };
    for (const auto& f : filters) {
        const SqlText sql = BuildPropListQuery(f.filter, TcfPropType::cfMultiFamily, TcfOrderBy::cfOrderPrice,
                                               TcfShowInTree::cfShowParentAndChildren);
        EXPECT_TRUE(opens(sql)) << sql.text.toStdString();
        all += QStringLiteral("# %1, price, grouped\n").arg(QString::fromLatin1(f.title)) + describe(sql);
    }
    // Setting the variable is enough, whatever its value: QA_UPDATE_GOLDEN=0 rewrites the file as
    // well. The writer closes at the end of this block, before the file is read back, so an
    // updating run compares the text with what it has just written.
    if (std::getenv("QA_UPDATE_GOLDEN")) {
        QFile out(goldenPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(all.toUtf8());
    }
    QFile in(goldenPath());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing golden file: run with QA_UPDATE_GOLDEN=1";
    // Compared as std::string, which googletest prints readably, with a line by line difference
    // for long texts.
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), all.toStdString());
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}

// The value 7 is neither of the two displays. The call must still answer with the bare result
// column, and must report the bad value once, since the whole list of messages is compared.
TEST_F(PropListQuery, AnInvalidDisplayReportsItselfAndSortsFlat) {
    EXPECT_EQ(GetOrderByStr(TcfOrderBy::cfOrderIrrYear5, static_cast<TcfShowInTree>(7)), QStringLiteral("IRRActual"));
    EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("Error: GetOrderByStr, invalid OrderTree")});
}

// Each case empties the table, stores one value in the column of its order, and reads the text
// back through the list query and GetQryOrderByData. This covers the column chosen by the query as
// well as the formatting.
TEST_F(PropListQuery, SortValuesShowAsTheirOrderSays) {
    // One real row per case: the stored value, read back by the list query.
    const struct {
        TcfOrderBy order;
        // Pasted into the INSERT through %1, because SQL cannot bind a column name; the stored
        // value itself is bound.
        const char* column;
        SqlValue stored;
        // Percentages are rounded to one decimal and negatives stand in parentheses, so -3.24
        // shows as (3.2%) and 7.06 as 7.1%. A null shows as an empty text, unlike a zero, which
        // shows as 0.0% or $0.
        const char* shown;
    } cases[] = {
        {TcfOrderBy::cfOrderIrrYear5, "IRRActual", SqlValue(12.5), "12.5%"},
        {TcfOrderBy::cfOrderIrrYear5, "IRRActual", SqlValue(-3.24), "(3.2%)"},
        {TcfOrderBy::cfOrderCapRate, "CapRateActual", SqlValue(0.0), "0.0%"},
        {TcfOrderBy::cfOrderCashOnCash, "CashOnCashActual", SqlValue(7.06), "7.1%"},
        {TcfOrderBy::cfOrderGRM, "GRMActual", SqlValue(8.25), "8.25"},
        {TcfOrderBy::cfOrderNPV, "NPVActual", SqlValue(12345.4), "$12,345"},
        {TcfOrderBy::cfOrderNPV, "NPVActual", SqlValue(-12345.4), "($12,345)"},
        {TcfOrderBy::cfOrderCashFlowBT, "CashFlowActual", SqlValue(0.0), "$0"},
        {TcfOrderBy::cfOrderWhenUpdated, "WhenUpdated", SqlValue("2024-03-07 14:05:00"), "3/7/24"},
        {TcfOrderBy::cfOrderWhenUpdated, "WhenUpdated", SqlValue(nullptr), ""},
        {TcfOrderBy::cfOrderIrrYear5, "IRRActual", SqlValue(nullptr), ""},
        {TcfOrderBy::cfOrderDescription, "PropDesc", SqlValue("Duplex"), "Duplex"},
    };
    for (const auto& c : cases) {
        // With the other rows gone, the first row the query returns is the one this case inserts.
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("DELETE FROM prTbl1"))));
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("INSERT INTO prTbl1 (Address, CapAddress, AnalysisType, %1) VALUES (?, ?, 0, ?)")
                                          .arg(QString::fromLatin1(c.column)),
                                      {SqlValue("1 Main"), SqlValue("1 MAIN"), c.stored})));
        SqlStatement q;
        ASSERT_TRUE(sqOpenQuery(q, BuildPropListQuery({}, TcfPropType::cfSingleFamily, c.order, TcfShowInTree::cfShowOnlyParents)));
        // A row whose sort value is null must still be listed, so an empty result is a failure
        // here.
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(GetQryOrderByData(q, c.order), QString::fromLatin1(c.shown)) << c.column;
    }
}

// Address and description orders show the value alone on the parent; the others put it before the
// address. A copy gets the value in front for a result such as the IRR, but not for address,
// description or update date. An empty value must leave no stray comma.
TEST(PropListTexts, ItemTextsJoinTheSortValueAndLeaveBlankPartsOut) {
    using O = TcfOrderBy;
    const struct {
        O order;
        const char* value;
        const char* parent;
        const char* copy;
    } cases[] = {
        {O::cfOrderAddress, "12 Oak St", "12 Oak St", "Proforma"},
        {O::cfOrderDescription, "Duplex", "Duplex", "Proforma"},
        {O::cfOrderWhenUpdated, "3/7/24", "3/7/24, 12 Oak St", "Proforma"},
        {O::cfOrderIrrYear5, "12.5%", "12.5%, 12 Oak St", "12.5%, Proforma"},
        {O::cfOrderPrice, "", "12 Oak St", "Proforma"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PropTreeParentText(c.order, QString::fromLatin1(c.value), QStringLiteral("12 Oak St")), QString::fromLatin1(c.parent));
        EXPECT_EQ(PropTreeCopyText(c.order, QString::fromLatin1(c.value), QStringLiteral("Proforma")), QString::fromLatin1(c.copy));
    }
    // The opposite blank: with no copy name the value stands alone, without a trailing comma.
    EXPECT_EQ(PropTreeCopyText(O::cfOrderNPV, QStringLiteral("$5"), QString()), QStringLiteral("$5"));
}

namespace {

// The plan SQLite chooses for the statement, one detail line per step.
QStringList planOf(const SqlText& sql) {
    QStringList lines;
    SqlStatement q;
    // Keeps the original values with the prefixed text, so the placeholders of the explained
    // statement are still filled.
    SqlText explain(QStringLiteral("EXPLAIN QUERY PLAN ") + sql.text, sql.values);
    if (!sqOpenQueryOnConnection(dbObj().main(), q, explain))
        return {QStringLiteral("<does not open>")};
    for (; !q.eof(); q.next())
        lines << q.asStr(QStringLiteral("detail"));
    return lines;
}

}  // namespace

// Checks the plan of each filter in each order and both displays. Speed on a large file rests on
// these plans, and a column added to the list query but not to the indexes would lose the word
// COVERING and fail here.
TEST_F(PropListQuery, EveryOrderAndFilterWalksAnIndexThatHoldsTheListsColumns) {
    // A few rows, so that the plan is that of a real file.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("INSERT INTO prTbl1 (Address, CapAddress, AnalysisType, PersonID, "
                                                     "KeywordID, Price) VALUES (?, ?, ?, ?, ?, ?)"),
                                      {SqlValue(QStringLiteral("%1 Oak").arg(i)), SqlValue(QStringLiteral("%1 OAK").arg(i)),
                                       SqlValue(i % 3), SqlValue(i % 4), SqlValue(i % 5), SqlValue(1000.0 * i)})));
    const struct {
        const char* title;
        TcfPropFilter filter;
        // Set for the last case alone, where the plan may use an index that does not cover the
        // query.
        bool several = false;
    } filters[] = {
        {"no filter", {}},
        {"purchase and hold", {kAllPropertyTypes, QStringLiteral("Purchase and Hold"), 0, 0}},
        {"person 2", {kAllPropertyTypes, kAllAnalysisTypes, 2, 0}},
        {"keyword 3", {kAllPropertyTypes, kAllAnalysisTypes, 0, 3}},
        {"every filter", {QStringLiteral("Multi-family"), QStringLiteral("Discounted Purchase"), 2, 5}, true},
    };
    for (const auto& f : filters) {
        for (int o = 0; o < cfOrderByCount; ++o) {
            const auto order = static_cast<TcfOrderBy>(o);
            for (TcfShowInTree show : {TcfShowInTree::cfShowOnlyParents, TcfShowInTree::cfShowParentAndChildren}) {
                const SqlText sql = BuildPropListQuery(f.filter, TcfPropType::cfMultiFamily, order, show);
                const QStringList plan = planOf(sql);
                const QString all = plan.join(QStringLiteral(" | "));
                // Names the failing combination and its plan, for example "person 2, order 3,
                // flat: " followed by the plan lines.
                const std::string where = std::string(f.title) + ", order " + std::to_string(o) +
                                          (show == TcfShowInTree::cfShowOnlyParents ? ", flat: " : ", grouped: ") +
                                          all.toStdString();
                // One walk of an index of the list. With at most one filter it holds every column
                // read, so no wide row is read; under all four filters SQLite may take a narrower one
                // and read the few rows that pass them.
                ASSERT_FALSE(plan.isEmpty()) << where;
                // The pattern accepts the index with or without COVERING, but it still has to be
                // one whose name begins with List.
                if (f.several)
                    EXPECT_TRUE(plan[0].contains(QRegularExpression(QStringLiteral("^SCAN prTbl1 USING (COVERING )?INDEX List"))))
                        << where;
                else
                    EXPECT_TRUE(plan[0].startsWith(QStringLiteral("SCAN prTbl1 USING COVERING INDEX List"))) << where;
                // The rows come in the index's order. The grouped display by a result sorts only the
                // copies of each address (a few rows at a time) by it.
                const bool groupedResult = show == TcfShowInTree::cfShowParentAndChildren &&
                                           o >= static_cast<int>(TcfOrderBy::cfOrderCapRate);
                // Compares enumerator numbers, so the orders by a result must stay together from
                // cfOrderCapRate to the end. A sort of the whole list has another detail text and
                // would fail, as would any further step.
                if (groupedResult)
                    EXPECT_EQ(plan.mid(1), QStringList{QStringLiteral("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY")}) << where;
                else
                    EXPECT_EQ(plan.size(), 1) << where;
            }
        }
    }
}

// Drops the list's indexes to imitate an older file, shows that the price order then has no
// covering index, and lets CheckAddIndexes bring them back.
TEST_F(PropListQuery, AnExistingFileGainsTheListsIndexesAtItsCheck) {
    // A file made before the list had its own indexes.
    QStringList listIndexes;
    {
        // The inner block ends this statement before the indexes are dropped, since SQLite can
        // refuse a DROP INDEX while a read is still open on the connection.
        SqlStatement q;
        ASSERT_TRUE(sqOpenQuery(q, SqlText(QStringLiteral(
                                       "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'List%' ORDER BY name"))));
        for (; !q.eof(); q.next())
            listIndexes << q.asStr(QStringLiteral("name"));
    }
    // Guards the loop below against an empty or partial list of names. Adding or removing a List
    // index in the schema means changing this number.
    ASSERT_EQ(listIndexes.size(), 11);
    for (const QString& name : listIndexes)
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("DROP INDEX \"%1\"").arg(name))));
    // Inserted while the indexes are missing, so creating them has to take in a row that already
    // exists.
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("INSERT INTO prTbl1 (Address, CapAddress) VALUES ('1 Elm', '1 ELM')"))));
    const SqlText byPrice =
        BuildPropListQuery({}, TcfPropType::cfSingleFamily, TcfOrderBy::cfOrderPrice, TcfShowInTree::cfShowParentAndChildren);
    EXPECT_FALSE(planOf(byPrice).join('|').contains(QStringLiteral("COVERING INDEX")));

    ASSERT_TRUE(CheckAddIndexes(dbObj().main(), kPrTbl1Def));
    EXPECT_TRUE(dbSchemaIsComplete(dbObj().main()));
    // A plan of exactly one line also shows that no separate sorting step is left.
    EXPECT_EQ(planOf(byPrice), QStringList{QStringLiteral("SCAN prTbl1 USING COVERING INDEX ListAddressPriceInd")});
    SqlStatement q;
    // Runs the same statement through the new index and finds the row that was stored before the
    // index existed.
    ASSERT_TRUE(sqOpenQuery(q, byPrice));
    EXPECT_EQ(q.asStr(QStringLiteral("Address")), QStringLiteral("1 Elm"));
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}
