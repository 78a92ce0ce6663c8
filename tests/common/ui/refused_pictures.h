#pragma once
// Files that the picture picker refuses, each with a word its reason holds:
// a text file named as a JPEG, a JPEG cut short, a JPEG of many scans and a
// drawing (SVG) named as a JPEG. Written into a folder of the test's own.
#include "common/picture/picture_decode.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <vector>

struct RefusedPicture {
    QString name;     // the file's name
    QByteArray bytes;
    QString why;      // a part of the reader's reason
};

inline QByteArray refusedPictureJpeg(int w, int h, bool progressive) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) % 256));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter writer(&buf, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(img);
    return bytes;
}

inline std::vector<RefusedPicture> refusedPictures() {
    const QByteArray whole = refusedPictureJpeg(400, 300, false);
    // One scan of a progressive JPEG repeated, far past the scans a picture may take.
    const QByteArray progressive = refusedPictureJpeg(64, 64, true);
    const qsizetype lastScan = progressive.lastIndexOf("\xFF\xDA");
    const QByteArray scan = progressive.mid(lastScan, progressive.size() - 2 - lastScan);
    QByteArray many = progressive.left(progressive.size() - 2);
    for (int i = 0; i < 200; ++i)
        many += scan;
    many += "\xFF\xD9";
    return {
        {QStringLiteral("fake.jpg"), QByteArray("this is a note, not a picture\n"), QStringLiteral("not a JPEG, PNG, BMP or GIF")},
        {QStringLiteral("cut.jpg"), whole.left(whole.size() / 4), QStringLiteral("cut short")},
        {QStringLiteral("scans.jpg"), many, QStringLiteral("scans")},
        {QStringLiteral("drawing.jpg"),
         QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><rect width=\"20\" "
                    "height=\"20\"/></svg>"),
         QStringLiteral("not a JPEG, PNG, BMP or GIF")},
    };
}

// The file written into the folder; its path.
inline QString writeRefusedPicture(const QString& folder, const RefusedPicture& p) {
    const QString path = QDir(folder).filePath(p.name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(p.bytes);
    return path;
}

// The message the picker shows for it, with the reader's own reason.
inline QString refusedPictureMessage(const QString& path) {
    QImage out;
    QString reason;
    piReadPictureFile(path, out, &reason);
    return QStringLiteral("The file \"%1\" is not a picture that can be read: %2.").arg(QFileInfo(path).fileName(), reason);
}
