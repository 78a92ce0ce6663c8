/*
 * Runs the dialog that splits a basis among land, improvements and personal property, typed as
 * percents or as dollars, with the other unit shown beside each box. It works on the private copy
 * FDR: leaving a box checks its text, stores the three boxes in FDR and redraws them with panels
 * and totals from there. FDR and FBasis must be set before the first show, which fills the
 * controls. ExecuteEdBasis copies FDR back only after an accepted dialog with a change.
 */
#include "entry/tax/ed_basis.h"

#include "common/forms/message_questions.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/services.h"
#include "common/text/money_texts.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/list_helpers.h"
#include "common/text/number_texts.h"
#include "entry/box_ranges.h"
#include "entry/tax/tax_entry_figures.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPercentMode = QStringLiteral("Edit Percent");
const QString kDollarMode = QStringLiteral("Edit Dollars");
constexpr int kEditLength = 14;

// "Percent" or "Dollars", the unit a mode's edits take.
QString unitOf(const QString& mode) {
    return mode == kPercentMode ? QStringLiteral("Percent") : QStringLiteral("Dollars");
}

QLabel* panel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

QLabel* helpLabel(QWidget* parent, const QString& text, const char* name, int topic) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    fmSetTag(l, topic);
    return l;
}

}  // namespace

TedBasisFm::TedBasisFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TedBasisFm"));
    setWindowTitle(QStringLiteral("Allocation of Basis"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    ModeCombo = new QComboBox(this);
    ModeCombo->setObjectName(QStringLiteral("ModeCombo"));
    coLoadFromArr(ModeCombo, {kPercentMode, kDollarMode}, kPercentMode);
    grid->addWidget(helpLabel(this, QStringLiteral("Edit Mode"), "ModeLbl", 1025), 0, 0);
    grid->addWidget(ModeCombo, 0, 1);

    BasisPanel = panel(this, "BasisPanel");
    grid->addWidget(helpLabel(this, QStringLiteral("Basis at Acquisition"), "BasisLbl", 180), 1, 0);
    grid->addWidget(BasisPanel, 1, 2);

    LeftLbl = new QLabel(QStringLiteral("Percent"), this);
    LeftLbl->setObjectName(QStringLiteral("LeftLbl"));
    RightLbl = new QLabel(QStringLiteral("Dollars"), this);
    RightLbl->setObjectName(QStringLiteral("RightLbl"));
    for (QLabel* l : {LeftLbl, RightLbl})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(LeftLbl, 2, 1);
    grid->addWidget(RightLbl, 2, 2);

    // Each row carries the addresses of the member pointers, so the loop below can set LandEdit,
    // LandPanel and the others while it builds them.
    struct Row {
        const char* caption;
        const char* edit;
        const char* panel;
        QLineEdit** editField;
        QLabel** panelField;
    };
    const Row rows[] = {
        {"Land Value", "LandEdit", "LandPanel", &LandEdit, &LandPanel},
        {"Improvements", "ImprovEdit", "ImprovPanel", &ImprovEdit, &ImprovPanel},
        {"Personal Property", "PersonalEdit", "PersonalPanel", &PersonalEdit, &PersonalPanel},
    };
    int r = 3;
    for (const Row& row : rows) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(row.edit));
        edit->setAlignment(Qt::AlignRight);
        auto* b = EditModeBinding::attach(edit, edDTC2, kEditLength);
        EditChangeMark::attach(this, FDataChanged);
        // textChanged fires for text set by code too, so FInitialized keeps this handler from
        // counting the first fill as a change by the user.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (FInitialized)
                FDataChanged = true;
        });
        // The handler returns true even for a refused text, because EditExit has by then put the
        // earlier text back.
        b->setExitHandler([this, edit] {
            EditExit(edit);
            return true;
        });
        edit->installEventFilter(this);
        *row.editField = edit;
        *row.panelField = panel(this, row.panel);
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption), this), r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(*row.panelField, r, 2);
        ++r;
    }
    LeftTotalPanel = panel(this, "LeftTotalPanel");
    RightTotalPanel = panel(this, "RightTotalPanel");
    fmSetTag(RightTotalPanel, 47);
    grid->addWidget(helpLabel(this, QStringLiteral("Totals"), "TotalsLbl", 357), r, 0);
    grid->addWidget(LeftTotalPanel, r, 1);
    grid->addWidget(RightTotalPanel, r, 2);

    auto* buttons = new QHBoxLayout;
    ClearBtn = new QPushButton(QStringLiteral("Clear all edits"), this);
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    fmSetTag(HelpBtn, 180);
    // An auto-default button takes over Enter while it has the focus; switching that off leaves
    // Enter to OK.
    for (QPushButton* b : {ClearBtn, CancelBtn, HelpBtn})
        b->setAutoDefault(false);
    buttons->addWidget(ClearBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    layout->addLayout(buttons);

    // activated comes only from the user's choice, so the coSelectStr calls that set the mode from
    // code don't run the handler.
    connect(ModeCombo, &QComboBox::activated, this, [this] { ModeComboActivated(); });
    connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpNum(fmGetHelpContext(HelpBtn)); });
    fmInitFormControls(this);
    fmSizeDialog(this, QSize(420, 260));
}

TedBasisFm::~TedBasisFm() {
    // The edits lose the focus while the base class takes the children down.
    for (QLineEdit* e : {LandEdit, ImprovEdit, PersonalEdit}) {
        // An exit handler run that late would call EditExit on a form whose own members are
        // already destroyed, so both hooks come off while the form is still whole.
        e->removeEventFilter(this);
        if (auto* b = EditModeBinding::of(e))
            b->setExitHandler({});
    }
}

bool TedBasisFm::percentMode() const { return ModeCombo->currentText() == kPercentMode; }

void TedBasisFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show loads the controls; showing the dialog again must not overwrite what was
    // typed.
    if (m_shown)
        return;
    m_shown = true;
    // The mode is selected before ShowBasisEdits, which reads it from the combo to decide the unit
    // of the boxes.
    coSelectStr(ModeCombo, FDR.cfUseBasisPct ? kPercentMode : kDollarMode);
    FOrigComboText = ModeCombo->currentText();
    coSaveSelText(ModeCombo);
    ShowBasisEdits();
    FInitialized = true;
    viBusyOff();
}

bool TedBasisFm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn &&
        (watched == LandEdit || watched == ImprovEdit || watched == PersonalEdit))
        EditEnter();
    return QDialog::eventFilter(watched, event);
}

// Redraws everything from FDR, so typed text must be stored there first or it is lost. With a
// basis of 200,000, a land share of 20 in percent mode gives 200,000 * 20 / 100 = 40,000 in the
// panel; in dollar mode 50,000 gives 50,000 / 200,000 * 100 = 25.
void TedBasisFm::ShowBasisEdits() {
    RoundDollarsScope rounding(FDR.cfRoundDollars);
    BasisPanel->setText(stcfDTMNb(FBasis));
    QLineEdit* edits[] = {LandEdit, ImprovEdit, PersonalEdit};
    QLabel* panels[] = {LandPanel, ImprovPanel, PersonalPanel};
    const double values[] = {FDR.cfLand, FDR.cfImprov, FDR.cfPersonal};
    const bool pct = percentMode();
    double editSum = 0;
    double panelSum = 0;
    for (int k = 0; k < 3; ++k) {
        QLineEdit* edit = edits[k];
        edPutStrInSender(edit, pct ? stDTPct2(values[k]) : stcfDTM(values[k]));
        // Read back from the box, so the panel and the total follow the figure as displayed, not
        // the stored value behind it.
        const double typed = edGetDblFromSender(edit);
        const double other = pct ? FBasis * typed / 100 : maSafeDiv(typed, FBasis) * 100;
        panels[k]->setText(pct ? stcfDTMNb(other) : stDTPct2(other));
        editSum += typed;
        // Adds the panel's displayed text, so the total matches the column above it, even where
        // rounding makes it differ slightly from the basis.
        panelSum += edGetDblFromSender(panels[k]);
    }
    LeftLbl->setText(pct ? QStringLiteral("Percent") : QStringLiteral("Dollars"));
    RightLbl->setText(pct ? QStringLiteral("Dollars") : QStringLiteral("Percent"));
    LeftTotalPanel->setText(pct ? stDTPct2(editSum) : stcfDTMNb(editSum));
    RightTotalPanel->setText(pct ? stcfDTMNb(panelSum) : stDTPct2(panelSum));
}

// The three figures have no unit of their own: 20 is a percent or an amount depending on
// cfUseBasisPct, so flag and figures are stored together.
void TedBasisFm::MoveBasisEditsToDR() {
    FDR.cfUseBasisPct = percentMode();
    FDR.cfPersonal = edGetDblFromSender(PersonalEdit);
    FDR.cfLand = edGetDblFromSender(LandEdit);
    FDR.cfImprov = edGetDblFromSender(ImprovEdit);
}

bool TedBasisFm::CheckBasisTotals() {
    // The leading :: picks the free function; the member of the same name would hide it. The basis
    // is taken from the panel's text, so the boxes are compared with the basis as displayed.
    const TBasisTotalsCheck c =
        ::CheckBasisTotals(percentMode(), edGetDblFromSender(LandEdit), edGetDblFromSender(ImprovEdit),
                           edGetDblFromSender(PersonalEdit), edGetDblFromSender(BasisPanel));
    if (!c.ok)
        viInfo(BasisTotalsMessage(c.pctSum));
    return c.ok;
}

void TedBasisFm::ClearBasisEdits() {
    for (QLineEdit* e : {LandEdit, ImprovEdit, PersonalEdit})
        e->clear();
    // Stored before the redraw, since ShowBasisEdits would otherwise bring the old figures back
    // from FDR.
    MoveBasisEditsToDR();
    ShowBasisEdits();
    LandEdit->setFocus();
}

// Keeps the texts of all three boxes whichever one is entered; EditExit picks the one it needs
// when it refuses an entry.
void TedBasisFm::EditEnter() {
    FLandEditOnEntry = LandEdit->text();
    FPersonalEditOnEntry = PersonalEdit->text();
    FImprovEditOnEntry = ImprovEdit->text();
}

void TedBasisFm::EditExit(QLineEdit* edit) {
    // A share of the basis of 0 to 100 %, or an amount: a number outside is
    // refused, the box shows what it held when it was entered.
    const QString refused = BoxKindRefusal(percentMode() ? TBoxKind::Share : TBoxKind::Money, edit->text(),
                                           [](double bound) { return stDblToStrCommas2(bound); });
    if (!refused.isEmpty()) {
        edit->setText(edit == LandEdit       ? FLandEditOnEntry
                      : edit == PersonalEdit ? FPersonalEditOnEntry
                                             : FImprovEditOnEntry);
        viInfo(refused);
        // Leaves before the store, so FDR still holds the last accepted figures.
        return;
    }
    // A text that is no number shows as "???" and counts as 0.
    if (!edFormatSender(edit, edDTC2))
        edit->setText(QStringLiteral("???"));
    MoveBasisEditsToDR();
    ShowBasisEdits();
}

void TedBasisFm::ModeComboActivated() {
    // The blank last item puts the mode shown back.
    if (coRevertIfBlankItem(ModeCombo))
        return;
    HandleBasisModeChange();
}

// The combo already shows the new mode here while the boxes hold figures of the old one, which
// FOrigComboText still names. Picking the same mode again does nothing.
void TedBasisFm::HandleBasisModeChange() {
    const QString now = ModeCombo->currentText();
    if (now == FOrigComboText || coOnChangeBlocked)
        return;
    coBlockOnChange();
    // Figures are cleared, not converted: a 20 typed as percent would otherwise be stored as 20
    // dollars. Blank boxes switch without a question.
    if (!edAllBlank({LandEdit, ImprovEdit, PersonalEdit})) {
        const QString question = QStringLiteral("Clear edits and switch edit mode;from \"%1\" to \"%2\"")
                                     .arg(unitOf(FOrigComboText), unitOf(now));
        if (!viYesNo(question)) {
            // Declining puts the old mode back with boxes and FDR untouched; the block has to be
            // lifted on this path too, or later mode changes would be ignored.
            coSelectStr(ModeCombo, FOrigComboText);
            coUnblockOnChange();
            return;
        }
        ClearBasisEdits();
    }
    // Set explicitly because with blank boxes the switch itself may change no text.
    FDataChanged = true;
    MoveBasisEditsToDR();
    ShowBasisEdits();
    FOrigComboText = now;
    coSaveSelText(ModeCombo);
    coUnblockOnChange();
}

void TedBasisFm::ClearBtnClick() {
    if (viYesNo(QStringLiteral("Clear Land, Improvements, and Personal")))
        ClearBasisEdits();
}

void TedBasisFm::OkBtnClick() {
    // Enter can press OK while a box still has the focus, so its text is committed before the
    // totals are checked. A failed check keeps the dialog open.
    commitFocusedEdit(this);
    OKBtn->setFocus();
    if (!CheckBasisTotals())
        return;
    MoveBasisEditsToDR();
    accept();
}

void TedBasisFm::CancelBtnClick() {
    if (fmAskSaveChanges(FDataChanged) != 1) {
        // Calls the base class directly; this class's own reject() leads back here and would
        // recurse.
        QDialog::reject();
        return;
    }
    // Saving does what OK does, its check included.
    OkBtnClick();
}

// Escape and the window's close box arrive here, so they ask about unsaved changes just as Cancel
// does.
void TedBasisFm::reject() { CancelBtnClick(); }

// True means dr was replaced. OK without a change returns false like Cancel, and dr stays as it
// was. The busy state set here is ended by the dialog's first show.
bool ExecuteEdBasis(TcfDataRec& dr, double basis) {
    viBusyOn();
    TedBasisFm fm;
    fm.FDR = dr;
    fm.FBasis = basis;
    if (fm.exec() != QDialog::Accepted)
        return false;
    if (!fm.FDataChanged)
        return false;
    dr = fm.FDR;
    return true;
}
