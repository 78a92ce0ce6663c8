#pragma once
// Field access: the typed get/put family, memo fields as string lists, blob
// fields as bytes, files and pictures, and zipped blobs.
//
// Reading is forgiving: a field the row lacks gives the type's empty value and
// writing it does nothing, so older files with fewer columns stay readable.
// Reading never writes.

#include "common/text/string_list.h"
#include "common/text/text_limits.h"
#include "database/db_row.h"
#include "database/sqlite_db.h"

#include <QByteArray>
#include <QImage>
#include <QString>

enum TdbGetPut { dbGet, dbPut };

// dbGet needs a browsing row ("Error: Not Browse; " + label), dbPut a row in
// edit or insert ("Error: Not Edit/Insert; " + label); Information box, false.
bool dbCheckGetPutState(TdbGetPut direction, const DbRow& row, const QString& label);

// The family: with dbGet the variable is first set to its empty value, then
// read when the field exists; with dbPut the field is written when it exists.
void dbGetPutInt(TdbGetPut direction, FieldRow& row, const QString& field, int& value);
// A row key: read as an integer, never written (keys come from SQLite).
void dbGetPutID(TdbGetPut direction, FieldRow& row, const QString& field, int& value);
void dbGetPutStr(TdbGetPut direction, FieldRow& row, const QString& field, QString& value);
void dbGetPutBool(TdbGetPut direction, FieldRow& row, const QString& field, bool& value);
// A negative zero reads as 0.
void dbGetPutDbl(TdbGetPut direction, FieldRow& row, const QString& field, double& value);
// A date or date-time as a day number since 1899-12-30; a DATE column keeps
// the date only; 0 is stored as NULL.
void dbGetPutDateTime(TdbGetPut direction, FieldRow& row, const QString& field, double& dayNumber);
void dbGetPutMemoSL(TdbGetPut direction, FieldRow& row, const QString& field, StringList& list);

// ---------------------------------------------------------------------------
// Memo fields: UTF-8 text, a string list as its lines, each ended by a line feed.

// The one limit of a memo, counted by slMemoLength (common/text/text_limits.h):
// the import and the restore refuse a memo over it, the editors take no more;
// the reader and the writer never cut one, so what is shown is what is stored.
constexpr int kMemoMaxLength = slMaxMemoLength;

// The memo's text: a leading byte-order mark removed (the UTF-8 bytes, or
// U+00EF U+00BB U+00BF), read whole. A value that is not
// UTF-8 text reads as empty after "Error in Blob Field;FieldName = <field>;;
// The field was not read."; ok tells which.
QString dbReadMemoText(const FieldRow& row, const QString& field, bool* ok = nullptr);
// Clears the list, then dbReadMemoToSL.
void dbGetMemoSL(const FieldRow& row, const QString& field, StringList& list);
// Adds the memo's lines (slAddTextLines: split at line feeds, carriage
// returns dropped, a blank last line not added) without clearing the list.
void dbReadMemoToSL(const FieldRow& row, const QString& field, StringList& list);
// The field := the lines, each ended by a line feed. False when the row lacks the
// field or takes no writes.
bool dbPutMemoSL(FieldRow& row, const QString& field, const StringList& list);
// Appends lines to the memo; when the memo is empty, the list's leading blank
// lines are dropped first.
bool dbAppendSLToMemo(FieldRow& row, const QString& field, const StringList& list);
bool dbAppendTextToMemo(const QString& text, FieldRow& row, const QString& field);

// ---------------------------------------------------------------------------
// Blob fields: bytes. A blob of fewer than 3 bytes counts as empty.

int dbGetBlobFldSize(const FieldRow& row, const QString& field);
bool dbBlobIsEmpty(const FieldRow& row, const QString& field);
// The blob's bytes; empty when the blob counts as empty.
QByteArray dbGetBlob(const FieldRow& row, const QString& field);
// The field := the bytes (NULL for none). False when the row takes no writes.
bool dbPutBlob(FieldRow& row, const QString& field, const QByteArray& bytes);
// The file's bytes into the field (the row in edit or insert). A missing file
// clears the field; false. An unreadable file: one message, false.
bool dbWriteFileToBlob(DbRow& row, const QString& field, const QString& pathFile);
// The blob into a file (written whole or not at all); false for an empty blob.
bool dbReadFileFromBlob(const FieldRow& row, const QString& field, const QString& pathFile);

// Pictures: stored as JPEG bytes, decoded from memory. An empty or
// undecodable blob gives a null image and false.
bool dbReadImageFromBlob(const FieldRow& row, const QString& field, QImage& image);
// A null image clears the field.
bool dbWriteImageToBlob(FieldRow& row, const QString& field, const QImage& image);
// The picture of the row whose key field equals id, from a table of the main database.
bool dbReadImageFromTblByID(QImage& image, const QString& table, qint64 id, const QString& keyField,
                            const QString& blobField);

// A blob holding a ZIP archive: its main file (see database/zipped_blob.h).
bool dbUnzipBlob(const FieldRow& row, const QString& field, QString& mainName, QByteArray& mainBytes);
