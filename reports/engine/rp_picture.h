#pragma once
// Pictures that come from outside (files, database blobs) are decoded from
// memory with limits: a file or blob of at most rpMaxPictureBytes, a picture of
// at most rpMaxPicturePixels pixels. Anything else is refused, never half read.

#include <QByteArray>
#include <QImage>
#include <QString>

constexpr qint64 rpMaxPictureBytes = 100 * 1024 * 1024;
constexpr qint64 rpMaxPicturePixels = 40'000'000;

// Decodes a picture from bytes; false (and a null image) when it cannot be read
// or passes the limits.
bool rpDecodePicture(const QByteArray& bytes, QImage& out);
// Reads a picture file into memory and decodes it.
bool rpReadPictureFile(const QString& path, QImage& out);
