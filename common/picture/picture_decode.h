#pragma once
// Pictures that come from outside (files, database blobs) are decoded from
// memory with limits: a file or blob of at most piMaxPictureBytes, a picture of
// at most piMaxPicturePixels pixels. Anything else is refused, never half read.

#include <QByteArray>
#include <QImage>
#include <QString>

constexpr qint64 piMaxPictureBytes = 100 * 1024 * 1024;
constexpr qint64 piMaxPicturePixels = 40'000'000;

// Decodes a picture from bytes; false (and a null image) when it cannot be read
// or passes the limits.
bool piDecodePicture(const QByteArray& bytes, QImage& out);
// Reads a picture file into memory and decodes it.
bool piReadPictureFile(const QString& path, QImage& out);
