// Pictures decoded from memory and from files, and the limits that refuse the
// rest before anything is half read.
#include "common/picture/picture_decode.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray encoded(int w, int h, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(20, 120, 200));
    img.setPixel(0, 0, qRgb(230, 40, 40));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buf, format));
    return bytes;
}

quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(QByteArray& bytes, int at, quint32 v) {
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = char((v >> (24 - 8 * k)) & 0xFF);
}

// A real PNG whose header (with a valid checksum) claims another size.
QByteArray pngClaiming(quint32 w, quint32 h) {
    QByteArray bytes = encoded(4, 4, "PNG");
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4), 5 more bytes, CRC.
    EXPECT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
    putBigEndian(bytes, 16, w);
    putBigEndian(bytes, 20, h);
    putBigEndian(bytes, 29, crc32(bytes.mid(12, 17)));
    return bytes;
}

TEST(PictureDecode, ReadsTheCommonFormatsFromMemory) {
    for (const char* format : {"PNG", "JPG", "BMP"}) {
        SCOPED_TRACE(format);
        QImage out;
        ASSERT_TRUE(piDecodePicture(encoded(37, 21, format), out));
        EXPECT_EQ(out.size(), QSize(37, 21));
        if (QByteArray(format) != "JPG") {
            EXPECT_EQ(out.pixel(0, 0), qRgb(230, 40, 40));
        }
    }
}

TEST(PictureDecode, RefusesWhatItCannotReadOrWhatPassesTheLimits) {
    const qint64 side = 10'000;  // side * side is more than the pixel limit
    ASSERT_GT(side * side, piMaxPicturePixels);
    QByteArray truncated = encoded(64, 64, "PNG");
    truncated.truncate(40);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"no bytes", QByteArray()},
        {"not a picture", QByteArray("this is plain text, not a picture")},
        {"cut short", truncated},
        {"a header of more pixels than the limit", pngClaiming(quint32(side), quint32(side))},
        {"a header of no pixels", pngClaiming(0, 16)},
        {"more bytes than the limit", QByteArray(piMaxPictureBytes + 1, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage out(8, 8, QImage::Format_RGB32);  // a picture left from before is cleared
        EXPECT_FALSE(piDecodePicture(c.bytes, out));
        EXPECT_TRUE(out.isNull());
    }
}

TEST(PictureDecode, ReadsAFileAndRefusesAMissingOrOversizedOne) {
    QTemporaryDir dir(testHome() + QStringLiteral("/picture-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("photo.jpg"));
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encoded(50, 30, "JPG"));
    }
    QImage out;
    ASSERT_TRUE(piReadPictureFile(good, out));
    EXPECT_EQ(out.size(), QSize(50, 30));

    EXPECT_FALSE(piReadPictureFile(dir.filePath(QStringLiteral("none.png")), out));
    EXPECT_TRUE(out.isNull());

    // A valid picture at the start of a file that is larger than the limit.
    const QString big = dir.filePath(QStringLiteral("big.png"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encoded(10, 10, "PNG"));
        ASSERT_TRUE(f.resize(piMaxPictureBytes + 1));  // sparse: no disk used
    }
    out = QImage(4, 4, QImage::Format_RGB32);
    EXPECT_FALSE(piReadPictureFile(big, out));
    EXPECT_TRUE(out.isNull());
}

}  // namespace
