#pragma once
// The "|" fields of one stored line, found in one pass: field(n) is
// stExtractBarField(n, line) without scanning the line again for every field
// (a run of bars separates two fields, a line that starts with a bar has a
// blank first field, a blank line has no field).

#include "common/text/text_prims.h"
#include "common/text/words.h"

#include <QString>

#include <array>

class TBarFields {
public:
    explicit TBarFields(const QString& line) : m_line(line) {
        if (stBlank(line))
            return;
        if (line.startsWith(QLatin1Char('|')))
            m_line = QLatin1Char(' ') + line;
        const QChar* p = m_line.constData();
        const int len = int(m_line.size());
        int i = 0;
        while (i < len) {
            while (i < len && p[i] == QLatin1Char('|'))
                ++i;
            if (i >= len)
                break;
            const int start = i;
            while (i < len && p[i] != QLatin1Char('|'))
                ++i;
            if (m_count == Kept) {
                m_more = true;
                break;
            }
            m_fields[static_cast<std::size_t>(m_count++)] = {start, i - start};
        }
    }

    // Field n (1-based); empty when the line has fewer fields.
    QString field(int n) const {
        if (n >= 1 && n <= m_count) {
            const Span& s = m_fields[static_cast<std::size_t>(n - 1)];
            return m_line.mid(s.start, s.length);
        }
        return n > Kept && m_more ? stExtractBarField(n, m_line) : QString();
    }

private:
    static constexpr int Kept = 48;
    struct Span {
        int start = 0;
        int length = 0;
    };
    QString m_line;
    std::array<Span, Kept> m_fields{};
    int m_count = 0;
    bool m_more = false;  // fields past the kept ones
};
