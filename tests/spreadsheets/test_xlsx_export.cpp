// The Excel export: cell texts read as numbers, and the workbook written to
// disk and read back with libzip.

#include "spreadsheets/xlsx_export.h"

#include "spreadsheets/cell_format.h"

#include "common/files/folders.h"

#include "tests/spreadsheets/sheet_rows.h"
#include "tests/spreadsheets/sheet_test_support.h"
#include "tests/support/scratch_mount.h"
#include "tests/support/zip_entry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>


#include <gtest/gtest.h>

namespace {

// Adds nothing to SheetTest; it gives these tests their own suite name while they still run in the
// setup that the sheet loads need.
class XlsxExport : public SheetTest {};

// Hidden files are listed too, because an export's work files start with a dot; a plain listing
// would miss one that was left behind. Folders are not listed.
QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The second row has number 0 and an empty second value. Neither may become a cell, so A3 and D3
// stay absent from the written sheet.
Sheet smallSheet() {
    Sheet s;
    // The first three headers belong to the number, help and label columns. The export drops the
    // help column, so "Year 1", fourth here, lands in column C of the workbook.
    s.headers = {QString(), QStringLiteral("Help"), QStringLiteral(" "), QStringLiteral("Year 1"),
                 QStringLiteral("Year 2")};
    s.rows.push_back(
        sheetRow(1, 12, QStringLiteral("= Cash Flow"), {QStringLiteral("= ($1,234.25)"), QStringLiteral("Yes")}));
    s.rows.push_back(sheetRow(0, 0, QStringLiteral("- Rate"), {QStringLiteral("- 7.50 %"), QString()}));
    return s;
}

TEST_F(XlsxExport, CellTextsReadAsNumbersOfTheirFormats) {
    // The part after the semicolon is the format of negative values: -1234.25 is stored as a plain
    // negative number and shown as ($1,234.25).
    const QString money2 = QStringLiteral("$#,##0.00;($#,##0.00)");
    const QString money0 = QStringLiteral("$#,##0;($#,##0)");
    // The percent sign is quoted, so Excel shows it as literal text. An unquoted one would
    // multiply the value by 100 and show 7.5 as 750 %.
    const QString pct2 = QStringLiteral("0.00\" %\"");
    const QString pct1 = QStringLiteral("0.0\" %\"");
    const QString num2 = QStringLiteral("#,##0.00");
    const QString num0 = QStringLiteral("#,##0");
    struct Case {
        const char* text;
        double value;
        QString format;
    };
    // A leading sign followed by a blank is an operator and is dropped, while parentheses negate:
    // "= ($1,234.25)" loses "= ", the dollar sign and the comma and becomes -1234.25. Without a
    // row sign a glued minus belongs to the value, so "-7.25" is negative but "- 7.50 %" is 7.5.
    // The decimals written in the text choose the format: "(3.5%)" takes the one-decimal percent
    // format.
    const Case numbers[] = {
        {"= ($1,234.25)", -1234.25, money2},
        {"$1,234.25", 1234.25, money2},
        {"  + $14,000  ", 14000, money0},
        {"- $0", 0, money0},
        {"($1,234,567)", -1234567, money0},
        {"- 7.50 %", 7.5, pct2},
        {" = (7.50 %)", -7.5, pct2},
        {"(3.5%)", -3.5, pct1},
        {"1,234.50", 1234.5, num2},
        {"-7.25", -7.25, num2},
        {"42", 42, num0},
    };
    for (const Case& c : numbers) {
        const auto n = XlsxNumberOfCell(QString::fromUtf8(c.text));
        // Must be fatal, since the next lines read the optional's value.
        ASSERT_TRUE(n.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(n->value, c.value) << c.text;
        EXPECT_EQ(n->format, c.format) << c.text;
    }
    // Near misses that have to stay texts. Commas must group by threes, so "1,23" and "12,3456.00"
    // fail; just one operator is taken off, so "= = 5" fails; and "1e5" fails although a general
    // number parser would accept it.
    const char* texts[] = {"",   "Yes", "No", "60 Months", "30.0 Yrs", "Jan 5, 2024", "1,23",  "12,3456.00", "$",
                           "- ", "--5", "(5", "$1.2.3",    "5 % %",    "+5",          "= = 5", "1e5",        "$ -5"};
    for (const char* t : texts)
        EXPECT_FALSE(XlsxNumberOfCell(QString::fromUtf8(t)).has_value()) << t;
}

// The row's description sign in front of a value is its operator, glued to
// the value ("-$115,156" of a first-month row, "=1.25" of a ratio) or with a
// blank: one rule for every row, so a "-" row holds what it subtracts.
TEST_F(XlsxExport, TheRowsSignInFrontIsItsOperatorGluedOrWithABlank) {
    const QString money0 = QStringLiteral("$#,##0;($#,##0)");
    const QString pct2 = QStringLiteral("0.00\" %\"");
    const QString num2 = QStringLiteral("#,##0.00");
    struct Case {
        const char* label;
        const char* text;
        double value;
        QString format;
    };
    // The sign is dropped when it equals the row's own, and what remains decides the value:
    // "-($5)" in a "-" row loses its minus and the parentheses make it -5. In a "+" row "-$5"
    // keeps its minus and is -5 as well, there because the signs differ.
    const Case cases[] = {
        {" - Historical Cost Recovery Taken", "-$115,156", 115156, money0},
        {" = Historical Cost Recovery Taken", "=$115,156", 115156, money0},
        {" + Historical CR (Personal)", "+$0", 0, money0},
        {" - Historical Cost Recovery Taken", "-($5)", -5, money0},
        {" - Cost of Sale @ 6.00%", "- $1,200", 1200, money0},
        {" = Debt Coverage Ratio", "=1.25", 1.25, num2},
        {" - Ratio", "-(0.85)", -0.85, num2},
        {" - Vacancy", "- 7.50 %", 7.5, pct2},
        {" = Cap Rate", " = (7.50 %)", -7.5, pct2},
        {"  Cash Flow", "-7.25", -7.25, num2},     // no sign of the row: a negative value
        {" + Cash Flow", "-$5", -5, money0},       // another sign than the row's
    };
    // The same cases are collected as rows of a sheet, so the direct reading and the written
    // workbook are held to one table of values.
    Sheet sheet;
    sheet.headers = {QString(), QStringLiteral("Help"), QStringLiteral(" "), QStringLiteral("Month 1")};
    for (const Case& c : cases) {
        const QString label = QString::fromUtf8(c.label);
        // The sign comes from the label, the one place where a row carries it. The export gets
        // just the sheet, so it has to find the same sign there by itself.
        const auto n = XlsxNumberOfCell(QString::fromUtf8(c.text), GetRowDescSign(label));
        ASSERT_TRUE(n.has_value()) << c.label << " " << c.text;
        EXPECT_DOUBLE_EQ(n->value, c.value) << c.label << " " << c.text;
        EXPECT_EQ(n->format, c.format) << c.label << " " << c.text;
        sheet.rows.push_back(sheetRow(1, 0, label, {QString::fromUtf8(c.text)}));
    }
    // With "=" as the row's sign, "+5" still starts with a foreign sign, and "=$" has no digits
    // left once the operator is gone. None of these may turn into a number.
    for (const char* t : {"+5", "=$", "-", "- Yes", "=60 Months"})
        EXPECT_FALSE(XlsxNumberOfCell(QString::fromUtf8(t), QStringLiteral("=")).has_value()) << t;

    // Written to a workbook, each is its number; no cell is a text.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("signs.xlsx"));
    // The returned optional holds the error text, so an empty one means that the workbook was
    // written.
    ASSERT_FALSE(WriteSheetXlsx(sheet, path).has_value());
    const QString ws = QString::fromUtf8(zipEntry(path, "xl/worksheets/sheet1.xml"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Row 1 holds the headers and worksheet rows count from 1, so case 0 is looked up in C2
        // and case 10 in C12.
        const QRegularExpression cell(QStringLiteral("<c r=\"C%1\"[^>]*><v>([^<]*)</v>").arg(i + 2));
        const QRegularExpressionMatch m = cell.match(ws);
        ASSERT_TRUE(m.hasMatch()) << cases[i].text;
        // A text cell also has a number in its v element, the index of its shared string, and so
        // would match the pattern. The type attribute tells the two apart.
        EXPECT_FALSE(m.captured(0).contains(QStringLiteral("t=\"s\""))) << cases[i].text;
        EXPECT_DOUBLE_EQ(m.captured(1).toDouble(), cases[i].value) << cases[i].text;
    }
}

TEST_F(XlsxExport, WritesOneSheetOfHeadersAndRows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("small.xlsx"));
    ASSERT_FALSE(WriteSheetXlsx(smallSheet(), path).has_value());

    const QString book = QString::fromUtf8(zipEntry(path, "xl/workbook.xml"));
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"Quorvane Analyzer\""))) << qPrintable(book);
    EXPECT_EQ(book.count(QStringLiteral("<sheet ")), 1);

    const QString ws = QString::fromUtf8(zipEntry(path, "xl/worksheets/sheet1.xml"));
    // The cell holds the bare number; dollar sign, comma and parentheses come from its style.
    EXPECT_TRUE(ws.contains(QStringLiteral("<v>-1234.25</v>"))) << qPrintable(ws);
    // The percent value is stored as 7.5 and not as 0.075, in line with the quoted percent sign of
    // its format.
    EXPECT_TRUE(ws.contains(QStringLiteral("<v>7.5</v>"))) << qPrintable(ws);
    // One header row and the two rows of the sheet.
    EXPECT_EQ(ws.count(QStringLiteral("<row ")), 3);
    // The help column is left out: the row number, the label, then the cells.
    EXPECT_TRUE(ws.contains(QStringLiteral("<c r=\"A2\"><v>1</v></c>"))) << qPrintable(ws);
    // The style attribute of C2 points into styles.xml, where the number formats are checked
    // further down.
    EXPECT_TRUE(ws.contains(QStringLiteral("<c r=\"C2\" s=\""))) << qPrintable(ws);
    // A row number of 0 writes no cell, not a zero.
    EXPECT_FALSE(ws.contains(QStringLiteral("r=\"A3\"")));
    // The empty text of the second year leaves no cell either.
    EXPECT_FALSE(ws.contains(QStringLiteral("r=\"D3\"")));

    const QString strings = QString::fromUtf8(zipEntry(path, "xl/sharedStrings.xml"));
    for (const char* s : {"Year 1", "Year 2", "= Cash Flow", "- Rate", "Yes"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(strings.contains(QStringLiteral("Help")));

    const QString styles = QString::fromUtf8(zipEntry(path, "xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"$#,##0.00;($#,##0.00)\""))) << qPrintable(styles);
    // The quotes of the format sit inside an XML attribute, so they appear escaped in the file.
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"0.00&quot; %&quot;\""))) << qPrintable(styles);

    // The finished workbook is the one file in the folder: the export has cleared away its work
    // file.
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("small.xlsx")});
}

TEST_F(XlsxExport, FinancingSectionOfAFixtureHasItsRowsPlusTheHeaders) {
    const SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_both"));
    const Sheet s = buildSection(f.input(), 1, TSheetPeriod::Year);
    ASSERT_FALSE(s.rows.empty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("financing.xlsx"));
    ASSERT_FALSE(WriteSheetXlsx(s, path).has_value());

    const QString ws = QString::fromUtf8(zipEntry(path, "xl/worksheets/sheet1.xml"));
    const int rowCount = int(ws.count(QStringLiteral("<row ")));
    // Rows without any cell are not stored; the last row's number tells them all.
    static const QRegularExpression rowNum(QStringLiteral("<row r=\"(\\d+)\""));
    // Rows are stored in ascending order, so the last match gives the highest row number.
    int last = 0;
    for (auto it = rowNum.globalMatch(ws); it.hasNext();)
        last = it.next().captured(1).toInt();
    // At most one stored row for each sheet row plus the headers; rows without cells make it
    // fewer.
    EXPECT_LE(rowCount, int(s.rows.size()) + 1);
    EXPECT_EQ(last, int(s.rows.size()) + 1);

    // Every cell that reads as a number is stored as one.
    int numbers = 0;
    for (const SheetRow& r : s.rows) {
        for (const QString& c : r.cells)
            numbers += XlsxNumberOfCell(c).has_value();
    }
    // Keeps the comparison below from passing on a section without numbers.
    EXPECT_GT(numbers, 0);
    // Each cell with content has one v element, and those of texts are marked t="s". What is left
    // are the numeric cells: the values counted above plus the row numbers in column A, which
    // exist for rows whose number is not 0.
    EXPECT_EQ(int(ws.count(QStringLiteral("<v>"))) - int(ws.count(QStringLiteral("t=\"s\""))),
              numbers + int(std::count_if(s.rows.begin(), s.rows.end(), [](const SheetRow& r) { return r.number; })));
}

TEST_F(XlsxExport, TextsAreCleanedAndCutAsTheFormatRequiresAndTheXmlStaysWellFormed) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\xA0");  // one character, two halves in a QString
    struct Case {
        QString in;
        QString stored;
    };
    // The limit counts characters, not QChar units. XlsxMaxCellChars - 1 letters and the emoji
    // make exactly the limit, although the emoji takes two units, so the pair is kept whole and
    // only the "c" is cut. Control characters, U+FFFE, U+FFFF and a lone surrogate half cannot
    // stand in XML 1.0 and are dropped; tab and line feed are allowed and stay.
    const Case cases[] = {
        {QString(40000, u'a'), QString(XlsxMaxCellChars, u'a')},
        {QString(XlsxMaxCellChars - 1, u'b') + emoji + "c", QString(XlsxMaxCellChars - 1, u'b') + emoji},
        {QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd"), "abcd"},
        {QStringLiteral("x") + QChar(0xFFFE) + "y" + QChar(0xFFFF) + "z", "xyz"},
        {QChar(0x01) + QStringLiteral("ctrl") + QChar(0x1F), "ctrl"},
        {QStringLiteral("half ") + QChar(0xD83C) + QStringLiteral("pair"), "half pair"},
        {QStringLiteral("tab\tand\nbreak"), "tab\tand\nbreak"},
    };
    Sheet sheet;
    sheet.headers = {QString(), QStringLiteral("Help"), QStringLiteral(" "), QStringLiteral("Text")};
    for (const Case& c : cases) {
        // The text is shortened for the failure message, which could otherwise print 40000
        // letters.
        EXPECT_EQ(XlsxCellText(c.in), c.stored) << c.in.left(20).toStdString();
        // The sheet gets the uncleaned text, so the export itself has to clean it on the way to
        // the file.
        sheet.rows.push_back(sheetRow(0, 0, QStringLiteral("Label"), {c.in}));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texts.xlsx"));
    ASSERT_FALSE(WriteSheetXlsx(sheet, path).has_value());

    // Every cell holds its text; the shared strings are well-formed XML.
    const QByteArray strings = zipEntry(path, "xl/sharedStrings.xml");
    // A full parse finds what a text search would miss: a forbidden character or a broken entity
    // anywhere in the entry ends it with an error.
    QXmlStreamReader xml(strings);
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
            texts << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Looks for each text anywhere in the list, because the position in the shared strings is no
    // part of the promise.
    for (const Case& c : cases)
        EXPECT_TRUE(texts.contains(c.stored)) << c.stored.left(20).toStdString();
}

TEST_F(XlsxExport, ACellTheLibraryRefusesFailsTheExportAndLeavesNoFile) {
    // More columns than a worksheet has.
    Sheet sheet = smallSheet();
    // A worksheet has 16384 columns. The cells start in column C, so these 16400 would reach
    // column 16402, and the first one refused is in column 16385. The row is the fourth: headers,
    // two small rows, then this one.
    sheet.rows.push_back(sheetRow(0, 0, QStringLiteral("Wide"), QStringList(16400, QStringLiteral("x"))));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.xlsx"));
    const auto err = WriteSheetXlsx(sheet, path);
    ASSERT_TRUE(err.has_value());
    EXPECT_TRUE(err->startsWith(QStringLiteral("The spreadsheet could not be exported to \"%1\".;;The cell in row 4, "
                                               "column 16385 could not be written: ")
                                    .arg(path)))
        << qPrintable(*err);
    // Neither a partial workbook nor a hidden work file may remain after the failure.
    EXPECT_EQ(filesIn(dir.path()), QStringList{});
}

TEST_F(XlsxExport, ReplacesAnOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    {
        // The inner scope closes the file, so its content is on disk before the export replaces
        // it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_FALSE(WriteSheetXlsx(smallSheet(), path).has_value());
    EXPECT_FALSE(zipEntry(path, "xl/workbook.xml").isEmpty());
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("out.xlsx")});
}

TEST_F(XlsxExport, AFolderRefusingTheFileGivesTheFailureAndNoFile) {
    QTemporaryDir dir;
    // A file where the folder should be, and a folder where the file should be.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.xlsx")));
    // Three ways to refuse the file: its parent is a plain file, its parent does not exist, and
    // its own name is taken by a folder.
    for (const QString& path :
         {dir.filePath(QStringLiteral("plain/out.xlsx")), dir.filePath(QStringLiteral("missing/out.xlsx")),
          dir.filePath(QStringLiteral("taken.xlsx"))}) {
        const auto err = WriteSheetXlsx(smallSheet(), path);
        ASSERT_TRUE(err.has_value()) << qPrintable(path);
        const QString head = QStringLiteral("The spreadsheet could not be exported to \"%1\".;;").arg(path);
        EXPECT_TRUE(err->startsWith(head)) << qPrintable(*err);
        // The head ends with ";;", and a longer text means that the cause was appended.
        EXPECT_GT(err->size(), head.size()) << "a reason follows";
    }
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("plain")});
    // The listing above leaves out folders, so the one that holds the target's name is checked
    // separately for files put into it.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("taken.xlsx"))).isEmpty());
}

TEST_F(XlsxExport, AReadOnlyOrFullDiskKeepsTheOldFile) {
    // A disk of 256 KiB that the test can fill and turn read-only. Where it cannot be mounted, the
    // test is skipped with the reason.
    ScratchMount disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.reason());
    const QString path = disk.filePath(QStringLiteral("out.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A sheet large enough not to fit in what is left of the disk.
    Sheet big = smallSheet();
    // Each row has its own label and text, so the shared strings cannot fold them into a few
    // entries and the workbook really grows.
    for (int i = 0; i < 4000; ++i)
        big.rows.push_back(
            sheetRow(i + 3, 0, QStringLiteral("Row %1").arg(i), {QStringLiteral("text %1 of a long row").arg(i)}));

    // The small sheet is used here, so the failure comes from the read-only disk and not from a
    // lack of room.
    ASSERT_TRUE(disk.setReadOnly(true));
    const auto readOnly = WriteSheetXlsx(smallSheet(), path);
    // Writing must be possible again before the disk can be filled.
    ASSERT_TRUE(disk.setReadOnly(false));
    disk.fill();
    const auto full = WriteSheetXlsx(big, path);
    disk.freeSpace();

    // Both results are judged after the disk is writable and has room again, so a failed check
    // does not leave it in either state.
    for (const auto& err : {readOnly, full}) {
        ASSERT_TRUE(err.has_value());
        EXPECT_TRUE(err->startsWith(QStringLiteral("The spreadsheet could not be exported to \"%1\".;;").arg(path)))
            << qPrintable(*err);
    }
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old content has to survive both failures untouched, which means that the target is not
    // opened for writing until the new workbook is complete.
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(filesIn(disk.path()), QStringList{QStringLiteral("out.xlsx")});
}

}  // namespace

namespace {

// A process id that no process holds any more.
qint64 endedPid() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForFinished();
    // QProcess gives 0 as the id when no process is running. The number used then lies above
    // 4194304, the highest process id Linux hands out.
    return p.processId() > 0 ? p.processId() : 999999999;
}

// Plants a work file with a chosen age. A failed assertion here returns from this helper and not
// from the calling test.
void touch(const QString& pf, const QDateTime& when = QDateTime::currentDateTime()) {
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("half a workbook");
    ASSERT_TRUE(f.flush());  // written before the time is set
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

}  // namespace

TEST_F(XlsxExport, WorkFilesThatAKilledExportLeftGoWithTheNextExportOrStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(paGetIniFilesPath()));
    const QString ended = QString::number(endedPid());
    const QString own = QString::number(QCoreApplication::applicationPid());
    const QString before = QStringLiteral(".xlsx-export-%1-a1B2c3");
    // A name with a process id is judged by that process: it goes if the process has ended or is
    // the running one itself, and stays if another live process owns it. A name without an id is
    // judged by age, so the one from 120 seconds ago goes and the new one stays. The notes file is
    // just as old but does not have the form of a work file's name, so it is kept.
    const struct {
        QString name;
        QDateTime when;
        bool kept;
    } files[] = {
        {before.arg(ended), QDateTime::currentDateTime(), false},
        {before.arg(own), QDateTime::currentDateTime(), false},
        {before.arg(1), QDateTime::currentDateTime(), true},  // a process that runs
        {QStringLiteral(".xlsx-export-OldOne"), QDateTime::currentDateTime().addSecs(-120), false},
        {QStringLiteral(".xlsx-export-NewOne"), QDateTime::currentDateTime(), true},
        {QStringLiteral(".xlsx-export-notes.txt"), QDateTime::currentDateTime().addSecs(-120), true},
    };
    QStringList kept{QStringLiteral("out.xlsx")};
    for (const auto& f : files) {
        touch(dir.filePath(f.name), f.when);
        if (f.kept)
            kept << f.name;
    }
    // The folder listing comes sorted by name, so the expected names need the same order.
    kept.sort();
    // The cleanup is part of a normal export and covers the folder it writes to.
    ASSERT_FALSE(WriteSheetXlsx(smallSheet(), dir.filePath(QStringLiteral("out.xlsx"))).has_value());
    EXPECT_EQ(filesIn(dir.path()), kept);
    EXPECT_FALSE(QFile::exists(XlsxExportWorkListPF()));  // the export is done

    // An export killed while it wrote left its folder in the list: the start
    // clears that folder and the list.
    QTemporaryDir other;
    touch(other.filePath(before.arg(ended)));
    {
        QFile list(XlsxExportWorkListPF());
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // The list holds one folder path per line.
        list.write((other.path() + "\n").toUtf8());
    }
    // This folder was never an export target in this run, so the list is the one way the cleanup
    // can learn of it. The result 1 matches the single file planted there.
    EXPECT_EQ(RemoveXlsxWorkFilesOfUnfinishedExports(), 1);
    EXPECT_EQ(filesIn(other.path()), QStringList{});
    EXPECT_FALSE(QFile::exists(XlsxExportWorkListPF()));
}
