/*
 * Runs a modal dialog in which FProp, a working copy of the property, is the master and the boxes
 * are a view of it. MoveSyDataToEdits fills the boxes and computes every amount label from FProp;
 * MoveSyEditsToData reads the boxes back, with FsyArr as the go-between for the investor rows.
 * Leaving a box that affects the amounts runs the two in that order, edits to data first, because
 * the fill overwrites whatever has not been read yet. OK, and Cancel answered with save, go
 * through CheckSyPercentTotal before the dialog is accepted, and ExecuteSyEdit then copies FProp
 * back to the caller.
 */
#include "analysis/syndication/sy_ed_fm.h"

#include "common/forms/message_questions.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/program_records.h"
#include "common/services.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/list_helpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpTopic = 1389;
constexpr int kNameLength = 25;
// The fee box switches between this length and kDollarLength as its mode changes; the other
// percent boxes keep this one.
constexpr int kPctLength = 8;
constexpr int kIntLength = 10;
constexpr int kDollarLength = 14;

// The order is part of the stored data: MoveSyEditsToData casts the chosen index straight to
// TsySponsorAcqFeeUse, and feeInDollars takes index 0 as dollars. Reordering or inserting an item
// would change the meaning of properties already saved.
const QStringList& feeModeItems() {
    static const QStringList items = {QStringLiteral("Dollars"), QStringLiteral("% of Initial Investment"),
                                      QStringLiteral("% of Property Value")};
    return items;
}

// A label for a computed value. Plain text format keeps Qt from reading a value with markup
// characters as rich text. The parent owns the label, so nobody deletes it by hand.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

QLineEdit* lineEdit(const QString& name, QWidget* parent, bool right) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (right)
        e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

// Builds and wires the widgets but shows no property values: ExecuteSyEdit assigns FProp only
// after construction, so the first fill waits for showEvent.
TcfSyEdFm::TcfSyEdFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cfSyEdFm"));
    setWindowTitle(QStringLiteral("Syndication"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    // Sponsor or syndicator.
    auto* sponsorGB = new QGroupBox(QStringLiteral("Sponsor or Syndicator"), this);
    sponsorGB->setObjectName(QStringLiteral("SponsorGB"));
    auto* sg = new QGridLayout(sponsorGB);
    sySponsorNameEdit = lineEdit(QStringLiteral("sySponsorNameEdit"), sponsorGB, false);
    syAcqFeeCombo = new QComboBox(sponsorGB);
    syAcqFeeCombo->setObjectName(QStringLiteral("syAcqFeeCombo"));
    coLoadFromArr(syAcqFeeCombo, feeModeItems(), feeModeItems().first());
    syAcqFeeCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The size hint depends on the items and on the adjust policy, so both are set before it is
    // taken. The longest fee mode then stays readable when the layout gets tight.
    syAcqFeeCombo->setMinimumWidth(syAcqFeeCombo->sizeHint().width());
    sySponsorAcqFeeEdit = lineEdit(QStringLiteral("sySponsorAcqFeeEdit"), sponsorGB, true);
    sySponsorAcqFeeLbl = valueLabel(QStringLiteral("sySponsorAcqFeeLbl"), sponsorGB);
    sySponsorPctEdit = lineEdit(QStringLiteral("sySponsorPctEdit"), sponsorGB, true);
    sySponsorDolLbl = valueLabel(QStringLiteral("sySponsorDolLbl"), sponsorGB);
    sySponsorPctSplitEdit = lineEdit(QStringLiteral("sySponsorPctSplitEdit"), sponsorGB, true);
    sySponsorMgtFeeEdit = lineEdit(QStringLiteral("sySponsorMgtFeeEdit"), sponsorGB, true);
    for (QLineEdit* e : {sySponsorAcqFeeEdit, sySponsorPctEdit, sySponsorPctSplitEdit, sySponsorMgtFeeEdit})
        e->setMinimumWidth(80);
    sg->setColumnStretch(1, 2);
    sg->setColumnStretch(2, 1);
    sg->setColumnStretch(3, 1);
    sg->addWidget(captionLabel(QStringLiteral("Name"), sponsorGB, SyHelpSponsorName), 0, 0);
    sg->addWidget(sySponsorNameEdit, 0, 1, 1, 3);
    sg->addWidget(captionLabel(QStringLiteral("Acquisition Fee"), sponsorGB, SyHelpAcquisitionFee), 1, 0);
    sg->addWidget(syAcqFeeCombo, 1, 1);
    sg->addWidget(sySponsorAcqFeeEdit, 1, 2);
    sg->addWidget(sySponsorAcqFeeLbl, 1, 3);
    sg->addWidget(captionLabel(QStringLiteral("% Share of Initial Inv."), sponsorGB, SyHelpSponsorShare), 2, 0);
    // Column 1 stays empty in this row and the two below it, so the boxes line up under the fee
    // box and not under the combo.
    sg->addWidget(sySponsorPctEdit, 2, 2);
    sg->addWidget(sySponsorDolLbl, 2, 3);
    sg->addWidget(captionLabel(QStringLiteral("Profit Split"), sponsorGB, SyHelpTermsOnRecord), 3, 0);
    sg->addWidget(sySponsorPctSplitEdit, 3, 2);
    sg->addWidget(captionLabel(QStringLiteral("Asset Mgt. Fee"), sponsorGB, SyHelpTermsOnRecord), 4, 0);
    sg->addWidget(sySponsorMgtFeeEdit, 4, 2);
    top->addWidget(sponsorGB, 3);

    auto* right = new QVBoxLayout;
    top->addLayout(right, 2);
    auto* investorsGB = new QGroupBox(QStringLiteral("Passive Investors"), this);
    investorsGB->setObjectName(QStringLiteral("InvestorsGB"));
    auto* ig = new QGridLayout(investorsGB);
    syInvPreferredReturnEdit = lineEdit(QStringLiteral("syInvPreferredReturnEdit"), investorsGB, true);
    ig->addWidget(captionLabel(QStringLiteral("Preferred Return"), investorsGB, SyHelpTermsOnRecord), 0, 0);
    ig->addWidget(syInvPreferredReturnEdit, 0, 1);
    right->addWidget(investorsGB);

    auto* propertyGB = new QGroupBox(QStringLiteral("Property"), this);
    propertyGB->setObjectName(QStringLiteral("PropertyGB"));
    auto* pg = new QGridLayout(propertyGB);
    syPayoutIntervalEdit = lineEdit(QStringLiteral("syPayoutIntervalEdit"), propertyGB, true);
    syHoldingPeriodEdit = lineEdit(QStringLiteral("syHoldingPeriodEdit"), propertyGB, true);
    pg->addWidget(captionLabel(QStringLiteral("Payout Interval"), propertyGB, SyHelpTermsOnRecord), 0, 0);
    pg->addWidget(syPayoutIntervalEdit, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("Months"), propertyGB), 0, 2);
    pg->addWidget(captionLabel(QStringLiteral("Holding Period"), propertyGB, SyHelpTermsOnRecord), 1, 0);
    pg->addWidget(syHoldingPeriodEdit, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("Months"), propertyGB), 1, 2);
    InitInvLbl = captionLabel(QStringLiteral("Initial Investment"), propertyGB, SyHelpInitialInvestment);
    InitInvLbl->setObjectName(QStringLiteral("InitInvLbl"));
    syInitInvestmentLbl = valueLabel(QStringLiteral("syInitInvestmentLbl"), propertyGB);
    // The price's caption stands right-aligned under "Initial Investment".
    PriceDescLbl1 = new QLabel(propertyGB);
    PriceDescLbl1->setObjectName(QStringLiteral("PriceDescLbl1"));
    PriceDescLbl1->setTextFormat(Qt::PlainText);
    PriceDescLbl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InitInvLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PriceLbl1 = valueLabel(QStringLiteral("PriceLbl1"), propertyGB);
    pg->addWidget(InitInvLbl, 2, 0);
    pg->addWidget(syInitInvestmentLbl, 2, 1);
    pg->addWidget(PriceDescLbl1, 3, 0);
    pg->addWidget(PriceLbl1, 3, 1);
    right->addWidget(propertyGB);

    // The passive investors' grid.
    auto* gridGB = new QGroupBox(QStringLiteral("Passive Investors"), this);
    gridGB->setObjectName(QStringLiteral("InvestorGridGB"));
    auto* gg = new QGridLayout(gridGB);
    // Each column heading is an upper and a lower line. The loop below runs over exactly these
    // five pairs, so a new column needs its bound, the rows and the totals changed together.
    const char* heads[][2] = {
        {"", "Name"}, {"", "% Share"}, {"Initial Inv.", "$ Share"}, {"Acq. Fee", "$ Share"}, {"$ Total", "Up Front"}};
    for (int c = 0; c < 5; ++c) {
        auto* h1 = new QLabel(QString::fromLatin1(heads[c][0]), gridGB);
        auto* h2 = captionLabel(QString::fromLatin1(heads[c][1]), gridGB, SyHelpInvestorRows);
        const Qt::Alignment a = c == 0 ? Qt::AlignLeft : Qt::AlignRight;
        h1->setAlignment(a | Qt::AlignBottom);
        h2->setAlignment(a | Qt::AlignVCenter);
        gg->addWidget(h1, 0, c);
        gg->addWidget(h2, 1, c);
    }
    // Grid rows 0 and 1 hold the headings, so investor i stands in row i + 2. The object names
    // count from 1: index 0 becomes InvEdit1 in grid row 2. With eight investors the rows end at 9
    // and the totals take row 10, which is kSyRows + 2.
    for (int i = 0; i < kSyRows; ++i) {
        const size_t k = size_t(i);
        const QString n = QString::number(i + 1);
        InvEdit[k] = lineEdit(QStringLiteral("InvEdit") + n, gridGB, false);
        InvPctEdit[k] = lineEdit(QStringLiteral("InvPctEdit") + n, gridGB, true);
        InvDolLbl[k] = valueLabel(QStringLiteral("InvDolLbl") + n, gridGB);
        AcqDolLbl[k] = valueLabel(QStringLiteral("AcqDolLbl") + n, gridGB);
        SumDolLbl[k] = valueLabel(QStringLiteral("SumDolLbl") + n, gridGB);
        gg->addWidget(InvEdit[k], i + 2, 0);
        gg->addWidget(InvPctEdit[k], i + 2, 1);
        gg->addWidget(InvDolLbl[k], i + 2, 2);
        gg->addWidget(AcqDolLbl[k], i + 2, 3);
        gg->addWidget(SumDolLbl[k], i + 2, 4);
    }
    auto* totals = new QLabel(QStringLiteral("Totals"), gridGB);
    totals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InvPctTotalLbl = valueLabel(QStringLiteral("InvPctTotalLbl"), gridGB);
    InvDollarTotalLbl = valueLabel(QStringLiteral("InvDollarTotalLbl"), gridGB);
    AcqDolTotalLbl = valueLabel(QStringLiteral("AcqDolTotalLbl"), gridGB);
    SumDolTotalLbl = valueLabel(QStringLiteral("SumDolTotalLbl"), gridGB);
    gg->addWidget(totals, kSyRows + 2, 0);
    gg->addWidget(InvPctTotalLbl, kSyRows + 2, 1);
    gg->addWidget(InvDollarTotalLbl, kSyRows + 2, 2);
    gg->addWidget(AcqDolTotalLbl, kSyRows + 2, 3);
    gg->addWidget(SumDolTotalLbl, kSyRows + 2, 4);
    gg->setColumnStretch(0, 3);
    for (int c = 1; c < 5; ++c)
        gg->setColumnStretch(c, 2);
    layout->addWidget(gridGB);

    // The percent summary.
    auto* sum = new QGridLayout;
    syInvPctLbl = valueLabel(QStringLiteral("syInvPctLbl"), this);
    sySponsorPctLbl = valueLabel(QStringLiteral("sySponsorPctLbl"), this);
    syTotalPctLbl = valueLabel(QStringLiteral("syTotalPctLbl"), this);
    syStillNeededLbl = valueLabel(QStringLiteral("syStillNeededLbl"), this);
    const std::pair<const char*, QLabel*> lines[] = {
        {"Passive Investors % of Initial Investment", syInvPctLbl},
        {"+ Sponsor's % of Initial Investment", sySponsorPctLbl},
        {"= Total % of Initial Investment", syTotalPctLbl},
        {"Additional % of Initial Investment Required", syStillNeededLbl},
    };
    for (int r = 0; r < 4; ++r) {
        auto* caption = new QLabel(QString::fromLatin1(lines[r].first), this);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sum->addWidget(caption, r, 1);
        sum->addWidget(lines[r].second, r, 2);
    }
    // Column 0 holds nothing and takes all the spare width, which pushes the captions and their
    // values to the right edge.
    sum->setColumnStretch(0, 1);
    layout->addLayout(sum);

    // Bottom bar.
    auto* bar = new QHBoxLayout;
    HeaderLbl = new QLabel(this);
    HeaderLbl->setObjectName(QStringLiteral("HeaderLbl"));
    HeaderLbl->setTextFormat(Qt::PlainText);
    bar->addWidget(HeaderLbl, 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    cfTabsHelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    cfTabsHelpBtn->setObjectName(QStringLiteral("cfTabsHelpBtn"));
    PopulateBtn = new QPushButton(QStringLiteral("Debug Populate"), this);
    PopulateBtn->setObjectName(QStringLiteral("PopulateBtn"));
    // Buttons in a dialog are auto-default unless told otherwise, and would take the Enter key
    // while focused. Switching that off leaves Enter with OK.
    for (QPushButton* b : {CancelBtn, cfTabsHelpBtn, PopulateBtn})
        b->setAutoDefault(false);
    bar->addWidget(PopulateBtn);
    bar->addWidget(OKBtn);
    bar->addWidget(CancelBtn);
    bar->addWidget(cfTabsHelpBtn);
    layout->addLayout(bar);
    // Only a debugging start offers the sample values.
    PopulateBtn->setVisible(glDebuggingOrCreateBlankDb());

    // Typing and leaving the boxes.
    for (QLineEdit* e : {sySponsorNameEdit})
        bindText(e, edCapAllWords, kNameLength);
    for (QLineEdit* e : InvEdit)
        bindText(e, edCapAllWords, kNameLength);
    // No amount or total on the form depends on these three terms, so leaving them only checks and
    // reformats the text. Their values reach FProp with the next MoveSyEditsToData, at the latest
    // when CheckSyPercentTotal runs.
    for (QLineEdit* e : {sySponsorPctSplitEdit, sySponsorMgtFeeEdit, syInvPreferredReturnEdit}) {
        bindText(e, edDTPct1, kPctLength);
        bindExit(e, edDTPct1, false);
    }
    // This share feeds the sponsor's dollars and the percent summary, so leaving the box
    // recalculates the form. The investor percents below do the same for their rows and totals.
    bindText(sySponsorPctEdit, edDTPct1, kPctLength);
    bindExit(sySponsorPctEdit, edDTPct1, true);
    for (QLineEdit* e : InvPctEdit) {
        bindText(e, edDTPct1, kPctLength);
        bindExit(e, edDTPct1, true);
    }
    // These boxes need their own handler because bindExit checks for a percent share, and a
    // holding period such as 120 months must not be measured against 100 %.
    for (QLineEdit* e : {syPayoutIntervalEdit, syHoldingPeriodEdit}) {
        bindText(e, edInt, kIntLength);
        if (auto* b = EditModeBinding::of(e))
            b->setExitHandler([this, e, b] {
                // Both periods are counts of months.
                if (refuseOutOfRange(e, b, TBoxKind::Months, edIntNb))
                    return true;
                edFormatSenderInt(e, edIntNb);
                return true;
            });
    }
    // The fee's mode follows the combo (set again whenever the edits are filled).
    bindText(sySponsorAcqFeeEdit, edcfDTM2, kDollarLength);
    // The handler asks feeInDollars each time it runs, so the range check and the format follow
    // the mode selected at that moment, not the one in force when the box was bound.
    if (auto* b = EditModeBinding::of(sySponsorAcqFeeEdit))
        b->setExitHandler([this, b] {
            if (refuseOutOfRange(sySponsorAcqFeeEdit, b, feeInDollars() ? TBoxKind::Money : TBoxKind::Share,
                                 feeInDollars() ? edcfDTM2Nb : edDTPct1Nb))
                return true;
            edFormatSender(sySponsorAcqFeeEdit, feeInDollars() ? edcfDTM2 : edDTPct1);
            // The fee changes the sponsor's fee label and each investor's fee share and up-front
            // total, so the whole form goes through the data and back.
            MoveSyEditsToData();
            MoveSyDataToEdits();
            return true;
        });

    // Qt emits activated only for a choice made by the user. The setCurrentIndex calls in
    // MoveSyDataToEdits and PopulateBtnClick therefore don't come back here and clear the fee.
    connect(syAcqFeeCombo, &QComboBox::activated, this, [this] { syAcqFeeComboClosePopup(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(cfTabsHelpBtn, &QPushButton::clicked, this, [] { ShowHelpNum(kHelpTopic); });
    connect(PopulateBtn, &QPushButton::clicked, this, [this] { PopulateBtnClick(); });
    fmSizeDialog(this, QSize(820, 640));
}

// The exit handlers capture this and use its members, such as FProp and FsyArr. Those are already
// destroyed when the base class deletes the child boxes, so a handler started by the lost focus
// would work on dead objects. Emptying the handlers here, while everything is still alive,
// prevents that.
TcfSyEdFm::~TcfSyEdFm() {
    // The boxes lose the focus while the base class takes the children down.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (auto* b = EditModeBinding::of(e))
            b->setExitHandler({});
    // The labels are child widgets that the base class deletes later, so the pointers in the list
    // are still valid at this point.
    for (QObject* l : m_helpLabels)
        l->removeEventFilter(this);
}

// Makes a caption that opens its help topic when clicked. The topic is put on the label as its
// tag, and the label joins m_helpLabels, which eventFilter uses to recognise captions and the
// destructor uses to take the filter off again.
QLabel* TcfSyEdFm::captionLabel(const QString& text, QWidget* parent, int helpTopic) {
    auto* l = new QLabel(text, parent);
    l->setCursor(Qt::WhatsThisCursor);
    fmSetTag(l, helpTopic);
    l->installEventFilter(this);
    m_helpLabels << l;
    return l;
}

// A number outside the box's range is refused: the box shows what it held
// when it was entered, and the user is told. True when refused.
bool TcfSyEdFm::refuseOutOfRange(QLineEdit* edit, const EditModeBinding* binding, TBoxKind kind, TEdMode shown) {
    // BoxKindRefusal gets a formatter along with the text, so that a limit named in the message is
    // written in the same style as the box's own values. An empty answer means the number is
    // accepted.
    const QString refused =
        BoxKindRefusal(kind, edit->text(), [shown](double bound) { return edFormatDblByEdMode(shown, bound); });
    if (refused.isEmpty())
        return false;
    // The earlier state is put back afterwards instead of plain false, so a call made during a
    // running fill would not end that fill's protection.
    const bool moving = FMovingDataToEdits;
    FMovingDataToEdits = true;  // the text it held back is no change
    edit->setText(binding->enteredText());
    FMovingDataToEdits = moving;
    // The message comes last, so the box already shows its former text while the message is open.
    // Callers stop at a refusal, and the refused number never reaches FProp through them.
    viInfo(refused);
    return true;
}

void TcfSyEdFm::bindText(QLineEdit* edit, TEdMode mode, int length) {
    auto* b = EditModeBinding::attach(edit, mode, length);
    EditChangeMark::attach(this, FDataChanged);
    if (mode == edCapAllWords && b)
        b->setRefusedChars(QStringLiteral("|"));  // a "|" would split the stored line
    // Qt emits textEdited for typing but not for setText, so filling the form does not count as a
    // change. The test for FInitialized also leaves out anything that happens before the first
    // fill is finished.
    connect(edit, &QLineEdit::textEdited, this, [this] {
        if (!FInitialized || FMovingDataToEdits)
            return;
        FDataChanged = true;
    });
}

// Must follow bindText for the same box, since the binding attached there carries the handler;
// without a binding nothing is set. With recalc the handler also refreshes all computed labels.
void TcfSyEdFm::bindExit(QLineEdit* edit, TEdMode mode, bool recalc) {
    if (auto* b = EditModeBinding::of(edit))
        b->setExitHandler([this, edit, mode, recalc, b] {
            // Every percent of the syndication is a share of 0 to 100 %.
            if (refuseOutOfRange(edit, b, TBoxKind::Share, edDTPct1Nb))
                return true;
            // The text is reformatted before it is read, so FProp receives the number that the box
            // displays.
            edFormatSender(edit, mode);
            if (recalc) {
                MoveSyEditsToData();
                MoveSyDataToEdits();
            }
            return true;
        });
}

// With no selection the index is -1, which counts as not dollars, so the fee is then checked and
// formatted as a percent.
bool TcfSyEdFm::feeInDollars() const { return syAcqFeeCombo->currentIndex() == 0; }

// Only the first show fills the form. A later show event, for example after the window was hidden,
// must not replace typed text with the older values in FProp.
void TcfSyEdFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    OKBtn->setFocus();
    MoveSyDataToEdits();
    // Set only after the fill, so that changes count from the moment the user can work with a
    // complete form.
    FInitialized = true;
    OKBtn->setFocus();
    // Ends the busy state that ExecuteSyEdit began before the dialog was built.
    viBusyOff();
}

// Handles the release of the mouse button on a caption and swallows the event; everything else
// goes on to QDialog.
bool TcfSyEdFm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && m_helpLabels.contains(watched)) {
        ShowHelpNum(fmGetHelpContext(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Rewrites every box and reloads FsyArr from the stored lines, so anything typed since the last
// MoveSyEditsToData is lost. Callers that want to keep the typed text must run that method first.
void TcfSyEdFm::MoveSyDataToEdits() {
    const bool wasMoving = FMovingDataToEdits;
    FMovingDataToEdits = true;
    const TcfDataRec& dr = FProp.DR;
    // 1. Sponsor and property.
    edPutStrInSender(sySponsorNameEdit, dr.sySponsorName);
    // A stored mode outside the list, such as 3 with three items, leaves the combo without a
    // selection. MoveSyEditsToData then skips the mode, so the stored value survives unless the
    // user picks one.
    const int mode = int(dr.sySponsorAcqFeeUse);
    syAcqFeeCombo->setCurrentIndex(mode >= 0 && mode < int(feeModeItems().size()) ? mode : -1);
    coSaveSelText(syAcqFeeCombo);
    const bool dollars = dr.sySponsorAcqFeeUse == TsySponsorAcqFeeUse::syUseDollars;
    // The fee box serves both units, so its typing rules and length are set anew at each fill: 14
    // characters for dollars, 8 for a percent.
    if (auto* b = EditModeBinding::of(sySponsorAcqFeeEdit))
        b->setMode(dollars ? edcfDTM2 : edDTPct1, dollars ? kDollarLength : kPctLength);
    edPutStrInSender(sySponsorAcqFeeEdit, GetSponsorAcqFeeText(FProp));
    const double fee = GetSponsorAcqFeeDollars(FProp);
    // In dollar mode the box itself shows the amount, so the label beside it is emptied and
    // hidden. In the two percent modes it shows what the percent comes to.
    sySponsorAcqFeeLbl->setText(dollars ? QString() : stcfDTMNb(fee));
    sySponsorAcqFeeLbl->setVisible(!dollars);
    edPutStrInSender(sySponsorPctSplitEdit, stDTPct1Nb(dr.sySponsorProfitSplitPct));
    edPutStrInSender(sySponsorMgtFeeEdit, stDTPct1Nb(dr.sySponsorAssetMtgFeePct));
    edPutStrInSender(sySponsorPctEdit, stDTPct1Nb(dr.sySponsorInitInvPct));
    edPutStrInSender(syInvPreferredReturnEdit, stDTPct1Nb(dr.syPreferredReturnPct));
    edPutStrInSender(syPayoutIntervalEdit, QString::number(dr.syPayoutMonths));
    edPutStrInSender(syHoldingPeriodEdit, QString::number(dr.syHoldingMonths));
    // 2. and 3. The rows.
    SySLToArr(FProp.PropSLObj.SyndicationSL, FsyArr);
    for (int i = 0; i < kSyRows; ++i) {
        const size_t k = size_t(i);
        const TsyRec& r = FsyArr[k];
        // A blank name is stored as one space; the box shows it empty.
        edPutStrInSender(InvEdit[k], r.syTicName.trimmed().isEmpty() ? QString() : r.syTicName);
        edPutStrInSender(InvPctEdit[k], stDTPct1(r.syTicPct));
        // The three amounts are worked out afresh from the percent; the row's stored syTicDol is
        // not used for display.
        InvDolLbl[k]->setText(stcfDTM(GetInvestorInitInvDollars(FProp, r.syTicPct)));
        AcqDolLbl[k]->setText(stcfDTM(GetInvestorAcqFeeShare(FProp, r.syTicPct)));
        SumDolLbl[k]->setText(stcfDTM(GetInvestorTotalDollars(FProp, r.syTicPct)));
    }
    // 4. Totals.
    const double investorsPct = SumInvestorPct(FsyArr);
    // This total applies the summed percent to the investment in one step, while the two totals
    // below come from helpers that take all the rows.
    InvDollarTotalLbl->setText(stcfDTMNb(GetInvestorInitInvDollars(FProp, investorsPct)));
    AcqDolTotalLbl->setText(stcfDTM(SumInvestorAcqFeeShares(FProp, FsyArr)));
    SumDolTotalLbl->setText(stcfDTM(SumInvestorTotalDollars(FProp, FsyArr)));
    // 5. Header and property values.
    HeaderLbl->setText(QStringLiteral("%1 %2").arg(dr.cfAddress, dr.cfCloneDesc));
    // A type without a price leaves the line empty (the model would answer each fill with a message).
    const bool priced = SyHasAcquirePrice(dr);
    PriceDescLbl1->setText(priced ? GetAcquirePriceStrFromDR(dr) : QString());
    PriceLbl1->setText(priced ? stcfDTMNb(GetAcquirePriceFromDRDbl(dr)) : QString());
    const double initialInvestment = FProp.CO.cfInitialInvestment;
    syInitInvestmentLbl->setText(stcfDTMNb(initialInvestment));
    // The investment is first brought down to one percent and then multiplied: with 500,000 and a
    // share of 20 that is 5,000 times 20, or 100,000.
    sySponsorDolLbl->setText(stcfDTMNb(maSafeDiv(initialInvestment, 100) * dr.sySponsorInitInvPct));
    // 6. Percents.
    InvPctTotalLbl->setText(stDTPct1Nb(investorsPct));
    syInvPctLbl->setText(stDTPct1Nb(investorsPct));
    sySponsorPctLbl->setText(stDTPct1Nb(dr.sySponsorInitInvPct));
    syTotalPctLbl->setText(stDTPct1Nb(GetTotalPctOfInitInvestment(FsyArr, dr.sySponsorInitInvPct)));
    syStillNeededLbl->setText(stDTPct1Nb(GetPctStillNeeded(FsyArr, dr.sySponsorInitInvPct)));
    // Restores the state found on entry, so a caller that had already set the flag keeps it.
    FMovingDataToEdits = wasMoving;
}

// Takes over all boxes at once, not just the one being left, so FProp matches the whole form
// afterwards. The sponsor's terms are stored before the rows, because the row dollars are computed
// from FProp.
void TcfSyEdFm::MoveSyEditsToData() {
    TcfDataRec& dr = FProp.DR;
    dr.sySponsorName = sySponsorNameEdit->text();
    const int mode = syAcqFeeCombo->currentIndex();
    // Without a selection the index is -1, and casting that would store a mode that is not in the
    // list.
    if (mode >= 0 && mode < int(feeModeItems().size()))
        dr.sySponsorAcqFeeUse = TsySponsorAcqFeeUse(mode);
    // The number alone does not say whether it is dollars or a percent; it has meaning only
    // together with sySponsorAcqFeeUse, stored just above.
    dr.sySponsorAcqFeeDbl = edGetDblFromSender(sySponsorAcqFeeEdit);
    dr.sySponsorInitInvPct = edGetDblFromSender(sySponsorPctEdit);
    dr.sySponsorProfitSplitPct = edGetDblFromSender(sySponsorPctSplitEdit);
    dr.sySponsorAssetMtgFeePct = edGetDblFromSender(sySponsorMgtFeeEdit);
    dr.syPreferredReturnPct = edGetDblFromSender(syInvPreferredReturnEdit);
    dr.syPayoutMonths = edGetIntFromSender(syPayoutIntervalEdit);
    dr.syHoldingMonths = edGetIntFromSender(syHoldingPeriodEdit);
    for (int i = 0; i < kSyRows; ++i) {
        const size_t k = size_t(i);
        TsyRec& r = FsyArr[k];
        r.syTicName = InvEdit[k]->text();
        r.syTicPct = edGetDblFromSender(InvPctEdit[k]);
        r.syTicDol = GetInvestorInitInvDollars(FProp, r.syTicPct);
    }
    // Without this step the rows would exist only in FsyArr: the next fill would reload the old
    // lines over them, and ExecuteSyEdit would hand the caller the old investors.
    SyArrToSL(FProp.PropSLObj.SyndicationSL, FsyArr);
}

bool TcfSyEdFm::CheckSyPercentTotal() {
    MoveSyEditsToData();
    const double total = GetTotalPctOfInitInvestment(FsyArr, FProp.DR.sySponsorInitInvPct);
    // Percents such as 33.3 can't be held exactly in binary, so their sum may miss 100 by a tiny
    // remainder. Comparing to cents keeps such a remainder from raising the question.
    const double values[] = {total, 100};
    if (maAllSameToCents(values))
        return true;
    const QString text = QStringLiteral("The total percent of initial investment;is %1, but it should be %2.")
                             .arg(stDTPct1Nb(total), stDTPct1Nb(100));
    // Escape keeps the dialog open, as "Edit the data again" does.
    return viAskDlg(QStringLiteral("Percent Total"), text,
                    {QStringLiteral("Edit the data again"), QStringLiteral("Close this form")}, 1, viBeep) != 1;
}

// Enter presses the default button without moving the focus, so the box still being typed in has
// to be committed before the total is checked.
void TcfSyEdFm::OkBtnClick() {
    commitFocusedEdit(this);
    OKBtn->setFocus();
    if (CheckSyPercentTotal())
        accept();
}

// Answer 1 means save, and from there the path is the same as for OK, including the percent check,
// which can still keep the dialog open. With another answer the copy is dropped.
void TcfSyEdFm::CancelBtnClick() {
    if (fmAskSaveChanges(FDataChanged) != 1) {
        // Calls the base class by name, because this class's own reject leads back to
        // CancelBtnClick and would never end.
        QDialog::reject();
        return;
    }
    commitFocusedEdit(this);
    if (CheckSyPercentTotal())
        accept();
}

// Qt calls reject for Escape and for the window's close button, so both ask about unsaved changes
// just as Cancel does.
void TcfSyEdFm::reject() { CancelBtnClick(); }

void TcfSyEdFm::syAcqFeeComboClosePopup() {
    if (coRevertIfBlankItem(syAcqFeeCombo))
        return;
    // A new fee mode begins with a fee of 0.
    FDataChanged = FDataChanged || FInitialized;
    // A number kept from the old mode would change its meaning: a fee of 2 % would turn into 2
    // dollars.
    sySponsorAcqFeeEdit->clear();
    // Storing comes first, so that the fill finds the new mode in FProp and sets the box's typing
    // rules and the dollar label to match.
    MoveSyEditsToData();
    MoveSyDataToEdits();
}

// Writes sample text into the boxes and then takes the normal way through the data. Eight
// investors at 10 % and the sponsor's 20 % make 100 %, so the sample passes CheckSyPercentTotal.
void TcfSyEdFm::PopulateBtnClick() {
    FMovingDataToEdits = true;
    sySponsorNameEdit->setText(QStringLiteral("Sample Sponsor"));
    syAcqFeeCombo->setCurrentIndex(int(TsySponsorAcqFeeUse::syUsePctOfInitInvestment));
    sySponsorAcqFeeEdit->setText(QStringLiteral("2.0%"));
    sySponsorPctEdit->setText(QStringLiteral("20.0%"));
    sySponsorPctSplitEdit->setText(QStringLiteral("30.0%"));
    sySponsorMgtFeeEdit->setText(QStringLiteral("1.0%"));
    syInvPreferredReturnEdit->setText(QStringLiteral("8.0%"));
    syPayoutIntervalEdit->setText(QStringLiteral("3"));
    syHoldingPeriodEdit->setText(QStringLiteral("60"));
    for (int i = 0; i < kSyRows; ++i) {
        InvEdit[size_t(i)]->setText(QStringLiteral("Investor %1").arg(i + 1));
        InvPctEdit[size_t(i)]->setText(QStringLiteral("10.0%"));
    }
    FMovingDataToEdits = false;
    // Set by hand, because filling the boxes with setText does not emit textEdited and Cancel
    // would otherwise see no change to ask about.
    FDataChanged = true;
    MoveSyEditsToData();
    MoveSyDataToEdits();
}

// The copy is assigned before exec, since the first show already reads it. Unless the dialog is
// accepted, prop is left as it was.
bool ExecuteSyEdit(TProperty& prop) {
    viBusyOn();
    TcfSyEdFm fm;
    fm.FProp.Assign(prop);
    const bool confirmed = fm.exec() == QDialog::Accepted;
    if (confirmed)
        prop.Assign(fm.FProp);
    return confirmed;
}
