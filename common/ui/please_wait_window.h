#pragma once
// The please-wait window (uVideoFm): "Working...", the current message, a
// progress bar and a Cancel button. It mirrors the headless please-wait state
// (common/please_wait.h): every change of the state repaints it at once. It is
// shown application-modal, so that the events a long loop lets run reach only
// its Cancel button.

#include "common/forms/please_wait.h"

#include <QDialog>

class GradientPanel;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

class TuVideoFm : public QDialog, public PleaseWaitView {
public:
    explicit TuVideoFm(QWidget* parent = nullptr);

    void pleaseWaitChanged(const PleaseWaitShown& shown) override;

    GradientPanel* bgPanel = nullptr;
    QLabel* WorkingLbl = nullptr;
    QFrame* Rectangle1 = nullptr;
    QLabel* MsgLbl = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void reject() override;  // Escape does not close it
};

// The one window, made by installQtMessageService(); null before.
TuVideoFm* uVideoFm();
