#pragma once
// The date picker (TPopDateFm, "Select Date"): a month calendar and a date box
// that follow each other. The caller sets FDate (a day number of
// common/dates.h, 0 for blank), shows the dialog modally and reads FDate after
// OK. Today comes from the clock.

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

class TPopDateFm : public QDialog {
    Q_OBJECT
public:
    explicit TPopDateFm(QWidget* parent = nullptr);

    QCalendarWidget* Calendar = nullptr;
    QLabel* TodayLbl = nullptr;
    QLineEdit* DateEdit = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool FOk = true;     // the date box holds a readable date
    double FDate = 0.0;  // set before showing, read after OK

protected:
    void showEvent(QShowEvent* event) override;

private:
    void dateEditExit();
    void daySelected();
    void okClick();
    void showOnCalendar(double date);
    bool FSettingCalendar = false;
};

// Shows the picker on the date; True on OK with date the chosen one.
bool tdPickDate(double& date);
