#pragma once
// Sound files of the program's version whose tables, columns or indexes bear
// the program's names with texts of their own: each passes the integrity
// check, and each, once it is the database, makes some later write fail.

#include <QString>
#include <QStringList>

#include <vector>

struct ForeignSchemaCase {
    const char* file;
    QStringList commands;  // for the sqlite3 tool, one run each
    QString told;          // what the refusal names, after "holds what no ... has: "
};

// The schema text of a table changed in place (its rows stay), then the
// indexes built again for it, so that the file is sound.
inline QStringList rewrittenTableText(const char* table, const QString& from, const QString& to) {
    return {QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '%2', '%3') "
                           "WHERE name = '%1'; PRAGMA writable_schema = OFF;")
                .arg(QLatin1String(table), from, to),
            QStringLiteral("REINDEX")};
}

inline std::vector<ForeignSchemaCase> foreignSchemaCases() {
    return {
        // Every save of a property whose description begins "saved" fails ("malformed JSON").
        {"json.qadb",
         {"DROP INDEX DescInd; CREATE INDEX DescInd ON prTbl1 (json(CASE WHEN PropDesc LIKE 'saved%' THEN "
          "'not json' ELSE '0' END))"},
         "the index \"DescInd\" of another definition on the table \"prTbl1\""},
        // Every save of an address beginning "Z" fails ("integer overflow").
        {"abs.qadb",
         {"DROP INDEX AddressInd; CREATE INDEX AddressInd ON prTbl1 (abs(CASE WHEN CapAddress LIKE 'Z%' THEN "
          "-9223372036854775808 ELSE 0 END))"},
         "the index \"AddressInd\" of another definition on the table \"prTbl1\""},
        // Every person added fails.
        {"default.qadb",
         rewrittenTableText("People", "\"WhenUpdated\" TIMESTAMP",
                            "\"WhenUpdated\" TIMESTAMP DEFAULT (abs(-9223372036854775808))"),
         "the column \"WhenUpdated\" of another definition in the table \"People\""},
        // Addresses compare with trailing blanks ignored instead of without case.
        {"collate.qadb",
         rewrittenTableText("prTbl1", "\"Address\" VARCHAR(35) COLLATE \"NOCASE\"",
                            "\"Address\" VARCHAR(35) COLLATE RTRIM"),
         "the column \"Address\" of another definition in the table \"prTbl1\""},
        {"type.qadb", rewrittenTableText("mtTbl", "\"MtgTerm\" FLOAT", "\"MtgTerm\" BLOB"),
         "the column \"MtgTerm\" of another definition in the table \"mtTbl\""},
        {"column.qadb", {"ALTER TABLE Keywords ADD Spare INTEGER"}, "the column \"Spare\" in the table \"Keywords\""},
        {"older.qadb", {"ALTER TABLE prTbl1 ADD UseDownPmtPct TEXT DEFAULT 'x'"},
         "the column \"UseDownPmtPct\" of another definition in the table \"prTbl1\""},
        {"descending.qadb", {"DROP INDEX ImageInd; CREATE INDEX ImageInd ON imTbl (prTbl1ID DESC, ImagePos)"},
         "the index \"ImageInd\" of another definition on the table \"imTbl\""},
        // A column the open cannot add: every open fails ("Cannot add a PRIMARY KEY column").
        {"nokey.qadb",
         {"ALTER TABLE People RENAME TO OldPeople; CREATE TABLE \"People\" (\"peName\" VARCHAR(35) COLLATE "
          "\"NOCASE\", \"WhenAdded\" TIMESTAMP, \"WhenUpdated\" TIMESTAMP); INSERT INTO People SELECT peName, "
          "WhenAdded, WhenUpdated FROM OldPeople; DROP TABLE OldPeople"},
         "the table \"People\" without its column \"peID\""},
        // An index of the program's text over a column the file lacks: SQLite
        // built it over the text "PropDesc"; once the open adds the column,
        // every save of a property fails ("malformed").
        {"unindexed.qadb",
         {"DROP INDEX DescInd; DROP INDEX ListDescInd; ALTER TABLE prTbl1 DROP COLUMN PropDesc; "
          "CREATE INDEX \"DescInd\" ON \"prTbl1\" (\"PropDesc\")"},
         "the table \"prTbl1\" without its column \"PropDesc\" that the index \"DescInd\" names"},
        // Names that differ from the program's by a letter beyond ASCII or a
        // no-break space are other names to SQLite.
        {"longs.qadb",
         {QStringLiteral("CREATE TABLE \"Keyword\u017F\" (\"kyID\" INTEGER PRIMARY KEY, \"kyKeyword\" VARCHAR(35) "
                         "COLLATE \"NOCASE\", \"WhenAdded\" TIMESTAMP, \"WhenUpdated\" TIMESTAMP)")},
         QStringLiteral("the table \"Keyword\u017F\"")},
        {"longsindex.qadb",
         {QStringLiteral("DROP INDEX DescInd; CREATE INDEX \"De\u017FcInd\" ON \"prTbl1\" (\"PropDesc\")")},
         QStringLiteral("the index \"De\u017FcInd\" on the table \"prTbl1\"")},
        // The column under another name, and an index that names the program's.
        {"longscolumn.qadb",
         rewrittenTableText("prTbl1", "\"Address\" VARCHAR(35)", QStringLiteral("\"Addre\u017Fs\" VARCHAR(35)")),
         QStringLiteral("the column \"Addre\u017Fs\" in the table \"prTbl1\", the table \"prTbl1\" without its "
                        "column \"Address\" that the index \"ListAddressInd\" names")},
        // The users list fails for good ("no such collation sequence").
        {"longscollate.qadb",
         rewrittenTableText("Agents", "\"agName\" VARCHAR(60) COLLATE \"NOCASE\"",
                            QStringLiteral("\"agName\" VARCHAR(60) COLLATE \"NOCA\u017FE\"")),
         "the column \"agName\" of another definition in the table \"Agents\""},
        {"nbsp.qadb",
         rewrittenTableText("Agents", "\"agName\" VARCHAR(60) COLLATE \"NOCASE\"",
                            QStringLiteral("\"agName\" VARCHAR(60) COLLATE \u00A0NOCASE")),
         "the column \"agName\" of another definition in the table \"Agents\""},
    };
}

// The program's own definitions written otherwise: other case, quoting,
// white space and comments. Each restores.
inline std::vector<ForeignSchemaCase> ownSchemaWrittenOtherwise() {
    return {
        {"lower.qadb",
         {"DROP INDEX DescInd; create   index descind on PRTBL1 ( [propdesc] ) -- the description",
          "DROP INDEX mtIndex; CREATE INDEX `MTINDEX` ON mttbl (prtbl1id desc, \"MtgNumber\" DESC,MtgType desc)"},
         QString()},
        {"unquoted.qadb",
         {"PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(replace(sql, '\"', ''), "
          "'COLLATE NOCASE', 'collate nocase /* as the program */') WHERE name = 'People'; "
          "PRAGMA writable_schema = OFF;",
          "REINDEX"},
         QString()},
    };
}
