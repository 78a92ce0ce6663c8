#pragma once
// The life every print dialog shares: FormShow runs at the first showing (and
// marks the dialog initialized), FormClose runs once when the dialog ends,
// whether by its buttons, Escape or the window's close box.

#include <QDialog>

class QShowEvent;

class TPrintDialog : public QDialog {
public:
    using QDialog::QDialog;

    bool initialized() const { return FInitialized; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    virtual void FormShow() = 0;
    virtual void FormClose() = 0;

    bool FInitialized = false;

private:
    bool FClosed = false;
};
