#pragma once
// Pictures that come from outside (files, database blobs) are decoded from
// memory with limits: a file or blob of at most piMaxPictureBytes, a picture of
// at most piMaxPicturePixels pixels, a JPEG of at most piMaxJpegScans scans
// (each scan is a pass over the whole picture), piMaxJpegSegments other
// segments and piMaxJpegCommentBytes of comments. Only raster pictures are
// taken: JPEG, PNG, BMP and GIF, known by their first bytes and decoded by
// their own decoder only. A picture whose bytes end before its end (or that
// the decoder reads only with complaints, or a GIF frame whose data gives
// fewer pixels than the frame holds) is refused. Anything else is
// refused, never half read. A JPEG comes out turned as its orientation says.

#include <QByteArray>
#include <QImage>
#include <QString>

constexpr qint64 piMaxPictureBytes = 100 * 1024 * 1024;
constexpr qint64 piMaxPicturePixels = 40'000'000;
constexpr int piMaxJpegScans = 64;
// Header segments of a JPEG (tables, comments, application data): real
// pictures have a few dozen at most.
constexpr int piMaxJpegSegments = 1000;
// Bytes of a JPEG's comments (each becomes text of the picture).
constexpr qint64 piMaxJpegCommentBytes = 1024 * 1024;

// Decodes a picture from bytes; false (and a null image) when it cannot be read
// or passes the limits. With reason, why in words ("the picture is cut short").
bool piDecodePicture(const QByteArray& bytes, QImage& out);
bool piDecodePicture(const QByteArray& bytes, QImage& out, QString* reason);
// Reads a picture file into memory and decodes it.
bool piReadPictureFile(const QString& path, QImage& out);
bool piReadPictureFile(const QString& path, QImage& out, QString* reason);
