#pragma once
// The one row of table Fixed in memory: the data version of the file and the
// program-wide option kept with the data. One global object (Fxd()); the rest
// of the program reads and writes the row only through it.
//
// Version texts compare as the integer of their digits: "12.30N" and "12.30"
// give 1230, a text without digits 0.

#include "database/field_access.h"

#include <QString>

class DbRow;
class SqliteDb;

// The digits of a version text as a number; 0 when there are none.
int dbVersionStrToInt(const QString& versionStr);

// The message on data of a version this program no longer reads (12.04 and
// lower): "Program Version: <v>;Data Version: <v>;;You must install and run
// ... V 12.17;before you can use ...;;Call Tech Support at <telephone> for
// help.". The start and a restore show it.
QString DataTooOldText(const QString& dataVerStr, const QString& telephone);

// True when a stored data-version text is a version this program can read or
// upgrade: digits with one point ("12.30"), from 12.05 on.
bool dbDataVersionIsReadable(const QString& dataVerStr);

class TFxd {
public:
    int fxID = 0;                       // the row's key (column fxID)
    QString fxDataVersionStr;           // "12.30" (column DataVersion)
    bool fxUseInitialInvestment = true; // returns measured against the initial investment
    double fxWhenAdded = 0;             // row stamps as day numbers
    double fxWhenUpdated = 0;

    TFxd() { Initialize(); }

    // Key 0, no version, the initial investment, no stamps.
    void Initialize();
    void Assign(const TFxd& other) { *this = other; }

    // Initialize, then the first row of Fixed of the main database (a table
    // without a row leaves the initial values). False when the table cannot
    // be opened.
    bool ReadFxdTbl();
    // The same on a given connection.
    bool ReadFxdTbl(SqliteDb& db);
    // Writes the object into the row of Fixed (appending the row when there is
    // none). False when the write failed.
    bool UpdateFixed();
    // Writes the program's data version ("12.30") when the stored version is
    // blank or lower; a newer stored version is kept (and read into the object).
    // True when the row holds at least the program's version afterwards.
    bool UpdateDataVersion();
    // The same on a given connection (inside its transaction when one is open).
    bool UpdateDataVersion(SqliteDb& db);
    int GetDataVersionInt() const { return dbVersionStrToInt(fxDataVersionStr); }

    // Moves the fields between the object and the current row of the table
    // (the key is read, never written: keys come from SQLite). False when the
    // row is in the wrong state for the direction.
    bool GetPutFixed(TdbGetPut direction, DbRow& table);
    bool GetFixed(DbRow& table) { return GetPutFixed(dbGet, table); }
    bool PutFixed(DbRow& table) { return GetPutFixed(dbPut, table); }
    // Appends a row holding the object; the object then holds the new key and
    // stamps.
    bool AddFixedRow(DbRow& table);
    // Writes the object over the current row, or appends one when the table
    // has none. The real status of the write.
    bool WriteFixedRow(DbRow& table);

    // The program version and the data version of the main database. A blank
    // data version is written once as the program's ("12.30"); when it still
    // reads blank (a read-only file, a failed write) the results are
    // (program version, 0, "") and false.
    bool GetPgmVerAndDataVer(int& pgmVerInt, int& dataVerInt, QString& dataVerStr);

    // The data version of another database file, opened read-only on a
    // connection of its own. The results are first set to (program version,
    // 0, ""); a file or table that cannot be opened shows
    // "GetDataVerStrFromDBPF, Could not open " + the file (or "... Could not
    // open table " + the table) and gives false.
    static bool GetDataVerStrFromDBPF(const QString& dbPF, const QString& tblName, const QString& fldName,
                                      int& pgmVerInt, int& dataVerInt, QString& dataVerStr);
};

// The one object of the program.
TFxd& Fxd();
// Fxd() back to its initial values (test fixtures).
void resetFxd();
