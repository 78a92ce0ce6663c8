#pragma once
// A small reader of comma-separated text for the export tests: quoted fields
// (doubled quotes inside, commas and line breaks allowed), records ended by
// CR LF. Written apart from the writer so that the two check each other.

#include <QString>
#include <QStringList>

#include <vector>

struct CsvRead {
    std::vector<QStringList> records;
    bool wellFormed = true;     // every record ended by CR LF, every quote closed
    bool bareLineFeed = false;  // an LF outside quotes without its CR
};

inline CsvRead readCsv(const QString& text) {
    CsvRead out;
    QStringList record;
    QString field;
    bool quoted = false;
    bool afterQuote = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty() && !afterQuote) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record.append(field);
            field.clear();
            afterQuote = false;
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            record.append(field);
            out.records.push_back(record);
            record.clear();
            field.clear();
            afterQuote = false;
            ++i;
        } else if (c == QLatin1Char('\n')) {
            out.bareLineFeed = true;
        } else {
            if (afterQuote)
                out.wellFormed = false;
            field += c;
        }
    }
    if (quoted || !field.isEmpty() || !record.isEmpty())
        out.wellFormed = false;
    return out;
}
