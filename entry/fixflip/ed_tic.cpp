/*
 * Edits the owners of a property and their percent shares in a modal grid, and accepts only when
 * the shares pass the total check. The form works on its own copy of the property: the first show
 * fills the boxes from the copy's owner list, typing a share writes all rows back to it, and
 * acceptance assigns the copy to the caller's property. FTicArr sits between the list and the
 * boxes, and the total is computed from it, so after an edit SaveBoxes must run before ShowTotal.
 */
#include "entry/fixflip/ed_tic.h"

#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/services.h"
#include "common/text/money_texts.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "entry/box_ranges.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kNameLength = 25;
constexpr int kPctLength = 8;
constexpr int kNameHelp = 118;
constexpr int kPercentHelp = 119;
const QString kTotalRefused = QStringLiteral("The Percent Total must be 100.0%");
}  // namespace

TcfEdTICFm::TcfEdTICFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cfEdTICFm"));
    setWindowTitle(QStringLiteral("Tenants In Common"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral(" Tenants in Common"), this);
    group->setObjectName(QStringLiteral("TicGB"));
    auto* grid = new QGridLayout(group);
    NameLbl = new QLabel(QStringLiteral("Name"), group);
    NameLbl->setObjectName(QStringLiteral("NameLbl"));
    PercentLbl = new QLabel(QStringLiteral("Percent"), group);
    PercentLbl->setObjectName(QStringLiteral("PercentLbl"));
    for (QLabel* l : {NameLbl, PercentLbl}) {
        l->setCursor(Qt::WhatsThisCursor);
        // A QLabel has no click signal, so the form watches the mouse events of both headings to
        // open their help.
        l->installEventFilter(this);
    }
    fmSetTag(NameLbl, kNameHelp);
    fmSetTag(PercentLbl, kPercentHelp);
    grid->addWidget(NameLbl, 0, 0);
    grid->addWidget(PercentLbl, 0, 1);
    for (int i = 0; i < kTicRows; ++i) {
        QLineEdit* name = new QLineEdit(group);
        // Object names count from 1 and the arrays from 0: index 0 is DescEdit1 and Edit1, placed
        // in grid row 1 below the headings.
        name->setObjectName(QStringLiteral("DescEdit%1").arg(i + 1));
        EditModeBinding::attach(name, edCapFirstWord, kNameLength)->setRefusedChars(QStringLiteral("|"));
        // Typing a name only sets the mark; the text reaches FTicArr at the next SaveBoxes, at the
        // latest on OK.
        connect(name, &QLineEdit::textEdited, this, [this] {
            if (FInitialized)
                FDataChanged = true;
        });
        QLineEdit* pct = new QLineEdit(group);
        pct->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        pct->setAlignment(Qt::AlignRight);
        auto* b = EditModeBinding::attach(pct, edDTPct1, kPctLength);
        EditChangeMark::attach(this, FDataChanged);
        connect(pct, &QLineEdit::textEdited, this, [this] {
            if (!FInitialized || FMovingDataToEdits)
                return;
            FDataChanged = true;
            // The validity result is ignored here because totals are often wrong midway: typing 50
            // passes through 5. Only the closing paths insist on it.
            SaveBoxes();
            ShowTotal();
        });
        // The box and its binding are captured by value, since the handler outlives this pass of
        // the loop.
        b->setExitHandler([this, pct, b] {
            // An owner's share of 0 to 100 %: a number outside is refused,
            // the box shows what it held when it was entered.
            const QString refused = BoxKindRefusal(TBoxKind::Share, pct->text(), [](double bound) {
                return edFormatDblByEdMode(edDTPct1Nb, bound);
            });
            if (!refused.isEmpty()) {
                pct->setText(b->enteredText());
                // Typing has already stored the refused number, and setText emits no textEdited.
                // Without this save, a refused 150 would stay in FTicArr and in the total.
                SaveBoxes();
                ShowTotal();
                viInfo(refused);
                return true;
            }
            edFormatSender(pct, edDTPct1);
            SaveBoxes();
            ShowTotal();
            return true;
        });
        DescEdit[size_t(i)] = name;
        Edit[size_t(i)] = pct;
        grid->addWidget(name, i + 1, 0);
        grid->addWidget(pct, i + 1, 1);
    }
    auto* totalRow = new QHBoxLayout;
    exAnnualExpensesLbl = new QLabel(QStringLiteral("Total"), group);
    exAnnualExpensesLbl->setObjectName(QStringLiteral("exAnnualExpensesLbl"));
    exAnnualExpensesLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TotalLbl = new QLabel(group);
    TotalLbl->setObjectName(QStringLiteral("TotalLbl"));
    TotalLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(exAnnualExpensesLbl, kTicRows + 1, 0);
    grid->addWidget(TotalLbl, kTicRows + 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
    totalRow->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    totalRow->addWidget(OKBtn);
    totalRow->addWidget(CancelBtn);
    layout->addLayout(totalRow);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    fmSizeDialog(this, QSize(420, 380));
}

// The exit handlers call SaveBoxes, which uses the form's array and property copy; both are gone
// by the time the base class deletes the boxes.
TcfEdTICFm::~TcfEdTICFm() {
    // The boxes lose the focus while the base class takes the children down.
    for (QLineEdit* e : Edit)
        if (auto* b = EditModeBinding::of(e))
            b->setExitHandler({});
    NameLbl->removeEventFilter(this);
    PercentLbl->removeEventFilter(this);
}

void TcfEdTICFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loading again on a later show would replace names that were typed but not yet saved.
    if (m_shown)
        return;
    m_shown = true;
    OKBtn->setFocus();
    LoadBoxes();
    // Set after loading; until then typing handlers do not mark the data as changed.
    FInitialized = true;
    OKBtn->setFocus();
    viBusyOff();
}

bool TcfEdTICFm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && (watched == NameLbl || watched == PercentLbl)) {
        ShowHelpNum(fmGetHelpContext(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TcfEdTICFm::LoadBoxes() {
    // While this is set, a share box's textEdited handler returns at once, so a half-filled grid
    // cannot be saved back.
    FMovingDataToEdits = true;
    TicSLToArr(FProp.PropSLObj.TICSL, FTicArr);
    for (int i = 0; i < kTicRows; ++i) {
        const TTicRec& r = FTicArr[size_t(i)];
        // A blank name is stored as one space; the box shows it empty.
        edPutStrInSender(DescEdit[size_t(i)], r.TicName.trimmed().isEmpty() ? QString() : r.TicName);
        edPutStrInSender(Edit[size_t(i)], stDTPct1(r.TicPct));
    }
    // No SaveBoxes is needed here, because FTicArr was just filled from the list.
    ShowTotal();
    FMovingDataToEdits = false;
}

// Stores the rows whether or not the total is valid and reports validity only through the result.
// A caller that closes the dialog must therefore test it.
bool TcfEdTICFm::SaveBoxes() {
    for (int i = 0; i < kTicRows; ++i) {
        FTicArr[size_t(i)].TicName = DescEdit[size_t(i)]->text();
        FTicArr[size_t(i)].TicPct = edGetDblFromSender(Edit[size_t(i)]);
    }
    TicArrToSL(FProp.PropSLObj.TICSL, FTicArr);
    return TicTotalIsValid(FTicArr);
}

void TcfEdTICFm::ShowTotal() { TotalLbl->setText(stDTPct1Nb(TicTotalPct(FTicArr))); }

void TcfEdTICFm::refuseTotal() { viInfoNoBeep(kTotalRefused); }

void TcfEdTICFm::OKBtnClick() {
    commitFocusedEdit(this);
    OKBtn->setFocus();
    // A refused total leaves the dialog open, with the sum brought up to date before the message.
    if (!SaveBoxes()) {
        ShowTotal();
        refuseTotal();
        return;
    }
    accept();
}

void TcfEdTICFm::CancelBtnClick() {
    // Answer 1 meets the same total check as OK and may keep the dialog open; any other answer
    // closes it and drops the copy.
    if (fmAskSaveChanges(FDataChanged) == 1) {
        commitFocusedEdit(this);
        if (!SaveBoxes()) {
            ShowTotal();
            refuseTotal();
            return;
        }
        accept();
        return;
    }
    // Calls the base class directly, since this form's reject leads back to CancelBtnClick.
    QDialog::reject();
}

// Sends Escape and the window's close button through the same question as Cancel.
void TcfEdTICFm::reject() { CancelBtnClick(); }

bool ExecuteEdTIC(TProperty& prop) {
    viBusyOn();
    TcfEdTICFm fm;
    // A copy is needed because SaveBoxes writes to the property's owner list while the user types;
    // on cancel the caller's property is untouched.
    fm.FProp.Assign(prop);
    if (fm.exec() != QDialog::Accepted)
        return false;
    // Assigns the whole property, not just the owner list.
    prop.Assign(fm.FProp);
    return true;
}
