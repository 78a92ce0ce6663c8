/*
 * Builds the fixed-width window from the pw:: measures and keeps it in step with the please-wait
 * state. The constructor makes the widgets once; after that pleaseWaitChanged() copies each
 * snapshot into them and decides whether the window shows or hides. Control goes the other way
 * through the Cancel button, whose click is handed to pleaseWaitState() and closes nothing here.
 */
#include "common/ui/please_wait_window.h"

#include "common/forms/form_sizes.h"
#include "common/ui/form_helpers.h"
#include "common/ui/gradient_panel.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TuVideoFm::TuVideoFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("uVideoFm"));
    setWindowTitle(QStringLiteral("Please wait..."));
    // CustomizeWindowHint drops the default title bar buttons, and only the title itself is asked
    // for again, so there is no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(pw::clientWidth, pw::clientHeight);

    bgPanel = new GradientPanel(Qt::white, QColor(0x9F, 0xCC, 0xE5), this);
    bgPanel->setObjectName(QStringLiteral("bgPanel"));
    bgPanel->setGeometry(0, 0, pw::clientWidth, pw::clientHeight);

    WorkingLbl = new QLabel(QStringLiteral("Working..."), bgPanel);
    WorkingLbl->setObjectName(QStringLiteral("WorkingLbl"));
    WorkingLbl->setFont(fmArialFont(16));
    WorkingLbl->move(19, 21);
    WorkingLbl->adjustSize();

    Rectangle1 = new QFrame(bgPanel);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(pw::rectangleLeft, pw::rectangleTop, pw::rectangleWidth, pw::rectangleHeight);
    Rectangle1->setAutoFillBackground(true);
    QPalette pal = Rectangle1->palette();
    pal.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));  // white smoke
    Rectangle1->setPalette(pal);

    MsgLbl = new QLabel(Rectangle1);
    MsgLbl->setObjectName(QStringLiteral("MsgLbl"));
    MsgLbl->setTextFormat(Qt::PlainText);
    MsgLbl->setFont(fmArialFont(12));
    MsgLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MsgLbl->setWordWrap(true);
    auto* frameLayout = new QVBoxLayout(Rectangle1);
    frameLayout->setContentsMargins(3 + 8, 3 + 8, 3 + 8, 3 + 8);  // margins 3, padding 8
    frameLayout->addWidget(MsgLbl);

    ProgressBar = new QProgressBar(bgPanel);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(pw::progressBarLeft, pw::progressBarTop, pw::progressBarWidth, pw::progressBarHeight);
    ProgressBar->setOrientation(Qt::Horizontal);
    ProgressBar->setTextVisible(false);

    CancelBtn = new QPushButton(QStringLiteral("Cancel"), bgPanel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setFont(fmArialFont(12));
    CancelBtn->setGeometry(pw::cancelLeft, pw::cancelTop, pw::cancelWidth, pw::cancelHeight);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter would then press
    // Cancel.
    CancelBtn->setAutoDefault(false);
    // Clicked with the pointer: the window has no control for keys, so that
    // the keys typed at it as a dialog opens are held for that dialog.
    CancelBtn->setFocusPolicy(Qt::NoFocus);
    connect(CancelBtn, &QPushButton::clicked, this, [] { pleaseWaitState().cancelClicked(); });
}

void TuVideoFm::pleaseWaitChanged(const PleaseWaitShown& s) {
    MsgLbl->setText(s.message);
    ProgressBar->setVisible(s.progressBarVisible);
    // The maximum goes before the value, since QProgressBar ignores a value outside its range:
    // position 50 would be lost while the maximum was still 10.
    ProgressBar->setMaximum(s.progressMaximum);
    ProgressBar->setValue(s.progressPosition);
    CancelBtn->setVisible(s.cancelVisible);
    CancelBtn->setEnabled(s.cancelEnabled);
    setFixedSize(pw::clientWidth, s.clientHeight);
    if (s.visible) {
        if (!isVisible()) {
            setWindowModality(Qt::ApplicationModal);
            // Centred only on the way from hidden to shown, with the size set above; later changes
            // leave the window where it is.
            move(fmRectOnMainCenter(width(), height()).topLeft());
            show();
        }
        raise();
        // Paints now instead of queueing an update, as a long loop may not get back to the event
        // loop soon.
        repaint();
    } else if (isVisible()) {
        hide();
    }
}

// QDialog sends Escape and close requests here, so doing nothing leaves pleaseWaitChanged() to
// hide the window.
void TuVideoFm::reject() {}
