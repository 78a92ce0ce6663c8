#include "common/picture/picture_decode.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Holds QImageReader's process-wide allocation limit for one decode.
class AllocationLimitScope {
public:
    explicit AllocationLimitScope(int mb) : m_saved(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(mb);
    }
    ~AllocationLimitScope() { QImageReader::setAllocationLimit(m_saved); }
    AllocationLimitScope(const AllocationLimitScope&) = delete;
    AllocationLimitScope& operator=(const AllocationLimitScope&) = delete;

private:
    int m_saved;
};

// While it lives, the decoders' warnings that a picture ended early (libjpeg
// tells a JPEG cut short, or one whose data stops at a marker, only as a
// warning) are counted instead of printed; every other message (harmless
// complaints such as extra bytes before a marker included) goes on to the
// handler that was installed.
class DecoderWarningScope {
public:
    DecoderWarningScope() {
        s_mutex.lock();
        s_warnings = 0;
        s_previous = qInstallMessageHandler(&DecoderWarningScope::handle);
    }
    ~DecoderWarningScope() {
        qInstallMessageHandler(s_previous);
        s_mutex.unlock();
    }
    DecoderWarningScope(const DecoderWarningScope&) = delete;
    DecoderWarningScope& operator=(const DecoderWarningScope&) = delete;
    int warnings() const { return s_warnings; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && context.category && std::strncmp(context.category, "qt.gui.imageio", 14) == 0 &&
            text.contains(QLatin1String("premature end"), Qt::CaseInsensitive)) {
            ++s_warnings;
            return;
        }
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline std::mutex s_mutex;
    static inline QtMessageHandler s_previous = nullptr;
    static inline int s_warnings = 0;
};

quint32 be32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}
quint32 le32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
    return (quint32(p[3]) << 24) | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | quint32(p[0]);
}
uchar byteAt(const QByteArray& b, qsizetype at) { return uchar(b[at]); }

// JPEG: the segments walked from the start to the end-of-image marker,
// counting the scans and the other segments (tables, comments, application
// data). False when the bytes end first; the walk stops, true, as soon as the
// segments pass the bound (the caller refuses the picture).
bool jpegWhole(const QByteArray& b, int& scans, int& segments, qint64& commentBytes) {
    scans = 0;
    segments = 0;
    commentBytes = 0;
    qsizetype i = 2;  // after FF D8
    const qsizetype n = b.size();
    while (i + 1 < n) {
        if (byteAt(b, i) != 0xFF)
            return false;
        uchar marker = byteAt(b, i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (i + 2 > n)
            return false;
        const qsizetype length = (qsizetype(byteAt(b, i)) << 8) | byteAt(b, i + 1);
        if (length < 2 || i + length > n)
            return false;
        i += length;
        if (marker != 0xDA) {
            if (marker == 0xFE)
                commentBytes += length - 2;
            if (++segments > piMaxJpegSegments || commentBytes > piMaxJpegCommentBytes)
                return true;
            continue;
        }
        ++scans;
        // The entropy-coded data runs to the next marker that is neither a
        // stuffed zero nor a restart.
        while (i + 1 < n) {
            if (byteAt(b, i) == 0xFF) {
                const uchar next = byteAt(b, i + 1);
                if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                    break;
            }
            ++i;
        }
    }
    return false;
}

// PNG: the chunks walked to IEND.
bool pngWhole(const QByteArray& b) {
    qsizetype i = 8;
    while (i + 12 <= b.size()) {
        const qsizetype length = qsizetype(be32(b, i));
        if (length > b.size())
            return false;
        const bool end = std::memcmp(b.constData() + i + 4, "IEND", 4) == 0;
        i += 12 + length;
        if (i > b.size())
            return false;
        if (end)
            return true;
    }
    return false;
}

// GIF: the pixels the image data of one frame gives (the LZW codes counted,
// nothing decoded): the length of every code's string is kept, so that a
// frame whose data ends before its last pixel is found however its blocks
// were closed.
qint64 gifPixels(const QByteArray& data, int minCodeSize) {
    if (minCodeSize < 1 || minCodeSize > 11)
        return 0;
    const int clear = 1 << minCodeSize;
    const int endOfData = clear + 1;
    static thread_local std::vector<qint64> lengths;
    lengths.assign(4096, 1);
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    int prev = -1;
    qint64 pixels = 0;
    quint32 bits = 0;
    int held = 0;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    qsizetype at = 0;
    for (;;) {
        while (held < codeSize && at < n) {
            bits |= quint32(p[at++]) << held;
            held += 8;
        }
        if (held < codeSize)
            return pixels;
        const int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        held -= codeSize;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = clear + 2;
            prev = -1;
            continue;
        }
        if (code == endOfData)
            return pixels;
        if (prev < 0) {
            if (code > clear)
                return pixels;  // not a code yet: the data is damaged
            pixels += 1;
            prev = code;
            continue;
        }
        qint64 length = 0;
        if (code < next)
            length = lengths[size_t(code)];
        else if (code == next)
            length = lengths[size_t(prev)] + 1;
        else
            return pixels;  // damaged
        pixels += length;
        if (next < 4096) {
            lengths[size_t(next)] = lengths[size_t(prev)] + 1;
            ++next;
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        prev = code;
    }
}

// GIF: the blocks walked to the trailer; every frame's data must give all of
// its pixels (a file cut and closed again with a terminator and a trailer
// gives fewer).
bool gifWhole(const QByteArray& b) {
    const qsizetype n = b.size();
    if (n < 13)
        return false;
    qsizetype i = 13;
    const uchar flags = byteAt(b, 10);
    if (flags & 0x80)
        i += 3 * (qsizetype(1) << ((flags & 7) + 1));
    auto subBlocks = [&](QByteArray* into) {
        while (i < n) {
            const uchar size = byteAt(b, i++);
            if (size == 0)
                return true;
            if (into && i + size <= n)
                into->append(b.constData() + i, size);
            i += size;
        }
        return false;
    };
    while (i < n) {
        const uchar kind = byteAt(b, i++);
        if (kind == 0x3B)
            return true;
        if (kind == 0x21) {
            if (i >= n)
                return false;
            ++i;  // the label
            if (!subBlocks(nullptr))
                return false;
        } else if (kind == 0x2C) {
            if (i + 9 > n)
                return false;
            const qint64 width = (qint64(byteAt(b, i + 5)) << 8) | byteAt(b, i + 4);
            const qint64 height = (qint64(byteAt(b, i + 7)) << 8) | byteAt(b, i + 6);
            const uchar local = byteAt(b, i + 8);
            i += 9;
            if (local & 0x80)
                i += 3 * (qsizetype(1) << ((local & 7) + 1));
            if (i >= n)
                return false;
            const int minCodeSize = byteAt(b, i++);
            QByteArray data;
            if (!subBlocks(&data) || gifPixels(data, minCodeSize) < width * height)
                return false;
        } else {
            return false;
        }
    }
    return false;
}

// BMP: the bytes the headers promise are there.
bool bmpWhole(const QByteArray& b) {
    if (b.size() < 18)
        return false;
    const qint64 fileSize = le32(b, 2);
    if (fileSize > b.size())
        return false;
    const qint64 offset = le32(b, 10);
    const quint32 headerSize = le32(b, 14);
    if (headerSize < 40)
        return offset <= b.size();
    if (b.size() < 14 + 40)
        return false;
    const qint64 width = qint32(le32(b, 18));
    const qint64 height = qint32(le32(b, 22));
    const qint64 bits = (qint64(byteAt(b, 29)) << 8) | byteAt(b, 28);
    const quint32 compression = le32(b, 30);
    if (compression == 0 || compression == 3 || compression == 6) {
        // In floating point: a header may claim any size.
        const double rowBytes = std::floor((double(qAbs(width)) * double(bits) + 31) / 32) * 4;
        return double(offset) + rowBytes * double(qAbs(height)) <= double(b.size());
    }
    const qint64 imageSize = le32(b, 34);
    return offset + imageSize <= b.size();
}

enum class Kind { None, Jpeg, Png, Gif, Bmp };

Kind kindOf(const QByteArray& b) {
    if (b.startsWith("\xFF\xD8\xFF"))
        return Kind::Jpeg;
    if (b.startsWith("\x89PNG\r\n\x1A\n"))
        return Kind::Png;
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return Kind::Gif;
    if (b.startsWith("BM"))
        return Kind::Bmp;
    return Kind::None;
}

const char* formatOf(Kind k) {
    switch (k) {
    case Kind::Jpeg: return "jpeg";
    case Kind::Png: return "png";
    case Kind::Gif: return "gif";
    case Kind::Bmp: return "bmp";
    case Kind::None: break;
    }
    return "";
}

}  // namespace

bool piDecodePicture(const QByteArray& bytes, QImage& out) { return piDecodePicture(bytes, out, nullptr); }

bool piDecodePicture(const QByteArray& bytes, QImage& out, QString* reason) {
    out = QImage();
    auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (bytes.isEmpty())
        return refuse(QStringLiteral("the picture is empty"));
    if (bytes.size() > piMaxPictureBytes)
        return refuse(QStringLiteral("the picture is larger than %1 MB").arg(piMaxPictureBytes / (1024 * 1024)));
    const Kind kind = kindOf(bytes);
    if (kind == Kind::None)
        return refuse(QStringLiteral("the picture is not a JPEG, PNG, BMP or GIF picture"));
    bool whole = false;
    switch (kind) {
    case Kind::Jpeg: {
        int scans = 0;
        int segments = 0;
        qint64 commentBytes = 0;
        whole = jpegWhole(bytes, scans, segments, commentBytes);
        // The decoder keeps every header segment in a list it walks again for
        // each new one: so many take it minutes.
        if (segments > piMaxJpegSegments)
            return refuse(QStringLiteral("the picture has more than %1 header segments, more than a picture may take "
                                         "to decode")
                              .arg(piMaxJpegSegments));
        // Every comment becomes text of the picture: megabytes of them take
        // the decoder seconds.
        if (commentBytes > piMaxJpegCommentBytes)
            return refuse(QStringLiteral("the picture has more than %1 KB of comments, more than a picture may take "
                                         "to decode")
                              .arg(piMaxJpegCommentBytes / 1024));
        if (whole && scans > piMaxJpegScans)
            return refuse(QStringLiteral("the picture has %1 scans, more than the %2 a picture may take to decode")
                              .arg(scans)
                              .arg(piMaxJpegScans));
        break;
    }
    case Kind::Png: whole = pngWhole(bytes); break;
    case Kind::Gif: whole = gifWhole(bytes); break;
    case Kind::Bmp: whole = bmpWhole(bytes); break;
    case Kind::None: break;
    }
    if (!whole)
        return refuse(QStringLiteral("the picture is cut short"));
    QByteArray data = bytes;  // QBuffer needs a non-const array
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("the picture could not be read"));
    // Only the decoder of the format the bytes begin with: no other format
    // (and none that follows references to other files) is ever tried.
    QImageReader reader(&buffer, formatOf(kind));
    reader.setDecideFormatFromContent(false);
    // A JPEG's orientation (a phone's photo taken turned) is applied, so that
    // it shows the way it was taken.
    reader.setAutoTransform(true);
    // Formats that tell their size are refused before any pixel is decoded;
    // the allocation limit holds for the others.
    const QSize size = reader.size();
    if (size.isValid() && (size.isEmpty() || qint64(size.width()) * size.height() > piMaxPicturePixels))
        return refuse(QStringLiteral("the picture has more than %1 million pixels").arg(piMaxPicturePixels / 1000000));
    AllocationLimitScope limit(int(piMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    QImage img;
    int warnings = 0;
    bool read = false;
    {
        DecoderWarningScope watch;
        read = reader.read(&img);
        warnings = watch.warnings();
    }
    if (!read || img.isNull())
        return refuse(QStringLiteral("the picture could not be decoded"));
    if (qint64(img.width()) * img.height() > piMaxPicturePixels)
        return refuse(QStringLiteral("the picture has more than %1 million pixels").arg(piMaxPicturePixels / 1000000));
    // The decoder went on over missing data.
    if (warnings > 0)
        return refuse(QStringLiteral("the picture is cut short"));
    out = img;
    return true;
}

bool piReadPictureFile(const QString& path, QImage& out) { return piReadPictureFile(path, out, nullptr); }

bool piReadPictureFile(const QString& path, QImage& out, QString* reason) {
    out = QImage();
    QFile f(path);
    if (f.size() > piMaxPictureBytes) {
        if (reason)
            *reason = QStringLiteral("the picture is larger than %1 MB").arg(piMaxPictureBytes / (1024 * 1024));
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = f.errorString();
        return false;
    }
    const QByteArray bytes = f.read(piMaxPictureBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        if (reason)
            *reason = f.errorString();
        return false;
    }
    return piDecodePicture(bytes, out, reason);
}
