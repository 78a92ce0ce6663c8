// The Compare page on the program's main window offscreen over a real
// property file: Add with selected properties fills the grid, the current
// property keeps its unsaved edits through every rebuild and a print run,
// Clear, a deleted member and the year box's clamps.
#include "analysis/compare/compare_page.h"
#include "analysis/core/comparison_group.h"
#include "app/handlers/window_targets.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/wiring/compare_page_wiring.h"
#include "app/wiring/main_window_entry.h"
#include "common/files/folders.h"
#include "common/math/numeric.h"
#include "common/text/string_list.h"
#include "common/ui/pickers.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_maker.h"
#include "entry/edit_session.h"
#include "reports/compare_report.h"
#include "reports/engine/rp_output.h"
#include "state/cf_recs.h"
#include "tests/analysis/core/page_fixtures.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/test_env.h"

#include <QCheckBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QProcess>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>
#include <optional>

namespace {

// Runs the external pdftotext tool with "-" as its output, so the text comes back through standard
// output. The wait ends after 30 seconds, and neither the exit code nor a failed start is
// reported: the result is then empty or cut short. A check that some text is absent therefore
// needs a check beside it that other text is present.
QString pdfToText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives each test its own property file, main window and three stored properties, whose ids stand
// in ids in the order saved. A test usually calls current() to load the list, showComparePage() to
// bring the page up and addSelected() to press Add, then reads the outcome through headers(),
// gridRow() and comparisonGroup(). The group is reached through a function and not held here, so
// tests that need it empty in mid-run clear it themselves.
class ComparePageOnWindow : public PageTest {
protected:
    // The order matters: the tables must exist before the window is shown, and the properties are
    // saved last, over the main connection. A failed ASSERT leaves SetUp at once; GoogleTest then
    // skips the test body but still runs TearDown.
    void SetUp() override {
        PageTest::SetUp();
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/compare-window-XXXXXX"));
        m_pf = m_dir->filePath(QStringLiteral("props.qadb"));
        ASSERT_TRUE(dbCheckTablesAndIndexes(m_pf, DbOpenMode::CreateIfMissing));
        // A main connection that is already active is kept; opening m_pf is for the case where
        // there is none.
        if (!dbObj().MainConnectionIsActive()) {
            ASSERT_TRUE(dbObj().OpenMainConnection(m_pf));
        }
        fm = std::make_unique<TcfTabFm>();
        // Replaced with an empty function before FormShow, so that a start sequence run from there
        // does nothing in these tests.
        fm->startSequence = [](TcfTabFm&) {};
        // Set before the window shows, and handed on by current() whenever the list is loaded.
        // Every property type and analysis type passes, so the filter does not drop a test
        // property for its type.
        cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
        fm->FormShow();
        fm->FInitialized = true;
        cfRec.Initialized1 = true;
        entry = mainWindowEntry();
        ASSERT_NE(entry, nullptr);
        // The incomes are 24,000, 30,000 and 36,000. The expected grid figures are built on them:
        // the first two make the group total $54,000, all three make $90,000. Changing the step of
        // 6,000 changes those strings too.
        for (int i = 0; i < 3; ++i)
            ids << save(QStringList{"1 Oak St", "2 Elm St", "3 Ash St"}[i], 24000 + 6000 * i);
        // Messages recorded during the set-up are dropped, so a test sees the ones it causes
        // itself.
        testMessages().clear();
    }
    // The window goes first, while the main connection is still open, and then the connection
    // closes. The temporary folder with the property file is removed later still, when the
    // fixture's members are destroyed.
    void TearDown() override {
        fm.reset();
        dbObj().CloseMainConnection();
        PageTest::TearDown();
    }

    // Stores a copy of the reference property that differs in address, description and income, and
    // returns the id the insert filled in. The fields have to be set before the bundle is made
    // from p. A failed insert or update is recorded but does not stop the caller, which gets
    // whatever id holds, 0 if it was never set.
    qint64 save(const QString& address, double gsi) {
        TProperty p = referenceR1();
        p.DR.cfAddress = address;
        p.DR.cfPropDesc = QStringLiteral("Desc of ") + address;
        p.IR.cfEstGSI = gsi;
        PropBundle b(p);
        qint64 id = 0;
        EXPECT_TRUE(AddNewPropToDB(b.ao, dbObj().main(), id));
        EXPECT_TRUE(UpdatePropInDB(b.ao, dbObj().main()));
        return id;
    }
    // Reads the property afresh from the database and not from the window, so a test can tell a
    // saved income from one that is merely typed.
    double storedGSI(qint64 id) {
        // This object lives until the return and so spans the read. The rebuild test compares
        // stRoundDollars with its earlier value right after calling this method.
        RoundDollarsScope keep(stRoundDollars);
        TProperty p;
        EXPECT_TRUE(GetPropFromDB(p, dbObj().main(), id));
        return p.IR.cfEstGSI;
    }
    // The list loaded with that property current, then those selected.
    void current(qint64 id) { LoadPropTreeAndLocate(fm->PropTree(), id, cfPropFilter); }
    // One item per property (a property's row may show under its parent too).
    void selectOnly(const QList<qint64>& which) {
        QTreeWidget* tree = fm->PropTree();
        // As a ctrl-click would leave it: the list's own handler does not
        // put its first item back in between.
        const QSignalBlocker quiet(tree);
        tree->clearSelection();
        // Remembers the ids already selected, so that a property listed in two places is selected
        // at its first row and skipped at the next.
        QList<qint64> done;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const qint64 id = GetItemPropID(*it);
            if (which.contains(id) && !done.contains(id)) {
                (*it)->setSelected(true);
                done << id;
            }
        }
        // Fails when an id is not in the loaded list, and also when which names an id twice, since
        // done takes each id once. The ASSERT leaves this helper alone: the calling test goes on.
        ASSERT_EQ(done.size(), which.size());
    }
    // The property ids travel as the objects attached to the list's strings, so the texts are not
    // needed here.
    QList<qint64> selected() const {
        StringList sl;
        GetSelectedPropIDSL(fm->PropTree(), sl);
        QList<qint64> out;
        for (int i = 0; i < sl.count(); ++i)
            out << sl.object(i);
        return out;
    }
    // Both flags are up while the two tab controls change and afterwards get back the values they
    // had, not plain false, so a call made while one is already set leaves it set.
    void showComparePage() {
        const bool saved = fm->FSettingTabControlIndex;
        const bool savedMain = fm->FSettingMainTabControlIndex;
        fm->FSettingTabControlIndex = true;
        fm->FSettingMainTabControlIndex = true;
        fm->tabControl(QStringLiteral("BtnNotebook"))->setCurrentIndex(1);
        fm->tabControl(QStringLiteral("DataAnalysisTabControl"))->setCurrentIndex(5);
        fm->FSettingTabControlIndex = saved;
        fm->FSettingMainTabControlIndex = savedMain;
    }
    ComparePage* page() const { return ComparePageOf(*fm); }
    QTableWidget* grid() const { return fm->ctrl<QTableWidget>(QStringLiteral("GroupGrid")); }
    // A column without a header item gives an empty string, so the list has one entry per column
    // and its index is the column number.
    QStringList headers() const {
        QStringList out;
        for (int c = 0; c < grid()->columnCount(); ++c) {
            const QTableWidgetItem* item = grid()->horizontalHeaderItem(c);
            out << (item ? item->text() : QString());
        }
        return out;
    }
    // The grid's cells of the row whose label (column 2) is label, after the label.
    QStringList gridRow(const QString& label, int nth = 0) const {
        // nth counts down on matching rows alone, because it stands last in the condition. With
        // nth = 1 the first match compares 1 with 0, fails and leaves 0; the second match
        // succeeds. The label is compared by its end, so a prefix before it does no harm. Cell 0
        // of the result is grid column 3, and no match gives an empty list.
        for (int r = 0; r < grid()->rowCount(); ++r) {
            const QTableWidgetItem* l = grid()->item(r, 2);
            if (l && l->text().trimmed().endsWith(label) && nth-- == 0) {
                QStringList cells;
                for (int c = 3; c < grid()->columnCount(); ++c)
                    cells << (grid()->item(r, c) ? grid()->item(r, c)->text() : QString());
                return cells;
            }
        }
        return {};
    }
    // Goes through the real button, so the selection handling, the load and the grid rebuild run
    // as they do for a user.
    void addSelected(const QList<qint64>& which) {
        selectOnly(which);
        page()->addBtn()->click();
    }
    // Keeps the event loop turning, in slices of at most about 5 ms, so that timers can fire while
    // the test waits. It gives up after 10 seconds. The condition is evaluated once more for the
    // return value, so it must be free of side effects.
    bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    // Declared before the window, hence destroyed after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pf;
    std::unique_ptr<TcfTabFm> fm;
    // Not owned here: taken from mainWindowEntry() once the window has been shown.
    MainWindowEntry* entry = nullptr;
    QList<qint64> ids;
};

// Starts from an empty group, where Print and Clear are off and the help panel shows, and checks
// that one Add turns all of that round.
TEST_F(ComparePageOnWindow, AddWithTwoSelectedPropertiesFillsTheGrid) {
    current(ids[0]);
    showComparePage();
    ASSERT_NE(page(), nullptr);
    // The page's own controls, as the window knows them.
    for (const char* name : {"GroupAddBtn", "GroupPrintBtn", "GroupClearBtn", "GroupShowFullAddressCB", "GroupHelpPanel"})
        EXPECT_NE(fm->control(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(page()->addBtn()->text(), QStringLiteral("    Add"));
    EXPECT_FALSE(page()->printBtn()->isEnabled());
    EXPECT_FALSE(page()->clearBtn()->isEnabled());
    EXPECT_FALSE(page()->helpPanel()->isHidden());

    addSelected({ids[0], ids[1]});
    EXPECT_EQ(comparisonGroup().GetGroupPropCount(), 2);
    // This is the column layout the other tests count on: column 3 is the group summary, the
    // properties follow from column 4 in slot order, and an empty column closes the grid.
    EXPECT_EQ(headers(), (QStringList{"", "Help", "Year 1 Data", "Group of 2", "1 Oak St", "2 Elm St", ""}));
    EXPECT_GT(grid()->rowCount(), 50);
    // The grid is compared with the table the page built, for the second "Net Operating Income"
    // row in both. Table cells 0 to 2 are grid columns 3 to 5, and the empty string at the end
    // stands for the closing column.
    const ComparisonTable& t = page()->table();
    const int noi = t.findRow(QStringLiteral("Net Operating Income"), 1);
    EXPECT_EQ(gridRow(QStringLiteral("Net Operating Income"), 1),
              (QStringList{t.cell(noi, 0), t.cell(noi, 1), t.cell(noi, 2), QString()}));
    // 24,000 + 30,000 = 54,000 in the summary column; mid() cuts off the closing column.
    EXPECT_EQ(gridRow(QStringLiteral("Gross Scheduled Income")).mid(0, 3),
              (QStringList{"$54,000", "$24,000", "$30,000"}));
    EXPECT_TRUE(page()->printBtn()->isEnabled());
    EXPECT_TRUE(page()->clearBtn()->isEnabled());
    EXPECT_TRUE(page()->spinBox()->isEnabled());
    EXPECT_TRUE(page()->helpPanel()->isHidden());
    // Selecting two properties for the Add must not change which one is current.
    EXPECT_EQ(fm->FProp->DR.prID1, ids[0]);
    // The "Group of 2" column says on screen, as the print does, which rows are totals.
    auto* note = fm->findChild<QLabel*>(QStringLiteral("GroupSummaryNoteLbl"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(),
              QStringLiteral("The \"Group\" values above the Indicators are totals  The \"Group\" Indicators are averages."));

    // Add with nothing selected: the message, the group as it was.
    {
        // Signals are blocked for the same reason as in selectOnly: the list's handler would
        // otherwise select its first item again, and Add would find something to add.
        const QSignalBlocker quiet(fm->PropTree());
        fm->PropTree()->clearSelection();
    }
    testMessages().clear();
    page()->addBtn()->click();
    EXPECT_TRUE(testMessages().has(
        QStringLiteral("No properties are selected (highlighted).;;Please select a property by clicking on it.")))
        << testMessages().texts().join('|').toStdString();
    EXPECT_EQ(comparisonGroup().GetGroupPropCount(), 2);
}

// The current property is deliberately the second of the group, so slot 2 has to come from the
// edited property in memory while slot 1 comes from the database.
TEST_F(ComparePageOnWindow, RebuildsAndAPrintRunKeepTheCurrentPropertysUnsavedEdits) {
    current(ids[1]);
    showComparePage();
    addSelected({ids[0], ids[1]});
    ASSERT_EQ(comparisonGroup().GetGroupPropCount(), 2);
    // An unsaved GSI in the current property, slot 2.
    fm->FProp->IR.cfEstGSI = 55555;
    // The income was written straight into the record, past the entry controls, so the session has
    // to be told of the change.
    entry->session().SetPropChanged();
    // The undo copy, the rounding setting and the selection are noted now and compared after the
    // rebuilds and the print run, which must leave them alone.
    const double undoGSI = fm->FOrigAO->Prop->IR.cfEstGSI;
    const bool rounding = stRoundDollars;
    const QList<qint64> selection = selected();

    // The year box: the rebuild half a second after the change.
    page()->spinBox()->setValue(3);
    // The rebuild hangs on a timer, so the header is polled; reading it directly after setValue
    // would still show the old year.
    EXPECT_TRUE(waitFor([&] { return headers().value(2) == QStringLiteral("Year 3 Data"); }));
    // This click switches the summary off, which moves the first property from column 4 to column
    // 3.
    fm->ctrl<QCheckBox>(QStringLiteral("GroupShowSummaryCB"))->click();
    EXPECT_EQ(headers().value(3), QStringLiteral("1 Oak St"));  // without the summary
    page()->fullAddressCB()->click();
    EXPECT_EQ(headers().value(2), QStringLiteral("Year 3 Data"));

    // A print run of years 2 and 5.
    const QString pdf = m_dir->filePath(QStringLiteral("run.pdf"));
    // The sink must be in place before the dialog prints, so that the output lands in the file
    // read below.
    rpInstallPdfSink(pdf);
    bool printed = false;
    // Registered before the dialog is opened, because ExecuteComparePrintFm does not return until
    // the dialog is closed. The callback prints and then rejects the form to close it. It captures
    // locals by reference, which is fine as it runs within this test.
    whenModalOfClass<TcfComparePrintForm>([&](TcfComparePrintForm* form) {
        CheckGroupPicker* picker = form->picker();
        // Item i stands for year i + 1, so items 1 and 4 are years 2 and 5. Each item is set one
        // way or the other, so no earlier check mark survives.
        for (int i = 0; i < picker->count(); ++i)
            picker->setChecked(i, i == 1 || i == 4);
        printed = form->HandlePrintBtnClick();
        form->reject();
    });
    EXPECT_TRUE(windowTargets().ExecuteComparePrintFm());
    EXPECT_TRUE(printed);
    EXPECT_TRUE(pdfToText(pdf).contains(QStringLiteral("Year 5, Page 1")));

    // The page shows the last year printed.
    EXPECT_EQ(page()->spinBox()->value(), 5);
    EXPECT_EQ(headers().value(2), QStringLiteral("Year 5 Data"));
    // Nothing of the current property was lost or saved.
    EXPECT_EQ(fm->FProp->DR.prID1, ids[1]);
    // The typed income is still in memory, the session still counts as changed, and the undo copy
    // and the database hold the old figure: neither the rebuilds nor the print may save or reload
    // the property.
    EXPECT_EQ(fm->FProp->IR.cfEstGSI, 55555);
    EXPECT_TRUE(entry->session().IsPropChanged());
    EXPECT_EQ(fm->FOrigAO->Prop->IR.cfEstGSI, undoGSI);
    EXPECT_EQ(storedGSI(ids[1]), 30000);
    EXPECT_EQ(stRoundDollars, rounding);
    EXPECT_EQ(selected(), selection);
    // Slot 2 shows the typed GSI, slot 1 the stored one.
    TprPropRec typed, stored;
    // The expected record is computed from the property in memory for year 5, the year the page
    // was left on, and compared with what the group holds in slot 2.
    ASSERT_TRUE(LoadGroupPropRec(*fm->FProp, 5, typed));
    EXPECT_EQ(comparisonGroup().GroupSlotRecs[2].prGrossSchedIncome, typed.prGrossSchedIncome);
    // A second check without the loader: a year 5 income above 55,555 cannot come from the stored
    // 30,000 unless it nearly doubled, and slot 1, starting from 24,000, stays below 30,000.
    EXPECT_GT(comparisonGroup().GroupSlotRecs[2].prGrossSchedIncome, 55555);
    EXPECT_LT(comparisonGroup().GroupSlotRecs[1].prGrossSchedIncome, 30000);
}

// Two limits act on the year box at different moments: one as soon as the value changes, the other
// when the grid is refreshed for the year.
TEST_F(ComparePageOnWindow, ClearADeletedMemberAndTheYearClamps) {
    current(ids[0]);
    showComparePage();
    addSelected({ids[0], ids[1]});
    page()->spinBox()->setValue(4);
    // Typed 60 with a 30-year loan: 30 at once.
    page()->spinBox()->setValue(60);
    EXPECT_EQ(page()->spinBox()->value(), 30);
    // 45 reaching the timer: 41.
    {
        // With its signals blocked the box keeps 45, since the immediate limit of 30 is not
        // applied. The refresh called next then meets a value above its own limit and brings it
        // down to 41.
        const QSignalBlocker quiet(page()->spinBox());
        page()->spinBox()->setValue(45);
    }
    callTarget(windowTargets().RefreshGroupGridForSpinYear);
    EXPECT_EQ(page()->spinBox()->value(), 41);
    EXPECT_EQ(headers().value(2), QStringLiteral("Year 41 Data"));

    // Clear after the confirmation.
    testMessages().answer(1);
    // The answer to the confirmation was queued beforehand, since the question is asked within
    // this click.
    page()->clearBtn()->click();
    EXPECT_EQ(comparisonGroup().GetGroupPropCount(), 0);
    EXPECT_EQ(page()->spinBox()->value(), 1);
    EXPECT_FALSE(page()->spinBox()->isEnabled());
    EXPECT_FALSE(page()->clearBtn()->isEnabled());
    EXPECT_FALSE(page()->printBtn()->isEnabled());
    EXPECT_FALSE(page()->helpPanel()->isHidden());
    // The summary column stays when the group is empty and counts 0; just the property columns go.
    EXPECT_EQ(headers(), (QStringList{"", "Help", "Year 1 Data", "Group of 0", ""}));
    EXPECT_EQ(grid()->rowCount(), 0);

    // Deleting one member empties the group; deleting another property does not.
    addSelected({ids[0], ids[1]});
    // The list pairs each address with the property's id. Here it names a property outside the
    // group, so both members must stay.
    StringList other;
    other.add(QStringLiteral("3 Ash St"), ids[2]);
    callTarget(windowTargets().ClearGroupIfPropsDeleted, other);
    EXPECT_EQ(comparisonGroup().GetGroupPropCount(), 2);
    StringList member;
    // One deleted member is enough to empty the whole group: the count goes from 2 to 0, not to 1.
    member.add(QStringLiteral("2 Elm St"), ids[1]);
    callTarget(windowTargets().ClearGroupIfPropsDeleted, member);
    EXPECT_EQ(comparisonGroup().GetGroupPropCount(), 0);
    EXPECT_EQ(windowTargets().GetGroupPropCount(), 0);
}

}  // namespace

namespace {

// The counterpart to the unsaved edit: once the session writes the change, both the grid and the
// database must show it, with no wait for the year box's timer.
TEST_F(ComparePageOnWindow, WritingTheCurrentGroupPropertysEditsRebuildsTheGrid) {
    current(ids[1]);
    showComparePage();
    addSelected({ids[0], ids[1]});
    // value(2) is the third cell after the label: the summary, slot 1, then slot 2, where the
    // current property sits.
    ASSERT_EQ(gridRow(QStringLiteral("Gross Scheduled Income")).value(2), QStringLiteral("$30,000"));
    fm->FProp->IR.cfEstGSI = 31200;
    entry->session().SetPropChanged();
    entry->session().WriteChangedEditsAndRefreshGroup(TmvUseTabIndex::mvUseLastTabIndex);
    EXPECT_EQ(gridRow(QStringLiteral("Gross Scheduled Income")).value(2), QStringLiteral("$31,200"));
    EXPECT_EQ(storedGSI(ids[1]), 31200);
}

}  // namespace

namespace {

// Cancel during "Loading Properties": the run stops after the property it is
// on, and the group, its grid and the year shown stay as they were.
TEST_F(ComparePageOnWindow, ACancelledLoadKeepsTheGroupAsItWas) {
    current(ids[0]);
    showComparePage();
    addSelected({ids[0], ids[1], ids[2]});
    ASSERT_EQ(comparisonGroup().GetGroupPropCount(), 3);
    ASSERT_EQ(headers().value(2), QStringLiteral("Year 1 Data"));
    // Kept from before the cancelled load, to compare the records slot by slot afterwards.
    const auto recs = comparisonGroup().GroupSlotRecs;
    const QStringList gsi = gridRow(QStringLiteral("Gross Scheduled Income"));
    // The summary is 24,000 + 30,000 + 36,000 = 90,000. The figures are pinned here so that the
    // later comparison is with a properly filled row.
    ASSERT_EQ(gsi.mid(0, 4), (QStringList{"$90,000", "$24,000", "$30,000", "$36,000"}));
    {
        // The year is put in without signals, so the change does not start the box's own delayed
        // rebuild, and the load being stopped is the one called directly below.
        const QSignalBlocker quiet(page()->spinBox());
        page()->spinBox()->setValue(3);
    }
    testMessages().clear();
    testMessages().stopAfterSteps(1);
    callTarget(windowTargets().RefreshGroupGridForSpinYear);

    // Three properties are in the group, so a single step shows that the load stopped after the
    // first and did not run through the rest.
    EXPECT_EQ(testMessages().waitCalls().filter(QStringLiteral("progressStep")).size(), 1)
        << testMessages().waitCalls().join('|').toStdString();
    // The progress display has to be closed on the cancelled path too.
    EXPECT_TRUE(testMessages().waitCalls().contains(QStringLiteral("progressEnd")));
    EXPECT_EQ(comparisonGroup().GroupSlotRecs, recs);
    EXPECT_EQ(headers().value(2), QStringLiteral("Year 1 Data"));
    EXPECT_EQ(gridRow(QStringLiteral("Gross Scheduled Income")), gsi);
    // The box had been set to 3; it must go back to the year the grid still shows.
    EXPECT_EQ(page()->spinBox()->value(), 1);

    // Not stopped, the same load goes through.
    testMessages().clear();
    // Clearing the messages also has to lift the stop requested above, or this load would be cut
    // short as well.
    page()->spinBox()->setValue(3);
    EXPECT_TRUE(waitFor([&] { return headers().value(2) == QStringLiteral("Year 3 Data"); }));
    // Index 3 is the slot of the third property, the last to be loaded, and the 3 on the right is
    // the year. That record being up to date shows the load went past the point of the earlier
    // stop.
    EXPECT_EQ(comparisonGroup().GroupSlotRecs[3].prYear, 3);
}

}  // namespace

namespace {

// Cancel while an Add loads the figures: the properties of that Add leave the
// group again, so the group, its grid, its buttons and its print all count the
// properties that were there before.
TEST_F(ComparePageOnWindow, ACancelledAddLeavesTheGroupTheGridAndThePrintAsTheyWere) {
    struct Case {
        const char* name;
        QList<qint64> before;  // indexes of ids in the group before the Add
        QList<qint64> added;   // indexes selected for the Add
    };
    // The cases differ in what must be left: a group of two, a single property, or an empty group
    // with Print off and the help panel showing.
    const Case cases[] = {
        {"one added to two", {0, 1}, {2}},
        {"two added to one", {0}, {1, 2}},
        {"three added to none", {}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty group. Calling the page directly, and not its Clear
        // button, needs no queued answer to a confirmation.
        page()->ClearGroup(page()->includeSummary());
        current(ids[0]);
        showComparePage();
        QList<qint64> first, more;
        for (qint64 i : c.before)
            first << ids[int(i)];
        for (qint64 i : c.added)
            more << ids[int(i)];
        // With nothing selected, Add would show its message and add nothing, so the case without
        // earlier members skips this step.
        if (!first.isEmpty())
            addSelected(first);
        ASSERT_EQ(comparisonGroup().GetGroupPropCount(), first.size());
        // Slots, headers, row count and the state of Print are noted between the two Adds; after
        // the cancelled one they must all compare equal.
        const auto slotIDs = comparisonGroup().GroupSlotIDs;
        const auto slotRecs = comparisonGroup().GroupSlotRecs;
        const QStringList shownHeaders = headers();
        const int shownRows = grid()->rowCount();
        const bool printOn = page()->printBtn()->isEnabled();

        testMessages().clear();
        testMessages().stopAfterSteps(1);
        addSelected(more);

        // The stop came after the first property read.
        EXPECT_GE(testMessages().waitCalls().filter(QStringLiteral("progressStep")).size(), 1)
            << testMessages().waitCalls().join('|').toStdString();
        EXPECT_EQ(comparisonGroup().GetGroupPropCount(), first.size());
        EXPECT_EQ(comparisonGroup().GroupSlotIDs, slotIDs);
        EXPECT_EQ(comparisonGroup().GroupSlotRecs, slotRecs);
        EXPECT_EQ(windowTargets().GetGroupPropCount(), first.size());
        EXPECT_EQ(headers(), shownHeaders);
        EXPECT_EQ(grid()->rowCount(), shownRows);
        EXPECT_EQ(page()->printBtn()->isEnabled(), printOn);
        // The help panel is hidden exactly when the group has members, so in the third case it
        // must still be showing.
        EXPECT_EQ(page()->helpPanel()->isHidden(), !first.isEmpty());
        for (qint64 id : more) {
            // A property that was in the group before the Add rightly stays there, so it is left
            // out of this check.
            if (!first.contains(id)) {
                EXPECT_FALSE(comparisonGroup().IsPropInGroup(id)) << id;
            }
        }
    }

    // With two left in the group, the print says so, and an Add not stopped
    // goes through.
    ASSERT_EQ(comparisonGroup().GetGroupPropCount(), 0);
    testMessages().clear();
    addSelected({ids[0], ids[1]});
    ASSERT_EQ(comparisonGroup().GetGroupPropCount(), 2);
    testMessages().clear();
    testMessages().stopAfterSteps(1);
    addSelected({ids[2]});
    ASSERT_EQ(comparisonGroup().GetGroupPropCount(), 2);
    // Lifts the stop before printing, so that the print run itself is not cancelled.
    testMessages().clear();
    const QString pdf = m_dir->filePath(QStringLiteral("after-cancel.pdf"));
    rpInstallPdfSink(pdf);
    whenModalOfClass<TcfComparePrintForm>([&](TcfComparePrintForm* form) {
        CheckGroupPicker* picker = form->picker();
        // Year 1 alone is printed, which is enough to read the number of properties compared.
        for (int i = 0; i < picker->count(); ++i)
            picker->setChecked(i, i == 0);
        EXPECT_TRUE(form->HandlePrintBtnClick());
        form->reject();
    });
    EXPECT_TRUE(windowTargets().ExecuteComparePrintFm());
    const QString text = pdfToText(pdf);
    // This check also proves that text came out of the PDF; without it the next one would pass on
    // an empty string.
    EXPECT_TRUE(text.contains(QStringLiteral("This is a comparison of 2 properties."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("3 Ash St"))) << text.toStdString();

    testMessages().clear();
    addSelected({ids[2]});
    EXPECT_EQ(comparisonGroup().GetGroupPropCount(), 3);
    EXPECT_EQ(headers().value(3), QStringLiteral("Group of 3"));
}

}  // namespace

namespace {

// A grid cell's figure: "$1,234.56", "($12.00)", "7.11 %", "-0.03 %"; nothing when empty.
std::optional<double> gridFigure(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    QString text = item ? item->text().trimmed() : QString();
    if (text.isEmpty())
        return std::nullopt;
    // The sign is read before the next step strips everything but digits and the point. "($12.00)"
    // becomes 12.00 and gives -12, "-0.03 %" gives -0.03, and "$1,234.56" gives 1234.56. A text
    // without digits counts as 0, not as an empty cell.
    const bool negative = text.startsWith(QLatin1Char('(')) || text.startsWith(QLatin1Char('-'));
    text.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
    return (negative ? -1 : 1) * text.toDouble();
}

// On Compare, a property that hides taxes beside one that shows them, in
// either order: every return block of the grid adds up in each column, and
// the tax rows have no figure in the column of the one that hides them.
TEST_F(ComparePageOnWindow, TheReturnBlocksAddUpForPropertiesThatShowAndHideTaxes) {
    current(ids[0]);
    showComparePage();
    for (const bool firstHides : {true, false}) {
        SCOPED_TRACE(firstHides ? "first hides taxes" : "second hides taxes");
        page()->ClearGroup(page()->includeSummary());
        QList<qint64> pair;
        for (int i = 1; i <= 2; ++i) {
            // Built here and not with save(), because rounding and the tax setting must also be in
            // place before the property is stored.
            TProperty p = referenceR1();
            p.DR.cfAddress = QStringLiteral("%1 Tax St %2").arg(i).arg(firstHides ? "A" : "B");
            // Unrounded figures, so that the sums below are tested to the cent.
            p.DR.cfRoundDollars = false;
            p.IR.cfEstGSI = 57000 + 3000 * i;  // a taxable income: a tax every year
            // True for exactly one of the pair. With firstHides true, i = 1 gives true == true and
            // hides, i = 2 gives false == true and shows; with firstHides false the two results
            // swap.
            p.DR.cfAnalHidesTaxes = (i == 1) == firstHides;
            PropBundle b(p);
            qint64 id = 0;
            ASSERT_TRUE(AddNewPropToDB(b.ao, dbObj().main(), id));
            ASSERT_TRUE(UpdatePropInDB(b.ao, dbObj().main()));
            pair << id;
        }
        // Reloads the list after the two saves, since selectOnly finds nothing but the properties
        // the list holds.
        current(pair[0]);
        addSelected(pair);
        ASSERT_EQ(comparisonGroup().GetGroupPropCount(), 2);
        page()->spinBox()->setValue(3);
        ASSERT_TRUE(waitFor([&] { return headers().value(2) == QStringLiteral("Year 3 Data"); }));
        ASSERT_EQ(headers().value(3), QStringLiteral("Group of 2"));
        // Slot 1 is in column 4 and slot 2 in column 5; column 3 is the summary.
        const int hidingCol = firstHides ? 4 : 5;

        for (const char* header : {"RETURN ON INVESTMENT", "RETURN ON INITIAL INVESTMENT", "RETURN ON ACCUM. INVESTMENT"}) {
            SCOPED_TRACE(header);
            int at = -1;
            for (int r = 0; r < grid()->rowCount() && at < 0; ++r)
                if (grid()->item(r, 2) && grid()->item(r, 2)->text().trimmed() == QLatin1String(header))
                    at = r;
            ASSERT_GE(at, 0);
            // The parts begin right under the first header, but one row further down under the
            // other two: with the header in row 10 that is row 11 or row 12. The parts then run up
            // to the first label starting with "= ", which is the total.
            const int first = at + 1 + (QByteArray(header) == "RETURN ON INVESTMENT" ? 0 : 1);
            int total = first;
            while (total < grid()->rowCount() && !grid()->item(total, 2)->text().trimmed().startsWith(QLatin1String("= ")))
                ++total;
            ASSERT_LT(total, grid()->rowCount());
            // Notes whether the block had a tax row at all; otherwise the rule for the hidden
            // column could pass without ever being tried.
            bool taxRow = false;
            for (int col = 3; col <= 5; ++col) {
                double sum = 0;
                int parts = 0;
                for (int r = first; r < total; ++r) {
                    const bool tax = grid()->item(r, 2)->text().contains(QStringLiteral("Tax Liability/Savings"));
                    taxRow = taxRow || tax;
                    const std::optional<double> v = gridFigure(grid(), r, col);
                    // A figure is required in every part row and column, the summary included,
                    // except where a tax row meets the column of the property that hides taxes;
                    // there the cell must be empty.
                    EXPECT_EQ(v.has_value(), !(tax && col == hidingCol)) << grid()->item(r, 2)->text().toStdString();
                    sum += v.value_or(0);
                    parts += v.has_value();
                }
                const std::optional<double> shown = gridFigure(grid(), total, col);
                ASSERT_TRUE(shown.has_value());
                // Figures shown to two decimals can each be off by 0.005, and that goes for every
                // part and for the total as well. Four parts therefore allow 0.005 * 5 = 0.025.
                EXPECT_NEAR(sum, *shown, 0.005 * (parts + 1)) << grid()->item(total, 2)->text().toStdString()
                                                              << ", column " << col;
            }
            EXPECT_TRUE(taxRow);
        }
    }
}

}  // namespace
