/*
 * Both loaders share loadNames: each picks its pseudo-entry by the flag and passes on the table
 * and column to list.
 */
#include "database/sel_lists.h"

#include "database/db_obj.h"
#include "database/sql_builders.h"

namespace {

void loadNames(const QString& first, const QString& table, const QString& column, StringList& list) {
    list.clear();
    // Added before the connection is tested, so that every early return below still leaves this
    // entry.
    list.add(first);
    SqliteDb& db = dbObj().main();
    if (!db.isOpen())
        return;
    SqlStatement q;
    const SqlText sql(sqSelectClause({column}) + sqFromClause({table}) + sqOrderByClause({column}) +
                      QStringLiteral(" COLLATE NOCASE"));
    if (!sqOpenQueryOnConnection(db, q, sql))
        return;
    // The open has already stepped to the first row, so the loop reads before it advances.
    for (; !q.eof(); q.next())
        list.add(q.asStr(column));
}

}  // namespace

void LoadPersonSelList(int flag, StringList& list) {
    loadNames(flag == 1 ? kAllPeopleEntry : kNoPersonEntry, QStringLiteral("People"), QStringLiteral("peName"), list);
}

void LoadKeywordSelList(int flag, StringList& list) {
    loadNames(flag == 1 ? kAllKeywordsEntry : kNoKeywordEntry, QStringLiteral("Keywords"), QStringLiteral("kyKeyword"),
              list);
}
