/*
 * Moves properties out to a data file and back in, with the questions, wait windows and import
 * flags each transfer needs. An import sets cfRec.Importing around the database call, goes to the
 * first entry's pages and, on success, filters and reloads the list through ApplyImportFilter. The
 * callbacks set by installDataFileServices have to be in place before an import, because they
 * store the version numbers in cfRec that ApplyImportFilter uses at the end. The menu items and
 * buttons are connected in installDataFileCommands, with the window as the receiver.
 */
#include "app/data_file_commands.h"

#include "app/handlers/window_actions.h"
#include "app/main_window.h"
#include "app/prop_filter_ui.h"
#include "app/prop_tree.h"
#include "app/start_sequence.h"
#include "app/video_help.h"
#include "app/wiring/entry_points.h"
#include "common/files/folders.h"
#include "common/services.h"
#include "common/forms/message_questions.h"
#include "common/forms/please_wait.h"
#include "common/halt.h"
#include "common/links.h"
#include "common/message_helpers.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/text/string_list.h"
#include "common/ui/file_dialogs.h"
#include "database/data_files.h"
#include "database/prop_filter.h"
#include "database/sample_import.h"
#include "database/upgrade.h"
#include "model/analysis_bundles.h"
#include "model/calendar.h"
#include "state/cf_recs.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QTreeWidget>

#include <functional>

namespace {

// Empty means that no folder is set yet: dialogDir() fills it in at the next dialog, while
// dataFileDir() hands it out as it is.
QString g_dataFileDir;
const ResetRegistration kResets{"dataFileDir", [] { g_dataFileDir.clear(); }};

// Written without the dot, since the export joins it behind "Properties." and the import question
// shows it alone. kFilter spells the extension out again, so the two must change together.
const QString kExt = QStringLiteral("qadb");
const QString kFilter = QStringLiteral("QA Database (*.qadb)|*.qadb");

// The folder a dialog starts in.
QString& dialogDir() {
    if (g_dataFileDir.isEmpty())
        g_dataFileDir = paGetDataFilesPath();
    return g_dataFileDir;
}

// cfRec.Importing for the length of an import; the main window writes no
// property meanwhile.
class ImportingScope {
public:
    // The former value is kept and put back, so a scope opened inside another does not end the
    // outer one's import early. The destructor also restores it when the import throws.
    ImportingScope() : m_was(cfRec.Importing) { cfRec.Importing = true; }
    ~ImportingScope() { cfRec.Importing = m_was; }
    ImportingScope(const ImportingScope&) = delete;
    ImportingScope& operator=(const ImportingScope&) = delete;

private:
    bool m_was;
};

// Ties the unlock to the end of the block, so the early return in ExportPropsToFile after a
// refused save releases the wait window as well.
class PleaseWaitLock {
public:
    explicit PleaseWaitLock(const QString& text) { viPleaseWaitLocked(text); }
    ~PleaseWaitLock() { viPleaseWaitUnlock(); }
    PleaseWaitLock(const PleaseWaitLock&) = delete;
    PleaseWaitLock& operator=(const PleaseWaitLock&) = delete;
};

// The IDs travel as the objects attached to the list's strings. Their order is kept, because
// ExportPropsToFile shows the first one afterwards.
QList<qint64> selectedIDs(QTreeWidget* tree) {
    StringList list;
    GetSelectedPropIDSL(tree, list);
    QList<qint64> ids;
    for (int i = 0; i < list.count(); ++i)
        ids << list.object(i);
    return ids;
}

// A command that saves a changed property first and runs only when that worked.
void connectSavingFirst(TcfTabFm& fm, QAction* item, const std::function<void()>& run) {
    if (!item)
        return;
    item->setEnabled(true);
    TcfTabFm* window = &fm;
    // The window is the connection's context, so Qt drops the connection when the window is
    // destroyed and the captured pointer is not used after that. run is captured as a copy, since
    // the parameter is gone by the time the item is clicked.
    QObject::connect(item, &QAction::triggered, &fm, [window, run] {
        if (SaveChangesBeforeAction(window->PropTree()))
            run();
    });
}

}  // namespace

QString& dataFileDir() { return g_dataFileDir; }

// --- export -------------------------------------------------------------------

void ExportProperties(TcfTabFm& fm) {
    // True means that nothing is highlighted, so the command ends here.
    if (CheckPropSelected(fm.PropTree()))
        return;
    ExportSelectedProps(fm);
}

void ExportSelectedProps(TcfTabFm& fm) {
    // Counted once, before the export, so the question and the closing message give the same
    // number.
    const int n = GetSelectedPropCount(fm.PropTree());
    if (!ConfirmExport(n) || !ExportTemplateExists())
        return;
    // Goes into the dialog as the suggested name, "Properties.qadb", and holds the chosen path
    // afterwards.
    QString destPF = QStringLiteral("Properties.") + kExt;
    if (!fiSelectSaveFile(QStringLiteral("Select export file name"), kFilter, kExt, ForceExt, dialogDir(), destPF))
        return;
    viPleaseWait(QStringLiteral("Exporting Properties"));
    const bool ok = ExportPropsToFile(fm, destPF);
    viPleaseWaitOff();
    if (ok)
        viInfo(ExportDoneText(n, QDir::toNativeSeparators(destPF)));
}

bool ExportPropsToFile(TcfTabFm& fm, const QString& destPF) {
    // Collected before the pending edits are written, so the export covers what was highlighted
    // whatever the save and recalculation do to the list.
    const QList<qint64> ids = selectedIDs(fm.PropTree());
    if (ids.isEmpty())
        return false;
    PleaseWaitLock wait(QStringLiteral("Exporting properties to an Analyzer file"));
    if (!WriteEditsAndRecalcIfChanged(false))
        return false;
    const bool ok = ExportPropIDsToFile(ids, destPF);
    // Runs after a failed write too. first() needs a non-empty list, which the check at the top
    // ensures.
    ShowPropByID(ids.first());
    return ok;
}

// --- import -------------------------------------------------------------------

bool AskImportFile(QString& pf) {
    // Answers are button numbers counted from 1: 3 is Help and repeats the question, 1 goes on to
    // the file dialog, and anything else returns false.
    int answer = 0;
    // Help shows the topic and asks again.
    while ((answer = viAskDlg(QStringLiteral("Import a Quorvane Analyzer Data file"),
                              QStringLiteral("Quorvane Analyzer data files end in \"%1\".").arg(kExt),
                              {QStringLiteral("Import a %1 \"%2\" file").arg(PgmRec.PgmName, kExt),
                               QStringLiteral("&Cancel"), QStringLiteral("Help")},
                              0, viBeep)) == 3)
        ShowHelpNum(DataFilesHelpTopic);
    if (answer != 1)
        return false;
    return fiSelectFile(QStringLiteral("Quorvane Analyzer Data File"), kFilter, dialogDir(), pf);
}

bool ImportPropertiesFromFile(TcfTabFm& fm) {
    QString pf;
    if (!AskImportFile(pf))
        return false;
    bool ok = false;
    {
        // The inner block ends the importing state before the pages are selected and the analysis
        // type is asked for.
        ImportingScope importing;
        ok = ImportPropertiesFromDbPF(pf);
    }
    SelectFirstEntryAndSelectTabs(fm);
    // The type question is asked only after a successful import and not while the program is
    // halting; otherwise the filter stays as it was.
    if (ok && !erProgramHalting)
        FinishImport(fm, true, AskAnalTypeAfterImport());
    return ok;
}

void FinishImport(TcfTabFm& fm, bool success, TcfAnalType choice) {
    if (success)
        ApplyImportFilter(fm, choice);
    viPleaseWaitOff();
}

void ApplyImportFilter(TcfTabFm& fm, TcfAnalType choice) {
    // Set across the filter change and the reload, so that selections made by them do not write a
    // property. It must be dropped again below, or later saves would stay blocked.
    cfRec.BlockSaveDataToDiskDuringImport = true;
    QComboBox* propType = fm.comboBox(QStringLiteral("PropTypeSelCombo"));
    QComboBox* analType = fm.comboBox(QStringLiteral("AnalTypeSelCombo"));
    QWidget* person = fm.ctrl<QWidget>(QStringLiteral("PersonSelCombo"));
    QWidget* keyword = fm.ctrl<QWidget>(QStringLiteral("KeywordSelCombo"));
    if (AnalTypeIsInUse(choice)) {
        SetPropFilterFromAnalType(choice, cfPropFilter, propType, analType, person, keyword);
        TprVars.SelectedAnalType = choice;
    } else {
        ClearPropFilter(cfPropFilter, propType, analType, person, keyword);
        // With no type in use the filter is cleared, but a selected type is still needed, so
        // purchase stands in.
        TprVars.SelectedAnalType = TcfAnalType::cfPurchase;
    }
    ReloadPropTree(fm.PropTree());
    cfRec.BlockSaveDataToDiskDuringImport = false;
    ClearPropChanged();
    // Both fields now hold the program version: a report of 12 for the program and 10 for the data
    // ends as 12 and 12.
    cfRec.ImportingDatVerInt = cfRec.ImportingPgmVerInt;
}

// --- samples ------------------------------------------------------------------

bool ImportSampleProperties(TcfTabFm& fm, bool consentGiven) {
    fm.ParkFocus();
    if (!SaveChangesIfChanged())
        return false;
    // Taken down by FinishImport, which FinishSampleImport calls after success and failure alike.
    viPleaseWait(QStringLiteral("Importing Sample Properties"));
    bool ok = false;
    {
        ImportingScope importing;
        ok = ImportSampleDataFile(GetSamplePropsPF(), consentGiven);
    }
    FinishSampleImport(fm, ok);
    return ok;
}

void FinishSampleImport(TcfTabFm& fm, bool success) {
    SelectFirstEntryAndSelectTabs(fm);
    FinishImport(fm, success, TcfAnalType::cfPurchase);
    // A failed import skips the filter and reload, so a property has to be selected here.
    if (!success)
        SelectFirstProp(fm.PropTree());
}

bool ImportSamplesAtFirstStart(TcfTabFm& fm) {
    if (!fm.FAO)
        return false;
    ImportingScope importing;
    return ImportSampleFile(*fm.FAO, GetSamplePropsPF());
}

void ImportSamplePropsMenuCommand(TcfTabFm& fm) {
    if (!SaveChangesBeforeAction(fm.PropTree()))
        return;
    // A local object clears the flag on every way out, including an exception.
    struct MenuFlag {
        MenuFlag() { ImportingSamplesFromMenu = true; }
        ~MenuFlag() { ImportingSamplesFromMenu = false; }
    } flag;
    ImportSampleProperties(fm);
}

// --- the update offer -----------------------------------------------------------

void HaltForProgramUpdate() {
    const QString site = HelpAddresses().WebSiteURL;
    const int answer = DialogMac(
        QStringLiteral("Download Program Update"),
        QStringLiteral("If you are connected to the Web,;you may download a program update from;%1").arg(site),
        mtInformation, {QStringLiteral("Download a program update now"), QStringLiteral("Halt the program")}, 0,
        viNotBeep);
    // Both answers end in the halt; the first only opens the web page beforehand.
    if (answer == 1)
        syOpenWebPage(site);
    erHaltProgram();
}

void installDataFileServices() {
    DataFileServices& s = dataFileServices();
    s.haltForUpdate = HaltForProgramUpdate;
    s.versionsOfImport = [](int pgmVerInt, int dataVerInt) {
        cfRec.ImportingPgmVerInt = pgmVerInt;
        cfRec.ImportingDatVerInt = dataVerInt;
    };
}

void installDataFileCommands(TcfTabFm& fm) {
    TcfTabFm* window = &fm;
    connectSavingFirst(fm, fm.menuItem(QStringLiteral("MenuItem23")), [window] { ImportPropertiesFromFile(*window); });
    connectSavingFirst(fm, fm.menuItem(QStringLiteral("ExportMenu")), [window] { ExportProperties(*window); });
    // Connected directly, because ImportSamplePropsMenuCommand does its own save check.
    if (QAction* samples = fm.menuItem(QStringLiteral("ImportSamplePropsMenu"))) {
        samples->setEnabled(true);
        QObject::connect(samples, &QAction::triggered, &fm, [window] { ImportSamplePropsMenuCommand(*window); });
    }
    if (auto* b = fm.ctrl<QAbstractButton>(QStringLiteral("ProImportBtn")))
        QObject::connect(b, &QAbstractButton::clicked, &fm, [window] {
            if (SaveChangesBeforeAction(window->PropTree()))
                ImportPropertiesFromFile(*window);
        });
    if (auto* b = fm.ctrl<QAbstractButton>(QStringLiteral("ProSampleBtn")))
        QObject::connect(b, &QAbstractButton::clicked, &fm, [window] { ImportSamplesAndRefresh(*window); });
}
