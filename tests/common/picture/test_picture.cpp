// Pictures decoded from memory and from files, and the limits that refuse the
// rest before anything is half read.
#include "common/picture/picture_decode.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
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

// A one-pixel GIF as the format writes it (Qt has no GIF writer).
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000FFFFFF00000021F90401000000002C00000000010001"
                                            "000002024401003B");

QByteArray progressiveJpeg(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) % 256));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter writer(&buf, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(img));
    return bytes;
}

TEST(PictureDecode, TakesTheFourRasterFormatsOnlyAndRefusesOneThatReachesOutside) {
    QImage out;
    QString reason;
    ASSERT_TRUE(piDecodePicture(kGif, out, &reason)) << reason.toStdString();
    EXPECT_EQ(out.size(), QSize(1, 1));
    ASSERT_TRUE(piDecodePicture(progressiveJpeg(64, 48), out, &reason)) << reason.toStdString();
    EXPECT_EQ(out.size(), QSize(64, 48));
    // A whole JPEG with stray bytes before its end marker, as some cameras
    // write them: the decoder complains, and the picture is whole.
    const QByteArray jpeg = encoded(40, 30, "JPG");
    ASSERT_TRUE(jpeg.endsWith("\xFF\xD9"));
    ASSERT_TRUE(piDecodePicture(jpeg.left(jpeg.size() - 2) + "\x12\x34\xFF\xD9", out, &reason))
        << reason.toStdString();
    EXPECT_EQ(out.size(), QSize(40, 30));

    // A drawing that would pull another file of the computer into itself.
    QTemporaryDir dir(testHome() + QStringLiteral("/picture-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("secret.png"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encoded(20, 20, "PNG"));
    }
    const QByteArray svg = QStringLiteral("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" "
                                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"20\" height=\"20\">"
                                          "<image x=\"0\" y=\"0\" width=\"20\" height=\"20\" xlink:href=\"%1\"/></svg>")
                               .arg(secret)
                               .toUtf8();
    QByteArray circles = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
    for (int i = 0; i < 2000; ++i)
        circles += "<circle cx=\"50\" cy=\"50\" r=\"40\"/>";
    circles += "</svg>";
    const QByteArray ppm = encoded(8, 8, "PPM");  // a raster format of another kind
    for (const QByteArray& bytes : {svg, circles, ppm}) {
        out = QImage(4, 4, QImage::Format_RGB32);
        EXPECT_FALSE(piDecodePicture(bytes, out, &reason));
        EXPECT_EQ(reason, "the picture is not a JPEG, PNG, BMP or GIF picture");
        EXPECT_TRUE(out.isNull());
    }
}

TEST(PictureDecode, AJpegOfManyScansIsRefusedBeforeItIsDecoded) {
    // One scan of a progressive JPEG repeated 10,000 times (every pass over
    // the whole picture again).
    const QByteArray jpeg = progressiveJpeg(256, 256);
    const qsizetype lastScan = jpeg.lastIndexOf("\xFF\xDA");
    ASSERT_GT(lastScan, 0);
    ASSERT_TRUE(jpeg.endsWith("\xFF\xD9"));
    const QByteArray scan = jpeg.mid(lastScan, jpeg.size() - 2 - lastScan);
    QByteArray many = jpeg.left(jpeg.size() - 2);
    for (int i = 0; i < 10'000; ++i)
        many += scan;
    many += "\xFF\xD9";
    QImage out;
    QString reason;
    // The scans are counted before any is decoded: the reason names them.
    EXPECT_FALSE(piDecodePicture(many, out, &reason));
    EXPECT_TRUE(reason.startsWith("the picture has 10"));
    EXPECT_TRUE(reason.endsWith("scans, more than the 64 a picture may take to decode")) << reason.toStdString();
    EXPECT_TRUE(out.isNull());
}

// A GIF of w x h pixels with a palette of four colours, pixel (x, y) of colour
// (x + 2y) % 4. Its codes are written the simplest way a GIF may be: a clear
// code before every two pixels, so every code has 3 bits. The data is split
// into sub-blocks of `block` bytes.
QByteArray gifPicture(int w, int h, int block = 255) {
    QByteArray out("GIF89a");
    auto word = [&out](int v) {
        out += char(v & 0xFF);
        out += char((v >> 8) & 0xFF);
    };
    word(w);
    word(h);
    out += char(0x81);  // global palette of 4 colours
    out += char(0);
    out += char(0);
    out += QByteArray::fromHex("000000FF0000" "00FF000000FF");
    out += char(0x2C);
    word(0);
    word(0);
    word(w);
    word(h);
    out += char(0);
    out += char(2);  // the LZW code size
    QByteArray data;
    quint32 bits = 0;
    int held = 0;
    auto code = [&](int c) {
        bits |= quint32(c) << held;
        held += 3;
        while (held >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            held -= 8;
        }
    };
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0)
            code(4);
        code(((i % w) + 2 * (i / w)) % 4);
    }
    code(5);
    if (held > 0)
        data += char(bits & 0xFF);
    for (qsizetype at = 0; at < data.size(); at += block) {
        const QByteArray piece = data.mid(at, block);
        out += char(piece.size());
        out += piece;
    }
    out += char(0);
    out += char(0x3B);
    return out;
}

// A baseline JPEG with `count` comment segments before its frame.
QByteArray jpegWithComments(int count) {
    const QByteArray jpeg = encoded(40, 30, "JPG");
    QByteArray comments;
    comments.reserve(qsizetype(count) * 6);
    for (int i = 0; i < count; ++i)
        comments += QByteArray::fromHex("FFFE0004") + "hi";
    return jpeg.left(2) + comments + jpeg.mid(2);
}

TEST(PictureDecode, AJpegOfManyHeaderSegmentsIsRefusedBeforeItIsDecoded) {
    const QString why = QStringLiteral("the picture has more than %1 header segments, more than a picture may take to "
                                       "decode")
                            .arg(piMaxJpegSegments);
    // The encoder's own tables and header add a few segments to the comments.
    const struct {
        int comments;
        bool read;
    } rows[] = {{piMaxJpegSegments - 40, true}, {piMaxJpegSegments + 1, false}, {80'000, false}, {200'000, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.comments);
        QImage out(4, 4, QImage::Format_RGB32);
        QString reason;
        EXPECT_EQ(piDecodePicture(jpegWithComments(r.comments), out, &reason), r.read) << reason.toStdString();
        if (r.read) {
            EXPECT_EQ(out.size(), QSize(40, 30));
        } else {
            EXPECT_EQ(reason, why);
            EXPECT_TRUE(out.isNull());
        }
    }
    // Few comments, but megabytes of them.
    {
        const QByteArray jpeg = encoded(40, 30, "JPG");
        QByteArray comments;
        for (int i = 0; i < 40; ++i)
            comments += QByteArray::fromHex("FFFEFFFF") + QByteArray(0xFFFF - 2, 'c');
        QImage out;
        QString reason;
        EXPECT_FALSE(piDecodePicture(jpeg.left(2) + comments + jpeg.mid(2), out, &reason));
        EXPECT_EQ(reason, QStringLiteral("the picture has more than %1 KB of comments, more than a picture may take "
                                         "to decode")
                              .arg(piMaxJpegCommentBytes / 1024));
        EXPECT_TRUE(out.isNull());
    }
    // The same bound on a file.
    QTemporaryDir dir(testHome() + QStringLiteral("/picture-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString pf = dir.filePath(QStringLiteral("comments.jpg"));
    {
        QFile f(pf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpegWithComments(80'000));
    }
    QImage out;
    QString reason;
    EXPECT_FALSE(piReadPictureFile(pf, out, &reason));
    EXPECT_EQ(reason, why);
}

TEST(PictureDecode, AGifCutAndClosedAgainIsRefusedAsCut) {
    const QByteArray gif = gifPicture(64, 64, 100);
    QImage out;
    QString reason;
    ASSERT_TRUE(piDecodePicture(gif, out, &reason)) << reason.toStdString();
    ASSERT_EQ(out.size(), QSize(64, 64));
    const QRgb palette[] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (const QPoint at : {QPoint(0, 0), QPoint(5, 1), QPoint(63, 63)})
        EXPECT_EQ(out.pixel(at), palette[(at.x() + 2 * at.y()) % 4]) << at.x() << "," << at.y();

    // The image data starts after the header (13), the palette (12), the
    // frame's descriptor (10) and its code size (1).
    const qsizetype dataAt = 13 + 12 + 10 + 1;
    ASSERT_EQ(gif.at(dataAt), char(100));
    // Cut after whole sub-blocks, and inside one whose size is put right;
    // each given its terminator and trailer again.
    QByteArray insideBlock = gif.left(dataAt + 2 * 101 + 1 + 40);
    insideBlock[dataAt + 2 * 101] = char(40);
    const struct {
        const char* what;
        QByteArray bytes;
    } cuts[] = {
        {"after one sub-block", gif.left(dataAt + 101) + QByteArray::fromHex("003B")},
        {"after half of them", gif.left(dataAt + 101 * ((gif.size() - dataAt) / 101 / 2)) + QByteArray::fromHex("003B")},
        {"inside a sub-block", insideBlock + QByteArray::fromHex("003B")},
        {"before its data", gif.left(dataAt) + QByteArray::fromHex("003B")},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.what);
        out = QImage(4, 4, QImage::Format_RGB32);
        EXPECT_FALSE(piDecodePicture(c.bytes, out, &reason));
        EXPECT_EQ(reason, "the picture is cut short");
        EXPECT_TRUE(out.isNull());
    }
}

TEST(PictureDecode, APictureCutAnywhereIsRefused) {
    const struct {
        const char* format;
        QByteArray bytes;
    } pictures[] = {
        {"jpeg", encoded(120, 80, "JPG")},
        {"progressive jpeg", progressiveJpeg(120, 80)},
        {"png", encoded(120, 80, "PNG")},
        {"bmp", encoded(120, 80, "BMP")},
        {"gif", kGif},
        {"gif of 120 x 80", gifPicture(120, 80)},
    };
    for (const auto& p : pictures) {
        QImage out;
        ASSERT_TRUE(piDecodePicture(p.bytes, out)) << p.format;
        for (double at : {0.3, 0.6, 0.9}) {
            QList<QByteArray> cuts{p.bytes.left(qsizetype(p.bytes.size() * at)), p.bytes.left(p.bytes.size() - 1)};
            // A cut JPEG with its end marker put back.
            if (p.bytes.startsWith("\xFF\xD8"))
                cuts << p.bytes.left(qsizetype(p.bytes.size() * at)) + "\xFF\xD9";
            for (const QByteArray& cut : cuts) {
                SCOPED_TRACE(std::string(p.format) + " cut to " + std::to_string(cut.size()) + " of " +
                             std::to_string(p.bytes.size()));
                out = QImage(4, 4, QImage::Format_RGB32);
                QString reason;
                EXPECT_FALSE(piDecodePicture(cut, out, &reason));
                EXPECT_TRUE(reason.contains("cut short")) << reason.toStdString();
                EXPECT_TRUE(out.isNull());
            }
        }
    }
}

TEST(PictureDecode, BytesChangedAnywhereNeverReadOutsideThePicture) {
    // Every cut and changed bytes of each format (run under the sanitizers
    // this finds a read past the end).
    const QByteArray pictures[] = {encoded(24, 16, "JPG"), progressiveJpeg(24, 16), encoded(24, 16, "PNG"),
                                   encoded(24, 16, "BMP"), kGif};
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const QByteArray& picture : pictures) {
        for (qsizetype n = 0; n < picture.size(); n += qMax<qsizetype>(1, picture.size() / 97)) {
            QImage out;
            piDecodePicture(picture.left(n), out);
        }
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes = picture;
            for (int k = 0; k < 4; ++k)
                bytes[qsizetype(next() % quint32(bytes.size()))] = char(next() & 0xFF);
            QImage out;
            if (piDecodePicture(bytes, out)) {
                EXPECT_FALSE(out.isNull());
            }
        }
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

namespace {

// A JPEG of 40 x 20 pixels, red in its top left corner, with an EXIF segment
// that holds only its orientation (1 as taken, 3 turned half round, 6 and 8 a
// quarter one way and the other), put right after the start of the picture.
QByteArray jpegWithOrientation(int orientation) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(qRgb(20, 120, 200));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x, y, qRgb(230, 30, 30));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buf, "JPG", 95));
    // "Exif", a big-endian TIFF header, one IFD entry: tag 0x0112 (the
    // orientation), type SHORT, one value; no next IFD.
    const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray("\0\x01", 2) +
                            QByteArray("\x01\x12\0\x03\0\0\0\x01", 8) + char(0) + char(orientation) +
                            QByteArray(2, '\0') + QByteArray(4, '\0');
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    const QByteArray app1 = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    return bytes.left(2) + app1 + bytes.mid(2);
}

bool reddish(QRgb c) { return qRed(c) > 150 && qBlue(c) < 100; }

}  // namespace

// A phone's photo comes out the way it was taken, from memory and from a file:
// its width and height swap for a quarter turn, and the red corner goes where
// the turn takes it.
TEST(PictureDecode, AJpegComesOutTurnedAsItsOrientationSays) {
    QTemporaryDir dir(testHome() + QStringLiteral("/picture-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const struct {
        int orientation;
        QSize size;
        QPoint red;  // a pixel of the red corner afterwards
    } cases[] = {
        {1, {40, 20}, {2, 2}},
        {3, {40, 20}, {37, 17}},
        {6, {20, 40}, {17, 2}},
        {8, {20, 40}, {2, 37}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QByteArray bytes = jpegWithOrientation(c.orientation);
        const QString pf = dir.filePath(QStringLiteral("turned-%1.jpg").arg(c.orientation));
        {
            QFile f(pf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QImage fromMemory;
        QImage fromFile;
        QString reason;
        ASSERT_TRUE(piDecodePicture(bytes, fromMemory, &reason)) << reason.toStdString();
        ASSERT_TRUE(piReadPictureFile(pf, fromFile, &reason)) << reason.toStdString();
        for (const QImage& out : {fromMemory, fromFile}) {
            EXPECT_EQ(out.size(), c.size);
            EXPECT_TRUE(reddish(out.pixel(c.red)));
            EXPECT_FALSE(reddish(out.pixel(c.size.width() / 2, c.size.height() / 2)));
        }
    }
}
