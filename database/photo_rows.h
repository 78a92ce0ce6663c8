#pragma once
// The photo rows of one property (imTbl) written back in one go: inserts,
// updates, deletes and new positions in one transaction, all or nothing.

#include <QImage>
#include <QString>

#include <vector>

class SqliteDb;

struct TPhotoRowWrite {
    enum class Kind {
        Insert,    // a new row with the picture and caption
        Update,    // the caption and position, the picture too when writeImage
        Delete,    // the row goes
        Position,  // only the position changes
    };
    Kind kind = Kind::Insert;
    qint64 imID = 0;  // the row of Update, Delete and Position
    int ImagePos = 0;
    QString ImageDesc;
    bool writeImage = false;
    QImage image;      // stored as JPEG, at most maxWidth wide
    int maxWidth = 0;  // 0: as it is
};

// Runs the writes for the property's rows inside one transaction; rows are
// found by prTbl1ID and imID together (an Update whose row is gone inserts
// when it carries a picture). The first refused write (one "Error: ..."
// message) or a failed commit rolls everything back and gives false.
bool dbWritePhotoRows(SqliteDb& db, qint64 propID, const std::vector<TPhotoRowWrite>& writes);

// The picture shrunk, proportions kept, to at most maxWidth pixels wide
// (height trunc(maxWidth / width * height)); smaller pictures as they are.
QImage dbPhotoShrunkToWidth(const QImage& image, int maxWidth);
