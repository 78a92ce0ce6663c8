#pragma once
// Answers the program's file dialogs in tests: the next QFileDialog that
// shows gets a file typed in and accepted, or is cancelled.

#include "tests/common/ui/modal_helpers.h"

#include <QFileDialog>
#include <QLineEdit>

#include <functional>

// What the test saw of a dialog before answering it.
struct SeenFileDialog {
    QString title;
    QString directory;
    QString nameFilter;
    QStringList nameFilters;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QString proposedName;
};

// The next file dialog: remembers what it showed, then accepts pf (or
// cancels when pf is empty). `then` runs first, for a dialog that follows.
inline void answerFileDialog(const QString& pf, SeenFileDialog* seen = nullptr, std::function<void()> then = {}) {
    whenModalOfClass<QFileDialog>([pf, seen, then](QFileDialog* dlg) {
        if (seen) {
            seen->title = dlg->windowTitle();
            seen->directory = dlg->directory().absolutePath();
            seen->nameFilter = dlg->selectedNameFilter();
            seen->nameFilters = dlg->nameFilters();
            seen->acceptMode = dlg->acceptMode();
            const QStringList sel = dlg->selectedFiles();
            seen->proposedName = sel.isEmpty() ? QString() : QFileInfo(sel.first()).fileName();
        }
        if (then)
            then();
        if (pf.isEmpty()) {
            dlg->reject();
        } else {
            // Typed straight into the name box just before accepting, so that
            // nothing the dialog does meanwhile (loading, completing) changes it.
            if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(pf);
            else
                dlg->selectFile(pf);
            QMetaObject::invokeMethod(dlg, "accept");
        }
    });
}
