/*
 * Edits building facts through a table of boxes: a row of kBoxes ties a line edit to a member of
 * TcfDataRec, and the constructor, loadData and moveData walk that table. The dialog works on
 * FProp, and ExecuteEdOther copies it back to the caller's property only after acceptance. The
 * first show fills the controls, so loadProperty has to come before exec. From then on numberExit
 * checks a number, stores it and refreshes the ratios, while FLoadingData keeps those refills from
 * counting as typing. OK and a saving Cancel both finish with moveData and followOccupancy.
 */
#include "entry/property/ed_other.h"

#include "common/forms/message_questions.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "entry/page_movers.h"
#include "model/unit_mix_slots.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr QSize DesignSize(480, 520);
constexpr int HelpTitle = 496;

// How a box shows its field.
enum class OtherShow {
    Text,         // as stored
    Year,         // whole number without commas, blank for 0
    Percent1,     // percent with one decimal and "%", blank for 0
    Whole,        // whole number with commas, blank for 0
    WholeRounded  // the same, rounded
};

// One box, in the dialog's tab order.
struct OtherBox {
    const char* edit;
    const char* label;
    const char* caption;
    int help;
    OtherShow show;
    TEdMode typing;
    int maxLength;
    double TcfDataRec::*number;  // nullptr for a text box
    QString TcfDataRec::*text;
};

// Exactly one of number and text is set in a row, and that decides the alignment, the exit handler
// and how loadData and moveData treat the box. Row order gives both the grid rows and the tab
// order. YearBuiltEdit, OccupancyEdit and NumUnitsEdit are also used as literals further down, so
// a rename has to cover both places.
const OtherBox kBoxes[] = {
    {"YearBuiltEdit", "YearBuiltLbl", "Year Built", 36, OtherShow::Year, edIntNb, 10, &TcfDataRec::cfYearBuilt,
     nullptr},
    {"OccupancyEdit", "OccupancyLbl", "Occupancy", 37, OtherShow::Percent1, edDTPct1, 10, &TcfDataRec::cfOccupancy,
     nullptr},
    {"ZoningEdit", "ZoningLbl", "Zoning", 44, OtherShow::Text, edStr, 20, nullptr, &TcfDataRec::cfZoning},
    {"LandAreaEdit", "LandAreaLbl", "Land Area", 45, OtherShow::Text, edStr, 20, nullptr, &TcfDataRec::cfLandArea},
    {"RoofEdit", "RoofLbl", "Roof", 46, OtherShow::Text, edStr, 20, nullptr, &TcfDataRec::cfRoof},
    {"BuildingsEdit", "BuildingsLbl", "# Buildings", 40, OtherShow::Whole, edDTC0Nb, 14, &TcfDataRec::cfBuildings,
     nullptr},
    {"StoriesEdit", "StoriesLbl", "# Stories", 41, OtherShow::Whole, edDTC0Nb, 14, &TcfDataRec::cfStories, nullptr},
    {"NumUnitsEdit", "NumUnitsLbl", "# Units", 141, OtherShow::WholeRounded, edDTC0Nb, 14, &TcfDataRec::cfNumUnits,
     nullptr},
    {"SqFtEdit", "SqFtLbl", "Rentable Sq Ft", 140, OtherShow::WholeRounded, edDTC0Nb, 14, &TcfDataRec::cfSqFt, nullptr},
    {"ParkingEdit", "ParkingLbl", "Parking Spaces", 42, OtherShow::Whole, edDTC0Nb, 14, &TcfDataRec::cfParking,
     nullptr},
    {"GasMetersEdit", "GasMetersLbl", "# Gas Meters", 38, OtherShow::Whole, edDTC0Nb, 14, &TcfDataRec::cfGasMeters,
     nullptr},
    {"ElectricMetersEdit", "ElectricMetersLbl", "# Elec. Meters", 39, OtherShow::Whole, edDTC0Nb, 14,
     &TcfDataRec::cfElectricMeters, nullptr},
};

// loadData calls this only for rows with a number pointer, so Text just ends in an empty string.
// Year and WholeRounded round before formatting, while Whole leaves the value to the formatter.
QString shownText(OtherShow show, double v) {
    switch (show) {
    case OtherShow::Year:
        return stDblToStr0BlankZero(maRound(v));
    case OtherShow::Percent1:
        return edFormatDblKeepingDecimals(edDTPct1, v);
    case OtherShow::Whole:
        return edFormatDblByEdMode(edDTC0, v);
    case OtherShow::WholeRounded:
        return edFormatDblByEdMode(edDTC0, maRound(v));
    case OtherShow::Text:
        break;
    }
    return QString();
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int help) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fmArialFont(13));
    fmSetTag(l, help);
    return l;
}

}  // namespace

TcfEdOtherFm::TcfEdOtherFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TcfEdOtherFm"));
    setWindowTitle(QStringLiteral("Other Property Data"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;
    QFont titleFont = fmArialFont(15);
    titleFont.setBold(true);
    QLabel* title = makeLabel(panel, QStringLiteral("TitleLbl"), QStringLiteral("Other Property Data"), HelpTitle);
    title->setFont(titleFont);
    frame.body->addWidget(title);
    frame.body->addWidget(makeLabel(panel, QStringLiteral("OtherDataLbl"), QStringLiteral("Other Data"), HelpTitle));

    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    frame.body->addLayout(grid);
    int row = 0;
    QList<QWidget*> order;
    for (const OtherBox& b : kBoxes) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(b.edit));
        e->setFont(fmArialFont(13));
        e->setFixedWidth(140);
        if (b.number)
            e->setAlignment(Qt::AlignRight);
        EditModeBinding* binding = EditModeBinding::attach(e, b.typing, b.maxLength);
        EditChangeMark::attach(this, FDataChanged);
        // setText in loadData emits textChanged too, so only changes made outside a load count as
        // the user's.
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!FLoadingData)
                FDataChanged = true;
        });
        if (b.number) {
            // The mode picks the branch numberExit takes. It is captured by value together with
            // the edit, because the handler runs long after this pass of the loop has ended.
            const TEdMode exit = b.show == OtherShow::Percent1 ? edDTPct1 : edDTC0;
            connect(binding, &EditModeBinding::exited, this, [this, e, exit] { numberExit(e, exit); });
        }
        grid->addWidget(makeLabel(panel, QString::fromLatin1(b.label), QString::fromLatin1(b.caption), b.help), row, 0);
        grid->addWidget(e, row, 1);
        order << e;
        ++row;
    }
    // Adds a caption and a framed value label below the boxes, going on with the same row counter.
    // The value stays blank until loadData works out the ratio.
    const auto ratioRow = [&](const char* captionName, const char* caption, int help, const char* valueName) {
        grid->addWidget(makeLabel(panel, QString::fromLatin1(captionName), QString::fromLatin1(caption), help), row, 0);
        QLabel* value = makeLabel(panel, QString::fromLatin1(valueName), QString(), 0);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::StyledPanel);
        value->setFixedWidth(140);
        grid->addWidget(value, row, 1);
        ++row;
        return value;
    };
    PricePerUnitLbl = ratioRow("PricePerUnitDescLbl", "Price / Unit", 27, "PricePerUnitLbl");
    PricePerSqFtLbl = ratioRow("PricePerSqFtDescLbl", "Price / Sq Ft", 28, "PricePerSqFtLbl");
    ParkingPerUnitLbl = ratioRow("ParkingPerUnitDescLbl", "Parking per Unit", 43, "ParkingPerUnitLbl");

    frame.body->addStretch(1);
    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    CancelBtn =
        makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TcfEdOtherFm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TcfEdOtherFm::CancelBtnClick);
    addButtonRow(frame.body, {OKBtn, CancelBtn});
    order << OKBtn << CancelBtn;
    // setTabOrder links two widgets at a time, so the chain is built pair by pair, from the first
    // box through to Cancel.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    fmSizeDialog(this, DesignSize);
}

TcfEdOtherFm::~TcfEdOtherFm() = default;

void TcfEdOtherFm::loadProperty(const TProperty& prop) { FProp.Assign(prop); }

// Looks a box up by its object name and gives null when no line edit in the dialog has that name.
QLineEdit* TcfEdOtherFm::box(const QString& name) const { return findChild<QLineEdit*>(name); }

void TcfEdOtherFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog that is hidden and shown again must not be refilled, which would wipe out what was
    // typed.
    if (FShown)
        return;
    FShown = true;
    loadData();
    fmSetFocus(OKBtn);
    viBusyOff();
}

// Fills the controls from FProp and overwrites whatever was not yet moved into it, so an accepted
// value needs moveData first. FLoadingData stays set to the end, so that setText neither marks a
// change nor lets numberExit run.
void TcfEdOtherFm::loadData() {
    FLoadingData = true;
    const TcfDataRec& dr = FProp.DR;
    const bool singleFamily = dr.cfPropType == TcfPropType::cfSingleFamily;
    for (const OtherBox& b : kBoxes) {
        QLineEdit* e = box(QString::fromLatin1(b.edit));
        if (b.number)
            e->setText(shownText(b.show, dr.*b.number));
        else
            e->setText(dr.*b.text);
        e->setCursorPosition(0);
    }
    // The occupancy is 100 less the first month's vacancy: typed here it sets
    // the estimated vacancy; itemized income has it from its unit mix.
    box(QStringLiteral("OccupancyEdit"))->setEnabled(!FProp.IR.cfUseItemizedIncome);
    QLineEdit* units = box(QStringLiteral("NumUnitsEdit"));
    // A single-family home shows 1 in a locked box whatever is stored; the next moveData reads
    // that 1 back into cfNumUnits.
    if (singleFamily)
        units->setText(QStringLiteral("1"));
    units->setEnabled(!singleFamily);

    // The ratios use the stored number of units, also for a single-family home.
    RoundDollarsScope rounding(dr.cfRoundDollars);
    // For example, a price of 400,000 with 4 units and 5,000 square feet gives 100,000 per unit
    // and 80 per square foot, and 6 parking spaces give 1.5 per unit.
    const double price = GetMarketPriceOrCurrentValueDblFromDR(dr);
    PricePerUnitLbl->setText(stcfDTMNb(maSafeDiv(price, dr.cfNumUnits)));
    PricePerSqFtLbl->setText(stcfDTMNb(maSafeDiv(price, dr.cfSqFt)));
    ParkingPerUnitLbl->setText(stDblToStrCommas1(maSafeDiv(dr.cfParking, dr.cfNumUnits)));
    FLoadingData = false;
}

// The reverse of loadData. It writes only to the private copy, so it can run on leaving a box
// without touching the caller's property.
void TcfEdOtherFm::moveData() {
    TcfDataRec& dr = FProp.DR;
    for (const OtherBox& b : kBoxes) {
        const QLineEdit* e = box(QString::fromLatin1(b.edit));
        if (b.number)
            dr.*b.number = edGetDblFromSender(e);
        else
            dr.*b.text = e->text();
    }
}

void TcfEdOtherFm::numberExit(QLineEdit* edit, TEdMode exitMode) {
    if (FLoadingData)
        return;
    if (edPctModes(exitMode)) {
        // A share of the building: the decimals typed, within 0 to 100 %.
        const QString typed = edit->text().trimmed();
        if (!edFormatSenderKeepingDecimals(edit, exitMode))
            return;
        if (const QString refused = BoxRangeMessage(edit->objectName(), typed, edDTPct1Nb); !refused.isEmpty()) {
            loadData();  // the stored value back in the box, then the message
            viInfo(refused);
            return;
        }
    } else {
        // A count, an area or a year a building can have.
        const QString typed = edit->text().trimmed();
        // The range check uses the same typing mode the table gives the box: edIntNb for the year,
        // edDTC0Nb for the other whole numbers.
        const TEdMode mode = edit->objectName() == QLatin1String("YearBuiltEdit") ? edIntNb : edDTC0Nb;
        if (const QString refused = BoxRangeMessage(edit->objectName(), typed, mode); !refused.isEmpty()) {
            loadData();  // the stored value back in the box, then the message
            viInfo(refused);
            return;
        }
        edFormatSender(edit, exitMode);
    }
    // Storing comes first, so that the refill shows the new value and works the ratios out from
    // it. The refill also gives a year its plain form again, without the commas of edDTC0.
    moveData();
    loadData();
}

void TcfEdOtherFm::OkBtnClick() {
    // Enter in a box presses the default button without moving the focus. Taking the focus here
    // makes the box finish its exit handling before its value is read.
    fmSetFocus(OKBtn);
    if (!commitFocusedEdit(this))
        return;
    if (!FOk)
        return;
    // Text boxes have no exit handler, so text typed last reaches the copy here. followOccupancy
    // compares the stored occupancy and therefore has to come after this.
    moveData();
    followOccupancy();
    accept();
}

// With a first-month vacancy of 5, an occupancy of 96.5 differs from 95 and the estimate becomes
// 3.5. An occupancy of 95 matches, and the stored estimate stays as it was.
void TcfEdOtherFm::followOccupancy() {
    // One figure: the estimated vacancy is 100 less the occupancy typed.
    if (!FProp.IR.cfUseItemizedIncome && !maSameValue(FProp.DR.cfOccupancy, 100 - GetVacancyPctMonth1(FProp)))
        FProp.IR.cfEstVacancyPct = 100 - FProp.DR.cfOccupancy;
}

void TcfEdOtherFm::CancelBtnClick() {
    // Answer 1 means save, and the dialog then closes as accepted, so ExecuteEdOther copies the
    // result back. Other answers drop the private copy.
    if (fmAskSaveChanges(FDataChanged) == 1) {
        moveData();
        followOccupancy();
        accept();
        return;
    }
    closeCancelled();
}

void TcfEdOtherFm::reject() { CancelBtnClick(); }

// Calls the base class by name: the override of reject leads to CancelBtnClick, which comes here,
// so a plain reject() would recurse without end.
void TcfEdOtherFm::closeCancelled() { QDialog::reject(); }

// The busy state set here is ended by the first showEvent. A cancelled dialog leaves prop
// untouched, because the edits live in the dialog's own copy.
bool ExecuteEdOther(TProperty& prop) {
    viBusyOn();
    TcfEdOtherFm fm;
    fm.loadProperty(prop);
    if (fm.exec() != QDialog::Accepted)
        return false;
    prop.Assign(fm.editedProp());
    return true;
}
