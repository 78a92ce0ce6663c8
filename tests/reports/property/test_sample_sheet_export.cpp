// The Excel export of every tab of both spreadsheets, yearly and monthly,
// for every installed sample (buyers and owners), read back from the .xlsx
// with libzip: every cell that shows a figure on screen is a number cell
// holding that figure, the row's operator ("+", "-", "=", glued or with a
// blank) left in the label, so a "-" row holds the amount it subtracts and
// each block adds up in the file as it does on screen.

#include "tests/reports/property/installed_samples.h"
#include "tests/reports/property/print_test_support.h"

#include "common/math/numeric.h"
#include "model/calendar.h"
#include "model/property_enums.h"
#include "spreadsheets/cell_format.h"
#include "spreadsheets/sheet.h"
#include "spreadsheets/xlsx_export.h"
#include "tests/support/zip_entry.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>
#include <optional>

namespace {

// One cell of the written worksheet.
struct BookCell {
    bool number = false;
    double value = 0;
    QString text;
};

// The cells of the workbook's one sheet by (row, column), both from 0.
std::map<std::pair<int, int>, BookCell> readBook(const QString& path) {
    QStringList strings;
    {
        QXmlStreamReader xml(zipEntry(path, "xl/sharedStrings.xml"));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
                strings << xml.readElementText();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
    std::map<std::pair<int, int>, BookCell> cells;
    QXmlStreamReader xml(zipEntry(path, "xl/worksheets/sheet1.xml"));
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)(\\d+)$"));
    std::pair<int, int> at{-1, -1};
    bool shared = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            const QRegularExpressionMatch m = ref.match(xml.attributes().value(QLatin1String("r")).toString());
            EXPECT_TRUE(m.hasMatch());
            int col = 0;
            for (const QChar ch : m.captured(1))
                col = col * 26 + (ch.unicode() - u'A' + 1);
            at = {m.captured(2).toInt() - 1, col - 1};
            shared = xml.attributes().value(QLatin1String("t")) == QLatin1String("s");
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            const QString v = xml.readElementText();
            BookCell& c = cells[at];
            if (shared) {
                c.text = strings.value(v.toInt());
            } else {
                c.number = true;
                c.value = v.toDouble();
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return cells;
}

// The figure a cell shows on screen, read as a reader of the sheet reads it:
// the row's sign in front (with or without a blank) is the row's operator,
// parentheses make it negative, "$" and "%" are its unit. Nothing for a text
// ("Yes", "60 Months", "30.0 Yrs", a date) or an empty cell.
std::optional<double> shownFigure(const QString& text, const QString& rowSign) {
    static const QRegularExpression figure(
        QStringLiteral(R"(^\s*([-+=])?\s*(\()?\s*\$?((?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d+)?)\s*%?\s*(\))?\s*$)"));
    const QRegularExpressionMatch m = figure.match(text);
    if (!m.hasMatch() || m.captured(2).isEmpty() != m.captured(4).isEmpty())
        return std::nullopt;
    double v = QString(m.captured(3)).remove(QLatin1Char(',')).toDouble();
    if (!m.captured(2).isEmpty())
        v = -v;
    if (m.captured(1) == QLatin1String("-") && rowSign != QLatin1String("-"))
        v = -v;
    return v;
}

class SampleSheetExport : public PropReportTest {
protected:
    QString exportSheet(const Sheet& sheet) {
        const QString path = dir.filePath(QStringLiteral("sheet%1.xlsx").arg(++m_files));
        EXPECT_FALSE(WriteSheetXlsx(sheet, path).has_value());
        return path;
    }
    int m_files = 0;
};

// Every tab of every sample, yearly and monthly: no figure of the screen is
// a text cell of the file, and each number is the figure shown.
TEST_F(SampleSheetExport, EveryFigureOfEveryTabIsTheNumberShown) {
    int owners = 0, buyers = 0, gluedSigns = 0, allFigures = 0;
    for (const TProperty& sample : installedSampleProperties()) {
        useProperty(sample);
        SCOPED_TRACE(prop.DR.cfAddress.toStdString());
        (AnalTypeIsBuyer(prop.DR.cfAnalType) ? buyers : owners) += 1;
        RoundDollarsScope rounding(prop.DR.cfRoundDollars);
        for (const TSheetPeriod period : {TSheetPeriod::Year, TSheetPeriod::Month}) {
            for (int s = 0; s < SheetSectionCount; ++s) {
                const Sheet sheet = buildSection(MakeSheetInput(go, TprMaxCalcVars, TGridLoad::GridLoadView), s, period);
                const auto book = readBook(exportSheet(sheet));
                QStringList bad;
                int figures = 0;
                for (size_t r = 0; r < sheet.rows.size(); ++r) {
                    const SheetRow& row = sheet.rows[r];
                    const QString sign = GetRowDescSign(row.label);
                    for (int c = 0; c < row.cells.size(); ++c) {
                        const QString& shown = row.cells[c];
                        const std::optional<double> want = shownFigure(shown, sign);
                        if (!want)
                            continue;
                        ++figures;
                        if (!sign.isEmpty() && shown.trimmed().size() > 1 && shown.trimmed()[1] != u' ')
                            ++gluedSigns;
                        const auto it = book.find({int(r) + 1, c + 2});
                        if (it == book.end() || !it->second.number) {
                            bad << QStringLiteral("%1, column %2: \"%3\" is %4")
                                       .arg(row.label)
                                       .arg(c + 1)
                                       .arg(shown, it == book.end() ? QStringLiteral("missing")
                                                                    : QStringLiteral("the text \"%1\"").arg(it->second.text));
                        } else if (std::abs(it->second.value - *want) > 1e-9 * std::max(1.0, std::abs(*want))) {
                            bad << QStringLiteral("%1, column %2: \"%3\" is %4").arg(row.label).arg(c + 1).arg(shown).arg(it->second.value);
                        }
                    }
                }
                allFigures += figures;
                EXPECT_TRUE(bad.isEmpty()) << (period == TSheetPeriod::Year ? "years" : "months") << ", section " << s
                                           << ", " << bad.size() << " cells:\n"
                                           << bad.mid(0, 8).join(QLatin1Char('\n')).toStdString();
            }
        }
    }
    EXPECT_GE(owners, 1);
    EXPECT_GE(buyers, 1);
    EXPECT_GT(allFigures, 100000);
    EXPECT_GT(gluedSigns, 0);  // the owners' history rows of the monthly sheet
}

// 600 Lakeview's monthly Proceeds tab: the history rows are numbers in every
// month, "- Historical Cost Recovery Taken" holds the recovery it subtracts,
// and month 1's adjusted basis adds up in the file to the figure on screen.
TEST_F(SampleSheetExport, TheOwnersMonthlyAdjustedBasisAddsUpInTheFile) {
    bool found = false;
    for (const TProperty& sample : installedSampleProperties()) {
        if (!sample.DR.cfAddress.startsWith(QLatin1String("600 Lakeview")))
            continue;
        found = true;
        useProperty(sample);
        RoundDollarsScope rounding(prop.DR.cfRoundDollars);
        const double history = prop.CO.cfCostRecImprovPersonalCapAddHistory;
        ASSERT_GT(history, 1000);
        const Sheet sheet = buildSection(MakeSheetInput(go, TprMaxCalcVars, TGridLoad::GridLoadView), 4, TSheetPeriod::Month);
        const auto book = readBook(exportSheet(sheet));
        const auto rowOf = [&](const char* label) {
            for (size_t r = 0; r < sheet.rows.size(); ++r)
                if (sheet.rows[r].label.trimmed() == QLatin1String(label))
                    return int(r);
            return -1;
        };
        const auto fileValue = [&](int r, int month) -> std::optional<double> {
            const auto it = book.find({r + 1, month + 1});
            if (it == book.end() || !it->second.number)
                return std::nullopt;
            return it->second.value;
        };
        const int months = sheet.valueColumnCount();
        ASSERT_GE(months, 12);
        struct Row {
            const char* label;
            double month1;
        };
        const Row rows[] = {
            {"+ Historical CR (Personal)", prop.CO.cfCostRecPersonalHistory},
            {"+ Historical CR (Cap. Add.)", prop.CO.cfCostRecCapAddHistory},
            {"= Historical Cost Recovery Taken", history},
            {"- Historical Cost Recovery Taken", history},
        };
        for (const Row& row : rows) {
            const int r = rowOf(row.label);
            ASSERT_GE(r, 0) << row.label;
            for (int m = 1; m <= months; ++m) {
                const std::optional<double> v = fileValue(r, m);
                ASSERT_TRUE(v.has_value()) << row.label << ", month " << m << ": "
                                           << sheet.rows[size_t(r)].cells.value(m - 1).toStdString();
                EXPECT_NEAR(*v, m == 1 ? maRoundDollars(row.month1) : 0.0, 0.005) << row.label << ", month " << m;
            }
        }
        // The block from the basis at the beginning of the month to its "=" row.
        const int first = rowOf("Basis at Beginning of Month");
        const int total = rowOf("= Adjusted Basis at Sale");
        ASSERT_GE(first, 0);
        ASSERT_GT(total, first);
        for (int m : {1, 2, 12}) {
            double sum = fileValue(first, m).value_or(-1e12);
            for (int r = first + 1; r < total; ++r) {
                const QString sign = GetRowDescSign(sheet.rows[size_t(r)].label);
                const double v = fileValue(r, m).value_or(1e12);
                sum += sign == QLatin1String("-") ? -v : v;
            }
            const std::optional<double> shown = fileValue(total, m);
            ASSERT_TRUE(shown.has_value());
            EXPECT_NEAR(sum, *shown, prop.DR.cfRoundDollars ? 3.0 : 0.05) << "month " << m;
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace
