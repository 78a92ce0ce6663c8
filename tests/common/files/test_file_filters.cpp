/*
 * Checks the text rules for file dialogs: turning a "description|masks" filter into Qt's form,
 * testing a file name against the masks, and adding or changing an extension. The tests work on
 * strings alone and need no files. Most run a table of rows with non-fatal checks, so a failing
 * row doesn't hide the ones after it.
 */
#include "common/files/file_filters.h"
#include "common/program_records.h"

#include <gtest/gtest.h>

namespace {

const QString kDb = QStringLiteral("QA Database (*.qadb)|*.qadb");

}  // namespace

TEST(FileFilters, ConvertToQtForm) {
    // Descriptions and masks alternate between the bars, and ";" between masks becomes a space.
    // Masks already named in a description aren't repeated, a description without masks gets "*",
    // and a list without bars stays a bare list of masks.
    struct Case {
        const char* filter;
        const char* qt;
    } cases[] = {
        {"QA Database (*.qadb)|*.qadb", "QA Database (*.qadb)"},
        {"Images|*.jpg;*.gif*;*.png;*.bmp", "Images (*.jpg *.gif* *.png *.bmp)"},
        {"Text|*.txt|All files|*.*", "Text (*.txt);;All files (*.*)"},
        {"CSV | *.csv ; *.txt |", "CSV (*.csv *.txt)"},
        {"*.qadb;*.db", "*.qadb *.db"},
        {"Lonely|", "Lonely (*)"},
        {"Db|*.qadb|Lonely", "Db (*.qadb);;Lonely (*)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fiFilterToQt(QString::fromUtf8(c.filter)), QString::fromUtf8(c.qt)) << c.filter;
    // Just the part before ";;" is expected.
    EXPECT_EQ(fiFirstQtFilter(QStringLiteral("Text|*.txt|All files|*.*")), QStringLiteral("Text (*.txt)"));
}

TEST(FileFilters, ProgramDbFilterConvertsToItsOwnName) {
    // Ties the program's own filter to the converter: its mask must appear once in the result.
    EXPECT_EQ(fiFilterToQt(DataRec.DBFilter), QStringLiteral("QA Database (*.qadb)"));
}

TEST(FileFilters, NameMustMatchAMask) {
    // The whole file name must fit a mask, in either case of letters; folders don't count. "?"
    // stands for one character, so "file?.csv" takes file1.csv but not file10.csv.
    struct Case {
        const char* file;
        const char* filter;
        bool passes;
    } cases[] = {
        {"/Users/ann/Deals.qadb", "QA Database (*.qadb)|*.qadb", true},
        {"/Users/ann/DEALS.QADB", "QA Database (*.qadb)|*.qadb", true},
        {"/Users/ann/notes.txt", "QA Database (*.qadb)|*.qadb", false},
        // a part of the filter text is no match
        {"/Users/ann/x.qa", "QA Database (*.qadb)|*.qadb", false},
        {"/Users/ann/qadb", "QA Database (*.qadb)|*.qadb", false},
        {"/Users/ann/.qadb/report", "QA Database (*.qadb)|*.qadb", false},
        {"/pics/a.GIF", "Images|*.jpg;*.gif*;*.png;*.bmp", true},
        {"/pics/a.gifx", "Images|*.jpg;*.gif*;*.png;*.bmp", true},
        {"/pics/a.bmp", "Images|*.jpg;*.gif*;*.png;*.bmp", true},
        {"/pics/a.jpeg", "Images|*.jpg;*.gif*;*.png;*.bmp", false},
        {"/x/file1.csv", "Data|file?.csv", true},
        {"/x/file10.csv", "Data|file?.csv", false},
        // "*.*" and a blank filter pass everything, names without extension too
        {"/x/anything", "All|*.*", true},
        {"/x/a.txt", "Db|*.qadb|All|*.*", true},
        {"/x/anything", "", true},
        {"/x/anything", "Any|*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fiExtInFilter(QString::fromUtf8(c.file), QString::fromUtf8(c.filter)), c.passes)
            << c.file << " in " << c.filter;
}

// Surplus periods on both sides shrink to one: "Backup..." with "..qadb" gives "Backup.qadb". An
// extension already there stays, even when another is asked for.
TEST(FileFilters, AddExtIfMissing) {
    EXPECT_EQ(fiAddExtIfMissing("Backup.", ".qadb"), "Backup.qadb");
    EXPECT_EQ(fiAddExtIfMissing("Backup", "qadb"), "Backup.qadb");
    EXPECT_EQ(fiAddExtIfMissing("/d/Backup...", "..qadb"), "/d/Backup.qadb");
    EXPECT_EQ(fiAddExtIfMissing("/d/rents.csv", "txt"), "/d/rents.csv");
    EXPECT_EQ(fiAddExtIfMissing("/d/rents", ""), "/d/rents");
}

TEST(FileFilters, ChangeExt) {
    // The last extension alone is replaced, so "report.final.txt" keeps "final". Periods in folder
    // names don't count, and " Offer" after the period in "Main St. Offer" isn't taken for an
    // extension.
    struct Case {
        const char* file;
        const char* ext;
        const char* result;
    } cases[] = {
        {"report.txt", "pdf", "report.pdf"},
        {"report", "pdf", "report.pdf"},
        {"report.", "pdf", "report.pdf"},
        {"report.txt", ".pdf", "report.pdf"},
        {"Main St. Offer", "pdf", "Main St. Offer.pdf"},
        {"/Users/ann/txt/report.txt", "pdf", "/Users/ann/txt/report.pdf"},
        {"/Users/ann/old.txt/report", "pdf", "/Users/ann/old.txt/report.pdf"},
        {"/Users/ann/a.b/report.final.txt", "pdf", "/Users/ann/a.b/report.final.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fiChangeExt(QString::fromUtf8(c.file), QString::fromUtf8(c.ext)), QString::fromUtf8(c.result))
            << c.file;
}
