/*
 * Runs a presentation over the main window by alternating between a modal viewer and a panel of
 * that window. ShowPresentation checks the database file, saves open edits, sees to the sample
 * properties and opens the viewer; the panel's Next and Previous open it again at an index kept in
 * cfRec. Two flags in cfRec carry the outcome: OpenPresViewer sets them up, and AfterPresViewer
 * reads them once the viewer has closed, to step the indices back, end the presentation or leave
 * it as it is. AfterPresViewer must therefore follow OpenPresViewer, and EndPresentation takes
 * back what the start switched on.
 */
#include "app/presentations/presentations.h"

#include "app/data_file_commands.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/presentations/pres_view.h"
#include "app/prop_tree.h"
#include "app/video_help.h"
#include "app/wiring/entry_points.h"
#include "common/files/folders.h"
#include "common/forms/message_questions.h"
#include "common/links.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/services.h"
#include "database/data_files.h"
#include "database/db_obj.h"
#include "database/sql_builders.h"
#include "state/cf_recs.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// One missing address is enough for false, and so is an inactive connection or a failed query, so
// in doubt the caller takes the import branch. NOCASE lets an address stored in another letter
// case count as present.
bool allSamplesExist() {
    if (!dbObj().MainConnectionIsActive())
        return false;
    for (const QString& a : PresSampleAddresses()) {
        SqlStatement q;
        if (!sqOpenQueryOnConnection(dbObj().main(), q,
                                     SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 WHERE Address = ? COLLATE NOCASE LIMIT 1"),
                                             {SqlValue(a)})) ||
            q.eof())
            return false;
    }
    return true;
}

// Callers pass the opposite of the panel's state, so the commands that start a presentation are
// hidden while the panel shows. A name the menu lacks is skipped.
void setViewCommandsVisible(TcfTabFm& fm, bool on) {
    for (const char* name : {"Pres1031Menu", "PresCaseStudyMenu", "PresAbbreviatedMenu"})
        if (QAction* a = fm.menuItem(QString::fromLatin1(name)))
            a->setVisible(on);
}

}  // namespace

bool CheckPresFileExists(const QString& pf) {
    if (QFileInfo::exists(pf))
        return true;
    const int answer = viMsgDlg(QStringLiteral("Presentation File Missing"),
                                QStringLiteral("The presentation file you selected has not been installed.;;If you "
                                               "are connected to the web, you may install the presentations files now."),
                                {QStringLiteral("Install the Presentation Files"), QStringLiteral("&Cancel")}, 0,
                                viBeep, mtConfirmation);
    // Answers count from 1 in button order, so 1 is the install button. Opening the page does not
    // put the file in place, so the result is false here too and the caller stops.
    if (answer == 1)
        syOpenWebPage(HelpAddresses().PresentationsURL);
    return false;
}

QString GetPresPropertiesPF() { return paGetSourceDBFilesPath() + paGetDbFileNameFromDBName(QStringLiteral("PresProperties")); }

bool ImportPresentationProperties(TcfTabFm& fm, bool consentGiven) {
    const QString pf = GetPresPropertiesPF();
    if (!CheckPresFileExists(pf))
        return false;
    ParkMainFormFocus();
    SaveChangesIfChanged();
    viPleaseWait(QStringLiteral("Importing Presentation Properties"));
    const bool ok = ImportSampleDataFile(pf, consentGiven);
    // Runs after a failed import as well, with the result passed on.
    FinishSampleImport(fm, ok);
    viPleaseWaitOff();
    return ok;
}

void ShowPresPanel(TcfTabFm& fm) {
    // The narrow width goes with the visible panel; HidePresPanel sets 295 again, so the two
    // widths change as a pair.
    if (auto* l = fm.ctrl<QLabel>(QStringLiteral("PropAddressLbl")))
        l->setFixedWidth(95);
    if (auto* p = fm.ctrl<QWidget>(QStringLiteral("TabFmPresPanel")))
        p->show();
    setViewCommandsVisible(fm, false);
}

void HidePresPanel(TcfTabFm& fm) {
    if (auto* l = fm.ctrl<QLabel>(QStringLiteral("PropAddressLbl")))
        l->setFixedWidth(295);
    if (auto* p = fm.ctrl<QWidget>(QStringLiteral("TabFmPresPanel")))
        p->hide();
    setViewCommandsVisible(fm, true);
}

// Also the way out when the sample import fails after the panel has come up. Edits are saved
// before ReloadPropTree, because the reload loads a property of the list into the main window in
// place of the one being edited.
void EndPresentation(TcfTabFm& fm) {
    HidePresPanel(fm);
    PresVars = TPresVars{};
    cfRec.PresentationRunning = false;
    ShowFirstPresPages(fm);
    ParkMainFormFocus();
    SaveChangesIfChanged();
    ReloadPropTree(fm.PropTree());
}

void OpenPresViewer(TcfTabFm& fm, int index) {
    cfRec.PresentationRunning = true;
    // Cleared before the viewer runs, so that a true left by an earlier round cannot mislead
    // AfterPresViewer.
    cfRec.PresentationRunningTabFormShowing = false;
    TcfPresViewFm viewer(index, PresVars.presSelectedPresentationName, fm.geometry());
    TcfTabFm* window = &fm;
    viewer.runJump = [window](int jump, int selectTab, int sampleProp) {
        CheckJumpTo(*window, jump, selectTab, sampleProp);
    };
    if (!viewer.FOpened) {
        // Its open has said why; the presentation ends.
        cfRec.PresentationRunning = false;
        // Both flags are false now, so the caller's AfterPresViewer takes its EndPresentation
        // branch and the panel goes away.
        return;
    }
    viewer.exec();
}

// With the tab form showing, both indices step back by one, but Next not below 1 and Previous not
// below 0: 5 and 3 become 4 and 2, while 1 and 0 stay. If the presentation still runs without the
// tab form, nothing changes.
void AfterPresViewer(TcfTabFm& fm) {
    if (cfRec.PresentationRunningTabFormShowing) {
        if (cfRec.NextPresIndex > 1)
            --cfRec.NextPresIndex;
        if (cfRec.PrevPresIndex > 0)
            --cfRec.PrevPresIndex;
    } else if (!cfRec.PresentationRunning) {
        EndPresentation(fm);
    }
}

void ShowPresentation(TcfTabFm& fm, TPresentationType type) {
    const QString name = PresTypeName(type);
    if (name.isEmpty()) {
        viErrorMsg(QStringLiteral("ShowPresentation, invalid PresentationType"));
        return;
    }
    PresVars.presSelectedPresentationName = name;
    PresVars.SelectedPresPF = PresDatabasePF(name);
    if (!CheckPresFileExists(PresVars.SelectedPresPF))
        return;
    ParkMainFormFocus();
    SaveChangesIfChanged();
    ShowFirstPresPages(fm);
    cfRec.PresentationRunning = true;
    ShowPresPanel(fm);
    cfRec.NextPresIndex = 0;

    ParkMainFormFocus();
    SaveChangesIfChanged();
    bool ok = false;
    if (allSamplesExist()) {
        const int answer = viMsgDlg(QStringLiteral("Refresh Presentation Properties"),
                                    QStringLiteral("The presentation properties already exist."),
                                    {QStringLiteral("Use the existing presentation properties"),
                                     QStringLiteral("Refresh the presentation properties")},
                                    0, viBeep, mtConfirmation);
        // Answer 2 is the refresh button, which already gives the consent to replace, so the
        // import need not ask. Any other answer keeps the stored properties and goes on. Without
        // the full set, the import below runs without consent.
        ok = answer == 2 ? ImportPresentationProperties(fm, true) : true;
    } else {
        ok = ImportPresentationProperties(fm, false);
    }
    if (ok) {
        viBusyOn();
        ReloadPropTree(fm.PropTree());
        viBusyOff();
        OpenPresViewer(fm, cfRec.NextPresIndex);
        AfterPresViewer(fm);
    } else {
        EndPresentation(fm);
    }
}

void PresNextFromMainForm(TcfTabFm& fm) {
    // The panel's keys do nothing without a presentation in progress.
    if (!cfRec.PresentationRunning)
        return;
    if (auto* b = fm.ctrl<QWidget>(QStringLiteral("TabFmPresNextBtn")))
        b->setFocus();
    ShowFirstPresPages(fm);
    OpenPresViewer(fm, cfRec.NextPresIndex);
    AfterPresViewer(fm);
}

void PresPrevFromMainForm(TcfTabFm& fm) {
    // The panel's keys do nothing without a presentation in progress.
    if (!cfRec.PresentationRunning)
        return;
    if (auto* b = fm.ctrl<QWidget>(QStringLiteral("TabFmPresPrevBtn")))
        b->setFocus();
    ShowFirstPresPages(fm);
    OpenPresViewer(fm, cfRec.PrevPresIndex);
    AfterPresViewer(fm);
}

void ClosePresentation(TcfTabFm& fm) {
    // Anything but yes leaves the panel and the running flag untouched.
    if (!viYesNo(QStringLiteral("Close the Presentation")))
        return;
    ShowFirstPresPages(fm);
    EndPresentation(fm);
}

void ShowPresHelp() { ShowHelpNum(PresentationsHelpTopic); }

void installPresentationCommands(TcfTabFm& fm) {
    TcfTabFm* w = &fm;
    const struct {
        const char* name;
        std::function<void()> run;
    } items[] = {
        {"PresHelpMenu", [] { ShowPresHelp(); }},
        {"Pres1031Menu", [w] { if (SaveChangesBeforeAction(w->PropTree())) ShowPresentation(*w, PresAPI); }},
        {"PresCaseStudyMenu", [w] { if (SaveChangesBeforeAction(w->PropTree())) ShowPresentation(*w, PresLong); }},
        {"PresAbbreviatedMenu", [w] { if (SaveChangesBeforeAction(w->PropTree())) ShowPresentation(*w, PresShort); }},
        {"ImportPresSamplesMenu", [w] { if (SaveChangesBeforeAction(w->PropTree())) ImportPresentationProperties(*w); }},
    };
    for (const auto& item : items) {
        if (QAction* a = fm.menuItem(QString::fromLatin1(item.name))) {
            a->setEnabled(true);
            // The connection holds its own copy of the callable, so the local table may go out of
            // scope. A second call of this function would connect the items twice and run each
            // command twice per click. Where a command saves first, a false from
            // SaveChangesBeforeAction cancels it.
            QObject::connect(a, &QAction::triggered, &fm, item.run);
        }
    }
    // The panel's buttons are rows of the window's command table (they save first).
}
