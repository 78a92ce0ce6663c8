#pragma once
// The database object (dbObj) and the data module (DM) with the program's four
// connections, and opening and closing a connection.

#include "database/sqlite_db.h"

#include <QString>

// The data module: owns the four connections for the life of the program.
class TDM {
public:
    SqliteDb MainConnection;  // the open property database
    SqliteDb TempConnection;  // another database file (data-file export and import)
    SqliteDb HelpConnection;  // the help database
    SqliteDb PresConnection;  // a presentation database
};

TDM& DM();

// The database object: which connection is the main one and which the second.
class TdbObj {
public:
    QString DataProviderName = QStringLiteral("SQLite");
    SqliteDb* dbMainConnection = nullptr;
    SqliteDb* dbTempConnection = nullptr;
    bool dbQueryRunning = false;  // true while a query is opened or counted

    // Binds the object to two connections (the start binds it to DM's).
    void Initialize(SqliteDb& mainConnection, SqliteDb& tempConnection, const QString& providerName);
    bool OpenMainConnection(const QString& pathFile, DbOpenMode mode = DbOpenMode::OpenExisting);
    void CloseMainConnection();
    bool MainConnectionIsActive() const;

    SqliteDb& main() const { return *dbMainConnection; }
    SqliteDb& temp() const { return *dbTempConnection; }
};

// The one database object; starts bound to DM's main and temporary connections.
TdbObj& dbObj();
// Closes DM's connections and binds dbObj to them again (test fixtures).
void resetDbGlobals();

// Opens a connection on a database file (closing it first). OpenExisting never
// creates a file; CreateIfMissing (also creating the folder) is for the
// routines that make a new database. On failure the message of the failure is
// shown (dbOpenFailureText) and the connection stays closed.
bool dbOpenConnection(SqliteDb& connection, const QString& providerName, const QString& pathFile,
                      DbOpenMode mode = DbOpenMode::OpenExisting);
void dbCloseConnection(SqliteDb& connection);
// The message of a failed open, naming the path-file in full: a file that is
// no SQLite database at all (text, random bytes) "is not a Quorvane Analyzer
// database"; a database cut short or overwritten "is damaged and cannot be
// opened"; any other failure gives the engine's own words, one part a line
// ("dbOpenConnection, Exception", the class, the message, the path-file).
QString dbOpenFailureText(const QString& pathFile, int errorCode, const QString& errorText);
// "The file "<path-file>" is not a Quorvane Analyzer database."
QString dbNotProgramDatabaseText(const QString& pathFile);
