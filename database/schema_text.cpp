#include "database/schema_text.h"

#include "common/text/text_prims.h"
#include "database/schema_maker.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <optional>

namespace {

using Kind = SqlSchemaToken::Kind;
using Tokens = QList<SqlSchemaToken>;

// As SQLite reads a text: every character beyond ASCII belongs to a name (a
// no-break space too), white space is ASCII's, and case is folded in ASCII
// only ("ſ" is no "s").
bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isSqlSpace(QChar c) { return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r')); }
bool isNameStart(QChar c) { return isAsciiLetter(c) || c == QLatin1Char('_') || c.unicode() >= 0x80; }
bool isNamePart(QChar c) { return isNameStart(c) || isAsciiDigit(c) || c == QLatin1Char('$'); }

// The text up to the closing character (a doubled one stands for itself,
// except inside [...]); i ends after the closing character.
QString quotedText(const QString& sql, qsizetype& i, QChar close) {
    const qsizetype n = sql.size();
    QString text;
    ++i;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == close) {
            if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                text += c;
                i += 2;
                continue;
            }
            ++i;
            return text;
        }
        text += c;
        ++i;
    }
    return text;
}

SqlSchemaToken nameToken(const QString& written, bool quoted) {
    return {Kind::Name, stUpperCase(written), written, quoted};
}

}  // namespace

QList<SqlSchemaToken> sqlSchemaTokens(const QString& sql) {
    Tokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (isSqlSpace(c)) {
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'')) {
            tokens << SqlSchemaToken{Kind::String, quotedText(sql, i, c), QString(), true};
        } else if ((c == QLatin1Char('x') || c == QLatin1Char('X')) && next == QLatin1Char('\'')) {
            ++i;
            const QString hex = quotedText(sql, i, QLatin1Char('\''));
            tokens << SqlSchemaToken{Kind::Blob, stUpperCase(hex), hex, true};
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            tokens << nameToken(quotedText(sql, i, c), true);
        } else if (c == QLatin1Char('[')) {
            tokens << nameToken(quotedText(sql, i, QLatin1Char(']')), true);
        } else if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < n && isNamePart(sql.at(i)))
                ++i;
            tokens << nameToken(sql.mid(start, i - start), false);
        } else if (isAsciiDigit(c) || (c == QLatin1Char('.') && isAsciiDigit(next))) {
            // Digits, a point, an exponent with its sign, hexadecimal digits.
            const qsizetype start = i;
            while (i < n) {
                const QChar d = sql.at(i);
                const bool sign = (d == QLatin1Char('+') || d == QLatin1Char('-')) && i > start &&
                                  (sql.at(i - 1) == QLatin1Char('e') || sql.at(i - 1) == QLatin1Char('E')) &&
                                  !sql.mid(start, 2).startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
                if (!(isNamePart(d) || d == QLatin1Char('.') || sign))
                    break;
                ++i;
            }
            const QString number = sql.mid(start, i - start);
            tokens << SqlSchemaToken{Kind::Number, stUpperCase(number), number, false};
        } else {
            tokens << SqlSchemaToken{Kind::Symbol, QString(c), QString(c), false};
            ++i;
        }
    }
    return tokens;
}

namespace {

bool isSymbol(const SqlSchemaToken& t, char c) { return t.kind == Kind::Symbol && t.text == QLatin1Char(c); }

// A CREATE TABLE text split into what comes before its column list, the
// parts of the list (split at its own commas) and what follows the list.
struct TableText {
    Tokens head;
    QList<Tokens> parts;
    Tokens tail;
};

std::optional<TableText> splitTableText(const QString& sql) {
    const Tokens tokens = sqlSchemaTokens(sql);
    TableText table;
    qsizetype i = 0;
    while (i < tokens.size() && !isSymbol(tokens.at(i), '('))
        table.head << tokens.at(i++);
    if (i == tokens.size())
        return std::nullopt;
    ++i;
    int depth = 0;
    Tokens part;
    for (; i < tokens.size(); ++i) {
        const SqlSchemaToken& t = tokens.at(i);
        if (isSymbol(t, '(')) {
            ++depth;
        } else if (isSymbol(t, ')')) {
            if (depth == 0)
                break;
            --depth;
        } else if (depth == 0 && isSymbol(t, ',')) {
            table.parts << part;
            part.clear();
            continue;
        }
        part << t;
    }
    if (i == tokens.size())
        return std::nullopt;  // the list never closes
    table.parts << part;
    table.tail = tokens.mid(i + 1);
    return table;
}

// A column's definition by its name in upper case: the words after the name.
using ColumnDefs = QHash<QString, Tokens>;

void addColumns(ColumnDefs& defs, const QString& sql) {
    if (const std::optional<TableText> table = splitTableText(sql))
        for (const Tokens& part : table->parts)
            if (!part.isEmpty())
                defs.insert(part.front().text, part.mid(1));
}

// The words a part of the list begins with when it is a rule of the table.
bool isTableRule(const SqlSchemaToken& first) {
    if (first.kind != Kind::Name || first.quoted)
        return first.kind != Kind::Name;
    static const char* const kWords[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
    for (const char* w : kWords)
        if (first.text == QLatin1String(w))
            return true;
    return false;
}

const dbFieldRecType kOlderPrTbl1Fields[] = {
    // up to 12.22: the down payment and closing costs before the loans held them
    dbBooleanField("UseDownPmtPct"),
    dbFloatField("DownPmtDollarsPct"),
    dbBooleanField("UseClosingCostsPct"),
    dbFloatField("ClosingCosts"),
    dbFloatField("Mtg2DollarPct"),
    // up to 12.23: the fix-and-flip loan before it became the first mortgage
    dbFloatField("ffLoanPctOfMarketPrice"),
    dbFloatField("ffLoanInterestRate"),
    dbFloatField("ffLoanAmortYears"),
    dbFloatField("ffLoanPointsPct"),
    dbMemoField("ffAdditionalPurchaseFees"),
};

}  // namespace

std::span<const dbFieldRecType> dbOlderPrTbl1Fields() { return kOlderPrTbl1Fields; }

bool dbColumnCanBeAdded(const dbFieldRecType& field) {
    // The words the open's ALTER TABLE ... ADD gives the column (dbAddFieldSqlStr).
    const Tokens words = sqlSchemaTokens(FieldTypeAndLenToSqlStr(field.FieldType, field.SFieldType, field.FieldLength));
    auto word = [&](qsizetype i, const char* w) {
        return i < words.size() && words.at(i).kind == Kind::Name && !words.at(i).quoted &&
               words.at(i).text == QLatin1String(w);
    };
    bool notNull = false, references = false, stored = false;
    std::optional<SqlSchemaToken> byDefault;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (word(i, "PRIMARY") || word(i, "UNIQUE"))
            return false;
        if (word(i, "NOT") && word(i + 1, "NULL"))
            notNull = true;
        references = references || word(i, "REFERENCES");
        stored = stored || word(i, "STORED");
        if (word(i, "DEFAULT")) {
            if (i + 1 >= words.size())
                return false;
            byDefault = words.at(i + 1);
        }
    }
    if (stored)
        return false;
    const bool nullDefault =
        !byDefault || (byDefault->kind == Kind::Name && !byDefault->quoted && byDefault->text == QLatin1String("NULL"));
    if (byDefault) {
        // Only a constant: no expression, no time of the change.
        if (isSymbol(*byDefault, '('))
            return false;
        if (byDefault->kind == Kind::Name && !byDefault->quoted &&
            byDefault->text.startsWith(QLatin1String("CURRENT_")))
            return false;
    }
    return !(notNull && nullDefault) && !(references && !nullDefault);
}

QStringList dbTableDefinitionDifferences(const TdbTableDef& def, const QString& fileSql,
                                         const QList<DbIndexText>& indexes, const QString& tableShown) {
    const QString own = dbCreateTableSqlStr(def);
    ColumnDefs columns;
    addColumns(columns, own);
    if (def.name().compare(kPrTbl1Def.name(), Qt::CaseInsensitive) == 0) {
        for (const dbFieldRecType& field : dbOlderPrTbl1Fields()) {
            const Tokens words = sqlSchemaTokens(FieldTypeAndLenToSqlStr(field.FieldType, field.SFieldType,
                                                                         field.FieldLength));
            columns.insert(stUpperCase(field.name()), words);
        }
    }
    const std::optional<TableText> mine = splitTableText(own);
    const std::optional<TableText> file = splitTableText(fileSql);
    const QString ruleOfItsOwn = QStringLiteral("a rule of its own in the table %1").arg(tableShown);
    if (!mine || !file || file->head != mine->head || file->tail != mine->tail)
        return {ruleOfItsOwn};
    QStringList found;
    QSet<QString> fileColumns;
    bool ruled = false;
    for (const Tokens& part : file->parts) {
        if (part.isEmpty() || isTableRule(part.front())) {
            if (!ruled)
                found << ruleOfItsOwn;
            ruled = true;
            continue;
        }
        const SqlSchemaToken& name = part.front();
        fileColumns.insert(name.text);
        const QString quotedName = QLatin1Char('"') + name.written + QLatin1Char('"');
        const auto it = columns.constFind(name.text);
        if (it == columns.constEnd())
            found << QStringLiteral("the column %1 in the table %2").arg(quotedName, tableShown);
        else if (part.mid(1) != it.value())
            found << QStringLiteral("the column %1 of another definition in the table %2").arg(quotedName, tableShown);
    }
    // A column the file lacks is added by the open, which can add it only
    // as ALTER TABLE can, and only to a table none of whose indexes names it
    // already: SQLite took such a name for a text when it built the index,
    // and the index no longer matches its rows once the column is there.
    for (const dbFieldRecType& field : def.FieldDefArr) {
        const QString upper = stUpperCase(field.name());
        if (fileColumns.contains(upper))
            continue;
        const QString missing = QStringLiteral("the table %1 without its column \"%2\"").arg(tableShown, field.name());
        if (!dbColumnCanBeAdded(field)) {
            found << missing;
            continue;
        }
        for (const DbIndexText& index : indexes) {
            const Tokens words = sqlSchemaTokens(index.sql);
            const qsizetype list = words.indexOf(SqlSchemaToken{Kind::Symbol, QStringLiteral("("), {}, false});
            const bool names =
                list >= 0 && std::any_of(words.begin() + list, words.end(), [&](const SqlSchemaToken& t) {
                    return t.kind == Kind::Name && t.text == upper;
                });
            if (names) {
                found << missing + QStringLiteral(" that the index \"%1\" names").arg(index.name);
                break;
            }
        }
    }
    return found;
}

bool dbIndexDefinitionIsOwn(const TdbTableDef& def, const dbIndexRecType& index, const QString& fileSql) {
    return sqlSchemaTokens(fileSql) == sqlSchemaTokens(dbCreateIndexSqlStr(def, index));
}
