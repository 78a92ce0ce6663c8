#pragma once
// Reads the reference tables of tests/data: comma-separated, a header line,
// fields in double quotes where they hold a comma ("" for a quote inside).

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

struct CsvRow {
    int line = 0;  // 1-based line in the file
    QHash<QString, QString> fields;
    QString operator[](const QString& column) const { return fields.value(column); }
};

inline QStringList splitCsvLine(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// The rows of a table in tests/data, or none when it cannot be read.
inline std::vector<CsvRow> readReferenceCsv(const QString& fileName) {
    std::vector<CsvRow> rows;
    QFile file(QStringLiteral(QA_TEST_DATA_DIR) + u'/' + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (lines.isEmpty())
        return rows;
    const QStringList header = splitCsvLine(lines.first());
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QStringList values = splitCsvLine(lines[i]);
        CsvRow row;
        row.line = i + 1;
        for (int c = 0; c < header.size(); ++c)
            row.fields.insert(header[c], c < values.size() ? values[c] : QString());
        rows.push_back(row);
    }
    return rows;
}
