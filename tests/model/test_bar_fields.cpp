// The one-pass field reader of stored "|" lines reads every field exactly as
// stExtractBarField does, the odd lines included.
#include "common/text/words.h"
#include "model/bar_fields.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(BarFields, EveryFieldEqualsTheOneFieldReader) {
    QStringList longFields;
    for (int i = 1; i <= 60; ++i) longFields << QString::number(i * 7);
    const QString lines[] = {
        "1|2Bd|2|850|1.5|900",
        "|2Bd| |850",          // a leading bar: a blank first field
        "a||b|||c",            // runs of bars separate one field
        "a|b|",                // a trailing bar
        "||",
        "",
        "   ",
        "..,",                 // blank by the blank rule: no field
        " | | ",
        "Caf\u00e9|1,234.50|\u00fc",
        "no bars at all",
        longFields.join('|'),  // more fields than are kept at once
        "|" + longFields.join("||"),
    };
    for (const QString& line : lines) {
        const TBarFields fields(line);
        for (int n = -1; n <= 64; ++n)
            EXPECT_EQ(fields.field(n), stExtractBarField(n, line)) << line.toStdString() << " field " << n;
    }
}
