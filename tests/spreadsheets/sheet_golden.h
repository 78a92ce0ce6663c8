#pragma once
// Golden row lists of the spreadsheet tests and the checks that every cell is
// its array's year or month.

#include "spreadsheets/sheet.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <functional>

#include <gtest/gtest.h>

#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// "number|help|label|source" of a row (empty number or help for 0).
inline QString sheetRowLine(const SheetRow& r) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(r.number ? QString::number(r.number) : QString(), r.help ? QString::number(r.help) : QString(), r.label,
             r.source);
}

// Compares text with the golden file dir/name.txt, or writes the file when
// QA_UPDATE_GOLDEN is set.
inline void expectGolden(const QString& dir, const QString& name, const QString& text) {
    QFile file(dir + QLatin1Char('/') + name + QStringLiteral(".txt"));
    if (qEnvironmentVariableIsSet("QA_UPDATE_GOLDEN")) {
        QDir().mkpath(dir);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    EXPECT_EQ(QString::fromUtf8(file.readAll()), text) << qPrintable(name);
}

// The year cells of every array row are formatCell of the array's years (a
// year without a rate of return, where the row has a no-result array, is
// empty); a value row shows one text in every year. Gives the array rows seen.
inline int expectCellsAreArrayYears(const Sheet& sheet, const TYearArrObj& yar, bool roundDollars,
                                    const QString& what) {
    const int n = sheet.valueColumnCount();
    int arrayRows = 0;
    for (const SheetRow& r : sheet.rows) {
        EXPECT_EQ(r.cells.size(), n) << qPrintable(what) << qPrintable(r.label);
        if (r.cells.size() != n)
            continue;
        if (r.source.isEmpty()) {
            for (const QString& c : r.cells)
                EXPECT_EQ(c, r.cells[0]) << qPrintable(what) << qPrintable(r.label);
            continue;
        }
        const TDblYearArr* arr = FindSheetSourceYear(yar, r.source);
        EXPECT_NE(arr, nullptr) << qPrintable(r.source);
        if (!arr)
            continue;
        const TDblYearArr* none = nullptr;
        if (r.source == QLatin1String("cfBeforeTaxIRREndYear"))
            none = &yar.cfBeforeTaxIRRNoResultEndYear;
        else if (r.source == QLatin1String("cfAfterTaxIRREndYear"))
            none = &yar.cfAfterTaxIRRNoResultEndYear;
        else if (r.source == QLatin1String("cfAfterTaxMIRREndYear"))
            none = &yar.cfAfterTaxMIRRNoResultEndYear;
        ++arrayRows;
        for (int y = 1; y <= n; ++y) {
            const QString expected = none && (*none)[y] == 1
                                         ? QString()
                                         : formatCell(r.kind, GetRowDescSign(r.label.mid(1)), (*arr)[y], roundDollars);
            EXPECT_EQ(r.cells[y - 1], expected) << qPrintable(what) << qPrintable(r.label) << " year " << y;
        }
    }
    return arrayRows;
}

// The monthly twin: cell m of every array row is formatCell of month m of the
// month array its source names, m = 1..n; a row without a source shows one
// text in every month, except a first-month row (firstMonth gives true for
// its label), which shows its value in month 1 and the zero text, its sign
// directly in front, in every other month. emptyAt(row, m) names the cells a
// row leaves empty on purpose (the interim ARM's fixed period). Gives the
// array rows seen.
inline int expectCellsAreArrayMonths(const Sheet& sheet, const TMonthArrObj& ar, bool roundDollars,
                                     const QString& what,
                                     const std::function<bool(const QString& label)>& firstMonth = {},
                                     const std::function<bool(const SheetRow& row, int month)>& emptyAt = {}) {
    const int n = sheet.valueColumnCount();
    int arrayRows = 0;
    for (const SheetRow& r : sheet.rows) {
        EXPECT_EQ(r.cells.size(), n) << qPrintable(what) << qPrintable(r.label);
        if (r.cells.size() != n)
            continue;
        const auto expectedAt = [&](int m, const QString& text) {
            if (emptyAt && emptyAt(r, m))
                EXPECT_EQ(r.cells[m - 1], QString()) << qPrintable(what) << qPrintable(r.label) << " month " << m;
            else
                EXPECT_EQ(r.cells[m - 1], text) << qPrintable(what) << qPrintable(r.label) << " month " << m;
        };
        if (r.source.isEmpty()) {
            if (firstMonth && firstMonth(r.label.mid(1))) {
                const QString zero = GetRowDescSign(r.label.mid(1)) + (roundDollars ? QStringLiteral("$0")
                                                                                     : QStringLiteral("$0.00"));
                for (int m = 2; m <= n; ++m)
                    EXPECT_EQ(r.cells[m - 1], zero) << qPrintable(what) << qPrintable(r.label) << " month " << m;
                continue;
            }
            for (int m = 1; m <= n; ++m)
                expectedAt(m, r.cells[0].isEmpty() && emptyAt ? r.cells[n - 1] : r.cells[0]);
            continue;
        }
        const TDblMonthArr* arr = FindSheetSourceMonth(ar, r.source);
        EXPECT_NE(arr, nullptr) << qPrintable(r.source);
        if (!arr)
            continue;
        ++arrayRows;
        const QString sign = GetRowDescSign(r.label.mid(1));
        for (int m = 1; m <= n; ++m)
            expectedAt(m, formatCell(r.kind, sign, (*arr)[m], roundDollars));
    }
    return arrayRows;
}
