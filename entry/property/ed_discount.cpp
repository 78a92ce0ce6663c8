/*
 * Works out a discounted purchase from a market price, a discount in dollars or percent and a
 * discounted price, on the dialog's own copy of the record, FDR. The table kBoxes ties each box to
 * a record field and to a figure, so loops over it move values between the three. Leaving a box or
 * pressing Calculate reads the boxes, solves, stores the result in FDR and fills the boxes again.
 * The caller's record changes only when the dialog is accepted with a change, and the loans may
 * then follow the new price.
 */
#include "entry/property/ed_discount.h"

#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/number_texts.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "entry/box_ranges.h"
#include "model/mortgage_amounts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr QSize DesignSize(430, 330);

// One box: its name, its label and help topic, the figure it holds.
struct DiscountBoxSpec {
    const char* edit;
    const char* label;
    const char* caption;
    const char* unit;  // a caption after the box, or nullptr
    int help;
    TDiscountBox box;
    // A pointer to the record's member, so one loop can load or store the figures without naming
    // each field.
    double TcfDataRec::*field;
};

const DiscountBoxSpec kBoxes[] = {
    {"MarketPriceEdit", "MarketPriceLbl", "Market Price $", nullptr, 686, TDiscountBox::MarketPrice,
     &TcfDataRec::cfMarketPrice},
    {"DiscountDollarEdit", "DiscountDollarLbl", "- Discount $", nullptr, 687, TDiscountBox::DiscountDollars,
     &TcfDataRec::cfDiscountDollars},
    {"DiscountPctEdit", "DiscountPctLbl", "Percent", "%", 688, TDiscountBox::DiscountPct, &TcfDataRec::cfDiscountPct},
    {"DiscountPriceEdit", "DiscountPriceLbl", "= Discounted Purchase Price $", nullptr, 689,
     TDiscountBox::DiscountPrice, &TcfDataRec::cfAcquirePrice},
};

// Returns a reference, so the same function serves reading and writing. None shares the discounted
// price's figure, which means a reference comes back for every value of the enum.
double& figureOf(TDiscountFigures& f, TDiscountBox box) {
    switch (box) {
    case TDiscountBox::MarketPrice:
        return f.MarketPrice;
    case TDiscountBox::DiscountDollars:
        return f.DiscountDollars;
    case TDiscountBox::DiscountPct:
        return f.DiscountPct;
    case TDiscountBox::DiscountPrice:
    case TDiscountBox::None:
        break;
    }
    return f.DiscountPrice;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int help = 0) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fmArialFont(13));
    if (help)
        fmSetTag(l, help);
    return l;
}

}  // namespace

TedDiscountFm::TedDiscountFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TedDiscountFm"));
    setWindowTitle(QStringLiteral("Discount Calculator"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;

    auto* gb = new QGroupBox(QStringLiteral(" Discount Calculator "), panel);
    gb->setObjectName(QStringLiteral("DiscountGB"));
    gb->setFont(fmArialFont(13));
    auto* grid = new QGridLayout(gb);
    frame.body->addWidget(gb);
    grid->addWidget(
        makeLabel(gb, QStringLiteral("Instruction1Lbl"), QStringLiteral("1. Fill in one price and any other value.")),
        0, 0, 1, 3);
    grid->addWidget(
        makeLabel(gb, QStringLiteral("Instruction2Lbl"), QStringLiteral("2. Click the \"Calculate\" button.")), 1, 0, 1,
        3);
    // Must stay in the order of kBoxes: the loop stores the box made from entry i through pointer
    // i.
    QLineEdit** edits[] = {&MarketPriceEdit, &DiscountDollarEdit, &DiscountPctEdit, &DiscountPriceEdit};
    int row = 2;
    QList<QWidget*> order;
    for (size_t i = 0; i < std::size(kBoxes); ++i) {
        const DiscountBoxSpec& s = kBoxes[i];
        auto* e = new QLineEdit(gb);
        e->setObjectName(QString::fromLatin1(s.edit));
        e->setFont(fmArialFont(13));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(130);
        EditModeBinding* binding = EditModeBinding::attach(e, edDTC2, 14);
        EditChangeMark::attach(this, FDataChanged);
        // Text set by the program also fires this signal. The two flags keep the first filling and
        // later refills from counting as changes made by the user.
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (FInitialized && !FLoading)
                FDataChanged = true;
        });
        const TDiscountBox box = s.box;
        const double TcfDataRec::*field = s.field;
        // Runs when a box is left. A refused number never reaches Calculate, so the figures in FDR
        // stay as they were.
        connect(binding, &EditModeBinding::exited, this, [this, e, box, field] {
            // The discount a share of the price, the rest amounts: a number
            // outside is refused, the box shows what the property holds.
            const TBoxKind kind = box == TDiscountBox::DiscountPct ? TBoxKind::Share : TBoxKind::Money;
            const QString refused =
                BoxKindRefusal(kind, e->text(), [](double bound) { return stDblToStrCommas2(bound); });
            if (!refused.isEmpty()) {
                // The earlier state is saved and put back, not simply set to false, so a load
                // already under way would stay marked as one.
                const bool loading = FLoading;
                FLoading = true;  // the stored value back is no change
                e->setText(stDblToStrCommas2BlankZero(FDR.*field));
                FLoading = loading;
                viInfo(refused);
                return;
            }
            edFormatSender(e, edDTC2);
            // Each accepted exit solves at once, so the other boxes can fill in before the
            // Calculate button is pressed.
            Calculate();
        });
        grid->addWidget(makeLabel(gb, QString::fromLatin1(s.label), QString::fromLatin1(s.caption), s.help), row, 0);
        grid->addWidget(e, row, 1);
        // Only the percent box has a unit; its label gets the main label's name plus "2", which
        // keeps the object names distinct.
        if (s.unit)
            grid->addWidget(
                makeLabel(gb, QString::fromLatin1(s.label) + QStringLiteral("2"), QString::fromLatin1(s.unit), s.help),
                row, 2);
        *edits[i] = e;
        order << e;
        ++row;
    }
    ClearBtn = makeDialogButton(gb, QStringLiteral("ClearBtn"), QStringLiteral("Clear all edits"));
    CalculateBtn = makeDialogButton(gb, QStringLiteral("CalculateBtn"), QStringLiteral("Calculate "));
    auto* calcRow = new QHBoxLayout;
    calcRow->addStretch(1);
    calcRow->addWidget(ClearBtn);
    calcRow->addWidget(CalculateBtn);
    grid->addLayout(calcRow, row, 0, 1, 3);
    connect(ClearBtn, &QPushButton::clicked, this, &TedDiscountFm::ClearBtnClick);
    connect(CalculateBtn, &QPushButton::clicked, this, &TedDiscountFm::CalculateBtnClick);

    frame.body->addStretch(1);
    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    CancelBtn =
        makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TedDiscountFm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TedDiscountFm::CancelBtnClick);
    addButtonRow(frame.body, {OKBtn, CancelBtn});
    order << ClearBtn << CalculateBtn << OKBtn << CancelBtn;
    // Links the boxes, the two calculator buttons and the two closing buttons into one tab chain,
    // in the order they were collected.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    fmSizeDialog(this, DesignSize);
}

TedDiscountFm::~TedDiscountFm() = default;

// Null comes back for None, which has no table entry. The loops here use the result unchecked
// because they pass only boxes taken from the table.
QLineEdit* TedDiscountFm::editOf(TDiscountBox box) const {
    for (const DiscountBoxSpec& s : kBoxes)
        if (s.box == box)
            return findChild<QLineEdit*>(QString::fromLatin1(s.edit));
    return nullptr;
}

void TedDiscountFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FInitialized)
        return;
    // The boxes are filled here and not in the constructor because the record is loaded after
    // construction. FInitialized follows the filling, so opening the dialog marks no change.
    fillBoxes();
    FInitialized = true;
    fmSetFocus(OKBtn);
    viBusyOff();
}

void TedDiscountFm::fillBoxes() {
    FLoading = true;
    for (const DiscountBoxSpec& s : kBoxes) {
        QLineEdit* e = editOf(s.box);
        // A figure of zero shows as an empty box.
        e->setText(stDblToStrCommas2BlankZero(FDR.*s.field));
        e->setCursorPosition(0);
    }
    FLoading = false;
}

TDiscountFigures TedDiscountFm::readBoxes() const {
    TDiscountFigures f;
    // The box for the discounted price carries cfAcquirePrice, so the record's purchase price
    // takes part as one of the four figures.
    for (const DiscountBoxSpec& s : kBoxes)
        figureOf(f, s.box) = edGetDblFromSender(editOf(s.box));
    return f;
}

void TedDiscountFm::storeFigures(const TDiscountFigures& f) {
    // figureOf needs a figure set it may modify, so the constant argument is copied first.
    TDiscountFigures copy = f;
    for (const DiscountBoxSpec& s : kBoxes)
        FDR.*s.field = figureOf(copy, s.box);
}

void TedDiscountFm::Calculate() {
    TDiscountFigures f = readBoxes();
    // Both failures return before anything is stored, leaving the boxes as typed. Too few values
    // is no error: it stays silent and the figures go on to be stored.
    switch (discountSolve(f)) {
    case TDiscountResult::NoPrice:
        viErrorMsg(QStringLiteral("You did not fill in a price"));
        return;
    case TDiscountResult::NoMarketPrice:
        viInfo(QStringLiteral("The market price can't be calculated from these values."));
        return;
    case TDiscountResult::Solved:
    case TDiscountResult::TooFew:
        break;
    }
    // Needed for the comparison below: fillBoxes sets FLoading, so the text signal does not report
    // computed figures as a change.
    const TcfDataRec before = FDR;
    storeFigures(f);
    fillBoxes();
    // A computed figure is a change the caller takes.
    if (FInitialized &&
        (FDR.cfMarketPrice != before.cfMarketPrice || FDR.cfDiscountDollars != before.cfDiscountDollars ||
         FDR.cfDiscountPct != before.cfDiscountPct || FDR.cfAcquirePrice != before.cfAcquirePrice))
        FDataChanged = true;
}

void TedDiscountFm::ClearBtnClick() {
    if (!viYesNoNoBeep(QStringLiteral("Clear all edits")))
        return;
    // FLoading is off here, so emptying a box that held text counts as a change and Cancel will
    // offer to save it.
    for (const DiscountBoxSpec& s : kBoxes)
        editOf(s.box)->clear();
    // Brings FDR in line with the emptied boxes, so a later refusal does not bring back a cleared
    // figure.
    storeFigures(readBoxes());
    fmSetFocus(OKBtn);
}

void TedDiscountFm::OkBtnClick() {
    // Moving the focus makes the box being edited run its exit, and with it the range check and
    // the calculation, before the boxes are read.
    fmSetFocus(OKBtn);
    if (!commitFocusedEdit(this))
        return;
    if (!FOk)
        return;
    storeFigures(readBoxes());
    accept();
}

void TedDiscountFm::CancelBtnClick() {
    // Answer 1 keeps the changes and closes just as OK does; any other answer closes without them.
    if (fmAskSaveChanges(FDataChanged) == 1) {
        storeFigures(readBoxes());
        accept();
        return;
    }
    closeCancelled();
}

// Escape and the close box arrive here, so they ask the same question as the Cancel button.
void TedDiscountFm::reject() { CancelBtnClick(); }

// Calls the base class directly; going through this class's own reject would lead back to
// CancelBtnClick and ask again without end.
void TedDiscountFm::closeCancelled() { QDialog::reject(); }

bool ExecuteEdDiscount(TcfDataRec& dr) {
    viBusyOn();
    TedDiscountFm fm;
    fm.loadRecord(dr);
    // An accepted dialog in which nothing changed also returns false, so the caller sees no change
    // to take.
    if (fm.exec() != QDialog::Accepted || !fm.dataChanged())
        return false;
    // A separate copy, so that dr still holds the old price for the loan update. With the price
    // going from 250,000 to 230,000, the loans are moved from the first figure to the second.
    TcfDataRec taken = fm.record();
    // The discounted price is the price the loans are set on: they follow it
    // from the old one here, as the price is taken (the page then shows it
    // as stored and moves nothing more).
    if (taken.cfAnalType == TcfAnalType::cfDiscount || taken.cfAnalType == TcfAnalType::cfFixFlip)
        UpdateMtgsForNewPrice(taken, dr.cfAcquirePrice, taken.cfAcquirePrice);
    // Assigned last, once the old price in dr is no longer needed.
    dr = taken;
    return true;
}
