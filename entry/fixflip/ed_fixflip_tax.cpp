/*
 * Runs a modal dialog for one holding cost, held as a way of entry and a number in that way's
 * unit. ExecuteEdFixFlipEstPropTax fills the form's fields, the first show moves them into the
 * widgets, and leaving the box, switching the way or pressing OK moves the widgets back. The
 * caller's variables change only after acceptance. FMovingDataToEdits marks the time when the form
 * itself sets the widgets, so that this is not taken for a user's change.
 */
#include "entry/fixflip/ed_fixflip_tax.h"

#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/text/money_texts.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "entry/box_ranges.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int kValueLength = 14;
}

TcfEdFixFlipEstPropTaxFm::TcfEdFixFlipEstPropTaxFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cfEdFixFlipEstPropTaxFm"));
    auto* layout = new QVBoxLayout(this);
    EstPropTaxGB = new QGroupBox(this);
    EstPropTaxGB->setObjectName(QStringLiteral("EstPropTaxGB"));
    auto* groupLayout = new QVBoxLayout(EstPropTaxGB);
    auto* group = new QButtonGroup(this);
    auto radio = [&](const char* name) {
        auto* rb = new QRadioButton(EstPropTaxGB);
        rb->setObjectName(QString::fromLatin1(name));
        group->addButton(rb);
        groupLayout->addWidget(rb);
        // Switching emits toggled twice, for the button going off and for the one going on;
        // reacting to the second alone runs RadioChange once.
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioChange();
        });
        return rb;
    };
    AnnualDollarsRB = radio("AnnualDollarsRB");
    MonthlyDollarsRB = radio("MonthlyDollarsRB");
    AnnualPctRB = radio("AnnualPctRB");
    layout->addWidget(EstPropTaxGB);

    auto* valueRow = new QHBoxLayout;
    TaxesLbl = new QLabel(this);
    TaxesLbl->setObjectName(QStringLiteral("TaxesLbl"));
    TaxesEdit = new QLineEdit(this);
    TaxesEdit->setObjectName(QStringLiteral("TaxesEdit"));
    TaxesEdit->setAlignment(Qt::AlignRight);
    valueRow->addWidget(TaxesLbl);
    valueRow->addWidget(TaxesEdit);
    layout->addLayout(valueRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // Dollar mode is only the starting state; MoveDataToEdits sets the mode that fits the way.
    auto* binding = EditModeBinding::attach(TaxesEdit, edDTM0, kValueLength);
    connect(TaxesEdit, &QLineEdit::textEdited, this, [this] {
        if (!FMovingDataToEdits)
            FDataChanged = true;
    });
    binding->setExitHandler([this] {
        TaxesEditExit();
        return true;
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    fmSizeDialog(this, QSize(420, 230));
}

// The exit handler calls TaxesEditExit on this form, whose own members are already gone by then.
TcfEdFixFlipEstPropTaxFm::~TcfEdFixFlipEstPropTaxFm() {
    // The box loses the focus while the base class takes the children down.
    if (auto* b = EditModeBinding::of(TaxesEdit))
        b->setExitHandler({});
}

void TcfEdFixFlipEstPropTaxFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The fields are moved in on the first show only, so a later show keeps what was typed.
    if (m_shown)
        return;
    m_shown = true;
    // The caption is the part before the "^" (the rest names the form).
    setWindowTitle(fmCaptionBeforeCaret(QStringLiteral("Edit %1   ^cfEdFixFlipEstPropTax").arg(FMsg)));
    const bool insurance = FMsg.trimmed().compare(QStringLiteral("insurance"), Qt::CaseInsensitive) == 0;
    EstPropTaxGB->setTitle(insurance ? QStringLiteral(" Select how insurance is entered below ")
                                     : QStringLiteral(" Select how taxes are entered below "));
    AnnualDollarsRB->setText(QStringLiteral("Annual %1 in Dollars").arg(FMsg));
    MonthlyDollarsRB->setText(QStringLiteral("Monthly %1 in Dollars").arg(FMsg));
    // Both arguments are filled in together, giving for example "Annual Taxes as % of Purchase
    // Price".
    AnnualPctRB->setText(QStringLiteral("Annual %1 as %2 of Purchase Price").arg(FMsg, QStringLiteral("%")));
    // Must follow the radio captions, because the label beside the box copies the caption of the
    // chosen dollar button.
    MoveDataToEdits();
    viBusyOff();
}

bool TcfEdFixFlipEstPropTaxFm::percentWay() const { return AnnualPctRB->isChecked(); }

void TcfEdFixFlipEstPropTaxFm::MoveDataToEdits() {
    // Set before setChecked, whose toggled signal would otherwise run RadioChange and clear the
    // box, losing FValue before it is shown.
    FMovingDataToEdits = true;
    using W = TcfAnnualMonthlyPctPurchasePrice;
    QRadioButton* rb = AnnualDollarsRB;
    switch (FAnnualMonthlyPctPurchasePrice) {
    case W::FixFlipAsAnnualDollars:
        rb = AnnualDollarsRB;
        break;
    case W::FixFlipAsMonthlyDollars:
        rb = MonthlyDollarsRB;
        break;
    case W::FixFlipTaxesAsAnnualPctOfPurchasePrice:
        rb = AnnualPctRB;
        break;
    }
    rb->setChecked(true);
    const bool pct = rb == AnnualPctRB;
    // The mode changes before the text goes in, so the box is already in percent or dollar mode
    // when it receives the number.
    if (auto* b = EditModeBinding::of(TaxesEdit))
        b->setMode(pct ? edDTPct1 : edDTM0, kValueLength);
    edPutStrInSender(TaxesEdit, pct ? stDTPct1Nb(FValue) : stDTM0Nb(FValue));
    TaxesLbl->setText(pct ? QStringLiteral("Percent of Purchase Price") : rb->text());
    FMovingDataToEdits = false;
}

void TcfEdFixFlipEstPropTaxFm::MoveEditsToData() {
    using W = TcfAnnualMonthlyPctPurchasePrice;
    // If no button is checked, the way stays as it was.
    if (AnnualDollarsRB->isChecked())
        FAnnualMonthlyPctPurchasePrice = W::FixFlipAsAnnualDollars;
    else if (MonthlyDollarsRB->isChecked())
        FAnnualMonthlyPctPurchasePrice = W::FixFlipAsMonthlyDollars;
    else if (AnnualPctRB->isChecked())
        FAnnualMonthlyPctPurchasePrice = W::FixFlipTaxesAsAnnualPctOfPurchasePrice;
    FValue = edGetDblFromSender(TaxesEdit);
}

void TcfEdFixFlipEstPropTaxFm::TaxesEditExit() {
    // A share of the price of 0 to 100 %, or an amount: a number outside is
    // refused, the box shows what it held when it was entered.
    const bool pct = percentWay();
    const QString refused = BoxKindRefusal(pct ? TBoxKind::Share : TBoxKind::Money, TaxesEdit->text(),
                                           [pct](double bound) { return edFormatDblByEdMode(pct ? edDTPct1Nb : edDTM0Nb, bound); });
    // Returning here skips MoveEditsToData, so FValue keeps its earlier number. For example, 150
    // as a percent is refused and the box shows its former text again before the message appears.
    if (!refused.isEmpty()) {
        if (const EditModeBinding* b = EditModeBinding::of(TaxesEdit))
            TaxesEdit->setText(b->enteredText());
        viInfo(refused);
        return;
    }
    edFormatSender(TaxesEdit, percentWay() ? edDTPct1 : edDTM0);
    MoveEditsToData();
    OKBtn->setFocus();
}

void TcfEdFixFlipEstPropTaxFm::RadioChange() {
    if (FMovingDataToEdits)
        return;
    // A switch discards the number instead of converting it: 2400 annual dollars do not become 200
    // monthly. The new way must be stored before MoveDataToEdits runs, which would otherwise check
    // the old button again; that call then sets the box's mode and label.
    TaxesEdit->clear();
    MoveEditsToData();
    MoveDataToEdits();
    FDataChanged = true;
}

void TcfEdFixFlipEstPropTaxFm::OKBtnClick() {
    // The box is committed before its text is read into the fields.
    commitFocusedEdit(this);
    OKBtn->setFocus();
    MoveEditsToData();
    accept();
}

void TcfEdFixFlipEstPropTaxFm::CancelBtnClick() {
    // Only the answer 1 saves and accepts; any other answer drops the edits.
    if (fmAskSaveChanges(FDataChanged) == 1) {
        commitFocusedEdit(this);
        MoveEditsToData();
        accept();
        return;
    }
    // The base class is named because this form's own reject calls CancelBtnClick, which would
    // recurse without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here, so they ask the same question as Cancel.
void TcfEdFixFlipEstPropTaxFm::reject() { CancelBtnClick(); }

bool ExecuteEdFixFlipEstPropTax(const QString& itemName, TcfAnnualMonthlyPctPurchasePrice& way, double& value) {
    viBusyOn();
    TcfEdFixFlipEstPropTaxFm fm;
    // The fields must be set before exec, because the first show reads them.
    fm.FAnnualMonthlyPctPurchasePrice = way;
    fm.FValue = value;
    fm.FMsg = itemName;
    // Accepted can also come from Cancel, when the question about saving was answered with 1.
    if (fm.exec() != QDialog::Accepted)
        return false;
    way = fm.FAnnualMonthlyPctPurchasePrice;
    value = fm.FValue;
    return true;
}
