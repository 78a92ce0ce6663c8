#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/recording_messages.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

using SchemaMaker = SchemaDbTest;

namespace {

// SQLite raises this number with each change of the schema, so an equal number before and after
// means that no table, column or index was made, not even one that was dropped again.
QString schemaVersion(const QString& path) { return rawOne(path, "PRAGMA schema_version"); }

// The CREATE TABLE of prTbl1 without its last column and with a column of the
// user's own, as an older file or another tool may have it.
QString olderPrTbl1Sql() {
    // The loop stops one short of the end, which leaves out SyndicationSL at position 137. MyNotes
    // then takes that position, so the table has 138 columns again, but not the right ones.
    QStringList cols;
    for (int i = 0; i + 1 < kPrTbl1Def.FieldNum(); ++i) {
        const dbFieldRecType& f = kPrTbl1Def.FieldDefArr[size_t(i)];
        cols << sqlQuoteIdent(f.name()) + ' ' + FieldTypeAndLenToSqlStr(f.FieldType, f.SFieldType, f.FieldLength);
    }
    cols << "MyNotes TEXT";
    return "CREATE TABLE prTbl1 (" + cols.join(", ") + ")";
}

}  // namespace

// ---------------------------------------------------------------------------
// SQL texts

TEST(SchemaSqlTexts, ColumnTypes) {
    struct Case {
        TFieldType type;
        TSFieldType variant;
        int length;
        const char* sql;
    };
    // A string without a variant becomes VARCHAR like an explicit one, and only dbCharField gives
    // CHAR. Currency shares FLOAT with float and memo shares BLOB with blob, so the declared type
    // in a file does not tell these pairs apart. The length matters for the string types alone.
    const Case cases[] = {
        {ftString, dbVarCharField, 35, "VARCHAR(35) COLLATE \"NOCASE\""},
        {ftString, dbNilField, 6, "VARCHAR(6) COLLATE \"NOCASE\""},
        {ftString, dbCharField, 8, "CHAR(8) COLLATE \"NOCASE\""},
        {ftSmallint, dbNilField, 0, "SMALLINT"},
        {ftInteger, dbAutoIncField, 0, "INTEGER PRIMARY KEY"},
        {ftInteger, dbNilField, 0, "INTEGER"},
        {ftBoolean, dbNilField, 0, "BOOLEAN"},
        {ftFloat, dbNilField, 0, "FLOAT"},
        {ftCurrency, dbNilField, 0, "FLOAT"},
        {ftDate, dbNilField, 0, "DATE"},
        {ftTime, dbNilField, 0, "TIME"},
        {ftDateTime, dbNilField, 0, "TIMESTAMP"},
        {ftBlob, dbNilField, 0, "BLOB"},
        {ftMemo, dbNilField, 0, "BLOB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldTypeAndLenToSqlStr(c.type, c.variant, c.length), c.sql) << c.sql;
}

TEST(SchemaSqlTexts, IndexColumnLists) {
    // Pairs of a field list and the SQL expected for it, in ascending order. Here a blank is part
    // of a name; the mode with expressions below treats it differently.
    const std::pair<const char*, const char*> cases8[] = {
        {"CapAddress", "\"CapAddress\""},
        {"prTbl1ID;ImagePos", "\"prTbl1ID\" , \"ImagePos\""},
        // Blanks stay inside names; every listed separator splits; empty names vanish.
        {"Cap Address|x", "\"Cap Address\" , \"x\""},
        {";;a[b]c^d`e\tf;;", "\"a\" , \"b\" , \"c\" , \"d\" , \"e\" , \"f\""},
        {"", ""},
    };
    // The field list is streamed on failure, because two results can differ in a single blank.
    for (const auto& [fields, sql] : cases8)
        EXPECT_EQ(IndexFieldsToSqlStr(fields, ixCaseInsensitive), sql) << fields;
    // With descending order each name gets its own DESC and the comma follows directly; in
    // ascending order a blank stands before the comma. The comparison is exact, so the blanks
    // count.
    EXPECT_EQ(IndexFieldsToSqlStr("prTbl1ID;MtgNumber;MtgType", ixDescending | ixCaseInsensitive),
              "\"prTbl1ID\" DESC, \"MtgNumber\" DESC, \"MtgType\" DESC");
    // An expression index: a part with a blank is an expression, written as it stands.
    EXPECT_EQ(IndexFieldsToSqlStr("CapAddress; CASE AnalysisType WHEN 2 THEN CurrentValue END ;Price",
                                  ixExpression | ixCaseInsensitive),
              "\"CapAddress\" , CASE AnalysisType WHEN 2 THEN CurrentValue END , \"Price\"");
    // Built from the real definitions, so a change to the columns or their order in the image
    // index shows here as well as in the golden schema.
    EXPECT_EQ(dbCreateIndexSqlStr(kImTblDef, kImTblIndexes[0]),
              "CREATE INDEX \"ImageInd\" ON \"imTbl\" (\"prTbl1ID\" , \"ImagePos\")");
    // The entry is taken by its position in the index array; inserting another index before it
    // would make this compare the wrong one.
    EXPECT_EQ(dbCreateIndexSqlStr(kPrTbl1Def, kPrTbl1Indexes[2]),
              "CREATE INDEX \"IrrInd\" ON \"prTbl1\" (\"IRRActual\" DESC)");
}

TEST(SchemaSqlTexts, CreateTableAndAddColumn) {
    // The key column comes first and carries PRIMARY KEY in its type, so no separate key clause
    // follows. Text columns state their collation, which makes comparisons ignore case.
    EXPECT_EQ(dbCreateTableSqlStr(kPeopleDef), "CREATE TABLE \"People\"\n"
                                               "(\n"
                                               "\"peID\" INTEGER PRIMARY KEY,\n"
                                               "\"peName\" VARCHAR(35) COLLATE \"NOCASE\",\n"
                                               "\"WhenAdded\" TIMESTAMP,\n"
                                               "\"WhenUpdated\" TIMESTAMP\n"
                                               ")");
    // Unlike the CREATE TABLE text, this one leaves table and column names without quotes. The
    // names of the schema are plain identifiers, so both forms name the same column.
    EXPECT_EQ(dbAddFieldSqlStr(kPrTbl1Def, *kPrTbl1Def.findField("syPreferredReturnPct")),
              "ALTER TABLE prTbl1 ADD syPreferredReturnPct FLOAT");
    // The field is looked up as "address" but written as Address: the search ignores case, and the
    // SQL takes the spelling of the definition.
    EXPECT_EQ(dbAddFieldSqlStr(kPrTbl1Def, *kPrTbl1Def.findField("address")),
              "ALTER TABLE prTbl1 ADD Address VARCHAR(35) COLLATE \"NOCASE\"");
}

// ---------------------------------------------------------------------------
// A new file

TEST_F(SchemaMaker, AnEmptyFileGetsTheGoldenSchema) {
    const QString path = pf("new.qadb");
    // SQLite takes a file of length zero for a new, empty database. The temporary QFile closes at
    // the end of the statement, before the check opens the path.
    QFile(path).open(QIODevice::WriteOnly);  // an empty file
    ASSERT_EQ(QFileInfo(path).size(), 0);
    ASSERT_TRUE(dbCheckTablesAndIndexes(path));
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('\n').toStdString();
    dbObj().CloseMainConnection();
    // Compared as one text, so a changed order, blank or quote in any statement fails here.
    EXPECT_EQ(sqliteCli(path, ".schema"), goldenSchema());
    EXPECT_EQ(rawOne(path, "PRAGMA integrity_check"), "ok");

    // Collects the wait texts in the order shown. pleaseWaitOff has the same beginning and so
    // passes the filter, which lets the list prove that the display is switched off last and once.
    QStringList waits;
    for (const QString& w : testMessages().waitCalls())
        if (w.startsWith("pleaseWait"))
            waits << w;
    EXPECT_EQ(waits, QStringList({"pleaseWait: Checking Tables", "pleaseWait: Checking Indexes",
                                  "pleaseWait: Checking Image Indexes", "pleaseWait: Checking Property Indexes",
                                  "pleaseWait: Checking Mortgage Indexes", "pleaseWait: Checking Agent Indexes",
                                  "pleaseWait: Checking People Indexes", "pleaseWait: Checking Keyword Indexes",
                                  "pleaseWait: Checking Fixed Indexes", "pleaseWaitOff"}));
}

TEST_F(SchemaMaker, TheFileHoldsTheDefinitionsTablesColumnsAndIndexes) {
    const QString path = makeSchemaDb();
    dbObj().CloseMainConnection();

    // Creation order and the column counts.
    EXPECT_EQ(rawQuery(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
              QStringList({"prTbl1", "Fixed", "People", "Keywords", "mtTbl", "imTbl", "Agents"}));
    // Counts are written out by hand instead of being taken from the definitions, so a column lost
    // from a definition is noticed.
    const std::map<QString, int> counts = {{"prTbl1", 138}, {"mtTbl", 51},  {"imTbl", 7},  {"People", 4},
                                           {"Keywords", 4}, {"Agents", 29}, {"Fixed", 5}};
    for (const auto& [table, n] : counts)
        EXPECT_EQ(rawOne(path, "SELECT count(*) FROM pragma_table_info('" + table + "')"), QString::number(n))
            << table.toStdString();

    // Every column as defined: name, declared type, position; only the first is the key.
    for (const TdbTableDef* def : kSchemaTables) {
        QStringList expected;
        for (int i = 0; i < def->FieldNum(); ++i) {
            const dbFieldRecType& f = def->FieldDefArr[size_t(i)];
            QString type = FieldTypeAndLenToSqlStr(f.FieldType, f.SFieldType, f.FieldLength);
            // Only the first word is kept, as that is what table_info reports: VARCHAR(35) COLLATE
            // "NOCASE" becomes VARCHAR(35), and INTEGER PRIMARY KEY becomes INTEGER.
            type = type.section(' ', 0, 0);  // without COLLATE ... and PRIMARY KEY
            // The parts follow table_info: position, name, type, not-null flag, default and key
            // flag. No column is declared NOT NULL or given a default, hence the fixed 0 and NULL;
            // the key flag is 1 at position 0 alone.
            expected << QStringLiteral("%1|%2|%3|0|NULL|%4").arg(i).arg(f.name(), type).arg(i == 0 ? 1 : 0);
        }
        EXPECT_EQ(rawQuery(path, "PRAGMA table_info(\"" + def->name() + "\")"), expected)
            << def->name().toStdString();
    }
    // A few positions by hand: the row stamps of prTbl1 stand in the middle.
    const std::pair<const char*, const char*> spots[] = {
        {"prTbl1", "24|PurchaseDate|DATE"},          {"prTbl1", "57|WhenAdded|TIMESTAMP"},
        {"prTbl1", "58|WhenUpdated|TIMESTAMP"},      {"prTbl1", "137|SyndicationSL|BLOB"},
        {"mtTbl", "23|SellerMtgLoanObtained|DATE"},  {"Agents", "17|agSlogan|VARCHAR(75)"},
        {"Fixed", "1|DataVersion|VARCHAR(6)"},       {"imTbl", "3|Image|BLOB"},
    };
    for (const auto& [table, row] : spots) {
        // The number before the first bar selects the column, so "24|PurchaseDate|DATE" asks for
        // cid 24 and expects the whole text back.
        const QString pos = QString(row).section('|', 0, 0);
        EXPECT_EQ(rawOne(path, QString("SELECT cid, name, type FROM pragma_table_info('%1') WHERE cid = %2")
                                   .arg(table, pos)),
                  row);
    }

    // Exactly the ten indexes and the property list's eleven, with their
    // columns and directions ("<expr>" for the price expression).
    const QString list = "AnalysisType 0,PropType 0,PersonID 0,KeywordID 0,Address 0,CloneDesc 0";
    // Each entry is table, index and columns, where 0 after a column means ascending and 1
    // descending. The entries are sorted as the query sorts them, by table and then by index name,
    // so a new index has to be put in at its sorted place.
    const QStringList indexes = {
        "imTbl|ImageInd|prTbl1ID 0,ImagePos 0",
        "mtTbl|mtIndex|prTbl1ID 1,MtgNumber 1,MtgType 1",
        "prTbl1|AddressInd|CapAddress 0",
        "prTbl1|CapRateInd|CapRateActual 1",
        "prTbl1|CashFlowInd|CashFlowActual 1",
        "prTbl1|CashOnCashInd|CashOnCashActual 1",
        "prTbl1|DescInd|PropDesc 0",
        "prTbl1|GRMInd|GRMActual 1",
        "prTbl1|IrrInd|IRRActual 1",
        "prTbl1|ListAddressInd|CapAddress 0,CloneIndex 0," + list +
            ",CapRateActual 0,GRMActual 0,CashOnCashActual 0,CashFlowActual 0,IRRActual 0,NPVActual 0",
        "prTbl1|ListAddressPriceInd|CapAddress 0,<expr> 0," + list + ",CloneIndex 0,Price 0,CurrentValue 0,DiscountPrice 0",
        "prTbl1|ListCapRateInd|CapRateActual 0," + list + ",CloneIndex 0",
        "prTbl1|ListCashFlowInd|CashFlowActual 0," + list + ",CloneIndex 0",
        "prTbl1|ListCashOnCashInd|CashOnCashActual 0," + list + ",CloneIndex 0",
        "prTbl1|ListDescInd|PropDesc 0,CloneIndex 0," + list,
        "prTbl1|ListGRMInd|GRMActual 0," + list + ",CloneIndex 0",
        "prTbl1|ListIrrInd|IRRActual 0," + list + ",CloneIndex 0",
        "prTbl1|ListNpvInd|NPVActual 0," + list + ",CloneIndex 0",
        "prTbl1|ListPriceInd|<expr> 0," + list + ",CloneIndex 0,Price 0,CurrentValue 0,DiscountPrice 0",
        "prTbl1|ListUpdatedInd|WhenUpdated 0," + list + ",CloneIndex 0",
        "prTbl1|NpvInd|NPVActual 1",
    };
    // index_xinfo also lists the rowid that SQLite appends to an index; key = 1 leaves it out. An
    // expression has no column name, and coalesce writes <expr> for that NULL, which would
    // otherwise make the whole entry vanish from the joined text.
    EXPECT_EQ(rawQuery(path, "SELECT t.name, l.name, (SELECT group_concat(coalesce(x.name, '<expr>') || ' ' || x.desc, ',') "
                             "FROM pragma_index_xinfo(l.name) x WHERE x.key = 1 ORDER BY x.seqno) "
                             "FROM sqlite_master t, pragma_index_list(t.name) l WHERE t.type = 'table' "
                             "ORDER BY t.name, l.name"),
              indexes);
    // Searching the SQL of all indexes makes sure that this column is in none of them, whatever
    // the index is called.
    EXPECT_EQ(rawOne(path, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE '%MIRRActual%'"),
              "0");
}

TEST_F(SchemaMaker, ASecondCheckChangesNothing) {
    const QString path = makeSchemaDb();
    // Both the number and the rows are taken, since the number shows that nothing was done and the
    // rows show what was done if it fails.
    const QString version = schemaVersion(path);
    const QStringList master = masterRows(path);
    testMessages().clear();
    ASSERT_TRUE(dbCheckTablesAndIndexes(path));
    EXPECT_EQ(schemaVersion(path), version);
    EXPECT_EQ(masterRows(path), master);
    EXPECT_TRUE(testMessages().texts().isEmpty());

    // A complete file needs no write at all: it passes on a connection marked read-only.
    DM().MainConnection.setReadOnlyMarked(true);
    // A single attempted write would fail on this connection, so success shows that the check
    // merely reads when nothing is missing.
    EXPECT_TRUE(dbCheckTablesAndIndexes(path));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(SchemaMaker, TextColumnsCompareWithoutRegardToCase) {
    const QString path = makeSchemaDb();
    dbObj().CloseMainConnection();
    // The two columns get different spellings, and both searches below use a third one in lower
    // case; the match comes from the collation of the columns, not from the query.
    rawExec(path, "INSERT INTO prTbl1 (Address, CapAddress) VALUES ('12 Oak St', '12 OAK ST')");
    EXPECT_EQ(rawOne(path, "SELECT pr1ID FROM prTbl1 WHERE Address = '12 oak st'"), "1");
    EXPECT_EQ(rawOne(path, "SELECT count(*) FROM prTbl1 WHERE CapAddress = '12 oak st'"), "1");
    // The declared length is not enforced.
    rawExec(path, "INSERT INTO People (peName) VALUES ('" + QString(50, 'x') + "')");
    // SQLite keeps all 50 characters in a column declared with 35, so any limit has to be applied
    // before the value is stored.
    EXPECT_EQ(rawOne(path, "SELECT length(peName) FROM People"), "50");
}

// ---------------------------------------------------------------------------
// Completing an older file

TEST_F(SchemaMaker, AnOlderFileIsCompletedAndKeepsItsRowsExtraColumnsAndIndexes) {
    const QString path = pf("older.qadb");
    // The first raw statement creates the file, which then has the older property table and, from
    // the next line, the table Fixed; the other five are missing.
    rawExec(path, olderPrTbl1Sql());
    rawExec(path, dbCreateTableSqlStr(kFixedDef));
    // An index with the name of a schema index but other columns. The check goes by the name, so
    // this one must stay as the user made it.
    rawExec(path, "CREATE INDEX IrrInd ON prTbl1 (PropDesc, Price)");
    rawExec(path, "INSERT INTO prTbl1 (Address, Price, MyNotes) VALUES ('1 Elm', 100000.5, 'keep me'), "
                  "('2 Elm', 2, 'and me')");
    rawExec(path, "INSERT INTO Fixed (DataVersion) VALUES ('12.18')");
    // The contents and the index text are recorded before the check and compared with the file
    // afterwards.
    const QStringList rowsBefore = rawQuery(path, "SELECT pr1ID, Address, Price, MyNotes FROM prTbl1 ORDER BY 1");
    const QString irrBefore = rawOne(path, "SELECT sql FROM sqlite_master WHERE name = 'IrrInd'");

    ASSERT_TRUE(dbCheckTablesAndIndexes(path));
    EXPECT_TRUE(testMessages().texts().isEmpty());
    dbObj().CloseMainConnection();

    // ALTER TABLE appends, so the missing column lands at the very end, behind MyNotes, and not at
    // its defined position. Code that reads an older file therefore cannot rely on column
    // positions.
    EXPECT_EQ(rawOne(path, "SELECT name, type FROM pragma_table_info('prTbl1') ORDER BY cid DESC LIMIT 1"),
              "SyndicationSL|BLOB");
    // The 137 columns of the older table, MyNotes and the added SyndicationSL make 139.
    EXPECT_EQ(rawOne(path, "SELECT count(*) FROM pragma_table_info('prTbl1')"), "139");
    // Existing rows get NULL in an added column, one entry for each of the two rows.
    EXPECT_EQ(rawQuery(path, "SELECT SyndicationSL IS NULL FROM prTbl1"), QStringList({"1", "1"}));
    EXPECT_EQ(rawQuery(path, "SELECT pr1ID, Address, Price, MyNotes FROM prTbl1 ORDER BY 1"), rowsBefore);
    EXPECT_EQ(rawOne(path, "SELECT sql FROM sqlite_master WHERE name = 'IrrInd'"), irrBefore);
    // Completing the tables does not raise the data version; that value stays with whoever
    // converts the data.
    EXPECT_EQ(rawOne(path, "SELECT DataVersion FROM Fixed"), "12.18");
    EXPECT_EQ(rawOne(path, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "7");
    // A sample of the indexes from three tables: some on the table that was there already, others
    // on tables the check has just made.
    for (const char* index : {"AddressInd", "DescInd", "NpvInd", "CashOnCashInd", "ImageInd", "mtIndex"})
        EXPECT_EQ(rawOne(path, QString("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'")
                                   .arg(index)),
                  "1")
            << index;

    // A row buffer on the schema's columns leaves the extra column out.
    ASSERT_TRUE(dbObj().OpenMainConnection(path));
    DbRow schemaRow;
    // Opening by the definition limits the buffer to the schema's columns, so it has 138 although
    // the table has 139.
    ASSERT_TRUE(dbOpenSchemaTable(dbObj().main(), schemaRow, kPrTbl1Def));
    EXPECT_EQ(schemaRow.columnCount(), 138);
    EXPECT_FALSE(schemaRow.hasField("MyNotes"));
    EXPECT_EQ(schemaRow.keyName(), "pr1ID");
    StringList names;
    // In contrast to the buffer, this lists what the file really has, in the order of the file:
    // counted from 0, MyNotes is at 137 and the added column at 138.
    ASSERT_TRUE(dbGetTableFieldNames(kPrTbl1Def, names));
    EXPECT_EQ(names.count(), 139);
    EXPECT_EQ(names.line(137), "MyNotes");
}

TEST_F(SchemaMaker, TheSinglePiecesWorkOnTheMainConnection) {
    ASSERT_TRUE(dbObj().OpenMainConnection(pf(), DbOpenMode::CreateIfMissing));
    // Starts as true, so that the false expected after the first call must have been set by
    // dbCreateTable.
    bool existed = true;
    ASSERT_TRUE(dbCreateTable(kImTblDef, existed));
    EXPECT_FALSE(existed);
    // Creating a table that exists succeeds and reports it through the flag; the caller has to
    // look at the flag to tell the two cases apart.
    ASSERT_TRUE(dbCreateTable(kImTblDef, existed));
    EXPECT_TRUE(existed);
    ASSERT_TRUE(dbObj().main().exec(SqlText("CREATE TABLE People (peID INTEGER PRIMARY KEY)")));
    // The table has its key only, so the three remaining columns are added in the order of the
    // definition, and the names then equal the defined list exactly.
    ASSERT_TRUE(CheckAddMissingFields(kPeopleDef));
    StringList names;
    ASSERT_TRUE(dbGetTableFieldNames(kPeopleDef, names));
    EXPECT_EQ(names.lines(), kPeopleDef.fieldNames());
    ASSERT_TRUE(CheckAddIndexes(dbObj().main(), kImTblDef));
    // A table without defined indexes is a success, so callers can pass each definition without
    // asking first.
    ASSERT_TRUE(CheckAddIndexes(dbObj().main(), kPeopleDef));  // no indexes defined
    StringList indexes;
    sqGetIndexNames(dbObj().main(), "imTbl", indexes);
    EXPECT_EQ(indexes.lines(), QStringList{"ImageInd"});
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

// ---------------------------------------------------------------------------
// Failures: the first failing statement rolls the whole check back.

TEST_F(SchemaMaker, AFailingStatementRollsTheCheckBackWithItsMessage) {
    struct Case {
        const char* setup;
        const char* message;
    };
    // The cases fail at three different stages: making a table, adding a column and making an
    // index. The later the stage, the more finished work there is to undo.
    const Case cases[] = {
        // A view in the place of a table: CREATE TABLE fails after prTbl1 and Fixed were made.
        {"CREATE VIEW People AS SELECT 1 AS peID", "Exception: dbMaker.m, create table & fields"},
        // A key column cannot be added to an existing table.
        {"CREATE TABLE prTbl1 (Address VARCHAR(35))",
         "Exception: dbMaker.m, CheckAddMissingField, St = ALTER TABLE prTbl1 ADD pr1ID INTEGER PRIMARY KEY"},
        // Index names are unique in a file: ImageInd is taken by another table.
        {"CREATE TABLE other (x); CREATE INDEX ImageInd ON other (x)",
         "Exception: dbMaker.m, CheckAddIndex, Sql = CREATE INDEX \"ImageInd\" ON \"imTbl\" (\"prTbl1ID\" , "
         "\"ImagePos\")"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        // Each case gets a file of its own, bad1.qadb to bad3.qadb, so that nothing left by one
        // case can influence the next.
        const QString path = pf(QStringLiteral("bad%1.qadb").arg(++n));
        rawExec(path, c.setup);
        const QStringList before = masterRows(path);
        testMessages().clear();
        EXPECT_FALSE(dbCheckTablesAndIndexes(path));
        // The full list is compared: the first failure stops the check, and no further message may
        // follow it.
        EXPECT_EQ(testMessages().texts(), QStringList{c.message});
        // The wait display has to be switched off on the failing path too, or it would stay on the
        // screen.
        EXPECT_EQ(testMessages().waitCalls().last(), "pleaseWaitOff");
        dbObj().CloseMainConnection();
        // In the first case prTbl1 and Fixed had already been made when the view got in the way.
        // Equal rows show that they went with the rollback and that the user's own view is still
        // there.
        EXPECT_EQ(masterRows(path), before);
        EXPECT_EQ(rawOne(path, "PRAGMA integrity_check"), "ok");
    }
}

TEST_F(SchemaMaker, AnIncompleteFileOnAReadOnlyConnectionFails) {
    const QString path = makeSchemaDb();
    dbObj().CloseMainConnection();
    // One missing index is enough to force a write; tables and columns are complete, so the
    // failure comes at the index step.
    rawExec(path, "DROP INDEX mtIndex");
    const QStringList before = masterRows(path);
    // The connection is closed at this point, so the mark has to hold through the opening done by
    // the check itself.
    DM().MainConnection.setReadOnlyMarked(true);
    EXPECT_FALSE(dbCheckTablesAndIndexes(path));
    ASSERT_EQ(testMessages().texts().size(), 1);
    EXPECT_TRUE(testMessages().texts().first().startsWith("Exception: dbMaker.m, CheckAddIndex, Sql = CREATE "
                                                          "INDEX \"mtIndex\""));
    // The index is still missing and nothing else has changed.
    EXPECT_EQ(masterRows(path), before);
}

TEST_F(SchemaMaker, AFileThatIsNotADatabaseIsLeftAlone) {
    const QString path = pf("notes.qadb");
    // 200 lines of 36 characters give 7200 bytes. A file this long cannot pass for an empty one,
    // which SQLite would accept as a new database.
    writeBytes(path, QByteArray("These are my notes, not a database.\n").repeated(200));
    const QByteArray bytes = fileBytes(path);
    EXPECT_FALSE(dbCheckTablesAndIndexes(path));
    ASSERT_EQ(testMessages().texts().size(), 1);
    EXPECT_EQ(testMessages().texts().first(), QStringLiteral("The file \"%1\" is not a Quorvane Analyzer database.").arg(path));
    EXPECT_EQ(fileBytes(path), bytes);
    // Apart from the notes there must be no file in the folder, such as a journal or a copy made
    // during the attempt.
    EXPECT_EQ(filesUnder(folder()), QStringList{path});
    EXPECT_EQ(testMessages().waitCalls().last(), "pleaseWaitOff");
}

TEST_F(SchemaMaker, MissingFilesAndFolders) {
    // Without the create mode a missing file is an error and nothing is made.
    const QString missing = pf("sub/missing.qadb");
    // Called without a mode, so the default applies, and that one expects the file to exist. The
    // two lines below make sure that not even the folder was created on the way.
    EXPECT_FALSE(dbCheckTablesAndIndexes(missing));
    EXPECT_TRUE(filesUnder(folder()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pf("sub")));

    // The create mode makes the folders and the file.
    testMessages().clear();
    // The same path as above now succeeds, with the mode as the only difference.
    EXPECT_TRUE(dbCheckTablesAndIndexes(missing, DbOpenMode::CreateIfMissing));
    EXPECT_TRUE(testMessages().texts().isEmpty());
    dbObj().CloseMainConnection();
    // A file made in a new folder gets the same schema as the empty file that was completed above.
    EXPECT_EQ(sqliteCli(missing, ".schema"), goldenSchema());

    // A folder that cannot be made (a file stands in its place).
    QFile(pf("plain")).open(QIODevice::WriteOnly);
    testMessages().clear();
    // A plain file has the name that the folder would need, so creating the path fails before any
    // database is opened. The message names the folder with its closing slash, without the file
    // name.
    EXPECT_FALSE(dbCheckTablesAndIndexes(pf("plain/x/new.qadb"), DbOpenMode::CreateIfMissing));
    EXPECT_EQ(testMessages().texts(),
              QStringList{"dbCheckTablesAndIndexes, could not create directory \"" + pf("plain/x/") + "\""});
}

// ---------------------------------------------------------------------------
// Required tables

TEST_F(SchemaMaker, RequiredTableList) {
    StringList names;
    // An entry that is no schema table shows whether the list is emptied before it is filled.
    names.add("Other");
    dbLoadRequiredQATblNameSL(names, dbClearRequiredTblNameSL);
    // The names come out sorted without regard to case: imTbl stands between Fixed and Keywords,
    // where a sort by character code would put it after People.
    EXPECT_EQ(names.lines(),
              QStringList({"Agents", "Fixed", "imTbl", "Keywords", "mtTbl", "People", "prTbl1"}));
    EXPECT_TRUE(testMessages().texts().isEmpty());

    StringList kept;
    kept.add("Other");
    dbLoadRequiredQATblNameSL(kept, dbNotClearRequiredTblNameSL);
    // The seven schema tables and the entry that was kept.
    EXPECT_EQ(kept.count(), 8);
    EXPECT_TRUE(kept.contains("Other"));

    // A name already there stops the adding at that name.
    StringList dup;
    dup.add("mtTbl");
    dbLoadRequiredQATblNameSL(dup, dbNotClearRequiredTblNameSL);
    // prTbl1 and imTbl are added before mtTbl is met; the duplicate then ends the adding, so the
    // other four tables are missing. A caller that keeps the old entries must not have schema
    // names among them if it needs the full list.
    EXPECT_EQ(dup.lines(), QStringList({"imTbl", "mtTbl", "prTbl1"}));
    EXPECT_EQ(testMessages().texts(), QStringList{"dbLoadRequiredQATblNameSL, duplicate table name exists"});
}

TEST_F(SchemaMaker, RequiredTablesExist) {
    // Nothing is required, so the answer is true even before a database has been opened by this
    // test.
    EXPECT_TRUE(dbRequiredTablesExist(StringList()));
    const QString path = makeSchemaDb();
    StringList required;
    dbLoadRequiredQATblNameSL(required, dbClearRequiredTblNameSL);
    EXPECT_TRUE(dbRequiredTablesExist(required));
    // Spelling does not matter here, in line with SQLite, which ignores case in table names.
    EXPECT_TRUE(dbRequiredTablesExist(StringList{"PRTBL1", "fixed"}));
    // One missing name is enough for false, even though the other table exists.
    EXPECT_FALSE(dbRequiredTablesExist(StringList{"prTbl1", "Missing"}));
    // Dropped through the main connection, the one the check asks, so the next call has to look at
    // the present state and not at a list remembered from before.
    ASSERT_TRUE(dbObj().main().exec(SqlText("DROP TABLE Agents")));
    EXPECT_FALSE(dbRequiredTablesExist(required));
    EXPECT_TRUE(dbRequiredTablesExist(StringList()));
}
