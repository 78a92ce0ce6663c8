#pragma once
// Reading a ZIP archive held in memory (libzip): its main file is the only
// file at the top of the archive or, when there are several, the first whose
// name begins with "BlobWpFile" (ignoring case). Nothing is written to disk.
//
// Archives come from other machines: one entry whose name is absolute or holds
// "..", a backslash or a drive letter, or one larger than kZipEntryMaxBytes,
// refuses the whole archive.

#include <QByteArray>
#include <QString>

constexpr qint64 kZipEntryMaxBytes = 64LL * 1024 * 1024;

// True with the main file's name and bytes; false for bytes that are not a
// ZIP archive, an archive without a main file, or a refused archive.
bool zipReadMainFile(const QByteArray& archive, QString& mainName, QByteArray& mainBytes);
// Whether an entry name is safe to use: relative, without "..", backslashes
// or a drive letter.
bool zipEntryNameIsSafe(const QString& name);
