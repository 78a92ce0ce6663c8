#pragma once
// The hint that tells the user how to size the main window by hand, and the
// Setup menu's "Adjust Screen Size" that shows it.

#include <QWidget>

class QLabel;
class QPushButton;

// A modeless window of its own (no parent), freed when it closes; each use of
// the command makes a new one.
class TFormSize1Fm : public QWidget {
    Q_OBJECT
public:
    TFormSize1Fm();

    QLabel* Label1 = nullptr;
    QPushButton* CancelBtn = nullptr;
};

// Shows a new hint without waiting.
void ShowFormSizeHint();
// The main window back at its initial size, centred on the screen, then the hint.
void ScreenSizeMenuClick(QWidget* mainForm);
