/*
 * Lets the user pick an investor status and read or print the text that explains each one.
 * ExecuteEdInvestor copies the caller's status into the dialog, the first show turns it into a
 * checked radio button and a selected page, and OK turns the checked button back into a status.
 * Buttons, pages and the status table are tied together by one index from 0 to 2. Clicking a
 * button also brings up its page, but turning to a page leaves the buttons alone.
 */
#include "entry/tax/ed_investor.h"

#include "common/message_helpers.h"
#include "common/services.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/list_helpers.h"
#include "entry/tax/tax_memo_texts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

QPlainTextEdit* memo(QWidget* parent, const char* name, const QString& text) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(true);
    m->setPlainText(text);
    return m;
}

// The table behind the common index: entry k belongs to radio button k, tab k and memo k.
// ShowInvestorStatus gets its index by casting the status to int, so the order here must also
// match the enum's values.
constexpr TInvestorStatus kStatuses[] = {TInvestorStatus::PassiveInvestor, TInvestorStatus::ActiveInvestor,
                                         TInvestorStatus::RealEstateProfessional};

}  // namespace

TInvestorStatusForm::TInvestorStatusForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TInvestorStatusForm"));
    setWindowTitle(QStringLiteral("Investor Status"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Investor Status"), this);
    group->setObjectName(QStringLiteral("InvestorStatusGB"));
    auto* radioRow = new QHBoxLayout(group);
    const std::pair<const char*, QRadioButton**> buttons[] = {
        {"rbPassiveInvestor", &rbPassiveInvestor},
        {"rbActiveInvestor", &rbActiveInvestor},
        {"rbRealEstateProfessional", &rbRealEstateProfessional},
    };
    for (size_t k = 0; k < 3; ++k) {
        auto* rb = new QRadioButton(InvestorStatusName(kStatuses[k]), group);
        rb->setObjectName(QString::fromLatin1(buttons[k].first));
        *buttons[k].second = rb;
        radioRow->addWidget(rb);
        // A click shows the button's page.
        connect(rb, &QRadioButton::clicked, this, [this, k] { tcShowAndSelectTab(TabControl, int(k)); });
    }
    layout->addWidget(group);

    // Created after the radio buttons whose click handlers use it; they read the member when a
    // click arrives, not when they are connected.
    TabControl = new QTabWidget(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    PassiveMemo = memo(TabControl, "PassiveMemo", InvestorStatusMemoText(TInvestorStatus::PassiveInvestor));
    ActiveMemo = memo(TabControl, "ActiveMemo", InvestorStatusMemoText(TInvestorStatus::ActiveInvestor));
    ProfessionalMemo =
        memo(TabControl, "ProfessionalMemo", InvestorStatusMemoText(TInvestorStatus::RealEstateProfessional));
    TabControl->addTab(PassiveMemo, QStringLiteral("Passive"));
    TabControl->addTab(ActiveMemo, QStringLiteral("Active"));
    TabControl->addTab(ProfessionalMemo, QStringLiteral("Professional"));
    layout->addWidget(TabControl, 1);

    auto* row = new QHBoxLayout;
    PrintBtn = new QPushButton(QStringLiteral("  Print"), this);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    for (QPushButton* b : {PrintBtn, CancelBtn})
        b->setAutoDefault(false);
    row->addWidget(PrintBtn);
    row->addStretch();
    row->addWidget(OKBtn);
    row->addWidget(CancelBtn);
    layout->addLayout(row);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    // Closes without asking; FStatus still holds what the caller passed, since only OK writes it
    // from the buttons.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    fmInitFormControls(this);
    fmSizeDialog(this, QSize(560, 460));
}

QList<QRadioButton*> TInvestorStatusForm::radios() const {
    return {rbPassiveInvestor, rbActiveInvestor, rbRealEstateProfessional};
}

void TInvestorStatusForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    ShowInvestorStatus();
    OKBtn->setFocus();
    viBusyOff();
}

void TInvestorStatusForm::ShowInvestorStatus() {
    const int index = int(FStatus);
    fmCheckRadioBtnArr(index, radios());
    // Selected here because checking a button from code emits no clicked signal, so the handlers
    // that turn the page do not run.
    tcShowAndSelectTab(TabControl, index);
}

void TInvestorStatusForm::OkBtnClick() {
    const int index = fmGetCheckedRadioIndex(radios());
    // An index outside 0 to 2 falls back to passive, which keeps the table access in bounds; 1
    // gives ActiveInvestor.
    FStatus = index >= 0 && index < 3 ? kStatuses[index] : TInvestorStatus::PassiveInvestor;
    accept();
}

void TInvestorStatusForm::PrintBtnClick() {
    // The page shown, whatever button is checked.
    const int page = tcGetTabIndex(TabControl);
    const QPlainTextEdit* memos[] = {PassiveMemo, ActiveMemo, ProfessionalMemo};
    // The page number indexes both the memos and the status table, so anything outside 0 to 2
    // prints nothing.
    if (page < 0 || page > 2)
        return;
    PrintSL(InvestorStatusName(kStatuses[page]), std::nullopt,
            memos[page]->toPlainText().split(QLatin1Char('\n')));
}

bool ExecuteEdInvestor(TInvestorStatus& status) {
    viBusyOn();
    TInvestorStatusForm fm;
    fm.FStatus = status;
    // OK on the same status counts as no change: going from passive to active and back to passive
    // before OK returns False.
    if (fm.exec() != QDialog::Accepted || fm.FStatus == status)
        return false;
    status = fm.FStatus;
    return true;
}
