// The data-file commands on the real window offscreen over a real database:
// the export of the highlighted properties from the File menu, the import of
// a data file from the menu and the empty list's button with the choice of
// the analysis type shown, refused files and the update offer, and the
// sample import from the Setup menu and the empty list's button.
#include "app/data_file_commands.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/video_help.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/data_files.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/upgrade.h"
#include "model/calendar.h"
#include "state/cf_recs.h"
#include "tests/common/ui/file_dialog_driver.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Runs the sqlite3 command-line tool, which must be on the path, so a result doesn't depend on the
// program's own connection. Columns come back separated by "|" and rows by line breaks. Error
// output isn't read: a failed statement or a missing tool gives an empty text, and the callers
// notice it by comparing with an expected value.
QString sqlite(const QString& pf, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {pf, sql});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// An unreadable file gives an empty array, so two unreadable files would compare as equal.
QByteArray sha256(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

QStringList treeTexts(QTreeWidget* tree) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// Makes one sample property for each number, in the order given; number 2 has the address "2 Elm
// Street".
std::vector<OldProperty> elmStreet(std::initializer_list<int> numbers) {
    std::vector<OldProperty> props;
    for (int i : numbers)
        props.push_back(oldSampleProperty(i));
    return props;
}

// What the program's state was when a question or a please-wait text showed.
struct Seen {
    // The caption of a message or the text of a please-wait note, whichever caused the entry.
    QString text;
    bool importing = false;
    bool samplesFromMenu = false;
    // The version as a whole number: "12.31" becomes 1231.
    int dataVerInt = 0;
};

// The tests put the expected number of properties in place of %1 before comparing.
const QString kSampleQuestion =
    QStringLiteral("Importing the sample properties replaces %1 properties;at the sample addresses in your database.");
// The number of properties that one import of the samples adds; the expected totals below are
// built on it.
const int kSampleCount = 9;

class DataFileCommands : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Only the documents root lies in the temporary folder. The second root is the build
        // directory, which the tests share.
        setFolderRoots({m_dir.filePath("Documents"), QStringLiteral(QA_BINARY_DIR)});
        QDir().mkpath(paGetDatabasesPath());
        m_main = paGetDbPfFromDBName("Rentals");
        // The function returns an error text, so comparing with an empty string shows that text
        // when the assertion fails.
        ASSERT_EQ(writeOldDatabase(m_main, 1230, elmStreet({1, 2, 3})), QString());
        ASSERT_TRUE(dbObj().OpenMainConnection(m_main));
        DataRec.DatabasePF = m_main;
        installDataFileServices();
        // Replaces the real quitting with a count, so that a halt can be tested without ending the
        // test program.
        commonHooks().quitApplication = [this] { ++quits; };
        // Keeps the address instead of opening it and returns true, so the caller goes on as after
        // a success.
        commonHooks().openAddress = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
        // Wraps the message handlers that are in place at this moment; handlers installed later
        // would not be noted.
        watchTheState();

        fm = std::make_unique<TcfTabFm>();
        // An empty sequence keeps FormShow from running the program's real start steps.
        fm->startSequence = [](TcfTabFm&) {};
        fm->FormShow();
        fm->FInitialized = true;
        cfRec.Initialized1 = true;
        // Every type passes this filter, so the list starts with all three properties of the
        // database.
        cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
        ReloadPropTree(tree());
        // Whatever the window's start recorded is dropped here, so a test sees only what it causes
        // itself.
        testMessages().clear();
        seen.clear();
    }
    // The window goes first, while the connection it works on is still open. The temporary folder
    // is removed later, with the members.
    void TearDown() override {
        fm.reset();
        dbObj().CloseMainConnection();
    }

    // Questions and please-wait texts note the import flags of the moment.
    void watchTheState() {
        MessageService& m = commonServices().messages;
        auto show = m.show;
        // The state is noted before the earlier handler is called, so it is the state at the time
        // of the question and not after the answer. The earlier handler still runs, which keeps
        // the scripted answers and the record of messages working.
        m.show = [this, show](const MessageRequest& r) {
            note(r.caption);
            return show(r);
        };
        auto wait = m.wait.pleaseWait;
        m.wait.pleaseWait = [this, wait](const QString& text) {
            note(text);
            // The earlier handler may be unset, and calling an empty function object would throw.
            if (wait)
                wait(text);
        };
    }
    void note(const QString& text) {
        seen.push_back({text, cfRec.Importing, ImportingSamplesFromMenu, cfRec.ImportingDatVerInt});
    }
    // Gives the first entry with this text, or null if there is none. The pointer leads into the
    // vector, so it is valid only until seen grows or is cleared.
    const Seen* seenText(const QString& text) const {
        for (const Seen& s : seen)
            if (s.text == text)
                return &s;
        return nullptr;
    }

    QTreeWidget* tree() const { return fm->PropTree(); }
    // Gives null for a name that no menu item has; the import test relies on this to tell a menu
    // item from a button.
    QAction* item(const char* name) const { return fm->menuItem(QString::fromLatin1(name)); }
    QAbstractButton* button(const char* name) const { return fm->ctrl<QAbstractButton>(QString::fromLatin1(name)); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Counts in the file itself through the separate tool. A failed query also reads as 0, so an
    // expected 0 is weaker evidence than any other number.
    int mainCount() const { return sqlite(m_main, "select count(*) from prTbl1").toInt(); }
    QStringList captions() const {
        QStringList c;
        for (const RecordedMessage& m : testMessages().messages())
            c << m.caption;
        return c;
    }

    QTemporaryDir m_dir{testHome() + "/datafiles-XXXXXX"};
    QString m_main;
    // Held by pointer so that the window is built only after the hooks are set and can be
    // destroyed before the connection closes.
    std::unique_ptr<TcfTabFm> fm;
    std::vector<Seen> seen;
    // Grows over a whole test and isn't reset between its cases.
    int quits = 0;
    QStringList opened;
};

}  // namespace

TEST_F(DataFileCommands, TheFileMenuExportsTheHighlightedPropertiesAndTellsWhereTheFileIs) {
    ASSERT_TRUE(item("ExportMenu")->isEnabled());
    const QString highlightHelp = QStringLiteral(
        "To highlight more than one property:;;1. Close this screen and return to properties.;2. Hold down Shift key "
        "to "
        "select a range of properties.;3. Hold down Ctrl key to select individual properties.;4. Left-click the mouse "
        "on the properties you wish to send.;5. Click the File menu to return to this screen.");
    // The rows are positions in the tree and the answers are button numbers counted from 1, given
    // in the order of the questions.
    struct Case {
        const char* name;
        std::vector<int> rows;
        std::vector<int> answers;
        QString typed;     // the name typed in the save dialog; empty: no dialog expected
        bool cancelSave;   // the save dialog cancelled
        QString lastText;  // the last message; empty: none
        QStringList exported;
    };
    const QString one = path("one");
    const QString two = path("two.qadb");
    // In the case "one, extension added", row 1 is "2 Elm Street" and the typed name "one" must
    // end up as "one.qadb". The case "two" highlights the rows in the order 2, 0, while the file
    // is read back by pr1ID, so "1 Elm Street" comes first.
    const Case cases[] = {
        {"none highlighted",
         {},
         {},
         {},
         false,
         "No properties are selected (highlighted).;;Please select a property by clicking on it.",
         {}},
        {"one, more than one wanted", {1}, {2}, {}, false, highlightHelp, {}},
        {"one, extension added",
         {1},
         {1},
         one,
         false,
         QStringLiteral("The property has been exported to file;\"%1.qadb\"").arg(one),
         {"2 Elm Street"}},
        {"two",
         {2, 0},
         {1},
         two,
         false,
         QStringLiteral("The properties have been exported to file;\"%1\"").arg(two),
         {"1 Elm Street", "3 Elm Street"}},
        {"save dialog cancelled", {0, 1}, {1}, path("never.qadb"), true, {}, {}},
    };
    // The cases name the properties by row, so they hold only if the tree has this order.
    ASSERT_EQ(treeTexts(tree()), (QStringList{"1 Elm Street", "2 Elm Street", "3 Elm Street"}));
    const QByteArray mainSha = sha256(m_main);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The highlighting as the user left it; the list's own reaction is not under test.
            const QSignalBlocker quiet(tree());
            // The blocker lasts only to the end of this block, so the tree's signals work again
            // when the export runs.
            tree()->clearSelection();
            for (int row : c.rows)
                tree()->topLevelItem(row)->setSelected(true);
        }
        testMessages().clear();
        for (int a : c.answers)
            testMessages().answer(a);
        SeenFileDialog dialog;
        // The driver has to be armed before the trigger, because the dialog blocks. An empty path
        // makes it cancel the dialog.
        if (!c.typed.isEmpty())
            answerFileDialog(c.cancelSave ? QString() : c.typed, &dialog);
        item("ExportMenu")->trigger();

        const QStringList texts = testMessages().texts();
        // Earlier questions may remain in the record here. What must not appear last is a report
        // of success, and both reports start with "The propert".
        if (c.lastText.isEmpty()) {
            EXPECT_TRUE(texts.isEmpty() || !texts.last().startsWith("The propert")) << texts.join('\n').toStdString();
        } else {
            // With no messages at all the index is -1, for which value() gives an empty text; the
            // case then fails on the comparison instead of reading out of range.
            EXPECT_EQ(texts.value(texts.size() - 1), c.lastText) << texts.join('\n').toStdString();
        }
        // Lists questions that came without an answer waiting for them, so an extra question fails
        // the case.
        EXPECT_TRUE(testMessages().unscripted().isEmpty()) << testMessages().unscripted().join('\n').toStdString();
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(dialog.title, "Select export file name");
            EXPECT_EQ(dialog.acceptMode, QFileDialog::AcceptSave);
        }
        // Follows the rule for the extension: "one" becomes "one.qadb", while "two.qadb" stays as
        // it is. When no name was typed the result is meaningless, and the check below doesn't use
        // it.
        const QString written = c.typed.endsWith(".qadb") ? c.typed : c.typed + ".qadb";
        if (c.exported.isEmpty()) {
            EXPECT_TRUE(c.typed.isEmpty() || !QFileInfo::exists(written));
        } else {
            EXPECT_EQ(sqlite(written, "select Address from prTbl1 order by pr1ID").split('\n'), c.exported);
            // The expected text is the count and the sum, such as "2|0" for two properties:
            // PersonID must add up to 0 in the exported file.
            EXPECT_EQ(sqlite(written, "select count(*), sum(PersonID) from prTbl1"),
                      QStringLiteral("%1|0").arg(c.exported.size()));
        }
        EXPECT_EQ(sqlite(m_main, "select count(*) from prTbl1"), "3");
    }
    // After all the cases no working copy may be left in the temporary folder.
    EXPECT_EQ(QDir(paGetTempDatabasesPath()).entryList(QDir::Files), QStringList{});
    // The export may only read: the main database must be the same byte for byte after all five
    // cases.
    EXPECT_EQ(sha256(m_main), mainSha);
}

TEST_F(DataFileCommands, AFileImportedFromTheMenuOrTheEmptyListsButtonIsShownByTheChosenType) {
    ASSERT_TRUE(item("MenuItem23")->isEnabled());
    // A file of an older program: upgraded in its copy, the file itself untouched.
    const QString file = path("older.qadb");
    ASSERT_EQ(writeOldDatabase(file, 1218, elmStreet({4, 5})), QString());
    const QByteArray fileSha = sha256(file);
    ASSERT_TRUE(dbObj().OpenMainConnection(m_main));

    // The trigger is the name of either a menu item or a button. The type answer is the number of
    // the button pressed in the last question.
    struct Case {
        const char* trigger;
        int typeAnswer;  // "Finished Importing"
        QString filterShown;
        int listed;
    };
    // The database has 5 properties after each run. The first two types list all of them, while
    // none belongs to "Fix and Flip", so that list is empty although the import succeeded.
    const Case cases[] = {
        {"MenuItem23", 1, "All Analysis Types", 5},
        {"ProImportBtn", 2, "Purchase and Hold", 5},
        {"MenuItem23", 4, "Fix and Flip", 0},
    };
    // Starts as the number of properties before any import. It also marks the first run: once it
    // is 5, both addresses exist and the duplicate questions have to be answered.
    int expected = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Leaves the first page on purpose; otherwise the check for page 0 below would pass even
        // if the import didn't switch pages.
        fm->tabControl("DataEntryTabControl")->setCurrentIndex(3);
        testMessages().clear();
        seen.clear();
        // The import question, "Duplicate Address" for the second run (1: replace), the type.
        testMessages().answer(1);
        // The answers are used up in the order they are queued, so these two must stand between
        // the import question and the type. The second run queues 1, 1, 1, 2 and the first only 1,
        // 1.
        if (expected == 5)
            testMessages().answers({1, 1});  // "Replace ..." for both addresses
        testMessages().answer(c.typeAnswer);
        SeenFileDialog dialog;
        answerFileDialog(file, &dialog);
        // "ProImportBtn" isn't a menu item, so item() gives null for it and the button is clicked
        // instead.
        if (QAction* a = item(c.trigger))
            a->trigger();
        else
            button(c.trigger)->click();

        EXPECT_TRUE(testMessages().unscripted().isEmpty()) << testMessages().unscripted().join('\n').toStdString();
        EXPECT_EQ(dialog.title, "Quorvane Analyzer Data File");
        // The first message is read below, and a run needs at least the import question and the
        // one for the type.
        ASSERT_GE(testMessages().messages().size(), 2u);
        const RecordedMessage& ask = testMessages().messages().front();
        EXPECT_EQ(ask.caption, "Import a Quorvane Analyzer Data file");
        EXPECT_EQ(ask.text, "Quorvane Analyzer data files end in \"qadb\".");
        EXPECT_EQ(ask.buttons, (QStringList{"Import a Quorvane Analyzer \"qadb\" file", "&Cancel", "Help"}));
        EXPECT_EQ(captions().last(), "Finished Importing");
        expected = 5;  // the second run replaces the two it brought the first time
        EXPECT_EQ(mainCount(), expected);
        // Two and not four or six: later runs replace the imported properties instead of adding
        // them again.
        EXPECT_EQ(sqlite(m_main, "select count(*) from prTbl1 where Address like '4 Elm%' or Address like '5 Elm%'"),
                  "2");
        EXPECT_EQ(sha256(file), fileSha);

        // While the file was read the flags said so, with the file's version before the upgrade.
        const Seen* checking = seenText("Checking Data");
        ASSERT_NE(checking, nullptr);
        EXPECT_TRUE(checking->importing);
        const Seen* finished = seenText("Finished Importing");
        ASSERT_NE(finished, nullptr);
        EXPECT_FALSE(finished->importing);
        EXPECT_FALSE(cfRec.Importing);
        EXPECT_FALSE(cfRec.BlockSaveDataToDiskDuringImport);
        // Both version fields must be back at the program's own version, though the file that was
        // read is of version 1218.
        EXPECT_EQ(cfRec.ImportingPgmVerInt, paGetPgmVerInt());
        EXPECT_EQ(cfRec.ImportingDatVerInt, paGetPgmVerInt());

        // The list shows the chosen type from the first entry page.
        EXPECT_EQ(cfPropFilter.pfAnalTypeStr, c.filterShown);
        EXPECT_EQ(fm->comboBox("AnalTypeSelCombo")->currentText(), c.filterShown);
        EXPECT_EQ(tree()->topLevelItemCount(), c.listed);
        EXPECT_EQ(fm->tabControl("DataEntryTabControl")->currentIndex(), 0);
        // The upgraded copy of the file must be gone after the import.
        EXPECT_EQ(QDir(paGetTempDataFilesPath()).entryList(QDir::Files), QStringList{});
    }
    // The duplicate questions of the second run came while importing.
    const Seen* duplicate = seenText("Duplicate Address");
    // Each pass clears seen at its start, so the entry found here dates from the last pass, which
    // met the same two duplicates.
    ASSERT_NE(duplicate, nullptr);
    EXPECT_TRUE(duplicate->importing);
}

TEST_F(DataFileCommands, ACancelledOrRefusedImportLeavesTheDatabaseAndTheList) {
    const QString random = path("random.qadb");
    {
        // The block closes the file, which writes out its buffered bytes before the import reads
        // it.
        QFile f(random);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The formula gives the same bytes on every run, beginning 13, 151, so the file has no
        // SQLite header and a failure can be repeated.
        for (int i = 0; i < 8192; ++i)
            f.putChar(char((i * 7919 + 13) % 251));
    }
    const QString newer = path("newer.qadb");
    ASSERT_EQ(writeOldDatabase(newer, 1230, elmStreet({7})), QString());
    // The select after the update confirms that the version was really changed. It is one step
    // above the 1230 with which the file was written.
    ASSERT_EQ(sqlite(newer, "update Fixed set DataVersion = '12.31'; select DataVersion from Fixed"), "12.31");
    ASSERT_TRUE(dbObj().OpenMainConnection(m_main));
    ReloadPropTree(tree());

    // An empty last caption means that the case is checked by the text of its error message
    // instead.
    struct Case {
        const char* name;
        std::vector<int> answers;
        QString file;  // empty: no file dialog
        QString lastCaption;
        bool halts;
    };
    // The last case answers three questions with the first button: import the file, stop for the
    // newer version, and download the update. Its halt leaves lasting marks, so it has to stay at
    // the end.
    const Case cases[] = {
        {"the question cancelled", {2}, {}, "Import a Quorvane Analyzer Data file", false},
        {"the file dialog cancelled", {1}, "", "Import a Quorvane Analyzer Data file", false},
        {"random bytes", {1}, random, "", false},
        {"newer, skipped", {1, 2}, newer, "Data Version Error", false},
        {"newer, halt for the update", {1, 1, 1}, newer, "Download Program Update", true},
    };
    const QByteArray mainSha = sha256(m_main);
    const QStringList listed = treeTexts(tree());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testMessages().clear();
        for (int a : c.answers)
            testMessages().answer(a);
        // A file dialog comes only when the import question was answered with 1. In the second
        // case the empty name makes the driver cancel that dialog.
        if (c.answers.size() > 1 || c.answers[0] == 1)
            answerFileDialog(c.file);
        // Called directly and not through the menu, so that the returned value can be checked too.
        EXPECT_FALSE(ImportPropertiesFromFile(*fm));
        EXPECT_TRUE(testMessages().unscripted().isEmpty()) << testMessages().unscripted().join('\n').toStdString();
        EXPECT_FALSE(captions().contains("Finished Importing"));
        if (!c.lastCaption.isEmpty()) {
            EXPECT_EQ(captions().last(), c.lastCaption);
        } else {
            // Only the start is compared, so the message may go on after this sentence.
            EXPECT_TRUE(testMessages().texts().last().startsWith(
                QStringLiteral("Error importing properties: \"%1\" is not a Quorvane Analyzer data file: it is no "
                               "database.")
                    .arg(random)));
        }
        EXPECT_EQ(sha256(m_main), mainSha);
        EXPECT_EQ(treeTexts(tree()), listed);
        // A refused file must not stay open in place of the user's database.
        EXPECT_EQ(dbObj().main().pathFile(), m_main);
        EXPECT_FALSE(cfRec.Importing);
        EXPECT_EQ(erProgramHalting, c.halts);
        // The count runs on through the cases: a case placed after the halting one would expect 0
        // and find 1.
        EXPECT_EQ(quits, c.halts ? 1 : 0);
    }
    // The record is cleared at the start of each pass, so after the loop it still holds the
    // messages of the halting case.
    const RecordedMessage& offer = testMessages().messages().back();
    EXPECT_EQ(offer.text, QStringLiteral("If you are connected to the Web,;you may download a program update from;%1")
                              .arg(HelpAddresses().WebSiteURL));
    EXPECT_EQ(offer.buttons, (QStringList{"Download a program update now", "Halt the program"}));
    // The version question came with the file's version in the state record.
    const Seen* version = seenText("Data Version Error");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->dataVerInt, 1231);
    EXPECT_TRUE(version->importing);
    // The answer "Download a program update now" opens exactly one address, which the hook from
    // SetUp kept.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.value(0).startsWith(HelpAddresses().WebSiteURL)) << opened.value(0).toStdString();
}

TEST_F(DataFileCommands, TheSetupMenuImportsTheSamplesOnceAndAsksBeforeReplacingTheUsersOwn) {
    ASSERT_TRUE(item("ImportSamplePropsMenu")->isEnabled());
    // A property of the user's own at a sample address.
    ASSERT_EQ(sqlite(m_main,
                     "update prTbl1 set Address = '100 Aspen (Single-family)', CapAddress = "
                     "'100 ASPEN (SINGLE-FAMILY)' where pr1ID = 1; select count(*) from prTbl1 where pr1ID = 1"),
              "1");
    // Taken after the address was changed, so the cancelled case is compared with the database as
    // it stands now.
    const QByteArray before = sha256(m_main);

    struct Case {
        const char* name;
        int present;  // named by the question
        int answer;
        int after;
    };
    // Of the three properties one has a sample address. Replacing it gives 3 - 1 + 9 = 11. The
    // next run finds all nine samples, names 9 in its question and ends at 11 - 9 + 9 = 11.
    const Case cases[] = {
        {"cancelled", 1, 2, 3},
        {"replaced", 1, 1, 2 + kSampleCount},
        {"again", kSampleCount, 1, 2 + kSampleCount},
    };
    // The cases share one database and build on each other, so their order can't be changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testMessages().clear();
        seen.clear();
        testMessages().answer(c.answer);
        item("ImportSamplePropsMenu")->trigger();
        EXPECT_TRUE(testMessages().unscripted().isEmpty()) << testMessages().unscripted().join('\n').toStdString();
        ASSERT_FALSE(testMessages().messages().empty());
        const RecordedMessage& q = testMessages().messages().front();
        EXPECT_EQ(q.caption, "Import Sample Properties");
        EXPECT_EQ(q.text, kSampleQuestion.arg(c.present));
        EXPECT_EQ(q.buttons, (QStringList{"Replace them", "&Cancel"}));
        EXPECT_EQ(mainCount(), c.after);
        // Only the cancelled case can be compared byte for byte, because the other two write to
        // the database.
        if (c.answer == 2) {
            EXPECT_EQ(sha256(m_main), before);
        }
        // The menu's flag only while its import runs.
        const Seen* wait = seenText("Importing Sample Properties");
        // The please-wait text is expected in the cancelled case as well, so it must come whatever
        // the answer to the question is.
        ASSERT_NE(wait, nullptr);
        EXPECT_TRUE(wait->samplesFromMenu);
        EXPECT_FALSE(ImportingSamplesFromMenu);
        EXPECT_FALSE(cfRec.Importing);
    }
    // One set of samples; the user's other properties kept.
    EXPECT_EQ(sqlite(m_main, "select count(*) from prTbl1 where Address = '100 Aspen (Single-family)'"), "1");
    // Replacing may touch only properties at sample addresses, so these two must survive both
    // imports.
    EXPECT_EQ(sqlite(m_main, "select count(*) from prTbl1 where Address in ('2 Elm Street', '3 Elm Street')"), "2");
    // The list shows "Purchase and Hold" after an import.
    EXPECT_EQ(cfPropFilter.pfAnalTypeStr, "Purchase and Hold");
    // SetUp chose all types, so both this value and the filter must have been changed by the
    // import.
    EXPECT_EQ(TprVars.SelectedAnalType, TcfAnalType::cfPurchase);
}

TEST_F(DataFileCommands, TheEmptyListsSampleButtonFillsAnEmptyDatabaseWithoutAQuestion) {
    ASSERT_EQ(sqlite(m_main, "delete from imTbl; delete from mtTbl; delete from prTbl1; select count(*) from prTbl1"),
              "0");
    // The rows were deleted by a separate process, so the tree has to be reloaded before it shows
    // the empty list.
    ReloadPropTree(tree());
    ASSERT_EQ(tree()->topLevelItemCount(), 0);

    button("ProSampleBtn")->click();
    // With nothing at the sample addresses there is nothing to replace, so not even a closing
    // message may appear.
    EXPECT_TRUE(testMessages().messages().empty()) << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(mainCount(), kSampleCount);
    EXPECT_FALSE(ImportingSamplesFromMenu);
    const Seen* wait = seenText("Importing Sample Properties");
    ASSERT_NE(wait, nullptr);
    // The flag is for the menu only, and an import from the button must leave it unset.
    EXPECT_FALSE(wait->samplesFromMenu);
    // The "Purchase and Hold" samples listed, the first one alone selected and shown.
    ASSERT_GT(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "100 Aspen (Single-family)");
    // Exactly one property is selected, and the checks around this one show that it is the first
    // in the list and also the current one in the window.
    EXPECT_EQ(GetSelectedPropCount(tree()), 1);
    EXPECT_TRUE(tree()->topLevelItem(0)->isSelected());
    ASSERT_NE(fm->FProp, nullptr);
    EXPECT_EQ(fm->FProp->DR.cfAddress, "100 Aspen (Single-family)");
}

TEST_F(DataFileCommands, TheFirstStartImportsTheSamplesOnlyIntoAnEmptyDatabaseAndAsksNothing) {
    struct Case {
        const char* name;
        bool emptied;
        bool readOnly;
        int after;
    };
    // The order matters: the first case needs the three properties from SetUp, and the read-only
    // case must leave the database empty for the last one, which fills it.
    const Case cases[] = {
        {"properties there", false, false, 3},
        {"empty, read-only", true, true, 0},
        {"empty", true, false, kSampleCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.emptied) {
            ASSERT_EQ(sqlite(m_main, "delete from imTbl; delete from mtTbl; delete from prTbl1; select count(*) from "
                                     "prTbl1"),
                      "0");
        }
        // Marks only the program's own connection. The sqlite3 tool works on the file apart from
        // it, so the rows can still be deleted and counted.
        dbObj().main().setReadOnlyMarked(c.readOnly);
        testMessages().clear();
        seen.clear();
        // Success is expected only where the samples arrive, that is where the count ends at 9;
        // the other two cases must return false.
        EXPECT_EQ(ImportSamplesAtFirstStart(*fm), c.after == kSampleCount);
        dbObj().main().setReadOnlyMarked(false);
        EXPECT_TRUE(testMessages().messages().empty()) << testMessages().texts().join('\n').toStdString();
        EXPECT_EQ(mainCount(), c.after);
        EXPECT_FALSE(cfRec.Importing);
    }
    // The entries are those of the last case, the only one that imports. The flags show an import
    // under way that didn't come from the menu.
    const Seen* checking = seenText("Checking Data");
    ASSERT_NE(checking, nullptr);
    EXPECT_TRUE(checking->importing);
    EXPECT_FALSE(checking->samplesFromMenu);
}
