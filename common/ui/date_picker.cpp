#include "common/ui/date_picker.h"

#include "common/time/dates.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QDate dayOf(double serial) {
    QDate d;
    QTime t;
    return tdDecodeSerial(serial, d, t) ? d : QDate();
}

}  // namespace

TPopDateFm::TPopDateFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TPopDateFm"));
    setWindowTitle(QStringLiteral("Select Date"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("ScaledLayout1"), QStringLiteral("bgPanel"));
    Calendar = new QCalendarWidget(frame.bgPanel);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setGridVisible(true);
    TodayLbl = new QLabel(frame.bgPanel);
    TodayLbl->setObjectName(QStringLiteral("TodayLbl"));
    TodayLbl->setAlignment(Qt::AlignCenter);
    DateEdit = new QLineEdit(frame.bgPanel);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setFont(fmArialFont(13));
    OkBtn = makeDialogButton(frame.bgPanel, QStringLiteral("OkBtn"), QStringLiteral("OK"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(frame.bgPanel, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"),
                                 QStringLiteral("Cancel"));
    frame.body->addWidget(Calendar, 1);
    frame.body->addWidget(TodayLbl);
    frame.body->addWidget(DateEdit);
    addButtonRow(frame.body, {OkBtn, CancelBtn});

    EditModeBinding::attach(DateEdit, edDate, 14)->setExitHandler([this] {
        dateEditExit();
        return FOk;
    });
    connect(Calendar, &QCalendarWidget::selectionChanged, this, &TPopDateFm::daySelected);
    connect(OkBtn, &QPushButton::clicked, this, &TPopDateFm::okClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    fmSizeDialog(this, QSize(320, 330));
    FOk = true;
}

void TPopDateFm::showOnCalendar(double date) {
    const QDate d = dayOf(date);
    if (!d.isValid())
        return;
    FSettingCalendar = true;
    Calendar->setSelectedDate(d);
    FSettingCalendar = false;
}

void TPopDateFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OkBtn->setDefault(true);
    showOnCalendar(tdDateIsBlank(FDate) ? tdGetToday() : FDate);
    DateEdit->setText(tdDateToStrLong(FDate));
    TodayLbl->setText(QStringLiteral("Today is ") + tdDateToStrLong(tdGetToday()));
}

void TPopDateFm::dateEditExit() {
    FOk = edFormatDateSenderGetDate(DateEdit, FDate);
    if (FOk && !tdDateIsBlank(FDate))
        showOnCalendar(FDate);
}

void TPopDateFm::daySelected() {
    if (FSettingCalendar)
        return;
    FDate = tdEncodeSerial(Calendar->selectedDate());
    DateEdit->setText(tdDateToStrLong(FDate));
    FOk = true;
}

void TPopDateFm::okClick() {
    commitFocusedEdit(this);
    OkBtn->setFocus();
    if (FOk)
        accept();
}

bool tdPickDate(double& date) {
    TPopDateFm fm;
    fm.FDate = date;
    if (fm.exec() != QDialog::Accepted)
        return false;
    date = fm.FDate;
    return true;
}
