/*
 * Builds a dialog of number boxes from one table, kBoxes, which also drives reading the settings,
 * checking each box on exit, copying into a property and writing the settings back. A box takes
 * its stored or default text when the dialog is built, and its exit handler then either accepts a
 * new text or brings back the last good one. OK first commits the box being edited, then copies
 * the values into the property being added, if there is one, and accepts. Accepting and rejecting
 * both end in done, which writes the settings.
 */
#include "entry/property/ed_deflt.h"

#include "common/files/user_settings.h"
#include "common/message_helpers.h"
#include "common/services.h"
#include "common/text/number_texts.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "entry/box_ranges.h"
#include "model/property.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>
#include <memory>
#include <utility>

namespace {

constexpr QSize DesignSize(470, 560);
constexpr int HelpDefaults = 514;

// Picks the group box a table entry is placed in; Other is the fallback when the constructor maps
// it.
enum class DefltGroup { Tax, Escalator, CostToSell, Other };

// One box: name, label, caption, help topic, default text, typing filter and
// length, exit format (edStr: none), group, and what it sets in a property.
struct TDefltBox {
    // Becomes the object name of the edit, which box() and rangeOf() search by, so a renamed entry
    // must be renamed in rangeOf() as well.
    const char* edit;
    const char* label;
    const char* caption;
    int help;
    const char* defaultText;  // nullptr: not stored in the settings file
    // The filter while typing and the exit format are separate: the federal gains rate types under
    // edDTC0Nb but is formatted with edDTC2Nb on leaving.
    TEdMode typing;
    int maxLength;
    TEdMode exit;  // edStr: no exit format
    DefltGroup group;
    // The fields of the property being added that the box sets.
    void (*copy)(TProperty& prop, double value);
};

// In the order the boxes are read and written, then the NPV rate.
const TDefltBox kBoxes[] = {
    {"FurnDeprecEdit", "FurnDeprecLbl", "Personal Prop. Cost Recovery Years", 169, "5", edDTC0Nb, 10, edStr,
     DefltGroup::Tax, [](TProperty& p, double v) { p.DR.cfPersonalCostRecoveryYrs = v; }},
    {"BldDeprecEdit", "BldDeprecLbl", "Improvements Cost Recovery Years", 168, "27.5", edDTC0Nb, 10, edStr,
     DefltGroup::Tax, [](TProperty& p, double v) { p.DR.cfImprovCostRecoveryYrs = v; }},
    {"InvestorTaxRateEdit", "InvestorTaxRateLbl", "Investor's Marginal Tax Rate %", 166, "28", edDTC2Nb, 14, edDTC2Nb,
     DefltGroup::Tax, [](TProperty& p, double v) { p.DR.cfInvestorTaxPct = v; }},
    {"RentEscalatorEdit", "RentEscalatorLbl", "Gross Sched Income %", 174, "2", edDTC2Nb, 14, edDTC1Nb,
     DefltGroup::Escalator,
     [](TProperty& p, double v) {
         // One box feeds two fields here, as do the expense and other income escalators, so both
         // start from the same rate.
         p.IR.cfEstRentEscPct = v;
         p.IR.cfUnitMixHighestMonthNumGsiEscalator = v;
     }},
    {"ExpenseEscalatorEdit", "ExpenseEscalatorLbl", "Expenses %", 216, "2", edDTC2Nb, 14, edDTC1Nb,
     DefltGroup::Escalator,
     [](TProperty& p, double v) {
         p.ER.cfEstExpenseEscPct = v;
         p.ER.cfItmExpenseEscPct = v;
     }},
    {"OIncomeEscalatorEdit", "OIncomeEscalatorLbl", "Other Income %", 294, "2", edDTC2Nb, 14, edDTC1Nb,
     DefltGroup::Escalator,
     [](TProperty& p, double v) {
         p.IR.cfEstOIncomeEscPct = v;
         p.IR.cfItmOIncomeEscPct = v;
     }},
    {"FedCapGainTaxRateEdit", "FedCapGainTaxRateLbl", "Federal Capital Gains Tax Rate %", 438, "15", edDTC0Nb, 10,
     edDTC2Nb, DefltGroup::Tax, [](TProperty& p, double v) { p.DR.cfFederalCapGainsTaxRate = v; }},
    {"StateCapGainTaxRateEdit", "StateCapGainTaxRateLbl", "State Capital Gains Tax Rate %", 439, "0", edDTC0Nb, 10,
     edDTC2Nb, DefltGroup::Tax, [](TProperty& p, double v) { p.DR.cfStateCapGainsTaxRate = v; }},
    {"CostRecTaxRateEdit", "CostRecTaxRateLbl", "Cost Recovery Recapture Tax Rate %", 440, "25", edDTC0Nb, 10, edDTC2Nb,
     DefltGroup::Tax, [](TProperty& p, double v) { p.DR.cfCostRecRecaptureRate = v; }},
    {"CostToSellPctEdit", "CostToSellPctLbl", "Cost to Sell %", 167, "7.00", edDTC2Nb, 14, edDTC2Nb,
     DefltGroup::CostToSell, [](TProperty& p, double v) { p.DR.cfCostToSellPct = v; }},
    {"BankCDPctEdit", "BankCDPctLbl", "Bank CD Rate %", 170, "2", edDTC2Nb, 14, edDTC1Nb, DefltGroup::Other,
     [](TProperty& p, double v) { p.DR.cfBankCDPct = v; }},
    {"MutualFundPctEdit", "MutualFundPctLbl", "Mutual Fund %", 171, "5", edDTC2Nb, 14, edDTC1Nb, DefltGroup::Other,
     [](TProperty& p, double v) { p.DR.cfMutualFundPct = v; }},
    {"AppreciationEdit", "AppreciationLbl", "Property Appreciation %", 174, "5", edDTC2Nb, 14, edDTC1Nb,
     DefltGroup::Escalator,
     [](TProperty& p, double v) {
         // The choice of method is set along with the value, so that cfFutureValue1 goes in as an
         // appreciation rate.
         p.DR.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
         p.FV.cfFutureValue1 = v;
     }},
    {"NpvDiscountRateEdit", "NpvDiscountRateLbl", "NPV Discount Rate %", 408, nullptr, edDTC2Nb, 14, edDTC1Nb,
     DefltGroup::Other, [](TProperty& p, double v) { p.DR.cfNpvDiscountRate = v; }},
};

const QString kNpvOpeningText = QStringLiteral("10");

// What a box may hold: periods in years, tax rates and the cost to sell
// shares of 0 to 100 %, escalators, appreciation and rates of return rates of
// -100 to 100 %.
TBoxRange rangeOf(const QString& edit) {
    // Boxes are matched by name and whatever is not listed falls through to Rate, so a new years
    // or share box must be added to these lists or it would accept negative numbers.
    for (const char* name : {"FurnDeprecEdit", "BldDeprecEdit"})
        if (edit == QLatin1String(name))
            return BoxKindRange(TBoxKind::Years);
    for (const char* name : {"InvestorTaxRateEdit", "FedCapGainTaxRateEdit", "StateCapGainTaxRateEdit",
                             "CostRecTaxRateEdit", "CostToSellPctEdit"})
        if (edit == QLatin1String(name))
            return BoxKindRange(TBoxKind::Share);
    return BoxKindRange(TBoxKind::Rate);
}

// The exit of a box: a text that is no number shows "???" (the exit routine
// tells the user); a number out of the box's range is refused with a message
// and the last good text comes back. False keeps the dialog open.
bool defltBoxExit(QLineEdit* e, TEdMode exit, QString& goodText) {
    // Kept from before the formatting, which may rewrite the box; both the restore below and the
    // refusal message need the user's own text.
    const QString typed = e->text();
    // A box without an exit format still goes through edDTC2Nb, purely to test that it holds a
    // number; its typed text, such as 27.5, is then put back.
    if (typed.trimmed() == edBadDateText || !edFormatSender(e, exit == edStr ? edDTC2Nb : exit))
        return false;
    if (exit == edStr)
        e->setText(typed);  // no format of its own: the text stays as typed
    const TBoxRange range = rangeOf(e->objectName());
    const double x = edGetDblFromSender(e);
    if (!BoxRangeHolds(range, x)) {
        // The good text is back in the box before the message opens, while the message still
        // quotes what was typed.
        e->setText(goodText);
        viInfo(BoxRangeText(typed, x, range, [](double bound) { return stDblToStrCommas1(bound); }));
        return false;
    }
    // Taken after the formatting, so a later refusal restores the text as the box last showed it.
    goodText = e->text();
    return true;
}

}  // namespace

QString DefltBoxDefaultText(const QString& edit) {
    // A table entry with a null default is still a known box and gets the NPV opening text; only a
    // name missing from the table gives an empty result.
    for (const TDefltBox& b : kBoxes)
        if (edit == QLatin1String(b.edit))
            return b.defaultText ? QString::fromLatin1(b.defaultText) : kNpvOpeningText;
    return QString();
}

// The pointer alone decides the mode: with a property OK copies into it, with null only the
// settings are edited.
TcfEdDefltFm::TcfEdDefltFm(TProperty* prop, QWidget* parent)
    : QDialog(parent), FProp(prop), FAddingProp(prop != nullptr) {
    setObjectName(QStringLiteral("TcfEdDefltFm"));
    setWindowTitle(QStringLiteral("Defaults"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;

    const auto group = [&](const char* name, const QString& title) {
        auto* gb = new QGroupBox(title, panel);
        gb->setObjectName(QString::fromLatin1(name));
        gb->setFont(fmArialFont(13));
        auto* grid = new QGridLayout(gb);
        // The label column takes the spare width, which keeps the fixed-width boxes lined up at
        // the right.
        grid->setColumnStretch(0, 1);
        frame.body->addWidget(gb);
        return gb;
    };
    TaxGB = group("TaxGB", QStringLiteral(" Tax Assumptions "));
    EscalatorGB = group("EscalatorGB", QStringLiteral("  Annual Escalators "));
    CostToSellGB = group("CostToSellGB", QStringLiteral(" Cost to Sell Property "));
    OtherGB = group("OtherGB", QStringLiteral(" Other Assumptions "));

    // Collects the widgets in table order for the tab chain. Since the table mixes the groups, Tab
    // goes from the other income escalator back to the capital gains rates in the tax group.
    QList<QWidget*> order;
    for (const TDefltBox& b : kBoxes) {
        QGroupBox* gb = b.group == DefltGroup::Tax          ? TaxGB
                        : b.group == DefltGroup::Escalator  ? EscalatorGB
                        : b.group == DefltGroup::CostToSell ? CostToSellGB
                                                            : OtherGB;
        auto* grid = static_cast<QGridLayout*>(gb->layout());
        auto* l = new QLabel(QString::fromLatin1(b.caption), gb);
        l->setObjectName(QString::fromLatin1(b.label));
        l->setTextFormat(Qt::PlainText);
        l->setFont(fmArialFont(13));
        fmSetTag(l, b.help);
        auto* e = new QLineEdit(gb);
        e->setObjectName(QString::fromLatin1(b.edit));
        e->setFont(fmArialFont(13));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(90);
        EditModeBinding* binding = EditModeBinding::attach(e, b.typing, b.maxLength);
        // Read once before anything is added, so that label and box share a row. An empty grid
        // already counts one row, so the first pair lands in row 1 and the next in row 2.
        const int row = grid->rowCount();
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        // Boxes with a null default are skipped, so no settings entry is ever read for them.
        if (b.defaultText)
            usReadCtrlText(settingsSection(), e, QString::fromLatin1(b.defaultText));
        // Held through a shared pointer because the handler outlives this loop pass; each accepted
        // exit updates the text that the next refusal restores.
        auto goodText = std::make_shared<QString>(e->text());
        const TEdMode exit = b.exit;
        binding->setExitHandler([e, exit, goodText] { return defltBoxExit(e, exit, *goodText); });
        order << e;
    }
    NpvDiscountRateEdit = box(QStringLiteral("NpvDiscountRateEdit"));
    NpvDiscountRateEdit->setText(kNpvOpeningText);

    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    HelpBtn = makeDialogButton(panel, QStringLiteral("HelpBtn"), QStringLiteral("&Help"), QStringLiteral("Help"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TcfEdDefltFm::OkBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TcfEdDefltFm::HelpBtnClick);
    addButtonRow(frame.body, {OKBtn, HelpBtn});
    order << OKBtn << HelpBtn;
    // Starts at 1 because each step links a widget to the one before it.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    fmSizeDialog(this, DesignSize);
    OKBtn->setFocus();
}

TcfEdDefltFm::~TcfEdDefltFm() {
    // No exit runs while the dialog is taken down.
    for (const TDefltBox& b : kBoxes)
        if (EditModeBinding* binding = EditModeBinding::of(box(QString::fromLatin1(b.edit))))
            binding->setExitHandler({});
}

QLineEdit* TcfEdDefltFm::box(const QString& name) const { return findChild<QLineEdit*>(name); }

void TcfEdDefltFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the focus, the tax group and the busy state are
    // handled on the first showing only.
    if (FShown)
        return;
    FShown = true;
    fmSetFocus(OKBtn);
    // Hiding the group does not take its boxes out of use: OK still copies their values into the
    // property and closing still stores them.
    if (FAddingProp && FProp)
        TaxGB->setVisible(!FProp->DR.cfAnalHidesTaxes);
    // Ends the busy state that the two Execute functions switch on before building the dialog.
    viBusyOff();
}

void TcfEdDefltFm::OkBtnClick() {
    // Taking the focus off the box being edited comes first, so that its text is checked before
    // any value is read.
    fmSetFocus(OKBtn);
    if (!commitFocusedEdit(this))
        return;
    if (!FOk)
        return;
    // A box left with a text that is no number: back to it.
    for (const TDefltBox& b : kBoxes)
        if (QLineEdit* e = box(QString::fromLatin1(b.edit)); e->text().trimmed() == edBadDateText) {
            fmSetFocus(e);
            return;
        }
    // Reached only when no box shows the bad-number text, so the copy does not read from such a
    // box. It runs before accept, which goes on to write the settings.
    if (FAddingProp && FProp)
        copyIntoProp();
    accept();
}

void TcfEdDefltFm::copyIntoProp() {
    // Covers the whole table, including the NPV rate that the settings do not keep.
    for (const TDefltBox& b : kBoxes)
        b.copy(*FProp, edGetDblFromSender(box(QString::fromLatin1(b.edit))));
}

void TcfEdDefltFm::HelpBtnClick() { ShowHelpNum(HelpDefaults); }

// Overridden here because QDialog sends both accept and reject through done. Leaving by the close
// box therefore stores the boxes but does not touch the property being added.
void TcfEdDefltFm::done(int result) {
    // A box showing the bad-number text is passed over, so its earlier entry in the settings
    // stays.
    for (const TDefltBox& b : kBoxes)
        if (b.defaultText && box(QString::fromLatin1(b.edit))->text().trimmed() != edBadDateText)
            usWriteCtrlText(settingsSection(), box(QString::fromLatin1(b.edit)));
    QDialog::done(result);
}

void ExecuteEdDeflt() {
    viBusyOn();
    TcfEdDefltFm fm;
    fm.exec();
}

bool ExecuteEdDefltForProp(TProperty& prop) {
    // Goes on before the dialog is built, since the building reads the settings; the first showing
    // switches it off.
    viBusyOn();
    TcfEdDefltFm fm(&prop);
    return fm.exec() == QDialog::Accepted;
}
