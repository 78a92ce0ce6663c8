/*
 * Edits a property's other income year by year on a private copy. FYear is the year shown,
 * FProp.OIRA holds one array of amounts per year, and the visible tabs are the only record of how
 * many years exist: GetLastOtherIncomeYear reads them, while adding and deleting a year show or
 * hide one. The amounts themselves are edited in a second dialog that writes into FProp, after
 * which the total is shown again. Since each edit lands in FProp at once, closing with OK needs no
 * gathering step; ExecuteEdOInc copies FProp back to the caller.
 */
#include "entry/lists/other_income_dialog.h"

#include "common/forms/message_questions.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/services.h"
#include "common/text/money_texts.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "entry/lists/desc_amount_editor.h"
#include "entry/lists/itm_expense_years.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace {

constexpr int kHelpTopic = 289;

// Shared by the tab captions and the questions, so a message names a year exactly as its tab does.
QString yearText(int year) { return QStringLiteral("Year %1").arg(year); }

}  // namespace

TcfEdOIncFm::TcfEdOIncFm(TcfUseMonthYear useMonthYear, const TProperty& prop, QWidget* parent)
    : QDialog(parent), FUseMonthYear(useMonthYear) {
    // From here on the dialog works on FProp, and the caller's property isn't touched until
    // ExecuteEdOInc assigns the result.
    FProp.Assign(prop);
    setObjectName(QStringLiteral("TcfEdOIncFm"));
    setWindowTitle(QStringLiteral("Other Income"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;

    TabControl = new QTabBar(panel);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    // A tab is made for every possible year, and later ones are only shown or hidden. This keeps
    // the index of a year fixed at year - 1.
    for (int y = 1; y <= ItemizedYearCount; ++y)
        TabControl->addTab(yearText(y));
    frame.body->addWidget(TabControl);

    DataPanel = new QWidget(panel);
    DataPanel->setObjectName(QStringLiteral("DataPanel"));
    auto* row = new QHBoxLayout(DataPanel);
    TotalDollarsLbl = new QLabel(DataPanel);
    TotalDollarsLbl->setObjectName(QStringLiteral("TotalDollarsLbl"));
    TotalDollarsLbl->setTextFormat(Qt::PlainText);
    TotalDollarsLbl->setFont(fmArialFont(12));
    // QLabel has no clicked signal, and the read-only total has to react to keys and clicks as a
    // button would, so both are handled in eventFilter.
    TotalDollarsLbl->installEventFilter(this);
    ItmOtherIncomeDlg = new QLineEdit(DataPanel);
    ItmOtherIncomeDlg->setObjectName(QStringLiteral("ItmOtherIncomeDlg"));
    ItmOtherIncomeDlg->setReadOnly(true);
    ItmOtherIncomeDlg->setAlignment(Qt::AlignRight);
    ItmOtherIncomeDlg->setFont(fmArialFont(12));
    ItmOtherIncomeDlg->installEventFilter(this);
    ItmOtherIncomeDlgBtn = new QPushButton(QStringLiteral("..."), DataPanel);
    ItmOtherIncomeDlgBtn->setObjectName(QStringLiteral("ItmOtherIncomeDlgBtn"));
    ItmOtherIncomeDlgBtn->setFixedWidth(28);
    row->addWidget(TotalDollarsLbl);
    row->addWidget(ItmOtherIncomeDlg);
    row->addWidget(ItmOtherIncomeDlgBtn);
    frame.body->addWidget(DataPanel);

    AddYearBtn = makeDialogButton(panel, QStringLiteral("AddYearBtn"), QStringLiteral("Add Another Year"));
    DeleteYearBtn = makeDialogButton(panel, QStringLiteral("DeleteYearBtn"), QString());
    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("     Cancel"));
    HelpBtn = makeDialogButton(panel, QStringLiteral("HelpBtn"), QStringLiteral("   Help"));
    OKBtn->setDefault(true);
    addButtonRow(frame.body, {AddYearBtn, DeleteYearBtn, OKBtn, CancelBtn, HelpBtn});

    connect(TabControl, &QTabBar::currentChanged, this, &TcfEdOIncFm::TabControlChange);
    connect(ItmOtherIncomeDlgBtn, &QPushButton::clicked, this, &TcfEdOIncFm::ItmOtherIncomeDlgClick);
    connect(AddYearBtn, &QPushButton::clicked, this, &TcfEdOIncFm::AddYearBtnClick);
    connect(DeleteYearBtn, &QPushButton::clicked, this, &TcfEdOIncFm::DeleteYearBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TcfEdOIncFm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TcfEdOIncFm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TcfEdOIncFm::HelpBtnClick);

    fmInitFormControls(this);
    fmSizeDialog(this, QSize(420, 200));
}

TcfEdOIncFm::~TcfEdOIncFm() = default;

// FormShow sets the year back to 1 and recomputes the visible tabs, so it may run on the first
// show event only.
void TcfEdOIncFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!FFormShown) {
        FFormShown = true;
        FormShow();
    }
}

// The tabs have to be set before ShowDeleteYearBtn, which reads their visibility. FInitialized
// comes last so that tab changes caused by hiding tabs are ignored. With a count of 3, indexes 0
// to 2 stay visible and the rest are hidden.
void TcfEdOIncFm::FormShow() {
    FYear = 1;
    ShowOtherIncomeYearTotal();
    const int count = OtherIncomeYearTabCount(FProp.OIRA);
    for (int y = 1; y <= ItemizedYearCount; ++y)
        TabControl->setTabVisible(y - 1, y <= count);
    ShowDeleteYearBtn();
    TotalDollarsLbl->setText(QStringLiteral("%1 Other Income").arg(MonthYearToStr(FUseMonthYear)));
    viBusyOff();
    FInitialized = true;
}

// Searches from the last year down and stops at 2, so the result is 1 even if no later tab is
// visible; callers can rely on at least one year.
int TcfEdOIncFm::GetLastOtherIncomeYear() const {
    for (int y = ItemizedYearCount; y >= 2; --y)
        if (TabControl->isTabVisible(y - 1))
            return y;
    return 1;
}

// The stored amounts are yearly: in the yearly view the sum is shown as it is, otherwise divided
// by 12, so 12,000 appears as 1,000. The rounding scope has to live until the text is made.
void TcfEdOIncFm::ShowOtherIncomeYearTotal() {
    RoundDollarsScope rounding(FProp.DR.cfRoundDollars);
    const double sum = daSumAmountArr(FProp.OIRA[FYear]);
    ItmOtherIncomeDlg->setText(stcfDTMNb(FUseMonthYear == TcfUseMonthYear::cfUseYear ? sum : sum / 12));
}

// Only the last year can be removed, which keeps the years without gaps, and Year 1 always stays,
// so the button is hidden when it is the only one.
void TcfEdOIncFm::ShowDeleteYearBtn() {
    const int last = GetLastOtherIncomeYear();
    DeleteYearBtn->setVisible(last > 1);
    if (last > 1)
        DeleteYearBtn->setText(QStringLiteral("Delete Year %1").arg(last));
}

// Ignores changes that come from code while the form is being set up or a year deleted; in both
// cases the caller sets FYear and refreshes the display itself.
void TcfEdOIncFm::TabControlChange(int index) {
    if (!FInitialized || FDeletingYear)
        return;
    FYear = YearOfTabIndex(index);
    ShowOtherIncomeYearTotal();
    ShowDeleteYearBtn();
}

bool TcfEdOIncFm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ItmOtherIncomeDlg) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The list opens from a zero timer so that the mouse press is fully handled before a
            // modal dialog starts. The press itself is consumed.
            QTimer::singleShot(0, this, [this] {
                ItmOtherIncomeDlgClick();
                fmEditCaretToEnd(ItmOtherIncomeDlg);
            });
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Tab and Backtab pass through so the keyboard can still leave the box; every other
            // key opens the list instead of typing.
            if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
                ItmOtherIncomeDlgClick();
                return true;
            }
        }
    } else if (watched == TotalDollarsLbl && event->type() == QEvent::MouseButtonPress) {
        ShowHelpNum(OtherIncomeTotalHelpTopic);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The editor works directly on FProp for the shown year. A false result leaves the total and the
// changed mark as they were.
void TcfEdOIncFm::ItmOtherIncomeDlgClick() {
    if (!ExecuteEdOtherIncome(GetIncMonthYearFromProp(FProp), FProp, FYear, FYear > 1))
        return;
    ShowOtherIncomeYearTotal();
    if (FInitialized)
        FDataChanged = true;
}

void TcfEdOIncFm::AddYearBtnClick() {
    const int n = GetLastOtherIncomeYear();
    if (n >= ItemizedYearCount) {
        viInfo(QStringLiteral("You can only add %1 years of Other Income.").arg(ItemizedYearCount));
        return;
    }
    const int answer = viAskDlg(QStringLiteral("Add a Year?"), QStringLiteral("Add a new year of Other Income?"),
                                {QStringLiteral("Copy income for %1 into %2").arg(yearText(n), yearText(n + 1)),
                                 QStringLiteral("Add a blank %1").arg(yearText(n + 1)), QStringLiteral("&Cancel")},
                                3, viNotBeep);
    // Only the first two buttons go on; Cancel and any other result leave the years unchanged.
    if (answer != 1 && answer != 2)
        return;
    // Copied before the tab switch, because that switch shows the new year's total. A blank year
    // isn't cleared here: it relies on hidden years being empty, which DeleteYearBtnClick keeps
    // true by clearing a year before hiding it.
    if (answer == 1)
        FProp.OIRA[n + 1] = FProp.OIRA[n];
    // The year number n is also the index of the next tab: with Year 2 last, index 2 is Year 3.
    // Selecting it runs TabControlChange, which sets FYear and refreshes the total and the delete
    // button.
    TabControl->setTabVisible(n, true);
    TabControl->setCurrentIndex(n);
    if (FInitialized)
        FDataChanged = true;
}

// The last year must be on screen before it can go, so the user sees what is deleted. The button
// is hidden while Year 1 is the only one, so a click on it finds n at 2 or more.
void TcfEdOIncFm::DeleteYearBtnClick() {
    const int n = GetLastOtherIncomeYear();
    if (FYear != n) {
        viInfo(QStringLiteral("You must click Tab %1 before you can delete it.").arg(yearText(n)));
        return;
    }
    if (!viYesNo(QStringLiteral("Delete %1?").arg(yearText(n))))
        return;
    FProp.OIRA[n] = TdaAmountArr{};
    // Switching and hiding tabs would call TabControlChange halfway through, while the deleted tab
    // still counts as the last year. The flag blocks that, so FYear is set by hand and both
    // displays are refreshed once the tab is hidden.
    FDeletingYear = true;
    FYear = 1;
    // Moves to Year 1 before hiding the tab, so Qt doesn't have to choose another current tab
    // itself.
    TabControl->setCurrentIndex(0);
    TabControl->setTabVisible(n - 1, false);
    ShowOtherIncomeYearTotal();
    ShowDeleteYearBtn();
    FDataChanged = true;
    FDeletingYear = false;
}

void TcfEdOIncFm::OkBtnClick() {
    OKBtn->setFocus();
    accept();
}

// Answer 1 accepts without further work because FProp already holds the edits; any other answer
// drops the copy.
void TcfEdOIncFm::CancelBtnClick() {
    if (fmAskSaveChanges(FDataChanged) == 1)
        accept();
    else
        reject();
}

void TcfEdOIncFm::HelpBtnClick() { ShowHelpNum(kHelpTopic); }

// The busy state started here is ended by FormShow once the dialog is filled. A rejected dialog
// leaves prop untouched.
bool ExecuteEdOInc(TcfUseMonthYear useMonthYear, TProperty& prop) {
    viBusyOn();
    TcfEdOIncFm fm(useMonthYear, prop, QApplication::activeWindow());
    if (fm.exec() != QDialog::Accepted)
        return false;
    prop.Assign(fm.prop());
    return true;
}
