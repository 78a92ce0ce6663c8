#pragma once

#include "database/sqlite_db.h"

#include <QString>

// A PRAGMA of the connection (cache_size, temp_store) set for the life of the
// scope and set back after.
class SqlPragmaScope {
public:
    SqlPragmaScope(SqliteDb& db, const char* name, qint64 value) : m_db(db), m_name(QString::fromLatin1(name)) {
        SqlStatement q(db, SqlText(QStringLiteral("PRAGMA ") + m_name));
        if (!q.next())
            return;
        m_old = q.asInt64(m_name);
        q.finalize();
        m_set = db.exec(SqlText(QStringLiteral("PRAGMA %1 = %2").arg(m_name).arg(value)));
    }
    ~SqlPragmaScope() {
        if (m_set)
            m_db.exec(SqlText(QStringLiteral("PRAGMA %1 = %2").arg(m_name).arg(m_old)));
    }
    SqlPragmaScope(const SqlPragmaScope&) = delete;
    SqlPragmaScope& operator=(const SqlPragmaScope&) = delete;

private:
    SqliteDb& m_db;
    QString m_name;
    qint64 m_old = 0;
    bool m_set = false;
};
