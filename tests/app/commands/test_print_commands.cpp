// The print command on the real window over a database: the report is
// chosen by the page shown and the selection; the print dialogs it opens are
// the window's targets.

#include "app/commands/print_commands.h"
#include "app/handlers/window_targets.h"
#include "app/install_editors.h"
#include "app/prop_tree.h"
#include "tests/app/prop_tree_fixture.h"

#include <QAbstractButton>
#include <QSpinBox>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>

namespace {

// Checks which report PrintCommand chooses from the page shown, the selection and the answers to
// its questions. SetUp replaces the window's print targets with ones that append a name to
// m_printed, so the choice can be read from that list. Where a real dialog opens, closeNextDialog
// closes it and notes its title in the same list. A test first fills and reloads the tree, then
// sets the page, then queues its answers, and only then prints.
class PrintCommands : public WindowOnFile {
protected:
    void SetUp() override {
        WindowOnFile::SetUp();
        // The count is read at each call, so a test can set m_groupCount after SetUp.
        windowTargets().GetGroupPropCount = [this] { return m_groupCount; };
        windowTargets().ExecuteComparePrintFm = [this] {
            m_printed << QStringLiteral("comparison");
            return true;
        };
        windowTargets().ExecutePrintFixFlipFm = [this] {
            m_printed << QStringLiteral("fix and flip");
            return true;
        };
        windowTargets().PrintFixFlipBlankForm = [this] { m_printed << QStringLiteral("fix and flip form"); };
        windowTargets().PrintQuickAnalysisReport = [this](int years) {
            m_printed << QStringLiteral("quick analysis %1").arg(years);
        };
    }
    void showComparePage() {
        // The button, the notebook page and the inner tab are all set, since the page shown
        // decides what is printed.
        fm->ctrl<QAbstractButton>(QStringLiteral("DataAnalysisBtn"))->setChecked(true);
        fm->tabControl(QStringLiteral("BtnNotebook"))->setCurrentIndex(1);
        fm->tabControl(QStringLiteral("DataAnalysisTabControl"))->setCurrentIndex(5);
    }
    // Closes the next modal dialog and notes its title.
    void closeNextDialog() {
        // Call this before the command that opens the dialog: a modal dialog blocks its caller,
        // and the timer then fires in the dialog's own event loop. With no modal window up yet, it
        // tries again after another 50 ms.
        QTimer::singleShot(50, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                m_printed << QStringLiteral("dialog ") + w->windowTitle();
                w->close();
            } else {
                closeNextDialog();
            }
        });
    }
    bool asked(const QString& caption) const {
        for (const RecordedMessage& m : testMessages().messages())
            if (m.caption == caption)
                return true;
        return false;
    }

    int m_groupCount = 0;
    QStringList m_printed;
};

TEST_F(PrintCommands, TheComparePageWithTwoPropertiesPrintsTheComparison) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    showComparePage();
    m_groupCount = 2;
    testMessages().answer(2);  // "Print without my personal data"

    PrintCommand(*fm);

    EXPECT_EQ(m_printed, QStringList{QStringLiteral("comparison")});
}

TEST_F(PrintCommands, OneSlotOfTheComparisonAndOneSelectedPrintsTheProperty) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    showComparePage();
    // One property in the comparison is not enough to compare, so the selected property's own
    // print dialog opens instead of the comparison.
    m_groupCount = 1;
    testMessages().answer(2);
    closeNextDialog();

    PrintCommand(*fm);

    ASSERT_EQ(m_printed.size(), 1);
    EXPECT_TRUE(m_printed.front().startsWith(QStringLiteral("dialog "))) << m_printed.front().toStdString();
    EXPECT_EQ(fm->tabControl(QStringLiteral("DataEntryTabControl"))->currentIndex(), 0);
}

TEST_F(PrintCommands, NothingSelectedShowsOnlyTheNoSelectionMessage) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    // With the Ctrl flag up, clearing the selection works as a Ctrl-click would. The flag is
    // lowered again before printing.
    fm->FControlKeyDown = true;
    tree()->clearSelection();
    fm->FControlKeyDown = false;

    PrintCommand(*fm);

    EXPECT_TRUE(m_printed.isEmpty());
    ASSERT_EQ(testMessages().messages().size(), 1u) << testMessages().texts().join('|').toStdString();
    // The selection is checked before the question about personal data, so the user is not asked
    // for nothing.
    EXPECT_FALSE(asked(QStringLiteral("Blank User Data")));
}

TEST_F(PrintCommands, TwoSelectedPrintTheComparison) {
    const qint64 a = add({"12 Oak St"});
    const qint64 b = add({"7 Elm St"});
    ReloadPropTree(tree());
    fm->FControlKeyDown = true;
    for (qint64 id : {a, b}) {
        // The iterator walks the whole tree, children included, so the rows are found by ID
        // whatever their order.
        QTreeWidgetItemIterator it(tree());
        for (; *it; ++it)
            if (GetItemPropID(*it) == id)
                (*it)->setSelected(true);
    }
    fm->FControlKeyDown = false;
    testMessages().answer(2);

    PrintCommand(*fm);

    EXPECT_EQ(m_printed, QStringList{QStringLiteral("comparison")});
}

TEST_F(PrintCommands, TheFixAndFlipPageAsksWhichReport) {
    add({"12 Oak St", "", 0, TcfAnalType::cfFixFlip});
    ReloadPropTree(tree());
    fm->tabControl(QStringLiteral("BtnNotebook"))->setCurrentIndex(2);
    testMessages().answers({2, 1, 2, 2});  // print without data, the report; again: the form

    PrintCommand(*fm);
    PrintCommand(*fm);

    EXPECT_EQ(m_printed, (QStringList{QStringLiteral("fix and flip"), QStringLiteral("fix and flip form")}));
    // The question is searched for among all the messages, because each print also asks about the
    // user's data first.
    bool seen = false;
    for (const RecordedMessage& m : testMessages().messages())
        seen = seen ||
               (m.caption == QStringLiteral("Fix and Flip") && m.text == QStringLiteral("Select a Fix/Flip Report."));
    EXPECT_TRUE(seen);
}

TEST_F(PrintCommands, TheQuickAnalysisReportTakesTheYearsOfItsSpinBox) {
    add({"12 Oak St", "", 0, TcfAnalType::cfQuickAnalysis});
    ReloadPropTree(tree());
    fm->tabControl(QStringLiteral("BtnNotebook"))->setCurrentIndex(3);
    // The 7 must travel from the spin box to the target's years argument, giving "quick analysis
    // 7".
    fm->spinBox(QStringLiteral("QuickSpinbox"))->setValue(7);
    testMessages().answers({2, 1});

    PrintCommand(*fm);

    EXPECT_EQ(m_printed, QStringList{QStringLiteral("quick analysis 7")});
    EXPECT_TRUE(testMessages().has(QStringLiteral("What to you want to do?")));
}

TEST_F(PrintCommands, CancelAtTheBlankUserDataQuestionPrintsNothing) {
    add({"12 Oak St", "", 0, TcfAnalType::cfFixFlip});
    ReloadPropTree(tree());
    fm->tabControl(QStringLiteral("BtnNotebook"))->setCurrentIndex(2);
    testMessages().answer(3);  // "Cancel"

    PrintCommand(*fm);

    EXPECT_TRUE(m_printed.isEmpty());
    EXPECT_TRUE(asked(QStringLiteral("Blank User Data")));
    // Cancel ends the command at the first question; the choice of report must not come up after
    // it.
    EXPECT_FALSE(asked(QStringLiteral("Fix and Flip")));
}

}  // namespace

namespace {

// The program's own target behind the fix-and-flip choice: the report's dialog
// opens over the window's property and closes again.
TEST_F(PrintCommands, TheFixAndFlipReportChoiceOpensItsPrintDialog) {
    // This has to follow SetUp, because it puts the program's own targets in place of the
    // recording ones. The only entry in m_printed is then the title noted when the dialog is
    // closed.
    installEntryEditors();
    add({"12 Oak St", "", 0, TcfAnalType::cfFixFlip});
    ReloadPropTree(tree());
    fm->tabControl(QStringLiteral("BtnNotebook"))->setCurrentIndex(2);
    testMessages().answers({2, 1});  // print without data, the report
    closeNextDialog();

    PrintCommand(*fm);

    EXPECT_EQ(m_printed, QStringList{QStringLiteral("dialog Print Fix/Flip Report")});
}

}  // namespace
