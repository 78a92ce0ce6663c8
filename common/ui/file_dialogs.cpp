/*
 * Runs the open and save dialogs in a loop until the user gives an acceptable file or cancels.
 * Each round builds a new dialog, has prepare set the title, filter and folder, and lets
 * runForFile show it. The open routine then checks the extension against the filter, while the
 * save routine completes the extension and asks before an existing file is replaced. The caller's
 * dir changes only when a file is accepted.
 */
#include "common/ui/file_dialogs.h"

#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/files/path_texts.h"

#include <QStringList>

namespace {

// The dialog as both routines prepare it (the busy cursor shows meanwhile).
void prepare(QFileDialog& dlg, const QString& title, const QString& filter, const QString& startDir) {
    dlg.setWindowTitle(title);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    const QString qtFilter = fiFilterToQt(filter);
    // A filter text that gives no Qt filter leaves the dialog with its default, so no name filter
    // is selected either.
    if (!qtFilter.isEmpty()) {
        dlg.setNameFilter(qtFilter);
        dlg.selectNameFilter(fiFirstQtFilter(filter));
    }
    if (!startDir.isEmpty())
        dlg.setDirectory(startDir);
    dlg.setSizeGripEnabled(true);
}

// Shows the prepared dialog (the busy cursor goes first): the chosen file, or
// empty when the user cancelled.
QString runForFile(QFileDialog& dlg) {
    viBusyOff();
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dlg.selectedFiles();
    // An accepted dialog without any file is treated like a cancel, so callers need only one test.
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

bool fiSelectFile(const QString& title, const QString& filter, QString& dir, QString& fileName) {
    return fiSelectFilePrim(title, filter, dir, fileName, QFileDialog::ExistingFile, QFileDialog::ReadOnly);
}

bool fiSelectFilePrim(const QString& title, const QString& filter, QString& dir, QString& fileName,
                      QFileDialog::FileMode mode, QFileDialog::Options options, const QString& taken) {
    for (;;) {
        viBusyOn();
        QFileDialog dlg;
        // setOptions replaces the whole set of options, so it must come before prepare, which adds
        // DontUseNativeDialog to it.
        dlg.setOptions(options);
        prepare(dlg, title, filter, fiDirExists(dir) ? dir : fiGetVolumeRoot(dir));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(mode);
        const QString chosen = runForFile(dlg);
        if (chosen.isEmpty())
            return false;
        // Set before the extension is checked: when the user then gives up, the result is False
        // but fileName already holds the refused file. Only dir is still the old one.
        fileName = chosen;
        if (fiExtInFilter(chosen, filter)) {
            dir = fiGetPath(chosen);
            return true;
        }
        QString text = QStringLiteral("You selected a file with an invalid extension.");
        if (!taken.trimmed().isEmpty())
            text += QStringLiteral(";") + taken;
        const int answer = viAskDlg(QStringLiteral("Invalid Extension"), text,
                                    {QStringLiteral("Try Again"), QStringLiteral("&Cancel")}, 2, viNotBeep);
        // Answers count from 1 in the order of the button texts, so 1 is "Try Again" and anything
        // else ends the routine.
        if (answer != 1)
            return false;
    }
}

bool fiSelectSaveFile(const QString& title, const QString& filter, const QString& ext, TfiForceExt forceExt,
                      QString& dir, QString& fileName) {
    // A local copy carries the proposal from round to round, which is what leaves fileName
    // unchanged on Cancel.
    QString proposed = fiGetFileName(fileName);
    for (;;) {
        viBusyOn();
        QFileDialog dlg;
        // The overwrite question is ours: it must name the file that will be
        // written, which may differ from the typed one by its extension.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg.setOption(QFileDialog::ReadOnly, false);
        prepare(dlg, title, filter, fiDirExists(dir) ? dir : QString());
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!proposed.isEmpty())
            dlg.selectFile(proposed);
        const QString chosen = runForFile(dlg);
        if (chosen.isEmpty())
            return false;
        const QString named = forceExt == ForceExt ? fiChangeExt(chosen, ext) : fiAddExtIfMissing(chosen, ext);
        // The test uses the completed name: "report.txt" typed with a forced pdf extension asks
        // about report.pdf. The question is put only when that file exists, and any answer but the
        // first goes round again.
        if (fiFileExists(named) &&
            viAskDlg(QStringLiteral("Confirm Save As"),
                     fiGetFileName(named) + QStringLiteral(" already exists.;Do you want to replace it?"),
                     {QStringLiteral("&Yes"), QStringLiteral("&No")}, 2, viNotBeep) != 1) {
            // The next dialog proposes the name with its extension already applied, but opens in
            // the starting folder, as dir is not yet changed.
            proposed = fiGetFileName(named);
            continue;
        }
        fileName = named;
        dir = fiGetPath(named);
        return true;
    }
}
