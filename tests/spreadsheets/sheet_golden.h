#pragma once
// Golden row lists of the spreadsheet tests and the check that every cell is
// its array's year.

#include "spreadsheets/sheet.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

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
