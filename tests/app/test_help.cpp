// Written help and training videos: a help database generated from topic
// sources in a temporary folder, the viewer offscreen, the writer entry, and
// the video addresses handed to the desktop.
#include "app/help_view.h"
#include "app/main_window.h"
#include "app/video_help.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/help_db.h"
#include "tests/app/prop_tree_fixture.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The ASSERT_TRUE leaves this helper alone, not the test that calls it: when the file can't be
// opened nothing is written and the caller goes on with the failure recorded. An existing file is
// emptied first.
void writeFile(const QString& pf, const QByteArray& bytes) {
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs check on the next modal window once it is up, then closes it.
void whenModal(const std::function<void(QWidget*)>& check) {
    // Call this before the call that opens the window. That call does not return until the window
    // closes, and the timer fires inside the window's own event loop. The timer lives on the heap
    // because it must outlast this function.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, check] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        // Stopped before check runs, so that a check which processes events is not entered a
        // second time by the next tick.
        poll->stop();
        // The lambda now running belongs to this timer's connection, so the timer is left to the
        // event loop to delete, not deleted here.
        poll->deleteLater();
        check(w);
        // Accepting the dialog ends its event loop and lets the opening call return. It comes
        // after check, which still needs the open window, and it runs even when an ASSERT inside
        // check has left check early.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->accept();
    });
    poll->start();
}

// Each test gets a help database of three topics (10 plain, 20 HTML, 30 with an empty text) in a
// folder of its own, opened as the program's help file. Addresses meant for the desktop land in
// opened instead.
class Help : public testing::Test {
protected:
    void SetUp() override {
        installHelpServices();
        commonHooks().openAddress = [this](const QUrl& u) {
            opened << u.toString();
            return true;
        };
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/help-XXXXXX"));
        const QString src = m_dir->filePath(QStringLiteral("src"));
        QDir().mkpath(src);
        // A source file carries its topic number before the underscore. Its first line is the
        // description, then comes a blank line, and the rest is the text.
        writeFile(src + "/10_plain.txt", "Plain topic\n\nLine one\nLine two\n");
        writeFile(src + "/20_rich.html", "Rich topic\n\n<p>Some <b>bold</b> words</p>\n");
        writeFile(src + "/30_empty.txt", "Empty topic\n\n");
        QList<THelpSource> topics;
        QString error;
        ASSERT_TRUE(ReadHelpSources(src, topics, error)) << error.toStdString();
        helpPF = m_dir->filePath(QStringLiteral("Help.qadb"));
        ASSERT_TRUE(WriteHelpDatabase(helpPF, topics, error)) << error.toStdString();
        ASSERT_TRUE(OpenHelpFilesConnectionAndTableOn(helpPF));
        // Messages from the setup are dropped, so the tests can compare the whole list of messages
        // with what they expect.
        testMessages().clear();
    }
    // The text the viewer shows for a topic (empty when no viewer opened).
    QString viewed(const std::function<void()>& open, QString* html = nullptr) {
        // The check writes to this local by reference. That works because open() comes back after
        // the viewer has closed, so text is filled by the time it is returned.
        QString text;
        whenModal([&](QWidget* w) {
            auto* fm = qobject_cast<THelpViewFm*>(w);
            ASSERT_NE(fm, nullptr);
            EXPECT_EQ(fm->windowTitle(), QStringLiteral("Help"));
            EXPECT_EQ(fm->OKBtn->text(), QStringLiteral("    Close"));
            EXPECT_TRUE(fm->RichEdit->isReadOnly());
            text = fm->RichEdit->toPlainText();
            if (html)
                *html = fm->RichEdit->toHtml();
        });
        open();
        return text;
    }
    std::unique_ptr<QTemporaryDir> m_dir;
    QString helpPF;
    QStringList opened;
};

}  // namespace

TEST_F(Help, PlainAndHtmlTopicsShowTheirText) {
    // The plain topic keeps its last line break, while the HTML one is trimmed before the
    // comparison. The plain text of topic 20 would be the same without the bold, so its HTML is
    // checked for a font weight too.
    EXPECT_EQ(viewed([] { ShowHelpNum(10); }), QStringLiteral("Line one\nLine two\n"));
    QString html;
    EXPECT_EQ(viewed([] { ShowHelpNum(20); }, &html).trimmed(), QStringLiteral("Some bold words"));
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight"))) << html.toStdString();
    EXPECT_EQ(viewed([] { ShowHelpNum(30); }), QString());
    // An empty result from viewed() could also mean that no viewer opened. The empty message list
    // rules that out for topic 30: a topic that is not found gives a message.
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}

// The viewer opens centred on the main window, wherever that stands.
TEST_F(Help, TheViewerOpensCentredOnTheMainWindow) {
    auto main = std::make_unique<TcfTabFm>();
    // An empty start sequence keeps FormShow from running the program's usual start steps in this
    // test.
    main->startSequence = [](TcfTabFm&) {};
    main->FormShow();
    // The two rectangles have centres far apart, about (489, 354) and (699, 419), so a viewer that
    // opened at one fixed place could match one of them at most.
    for (const QRect& at : {QRect(40, 30, 900, 650), QRect(300, 120, 800, 600)}) {
        main->setGeometry(at);
        main->show();
        QApplication::processEvents();
        const QPoint mainCentre = main->frameGeometry().center();
        QPoint viewerCentre;
        whenModal([&](QWidget* w) { viewerCentre = w->frameGeometry().center(); });
        ShowHelpNum(10);
        // Odd and even sizes round a centre by a pixel, so up to 2 pixels, across and down
        // together, are accepted.
        EXPECT_LE((viewerCentre - mainCentre).manhattanLength(), 2)
            << viewerCentre.x() << "," << viewerCentre.y() << " for " << mainCentre.x() << "," << mainCentre.y();
    }
    main.reset();
}

TEST_F(Help, ATopicWithoutARowSaysSoAndTheBuyerChoicePicksTheSecondTopic) {
    ShowHelpNum(999);
    EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("No help is available on this topic.")});
    // The flag chooses between the two numbers: false takes the second (20), true the first (10).
    EXPECT_EQ(viewed([] { ShowHelpNumForBuyer(false, 10, 20); }).trimmed(), QStringLiteral("Some bold words"));
    EXPECT_EQ(viewed([] { ShowHelpNumForBuyer(true, 10, 20); }), QStringLiteral("Line one\nLine two\n"));
}

TEST_F(Help, WritingModeReachesTheWriterEvenForAMissingTopic) {
    QList<int> written;
    helpWriterHook().executeHelpEditFm = [&](int n) { written << n; };
    // With this flag set, ShowHelpNum hands the number to the writer hook instead of looking for a
    // text. Topic 999 therefore arrives there without the "No help is available" message.
    gl2.WriteHelpMenuChecked = true;
    ShowHelpNum(999);
    ShowHelpNum(10);
    EXPECT_EQ(written, (QList<int>{999, 10}));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Help, AMissingOrBrokenHelpFileMakesEveryTopicUnavailable) {
    // The folder "none" does not exist either, so opening fails on the path itself.
    const QString missing = m_dir->filePath(QStringLiteral("none/Help.qadb"));
    const QString broken = m_dir->filePath(QStringLiteral("broken.qadb"));
    writeFile(broken, QByteArray(4096, '\x5a'));
    // A sound SQLite file without the help table.
    const QString noTable = m_dir->filePath(QStringLiteral("other.qadb"));
    {
        // The inner block closes this database before the cases below open the same file.
        SqliteDb db;
        ASSERT_TRUE(db.open(noTable, DbOpenMode::CreateIfMissing));
        ASSERT_TRUE(db.exec(SqlText(QStringLiteral("CREATE TABLE Other (x INTEGER)"))));
    }
    // The missing file gives two messages, one for the search and one for the failed opening. The
    // other two files are found, so they give one message each.
    const struct {
        QString pf;
        QStringList messages;
    } cases[] = {
        {missing,
         {"Error: OpenHelpFilesConnectionAndTable, Could not find \"" + missing + "\"",
          "Error: OpenHelpFilesConnectionAndTable, Could not open HelpConnection on path \"" + missing + "\""}},
        {broken, {"Error: OpenHelpFilesConnectionAndTable, Could not open HelpConnection on path \"" + broken + "\""}},
        {noTable, {"Error: OpenHelpFilesConnectionAndTable, Could not open Help Table on path \"" + noTable + "\""}},
    };
    for (const auto& c : cases) {
        testMessages().clear();
        EXPECT_FALSE(OpenHelpFilesConnectionAndTableOn(c.pf));
        EXPECT_EQ(testMessages().texts().join('|').toStdString(), c.messages.join('|').toStdString());
        testMessages().clear();
        // Topics 10 and 20 were readable through the file SetUp opened. Asking for them again
        // shows that a failed opening does not leave the earlier file in use.
        for (int n : {10, 20, 999})
            ShowHelpNum(n);
        EXPECT_EQ(testMessages().count(QStringLiteral("No help is available on this topic.")), 3);
    }
    // The attempt to open must not create the file it could not find.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(Help, VideoNamesOfThreeCharactersOrMoreOpenTheBaseNameAndMp4) {
    // Three characters is the shortest name taken. "ab" and two blanks have two characters and are
    // refused, with the name repeated as given in the message.
    const struct {
        QString name;
        QString opened;
        QString message;
    } cases[] = {
        {"abc", "https://www.quorvane.com/videos/abc.mp4", ""},
        {"qaIncome", "https://www.quorvane.com/videos/qaIncome.mp4", ""},
        {"ab", "", "Error: Invalid Help Name: ab"},
        {"  ", "", "Error: Invalid Help Name:   "},
        {"", "", "Error: Invalid Help Name: "},
    };
    for (const auto& c : cases) {
        opened.clear();
        testMessages().clear();
        ShowHelpVideo(c.name);
        EXPECT_EQ(opened, c.opened.isEmpty() ? QStringList{} : QStringList{c.opened}) << c.name.toStdString();
        EXPECT_EQ(testMessages().texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }

    // The base address is a setting; with ShowVideoURL the address is shown first.
    ASSERT_TRUE(paCheckCreateIniFilesPath());
    {
        IniFile ini(paGetUserIniPF());
        ini.writeString(QStringLiteral("Help"), QStringLiteral("VideoBaseURL"), QStringLiteral("http://127.0.0.1:9/films/"));
    }
    sySetParams({QStringLiteral("ShowVideoURL")});
    opened.clear();
    testMessages().clear();
    ShowHelpVideo(QStringLiteral("qaTaxes"));
    EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("Video URL = http://127.0.0.1:9/films/qaTaxes.mp4")});
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://127.0.0.1:9/films/qaTaxes.mp4")});
    // The setting is removed with its file, so that later tests get the default base address
    // again.
    QFile::remove(paGetUserIniPF());
}

TEST_F(Help, VideoOrWrittenHelpFollowsTheAnswer) {
    // The answer is the number of the button, counted from 1: 1 is "Show Video Help" and 2 is
    // "Show Written Help".
    testMessages().answer(1);
    AskVideoOrWrittenHelp(QStringLiteral("qaIncome"), 10);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.quorvane.com/videos/qaIncome.mp4")});
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].buttons, (QStringList{"Show Video Help", "Show Written Help"}));
    opened.clear();
    testMessages().answer(2);
    EXPECT_EQ(viewed([] { AskVideoOrWrittenHelp(QStringLiteral("qaIncome"), 10); }), QStringLiteral("Line one\nLine two\n"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Help, TheVideoWindowOpensOnItsPageAndItsLabelsOpenTheirFilms) {
    EXPECT_EQ(videoLabelTable().size(), 34u);
    for (int page : {0, 1}) {
        int shownPage = -1;
        QStringList tabs;
        whenModal([&](QWidget* w) {
            auto* fm = qobject_cast<TVideoHelpFm*>(w);
            ASSERT_NE(fm, nullptr);
            EXPECT_EQ(fm->windowTitle(), QStringLiteral("Quorvane Analyzer Training Videos"));
            shownPage = fm->HelpPager->currentIndex();
            for (int i = 0; i < fm->HelpPager->count(); ++i)
                tabs << fm->HelpPager->tabText(i);
            // findChildren also returns buttons on the page that is not in front, and click()
            // works on them. The same three labels are therefore pressed whichever page the window
            // opens on.
            for (QPushButton* b : fm->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("Replacement Reserves") || b->text() == QLatin1String("Group Compare") ||
                    b->text().startsWith(QLatin1String("Support: ")))
                    b->click();
        });
        ExecuteVideoHelpFm(page);
        EXPECT_EQ(shownPage, page);
        EXPECT_EQ(tabs, (QStringList{"Help Videos", "Contact"}));
    }
    // Two windows were opened, one for each page, so each address is expected twice.
    EXPECT_EQ(opened.count(QStringLiteral("https://www.quorvane.com/videos/qaCapitalAdditions.mp4")), 2);
    EXPECT_EQ(opened.count(QStringLiteral("https://www.quorvane.com/videos/qaGroupCompare.mp4")), 2);
    EXPECT_EQ(opened.count(QStringLiteral("mailto:support@quorvane.com")), 2);
}

TEST(HelpSources, BadSourcesAreRefusedAndTheOldFileStays) {
    QTemporaryDir dir(testHome() + QStringLiteral("/helpsrc-XXXXXX"));
    const QString target = dir.filePath(QStringLiteral("Help.qadb"));
    writeFile(target, "the old file");
    // The four faults are a name without a number, a description of 51 characters, an empty
    // description, and no blank line between description and text.
    const struct {
        const char* file;
        QByteArray text;
    } cases[] = {
        {"notes.txt", "A topic\n\nText\n"},
        {"5_long.txt", QByteArray(51, 'x') + "\n\nText\n"},
        {"5_blank.txt", "\n\nText\n"},
        {"5_joined.txt", "A topic\nText right after\n"},
    };
    for (const auto& c : cases) {
        const QString src = dir.filePath(QStringLiteral("src-") + QString::fromLatin1(c.file));
        QDir().mkpath(src);
        writeFile(src + "/" + QString::fromLatin1(c.file), c.text);
        QList<THelpSource> topics;
        QString error;
        EXPECT_FALSE(ReadHelpSources(src, topics, error)) << c.file;
        EXPECT_FALSE(error.isEmpty());
    }
    const QString twice = dir.filePath(QStringLiteral("twice"));
    QDir().mkpath(twice);
    // The two files differ in name and kind but share the number 7, and a number may stand for one
    // topic only.
    writeFile(twice + "/7_a.txt", "A\n\nx\n");
    writeFile(twice + "/7_b.html", "B\n\ny\n");
    QList<THelpSource> topics;
    QString error;
    EXPECT_FALSE(ReadHelpSources(twice, topics, error));
    EXPECT_TRUE(error.contains(QStringLiteral("twice")));

    // A target that cannot be written leaves nothing behind.
    EXPECT_FALSE(WriteHelpDatabase(dir.filePath(QStringLiteral("no/such/folder/Help.qadb")), {}, error));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the old file"));
}
