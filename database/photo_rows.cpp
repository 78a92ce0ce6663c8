/*
 * Writes a batch of photo changes for one property inside a single transaction. dbWritePhotoRows
 * passes each change to writeOne, which opens the table, finds the row if there should be one, and
 * inserts, edits or removes it; the first failure returns early and the transaction is rolled
 * back.
 */
#include "database/photo_rows.h"

#include "common/messages.h"
#include "database/db_row.h"
#include "database/field_access.h"
#include "database/schema_defs.h"
#include "database/sqlite_db.h"
#include "database/write_failure.h"

#include <cmath>

namespace {

const QString kLabel = QStringLiteral("Saving Photos");

// Loads the row of the property with the key; false when there is none.
bool findRow(DbRow& row, qint64 propID, qint64 imID) {
    // An id of 0 means no stored row, so an Update with it goes on as an insert.
    if (imID == 0)
        return false;
    if (!row.select(SqlText(QStringLiteral("WHERE prTbl1ID = ? AND imID = ?"), {SqlValue(propID), SqlValue(imID)})))
        return false;
    return row.first() && row.hasRow();
}

bool putFields(DbRow& row, const TPhotoRowWrite& w) {
    if (!row.put(QStringLiteral("ImagePos"), SqlValue(w.ImagePos)))
        return false;
    if (w.kind == TPhotoRowWrite::Kind::Position)
        return true;
    if (!row.put(QStringLiteral("ImageDesc"), SqlValue(w.ImageDesc)))
        return false;
    // A new row stores its picture even when writeImage is false.
    if (w.writeImage || w.kind == TPhotoRowWrite::Kind::Insert)
        return dbWriteImageToBlob(row, QStringLiteral("Image"), dbPhotoShrunkToWidth(w.image, w.maxWidth));
    return true;
}

bool writeOne(SqliteDb& db, qint64 propID, const TPhotoRowWrite& w) {
    using K = TPhotoRowWrite::Kind;
    DbRow row;
    if (!dbOpenSchemaTable(db, row, kImTblDef))
        return false;
    row.setReloadAfterPost(false);
    const bool found = w.kind != K::Insert && findRow(row, propID, w.imID);
    if (w.kind == K::Delete || w.kind == K::Position) {
        if (!found)
            return true;  // nothing left to delete or move
        if (w.kind == K::Delete)
            return row.remove(kLabel);
        return row.edit() && putFields(row, w) && row.post(kLabel);
    }
    if (found) {
        if (!row.edit())
            return false;
    } else {
        if (w.image.isNull())
            return true;  // a caption alone makes no row
        if (!row.insert() || !row.put(QStringLiteral("prTbl1ID"), SqlValue(propID)))
            return false;
    }
    // An Update whose row is gone is written as an Insert, so that putFields includes the picture.
    TPhotoRowWrite asWritten = w;
    if (!found)
        asWritten.kind = K::Insert;
    if (!putFields(row, asWritten)) {
        // Ends the open edit or insert, so no half-filled row is posted.
        row.cancel();
        return false;
    }
    return row.post(kLabel);
}

}  // namespace

QImage dbPhotoShrunkToWidth(const QImage& image, int maxWidth) {
    const int w = image.width();
    if (maxWidth <= 0 || w <= 0 || maxWidth >= w)
        return image;
    // Example: 1600 x 1201 at a maximum of 800 gives 0.5 * 1201 = 600.5, cut to 600.
    const int h = int(std::trunc(double(maxWidth) / w * image.height()));
    // A very flat picture can reach height 0, as 2000 x 1 at 500 does; it is kept at full size.
    if (h <= 0)
        return image;
    return image.scaled(maxWidth, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool dbWritePhotoRows(SqliteDb& db, qint64 propID, const std::vector<TPhotoRowWrite>& writes) {
    if (writes.empty())
        return true;
    SqlTransaction tx(db);
    if (!tx.begun()) {
        viErrorMsg(dbWriteFailureText(db, true));
        return false;
    }
    for (const TPhotoRowWrite& w : writes)
        if (!writeOne(db, propID, w))
            return false;  // its message is shown; the transaction rolls back
    if (!tx.commit()) {
        viErrorMsg(dbWriteFailureText(db, true));
        return false;
    }
    return true;
}
