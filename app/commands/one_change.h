#pragma once
// One change of the main window's commands to the database: the work runs
// as one transaction with the messages of its steps held back. A failure
// (or an exception) rolls everything back and is told once: the first step's
// message, else the connection's reason, else the fallback text.

#include <QString>

#include <functional>

class SqliteDb;

bool RunOneChange(SqliteDb& db, const QString& fallback, const std::function<bool()>& work);
