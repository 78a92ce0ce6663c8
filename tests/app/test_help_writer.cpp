// The help writer on a help database of its own in a temporary folder: the
// rows read back through a second connection after each edit, save, format
// switch, new topic, deletion, description change and quote removal; a file
// that cannot be written is refused and stays as it was.
#include "app/help_view.h"
#include "app/help_writer.h"
#include "app/main_window.h"
#include "common/program_records.h"
#include "common/ui/small_editors.h"
#include "database/db_obj.h"
#include "database/help_db.h"
#include "database/sqlite_db.h"
#include "tests/app/first_start.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QCryptographicHash>
#include <QFile>
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// One cfHelp row as the tests compare it. blobIs is 0 for a plain-text topic and 1 for HTML; the
// default of -1 is stored for neither, so it stands for "no such row".
struct Row {
    int blobIs = -1;
    QString desc;
    QByteArray blob;
};

// Each test gets its own folder and file, but the writer works through the one shared
// DM().HelpConnection. SetUp therefore points that connection at the new file and TearDown closes
// it before the folder goes.
class HelpWriter : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_pf = m_dir.filePath("Help.qadb");
        QString error;
        // Number, description, format and text. Both formats are present and each text holds
        // double quotes, so a test can tell a change to plain topics from a change to all topics.
        const QList<THelpSource> topics = {
            {10, "Ten", 0, "Ten says \"hello\"."},
            {20, "Twenty", 1, "<p>Twenty is <b>bold</b> and \"quoted\".</p>"},
            {30, "Thirty", 0, "Thirty \"plain\" text."},
        };
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-written database.
        ASSERT_TRUE(WriteHelpDatabase(m_pf, topics, error)) << error.toStdString();
        ASSERT_TRUE(OpenHelpFilesConnectionAndTableOn(m_pf));
        // The message recorder is shared between tests; clearing it here lets a test compare the
        // whole list with what it caused itself.
        testMessages().clear();
    }
    void TearDown() override {
        DM().HelpConnection.close();
        // Gives back the write permission that the read-only test takes away.
        QFile::setPermissions(m_pf, QFile::ReadOwner | QFile::WriteOwner);
    }
    // The row as another connection reads it.
    Row row(int n) {
        // A connection of its own sees only what has been committed to the file, not text that the
        // writer still holds in its editor. A failed open and a missing topic both give the
        // default Row.
        SqliteDb db;
        Row r;
        if (!db.open(m_pf, DbOpenMode::OpenExisting))
            return r;
        SqlStatement q;
        if (q.prepare(db, SqlText("SELECT HelpDesc, HelpBlobIs, HelpBlob FROM cfHelp WHERE HelpNum = ?",
                                  {SqlValue(static_cast<qint64>(n))})) &&
            q.step() == SqlStatement::Step::Row) {
            r.blobIs = q.asInt("HelpBlobIs");
            r.desc = q.asStr("HelpDesc");
            r.blob = q.asBlob("HelpBlob");
        }
        return r;
    }
    // Finds a topic by the number kept in column 0 under Qt::UserRole, since row positions shift
    // when topics are added or deleted. Gives -1 when the topic is not listed.
    int rowOf(THelpEditFm& fm, int n) {
        for (int r = 0; r < fm.Grid->rowCount(); ++r)
            if (fm.Grid->item(r, 0)->data(Qt::UserRole).toInt() == n)
                return r;
        return -1;
    }
    // QTemporaryDir replaces the XXXXXX with a unique suffix and deletes the folder when the
    // fixture is destroyed, which comes after TearDown has closed the connection.
    QTemporaryDir m_dir{testHome() + "/help-writer-XXXXXX"};
    QString m_pf;
};

}  // namespace

// Topic 20 is the HTML one, so the rich-text button is checked and the format toolbar is enabled.
// Filling the editor on load must not count as an edit, hence modified() is false.
TEST_F(HelpWriter, TheGridAndTheLoadedTopic) {
    THelpEditFm fm(20);
    fm.show();
    EXPECT_EQ(fm.windowTitle(), "Edit Help");
    EXPECT_TRUE(fm.Grid->horizontalHeader()->isHidden());
    EXPECT_EQ(fm.Grid->columnWidth(0), 40);
    EXPECT_EQ(fm.Grid->columnWidth(1), 220);
    EXPECT_EQ(fm.Grid->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(fm.Grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    ASSERT_EQ(fm.Grid->rowCount(), 3);
    EXPECT_EQ(fm.Grid->item(1, 1)->text(), "Twenty");
    EXPECT_EQ(fm.focusedHelpNum(), 20);
    EXPECT_TRUE(fm.rteRB->isChecked());
    EXPECT_FALSE(fm.txtRB->isChecked());
    EXPECT_TRUE(fm.FormatToolBar->isEnabled());
    EXPECT_FALSE(fm.modified());
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // Only the first element spells out std::pair; the braces after it convert to that type. The
    // doubled ampersand is how Qt shows a single one instead of marking a shortcut key.
    for (auto [b, text] : {std::pair{fm.SaveAndCloseBtn, "Save && Close"}, {fm.SaveAndReloadBtn, "Save && Reload"},
                           {fm.RemoveQuotesBtn, "Remove Quotes"}, {fm.EditDescBtn, "Edit Desc"}})
        EXPECT_EQ(b->text(), text);
}

TEST_F(HelpWriter, AnotherRowSavesTheEditIntoThePreviousTopic) {
    THelpEditFm fm(10);
    fm.show();
    EXPECT_FALSE(fm.FormatToolBar->isEnabled());
    // Without this the keys would go in at the start of the text instead of after "hello".
    fm.RichEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(fm.RichEdit, " More.");
    EXPECT_TRUE(fm.modified());
    // The click has to save before it loads: the edited text belongs to topic 10, the one being
    // left. Checking row 30 as well shows that it did not land in the topic being opened.
    fm.GridCellClick(rowOf(fm, 30));
    EXPECT_EQ(row(10).blob, "Ten says \"hello\". More.");
    EXPECT_EQ(row(10).blobIs, 0);
    EXPECT_EQ(row(30).blob, "Thirty \"plain\" text.");
    EXPECT_EQ(fm.FHelpNum, 30);
    EXPECT_FALSE(fm.modified());
    // Unedited: a click writes nothing.
    fm.GridCellClick(rowOf(fm, 20));
    EXPECT_EQ(row(30).blob, "Thirty \"plain\" text.");
}

// Agreeing to edit as text turns the HTML into plain text and resets the modified state, so "Rich
// " typed before the switch no longer causes a question on closing. The second half makes one edit
// after the switch and is asked.
TEST_F(HelpWriter, CloseAsksOnlyAboutEditsAfterTheSwitchToText) {
    THelpEditFm fm(20);
    fm.show();
    QTest::keyClicks(fm.RichEdit, "Rich ");
    EXPECT_TRUE(fm.modified());
    // The answer is queued before the action, because the question comes up inside setChecked and
    // is answered there. Answers count the buttons from 1.
    testMessages().answer(1);  // Edit as TXT? Yes
    fm.txtRB->setChecked(true);
    EXPECT_EQ(testMessages().texts(), QStringList{"Edit as TXT?"});
    EXPECT_FALSE(fm.rteRB->isChecked());
    EXPECT_FALSE(fm.FormatToolBar->isEnabled());
    EXPECT_FALSE(fm.modified());
    EXPECT_EQ(fm.RichEdit->toPlainText(), "Rich Twenty is bold and \"quoted\".");

    // Nothing edited since: closing asks nothing and writes nothing.
    testMessages().clear();
    fm.CloseBtnClick();
    EXPECT_EQ(fm.result(), 2);
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // Still HTML: neither the switch nor "Rich " reached the file, so the second writer below
    // starts from the original topic again.
    EXPECT_EQ(row(20).blobIs, 1);

    // An edit after the switch: asked, saved as plain text.
    THelpEditFm again(20);
    again.show();
    testMessages().answer(1);
    again.txtRB->setChecked(true);
    again.RichEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(again.RichEdit, "!");
    // Drops the recorded "Edit as TXT?" so that the count of 1 below covers the closing question
    // alone.
    testMessages().clear();
    testMessages().answer(1);  // Save the changes
    again.CloseBtnClick();
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].caption, "Data Changed");
    EXPECT_EQ(row(20).blobIs, 0);
    // The tags are gone but the quotes stay, and the typed "!" follows the final full stop.
    EXPECT_EQ(row(20).blob, "Twenty is bold and \"quoted\".!");
}

TEST_F(HelpWriter, ANewTopicAsksAgainForAUsedNumber) {
    THelpEditFm fm(10);
    fm.show();
    int dialogs = 0;
    // Declared apart from its assignment so that the lambda can capture the variable by reference
    // and hand itself to the next dialog.
    std::function<void(TEditTwoStringsFm*)> fill;
    const QStringList nums = {"20", "25"};
    fill = [&](TEditTwoStringsFm* d) {
        EXPECT_EQ(d->windowTitle(), "HelpNum and Desc");
        d->Edit1->setText(nums[dialogs]);
        d->Edit2->setText("Twenty-five");
        ++dialogs;
        // Each registration serves one dialog, so the next must be in place before OK is clicked.
        // The first round enters 20, which is taken, and registers again; the second enters 25 and
        // does not.
        if (dialogs < 2)
            whenModalOfClass<TEditTwoStringsFm>(fill);
        d->OkBtn->click();
    };
    whenModalOfClass<TEditTwoStringsFm>(fill);
    fm.AddHelpRecord();
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(testMessages().texts(), QStringList{"HelpNum 20 is already used."});
    // The topic is in the file as soon as the dialog is accepted, with empty plain text, before
    // anything is typed or saved.
    const Row r = row(25);
    EXPECT_EQ(r.desc, "Twenty-five");
    EXPECT_EQ(r.blobIs, 0);
    EXPECT_TRUE(r.blob.isEmpty());
    EXPECT_EQ(fm.FHelpNum, 25);
    EXPECT_EQ(fm.focusedHelpNum(), 25);
    EXPECT_TRUE(fm.txtRB->isChecked());
    EXPECT_TRUE(fm.RichEdit->toPlainText().isEmpty());
    // Unlike a topic that has just been loaded, a newly added one counts as modified from the
    // start.
    EXPECT_TRUE(fm.modified());
}

TEST_F(HelpWriter, DeletingSelectsTheNextAndTheLastLeadsToTheQuestion) {
    THelpEditFm fm(20);
    fm.show();
    testMessages().answer(1);  // Delete 20?
    fm.DeleteBtn->click();
    EXPECT_EQ(testMessages().texts(), QStringList{"Delete 20  Twenty?"});
    // -1 is the default of Row: the second connection no longer finds topic 20.
    EXPECT_EQ(row(20).blobIs, -1);
    EXPECT_EQ(fm.FHelpNum, 30);
    EXPECT_EQ(fm.focusedHelpNum(), 30);
    EXPECT_EQ(fm.Grid->rowCount(), 2);

    testMessages().clear();
    // One click raises two questions, so both answers are queued in order. After 30 is deleted no
    // topic follows it, and the writer asks what to do about the missing number; answer 2 is
    // "&Cancel", which leaves only topic 10 in the grid.
    testMessages().answers({1, 2});  // Delete 30? Yes; then Cancel
    fm.DeleteBtn->click();
    ASSERT_EQ(testMessages().messages().size(), 2u);
    EXPECT_EQ(testMessages().messages()[1].caption, "Could not locate HelpNum");
    EXPECT_EQ(testMessages().messages()[1].text, "Could not locate HelpNum: 30");
    EXPECT_EQ(testMessages().messages()[1].buttons, (QStringList{"Add a new Description", "&Cancel"}));
    EXPECT_EQ(row(30).blobIs, -1);
    EXPECT_EQ(fm.Grid->rowCount(), 1);
}

TEST_F(HelpWriter, DescriptionsAreStoredAndABlankOneRefused) {
    THelpEditFm fm(30);
    fm.show();
    struct Case {
        const char* typed;
        const char* stored;
        const char* message;
    };
    // The cases run in order on the same window and build on each other: the blank entry must
    // leave the name that the first case stored, not the original "Thirty". An empty message means
    // that none is expected.
    const Case cases[] = {{"Thirty, renamed", "Thirty, renamed", ""}, {"   ", "Thirty, renamed", "HelpDesc is blank"}};
    for (const Case& c : cases) {
        testMessages().clear();
        whenModalOfClass<TEditOneStringFm>([&](TEditOneStringFm* d) {
            EXPECT_EQ(d->windowTitle(), "Edit Help Description");
            d->Edit1->setText(c.typed);
            d->OKBtn->click();
        });
        fm.EditDescBtn->click();
        EXPECT_EQ(row(30).desc, c.stored);
        // Changing the description must leave the text of the topic alone.
        EXPECT_EQ(row(30).blob, "Thirty \"plain\" text.");
        EXPECT_EQ(fm.Grid->item(rowOf(fm, 30), 1)->text(), c.stored);
        EXPECT_EQ(testMessages().texts(), *c.message ? QStringList{c.message} : QStringList{});
    }
}

TEST_F(HelpWriter, RemoveQuotesChangesOnlyPlainTextTopics) {
    THelpEditFm fm(10);
    fm.show();
    // Works on the whole table and not just the open topic: 10 is loaded, yet 30 loses its quotes
    // too. Topic 20 is HTML and keeps its markup and quotes as they were.
    fm.RemoveQuotesBtn->click();
    EXPECT_EQ(row(10).blob, "Ten says hello.");
    EXPECT_EQ(row(30).blob, "Thirty plain text.");
    EXPECT_EQ(row(20).blob, "<p>Twenty is <b>bold</b> and \"quoted\".</p>");
}

TEST_F(HelpWriter, AReadOnlyFileIsRefusedOnceAndKept) {
    // Hashing the whole file shows a change anywhere in it, not only in the rows that the test
    // reads back.
    auto sha = [this] {
        QFile f(m_pf);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    // Permissions are checked when a file is opened, so the writable connection from SetUp has to
    // be closed first and a new one opened on the read-only file.
    DM().HelpConnection.close();
    ASSERT_TRUE(QFile::setPermissions(m_pf, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(OpenHelpFilesConnectionAndTableOn(m_pf));
    const QByteArray before = sha();
    // Two openings, each trying to type, remove quotes and save, must together produce a single
    // message.
    for (int i = 0; i < 2; ++i) {
        whenModalOfClass<THelpEditFm>([](THelpEditFm* fm) {
            EXPECT_TRUE(fm->FReadOnly);
            QTest::keyClicks(fm->RichEdit, "x");
            fm->RemoveQuotesBtn->click();
            fm->SaveAndCloseBtn->click();
        });
        ExecuteHelpEditFmOn(10);
    }
    EXPECT_EQ(testMessages().texts(), QStringList{QString("The help database \"%1\" is read-only.").arg(m_pf)});
    EXPECT_EQ(sha(), before);
    EXPECT_EQ(row(10).blob, "Ten says \"hello\".");
}

TEST_F(HelpWriter, HelpWritingModeOpensTheWriter) {
    installHelpWriter();
    // gl2 is global state, so the previous mode is kept and put back for the tests that follow.
    const bool was = gl2.WriteHelpMenuChecked;
    gl2.WriteHelpMenuChecked = true;
    int opened = 0;
    // Registered before ShowHelpTopic, which does not return until the modal writer is closed. If
    // no writer appeared, opened would stay 0 and the last check would fail.
    whenModalOfClass<THelpEditFm>([&](THelpEditFm* fm) {
        opened = fm->FHelpNum;
        fm->CloseBtn->click();
    });
    ShowHelpTopic(30);
    gl2.WriteHelpMenuChecked = was;
    EXPECT_EQ(opened, 30);
}

// The installed topics in the writer: every one is listed, loads in its own
// format and comes back from "Save & Reload" as it was: a plain-text topic
// byte for byte, an HTML topic as the same text in the writer's own markup.
TEST(HelpWriterInstalled, EveryInstalledTopicOpensAndSavesAsItIs) {
    QTemporaryDir dir(testHome() + "/help-writer-installed-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const QString pf = dir.filePath("Help.qadb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/Help.qadb"), pf));
    // QFile::copy also copies the permissions, and an installed file may be read-only.
    QFile::setPermissions(pf, QFile::ReadOwner | QFile::WriteOwner);
    const auto readAll = [&pf] {
        QMap<int, Row> rows;
        SqliteDb db;
        EXPECT_TRUE(db.open(pf, DbOpenMode::OpenExisting));
        SqlStatement q;
        EXPECT_TRUE(q.prepare(db, SqlText("SELECT HelpNum, HelpDesc, HelpBlobIs, HelpBlob FROM cfHelp")));
        while (q.step() == SqlStatement::Step::Row)
            rows.insert(q.asInt("HelpNum"), {q.asInt("HelpBlobIs"), q.asStr("HelpDesc"), q.asBlob("HelpBlob")});
        return rows;
    };
    const QMap<int, Row> before = readAll();
    // Keeps the test from passing on an empty or cut-down help file, where the loops below would
    // have little or nothing to compare.
    ASSERT_GT(before.size(), 100);
    ASSERT_TRUE(OpenHelpFilesConnectionAndTableOn(pf));
    testMessages().clear();
    {
        // The inner block destroys the writer before the connection it works through is closed.
        // QMap sorts by key, so firstKey() is the lowest topic number.
        THelpEditFm fm(before.firstKey());
        fm.show();
        ASSERT_EQ(fm.Grid->rowCount(), before.size());
        for (int r = 0; r < fm.Grid->rowCount(); ++r) {
            const int n = fm.Grid->item(r, 0)->data(Qt::UserRole).toInt();
            SCOPED_TRACE(n);
            fm.GridCellClick(r);
            ASSERT_EQ(fm.FHelpNum, n);
            EXPECT_EQ(fm.Grid->item(r, 1)->text(), before[n].desc);
            EXPECT_EQ(fm.txtRB->isChecked(), before[n].blobIs == 0);
            EXPECT_FALSE(fm.RichEdit->toPlainText().trimmed().isEmpty());
            fm.SaveAndReloadBtnClick();
        }
    }
    DM().HelpConnection.close();
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('\n').toStdString();
    const QMap<int, Row> after = readAll();
    ASSERT_EQ(after.size(), before.size());
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // On a const QMap, operator[] returns a default Row for a missing key, so a lost topic has
        // blobIs -1 and is reported as changed.
        const Row& a = after[it.key()];
        const auto shownText = [](const Row& r) {
            QTextDocument doc;
            doc.setHtml(QString::fromUtf8(r.blob));
            return doc.toPlainText();
        };
        // Plain topics are compared by bytes. HTML topics are compared by the text they show,
        // because saving rewrites the markup.
        const bool same = it->blobIs == 0 ? a.blob == it->blob : shownText(a) == shownText(*it);
        if (a.blobIs != it->blobIs || a.desc != it->desc || !same)
            changed << QString::number(it.key());
    }
    EXPECT_TRUE(changed.isEmpty()) << "changed by Save & Reload: " << changed.join(' ').toStdString();
}

// Through the running window in help-writing mode, as an author works: a click
// on the "Purchase Price" caption opens the writer on its topic; a click in
// the editor lets the keyboard type the topic; "Edit Desc" gives it a new
// description and leaves the topic's format shown; "Save & Close" stores it as
// the plain text it was; the next click opens it again as typed.
TEST(HelpWriterInTheWindow, ATypedTopicIsSavedAndOpensAgainAsTyped) {
    const QString installed = QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/Help.qadb");
    first_start::FirstStart start;
    start.answer = [](QWidget* dialog) {
        return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
    };
    const QString copy = start.home() + QStringLiteral("/Help.qadb");
    ASSERT_TRUE(QFile::copy(installed, copy));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    const QString typed = QStringLiteral("The price you pay. Typed in the writer.");
    // The flags start at the values that fail the checks, so a step that never ran cannot pass as
    // a success. They are checked after the window has closed.
    struct Seen {
        bool focused = false;
        bool txtAfterDesc = false;
        bool rteAfterDesc = true;
        QString reopenedText;
        bool reopenedTxt = false;
        QString reopenedDesc;
    } seen;
    const int rc = start.run([&](TcfTabFm& fm) {
        // Moves the shared connection to the copy before a writer opens, so the typing does not go
        // into the installed file.
        ASSERT_TRUE(OpenHelpFilesConnectionAndTableOn(copy));
        fm.menuItem(QStringLiteral("WriteHelpMenu"))->trigger();
        ASSERT_TRUE(gl2.WriteHelpMenuChecked);
        fm.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn"))->click();
        fm.tabControl(QStringLiteral("DataEntryTabControl"))->setCurrentIndex(0);
        QApplication::processEvents();
        auto* price = fm.findChild<QLabel*>(QStringLiteral("PropBuyerPurchasePriceEditLbl"));
        ASSERT_NE(price, nullptr);

        // Registered before the click on the caption, since that click returns only when the modal
        // writer has closed.
        first_start::whenModalShows(QStringLiteral("THelpEditFm"), [&](QWidget* w) {
            auto* writer = static_cast<THelpEditFm*>(w);
            // A text editor receives mouse events through its viewport, while the keyboard focus
            // belongs to the editor itself.
            QTest::mouseClick(writer->RichEdit->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
            QApplication::processEvents();
            seen.focused = QApplication::focusWidget() == writer->RichEdit;
            // The keys go to whichever widget has the focus, as real typing would, and to the
            // editor directly only when nothing has it.
            QWidget* keys = QApplication::focusWidget();
            if (!keys)
                keys = writer->RichEdit;
            // Selects the old text so that the typing replaces it.
            QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(keys, typed);
            first_start::whenModalShows(QStringLiteral("TEditOneStringFm"), [](QWidget* d) {
                d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Price paid"));
                d->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
            });
            writer->EditDescBtn->click();
            QApplication::processEvents();
            seen.txtAfterDesc = writer->txtRB->isChecked();
            seen.rteAfterDesc = writer->rteRB->isChecked();
            writer->SaveAndCloseBtn->click();
        });
        QTest::mouseClick(price, Qt::LeftButton, Qt::NoModifier, price->rect().center());
        QApplication::processEvents();

        first_start::whenModalShows(QStringLiteral("THelpEditFm"), [&](QWidget* w) {
            auto* writer = static_cast<THelpEditFm*>(w);
            seen.reopenedText = writer->RichEdit->toPlainText();
            seen.reopenedTxt = writer->txtRB->isChecked() && !writer->rteRB->isChecked();
            seen.reopenedDesc = writer->FHelpDesc;
            writer->CloseBtn->click();
        });
        QTest::mouseClick(price, Qt::LeftButton, Qt::NoModifier, price->rect().center());
        QApplication::processEvents();
        fm.menuItem(QStringLiteral("ShowHelpMenu"))->trigger();
    });
    // Takes the shared connection off the copy in the test's own home folder.
    OpenHelpFilesConnectionAndTableOn(installed);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(seen.focused) << "a click in the editor gives it the keyboard";
    EXPECT_TRUE(seen.txtAfterDesc);
    EXPECT_FALSE(seen.rteAfterDesc);
    EXPECT_EQ(seen.reopenedText, typed);
    EXPECT_TRUE(seen.reopenedTxt);
    EXPECT_EQ(seen.reopenedDesc, QStringLiteral("Price paid"));

    SqliteDb db;
    ASSERT_TRUE(db.open(copy, DbOpenMode::OpenExisting));
    SqlStatement q;
    // 494 is the topic that the "Purchase Price" caption leads to. It is read from the copy by a
    // separate connection, so the checks cover what was stored and not what the writer showed.
    ASSERT_TRUE(q.prepare(db, SqlText("SELECT HelpDesc, HelpBlobIs, HelpBlob FROM cfHelp WHERE HelpNum = 494")));
    ASSERT_EQ(q.step(), SqlStatement::Step::Row);
    EXPECT_EQ(q.asStr("HelpDesc"), QStringLiteral("Price paid"));
    EXPECT_EQ(q.asInt("HelpBlobIs"), 0) << "a plain topic stays plain";
    EXPECT_EQ(QString::fromUtf8(q.asBlob("HelpBlob")), typed);
}
