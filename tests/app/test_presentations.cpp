// The presentation viewer offscreen on the abbreviated presentation the
// build writes: the neighbours' titles and the ends, the labels, Next onto an
// editor page and onto a page jump, the program button's stored pages, the
// chooser, a retired jump, a missing page, a picture that cannot be read,
// and a missing presentation file.
#include "app/main_window.h"
#include "app/presentations/pres_jumps.h"
#include "app/presentations/pres_view.h"
#include "app/presentations/presentations.h"
#include "app/video_help.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/program_records.h"
#include "database/sqlite_db.h"
#include "state/cf_recs.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The three arguments of a runJump call, in order. The defaulted comparison lets whole vectors of
// recorded calls be compared.
struct Jump {
    int jump, selectTab, sampleProp;
    bool operator==(const Jump&) const = default;
};

// Runs the viewer without the stored properties. cfRec is global and carries the page numbers and
// running flags, so it is reset before and after a test to keep them from leaking into the next
// one.
class Presentations : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The build's share folder holds the presentations.
        setFolderRoots({m_dir.path() + "/Documents", QStringLiteral(QA_BINARY_DIR)});
        cfRec = TcfRec{};
        testMessages().clear();
    }
    void TearDown() override { cfRec = TcfRec{}; }
    // Replaces the viewer's jump callback with one that only notes its arguments, so a test can
    // follow jumps without a main window. The callback holds the fixture's pointer, which outlives
    // a viewer local to the test body.
    void record(TcfPresViewFm& v) {
        v.runJump = [this](int j, int t, int s) { jumps.push_back({j, t, s}); };
    }
    QTemporaryDir m_dir{testHome() + "/presentations-XXXXXX"};
    std::vector<Jump> jumps;
};

}  // namespace

TEST_F(Presentations, TheEndsAndTheNeighboursTitles) {
    // Page indexes count from 0, but the page label counts from 1: index 0 is shown as "Page: 1".
    TcfPresViewFm v(0, "PresShort", QRect(10, 10, 900, 600));
    ASSERT_TRUE(v.FOpened);
    v.show();
    EXPECT_EQ(v.cfPresViewPrevBtn->text(), "Start of Presentation");
    EXPECT_FALSE(v.cfPresViewPrevBtn->isEnabled());
    EXPECT_EQ(v.cfPresViewNextBtn->text(), "The property page");
    EXPECT_TRUE(v.cfPresViewNextBtn->isEnabled());
    EXPECT_EQ(v.CourseLbl->text(), "Course: PresShort");
    EXPECT_EQ(v.ThisLbl->text(), "Topic: Welcome");
    EXPECT_EQ(v.PageLbl->text(), "Page: 1");
    EXPECT_EQ(v.windowTitle(), "Welcome");
    EXPECT_EQ(v.FImage.size(), QSize(1024, 640));
    EXPECT_TRUE(v.PresPersonBtn->isHidden());

    // From a middle page both buttons carry titles, those of pages 4 and 6.
    ASSERT_TRUE(v.ShowPage(5));
    EXPECT_EQ(v.cfPresViewPrevBtn->text(), "Annual property operating data");
    EXPECT_EQ(v.cfPresViewNextBtn->text(), "Financing");
    EXPECT_TRUE(v.cfPresViewPrevBtn->isEnabled() && v.cfPresViewNextBtn->isEnabled());

    // The presentation has ten pages, so index 9 is the last, and Next is disabled just as
    // Previous is on page 0.
    ASSERT_TRUE(v.ShowPage(9));
    EXPECT_EQ(v.cfPresViewNextBtn->text(), "End of Presentation");
    EXPECT_FALSE(v.cfPresViewNextBtn->isEnabled());
    EXPECT_EQ(v.cfPresViewPrevBtn->text(), "Year by year");

    // A page that does not exist: said, and the viewer keeps its page.
    EXPECT_FALSE(v.ShowPage(42));
    EXPECT_EQ(testMessages().texts(), QStringList{"No presentation screens exist"});
    EXPECT_EQ(v.FThisPresIndex, 9);
    EXPECT_EQ(v.ThisLbl->text(), "Topic: Summary");
}

TEST_F(Presentations, NextRunsTheJumpOfThePageItReaches) {
    // Starts on page 1 so that the first Next reaches page 2, which carries the income editor
    // jump.
    TcfPresViewFm v(1, "PresShort", QRect());
    record(v);
    v.show();
    // Onto the income editor: the jump runs, the viewer moves on one page
    // without that page's jump and stays open.
    v.NextClick();
    EXPECT_EQ(jumps, (std::vector<Jump>{{cfJtIncomeEdit, 0, 0}}));
    // One Next covers two pages here: it reaches page 2, runs its jump and goes on to page 3. The
    // stored neighbours are those of page 3, so 4 and 2.
    EXPECT_EQ(v.FThisPresIndex, 3);
    EXPECT_EQ(v.result(), 0);
    EXPECT_EQ(cfRec.NextPresIndex, 4);
    EXPECT_EQ(cfRec.PrevPresIndex, 2);
    // Onto APOD with the sliders: the jump runs and the viewer closes.
    sendKey(&v, Qt::Key_Right);
    // The right arrow key does the work of Next. Page 4 has a page jump, so the viewer stays on it
    // and closes with result 2 to let the main window show.
    EXPECT_EQ(jumps.back(), (Jump{cfJtApodTab, cfJtSlidersTab, 1}));
    EXPECT_EQ(v.FThisPresIndex, 4);
    EXPECT_EQ(v.result(), 2);
    EXPECT_EQ(cfRec.NextPresIndex, 5);
    EXPECT_EQ(cfRec.PrevPresIndex, 3);
}

TEST_F(Presentations, TheProgramButtonStoresThePagesAround) {
    auto fm = std::make_unique<TcfTabFm>();
    // An empty start sequence keeps the main window's startup steps out of this test.
    fm->startSequence = [](TcfTabFm&) {};
    cfRec.PresentationRunning = true;
    TcfPresViewFm v(4, "PresShort", QRect());
    record(v);
    v.show();
    v.NextClick();  // page 5, no jump
    EXPECT_TRUE(jumps.empty());
    EXPECT_EQ(cfRec.NextPresIndex, 6);
    EXPECT_EQ(cfRec.PrevPresIndex, 4);
    v.AnalyzerBtn->click();
    // The program button closes with 1, where a page jump closes with 2, and notes in cfRec that
    // the main window is showing while the presentation runs on.
    EXPECT_EQ(v.result(), 1);
    EXPECT_TRUE(cfRec.PresentationRunningTabFormShowing);
    AfterPresViewer(*fm);
    // Both numbers drop by one, 6 to 5 and 4 to 3, so Next now stands for page 5, the one on which
    // the viewer was left.
    EXPECT_EQ(cfRec.NextPresIndex, 5);
    EXPECT_EQ(cfRec.PrevPresIndex, 3);
    EXPECT_TRUE(cfRec.PresentationRunning);
}

TEST_F(Presentations, TheChooserListsThePagesAndShowsOneWithoutItsJump) {
    TcfPresViewFm v(2, "PresShort", QRect());
    record(v);
    v.show();
    QStringList listed;
    // Set up before the jump button is clicked, because that click opens the chooser modally.
    whenModalOfClass<TcfPresScnFm>([&](TcfPresScnFm* c) {
        for (int i = 0; i < c->LB->count(); ++i)
            listed << c->LB->item(i)->text();
        // The chooser opens on the page the viewer is showing, so its rows correspond to page
        // indexes.
        EXPECT_EQ(c->LB->currentRow(), 2);
        c->LB->setCurrentRow(4);
        // Moving the current row from code is not a click, so the list's click handler is called
        // by hand before the preview is checked.
        c->LBClick();
        EXPECT_FALSE(c->FImage.isNull());
        c->SelectBtn->click();
    });
    v.cfPresViewJumpBtn->click();
    ASSERT_EQ(listed.size(), 10);
    // The chooser numbers pages by their index, from 00, unlike the viewer's page label, which
    // starts at 1.
    EXPECT_EQ(listed[0], "00  Welcome");
    EXPECT_EQ(listed[9], "09  Summary");
    EXPECT_EQ(v.FThisPresIndex, 4);
    // Page 4 carries a jump, as the Next test shows. Picking the page in the chooser shows it
    // without running that jump, so the viewer stays open.
    EXPECT_TRUE(jumps.empty());
    EXPECT_EQ(v.result(), 0);
}

TEST_F(Presentations, ARetiredJumpIsAnErrorAndClosesTheViewer) {
    auto fm = std::make_unique<TcfTabFm>();
    fm->startSequence = [](TcfTabFm&) {};
    TcfPresViewFm v(6, "PresShort", QRect());
    TcfTabFm* w = fm.get();
    // Uses the real jump function on a real window instead of the recorder. The window is declared
    // before the viewer and therefore outlives it.
    v.runJump = [w](int j, int t, int s) { CheckJumpTo(*w, j, t, s); };
    v.show();
    v.NextClick();
    EXPECT_EQ(v.FThisPresIndex, 7);
    // Page 7's jump yields only an error message, yet the viewer closes with 2 as it does for a
    // page jump that works.
    EXPECT_EQ(v.result(), 2);
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: CheckJumpTo"});
}

TEST_F(Presentations, APictureThatCannotBeReadLeavesAWorkingPage) {
    // The folder layout has to match the one used for lookups: the root, then share, then the
    // program's folder name.
    const QString share = m_dir.path() + "/exe/share/" + PgmRec.PgmExeDir + "/";
    ASSERT_TRUE(QDir().mkpath(share));
    // Works on a copy, so the damage done below does not reach the build's own file, which the
    // other tests read.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/PresShort.qadb"), share + "PresShort.qadb"));
    // Has to come before the viewer is made, so that it opens the copy and not the file in the
    // build folder.
    setFolderRoots({m_dir.path() + "/Documents", m_dir.path() + "/exe"});
    {
        // The inner block ends the connection's life before the viewer opens the same file.
        SqliteDb db;
        ASSERT_TRUE(db.open(share + "PresShort.qadb", DbOpenMode::OpenExisting));
        // Only page 0's picture is replaced, with bytes that no image reader accepts; its title
        // and the other pages stay as they are.
        ASSERT_TRUE(db.exec(SqlText("UPDATE cfPres SET PresBlob = ? WHERE PresNum = 0", {SqlValue::blob("not a picture")})));
    }
    TcfPresViewFm v(0, "PresShort", QRect());
    v.show();
    // The picture is simply left null: the labels and Next still work, and no message appears.
    EXPECT_TRUE(v.FImage.isNull());
    EXPECT_EQ(v.ThisLbl->text(), "Topic: Welcome");
    EXPECT_TRUE(v.cfPresViewNextBtn->isEnabled());
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Presentations, AMissingFileOffersTheDownloadAndStartsNothing) {
    std::vector<QUrl> opened;
    // Notes the address in place of opening a browser; true reports it as opened.
    commonHooks().openAddress = [&](const QUrl& u) {
        opened.push_back(u);
        return true;
    };
    const QString missing = m_dir.filePath("PresLong.qadb");
    // Answers for two calls: first 2, the Cancel button, then 1, the install button.
    testMessages().answers({2, 1});
    EXPECT_FALSE(CheckPresFileExists(missing));
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& m = testMessages().messages()[0];
    EXPECT_EQ(m.caption, "Presentation File Missing");
    EXPECT_EQ(m.buttons, (QStringList{"Install the Presentation Files", "&Cancel"}));
    EXPECT_TRUE(opened.empty());
    // Choosing the download opens the address but still gives false, since the file is not there
    // yet and the presentation cannot start.
    EXPECT_FALSE(CheckPresFileExists(missing));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), HelpAddresses().PresentationsURL);
    EXPECT_TRUE(CheckPresFileExists(QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/PresShort.qadb")));
}

TEST_F(Presentations, TheJumpTableAndTheSampleAddresses) {
    const auto& t = presJumpTable();
    ASSERT_EQ(t.size(), static_cast<size_t>(kPresJumpCount));
    QList<int> editors, errors;
    for (size_t i = 0; i < t.size(); ++i) {
        // Entry i describes jump i, so a jump number serves directly as an index. An entry
        // inserted or dropped in the middle would shift those behind it and fail here.
        EXPECT_EQ(t[i].jump, static_cast<int>(i));
        if (t[i].kind == TPresJumpKind::Editor)
            editors << t[i].jump;
        if (t[i].kind == TPresJumpKind::Error)
            errors << t[i].jump;
    }
    EXPECT_EQ(editors, (QList<int>{2, 3, 6, 7}));
    EXPECT_EQ(errors, (QList<int>{16, 19, 23, 24, 26, 37, 38, 39, 40}));
    EXPECT_EQ(presJumpDef(15)->subPage, 2);
    EXPECT_EQ(QString(presJumpDef(18)->subControl), "ChartsTabControl");
    // A number outside the table gives null, so callers have to test the result before using it.
    EXPECT_EQ(presJumpDef(41), nullptr);

    const struct {
        int num;
        const char* address;
        const char* error;
    } cases[] = {{0, "Single-family", ""}, {1, "Four-plex", ""}, {2, "Single-family", "Error: PresGetAddressFromPropNum, PropNum = 2"},
                 {3, "Ten-unit", ""}, {4, "Comparison", ""}};
    for (const auto& c : cases) {
        testMessages().clear();
        // Number 2 belongs to no sample: it is reported and "Single-family" is used, so a caller
        // still gets an address that can be looked up.
        EXPECT_EQ(PresGetAddressFromPropNum(c.num), c.address);
        EXPECT_EQ(testMessages().texts(), *c.error ? QStringList{c.error} : QStringList{});
    }
    EXPECT_EQ(PresDatabasePF("PresShort"), QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/PresShort.qadb"));
}

// --- Starting over the main window ------------------------------------------------------

#include "app/prop_tree.h"
#include "database/sql_builders.h"
#include "app/handlers/window_targets.h"
#include "model/property.h"
#include "tests/app/prop_tree_fixture.h"

namespace {

// Starts presentations over a main window with its own database, both set up by the base fixture.
class PresentationStart : public WindowOnFile {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because the next line uses the directory it makes.
        WindowOnFile::SetUp();
        setFolderRoots({m_dir->path() + "/Documents", QStringLiteral(QA_BINARY_DIR)});
        cfRec.PresentationRunning = false;
    }
    // Counts the stored property rows, which shows whether a presentation start has imported the
    // samples again.
    int propCount() {
        SqlStatement q;
        EXPECT_TRUE(sqOpenQuery(q, SqlText("SELECT count(*) AS n FROM prTbl1")));
        return q.asInt("n");
    }
};

}  // namespace

TEST_F(PresentationStart, AllFourPresentTheExistingOnesAreUsedFromPageZero) {
    // "four-plex" is in lower case on purpose: the samples are still recognised as present, so the
    // user is asked and nothing is imported.
    for (const char* a : {"Single-family", "four-plex", "Ten-unit", "Comparison"})
        add(ListRow(a));
    ReloadPropTree(tree());
    testMessages().answers({1, 1});  // use the existing properties; end the presentation: Yes
    int firstPage = -1;
    bool panelShown = false;
    whenModalOfClass<TcfPresViewFm>([&](TcfPresViewFm* v) {
        firstPage = v->FThisPresIndex;
        // isVisibleTo asks whether the panel would show if the window did, so the check does not
        // depend on the window being on screen.
        panelShown = fm->ctrl<QWidget>("TabFmPresPanel")->isVisibleTo(fm.get());
        v->EndBtn->click();
    });
    ShowPresentation(*fm, PresShort);
    EXPECT_EQ(firstPage, 0);
    EXPECT_TRUE(panelShown);
    // Stops the test here if a message is missing, since the lines below index the first two.
    ASSERT_GE(testMessages().messages().size(), 2u);
    const RecordedMessage& ask = testMessages().messages()[0];
    EXPECT_EQ(ask.caption, "Refresh Presentation Properties");
    EXPECT_EQ(ask.text, "The presentation properties already exist.");
    EXPECT_EQ(ask.buttons, (QStringList{"Use the existing presentation properties", "Refresh the presentation properties"}));
    EXPECT_EQ(testMessages().messages()[1].text, "End the presentation?");
    EXPECT_EQ(propCount(), 4);  // nothing imported
    EXPECT_FALSE(cfRec.PresentationRunning);
    EXPECT_TRUE(fm->ctrl<QWidget>("TabFmPresPanel")->isHidden());
    EXPECT_TRUE(PresVars.presSelectedPresentationName.isEmpty());
}

TEST_F(PresentationStart, AMissingPresentationFileStartsNothing) {
    const QString exe = m_dir->path() + "/exe";
    // The folder exists but holds no presentation file, so the start gets as far as the
    // missing-file question.
    ASSERT_TRUE(QDir().mkpath(exe + "/share/" + PgmRec.PgmExeDir));
    setFolderRoots({m_dir->path() + "/Documents", exe});
    testMessages().answer(2);
    bool viewer = false;
    whenModalOfClass<TcfPresViewFm>([&](TcfPresViewFm* v) {
        viewer = true;
        // Closes a viewer that should not have come, so that the test fails on the flag instead of
        // hanging in a modal dialog.
        v->reject();
    }, 500);
    ShowPresentation(*fm, PresLong);
    // A fixed pause on purpose: the check is that no viewer comes at all.
    QTest::qWait(600);
    EXPECT_FALSE(viewer);
    EXPECT_EQ(testMessages().texts().size(), 1);
    EXPECT_EQ(testMessages().messages()[0].caption, "Presentation File Missing");
    EXPECT_FALSE(cfRec.PresentationRunning);
    EXPECT_TRUE(fm->ctrl<QWidget>("TabFmPresPanel")->isHidden());
}

TEST_F(PresentationStart, TheIncomeEditorJumpOpensTheDialogOnTheSampleWithTheWindowHidden) {
    for (const char* a : {"Comparison", "Single-family", "Four-plex", "Ten-unit"})
        add(ListRow(a));
    ReloadPropTree(tree());
    fm->show();
    QStringList opened;
    bool hiddenMeanwhile = false;
    // Stands in for the income editor: it notes which property it was given and whether the window
    // was hidden at that moment, then returns false.
    windowTargets().ExecuteEdInc1 = [&](TProperty& p) {
        opened << p.DR.cfAddress;
        hiddenMeanwhile = !fm->isVisible();
        return false;
    };
    // Sample number 0 stands for "Single-family", which must be found by its address, as
    // "Comparison" was added before it.
    CheckJumpTo(*fm, cfJtIncomeEdit, cfJtSelectTab, 0);
    EXPECT_EQ(opened, QStringList{"Single-family"});
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(fm->isVisible());
    EXPECT_EQ(fm->FProp->DR.cfAddress, "Single-family");
    // The tree's current item has to move along with the window's property, or the two would show
    // different properties.
    QTreeWidgetItem* current = tree()->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->text(0).contains("Single-family")) << current->text(0).toStdString();

    // Number 2 is no sample: said, and "Single-family" is used.
    opened.clear();
    testMessages().clear();
    // The jump is not given up over the bad number: after the message the editor opens on the
    // fallback sample.
    CheckJumpTo(*fm, cfJtIncomeEdit, cfJtSelectTab, 2);
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: PresGetAddressFromPropNum, PropNum = 2"});
    EXPECT_EQ(opened, QStringList{"Single-family"});
}

TEST_F(PresentationStart, PageJumpsShowTheirPagesOnTheSample) {
    for (const char* a : {"Comparison", "Single-family", "Four-plex", "Ten-unit"})
        add(ListRow(a));
    ReloadPropTree(tree());
    fm->show();
    struct Case {
        int jump, selectTab, sample;
        const char* address;
        const char* control;
        int page;
        int slide;
    };
    // The slider case comes first, so the two after it also show that the slide tab goes back from
    // 1 to 0 when a jump asks for cfJtSelectTab.
    const Case cases[] = {
        {cfJtApodTab, cfJtSlidersTab, 1, "Four-plex", "DataAnalysisTabControl", 0, 1},
        {cfJtFinancingTab, cfJtSelectTab, 3, "Ten-unit", "DataEntryTabControl", 1, 0},
        {cfJtEquityChart, cfJtSelectTab, 4, "Comparison", "ChartsTabControl", 1, 0},
    };
    for (const Case& c : cases) {
        // Adds the sample's address to failure messages, as the checks are the same lines for the
        // three cases.
        SCOPED_TRACE(c.address);
        CheckJumpTo(*fm, c.jump, c.selectTab, c.sample);
        EXPECT_EQ(fm->FProp->DR.cfAddress, c.address);
        EXPECT_EQ(fm->tabControl(c.control)->currentIndex(), c.page);
        EXPECT_EQ(fm->tabControl("SelectSlideTabControl")->currentIndex(), c.slide);
    }
}
