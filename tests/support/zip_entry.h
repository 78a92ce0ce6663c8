#pragma once
// One entry of a zip file (an .xlsx workbook, a zipped picture) read into
// memory, for tests that look inside what the program wrote.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>

// The entry's bytes, or an empty array when the file or the entry is missing.
inline QByteArray zipEntry(const QString& zipPath, const char* entry) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray data;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, entry, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, entry, 0)) {
            data.resize(qsizetype(st.size));
            const zip_int64_t n = zip_fread(f, data.data(), st.size);
            data.resize(n < 0 ? 0 : qsizetype(n));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return data;
}
