#include "common/text/words.h"

#include "common/text/money_texts.h"

namespace {

inline bool isDelimiter(QChar c, const QString& delimiters) { return delimiters.contains(c); }

// Each text that is not blank, followed by the separator.
QString joinNotBlank(const QStringList& texts, QLatin1String separator) {
    QString r;
    for (const QString& t : texts)
        if (stNotBlank(t))
            r += t + separator;
    return r;
}

}  // namespace

bool stWordPosition(int n, const QString& text, const QString& delimiters, int& position) {
    position = 0;
    if (n <= 0)
        return false;
    const qsizetype len = text.size();
    qsizetype i = 0;
    int count = 0;
    while (i < len && count != n) {
        while (i < len && isDelimiter(text.at(i), delimiters))
            ++i;
        if (i < len) {
            ++count;
            if (count == n) {
                position = int(i + 1);
                return true;
            }
        }
        while (i < len && !isDelimiter(text.at(i), delimiters))
            ++i;
    }
    return false;
}

int stWordCount(const QString& text, const QString& delimiters) {
    int count = 0;
    bool inWord = false;
    for (QChar c : text) {
        const bool delim = isDelimiter(c, delimiters);
        if (!delim && !inWord)
            ++count;
        inWord = !delim;
    }
    return count;
}

QString stExtractWord(int n, const QString& text, const QString& delimiters) {
    int position = 0;
    if (!stWordPosition(n, text, delimiters, position))
        return QString();
    qsizetype end = position - 1;
    while (end < text.size() && !isDelimiter(text.at(end), delimiters))
        ++end;
    return text.mid(position - 1, end - (position - 1));
}

QString stExtractWordEq(int n, const QString& text) { return stExtractWord(n, text, QStringLiteral("=")); }

void stSplitToSL(const QString& text, QStringList& list, const CharSet& wordChars) {
    list.clear();
    QString word;
    for (QChar c : text) {
        if (stInSet(c, wordChars)) {
            word += c;
        } else if (!word.isEmpty()) {
            list << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        list << word;
}

QString stSLToStrSpaced(const QStringList& list) { return list.join(QLatin1Char(' ')); }

QString stJoinBars(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char('|');
        if (stBlank(fields.at(i))) {
            line += QLatin1Char(' ');
        } else {
            QString f = fields.at(i);
            line += f.replace(QLatin1Char('|'), QLatin1Char('/'));
        }
    }
    return line;
}

QString stExtractBarField(int n, const QString& line) {
    if (stBlank(line))
        return QString();
    if (line.startsWith(QLatin1Char('|')))
        return stExtractWord(n, QLatin1Char(' ') + line, QStringLiteral("|"));
    return stExtractWord(n, line, QStringLiteral("|"));
}

QString stExtractNextBarField(int& index, const QString& line) {
    if (stBlank(line))
        return QString();
    return stExtractBarField(index++, line);
}

double stExtractNextBarFieldDbl(int& index, const QString& line) {
    return stFmtStrToDbl(stExtractNextBarField(index, line));
}

bool stExtractNextBarFieldBool(int& index, const QString& line) {
    return stStrToBool(stExtractNextBarField(index, line));
}

QString stDeleteFirstBarField(const QString& line) {
    const QString first = stExtractBarField(1, line) + QLatin1Char('|');
    if (!line.startsWith(first))
        return line;
    return stTrimLeft(line.mid(first.size()));
}

QString stDeletePrefixTrimLeft(const QString& prefix, const QString& text) {
    if (!text.startsWith(prefix))
        return text;
    return stTrimLeft(text.mid(prefix.size()));
}

QString stJoinCommas(const QStringList& texts) { return stTrimSpacesCommas(joinNotBlank(texts, QLatin1String(", "))); }

QString stJoinSemicolons(const QStringList& texts) {
    return stTrimRightChars(joinNotBlank(texts, QLatin1String(";")), stCharSet(u";"));
}

QString stJoinSpaces(const QStringList& texts) { return stTrim(joinNotBlank(texts, QLatin1String(" "))); }

QString stJoin3Spaced(const QString& a, const QString& b, const QString& c) {
    return stTrimSpacesCommas(a + QLatin1Char(' ') + b + QLatin1Char(' ') + c);
}
