/*
 * Asks for the investor's tax bracket and accepts a percent from 0 to 100. ExecuteTaxFm puts the
 * rate in the edit and runs the dialog; leaving the edit and pressing OK both go through
 * bracketReadable, which decides whether the text can stand. m_goodText carries the last accepted
 * text from one check to the next. The rate goes back to the caller only after OK with
 * FDataModified set.
 */
#include "entry/tax/tax_fm.h"

#include "common/message_helpers.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "entry/box_ranges.h"
#include "entry/tax/tax_memo_texts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TcfTaxFm::TcfTaxFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TcfTaxFm"));
    setWindowTitle(QStringLiteral("Investor Tax Bracket"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* group = new QGroupBox(QStringLiteral(" Investor Tax Bracket "), this);
    group->setObjectName(QStringLiteral("TaxBracketGB"));
    auto* g = new QHBoxLayout(group);
    auto* label = new QLabel(QStringLiteral("Tax Bracket %"), group);
    label->setObjectName(QStringLiteral("TaxBracketPctLbl"));
    fmSetTag(label, 166);
    Edit = new QLineEdit(group);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setAlignment(Qt::AlignRight);
    auto* b = EditModeBinding::attach(Edit, edDTC2Nb, 10);
    connect(Edit, &QLineEdit::textChanged, this, [this] {
        if (m_watching)
            FDataModified = true;
    });
    b->setExitHandler([this] { return bracketReadable(); });
    g->addWidget(label);
    g->addWidget(Edit);
    left->addWidget(group);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    left->addLayout(buttons);
    layout->addLayout(left);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setPlainText(TaxBracketMemoText());
    layout->addWidget(Memo, 1);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    fmInitFormControls(this);
    fmSizeDialog(this, QSize(620, 420));
}

// The handler runs bracketReadable on members that no longer exist once the base class deletes the
// edit.
TcfTaxFm::~TcfTaxFm() {
    if (auto* b = EditModeBinding::of(Edit))
        b->setExitHandler({});
}

void TcfTaxFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The edit gets the focus first so that the commit below has a focused edit to format.
    Edit->setFocus();
    FDataModified = false;
    m_watching = true;
    // Leaving the edit formats it; that is no change of the user's.
    commitFocusedEdit(this);
    OKBtn->setFocus();
    // Formatting may have raised textChanged while m_watching was already on, so the flag is
    // cleared again.
    FDataModified = false;
    viBusyOff();
}

// The bracket as a percent of 0 to 100: a text that is no number shows "???"
// (the exit tells the user), a number outside that is refused with a message
// and the last good text comes back. False keeps the dialog open.
bool TcfTaxFm::bracketReadable() {
    // Kept for the message, since formatting and the restored text both replace what was typed.
    const QString typed = Edit->text();
    if (typed.trimmed() == edBadDateText || !edFormatSender(Edit, edDTC1))
        return false;
    const double pct = edGetDblFromSender(Edit);
    const TBoxRange range = BoxKindRange(TBoxKind::Share);
    if (!BoxRangeHolds(range, pct)) {
        Edit->setText(m_goodText);
        viInfo(BoxRangeText(typed, pct, range, [](double bound) { return stDTPctNbNumDec(1, bound); }));
        return false;
    }
    // Taken after formatting, so a later refusal brings back a formatted text: once 25 is
    // accepted, a typed 150 is refused and the 25 returns.
    m_goodText = Edit->text();
    return true;
}

void TcfTaxFm::OkBtnClick() {
    if (!commitFocusedEdit(this))
        return;
    OKBtn->setFocus();
    // Left earlier with a text that is no number: still refused.
    if (Edit->text().trimmed() == edBadDateText) {
        Edit->setFocus();
        return;
    }
    if (FOk)
        accept();
}

bool ExecuteTaxFm(double& pct) {
    viBusyOn();
    TcfTaxFm fm;
    fm.Edit->setText(stDblToStrCommas1BlankZero(pct));
    // Set before exec, because the first show already runs the exit check and may need a text to
    // restore.
    fm.m_goodText = fm.Edit->text();
    // An untouched edit returns False, so a stored 24.25, shown with one decimal, is not replaced
    // by its rounded text.
    if (fm.exec() != QDialog::Accepted || !fm.FDataModified)
        return false;
    pct = edGetDblFromSender(fm.Edit);
    return true;
}
