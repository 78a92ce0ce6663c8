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
