/*
 * These tests run fiSelectFile and fiSelectSaveFile against real files in a temporary folder. Both
 * calls block while their dialogs are open, so each test sets up the answers beforehand:
 * answerFileDialog for the file dialog, testMessages().answer for the question that may follow. A
 * SeenFileDialog records how the dialog was presented. The folder and file name arguments go in as
 * starting values; the name becomes the full chosen path on success, and both stay as they were
 * when the user cancels.
 */
#include "common/program_records.h"
#include "common/ui/file_dialogs.h"
#include "tests/common/ui/file_dialog_driver.h"
#include "tests/support/recording_messages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Filters come as pairs of description and pattern split by "|". This description already carries
// its pattern and is shown unchanged, while a bare "Text|*.txt" is shown as "Text (*.txt)".
const QString kDbFilter = QStringLiteral("QA Database (*.qadb)|*.qadb");

class FileDialogs : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(tmp.isValid());
        // The closing slash matters, as the tests build paths by appending bare file names; the
        // space checks that such folder names work.
        folder = tmp.path() + "/Data Files/";
        QDir().mkpath(folder);
        touch(folder + "Deals.qadb");
        touch(folder + "notes.txt");
        // "qa" is the beginning of "qadb", so this file catches an extension check that compares
        // only the first letters.
        touch(folder + "x.qa");
    }
    static void touch(const QString& pf) {
        QFile f(pf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Deletes the folder and its files when the fixture goes, so each test starts with a fresh
    // set.
    QTemporaryDir tmp;
    QString folder;
};

const QString kInvalid = QStringLiteral("You selected a file with an invalid extension.");

}  // namespace

TEST_F(FileDialogs, FileMatchingTheFilterIsChosen) {
    QString dir = folder, fileName;
    SeenFileDialog seen;
    answerFileDialog(folder + "Deals.qadb", &seen);
    ASSERT_TRUE(fiSelectFile("Import Data File", kDbFilter, dir, fileName));
    EXPECT_EQ(fileName, folder + "Deals.qadb");
    EXPECT_EQ(dir, folder);
    EXPECT_EQ(seen.title, "Import Data File");
    // The dialog reports its folder without the closing slash that the argument has.
    EXPECT_EQ(seen.directory + "/", folder);
    EXPECT_EQ(seen.nameFilter, "QA Database (*.qadb)");
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(FileDialogs, FirstFilterEntryIsSelected) {
    QString dir = folder, fileName;
    SeenFileDialog seen;
    answerFileDialog(QString(), &seen);
    EXPECT_FALSE(fiSelectFile("Pick", "Text|*.txt|All files|*.*", dir, fileName));
    EXPECT_EQ(seen.nameFilters, QStringList({"Text (*.txt)", "All files (*.*)"}));
    EXPECT_EQ(seen.nameFilter, "Text (*.txt)");
    EXPECT_EQ(dir, folder);
    EXPECT_TRUE(fileName.isEmpty());
}

TEST_F(FileDialogs, WrongExtensionAsksAndTryAgainShowsTheDialogAgain) {
    QString dir = folder, fileName;
    testMessages().answer(1);  // Try Again
    // Both dialogs open within the one fiSelectFile call, so the test can't step in between; the
    // nested callback supplies the second answer, after the first file has been refused.
    answerFileDialog(folder + "notes.txt", nullptr, [this] { answerFileDialog(folder + "Deals.qadb"); });
    ASSERT_TRUE(fiSelectFile("Import", kDbFilter, dir, fileName));
    EXPECT_EQ(fileName, folder + "Deals.qadb");
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& m = testMessages().messages().front();
    EXPECT_EQ(m.caption, "Invalid Extension");
    EXPECT_EQ(m.text, kInvalid);
    EXPECT_EQ(m.buttons, QStringList({"Try Again", "&Cancel"}));
}

TEST_F(FileDialogs, WrongExtensionThenCancelGivesFalse) {
    for (const char* name : {"notes.txt", "x.qa"}) {
        // Each round must find exactly one message, so those of the previous round are dropped.
        testMessages().clear();
        QString dir = folder, fileName;
        testMessages().answer(2);  // &Cancel
        answerFileDialog(folder + name);
        EXPECT_FALSE(fiSelectFile("Import", kDbFilter, dir, fileName)) << name;
        EXPECT_EQ(testMessages().texts(), QStringList({kInvalid})) << name;
        EXPECT_EQ(dir, folder);
    }
}

TEST_F(FileDialogs, AllFilesFilterPassesEverything) {
    QString dir = folder, fileName;
    answerFileDialog(folder + "x.qa");
    EXPECT_TRUE(fiSelectFile("Any", "All|*.*", dir, fileName));
    EXPECT_EQ(fileName, folder + "x.qa");
}

TEST_F(FileDialogs, MissingFolderStartsAtItsRoot) {
    QString dir = "/no/such/folder/", fileName;
    SeenFileDialog seen;
    answerFileDialog(QString(), &seen);
    EXPECT_FALSE(fiSelectFile("Pick", kDbFilter, dir, fileName));
    // No part of the path exists, so the dialog falls back to "/", but the caller's folder text is
    // not rewritten.
    EXPECT_EQ(seen.directory, "/");
    EXPECT_EQ(dir, "/no/such/folder/");
}

TEST_F(FileDialogs, SaveKeepsOrForcesTheExtension) {
    // Without forcing, the extension is added only where the name has none: "rents.csv" stays and
    // "rents" becomes "rents.txt". "Backup." with ".qadb" ends up with a single dot. Forcing swaps
    // "report.txt" to "report.pdf", but the text after the dot in "Main St. Offer" is not taken
    // for an extension, so ".pdf" is appended.
    struct Case {
        const char* typed;
        const char* ext;
        TfiForceExt force;
        const char* saved;
    } cases[] = {
        {"rents.csv", "txt", NotForceExt, "rents.csv"},
        {"rents", "txt", NotForceExt, "rents.txt"},
        {"Backup.", ".qadb", NotForceExt, "Backup.qadb"},
        {"report.txt", "pdf", ForceExt, "report.pdf"},
        {"Main St. Offer", "pdf", ForceExt, "Main St. Offer.pdf"},
    };
    for (const Case& c : cases) {
        // Set anew in each round, since a successful call replaces the proposed name with the full
        // path.
        QString dir = folder, fileName = "Proposed.pdf";
        SeenFileDialog seen;
        answerFileDialog(folder + c.typed, &seen);
        ASSERT_TRUE(fiSelectSaveFile("Save", "Files|*.*", c.ext, c.force, dir, fileName)) << c.typed;
        EXPECT_EQ(fileName, folder + c.saved) << c.typed;
        EXPECT_EQ(dir, folder);
        EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptSave);
        EXPECT_EQ(seen.proposedName, "Proposed.pdf");
    }
    // None of the resulting names exists in the folder, so no question about replacing a file may
    // appear.
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(FileDialogs, SaveAsksBeforeReplacingTheFileItWillWrite) {
    // The typed name is new, but the forced extension names an existing file.
    touch(folder + "Deals.pdf");
    QString dir = folder, fileName = "old.pdf";
    testMessages().answer(2);  // No: the dialog again, then Cancel
    SeenFileDialog second;
    // "Deals" becomes "Deals.pdf", which exists, so the question comes up. After No, the second
    // dialog must propose the completed name, and cancelling it returns false with "old.pdf" still
    // in fileName.
    answerFileDialog(folder + "Deals", nullptr, [&second] { answerFileDialog(QString(), &second); });
    EXPECT_FALSE(fiSelectSaveFile("Save", "PDF|*.pdf", "pdf", ForceExt, dir, fileName));
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages().front().caption, "Confirm Save As");
    EXPECT_EQ(testMessages().messages().front().text, "Deals.pdf already exists.;Do you want to replace it?");
    EXPECT_EQ(second.proposedName, "Deals.pdf");
    EXPECT_EQ(fileName, "old.pdf");
    EXPECT_EQ(dir, folder);

    testMessages().clear();
    testMessages().answer(1);  // Yes
    answerFileDialog(folder + "Deals.pdf");
    ASSERT_TRUE(fiSelectSaveFile("Save", "PDF|*.pdf", "pdf", ForceExt, dir, fileName));
    EXPECT_EQ(fileName, folder + "Deals.pdf");
    // Typing the full name and accepting the replacement must lead to one question, not two.
    EXPECT_EQ(testMessages().messages().size(), 1u);
}

TEST_F(FileDialogs, SaveCancelledLeavesDirAndName) {
    // The folder doesn't exist, so this also shows that a fallback starting folder is not passed
    // back to the caller on cancel.
    QString dir = "/nowhere/", fileName = "x.csv";
    answerFileDialog(QString());
    EXPECT_FALSE(fiSelectSaveFile("Save", "CSV|*.csv", "csv", NotForceExt, dir, fileName));
    EXPECT_EQ(dir, "/nowhere/");
    EXPECT_EQ(fileName, "x.csv");
}
