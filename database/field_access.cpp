/*
 * Moves values between the columns of a row and plain variables, line lists, byte arrays, files
 * and pictures. The dbGetPut functions serve both ways, the direction choosing read or write, so
 * one list of calls can load a record or store it. Memo appends read the old text, join the new
 * lines and put the whole back. Pictures and archives go through the byte functions, which share
 * one rule for what counts as an empty blob.
 */
#include "database/field_access.h"

#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/picture/picture_decode.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"
#include "database/db_obj.h"
#include "database/sql_builders.h"
#include "database/zipped_blob.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

// Reading is allowed only in Browse, so a row being edited is refused for a get; writing needs
// Edit or Insert. The label tells the user which caller was stopped.
bool dbCheckGetPutState(TdbGetPut direction, const DbRow& row, const QString& label) {
    if (direction == dbGet) {
        if (row.state() == DsState::Browse)
            return true;
        viInfo(QStringLiteral("Error: Not Browse; ") + label);
        return false;
    }
    if (direction == dbPut) {
        if (row.state() == DsState::Edit || row.state() == DsState::Insert)
            return true;
        viInfo(QStringLiteral("Error: Not Edit/Insert; ") + label);
        return false;
    }
    // A direction that is neither get nor put is refused without a message.
    return false;
}

// ---------------------------------------------------------------------------
// The family

void dbGetPutInt(TdbGetPut direction, FieldRow& row, const QString& field, int& value) {
    // A negative index means the row has no such column: a get then gives 0 and a put is passed
    // over silently. The doctor's ColumnCollector adds an unknown name during this lookup, so
    // there a put always finds a place.
    const int i = row.fieldIndex(field);
    if (direction == dbGet) {
        value = i < 0 ? 0 : sqlToInt(row.fieldValue(i));
    } else if (i >= 0) {
        row.setFieldValue(i, SqlValue(value));
    }
}

// A put does nothing, so a field list run in both directions loads the key but never writes it
// back over the column.
void dbGetPutID(TdbGetPut direction, FieldRow& row, const QString& field, int& value) {
    if (direction == dbGet)
        dbGetPutInt(dbGet, row, field, value);
}

void dbGetPutStr(TdbGetPut direction, FieldRow& row, const QString& field, QString& value) {
    const int i = row.fieldIndex(field);
    if (direction == dbGet) {
        value = i < 0 ? QString() : sqlToText(row.fieldValue(i));
    } else if (i >= 0) {
        row.setFieldValue(i, SqlValue(value));
    }
}

void dbGetPutBool(TdbGetPut direction, FieldRow& row, const QString& field, bool& value) {
    const int i = row.fieldIndex(field);
    if (direction == dbGet) {
        value = i >= 0 && sqlToBool(row.fieldValue(i));
    } else if (i >= 0) {
        row.setFieldValue(i, sqlFromBool(value));
    }
}

void dbGetPutDbl(TdbGetPut direction, FieldRow& row, const QString& field, double& value) {
    const int i = row.fieldIndex(field);
    if (direction == dbGet) {
        value = i < 0 ? 0.0 : sqlToDouble(row.fieldValue(i));
    } else if (i >= 0) {
        // Negative zero compares equal to 0.0, so -0.0 is stored as plain 0.0; other values pass
        // unchanged.
        row.setFieldValue(i, SqlValue(value == 0.0 ? 0.0 : value));
    }
}

void dbGetPutDateTime(TdbGetPut direction, FieldRow& row, const QString& field, double& dayNumber) {
    const int i = row.fieldIndex(field);
    if (direction == dbGet) {
        dayNumber = i < 0 ? 0.0 : sqlToDayNumber(row.fieldValue(i));
    } else if (i >= 0) {
        // The column, not the caller, decides whether the value is written as a date only.
        row.setFieldValue(i, sqlFromDayNumber(dayNumber, row.fieldIsDateOnly(i)));
    }
}

void dbGetPutMemoSL(TdbGetPut direction, FieldRow& row, const QString& field, StringList& list) {
    if (direction == dbGet) {
        // Cleared before the column is looked for, so a missing one leaves an empty list, not the
        // lines of an earlier record.
        list.clear();
        if (row.hasField(field))
            dbGetMemoSL(row, field, list);
    } else if (row.hasField(field)) {
        dbPutMemoSL(row, field, list);
    }
}

// ---------------------------------------------------------------------------
// Memos

namespace {

void showFieldNotRead(const QString& field) {
    viInfo(QStringLiteral("Error in Blob Field;FieldName = ") + field + QStringLiteral(";;The field was not read."));
}

}  // namespace

// A blob is decoded as UTF-8, other values are converted by sqlToText. Bytes that are not valid
// UTF-8 show a message and give an empty text, so only ok tells a failed read from an empty memo.
QString dbReadMemoText(const FieldRow& row, const QString& field, bool* ok) {
    if (ok)
        *ok = true;
    const SqlValue v = row.value(field);
    QString text;
    if (v.type() == SqlValue::Type::Blob) {
        QStringDecoder decode(QStringDecoder::Utf8);
        text = decode(v.bytes());
        if (decode.hasError()) {
            showFieldNotRead(field);
            if (ok)
                *ok = false;
            return QString();
        }
    } else {
        text = sqlToText(v);
    }
    // Removes a byte order mark, which would otherwise stick to the first line. It is one
    // character when decoded properly, or three when its UTF-8 bytes EF BB BF were each taken as a
    // character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("\u00EF\u00BB\u00BF")))
        text.remove(0, 3);
    return text;
}

void dbGetMemoSL(const FieldRow& row, const QString& field, StringList& list) {
    list.clear();
    dbReadMemoToSL(row, field, list);
}

// Adds to what the list already holds; dbGetMemoSL is the variant that clears first. A blank memo
// adds no lines.
void dbReadMemoToSL(const FieldRow& row, const QString& field, StringList& list) {
    const QString text = dbReadMemoText(row, field);
    if (!stBlank(text))
        slAddTextLines(text, list);
}

bool dbPutMemoSL(FieldRow& row, const QString& field, const StringList& list) {
    const int i = row.fieldIndex(field);
    return i >= 0 && row.setFieldValue(i, SqlValue(list.text()));
}

bool dbAppendSLToMemo(FieldRow& row, const QString& field, const StringList& list) {
    StringList all;
    dbReadMemoToSL(row, field, all);
    // A copy, since leading blank lines are dropped when the memo is still empty: adding "" and
    // "a" to nothing stores "a", but after "x" the blank line stays as a separator.
    StringList add = list;
    if (all.isEmpty())
        slDeleteLeadingBlankLines(add);
    all.append(add.lines());
    return dbPutMemoSL(row, field, all);
}

bool dbAppendTextToMemo(const QString& text, FieldRow& row, const QString& field) {
    return dbAppendSLToMemo(row, field, StringList{text});
}

// ---------------------------------------------------------------------------
// Blobs

int dbGetBlobFldSize(const FieldRow& row, const QString& field) {
    const SqlValue v = row.value(field);
    if (v.isNull())
        return 0;
    return int(sqlToBytes(v).size());
}

bool dbBlobIsEmpty(const FieldRow& row, const QString& field) {
    // Fewer than 3 bytes counts as empty: a stored blob of 2 bytes is read back by dbGetBlob as
    // nothing, one of 3 bytes is returned whole.
    return !row.hasField(field) || dbGetBlobFldSize(row, field) < 3;
}

QByteArray dbGetBlob(const FieldRow& row, const QString& field) {
    if (dbBlobIsEmpty(row, field))
        return QByteArray();
    return sqlToBytes(row.value(field));
}

bool dbPutBlob(FieldRow& row, const QString& field, const QByteArray& bytes) {
    const int i = row.fieldIndex(field);
    // No bytes are stored as NULL, not as a blob of length zero; callers clear a column this way.
    return i >= 0 && row.setFieldValue(i, bytes.isEmpty() ? SqlValue() : SqlValue::blob(bytes));
}

bool dbWriteFileToBlob(DbRow& row, const QString& field, const QString& pathFile) {
    if (!dbCheckGetPutState(dbPut, row, QStringLiteral("dbWriteFileToBlob")))
        return false;
    // An empty path or a missing file clears the column and still gives false, so false does not
    // mean the row is unchanged. The read failures further down leave the column as it was.
    if (pathFile.isEmpty() || !QFileInfo(pathFile).isFile()) {
        dbPutBlob(row, field, QByteArray());
        return false;
    }
    QFile f(pathFile);
    if (!f.open(QIODevice::ReadOnly)) {
        viErrorMsg(QStringLiteral("dbWriteFileToBlob, can't read ") + pathFile);
        return false;
    }
    const QByteArray bytes = f.readAll();
    // readAll returns whatever it got before an error, so without this test a file cut short would
    // be stored as if complete.
    if (f.error() != QFileDevice::NoError) {
        viErrorMsg(QStringLiteral("dbWriteFileToBlob, can't read ") + pathFile);
        return false;
    }
    return dbPutBlob(row, field, bytes);
}

bool dbReadFileFromBlob(const FieldRow& row, const QString& field, const QString& pathFile) {
    if (dbBlobIsEmpty(row, field))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves an existing file intact.
    QSaveFile f(pathFile);
    const QByteArray bytes = sqlToBytes(row.value(field));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        viErrorMsg(QStringLiteral("dbReadFileFromBlob, can't write ") + pathFile);
        return false;
    }
    return true;
}

bool dbReadImageFromBlob(const FieldRow& row, const QString& field, QImage& image) {
    // Emptied first, so that a false result never leaves the caller with the previous picture.
    image = QImage();
    const QByteArray bytes = dbGetBlob(row, field);
    if (bytes.isEmpty())
        return false;
    // A raster picture whole and within the limits, as every picture from outside.
    return piDecodePicture(bytes, image);
}

bool dbWriteImageToBlob(FieldRow& row, const QString& field, const QImage& image) {
    if (image.isNull())
        return dbPutBlob(row, field, QByteArray());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is lossy and has no transparency, so a picture read and stored again is not bit for bit
    // the same. If encoding fails, the column keeps its old value.
    if (!image.save(&buffer, "JPG")) {
        viErrorMsg(QStringLiteral("dbWriteImageToBlob, the picture could not be stored as JPEG"));
        return false;
    }
    return dbPutBlob(row, field, bytes);
}

bool dbReadImageFromTblByID(QImage& image, const QString& table, qint64 id, const QString& keyField,
                            const QString& blobField) {
    image = QImage();
    // A row of its own, so the lookup does not move a row the caller is using.
    DbRow row;
    if (!tbOpenTable(dbObj().main(), row, table) || !dbLocateID(row, keyField, id))
        return false;
    return dbReadImageFromBlob(row, blobField, image);
}

// Both outputs are cleared first; a missing column or an empty blob then gives false without the
// archive reader being called.
bool dbUnzipBlob(const FieldRow& row, const QString& field, QString& mainName, QByteArray& mainBytes) {
    mainName.clear();
    mainBytes.clear();
    const QByteArray archive = dbGetBlob(row, field);
    return !archive.isEmpty() && zipReadMainFile(archive, mainName, mainBytes);
}
