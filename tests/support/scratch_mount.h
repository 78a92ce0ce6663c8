#pragma once
// A small file system of its own for tests of full and read-only disks: a
// tmpfs of a given size mounted on a temporary folder, which can be remounted
// read-only and back. Mounting needs root (CAP_SYS_ADMIN); where it cannot be
// done, reason() says why and the test skips with it.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

class ScratchMount {
public:
    // On a temporary folder of its own, or on the folder given (whose files
    // are hidden while it is mounted).
    explicit ScratchMount(qint64 sizeBytes, const QString& onFolder = QString())
        : m_options(QStringLiteral("size=%1").arg(sizeBytes).toLatin1()), m_onFolder(onFolder) {
        if (m_onFolder.isEmpty() && !m_dir.isValid()) {
            m_reason = QStringLiteral("no temporary folder to mount on");
            return;
        }
        if (::geteuid() != 0) {
            m_reason = QStringLiteral("a small tmpfs needs root to mount; this test runs as user %1").arg(::geteuid());
            return;
        }
        if (::mount("tmpfs", path().toLocal8Bit().constData(), "tmpfs", 0, m_options.constData()) != 0) {
            m_reason = QStringLiteral("mounting a tmpfs failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~ScratchMount() {
        if (m_mounted)
            ::umount2(path().toLocal8Bit().constData(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return m_mounted; }
    const QString& reason() const { return m_reason; }
    QString path() const { return m_onFolder.isEmpty() ? m_dir.path() : m_onFolder; }
    QString filePath(const QString& name) const { return QDir(path()).filePath(name); }

    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0UL);
        return m_mounted &&
               ::mount("tmpfs", path().toLocal8Bit().constData(), "tmpfs", flags, m_options.constData()) == 0;
    }

    // Fills the free space with a file of its own (deleted by freeSpace).
    void fill() {
        QFile f(filePath(QStringLiteral("filler")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size() && f.flush()) {}
        const QByteArray byte(1, 'x');
        while (f.write(byte) == 1 && f.flush()) {}
    }
    void freeSpace() { QFile::remove(filePath(QStringLiteral("filler"))); }

private:
    QTemporaryDir m_dir;
    QByteArray m_options;
    QString m_onFolder;
    QString m_reason;
    bool m_mounted = false;
};
