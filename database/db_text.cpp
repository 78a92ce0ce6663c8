/*
 * Stateless text helpers that compare and copy one UTF-16 unit at a time.
 */
#include "database/db_text.h"

bool dbTextIsBlank(const QString& text) {
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0:
        case '\n':
        case '\r':
        case ' ':
        case ',':
        case '.':
            break;
        default:
            return false;
        }
    }
    return true;
}

QString dbCleanFixedText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        // Looks at the output, not the input: in "a", tab, blank, "b" the tab has already become a
        // blank in out, so the second one is dropped. A leading run still leaves one blank.
        if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))
            continue;
        out += c;
    }
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

QString dbJoinNonBlank(const QStringList& items, const QString& separator) {
    QString out;
    for (const QString& s : items) {
        if (dbTextIsBlank(s))
            continue;
        if (!out.isEmpty())
            out += separator;
        out += s;
    }
    return out;
}

bool dbStartsWithText(const QString& prefix, const QString& text) {
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        // toLatin1 gives 0 for a character outside Latin-1, so two different ones would look equal
        // below. Such pairs are compared as whole characters instead, with case counting.
        if (prefix[i].toLatin1() == 0 || text[i].toLatin1() == 0) {
            if (prefix[i] != text[i])
                return false;
            continue;
        }
        char a = prefix[i].toLatin1(), b = text[i].toLatin1();
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}
