/*
 * Runs the adjustable-rate mortgage dialog for the three editor kinds, with widgets made from the
 * control table of the kind instead of being written out one by one. A fill copies the working
 * mortgage FMtg into the record FDR and writes the edits from both. Leaving an edit the user has
 * changed checks its range, formats it and updates the fields that depend on it; of the values
 * typed, the exits here store just the linked percent and dollar pairs. The other edits reach the
 * mortgage at OK or Save, and OK first tries them on a copy.
 */
#include "entry/mortgage/ed_arm.h"

#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "entry/mortgage/mortgage_dialog_parts.h"
#include "model/mortgage_amounts.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mtgdlg;

namespace {

constexpr int DesignWidth = 620;
constexpr int DesignHeight = 640;

struct GroupInfo {
    ArmGroup group;
    const char* name;
    const char* title;
};
// The order here is the order of the group boxes from top to bottom, and so of the tab chain. A
// group that no control of the kind uses is left out by buildControls.
constexpr GroupInfo kGroups[] = {
    {ArmGroup::Loan, "LoanGB", " Loan "},
    {ArmGroup::FixedRate, "FixedRateGB", " Fixed Rate "},
    {ArmGroup::Rate, "RateGB", " Adjustable Rate "},
    {ArmGroup::Forecast, "ForecastGB", " Index Forecast "},
    {ArmGroup::InterestOnly, "InterestOnlyGB", " Interest-only Months"},
    {ArmGroup::MinPayment, "MinPmtGB", " Minimum Payment "},
};

// A help number of 0 means no help topic, and the label then gets no tag.
QLabel* helpLabel(QWidget* parent, const QString& name, const QString& text, int help) {
    QLabel* l = makeLabel(parent, name, text);
    if (help)
        fmSetTag(l, help);
    return l;
}

}  // namespace

TcfEdARMForm::TcfEdARMForm(QWidget* parent) : TcfEdARMForm(TArmEditorKind::Arm, parent) {}

TcfEdARMForm::TcfEdARMForm(TArmEditorKind kind, QWidget* parent)
    : RecordMortgageDialog(parent), m_kind(kind), m_specs(ArmControlTable(kind)) {
    setObjectName(QStringLiteral("TcfEdARMForm"));
    setWindowTitle(QStringLiteral("Adjustable Rate Mortgage"));
    buildControls();
}

// Qt deletes the child widgets in the base destructor, when members of this class such as m_edits
// are already gone. The connected lambdas use those members, so the connections have to go here,
// while the object is still whole.
TcfEdARMForm::~TcfEdARMForm() { dropChildConnections(this); }

QLabel* TcfEdARMForm::caption(const QString& name) const { return findChild<QLabel*>(name); }

// Gives null when the table of this kind has no such field, so a caller must test the result
// unless the field is certain to be there.
QLineEdit* TcfEdARMForm::edit(ArmField field) const {
    for (const ArmControlSpec& s : m_specs)
        if (s.field == field)
            return m_edits.value(s.edit);
    return nullptr;
}

// Goes through the groups and, within each, through the table in its own order, which sets both
// the grid rows and the tab order. A control without a caption shares the row of the one before
// it, so in the table it must follow its captioned partner within the same group.
void TcfEdARMForm::buildControls() {
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;
    lblLoanType = makeTitleLabel(panel);
    frame.body->addWidget(lblLoanType);
    const bool interim = m_kind == TArmEditorKind::InterimArm;
    QList<QWidget*> order;

    for (const GroupInfo& gi : kGroups) {
        bool used = false;
        for (const ArmControlSpec& s : m_specs)
            used = used || s.group == gi.group;
        if (!used)
            continue;
        auto* box = new QGroupBox(QString::fromLatin1(gi.title), panel);
        box->setObjectName(QString::fromLatin1(gi.name));
        box->setFont(fmArialFont(13));
        frame.body->addWidget(box);
        if (gi.group == ArmGroup::InterestOnly)
            InterestOnlyGB = box;
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(5);
        // The next free row. A captioned control moves it on at once, so whatever belongs beside
        // that control goes to row - 1. In the forecast group the headings take row 0, the first
        // month goes to row 1 and row becomes 2, and its percent lands in row 2 - 1 = 1, column 2.
        int row = 0;
        if (gi.group == ArmGroup::Forecast) {
            const int help = interim ? 428 : 0;
            grid->addWidget(helpLabel(box, QStringLiteral("ForecastMonthLbl"), QStringLiteral("Month"), help), 0, 1);
            grid->addWidget(helpLabel(box, QStringLiteral("ForecastPercentLbl"), QStringLiteral("Percent"), help), 0,
                            2);
            row = 1;
        }
        for (const ArmControlSpec& s : m_specs) {
            if (s.group != gi.group)
                continue;
            QLineEdit* e = makeEdit(box, s.edit);
            m_edits.insert(s.edit, e);
            order << e;
            if (s.captionName.isEmpty()) {
                grid->addWidget(e, row - 1, 2);
            } else {
                grid->addWidget(helpLabel(box, s.captionName, s.caption, s.help), row, 0);
                grid->addWidget(e, row, 1);
                ++row;
            }
            QCheckBox* financed = nullptr;
            if (s.field == ArmField::ClosingCostsDollar)
                financed = ClosingCostsIncludeCB = new QCheckBox(QStringLiteral("Financed"), box);
            else if (s.field == ArmField::PointsDollar)
                financed = PointsIncludeCB = new QCheckBox(QStringLiteral("Financed"), box);
            if (financed) {
                financed->setObjectName(s.field == ArmField::ClosingCostsDollar
                                            ? QStringLiteral("ClosingCostsIncludeCB")
                                            : QStringLiteral("PointsIncludeCB"));
                grid->addWidget(financed, row - 1, 3);
                order << financed;
                // The signal also comes when a fill sets the box, not just on a click by the user.
                connect(financed, &QCheckBox::toggled, this, [this] { markChanged(); });
            }
            // The unit captions beside the counts.
            const auto unit = [&](const char* name, const char* text, int help) {
                grid->addWidget(helpLabel(box, QString::fromLatin1(name), QString::fromLatin1(text), help), row - 1, 2);
            };
            switch (s.field) {
            case ArmField::AmortPeriod:
                unit("AmortYearsLbl", "Years", 0);
                break;
            case ArmField::Term:
                unit("TermYearsLbl", "Years", 0);
                break;
            case ArmField::FixedYears:
                unit("FixedYearsLbl", "Years", 426);
                break;
            case ArmField::PmtAdjustMonths:
                unit("PmtAdjustsMonthsLbl", "Months", 1027);
                break;
            case ArmField::PmtRecastYears:
                unit("PmtRecastYearsLbl", "Years", 1027);
                break;
            default:
                break;
            }
            // The fully indexed rate is a label, not an edit, and takes a row of its own below the
            // margin. The interim ARM's caption starts empty because its wording includes the
            // first adjustable year.
            if (s.field == ArmField::Margin) {
                const QString captionName =
                    interim ? QStringLiteral("FullIndexLbl") : QStringLiteral("FullyIndexedDescLbl");
                grid->addWidget(helpLabel(box, captionName,
                                          interim ? QString() : QStringLiteral("= Fully Indexed Rate"),
                                          interim ? 1153 : 1133),
                                row, 0);
                FullyIndexedLbl = makeValueLabel(box, QStringLiteral("FullyIndexedLbl"));
                grid->addWidget(FullyIndexedLbl, row, 1);
                ++row;
            }

            // Lets eventFilter see the focus arrive and remember the text to go back to.
            e->installEventFilter(this);
            EditModeBinding* binding = EditModeBinding::attach(e, s.typing, s.length);
            connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
            // The lambda keeps its own copy of the spec, as it runs long after this loop has
            // ended.
            const ArmControlSpec spec = s;
            connect(binding, &EditModeBinding::exited, this, [this, spec] { editExit(spec); });
        }
        // Column 4 holds no control and takes the spare width, so the captions, edits and units
        // stay together at the left.
        grid->setColumnStretch(4, 1);
    }

    frame.body->addStretch(1);
    OkBtn = makeDialogButton(panel, QStringLiteral("OkBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    CancelBtn =
        makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    HelpBtn = makeDialogButton(panel, QStringLiteral("HelpBtn"), QStringLiteral("&Help"), QStringLiteral("Help"));
    // The interim ARM gets no debug button, so DebugBtn has to be tested before it joins the tab
    // chain.
    if (!interim) {
        DebugBtn = makeDialogButton(panel, QStringLiteral("DebugBtn"), QStringLiteral("Debug Populate"));
        addButtonRow(frame.body, {OkBtn, CancelBtn, HelpBtn, DebugBtn});
        DebugBtn->setVisible(glDebuggingOrCreateBlankDb());
        connect(DebugBtn, &QPushButton::clicked, this, &TcfEdARMForm::DebugBtnClick);
    } else {
        addButtonRow(frame.body, {OkBtn, CancelBtn, HelpBtn});
    }
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &RecordMortgageDialog::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &RecordMortgageDialog::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &RecordMortgageDialog::HelpBtnClick);
    order << OkBtn << CancelBtn << HelpBtn;
    if (DebugBtn)
        order << DebugBtn;
    setTabChain(order);
    fmSizeDialog(this, QSize(DesignWidth, DesignHeight));
}

// ---------------------------------------------------------------------------
// Filling and taking in

void TcfEdARMForm::CopyMtgToDR() { FDR.cfMtgArr[FMtgNum] = FMtg; }

void TcfEdARMForm::MoveMtgToEdits() {
    // Must come first: the fill texts and the "Financed" getters read the mortgage from FDR by its
    // number and would otherwise show the figures from before the change.
    CopyMtgToDR();
    lblLoanType->setText(QStringLiteral("Loan Type: %1").arg(GetMtgTypeStr(FMtg.MtgType)));
    // The interim editor builds this group whatever the loan's type, so its visibility is set
    // again at each fill.
    if (InterestOnlyGB)
        InterestOnlyGB->setVisible(FMtg.MtgType == TcfMtgType::InterimArmInterestOnlyFirst);
    for (const ArmControlSpec& s : m_specs)
        if (QLineEdit* e = m_edits.value(s.edit)) {
            // setText also clears the edit's modified flag, and editExit relies on that to pass
            // over boxes the user has not touched.
            e->setText(ArmFillText(s, FMtgNum, FMtg, FDR));
            e->setCursorPosition(0);
        }
    ClosingCostsIncludeCB->setChecked(GetMtgClosingCostsIncludeFromDR(FMtgNum, FDR));
    PointsIncludeCB->setChecked(GetMtgPointsIncludeFromDR(FMtgNum, FDR));
    FullyIndexedLbl->setText(stDTPct3Nb(GetMtgFullyIndexedRate(FMtg)));
    // Comes after the setters above, since their textChanged and toggled signals have called
    // markChanged.
    filled();
}

void TcfEdARMForm::firstDisplay() {
    OkBtn->setFocus();
    MoveMtgToEdits();
}

// Unlike editsAcceptable this changes the working mortgage itself, and then brings FDR into step
// with it.
void TcfEdARMForm::moveEditsToMtg() {
    ArmMoveEditsToMtg(
        m_specs, [this](const QString& name) { return edGetStrFromSender(m_edits.value(name)); },
        ClosingCostsIncludeCB->isChecked(), PointsIncludeCB->isChecked(), FMtgNum, FMtg, FDR);
    CopyMtgToDR();
}

// Tries the edits on copies, so a refusal leaves FMtg and FDR as they were and the user can go on
// editing. The checks run in order and the first that fails shows its message and ends the test.
bool TcfEdARMForm::editsAcceptable() {
    TMortgage candidate = FMtg;
    ArmMoveEditsToMtg(
        m_specs, [this](const QString& name) { return edGetStrFromSender(m_edits.value(name)); },
        ClosingCostsIncludeCB->isChecked(), PointsIncludeCB->isChecked(), FMtgNum, candidate, FDR);
    TcfDataRec d = FDR;
    d.cfMtgArr[FMtgNum] = candidate;
    {
        RoundDollarsScope rounding(d.cfRoundDollars);
        if (!MtgDataValidShowMsg(FMtgNum, d))
            return false;
    }
    // Comes before the range check, which would refuse the same number in other words: an
    // amortization of -5 is reported here as "Amort. Period can't be negative".
    if (const QString problem = ArmNegativeProblem(m_specs, candidate); !problem.isEmpty()) {
        viInfoNoBeep(problem);
        return false;
    }
    if (const QString problem = ArmRangesProblem(m_specs, FMtgNum, candidate, FDR); !problem.isEmpty()) {
        viInfo(problem);
        return false;
    }
    return checkMonthsForOk(candidate);
}

// ---------------------------------------------------------------------------
// Exits

bool TcfEdARMForm::eventFilter(QObject* watched, QEvent* event) {
    // Remembers the text and the change mark as the edit is entered, for refuseOutOfRange to
    // restore. If a return from a context menu counted as an entry, a half-typed number would
    // replace the text to go back to.
    if (event->type() == QEvent::FocusIn) {
        // Coming back from another window or a popup is no entry.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* e = qobject_cast<QLineEdit*>(watched);
        if (e && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_entered = e;
            m_enteredText = e->text();
            m_enteredMarked = dataChanged();
        }
    }
    return RecordMortgageDialog::eventFilter(watched, event);
}

// Returns true when the number was refused, with the old text back in the box and the user told;
// editExit must then stop, as the typed number is gone.
bool TcfEdARMForm::refuseOutOfRange(const ArmControlSpec& spec, QLineEdit* e) {
    const QString typed = e->text();
    if (edNumberTextIsBad(typed, spec.exitMode))
        return false;  // the exit's format tells the user
    RoundDollarsScope rounding(FDR.cfRoundDollars);
    const auto number = [this](ArmField f) {
        const QLineEdit* box = edit(f);
        return box ? edGetDblFromSender(box) : 0.0;
    };
    // Term and amortization come from the boxes, not from FMtg, which gets them only at OK. A term
    // of 15 just typed thus limits a forecast month to 15 x 12 = 180 right away.
    const double term = ArmRangeTermYears(number(ArmField::Term), number(ArmField::AmortPeriod));
    const QString problem =
        ArmRangeProblem(spec, stFmtStrToDbl(typed), typed, term, GetAcquirePriceFromDRDbl(FDR));
    if (problem.isEmpty())
        return false;
    // The text at entry may be newer than the stored value: with 6 stored, 7 accepted earlier and
    // 700 typed now, the box goes back to 7. The mark is restored after setText, whose textChanged
    // has just set it. Without a remembered entry for this box the stored value is shown.
    if (m_entered == e) {
        e->setText(m_enteredText);
        restoreChangeMark(m_enteredMarked);
    } else {
        e->setText(ArmFillText(spec, FMtgNum, FMtg, FDR));
    }
    e->setCursorPosition(0);
    noteExitRefused();
    viInfo(problem);
    return true;
}

void TcfEdARMForm::editExit(const ArmControlSpec& spec) {
    QLineEdit* e = m_edits.value(spec.edit);
    // A box the user left as the program filled it changes nothing: no
    // format, and no value worked out from it (OK runs the exit of the box
    // that has the focus, and a refused box hands the focus on to the next).
    if (!e || !e->isModified())
        return;
    // The range is checked first, so a field whose exit does nothing is still refused when out of
    // range.
    if (refuseOutOfRange(spec, e) || spec.exit == ArmExit::Nothing)
        return;
    // The month checks leave before the common formatting below.
    if (spec.exit == ArmExit::Month1 || spec.exit == ArmExit::Month2) {
        checkMonthExit(spec.exit);
        return;
    }
    RoundDollarsScope rounding(FDR.cfRoundDollars);
    double number = 0;
    if (!edFormatSenderGetDbl(e, spec.exitMode, number)) {
        // A text that is no number is refused (the exit told the user): the
        // box shows the stored value again.
        e->setText(ArmFillText(spec, FMtgNum, FMtg, FDR));
        return;
    }
    switch (spec.exit) {
    case ArmExit::LinkedPct:
    case ArmExit::LinkedDollar: {
        // Storing one member sets the other to 0, and the partner's text is then worked out from
        // FDR, hence the copy before the rewrite. With a price of 200,000 and 20 % typed as down
        // payment, the dollar box shows 40,000. That box counts as unmodified after setText, so
        // tabbing through it does not store the dollars in place of the percent.
        ArmStorePairMember(spec.field, number, FMtg, FDR);
        CopyMtgToDR();
        const ArmField partner = ArmPairPartner(spec.field);
        for (const ArmControlSpec& p : m_specs)
            if (p.field == partner)
                m_edits.value(p.edit)->setText(ArmFillText(p, FMtgNum, FMtg, FDR));
        break;
    }
    case ArmExit::Rate: {
        // Adds up what the boxes show, as neither rate is stored yet: index 4 and margin 1 give 5.
        const double rate = edGetDblFromSender(edit(ArmField::Index)) + edGetDblFromSender(edit(ArmField::Margin));
        FullyIndexedLbl->setText(stDTPct3Nb(rate));
        rateExited();
        break;
    }
    // With 30 typed here, a term that reads as zero becomes 30, while a term of 15 stays. The
    // copied term is stored at OK, because its text then differs from the stored value's.
    case ArmExit::Amort:
        if (QLineEdit* term = edit(ArmField::Term); term && maIsZero(edGetDblFromSender(term)))
            term->setText(e->text());
        break;
    default:
        break;
    }
}

// Replaces the working mortgage, so figures typed but not yet stored are lost when the edits are
// refilled.
void TcfEdARMForm::DebugBtnClick() {
    ArmFillDebugSample(m_kind, FMtg, FDR);
    MoveMtgToEdits();
}

// The default constructor picks the plain ARM kind, so option and interim ARMs are not opened from
// here.
bool ExecuteEdARM(int mtgNum, TcfDataRec& dr) {
    viBusyOn();
    TcfEdARMForm fm;
    return fm.execute(mtgNum, dr, RecordMtgWriteBack::MortgageOnly);
}
