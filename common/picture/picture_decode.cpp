#include "common/picture/picture_decode.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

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

}  // namespace

bool piDecodePicture(const QByteArray& bytes, QImage& out) {
    out = QImage();
    if (bytes.isEmpty() || bytes.size() > piMaxPictureBytes)
        return false;
    QByteArray data = bytes;  // QBuffer needs a non-const array
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Formats that tell their size are refused before any pixel is decoded;
    // the allocation limit holds for the others.
    const QSize size = reader.size();
    if (size.isValid() && (size.isEmpty() || qint64(size.width()) * size.height() > piMaxPicturePixels))
        return false;
    AllocationLimitScope limit(int(piMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    QImage img;
    if (!reader.read(&img) || img.isNull() || qint64(img.width()) * img.height() > piMaxPicturePixels)
        return false;
    out = img;
    return true;
}

bool piReadPictureFile(const QString& path, QImage& out) {
    out = QImage();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > piMaxPictureBytes)
        return false;
    const QByteArray bytes = f.read(piMaxPictureBytes + 1);
    if (bytes.size() > piMaxPictureBytes)
        return false;
    return piDecodePicture(bytes, out);
}
