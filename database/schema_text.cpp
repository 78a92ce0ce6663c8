#include "database/schema_text.h"

#include "database/schema_maker.h"

#include <QHash>

#include <optional>

namespace {

using Kind = SqlSchemaToken::Kind;
using Tokens = QList<SqlSchemaToken>;

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80; }
bool isNamePart(QChar c) { return isNameStart(c) || c.isDigit() || c == QLatin1Char('$'); }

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
    return {Kind::Name, written.toUpper(), written, quoted};
}

}  // namespace

QList<SqlSchemaToken> sqlSchemaTokens(const QString& sql) {
    Tokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c.isSpace()) {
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
            tokens << SqlSchemaToken{Kind::Blob, hex.toUpper(), hex, true};
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            tokens << nameToken(quotedText(sql, i, c), true);
        } else if (c == QLatin1Char('[')) {
            tokens << nameToken(quotedText(sql, i, QLatin1Char(']')), true);
        } else if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < n && isNamePart(sql.at(i)))
                ++i;
            tokens << nameToken(sql.mid(start, i - start), false);
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            // Digits, a point, an exponent with its sign, hexadecimal digits.
            const qsizetype start = i;
            while (i < n) {
                const QChar d = sql.at(i);
                const bool sign = (d == QLatin1Char('+') || d == QLatin1Char('-')) && i > start &&
                                  (sql.at(i - 1) == QLatin1Char('e') || sql.at(i - 1) == QLatin1Char('E')) &&
                                  !sql.mid(start, 2).startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
                if (!(d.isLetterOrNumber() || d == QLatin1Char('.') || d == QLatin1Char('_') || sign))
                    break;
                ++i;
            }
            const QString number = sql.mid(start, i - start);
            tokens << SqlSchemaToken{Kind::Number, number.toUpper(), number, false};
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

QStringList dbTableDefinitionDifferences(const TdbTableDef& def, const QString& fileSql, const QString& tableShown) {
    const QString own = dbCreateTableSqlStr(def);
    ColumnDefs columns;
    addColumns(columns, own);
    if (def.name().compare(kPrTbl1Def.name(), Qt::CaseInsensitive) == 0) {
        for (const dbFieldRecType& field : dbOlderPrTbl1Fields()) {
            const Tokens words = sqlSchemaTokens(FieldTypeAndLenToSqlStr(field.FieldType, field.SFieldType,
                                                                         field.FieldLength));
            columns.insert(field.name().toUpper(), words);
        }
    }
    const std::optional<TableText> mine = splitTableText(own);
    const std::optional<TableText> file = splitTableText(fileSql);
    const QString ruleOfItsOwn = QStringLiteral("a rule of its own in the table %1").arg(tableShown);
    if (!mine || !file || file->head != mine->head || file->tail != mine->tail)
        return {ruleOfItsOwn};
    QStringList found;
    bool ruled = false;
    for (const Tokens& part : file->parts) {
        if (part.isEmpty() || isTableRule(part.front())) {
            if (!ruled)
                found << ruleOfItsOwn;
            ruled = true;
            continue;
        }
        const SqlSchemaToken& name = part.front();
        const QString quotedName = QLatin1Char('"') + name.written + QLatin1Char('"');
        const auto it = columns.constFind(name.text);
        if (it == columns.constEnd())
            found << QStringLiteral("the column %1 in the table %2").arg(quotedName, tableShown);
        else if (part.mid(1) != it.value())
            found << QStringLiteral("the column %1 of another definition in the table %2").arg(quotedName, tableShown);
    }
    return found;
}

bool dbIndexDefinitionIsOwn(const TdbTableDef& def, const dbIndexRecType& index, const QString& fileSql) {
    return sqlSchemaTokens(fileSql) == sqlSchemaTokens(dbCreateIndexSqlStr(def, index));
}
