// The Property and Financing pages as a new user meets them: the whole
// program through runApplication on an empty documents folder ("No Data" ->
// "Create a database", "Welcome" -> a name), the nine sample properties
// imported, then the pages driven through the window's own controls. What
// the pages show is compared with the properties read back from the database
// file on a connection of the test's own.
#include "analysis/pages/page_dispatch.h"
#include "state/cf_recs.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/run_application.h"
#include "app/start_sequence.h"
#include "common/ui/images.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/sql_value.h"
#include "database/sqlite_db.h"
#include "entry/edit_session.h"
#include "entry/entry_services.h"
#include "app/wiring/main_window_entry.h"
#include "entry/mortgage/mortgage_services.h"
#include "common/forms/edit_modes.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/time/dates.h"
#include "model/calendar.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/fixed_row.h"
#include "database/network.h"
#include "model/model_services.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "tests/app/first_start.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <map>

namespace {

using first_start::messageText;
using first_start::pressMessageButton;
using first_start::whenModalShows;

// Fixture that runs the real program once per runFirstStart call. The checks passed in execute
// from a timer inside the program's own event loop, while a second timer deals with dialogs. Tests
// drive the window through the static helpers, copy what they see into locals captured by
// reference, and compare much of it after the run has ended.
class InputPages : public testing::Test {
protected:
    void SetUp() override {
        // Each test gets a new fixture object and so a new temporary folder. The roots are
        // redirected before the program starts, because the program finds its documents folder
        // through them.
        ASSERT_TRUE(m_home.isValid());
        setFolderRoots({m_home.filePath(QStringLiteral("Documents")), QStringLiteral(QA_BINARY_DIR)});
    }

    // The program's first start; once its window is up (the first property
    // shown), `checks` runs and the window is closed. A message dialog is
    // offered to `answer` first; one it does not take is recorded and closed.
    void runFirstStart(const std::function<void(TcfTabFm&)>& checks) {
        // The argument vector mimics the one main receives: a writable name and a closing null
        // pointer, with a count of 1.
        char name[] = "quorvane-analyzer";
        char* argv[] = {name, nullptr};
        // Polling works here because a Qt timer keeps firing in the nested event loop of a modal
        // dialog, so a dialog can be handled while the code that opened it is still waiting for
        // it.
        QTimer dialogs;
        dialogs.setInterval(20);
        QObject::connect(&dialogs, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible())
                    continue;
                if (top->objectName() == QLatin1String("DialogMacFm")) {
                    // A message box is tried in a fixed order: the start question about the
                    // missing database, then the test's own answer, then the list of unexpected
                    // messages. The function object is tested before it is called, since calling
                    // an empty std::function throws.
                    if (top->windowTitle() == QLatin1String("No Data")) {
                        pressMessageButton(top, QStringLiteral("Create a database"));
                    } else if (!(answer && answer(top))) {
                        // The text is read before the dialog is closed, while its widgets surely
                        // still exist.
                        unexpected << messageText(top);
                        top->close();
                    }
                    // One dialog is handled per tick. Pressing a button may destroy widgets that
                    // are still in the list being walked, so the loop is left at once and the next
                    // tick fetches a new list.
                    return;
                }
                // A mortgage editor nobody waits for is a fault: noted and cancelled.
                if (top->objectName().startsWith(QLatin1String("TcfEd")) && !expectedModals.contains(top->objectName())) {
                    // The name goes into the same list as stray messages, so the emptiness check
                    // after the run also catches an editor that opened by surprise.
                    unexpected << top->objectName();
                    top->close();
                    return;
                }
                if (top->objectName() == QLatin1String("TWelcomeFm")) {
                    top->findChild<QLineEdit*>(QStringLiteral("NameEdit"))->setText(QStringLiteral("Pat Doe"));
                    top->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
                    return;
                }
            }
        });
        dialogs.start();
        QTimer ready;
        ready.setInterval(25);
        QElapsedTimer clock;
        clock.start();
        bool ran = false;
        QObject::connect(&ready, &QTimer::timeout, [&] {
            // The 90 seconds count from just before the program starts and cover just the wait for
            // its window. Exit code 9 then fails the comparison with 0 below, and ran stays false.
            // Once the checks have begun, their own 20-second waits take over.
            if (clock.elapsed() > 90000) {  // never hang the test program
                ready.stop();
                QCoreApplication::exit(9);
                return;
            }
            // Three conditions must hold together: the window exists, it is visible, and its show
            // handling has finished. Until then the tick does nothing and the next one, 25 ms
            // later, looks again.
            TcfTabFm* fm = cfTabFm();
            if (!fm || !fm->isVisible() || !startState().FFinishedWithFormShow)
                return;
            // The timer must stop before the checks run. They spin the event loop while waiting,
            // and a further tick there would start the checks a second time. The dialog timer
            // keeps running on purpose, to answer what the checks bring up.
            ready.stop();
            // The path is kept in the fixture so that stored() works both during the checks and
            // after the program has ended.
            m_db1 = DataRec.DatabasePF;
            // A failed ASSERT inside the checks returns from the lambda and no further. The window
            // is therefore still closed and ran still becomes true; the failure itself is reported
            // by the assertion.
            checks(*fm);
            ran = true;
            fm->FForceClose = true;  // no backup offer
            fm->close();
        });
        ready.start();
        // This call blocks until the program ends, which keeps the timers and the locals captured
        // by reference alive for as long as they can be used.
        EXPECT_EQ(runApplication(1, argv), 0);
        EXPECT_TRUE(ran);
    }

    // The property as stored, read on a connection of the test's own.
    TProperty stored(const QString& address) {
        // Every call opens a new connection, so the result is what the file holds and not what the
        // window has in memory. Failures are added with ADD_FAILURE because ASSERT cannot be used
        // in a function that returns a value; the caller then goes on with a default property.
        TProperty prop;
        SqliteDb db;
        if (!db.open(m_db1, DbOpenMode::OpenExisting)) {
            ADD_FAILURE() << db.lastError().toStdString();
            return prop;
        }
        // The address is bound as a parameter, so its spaces, slashes and parentheses need no
        // quoting. The first matching row decides which property is read.
        SqlStatement ids(db, SqlText(QStringLiteral("select pr1ID from prTbl1 where Address = ?"), {SqlValue(address)}));
        if (!ids.next()) {
            ADD_FAILURE() << "no property " << address.toStdString();
            return prop;
        }
        EXPECT_TRUE(GetPropFromDB(prop, db, sqlToInt64(ids.fieldValue(0))));
        return prop;
    }

    // Every sample property in the list: the list's filter let go.
    static QStringList listAll(TcfTabFm& fm) {
        // The filter is shared program state, so it stays cleared for the rest of the run. The
        // tree is reloaded afterwards, and the column 0 texts returned are the same ones
        // clickProperty searches for.
        ClearPropFilter(cfPropFilter);
        LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
        QStringList addresses;
        for (int i = 0; i < fm.PropTree()->topLevelItemCount(); ++i)
            addresses << fm.PropTree()->topLevelItem(i)->text(0);
        return addresses;
    }

    // A click on the property's line of the list.
    static void clickProperty(TcfTabFm& fm, const QString& address) {
        QTreeWidget* tree = fm.PropTree();
        // The search covers the top-level lines by their first column. Exactly one match is
        // required, so both a missing and a duplicate address stop the helper before a wrong line
        // is clicked.
        const QList<QTreeWidgetItem*> items = tree->findItems(address, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << address.toStdString();
        // Scrolling comes first because the item's rectangle is in viewport coordinates; for a
        // line out of view its centre would lie outside the area that can be clicked.
        tree->scrollToItem(items.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.first()).center());
        (void)QTest::qWaitFor([&] { return fm.FProp->DR.cfAddress == address; }, 20000);
        // The result of the wait is dropped and a timeout shows up here instead. The assertion
        // leaves this helper, not the calling test, so the caller carries on with whichever
        // property is shown.
        ASSERT_EQ(fm.FProp->DR.cfAddress, address);
    }

    // A click on a tab of a tab control.
    static void clickTab(TcfTabFm& fm, const QString& tabControl, int index) {
        QTabWidget* tabs = fm.tabControl(tabControl);
        ASSERT_TRUE(tabs);
        auto* bar = tabs->findChild<QTabBar*>();
        // A strip that the current layout hides fails here, instead of receiving a click that no
        // user could make.
        ASSERT_TRUE(bar && bar->isVisible()) << tabControl.toStdString();
        // The index counts from 0, so 1 means the second tab. The click goes to the middle of that
        // tab's rectangle in the bar's own coordinates.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        (void)QTest::qWaitFor([&] { return tabs->currentIndex() == index; }, 20000);
        ASSERT_EQ(tabs->currentIndex(), index) << tabControl.toStdString();
    }

    // The Financing page of the property's layout: the data-entry page, the
    // fix-and-flip page's Financing tab, or the quick-analysis page itself.
    static void openFinancing(TcfTabFm& fm) {
        // Relies on the wanted property being shown already, as its analysis type picks the route.
        // In the default layout the tab is clicked just when it is not yet the current one.
        switch (fm.FProp->DR.cfAnalType) {
        case TcfAnalType::cfFixFlip: clickTab(fm, QStringLiteral("FixFlipTabControl"), 1); break;
        case TcfAnalType::cfQuickAnalysis: break;
        default:
            if (fm.tabControl(QStringLiteral("DataEntryTabControl"))->currentIndex() != 1)
                clickTab(fm, QStringLiteral("DataEntryTabControl"), 1);
            break;
        }
    }

    // The loan-type combos the user sees, and the tab strips of mortgage tabs.
    static QList<QComboBox*> shownLoanTypeCombos(TcfTabFm& fm) {
        // Visibility is what narrows the result: combos on hidden tabs and on the other layouts
        // have matching names too. The order is not part of the contract, so callers check the
        // count before they use the first entry.
        QList<QComboBox*> shown;
        for (QComboBox* combo : fm.findChildren<QComboBox*>())
            if (combo->isVisible() && combo->objectName().contains(QLatin1String("MtgType")))
                shown << combo;
        return shown;
    }
    static int shownMortgageTabStrips(TcfTabFm& fm) {
        // Strips are counted and not merely detected, so that two of them showing at once, such as
        // a buyer and a seller strip, would be noticed.
        int strips = 0;
        for (QTabBar* bar : fm.findChildren<QTabBar*>())
            if (bar->isVisible() && bar->count() > 0 && bar->tabText(0) == QLatin1String("1st Mortgage"))
                ++strips;
        return strips;
    }

    QTemporaryDir m_home;
    QString m_db1;
    // Message texts and editor names nobody claimed. Each test expects this list to be empty once
    // runFirstStart has returned.
    QStringList unexpected;
    // Returns true when it has dealt with the message box it is given. On false, or while no
    // function is set, the box is recorded as unexpected and closed.
    std::function<bool(QWidget*)> answer;
    // Must be filled before the click that opens the editor, or the dialog timer may cancel the
    // editor within about 20 ms. It is cleared again afterwards, so that a later opening counts as
    // unexpected.
    QStringList expectedModals;  // the editors a test waits for
};

// The loan-type combo of the quick-analysis page by its items.
QString quickTypeText(TcfMtgType type) {
    switch (type) {
    case TcfMtgType::FixedFullyAmortized: return QStringLiteral("Fully Amortized");
    case TcfMtgType::FixedInterestOnly: return QStringLiteral("Interest-only");
    // Every type other than the two above ends here, so the function is meaningful just for loans
    // the quick page can show.
    default: return QStringLiteral("Interest-only First 'n' Months");
    }
}

// Checks the combos twice: during the run against the types read from the file, then against a
// fixed table of texts. The second check would notice if the display and the stored data were
// wrong in the same way.
TEST_F(InputPages, EveryLoanShowsItsStoredTypeUnderOneMortgageTabStrip) {
    std::map<QString, QStringList> shown;
    runFirstStart([&](TcfTabFm& fm) {
        const QStringList all = listAll(fm);
        ASSERT_EQ(all.size(), 9) << all.join(", ").toStdString();
        for (const QString& address : all) {
            SCOPED_TRACE(address.toStdString());
            clickProperty(fm, address);
            openFinancing(fm);
            const TProperty prop = stored(address);
            const TcfDataRec& dr = prop.DR;
            // The number of loans follows from the layout, with a cash purchase taking precedence.
            // 150 Aspen gives 0, 550 Main Street (Quick) gives 1, and 100 Aspen gives 2, even
            // though its second entry reads "No Loan".
            const bool quick = dr.cfAnalType == TcfAnalType::cfQuickAnalysis;
            // A cash purchase shows no loan; the quick page has its one loan and no tabs.
            const int loans = dr.cf100PctDown ? 0 : quick ? 1 : 2;
            EXPECT_EQ(shownMortgageTabStrips(fm), loans == 2 ? 1 : 0);
            for (int n = 1; n <= loans; ++n) {
                if (loans == 2) {
                    const QString tabs = AnalTypeIsBuyer(dr.cfAnalType) ? QStringLiteral("BuyerMtgTabControl")
                                                                       : QStringLiteral("SellerMtgTabControl");
                    // Mortgages count from 1 and tabs from 0: for n = 2 the tab with index 1 is
                    // clicked and cfMtgArr[2] is compared.
                    clickTab(fm, tabs, n - 1);
                }
                const QList<QComboBox*> combos = shownLoanTypeCombos(fm);
                // Exactly one visible combo proves that the other tab's combo and the other
                // layout's are hidden. A failure ends the whole walk through the properties, and
                // the trace above names the one it stopped at.
                ASSERT_EQ(combos.size(), 1) << "mortgage " << n;
                const TcfMtgType type = dr.cfMtgArr[n].MtgType;
                EXPECT_EQ(combos.first()->currentText().toStdString(),
                          (quick ? quickTypeText(type) : GetMtgTypeStr(type)).toStdString())
                    << "mortgage " << n;
                shown[address] << combos.first()->currentText();
            }
            // The loop ends on the second tab, so the first is chosen again before the next
            // property is clicked.
            if (loans == 2)
                clickTab(fm, AnalTypeIsBuyer(dr.cfAnalType) ? QStringLiteral("BuyerMtgTabControl")
                                                            : QStringLiteral("SellerMtgTabControl"),
                         0);
            if (loans == 0) {
                EXPECT_TRUE(shownLoanTypeCombos(fm).isEmpty());
            }
        }
    });
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString();
    // The samples as they are stored: every first loan is fixed and fully
    // amortized but the fix and flip's hard money; only 200 Birch has a second.
    const auto seen = [&](const char* address) { return shown[QString::fromUtf8(address)].join(" | ").toStdString(); };
    EXPECT_EQ(seen("100 Aspen (Single-family)"), "Fixed, Fully Amortized | No Loan");
    // Nothing was appended for a cash purchase, so the map yields an empty list here and the join
    // gives an empty text.
    EXPECT_EQ(seen("150 Aspen (Cash Purchase)"), "");
    EXPECT_EQ(seen("200 Birch (Multi-family)"), "Fixed, Fully Amortized | Fixed, Fully Amortized");
    EXPECT_EQ(seen("300 Canyon Rd (Commercial)"), "Fixed, Fully Amortized | No Loan");
    EXPECT_EQ(seen("400 Ridge Way (Discounted Purchase)"), "Fixed, Fully Amortized | No Loan");
    EXPECT_EQ(seen("500 Ranch Circle (Fix/Flip)"), "Hard Money | No Loan");
    EXPECT_EQ(seen("550 Main Street (Quick)"), "Fully Amortized");
    EXPECT_EQ(seen("600 Lakeview (Portfolio)"), "Fixed, Fully Amortized | No Loan");
    EXPECT_EQ(seen("650 Lakeview (Cash Purchase)"), "");
}

TEST_F(InputPages, EditLoanOpensTheFirstMortgageEditorOnTheShownLoanAndCancelChangesNothing) {
    // Filled while the dialog is open and compared after the run. The fields start empty, so a
    // label that is not found shows up as a mismatch.
    struct Seen {
        QString objectName, caption, loanType, loanAmount, rate, secondLoanType;
    } seen;
    QList<std::pair<TMtgEditorKind, int>> editors;
    runFirstStart([&](TcfTabFm& fm) {
        // Every editor the page opens goes through the data-entry seam: watch it.
        const auto open = entryServices().executeMtgEditor;
        // The wrapper notes the editor kind and the mortgage number, then passes the call on to
        // the service it replaced, so the real editor still opens. That service is captured by
        // value because the variable holding it is local to the checks.
        entryServices().executeMtgEditor = [&, open](TMtgEditorKind kind, int n, TcfDataRec& dr) {
            editors << std::pair{kind, n};
            return open(kind, n, dr);
        };
        const QString address = QStringLiteral("100 Aspen (Single-family)");
        clickProperty(fm, address);
        openFinancing(fm);
        // Two baselines are taken, one from the file and one from the window's memory, since
        // Cancel has to leave both alone.
        const TProperty before = stored(address);
        const TMortgage inMemory = fm.FProp->DR.cfMtgArr[1];

        auto* edit = fm.ctrl<QPushButton>(QStringLiteral("EditBuyerMtgBtn1"));
        ASSERT_TRUE(edit && edit->isVisible());
        // The expectation and the dialog callback are both in place before the click. The click
        // may not return until the modal editor has closed, so anything set up after it would come
        // too late.
        expectedModals = QStringList{QStringLiteral("TcfEdMtgBuyer1Fm")};
        whenModalShows(QStringLiteral("TcfEdMtgBuyer1Fm"), [&](QWidget* dialog) {
            seen.objectName = dialog->objectName();
            seen.caption = dialog->windowTitle();
            if (auto* l = dialog->findChild<QLabel*>(QStringLiteral("lblLoanType")))
                seen.loanType = l->text();
            if (auto* l = dialog->findChild<QLabel*>(QStringLiteral("TotalLoanAmountLbl")))
                seen.loanAmount = l->text();
            if (auto* e = dialog->findChild<QLineEdit*>(QStringLiteral("InterestRateEdit")))
                seen.rate = e->text();
            if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn")))
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QTest::mouseClick(edit, Qt::LeftButton);
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 20000);
        expectedModals.clear();
        EXPECT_FALSE(QApplication::activeModalWidget());
        // Cancel: nothing changed, in memory or in the file.
        EXPECT_TRUE(fm.FProp->DR.cfMtgArr[1] == inMemory);
        EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());
        // The Undo button is the visible side of the changed flag tested just above; the two have
        // to agree.
        EXPECT_FALSE(fm.ctrl<QWidget>(QStringLiteral("UndoBtn"))->isEnabled());
        const TProperty after = stored(address);
        EXPECT_TRUE(after.DR == before.DR);

        // The second mortgage of 200 Birch goes to the second-mortgage editor;
        // Cancel there changes nothing either.
        const QString birch = QStringLiteral("200 Birch (Multi-family)");
        clickProperty(fm, birch);
        openFinancing(fm);
        clickTab(fm, QStringLiteral("BuyerMtgTabControl"), 1);
        // One button serves both mortgages. With the second tab chosen, the same click has to lead
        // to the second editor, which the recorded pair of Buyer2 and 2 confirms at the end.
        ASSERT_TRUE(edit->isVisible());
        expectedModals = QStringList{QStringLiteral("TcfEdMtgBuyer2Fm")};
        whenModalShows(QStringLiteral("TcfEdMtgBuyer2Fm"), [&](QWidget* dialog) {
            if (auto* l = dialog->findChild<QLabel*>(QStringLiteral("lblLoanType")))
                seen.secondLoanType = l->text();
            if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn")))
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QTest::mouseClick(edit, Qt::LeftButton);
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 20000);
        expectedModals.clear();
        EXPECT_FALSE(QApplication::activeModalWidget());
        EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());
        // Here the file is compared with memory for both loans, so a change made to the first one
        // by the second editor would show as well.
        const TProperty birchStored = stored(birch);
        EXPECT_TRUE(birchStored.DR.cfMtgArr[1] == fm.FProp->DR.cfMtgArr[1]);
        EXPECT_TRUE(birchStored.DR.cfMtgArr[2] == fm.FProp->DR.cfMtgArr[2]);
        clickTab(fm, QStringLiteral("BuyerMtgTabControl"), 0);
    });
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString();
    EXPECT_EQ(seen.objectName.toStdString(), "TcfEdMtgBuyer1Fm");
    EXPECT_EQ(seen.caption.toStdString(), "Edit Mortgage");
    // simplified() folds line breaks and runs of spaces into single spaces, so the way the label
    // is wrapped does not matter.
    EXPECT_EQ(seen.loanType.simplified().toStdString(), "Fixed, Fully Amortized 1st Mtg.");
    // 100 Aspen: 325,000 with 20 % down at 6.5 %.
    EXPECT_EQ(seen.loanAmount.toStdString(), "$260,000");
    EXPECT_EQ(seen.rate.toStdString(), "6.500%");
    EXPECT_TRUE(seen.secondLoanType.simplified().endsWith(QLatin1String("2nd Mtg."))) << seen.secondLoanType.toStdString();
    // The whole list is compared, so the order counts and an editor opened twice would fail as
    // well.
    EXPECT_EQ(editors, (QList<std::pair<TMtgEditorKind, int>>{{TMtgEditorKind::Buyer1, 1}, {TMtgEditorKind::Buyer2, 2}}));
}

// Goes through the same question twice, first refusing and then agreeing, and follows the loan in
// the combo, in memory and finally in the file.
TEST_F(InputPages, APickedLoanTypeIsAskedForThenItsEditorOpensAndCancelThereRestoresTheLoan) {
    const QString address = QStringLiteral("100 Aspen (Single-family)");
    QStringList asked;
    QString button;  // the answer to "Changing Mortgage Type"
    QString editorType;
    runFirstStart([&](TcfTabFm& fm) {
        // The variable button is read when the box appears, so setting it before a step chooses
        // that step's answer. Boxes with another title are refused here and end up in the
        // unexpected list.
        answer = [&](QWidget* dialog) {
            if (dialog->windowTitle() != QLatin1String("Changing Mortgage Type"))
                return false;
            asked << messageText(dialog);
            return pressMessageButton(dialog, button);
        };
        clickProperty(fm, address);
        openFinancing(fm);
        QComboBox* combo = fm.comboBox(QStringLiteral("BuyerMtgTypeCombo0"));
        ASSERT_TRUE(combo && combo->isVisible());
        // The user steps the combo one item down, to "Fixed, Interest-only".
        const auto pickInterestOnly = [&] {
            // The key press moves by one item, so the item below the current one has to be the
            // interest-only type, or the test would pick something else.
            ASSERT_EQ(combo->itemText(combo->currentIndex() + 1), GetMtgTypeStr(TcfMtgType::FixedInterestOnly));
            combo->setFocus();
            // The count taken beforehand tells a new question from an earlier one: the first pick
            // waits for 0 to become 1, the second for 1 to become 2.
            const qsizetype before = asked.size();
            QTest::keyClick(combo, Qt::Key_Down);
            // Until the question has come and been answered (the window's combo timer runs it).
            (void)QTest::qWaitFor([&] { return asked.size() > before && !QApplication::activeModalWidget(); }, 20000);
            QApplication::processEvents();
        };

        button = QStringLiteral("&Cancel");
        pickInterestOnly();
        EXPECT_EQ(shownLoanTypeCombos(fm).value(0), combo);
        EXPECT_EQ(combo->currentText().toStdString(), "Fixed, Fully Amortized");
        EXPECT_EQ(fm.FProp->DR.cfMtgArr[1].MtgType, TcfMtgType::FixedFullyAmortized);
        EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());

        // Agreed: the loan takes the type, and the editor of the new type
        // opens on it; Cancel there puts the loan back as it was, type included.
        const TMortgage before = fm.FProp->DR.cfMtgArr[1];
        // Copied while the editor is open. It shows that the new type is already in the property
        // at that moment, and so that the later return to the old loan is the work of Cancel.
        TMortgage inEditor;
        button = QStringLiteral("Change to Fixed, Interest-only");
        expectedModals = QStringList{QStringLiteral("TcfEdMtgBuyer1Fm")};
        whenModalShows(QStringLiteral("TcfEdMtgBuyer1Fm"), [&](QWidget* dialog) {
            editorType = dialog->findChild<QLabel*>(QStringLiteral("lblLoanType"))->text().simplified();
            inEditor = fm.FProp->DR.cfMtgArr[1];
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn")), Qt::LeftButton);
        });
        // This can return in the gap after the question has closed and before the editor opens.
        // The wait that follows therefore also requires editorType to be filled, which happens
        // inside the editor.
        pickInterestOnly();
        (void)QTest::qWaitFor([&] { return !editorType.isEmpty() && !QApplication::activeModalWidget(); }, 20000);
        EXPECT_EQ(inEditor.MtgType, TcfMtgType::FixedInterestOnly);
        const QList<QComboBox*> shown = shownLoanTypeCombos(fm);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first()->objectName().toStdString(), "BuyerMtgTypeCombo0");
        EXPECT_EQ(shown.first()->currentText().toStdString(), "Fixed, Fully Amortized");
        EXPECT_TRUE(fm.FProp->DR.cfMtgArr[1] == before);
        EXPECT_EQ(fm.ctrl<QLabel>(QStringLiteral("BuyerMtgLoanAmountLbl"))->text().toStdString(), "$260,000");
        EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());
        EXPECT_FALSE(fm.ctrl<QWidget>(QStringLiteral("UndoBtn"))->isEnabled());
    });
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString();
    // One question was refused and one agreed to; cancelling the editor must not ask a third.
    ASSERT_EQ(asked.size(), 2);
    // The text is compared letter for letter, line breaks included. The part before the first
    // colon is the dialog's title.
    EXPECT_EQ(asked.first().toStdString(),
              "Changing Mortgage Type: Changing mortage types from\nFixed, Fully Amortized\nto\nFixed, "
              "Interest-only\nwill clear the Fixed, Fully Amortized mortgage.");
    EXPECT_EQ(editorType.toStdString(), "Fixed, Interest-only 1st Mtg.");
    // The program has ended by now, but the temporary folder lives as long as the fixture, so the
    // file can still be read.
    const TProperty inFile = stored(address);
    EXPECT_EQ(inFile.DR.cfMtgArr[1].MtgType, TcfMtgType::FixedFullyAmortized);
    EXPECT_DOUBLE_EQ(GetMtgLoanAmountFromDR(1, inFile.DR), 260000);
}

// The box of the pixels that are not the background around the picture.
QRect paintedBox(const QImage& shot, QRgb background) {
    // Adds up the differences of the three colour channels and ignores sums up to 40. Against a
    // background of 240, 240, 240, a pixel of 230, 230, 230 differs by 30 and counts as
    // background, while 225, 225, 225 differs by 45 and counts as painted.
    const auto differs = [&](QRgb p) {
        return std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                   std::abs(qBlue(p) - qBlue(background)) >
               40;
    };
    // Starts as a null rectangle and grows to enclose each differing pixel: (2,3) and (5,4) give a
    // box 4 wide and 2 high. Background-coloured spots inside the picture do no harm, and if
    // nothing differs the box stays null.
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (differs(shot.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(InputPages, ThePropertyPageShowsTheStoredPhotoInItsProportions) {
    struct Shown {
        QSize stored;
        QSize bitmap;
        QRect painted;
        QSize label;
        bool samePicture = false;
        bool keptByMove = false;
    };
    std::map<QString, Shown> shown;
    runFirstStart([&](TcfTabFm& fm) {
        auto* image = fm.ctrl<ImageLabel>(QStringLiteral("PropImage"));
        ASSERT_TRUE(image);
        listAll(fm);
        for (const QString& address : {QStringLiteral("100 Aspen (Single-family)"), QStringLiteral("200 Birch (Multi-family)"),
                                      QStringLiteral("150 Aspen (Cash Purchase)")}) {
            clickProperty(fm, address);
            if (fm.tabControl(QStringLiteral("DataEntryTabControl"))->currentIndex() != 0)
                clickTab(fm, QStringLiteral("DataEntryTabControl"), 0);
            // Gives the page a moment to lay itself out and repaint before the label's size and
            // pixels are taken.
            QTest::qWait(20);
            Shown& s = shown[address];
            QImage picture;
            const QByteArray bytes = stored(address).PropImage;
            // Without stored bytes the picture stays null and its size is empty, which is what the
            // cash purchase is expected to show.
            if (!bytes.isEmpty()) {
                EXPECT_TRUE(picture.loadFromData(bytes));
            }
            s.stored = picture.size();
            s.bitmap = image->bitmap().size();
            // Images in different pixel formats generally do not compare equal, so the decoded
            // photo is first converted to the format the label holds.
            s.samePicture = image->bitmap() == picture.convertToFormat(image->bitmap().format());
            s.label = image->isVisible() ? image->size() : QSize();
            // The background colour comes from the label's own palette, so the measurement does
            // not depend on the colour scheme. A hidden label yields a null box.
            s.painted = image->isVisible() ? paintedBox(image->grab().toImage(), image->palette().color(image->backgroundRole()).rgb()) : QRect();
            // The page's own move (what a save of the Property page runs) keeps the photo as stored.
            mainWindowEntry()->session().MoveEditsToProp(0);
            // Bytes are compared and not pictures, so a photo that was merely encoded again would
            // be noticed. For a property without a photo, the field has to stay empty.
            s.keptByMove = fm.FProp->PropImage == bytes;
        }
    });
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString();
    for (const QString& address : {QStringLiteral("100 Aspen (Single-family)"), QStringLiteral("200 Birch (Multi-family)")}) {
        SCOPED_TRACE(address.toStdString());
        const Shown& s = shown[address];
        ASSERT_FALSE(s.stored.isEmpty());
        EXPECT_EQ(s.bitmap, s.stored);
        EXPECT_TRUE(s.samePicture);
        EXPECT_TRUE(s.keptByMove);
        // Rules out an unpainted label or a sliver of a picture, and makes sure the box has a
        // height before the divisions below use it.
        ASSERT_GT(s.painted.width(), 100) << "label " << s.label.width() << "x" << s.label.height();
        // Fitted into the label: one side fills it, the proportions are the picture's (within a pixel).
        EXPECT_TRUE(s.painted.width() >= s.label.width() - 1 || s.painted.height() >= s.label.height() - 1);
        const double aspect = double(s.stored.width()) / s.stored.height();
        // The tolerance stands for about two pixels of width. For a 400x300 photo painted 150
        // high, the aspect is 1.333 and the tolerance 0.018: a width of 198 gives 1.320 and
        // passes, 197 gives 1.313 and fails.
        EXPECT_NEAR(double(s.painted.width()) / s.painted.height(), aspect, 2.0 / s.painted.height() * aspect)
            << s.painted.width() << "x" << s.painted.height();
    }
    const Shown& none = shown["150 Aspen (Cash Purchase)"];
    EXPECT_TRUE(none.stored.isEmpty());
    EXPECT_TRUE(none.bitmap.isEmpty());
    EXPECT_TRUE(none.keptByMove);
}

TEST_F(InputPages, TheFinancingPageShowsEachSampleAsStoredAndChangesNothing) {
    struct Seen {
        QString price, loan, initial, closingBox;
        // The changed flag starts as true, so a property the run never reached fails the check
        // instead of passing unseen.
        bool buyerVariant = false, cashBoxShown = false, changed = true;
    };
    std::map<QString, Seen> seen;
    std::map<QString, TProperty> before;
    const QStringList addresses = {QStringLiteral("100 Aspen (Single-family)"), QStringLiteral("150 Aspen (Cash Purchase)"),
                                   QStringLiteral("400 Ridge Way (Discounted Purchase)"),
                                   QStringLiteral("600 Lakeview (Portfolio)")};
    runFirstStart([&](TcfTabFm& fm) {
        listAll(fm);
        for (const QString& address : addresses) {
            SCOPED_TRACE(address.toStdString());
            // Read before the property is clicked, so that anything stored by showing or leaving
            // the page would differ from it.
            before[address] = stored(address);
            clickProperty(fm, address);
            openFinancing(fm);
            Seen& s = seen[address];
            s.price = fm.ctrl<QLabel>(QStringLiteral("FinPriceLbl1"))->text();
            s.loan = fm.ctrl<QLabel>(QStringLiteral("BuyerMtgLoanAmountLbl"))->text();
            s.initial = fm.ctrl<QLabel>(QStringLiteral("BuyerInitialInvestmentTotalLbl"))->text();
            auto* box = fm.ctrl<QLineEdit>(QStringLiteral("BuyerClosingCostsDollarEdit"));
            s.closingBox = box->text();
            s.cashBoxShown = box->isVisible();
            s.buyerVariant = fm.tabControl(QStringLiteral("FinancingTabControl"))->currentIndex() == 0;
            // Passing through the cash purchase's box stores nothing.
            if (s.cashBoxShown) {
                // Entering and leaving the box without typing runs whatever the page does on a
                // focus change. The changed flag is read after this, so it covers the visit.
                box->setFocus();
                fm.ctrl<QWidget>(QStringLiteral("FocusEdit"))->setFocus();
                QTest::qWait(10);
            }
            s.changed = mainWindowEntry()->session().IsPropChanged();
        }
        // Each sample is left by the click on the next one. This last click gives the final sample
        // the same treatment, so a store on leaving would have happened before the files are
        // compared.
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
    });
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString();
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        const TcfDataRec& dr = before[address].DR;
        const Seen& s = seen[address];
        // The expected texts below are formatted under the property's own rounding setting, so
        // this object has to exist before the first of them is built.
        RoundDollarsScope rounding(dr.cfRoundDollars);
        EXPECT_EQ(s.buyerVariant, AnalTypeIsBuyer(dr.cfAnalType));
        EXPECT_EQ(s.cashBoxShown, AnalTypeIsBuyer(dr.cfAnalType) && dr.cf100PctDown);
        if (AnalTypeIsBuyer(dr.cfAnalType)) {
            // A discounted purchase such as 400 Ridge Way shows its acquisition price in the price
            // label; the other buyer layouts show the buyer price.
            const double price = dr.cfAnalType == TcfAnalType::cfDiscount ? dr.cfAcquirePrice : dr.cfBuyerPrice;
            EXPECT_EQ(s.price.toStdString(), stcfDTM(price).toStdString());
            EXPECT_EQ(s.closingBox.toStdString(),
                      edFormatDblByEdMode(edcfDTM2Nb, GetMtgClosingCostsDollarFromDR(1, dr)).toStdString());
            if (!dr.cf100PctDown) {
                EXPECT_EQ(s.loan.toStdString(), stcfDTMNb(GetMtgLoanAmountFromDR(1, dr)).toStdString());
            }
        } else {
            EXPECT_EQ(s.price.toStdString(), stcfDTMNb(dr.cfSellerPrice).toStdString());
        }
        EXPECT_FALSE(s.changed);
        // The file still holds the property as it was.
        EXPECT_TRUE(stored(address).DR == dr);
    }
    // A fixed figure, because the comparisons above use the program's own calculation and
    // formatting and would not notice an error shared by both sides.
    EXPECT_EQ(seen[QStringLiteral("100 Aspen (Single-family)")].loan.toStdString(), "$260,000");
}

}  // namespace

namespace {

// The existing loan of an owner analysis: its history button and the Yes of
// the points question both ask "Calculate Points Amortization"; the first
// answer shows the loan's history lines, Cancel nothing; another property
// chosen puts the question back.
TEST_F(InputPages, TheOwnersPointsQuestionShowsTheLoanHistoryForThePropertyShown) {
    const QString lakeview = QStringLiteral("600 Lakeview (Portfolio)");
    QStringList asked;
    QString button;
    runFirstStart([&](TcfTabFm& fm) {
        answer = [&](QWidget* dialog) {
            if (dialog->windowTitle() != QLatin1String("Calculate Points Amortization"))
                return false;
            asked << messageText(dialog);
            return pressMessageButton(dialog, button);
        };
        listAll(fm);
        clickProperty(fm, lakeview);
        openFinancing(fm);
        auto* yes = fm.ctrl<QPushButton>(QStringLiteral("SellerMtg1RemainingPointsYesBtn"));
        auto* history = fm.ctrl<QPushButton>(QStringLiteral("SellerMtgHistoryBtn"));
        QWidget* fields = fm.ctrl<QWidget>(QStringLiteral("FinSellerPointsPanel"));
        ASSERT_TRUE(yes && history && fields);
        ASSERT_TRUE(yes->isVisible());
        ASSERT_TRUE(history->isVisible());
        // The starting state: the question is open, with the Yes button visible and the fields
        // hidden. The later checks mean something just because this holds first.
        EXPECT_FALSE(fields->isVisible());

        button = QStringLiteral("&Cancel");
        // The refusal goes through the history button and the agreement below through the Yes
        // button, so both ways to the question are tried, once each.
        QTest::mouseClick(history, Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return !asked.isEmpty() && !QApplication::activeModalWidget(); }, 20000);
        EXPECT_FALSE(fields->isVisible());
        EXPECT_TRUE(yes->isVisible());

        button = QStringLiteral("&Show points amortization edit fields");
        QTest::mouseClick(yes, Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return fields->isVisible(); }, 20000);
        ASSERT_TRUE(fields->isVisible());
        EXPECT_FALSE(yes->isVisible());
        const TcfDataRec& dr = fm.FProp->DR;
        {
            // Bound to this block, so the rounding setting applies just while the expected texts
            // are built.
            RoundDollarsScope rounding(dr.cfRoundDollars);
            EXPECT_EQ(fm.ctrl<QLabel>(QStringLiteral("SellerMtgLoanDateLbl"))->text(),
                      tdDateToStrLong(GetSellerMtgLoanDate(1, dr)));
            EXPECT_EQ(fm.ctrl<QLabel>(QStringLiteral("SellerMtgHistoryLoanAmountLbl"))->text(),
                      stcfDTMNb(GetMtgBaseLoanAmountFromDR(1, dr)));
            EXPECT_EQ(fm.ctrl<QLabel>(QStringLiteral("SellerMtgPointsPaidLbl"))->text(),
                      stcfDTMNb(GetClosingCostsForSellerMtg(1, dr)));
        }
        // The comparison above would also hold if both date texts were empty; this rules that out.
        EXPECT_FALSE(fm.ctrl<QLabel>(QStringLiteral("SellerMtgLoanDateLbl"))->text().isEmpty());
        // Showing the fields changes the view and not the property, so nothing may be marked for
        // saving.
        EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());

        // Another property, then this one again: the question is back.
        clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
        // The flag that brings the fields up has to be dropped on leaving the property, and it has
        // to be still false after the return below. That makes the page ask again.
        EXPECT_FALSE(*mainWindowEntry()->session().flags().FForceSellerMtgHistoryValid);
        clickProperty(fm, lakeview);
        openFinancing(fm);
        EXPECT_FALSE(*mainWindowEntry()->session().flags().FForceSellerMtgHistoryValid);
        EXPECT_FALSE(fields->isVisible());
        EXPECT_TRUE(yes->isVisible());
    });
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.first().toStdString(),
              "Calculate Points Amortization: For small properties, points amortization may be an insignificant "
              "number.\n\nTo calculate your remaining points amortization you will need:\n1. Date the original loan "
              "was obtained\n2. Beginning loan amount\n3. Points paid\n4. Loan term (due date)\n");
}

}  // namespace

namespace {

// A closing-cost amount typed into the cash purchase's box: stored, the
// property marked changed, and the page's initial investment follows it.
TEST_F(InputPages, ATypedCashPurchaseClosingCostMarksChangedAndRefreshesTheTotal) {
    const QString address = QStringLiteral("150 Aspen (Cash Purchase)");
    runFirstStart([&](TcfTabFm& fm) {
        listAll(fm);
        clickProperty(fm, address);
        openFinancing(fm);
        auto* box = fm.ctrl<QLineEdit>(QStringLiteral("BuyerClosingCostsDollarEdit"));
        auto* total = fm.ctrl<QLabel>(QStringLiteral("BuyerInitialInvestmentTotalLbl"));
        ASSERT_TRUE(box && total && box->isVisible());
        // Without this starting point, the changed flag found after typing would prove nothing.
        ASSERT_FALSE(mainWindowEntry()->session().IsPropChanged());
        // Both figures are copied before typing: one to show that the investment has moved, the
        // other to work out the amount to type.
        const double before = fm.FProp->CO.cfInitialInvestment;
        const double costs = GetMtgClosingCostsDollarFromDR(1, fm.FProp->DR);
        // The window active, so that leaving the box is a focus change it sees.
        fm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fm));
        box->setFocus();
        // The old amount is selected and deleted first, so the typed digits replace it instead of
        // being added to it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // Types the old cost plus 1,000, for example 4000 when the cost was 3,000. No decimals are
        // typed, so the exact comparison below relies on the stored cost being a whole amount.
        QTest::keyClicks(box, QString::number(costs + 1000, 'f', 0));
        // Moving the focus away is what makes the page take over the typed amount. The wait that
        // follows then watches the property itself, not the box.
        fm.ctrl<QWidget>(QStringLiteral("FocusEdit"))->setFocus();
        (void)QTest::qWaitFor([&] { return GetMtgClosingCostsDollarFromDR(1, fm.FProp->DR) == costs + 1000; }, 20000);
        EXPECT_DOUBLE_EQ(GetMtgClosingCostsDollarFromDR(1, fm.FProp->DR), costs + 1000);
        EXPECT_TRUE(mainWindowEntry()->session().IsPropChanged());
        // First the calculated investment has to differ from the old one, then the label has to
        // show the new figure. Together they tell a missing recalculation from a label that was
        // not refreshed.
        EXPECT_NE(fm.FProp->CO.cfInitialInvestment, before);
        RoundDollarsScope rounding(fm.FProp->DR.cfRoundDollars);
        EXPECT_EQ(total->text(), stcfDTMNb(fm.FProp->CO.cfInitialInvestment));
    });
    // The window closes with a changed property here and no answer function is set, so an empty
    // list also means that closing it brought up no message box.
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString();
}

}  // namespace
