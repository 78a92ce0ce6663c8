#pragma once
// Whole properties in the database: adding a property as a new row, finding a
// row by its key, deleting a property with its loan and picture rows, copying
// the loans and pictures of one property to another key, listing the
// properties at an address, and carrying changed data to the other properties
// at the same address (its copies).
//
// Every routine is one logical change in one transaction and returns whether
// it was made; a change over several rows is made for all of them or for none.
// Rows are found by key; addresses are bound values compared without regard
// to case (a blank address also matches a NULL one).

#include "common/text/string_list.h"
#include "database/db_row.h"
#include "database/sqlite_db.h"
#include "model/property.h"

#include <QList>
#include <QString>

class TAllObj;

// " SELECT * FROM imTbl WHERE prTbl1ID = <id> ORDER BY ImagePos" (key 0 also
// matches rows without a key).
SqlText GetImagesSqlForPropID(qint64 id);
// Loads into the prTbl1 buffer the first row (by key) whose Address equals
// the text, ignoring case; false (the buffer as it was) when there is none.
bool LocateAddress(DbRow& prTbl1, const QString& address);
// The same, passing over the row whose key is ownPr1ID: whether another
// property than the one being edited has the address (its own address typed
// in other capitals finds nothing). ownPr1ID 0 (a property not yet added)
// passes over nothing.
bool LocateAddressOfOtherProp(DbRow& prTbl1, const QString& address, qint64 ownPr1ID);

// Appends the bundle's property as a new prTbl1 row with every column and the
// stored results of the full-horizon projection; no loan row is written. The
// new key is returned in pr1ID and stored in the property's prID1. False
// (nothing written, the property as it was) when the connection is marked
// read-only, the property is marked unreadable or the post fails.
bool AddNewPropToDB(TAllObj& ao, SqliteDb& db, qint64& pr1ID);

// Loads the row with that key into the prTbl1 buffer. Key 0 or a key without
// a row gives false and leaves the buffer as it was.
bool LocatePr1ID(DbRow& prTbl1, qint64 pr1ID);

// Copies every loan row of the source property (on the source connection) to
// the new key on the target connection, read with the analysis type's rules
// (term check, buyer-only or seller-only values cleared); MtgNumber stays.
bool AddMortgagesToDbByPropID(SqliteDb& source, qint64 sourcePr1ID, SqliteDb& target, qint64 newPr1ID,
                              TcfAnalType analType);
// Copies every picture row of the source property to the new key: position,
// description and the picture's bytes as stored.
bool AddImagesToDbByPropID(SqliteDb& source, SqliteDb& target, qint64 sourcePr1ID, qint64 newPr1ID);

// Deletes the property the buffer stands on with its mtTbl and imTbl rows.
bool DeleteCurrentPropRows(DbRow& prTbl1);
// Deletes that property with its loans and pictures; false when no row has the key.
bool DeletePropByID(SqliteDb& db, qint64 pr1ID);
// Deletes every property at the address (ignoring case) with its loans and pictures.
bool DeletePropsWithAddress(SqliteDb& db, const QString& address);

// The keys of every property at the address, as texts, in key order. False
// (the list empty) when the table cannot be read.
bool ListPr1IDsForAddress(SqliteDb& db, const QString& address, StringList& list);
QList<qint64> Pr1IDsForAddress(SqliteDb& db, const QString& address);
// The key of the first property at the address as the grouped list shows it
// (by copy number, then key): the top item of its copies. 0 when none.
qint64 FirstPr1IDAtAddress(SqliteDb& db, const QString& address);

// Writes the data the copies at an address share (address, city, state and
// postal code, description, person, keyword, the two notes:
// PutSharedPropDataInTbl1) into every row at the address, the property's own
// among them; never an analysis type, so no row's loans need converting. The
// caller passes the address the property had before an edit.
// All rows or none: a failure shows "Exception: UpdateAllPropsMainPropDataForAddrInDB".
bool UpdateAllPropsMainPropDataForAddrInDB(SqliteDb& db, const QString& address, const TProperty& prop);
// Writes the property's other (physical) data into every other row at its
// own address. Failure: "Exception: UpdateAllPropsOtherPropDataForAddrInDB".
bool UpdateAllPropsOtherPropDataForAddrInDB(SqliteDb& db, const TProperty& prop);
// Gives every other property at the address copies of this property's
// pictures in place of its own.
bool CopyImagesToOtherPropsAtAddr(SqliteDb& db, const QString& address, qint64 pr1ID);
