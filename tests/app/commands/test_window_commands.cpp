// The main window's command table on the real window over a database: every
// row's controls reach its routine, the rows that save first do so before the
// routine runs, the items of commands still to come stay disabled.

#include "app/commands/window_commands.h"
#include "app/handlers/window_targets.h"
#include "app/main_window_tables.h"
#include "app/prop_tree.h"
#include "common/common_hooks.h"
#include "common/services.h"
#include "common/text/string_list.h"
#include "common/ui/form_helpers.h"
#include "entry/entry_services.h"
#include "entry/input_pages.h"
#include "tests/app/prop_tree_fixture.h"
#include "tests/common/ui/modal_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

namespace {

// Drives the command table from both ends: recordTargets swaps the routines for recorders,
// activate sets off a control by its action, click or mouse events, and the test then compares
// what was recorded with the row's target. Tests that leave out recordTargets run the program's
// own routines and look at the window, the messages or the database instead. The recorders append
// to m_runs and m_changedWhenRun together, so a test clears both before each control whose save it
// checks.
class WindowCommands : public WindowOnFile {
protected:
    // Every routine of the table replaced by a recorder that notes its name
    // and whether the property was still marked changed when it ran.
    void recordTargets() {
        // Rows with the same target write the same key, and the later recorder does just what the
        // earlier one did. Each recorder holds this fixture's pointer, so it may run only while
        // the test object lives.
        for (const TWindowCommandDef& row : windowCommandTable()) {
            const QString target = QString::fromLatin1(row.target);
            windowCommandTargets()[target] = [this, target](TcfTabFm& w) {
                m_runs << target;
                (void)w;
                // Read at the moment the routine runs, not afterwards: this is what tells a save
                // made before the routine from one made after it.
                m_changedWhenRun << mainWindowEntry()->session().DataIsModified();
            };
        }
    }

    // Runs a control the way the user does.
    bool activate(QObject* c) {
        // The order of the casts matters: a button is a widget too, so it has to be caught before
        // the QWidget branch or it would get raw mouse events instead of click(). Each branch
        // enables the control first, because a disabled button or action would not fire and the
        // test would blame the binding.
        if (auto* a = qobject_cast<QAction*>(c)) {
            a->setEnabled(true);
            a->trigger();
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            b->setEnabled(true);
            b->click();
        } else if (auto* w = qobject_cast<QWidget*>(c)) {
            w->setEnabled(true);
            bringToFront(w);
            // The press and release go to the control itself: the window is
            // not shown, so a click by position could land on whatever lies
            // at that point of an unlaid page (the boxes of the input pages).
            const QPointF at = QPointF(w->rect().center());
            const QPointF global = QPointF(w->mapToGlobal(w->rect().center()));
            // The press names the left button as held as well; the release names it as the button
            // let go, with none held any more, as Qt reports a real click.
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &release);
        } else {
            // Reached for null too, since qobject_cast of null is null. A caller that asserts the
            // result therefore also notices a control that was not found.
            return false;
        }
        return true;
    }

    // The tab pages holding the control in front (a click lands on what is
    // shown), selected as the window's own code selects them.
    void bringToFront(QWidget* w) {
        // isVisible is true only when every ancestor is shown as well, so in a window that is not
        // shown the walk below runs for each control.
        if (w->isVisible())
            return;
        // The earlier values are put back rather than false, so flags that were already raised
        // when this was called stay raised.
        const bool saved = fm->FSettingTabControlIndex;
        const bool savedMain = fm->FSettingMainTabControlIndex;
        fm->FSettingTabControlIndex = true;
        fm->FSettingMainTabControlIndex = true;
        // Walks from the control up to the window, so nested tabs are switched from the innermost
        // outwards. A page's parent is the tab widget's inner stack and the tab widget is one
        // level above that, hence the two parentWidget steps. indexOf rules out a widget that sits
        // at that depth without being a page.
        for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget()); tabs && tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
        fm->FSettingTabControlIndex = saved;
        fm->FSettingMainTabControlIndex = savedMain;
        // Lets the events posted by the page switch be handled before the caller sends its click.
        QCoreApplication::processEvents();
    }

    // Targets in the order they ran; a target that ran twice stands here twice, which is how a
    // double binding shows up.
    QStringList m_runs;
    // Entry i belongs to entry i of m_runs: true means the property was still unsaved when that
    // routine started.
    QList<bool> m_changedWhenRun;
};

TEST_F(WindowCommands, EveryRowReachesItsRoutineAndSavesFirstWhereItSaysSo) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    recordTargets();
    int bound = 0;
    for (const TWindowCommandDef& row : windowCommandTable()) {
        for (const char* name : row.controls) {
            // Looks up the name itself only. Names that another control stands in for are skipped
            // here and run by AStandInRunsTheRowOfTheNameItStandsFor.
            QObject* c = fm->control(QString::fromLatin1(name));
            if (!c)
                continue;  // a control of a page still to come
            SCOPED_TRACE(std::string(row.handler) + " / " + name);
            ++bound;
            m_runs.clear();
            m_changedWhenRun.clear();
            // Marked again for each control, because a row that saves first clears the mark. With
            // savesFirst true the recorder must see false, otherwise true.
            mainWindowEntry()->session().SetPropChanged();
            ASSERT_TRUE(mainWindowEntry()->session().DataIsModified());
            ASSERT_TRUE(activate(c));
            // Has to be an ASSERT: the front() below needs an entry, and one recorded run
            // guarantees exactly one.
            ASSERT_EQ(m_runs, QStringList{QString::fromLatin1(row.target)});
            EXPECT_EQ(m_changedWhenRun.front(), !row.savesFirst);
        }
    }
    // The skip above could leave nothing to run and the test would still pass; this floor makes
    // sure enough controls were really found.
    EXPECT_GE(bound, 25);
}

TEST_F(WindowCommands, AKeyInADialogOpeningBoxOpensItButTabMovesOn) {
    recordTargets();
    auto* person = fm->ctrl<QLineEdit>(QStringLiteral("PersonSelCombo"));
    ASSERT_NE(person, nullptr);
    // Tab comes first and the list is not cleared afterwards, so the exact list at the end shows
    // that only the A and the Space opened something, in that order.
    QTest::keyClick(person, Qt::Key_Tab);
    EXPECT_TRUE(m_runs.isEmpty());
    QTest::keyClick(person, Qt::Key_A);
    QTest::keyClick(fm->ctrl<QLineEdit>(QStringLiteral("KeywordSelCombo")), Qt::Key_Space);
    EXPECT_EQ(m_runs, (QStringList{QStringLiteral("SelectPersonFilter"), QStringLiteral("SelectKeywordFilter")}));
}

TEST_F(WindowCommands, TheItemsOfCommandsStillToComeStayDisabled) {
    // All control names of the table, whether or not the window has a control of that name.
    QSet<QString> bound;
    for (const TWindowCommandDef& row : windowCommandTable())
        for (const char* name : row.controls)
            bound.insert(QString::fromLatin1(name));
    // Only membership in the table is checked for these names; their enabled state is not looked
    // at here.
    for (const char* name :
         {"NewMenu", "SaveAsMenu", "ActualProformaMenu", "DeleteMenu", "UndoMenu", "MenuItem2", "MenuItem4",
          "AddNewProperty1", "AddCopyofProperty1", "ActualProformaMenuPop", "PopDeleteMenu"})
        EXPECT_TRUE(bound.contains(QString::fromLatin1(name))) << name;
    // The data-file items are bound by their own commands.
    for (const char* name : {"MenuItem23", "ExportMenu", "ImportSamplePropsMenu"}) {
        QAction* a = fm->menuItem(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
    }
    // The cloud view's and the presentations' items are bound by their own commands.
    for (const char* name : {"DebugCloudMenu", "PresHelpMenu", "Pres1031Menu", "PresCaseStudyMenu",
                             "PresAbbreviatedMenu", "ImportPresSamplesMenu"}) {
        QAction* a = fm->menuItem(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
    }
    // These two have to meet both conditions, disabled and absent from the table. Binding one of
    // them in the table means moving its name to a list above.
    for (const char* name : {"EditNetworkSettingsMenu", "NetworkHelpMenu"}) {
        QAction* a = fm->menuItem(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
        EXPECT_FALSE(bound.contains(QString::fromLatin1(name))) << name;
    }
    for (const TFrameMenuDef& d : frameMenuTable()) {
        // A row with an empty name is passed over. The check goes one way: a bound item must be
        // marked hasCommand, while an item marked so without a row in the table is accepted.
        if (*d.name && bound.contains(QString::fromLatin1(d.name))) {
            EXPECT_TRUE(d.hasCommand) << d.name;
        }
    }
}

TEST_F(WindowCommands, HelpPopOpensBelowTheHelpButton) {
    fm->show();
    auto* help = fm->ctrl<QWidget>(QStringLiteral("cfTabsHelpBtn"));
    int x = 0, y = 0;
    fmGetScreenPosBelowCtrl(fm.get(), help, x, y);
    // The menu opens lower than the helper's point by the button's own y plus 4 pixels: with a
    // helper y of 100 and a button at y 6 it opens at 110.
    EXPECT_EQ(HelpPopPosition(fm.get(), help), QPoint(x, y + help->y() + 4));

    RunWindowCommand(*fm, QStringLiteral("cfTabsHelpBtnClick"));
    QMenu* pop = fm->menu(QStringLiteral("HelpPop"));
    // The menu is still open after the command has returned, so the command does not wait for a
    // choice; the test has to hide it itself.
    EXPECT_TRUE(pop->isVisible());
    pop->hide();
}

TEST_F(WindowCommands, EveryDeleteTriggerRemovesTheDeletedPropertiesFromTheComparison) {
    struct Trigger {
        const char* name;
        // Takes the window as an argument; a failing ASSERT inside leaves only this function, and
        // the checks after the run then report the missing delete.
        std::function<void(TcfTabFm&)> run;
    };
    const Trigger triggers[] = {
        {"cfTabsDelBtn", [](TcfTabFm& w) { w.ctrl<QAbstractButton>(QStringLiteral("cfTabsDelBtn"))->click(); }},
        {"DeleteMenu",
         [](TcfTabFm& w) {
             // The main menu's item is enabled by hand, whereas the popup's item below is
             // triggered as it stands and so has to be enabled already.
             w.menuItem(QStringLiteral("DeleteMenu"))->setEnabled(true);
             w.menuItem(QStringLiteral("DeleteMenu"))->trigger();
         }},
        {"PopDeleteMenu", [](TcfTabFm& w) { w.menuItem(QStringLiteral("PopDeleteMenu"))->trigger(); }},
        {"the Delete key",
         [](TcfTabFm& w) {
             w.PropTree()->setFocus();
             ASSERT_TRUE(w.PropTree()->hasFocus());
             EXPECT_TRUE(w.FormKeyDown(Qt::Key_Delete, Qt::NoModifier));
         }},
    };
    fm->show();
    // A widget has the focus only in the active window, and the Delete key case asserts that the
    // tree has it.
    QApplication::setActiveWindow(fm.get());
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        // Each pass adds its own property, which the trigger must delete again; that is why the
        // count at the end is 0 on every pass and not only on the first.
        const qint64 id = add({"12 Oak St"});
        ReloadPropTree(tree());
        ASSERT_EQ(GetSelectedPropID(tree()), id);
        QList<qint64> removed;
        // Set anew on each pass because it refers to that pass's list. The ids travel as the
        // objects attached to the strings, so the texts are not compared.
        windowTargets().ClearGroupIfPropsDeleted = [&](const StringList& ids) {
            for (int i = 0; i < ids.count(); ++i)
                removed << ids.object(i);
        };
        testMessages().clear();
        testMessages().answers({1, 1});

        t.run(*fm);

        EXPECT_EQ(removed, QList<qint64>{id});
        // Counts the rows in the database itself, so a property that merely vanished from the tree
        // would not pass.
        SqlStatement q(dbObj().main(), SqlText(QStringLiteral("SELECT COUNT(*) AS n FROM prTbl1")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.asStr(QStringLiteral("n")), QStringLiteral("0"));
    }
}

}  // namespace

namespace {

TEST_F(WindowCommands, TheDataEntryButtonNeedsAPropertyItCanShow) {
    auto* entry = fm->ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn"));
    auto* notebook = fm->tabControl(QStringLiteral("BtnNotebook"));
    ReloadPropTree(tree());  // an empty list
    const int emptyPage = notebook->currentIndex();
    entry->click();
    EXPECT_EQ(notebook->currentIndex(), emptyPage);
    EXPECT_TRUE(testMessages().texts().isEmpty());

    add({"12 Oak St", "", 0, TcfAnalType::cfRentVsBuy});
    cfPropFilter.pfAnalTypeStr = QStringLiteral("All Analysis Types");
    ReloadPropTree(tree());
    // Page 1 is chosen because a successful click goes to page 0; staying on 1 therefore proves
    // the refusal.
    notebook->setCurrentIndex(1);
    testMessages().clear();
    entry->click();
    EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("\"ShowIn.m, cfRentVsBuy\" is under construction.")});
    EXPECT_EQ(notebook->currentIndex(), 1);

    // Changes the loaded property in memory only. With the type now one that can be shown, FAdding
    // alone holds back the first click, and the same click succeeds once it is cleared.
    fm->FProp->DR.cfAnalType = TcfAnalType::cfPurchase;
    fm->FAdding = true;
    entry->click();
    EXPECT_EQ(notebook->currentIndex(), 1) << "nothing while a property is being added";
    fm->FAdding = false;
    entry->click();
    EXPECT_EQ(notebook->currentIndex(), 0);
}

}  // namespace

namespace {

TEST_F(WindowCommands, TheRetirementHelpButtonsAskWrittenOrVideo) {
    QList<int> topics;
    // Help numbers and addresses are collected in the two lists instead of being opened.
    commonServices().upward.showHelpNum = [&](int n) { topics << n; };
    QStringList videos;
    commonHooks().openAddress = [&](const QUrl& u) {
        videos << u.toString();
        return true;
    };
    // Five answers for six calls. The first three, 1, give topics 1415, 1416 and 1417; the 2 on
    // the second retPSHelpBtnClick opens the video; the 3 opens nothing;
    // SyndicationTabHelpBtnClick asks no question and goes straight to 1389.
    testMessages().answers({1, 1, 1, 2, 3});

    for (const char* h : {"retInputDataHelpBtnClick", "retPHHelpBtnClick", "retPSHelpBtnClick", "retPSHelpBtnClick",
                          "retInputDataHelpBtnClick", "SyndicationTabHelpBtnClick"})
        RunWindowCommand(*fm, QString::fromLatin1(h));

    EXPECT_EQ(topics, (QList<int>{1415, 1416, 1417, 1389}));
    ASSERT_EQ(videos.size(), 1);
    EXPECT_TRUE(videos.front().contains(QStringLiteral("qaRetirementCalculator"))) << videos.front().toStdString();
    // Guards the index below. Message 1 is the second question, the one asked by
    // retPHHelpBtnClick.
    ASSERT_GE(testMessages().messages().size(), 5u);
    EXPECT_EQ(testMessages().messages()[1].caption, QStringLiteral("Retirement Calculator Help"));
    EXPECT_EQ(testMessages().messages()[1].text, QStringLiteral("Purchase and Hold"));
}

}  // namespace

namespace {

TEST_F(WindowCommands, AStandInRunsTheRowOfTheNameItStandsFor) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    recordTargets();
    int standIns = 0;
    for (const TWindowCommandDef& row : windowCommandTable()) {
        for (const char* name : row.controls) {
            const QString n = QString::fromLatin1(name);
            // The reverse of the skip in EveryRowReachesItsRoutineAndSavesFirstWhereItSaysSo, so
            // that each name is run by one of the two tests at most.
            if (fm->control(n))
                continue;
            QObject* c = ResolveWindowControl(*fm, n);
            if (!c)
                continue;
            // Adds the name of the object really found, since a failure would otherwise show only
            // the name it stands for.
            SCOPED_TRACE(std::string(row.handler) + " / " + name + " -> " + c->objectName().toStdString());
            ++standIns;
            m_runs.clear();
            ASSERT_TRUE(activate(c));
            EXPECT_EQ(m_runs, QStringList{QString::fromLatin1(row.target)});
        }
    }
    EXPECT_GE(standIns, 30);
    // A stand-in and the control it stands for in one row run it once.
    m_runs.clear();
    fm->ctrl<QAbstractButton>(QStringLiteral("cfTabsPrintBtn"))->click();
    EXPECT_EQ(m_runs, QStringList{QStringLiteral("PrintCommand")});
}

TEST_F(WindowCommands, TheCommandKnowsTheControlThatRanIt) {
    QStringList senders;
    // Only this one target is replaced. All four ways below lead to it, so the list of senders
    // tells them apart.
    windowCommandTargets()[QStringLiteral("EditDiscount")] = [&](TcfTabFm&) {
        QObject* s = WindowCommandSender();
        senders << (s ? s->objectName() : QStringLiteral("(code)"));
    };
    activate(fm->control(QStringLiteral("MarketPriceDlgBtn")));
    activate(fm->control(QStringLiteral("DiscountPctDlg")));
    // keyClick does not go through activate, so the page has to be brought to the front here.
    bringToFront(fm->ctrl<QWidget>(QStringLiteral("DiscountDollarsDlg")));
    QTest::keyClick(fm->ctrl<QWidget>(QStringLiteral("DiscountDollarsDlg")), Qt::Key_5);
    // Called by handler name with no control involved, so the sender is null and is noted as
    // "(code)".
    RunWindowCommand(*fm, QStringLiteral("DiscounPriceDlgClick"));
    EXPECT_EQ(senders, (QStringList{"MarketPriceDlgBtn", "DiscountPctDlg", "DiscountDollarsDlg", "(code)"}));
    EXPECT_EQ(WindowCommandSender(), nullptr) << "none once the command has ended";
}

TEST_F(WindowCommands, TheDiscountAndBasisEditorsPutTheCaretIntoTheClickedBox) {
    add({"12 Oak St", "", 0, TcfAnalType::cfDiscount});
    ReloadPropTree(tree());
    bool ok = true;
    // Both editors are replaced by their answer alone and no dialog opens. They read ok by
    // reference, so setting it before each case decides between OK and cancel.
    windowTargets().ExecuteEdDiscount = [&](TProperty&) { return ok; };
    windowTargets().ExecuteEdBasis = [&](TProperty&) { return ok; };
    // The discount boxes take the caret after OK only, the basis boxes after a cancel too.
    const struct {
        // Differs from box where the button beside a box is clicked: the caret must go to the box,
        // not to the button.
        const char* clicked;
        const char* box;
        bool confirmed;
        bool caretMoves;
    } cases[] = {
        {"DiscountPriceDlg", "DiscountPriceDlg", true, true},
        {"MarketPriceDlgBtn", "MarketPriceDlg", true, true},
        {"DiscountDollarsDlg", "DiscountDollarsDlg", true, true},
        {"DiscountPctDlgBtn", "DiscountPctDlg", true, true},
        {"DiscountPctDlgBtn", "DiscountPctDlg", false, false},
        {"ImprovPctDlgBtn", "ImprovPctDlg", true, true},
        {"PersonalDollarDlg", "PersonalDollarDlg", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clicked) + (c.confirmed ? " OK" : " Cancel"));
        auto* box = fm->ctrl<QLineEdit>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        bringToFront(box);
        box->setText(QStringLiteral("123,456"));
        // A starting state that differs from both results: "123" is selected, with the cursor at
        // 3. A moved caret ends at 7 with no selection; an untouched box still has its three
        // characters selected.
        box->setSelection(0, 3);
        ok = c.confirmed;
        ASSERT_TRUE(activate(fm->control(QString::fromLatin1(c.clicked))));
        if (c.caretMoves) {
            EXPECT_FALSE(box->hasSelectedText());
            EXPECT_EQ(box->cursorPosition(), box->text().size());
        } else {
            EXPECT_EQ(box->selectedText(), QStringLiteral("123")) << "a cancel leaves the box as it was";
        }
    }
}

TEST_F(WindowCommands, ThePresentationPanelAndItsKeysSaveFirst) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    recordTargets();
    auto* panel = fm->ctrl<QWidget>(QStringLiteral("TabFmPresPanel"));
    cfRec.PresentationRunning = true;  // a presentation runs: the window's refresh keeps its panel
    panel->show();
    const struct {
        // Names the case in a failure; the buttons and the keys share the same expectations.
        const char* what;
        std::function<void()> run;
        const char* target;
    } cases[] = {
        {"Next", [&] { fm->ctrl<QAbstractButton>(QStringLiteral("TabFmPresNextBtn"))->click(); }, "PresNextFromMainForm"},
        {"Prev", [&] { fm->ctrl<QAbstractButton>(QStringLiteral("TabFmPresPrevBtn"))->click(); }, "PresPrevFromMainForm"},
        {"Close", [&] { fm->ctrl<QAbstractButton>(QStringLiteral("TabFmPresCloseBtn"))->click(); }, "ClosePresentation"},
        {"Right", [&] { EXPECT_TRUE(fm->FormKeyDown(Qt::Key_Right, Qt::NoModifier)); }, "PresNextFromMainForm"},
        {"Return", [&] { EXPECT_TRUE(fm->FormKeyDown(Qt::Key_Return, Qt::NoModifier)); }, "PresNextFromMainForm"},
        {"Page Up", [&] { EXPECT_TRUE(fm->FormKeyDown(Qt::Key_PageUp, Qt::NoModifier)); }, "PresPrevFromMainForm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_runs.clear();
        m_changedWhenRun.clear();
        mainWindowEntry()->session().SetPropChanged();
        c.run();
        EXPECT_EQ(m_runs, QStringList{QString::fromLatin1(c.target)});
        // One run exactly, and the guard for the front() below.
        ASSERT_EQ(m_changedWhenRun.size(), 1);
        EXPECT_FALSE(m_changedWhenRun.front()) << "saved before the presentation moves";
    }
    cfRec.PresentationRunning = false;
    panel->hide();
    m_runs.clear();
    // False means the window did not take the key, so it stays free for other uses.
    EXPECT_FALSE(fm->FormKeyDown(Qt::Key_Right, Qt::NoModifier));
    EXPECT_TRUE(m_runs.isEmpty()) << "the keys are the presentation's only while its panel shows";

    // The program's own routines: without a presentation running Next and Prev do nothing.
    resetWindowCommandTargets();
    testMessages().clear();
    panel->show();
    fm->ctrl<QAbstractButton>(QStringLiteral("TabFmPresNextBtn"))->click();
    // The key is still taken although no presentation runs: the visible panel decides that, while
    // the routine behind it does nothing.
    EXPECT_TRUE(fm->FormKeyDown(Qt::Key_Left, Qt::NoModifier));
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
    panel->hide();
}

}  // namespace

namespace {

TEST_F(WindowCommands, TheRehabCostsBoxOpensItsListAndSavesOnOk) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    auto* box = fm->ctrl<QLineEdit>(QStringLiteral("BuyerRehabCostsDlg"));
    // Cancel runs first. Each pass sets the box and the changed mark again, so neither result can
    // come from the pass before.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        box->setText(QStringLiteral("unchanged"));
        mainWindowEntry()->session().SetPropChanged();
        QString title;
        // Has to be set up before the button is activated: the modal dialog holds up that call
        // until this handler closes it.
        whenModalShows([&](QWidget* w) {
            title = w->windowTitle();
            ok ? static_cast<QDialog*>(w)->accept() : static_cast<QDialog*>(w)->reject();
        });
        ASSERT_TRUE(activate(fm->control(QStringLiteral("BuyerRehabCostsDlgBtn"))));
        EXPECT_TRUE(title.startsWith(QStringLiteral("Estimated Rehab Costs"))) << title.toStdString();
        // OK: the box shows the list's total (none: empty) and the property is saved.
        EXPECT_EQ(box->text(), ok ? QString() : QStringLiteral("unchanged"));
        EXPECT_EQ(mainWindowEntry()->session().DataIsModified(), !ok);
    }
}

TEST_F(WindowCommands, TheCopysDescriptionButtonRenamesTheCopy) {
    add({"12 Oak St", "Original", 0});
    const qint64 copy = add({"12 Oak St", "Alpha", 1});
    ReloadPropTree(tree());
    // Makes the copy the current property; the assert below confirms it, since the button would
    // otherwise rename whichever row was current.
    LoadPropTreeAndLocate(tree(), copy, cfPropFilter);
    ASSERT_EQ(fm->FProp->DR.prID1, copy);
    QString caption;
    const auto editOneString = entryServices().editOneString;
    // Plays the user typing a new text and confirming: text is handed back by reference, and true
    // stands for OK.
    entryServices().editOneString = [&](const QString& c, const QString&, QString& text, int, TEdMode) {
        caption = c;
        text = QStringLiteral("Beta");
        return true;
    };
    ASSERT_TRUE(activate(fm->control(QStringLiteral("CloneDescEditBtn"))));
    EXPECT_EQ(caption, QStringLiteral("Description of Copy"));
    // Read back from the database by the copy's id, so the new description must have been saved
    // and not just shown.
    SqlStatement q(dbObj().main(),
                   SqlText(QStringLiteral("SELECT CloneDesc FROM prTbl1 WHERE pr1ID = ?"), {SqlValue(copy)}));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asStr(QStringLiteral("CloneDesc")), QStringLiteral("Beta"));
    entryServices().editOneString = editOneString;
}

}  // namespace

namespace {

TEST_F(WindowCommands, TheFixAndFlipPagesEditLoanButtonReachesTheLoanEditors) {
    // A new row has no loan: the editors' dispatch says so for the page's button as for the Financing page's.
    add({"12 Oak St", "", 0, TcfAnalType::cfFixFlip});
    ReloadPropTree(tree());
    ASSERT_EQ(fm->FProp->DR.cfAnalType, TcfAnalType::cfFixFlip);
    ASSERT_TRUE(InputPagesHaveProperty());
    for (const char* name : {"ffEditBuyerMtgBtn", "EditBuyerMtgBtn1"}) {
        SCOPED_TRACE(name);
        // Cleared for each button, so that each has to produce the one message itself.
        testMessages().clear();
        auto* edit = fm->ctrl<QAbstractButton>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr);
        edit->setEnabled(true);
        edit->click();
        EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("HandleEditBuyerMtgBtnClick, MtgType = NoLoan")});
    }
}

}  // namespace
