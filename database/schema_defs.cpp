#include "database/schema_defs.h"

#include "database/db_row.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Compile-time checks of the definitions. Each failing check names what is
// wrong; nothing of this runs in the program.

constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// Names are written into SQL unquoted by the column adder, so they hold only
// letters, digits and "_" and begin with a letter.
constexpr bool isPlainIdentifier(std::string_view name, int maxLen) {
    if (name.empty() || int(name.size()) > maxLen)
        return false;
    if (!((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

constexpr bool hasColumn(const TdbTableDef& def, std::string_view name) {
    for (const dbFieldRecType& f : def.FieldDefArr)
        if (equalIgnoringCase(f.FieldName, name))
            return true;
    return false;
}

constexpr bool hasDateTimeColumn(const TdbTableDef& def, std::string_view name) {
    for (const dbFieldRecType& f : def.FieldDefArr)
        if (equalIgnoringCase(f.FieldName, name))
            return f.FieldType == ftDateTime;
    return false;
}

constexpr bool columnIsConsistent(const dbFieldRecType& f, bool isFirst) {
    if (!isPlainIdentifier(f.FieldName, dbMaxFldNameLen))
        return false;
    // The key is the first column and only the first.
    if ((f.SFieldType == dbAutoIncField) != isFirst)
        return false;
    if (f.SFieldType == dbAutoIncField && f.FieldType != ftInteger)
        return false;
    const bool text = f.FieldType == ftString;
    if (text != (f.SFieldType == dbVarCharField || f.SFieldType == dbCharField))
        return false;
    if (text ? f.FieldLength == 0 : f.FieldLength != 0)
        return false;
    return f.Nullable == (f.FieldType == ftBlob || f.FieldType == ftMemo);
}

constexpr bool columnsAreValid(const TdbTableDef& def) {
    if (def.FieldNum() < 1 || def.FieldNum() > dbMaxNumFields)
        return false;
    for (int i = 0; i < def.FieldNum(); ++i) {
        if (!columnIsConsistent(def.FieldDefArr[size_t(i)], i == 0))
            return false;
        for (int j = 0; j < i; ++j)
            if (equalIgnoringCase(def.FieldDefArr[size_t(i)].FieldName, def.FieldDefArr[size_t(j)].FieldName))
                return false;
    }
    return hasDateTimeColumn(def, "WhenAdded") && hasDateTimeColumn(def, "WhenUpdated");
}

constexpr bool isNumber(std::string_view word) {
    if (word.empty())
        return false;
    for (char c : word)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// An index expression: words separated by single blanks, each a column of the
// table, a whole number or one of the words of a CASE expression.
constexpr bool isIndexExpression(const TdbTableDef& def, std::string_view expr) {
    if (expr.empty())
        return false;
    size_t start = 0;
    while (start <= expr.size()) {
        size_t end = expr.find(' ', start);
        if (end == std::string_view::npos)
            end = expr.size();
        const std::string_view word = expr.substr(start, end - start);
        const bool keyword = word == "CASE" || word == "WHEN" || word == "THEN" || word == "ELSE" || word == "END";
        if (!keyword && !isNumber(word) && !(isPlainIdentifier(word, dbMaxFldNameLen) && hasColumn(def, word)))
            return false;
        start = end + 1;
    }
    return true;
}

// Every column of an index list exists in the table (with ixExpression a part
// may be an expression over them); the list is not empty.
constexpr bool indexColumnsExist(const TdbTableDef& def, std::string_view fields, bool expressions) {
    if (fields.empty() || int(fields.size()) > dbMaxIdxFieldsLen)
        return false;
    size_t start = 0;
    while (start <= fields.size()) {
        size_t end = fields.find(';', start);
        if (end == std::string_view::npos)
            end = fields.size();
        const std::string_view part = fields.substr(start, end - start);
        if (!hasColumn(def, part) && !(expressions && isIndexExpression(def, part)))
            return false;
        start = end + 1;
    }
    return true;
}

constexpr bool indexesAreValid(const TdbTableDef& def) {
    if (def.IndexNum() > dbMaxNumIndexes)
        return false;
    for (const dbIndexRecType& ix : def.IndexDefArr) {
        const bool expressions = ix.IndexOptions == (ixExpression | ixCaseInsensitive);
        if (!isPlainIdentifier(ix.IndexName, dbMaxIdxNameLen) ||
            !indexColumnsExist(def, ix.IndexFields, expressions))
            return false;
        if (ix.IndexOptions != ixCaseInsensitive && ix.IndexOptions != (ixDescending | ixCaseInsensitive) &&
            !expressions)
            return false;
    }
    return true;
}

constexpr bool tableIsValid(const TdbTableDef& def) {
    return isPlainIdentifier(def.TableName, dbMaxTblNameLen) && columnsAreValid(def) && indexesAreValid(def);
}

// Table names and index names are each unique in a database file.
constexpr bool namesAreUniqueAcrossTables() {
    // By position: comparing addresses of different objects is not a constant expression everywhere.
    constexpr size_t n = std::size(kSchemaTables);
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a; b < n; ++b) {
            const TdbTableDef& ta = *kSchemaTables[a];
            const TdbTableDef& tb = *kSchemaTables[b];
            if (a != b && equalIgnoringCase(ta.TableName, tb.TableName))
                return false;
            for (size_t x = 0; x < ta.IndexDefArr.size(); ++x)
                for (size_t y = a == b ? x + 1 : 0; y < tb.IndexDefArr.size(); ++y)
                    if (equalIgnoringCase(ta.IndexDefArr[x].IndexName, tb.IndexDefArr[y].IndexName))
                        return false;
        }
    return true;
}

static_assert(tableIsValid(kPrTbl1Def), "prTbl1: a column or index definition is invalid");
static_assert(tableIsValid(kMtTblDef), "mtTbl: a column or index definition is invalid");
static_assert(tableIsValid(kImTblDef), "imTbl: a column or index definition is invalid");
static_assert(tableIsValid(kPeopleDef), "People: a column definition is invalid");
static_assert(tableIsValid(kKeywordsDef), "Keywords: a column definition is invalid");
static_assert(tableIsValid(kAgentsDef), "Agents: a column definition is invalid");
static_assert(tableIsValid(kFixedDef), "Fixed: a column definition is invalid");
static_assert(namesAreUniqueAcrossTables(), "two tables or two indexes share a name");

static_assert(kPrTbl1Def.FieldNum() == 138 && kMtTblDef.FieldNum() == 51 && kImTblDef.FieldNum() == 7 &&
                  kPeopleDef.FieldNum() == 4 && kKeywordsDef.FieldNum() == 4 && kAgentsDef.FieldNum() == 29 &&
                  kFixedDef.FieldNum() == 5,
              "a table has lost or gained a column");
static_assert(kPrTbl1Def.IndexNum() + kMtTblDef.IndexNum() + kImTblDef.IndexNum() == 21,
              "the schema has ten indexes and the property list's eleven");

}  // namespace

// ---------------------------------------------------------------------------

QStringList TdbTableDef::fieldNames() const {
    QStringList names;
    names.reserve(FieldNum());
    for (const dbFieldRecType& f : FieldDefArr)
        names << f.name();
    return names;
}

const dbFieldRecType* TdbTableDef::findField(const QString& name) const {
    for (const dbFieldRecType& f : FieldDefArr)
        if (f.name().compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const TdbTableDef* dbFindTableDef(const QString& tableName) {
    for (const TdbTableDef* def : kSchemaTables)
        if (def->name().compare(tableName, Qt::CaseInsensitive) == 0)
            return def;
    return nullptr;
}

namespace {

// The table name and column list of a definition, made once per definition
// (the definitions are constant tables): the same shared list each time lets
// the row buffer find its kept layout at once.
struct SchemaNames {
    std::vector<std::string_view> fields;  // what the list was made from
    QString table;
    QStringList names;
};

const SchemaNames& schemaNamesOf(const TdbTableDef& def) {
    static thread_local QHash<const void*, SchemaNames> kept;
    SchemaNames& n = kept[def.FieldDefArr.data()];
    const bool same = n.table == QLatin1String(def.TableName.data(), qsizetype(def.TableName.size())) &&
                      std::equal(n.fields.begin(), n.fields.end(), def.FieldDefArr.begin(), def.FieldDefArr.end(),
                                 [](std::string_view a, const dbFieldRecType& f) { return a == f.FieldName; });
    if (!same) {
        n.fields.clear();
        for (const dbFieldRecType& f : def.FieldDefArr)
            n.fields.push_back(f.FieldName);
        n.table = def.name();
        n.names = def.fieldNames();
    }
    return n;
}

}  // namespace

bool dbOpenSchemaTable(SqliteDb& connection, DbRow& row, const TdbTableDef& def) {
    const SchemaNames& n = schemaNamesOf(def);
    return row.open(connection, n.table, n.names);
}
