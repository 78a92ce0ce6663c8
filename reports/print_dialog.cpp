/*
 * Calls FormShow on a showing while FInitialized is unset, and FormClose once before QDialog ends.
 */
#include "reports/print_dialog.h"

#include <QShowEvent>

void TPrintDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!FInitialized)
        FormShow();
}

void TPrintDialog::done(int result) {
    if (!FClosed) {
        FClosed = true;
        FormClose();
    }
    QDialog::done(result);
}
