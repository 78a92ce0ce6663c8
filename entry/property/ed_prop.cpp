/*
 * Edits a property's address, description, type, analysis settings and notes on a private copy,
 * FEditedProp, which ExecuteEdProp copies back only when the dialog is accepted. loadProperty
 * comes first; the first show then fills the controls and sets FInitialized, and only after that
 * do changes count and panels follow the analysis type. Radio buttons report through radioToggled
 * to ShowPanelsByAnalType, with FBlockRBChange stopping the switches that code makes from starting
 * it again. OkBtnClick checks the address of an added property, then writes the controls into the
 * copy. Cancel, Escape and the close box share one path, which may lead back to OK.
 */
#include "entry/property/ed_prop.h"

#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/names.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/memo_helpers.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/keywords_people.h"
#include "database/prop_rows.h"
#include "database/schema_defs.h"
#include "entry/property/anal_type_change.h"
#include "entry/property/property_dialog_services.h"
#include "model/calendar.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr QSize DesignSize(620, 720);
constexpr int HelpAnalType = 302;
constexpr int HelpPerson = 204;
constexpr int HelpKeyword = 205;
constexpr int HelpRound = 1385;

// The text boxes: name, label, caption, help topic, typing filter and length.
struct PropBox {
    const char* edit;
    const char* label;
    const char* caption;
    int help;
    TEdMode mode;
    int maxLength;
};
// The order is shared with the boxes and labels arrays in the constructor, which are indexed by
// the same counter. A row added, removed or moved here needs the same change there, or a member
// ends up pointing at the wrong widget.
constexpr PropBox kBoxes[] = {
    {"AddressEdit", "AddressLbl", "Address", 102, edStr, 35}, {"CityEdit", "CityLbl", "City", 104, edStr, 20},
    {"StateEdit", "StateLbl", "State", 104, edCapAllChrs, 2}, {"ZipEdit", "ZipLbl", "Zip", 104, edIntNb, 5},
    {"DescEdit", "DescLbl", "Description", 15, edStr, 35},
};

// The analysis-type radio buttons; the last three are kept hidden.
struct AnalTypeRadio {
    const char* name;
    TcfAnalType type;
    bool hidden;
};
// A position in this table is also the position in FAnalTypeRBs, because the constructor appends
// the buttons in this order and analTypeRadio looks them up by index.
constexpr AnalTypeRadio kAnalTypeRadios[] = {
    {"PurchaseHoldRB", TcfAnalType::cfPurchase, false},
    {"DiscountedPurchaseRB", TcfAnalType::cfDiscount, false},
    {"FixFlipRB", TcfAnalType::cfFixFlip, false},
    {"QuickAnalysisRB", TcfAnalType::cfQuickAnalysis, false},
    {"ExistingPortfolioRB", TcfAnalType::cfPortfolio, false},
    {"RentBuyRB", TcfAnalType::cfRentVsBuy, true},
    {"RefinanceRB", TcfAnalType::cfRefinance, true},
    {"StayBuyRB", TcfAnalType::cfStayVsBuy, true},
};

// Texts that can stand in the person and keyword boxes to mean no choice. OkBtnClick compares
// against them exactly and stores the key 0.
const QString kNoPerson = QStringLiteral("Do not select anyone");
const QString kNoKeyword = QStringLiteral("Do not select any keyword");

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int help = 0) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fmArialFont(13));
    // Help topic 0 means none, and such a label gets no tag.
    if (help)
        fmSetTag(l, help);
    return l;
}

QFrame* makePanel(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

QRadioButton* makeRadio(QWidget* parent, const char* name, const QString& text) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setFont(fmArialFont(13));
    return r;
}

// A panel of a caption and a Yes / No pair.
QFrame* yesNoPanel(QWidget* parent, const char* panelName, const char* labelName, const QString& caption, int help,
                   const char* yesName, const char* noName, QRadioButton*& yes, QRadioButton*& no) {
    // Qt makes radio buttons with the same parent exclude one another, so the pair needs a panel
    // of its own. Placed directly on the dialog's panel, the after-tax and rounding pairs would
    // switch each other off.
    QFrame* panel = makePanel(parent, panelName);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(makeLabel(panel, QString::fromLatin1(labelName), caption, help));
    yes = makeRadio(panel, yesName, QStringLiteral("Yes"));
    no = makeRadio(panel, noName, QStringLiteral("No"));
    row->addWidget(yes);
    row->addWidget(no);
    row->addStretch(1);
    return panel;
}

}  // namespace

// False means no match was found, but also that there was no connection or that the table did not
// open, so a caller can't take it as proof that the address is free. Callers pass 0 as the key for
// a property being added.
bool AddressOfOtherPropExists(const QString& address, qint64 ownPr1ID) {
    if (!dbObj().MainConnectionIsActive())
        return false;
    DbRow row;
    if (!dbOpenSchemaTable(dbObj().main(), row, kPrTbl1Def))
        return false;
    return LocateAddressOfOtherProp(row, address, ownPr1ID);
}

TcfEdPropFm::TcfEdPropFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TcfEdPropFm"));
    setWindowTitle(QStringLiteral("Address and Description"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;

    // Address, city, state, postal code and description.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    frame.body->addLayout(grid);
    // Pointers to the members, so that the loop can fill them in. A null label entry marks a label
    // that the class keeps no pointer to.
    QLineEdit** boxes[] = {&AddressEdit, &CityEdit, &StateEdit, &ZipEdit, &DescEdit};
    QLabel** labels[] = {nullptr, &CityLbl, &StateLbl, &ZipLbl, nullptr};
    for (size_t i = 0; i < std::size(kBoxes); ++i) {
        const PropBox& b = kBoxes[i];
        QLabel* l = makeLabel(panel, QString::fromLatin1(b.label), QString::fromLatin1(b.caption), b.help);
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(b.edit));
        e->setFont(fmArialFont(13));
        EditModeBinding::attach(e, b.mode, b.maxLength);
        EditChangeMark::attach(this, FDataChanged);
        // This also fires when loadControls fills the box; markChanged ignores it until
        // FInitialized is set.
        connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
        grid->addWidget(l, int(i), 0);
        grid->addWidget(e, int(i), 1);
        *boxes[i] = e;
        if (labels[i])
            *labels[i] = l;
    }
    StateEdit->setMaximumWidth(50);
    ZipEdit->setMaximumWidth(80);
    // This has to follow the loop, which creates AddressEdit and attaches the binding that is
    // looked up here.
    EditModeBinding::of(AddressEdit)->setExitHandler([this] { return AddressEditExit(); });

    // Person and keyword.
    SearchPanel = makePanel(panel, "SearchPanel");
    auto* search = new QGridLayout(SearchPanel);
    search->setContentsMargins(0, 0, 0, 0);
    // The edit and button parameters are references, so the call sets the dialog's own members.
    const auto pickerRow = [&](int row, const char* labelName, const char* caption, int help, const char* editName,
                               const char* btnName, QLineEdit*& edit, QToolButton*& btn) {
        search->addWidget(makeLabel(SearchPanel, QString::fromLatin1(labelName), QString::fromLatin1(caption), help),
                          row, 0);
        edit = new QLineEdit(SearchPanel);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setFont(fmArialFont(13));
        // A name can't be typed, it comes from a picker. The event filter turns a click or a key
        // in the box into a call of that picker, the same one the button beside it opens.
        edit->setReadOnly(true);
        edit->installEventFilter(this);
        btn = new QToolButton(SearchPanel);
        btn->setObjectName(QString::fromLatin1(btnName));
        btn->setText(QStringLiteral("..."));
        search->addWidget(edit, row, 1);
        search->addWidget(btn, row, 2);
    };
    pickerRow(0, "PersonLbl", "Person", HelpPerson, "PersonEdit", "PersonBtn", PersonEdit, PersonBtn);
    pickerRow(1, "KeywordLbl", "Keyword", HelpKeyword, "KeywordEdit", "KeywordBtn", KeywordEdit, KeywordBtn);
    connect(PersonBtn, &QToolButton::clicked, this, &TcfEdPropFm::PersonEditClick);
    connect(KeywordBtn, &QToolButton::clicked, this, &TcfEdPropFm::KeywordEditClick);
    frame.body->addWidget(SearchPanel);

    // Property type.
    PropTypePanel = makePanel(panel, "PropTypePanel");
    auto* propType = new QHBoxLayout(PropTypePanel);
    propType->setContentsMargins(0, 0, 0, 0);
    SingleFamilyRB = makeRadio(PropTypePanel, "SingleFamilyRB", QStringLiteral("Single-family Home"));
    MultiFamilyRB = makeRadio(PropTypePanel, "MultiFamilyRB", QStringLiteral("Multi-family or Apt. Bldg."));
    MallRB = makeRadio(PropTypePanel, "MallRB", QStringLiteral("Mall or Office Bldg."));
    // These three share PropTypePanel as parent, which makes them one exclusive group, apart from
    // the analysis types in AnalTypeGB.
    for (QRadioButton* r : {SingleFamilyRB, MultiFamilyRB, MallRB}) {
        propType->addWidget(r);
        connect(r, &QRadioButton::toggled, this, &TcfEdPropFm::radioToggled);
    }
    frame.body->addWidget(PropTypePanel);

    // Analysis type.
    AnalTypeGB = new QGroupBox(panel);
    AnalTypeGB->setObjectName(QStringLiteral("AnalTypeGB"));
    auto* anal = new QVBoxLayout(AnalTypeGB);
    anal->addWidget(
        makeLabel(AnalTypeGB, QStringLiteral("AnalTypeLbl"), QStringLiteral("Analysis Type"), HelpAnalType));
    // Hidden types get a button too, so that a stored property of such a type can be shown and
    // read back: cfRentVsBuy checks RentBuyRB unseen, and GetAnalTypeFromGB finds it again.
    // Choosing a visible type clears it like the others.
    for (const AnalTypeRadio& a : kAnalTypeRadios) {
        QRadioButton* r = makeRadio(AnalTypeGB, a.name, GetAnalTypeStr(a.type));
        if (a.hidden)
            r->hide();
        anal->addWidget(r);
        connect(r, &QRadioButton::toggled, this, &TcfEdPropFm::radioToggled);
        FAnalTypeRBs << r;
    }
    frame.body->addWidget(AnalTypeGB);

    // After-tax data and rounding.
    AfterTaxPanel = yesNoPanel(panel, "AfterTaxPanel", "AfterTaxLbl", QStringLiteral("Use After-tax Data"), 0,
                               "UseAfterTaxRB", "NotUseAfterTaxRB", UseAfterTaxRB, NotUseAfterTaxRB);
    // The after-tax pair goes through radioToggled like the type buttons, while the rounding pair
    // below only marks the change, as the panels don't depend on it.
    connect(UseAfterTaxRB, &QRadioButton::toggled, this, &TcfEdPropFm::radioToggled);
    connect(NotUseAfterTaxRB, &QRadioButton::toggled, this, &TcfEdPropFm::radioToggled);
    RoundPanel = yesNoPanel(panel, "RoundPanel", "RoundLbl", QStringLiteral("Round to Nearest Dollar"), HelpRound,
                            "RoundDollarRB", "NotRoundDollarRB", RoundDollarRB, NotRoundDollarRB);
    for (QRadioButton* r : {RoundDollarRB, NotRoundDollarRB})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // A switch within a pair emits toggled twice, once for the button going off and once
            // for the one going on. Only the second is counted.
            if (on)
                markChanged();
        });
    frame.body->addWidget(AfterTaxPanel);
    frame.body->addWidget(RoundPanel);

    // The two notes.
    const auto memoPanel = [&](const char* panelName, const char* labelName, const QString& caption,
                               const char* memoName, QPlainTextEdit*& memo) {
        QFrame* p = makePanel(panel, panelName);
        auto* col = new QVBoxLayout(p);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(makeLabel(p, QString::fromLatin1(labelName), caption));
        memo = new QPlainTextEdit(p);
        memo->setObjectName(QString::fromLatin1(memoName));
        meSetStdFont(memo);
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });
        col->addWidget(memo);
        // Both notes have stretch 1, so they share the height left over by the rows above, and a
        // hidden one leaves its share to the other.
        frame.body->addWidget(p, 1);
        return p;
    };
    AmenitiesPanel = memoPanel("AmenitiesPanel", "AmenitiesLbl", QStringLiteral("Amenities and Features"),
                               "AmenitiesMemo", AmenitiesMemo);
    PrivatePanel =
        memoPanel("PrivatePanel", "PrivateLbl", QStringLiteral("Private Notes"), "PrivateNotesMemo", PrivateNotesMemo);

    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    CancelBtn =
        makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TcfEdPropFm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TcfEdPropFm::CancelBtnClick);
    addButtonRow(frame.body, {OKBtn, CancelBtn});

    fmSizeDialog(this, DesignSize);
}

TcfEdPropFm::~TcfEdPropFm() = default;

// Has to run before exec, as the first show reads the copy. FAdding is settled here from the
// incoming record, so an address typed later does not turn an addition into an edit.
void TcfEdPropFm::loadProperty(const TProperty& prop) {
    FEditedProp.Assign(prop);
    // A copy to a new address comes with its address emptied and the key of
    // the property it copies: it is added all the same.
    FAdding = prop.DR.prID1 == 0 || stBlank(prop.DR.cfAddress);
}

// Null for a type that has no row in the table, so a caller with a type from stored data has to
// check the result, as SetAnalTypeInGB does.
QRadioButton* TcfEdPropFm::analTypeRadio(TcfAnalType type) const {
    for (size_t i = 0; i < std::size(kAnalTypeRadios); ++i)
        if (kAnalTypeRadios[i].type == type)
            return FAnalTypeRBs.value(int(i));
    return nullptr;
}

// ---------------------------------------------------------------------------
// Radio groups

TcfAnalType TcfEdPropFm::GetAnalTypeFromGB() const {
    // The eight types listed all have a row in the table, so analTypeRadio can't give null here.
    // At most one button is checked, and the order of the list therefore doesn't affect the
    // result.
    for (TcfAnalType t :
         {TcfAnalType::cfPurchase, TcfAnalType::cfFixFlip, TcfAnalType::cfQuickAnalysis, TcfAnalType::cfDiscount,
          TcfAnalType::cfRentVsBuy, TcfAnalType::cfPortfolio, TcfAnalType::cfStayVsBuy, TcfAnalType::cfRefinance})
        if (analTypeRadio(t)->isChecked())
            return t;
    // Reached when no button is checked. The error is reported and cfPurchase returned, so the
    // caller still gets a valid type.
    viErrorMsg(QStringLiteral("TcfEdPropFm.GetAnalTypeFromGB"));
    return TcfAnalType::cfPurchase;
}

void TcfEdPropFm::SetAnalTypeInGB(TcfAnalType type) {
    QRadioButton* r = analTypeRadio(type);
    // A type without a button is reported and leaves the selection as it was.
    if (!r) {
        viErrorMsg(QStringLiteral("TcfEdPropFm.SetAnalTypeInGB, invalid cfAnalType"));
        return;
    }
    r->setChecked(true);
}

TcfPropType TcfEdPropFm::GetPropTypeFromGB() const {
    if (MallRB->isChecked())
        return TcfPropType::cfCommercial;
    if (SingleFamilyRB->isChecked())
        return TcfPropType::cfSingleFamily;
    if (MultiFamilyRB->isChecked())
        return TcfPropType::cfMultiFamily;
    viErrorMsg(QStringLiteral("TcfEdPropFm.GetPropTypeFromGB"));
    return TcfPropType::cfSingleFamily;
}

void TcfEdPropFm::SetPropTypeInGB(TcfPropType type) {
    // The obsolete residential type and unknown values are shown as single-family. OK reads the
    // button back, so such a property is then stored as cfSingleFamily with one unit.
    switch (type) {
    case TcfPropType::cfCommercial:
        MallRB->setChecked(true);
        break;
    case TcfPropType::cfMultiFamily:
        MultiFamilyRB->setChecked(true);
        break;
    case TcfPropType::cfSingleFamily:
    case TcfPropType::cfObsResidential:
    default:
        SingleFamilyRB->setChecked(true);
        break;
    }
}

// Arranges the panels for the checked analysis type. It does nothing while loadControls sets the
// buttons, as FInitialized is still false, nor when its own setChecked calls come back through
// radioToggled.
void TcfEdPropFm::ShowPanelsByAnalType() {
    if (!FInitialized || FBlockRBChange)
        return;
    const QList<QObject*> cityStateZip{CityLbl, CityEdit, StateLbl, StateEdit, ZipLbl, ZipEdit};
    // Everything is shown first and then hidden by type, so that going from a quick analysis back
    // to a purchase brings back the panels the former had hidden.
    fmShowArr(cityStateZip);
    fmShowArr({SearchPanel, PropTypePanel, AfterTaxPanel, RoundPanel, AmenitiesPanel, PrivatePanel});
    // The buttons themselves: a property of an obsolete type has none selected.
    const bool fixFlip = analTypeRadio(TcfAnalType::cfFixFlip)->isChecked();
    if (!fixFlip && !analTypeRadio(TcfAnalType::cfQuickAnalysis)->isChecked())
        return;
    // The setChecked calls below emit toggled, which would start this method again from inside
    // itself; the flag makes those calls return at once.
    FBlockRBChange = true;
    // Both types lose these four panels, and since the user can't reach the hidden choices, the
    // code sets them. Fix and flip keeps the amenities and the city line and uses after-tax data;
    // a quick analysis loses those too.
    fmHideArr({PropTypePanel, AfterTaxPanel, RoundPanel, PrivatePanel});
    if (fixFlip) {
        UseAfterTaxRB->setChecked(true);
    } else {
        fmHideArr({AmenitiesPanel});
        fmHideArr(cityStateZip);
        // Not "Yes": OK stores that the property hides taxes.
        NotUseAfterTaxRB->setChecked(true);
    }
    RoundDollarRB->setChecked(true);
    // Rounding goes into the copy at once, not only on OK as with the other choices.
    FEditedProp.DR.cfRoundDollars = true;
    FBlockRBChange = false;
}

// The button going off is ignored, so one click by the user marks and rearranges once.
void TcfEdPropFm::radioToggled(bool on) {
    if (!on)
        return;
    markChanged();
    ShowPanelsByAnalType();
}

// ---------------------------------------------------------------------------
// Showing

void TcfEdPropFm::loadControls() {
    const TcfDataRec& dr = FEditedProp.DR;
    AddressEdit->setText(dr.cfAddress);
    QString city;
    QString state;
    QString zip;
    // The record keeps city, state and postal code in one string. It is split here for the three
    // boxes and joined again in OkBtnClick.
    stSplitCityStateZip(dr.cfCSZ, city, state, zip);
    CityEdit->setText(city);
    StateEdit->setText(state);
    ZipEdit->setText(zip);
    DescEdit->setText(dr.cfPropDesc);
    // setText leaves the cursor at the end, which would scroll a long text out of view at its
    // start.
    for (QLineEdit* e : {AddressEdit, CityEdit, StateEdit, ZipEdit, DescEdit})
        e->setCursorPosition(0);
    SetPropTypeInGB(dr.cfPropType);
    SetAnalTypeInGB(dr.cfAnalType);
    (dr.cfAnalHidesTaxes ? NotUseAfterTaxRB : UseAfterTaxRB)->setChecked(true);
    (dr.cfRoundDollars ? RoundDollarRB : NotRoundDollarRB)->setChecked(true);
    // The record holds keys and the boxes show names; OkBtnClick looks the keys up again from the
    // names.
    PersonEdit->setText(GetPersonFromPeID(dr.cfPersonID));
    KeywordEdit->setText(GetKeywordFromKyID(dr.cfKeywordID));
    meSLToMemo(FEditedProp.PropSLObj.AmenitiesSL, AmenitiesMemo);
    meSLToMemo(FEditedProp.PropSLObj.PrivateNotesSL, PrivateNotesMemo);
}

void TcfEdPropFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show fills the controls, so a later one keeps what was typed.
    if (FShown)
        return;
    FShown = true;
    // The order counts: with FInitialized set before the fill, loading would mark the property as
    // changed. The panels come after it, because ShowPanelsByAnalType returns at once while it is
    // false.
    loadControls();
    FInitialized = true;
    ShowPanelsByAnalType();
    // A new or copied property starts in its empty address box. One that has an address starts on
    // OK.
    if (edBlank(AddressEdit))
        fmSetFocus(AddressEdit);
    else
        fmSetFocus(OKBtn);
    viBusyOff();
}

void TcfEdPropFm::markChanged() {
    if (FInitialized)
        FDataChanged = true;
}

// ---------------------------------------------------------------------------
// The address box and the pickers

bool TcfEdPropFm::AddressEditExit() {
    if (!FInitialized)
        return true;
    const QString t = AddressEdit->text().trimmed();
    // An unchanged address needs no lookup. An added property whose stored address is empty also
    // leaves here when the box is still empty, and OkBtnClick asks about that case.
    if (t == FEditedProp.DR.cfAddress)
        return true;
    // Here the user has emptied an address that was stored, so the stored one returns to the box.
    if (stBlank(t)) {
        viInfoNoBeep(QStringLiteral("The address can't be blank."));
        AddressEdit->setText(FEditedProp.DR.cfAddress);
        return true;
    }
    // Told once: leaving the box again for OK or Cancel goes on to their choices.
    if (t != m_toldDuplicate && AddressOfOtherPropExists(t, FAdding ? 0 : FEditedProp.DR.prID1)) {
        // The text is remembered rather than a mere flag, so a different duplicate is told as
        // well. Only the last one is kept: after A, then B, going back to A brings the message
        // again.
        m_toldDuplicate = t;
        viInfoNoBeep(QStringLiteral("The address \"%1\" already exists.").arg(t));
        // Back to the box once the focus change that ran this exit is over.
        QTimer::singleShot(0, AddressEdit, [this] { fmSetFocus(AddressEdit); });
    }
    return true;
}

void TcfEdPropFm::PersonEditClick() {
    // The picker gets a local copy that it may change. When it returns false, the box and the
    // change mark stay as they were.
    QString name = PersonEdit->text();
    if (!propertyDialogServices().editPerson(AddressEdit->text(), name))
        return;
    PersonEdit->setText(name);
    markChanged();
}

void TcfEdPropFm::KeywordEditClick() {
    QString name = KeywordEdit->text();
    if (!propertyDialogServices().editKeyword(AddressEdit->text(), name))
        return;
    KeywordEdit->setText(name);
    markChanged();
}

// Stands in for typing in the two read-only boxes. A left click counts on release, when the button
// is up again before the picker opens.
bool TcfEdPropFm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PersonEdit || watched == KeywordEdit) {
        bool open = false;
        if (event->type() == QEvent::MouseButtonRelease)
            open = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        else if (event->type() == QEvent::KeyPress) {
            // Any key opens the picker; Tab and Escape keep their own meaning.
            const int key = static_cast<QKeyEvent*>(event)->key();
            open = key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape;
        }
        if (open) {
            if (watched == PersonEdit)
                PersonEditClick();
            else
                KeywordEditClick();
            // The event stops here. Without this, Enter in a box would open the picker and then
            // also reach the dialog, where it presses the default OK button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// OK and Cancel

bool TcfEdPropFm::askAboutAddress(const QString& caption, const QString& message) {
    const int answer =
        DialogMac(caption, message, mtConfirmation,
                  {QStringLiteral("&Edit the Address"), QStringLiteral("Do &not add a property")}, 2, viNotBeep);
    if (answer == 1)
        fmSetFocus(AddressEdit);
    else
        closeCancelled();
    return false;
}

void TcfEdPropFm::OkBtnClick() {
    // Moving the focus makes the box being edited run its exit handling, including
    // AddressEditExit, before the controls are read.
    fmSetFocus(OKBtn);
    if (!commitFocusedEdit(this))
        return;
    TcfDataRec& dr = FEditedProp.DR;
    const QString address = AddressEdit->text().trimmed();
    // Only an added property is stopped for its address. An existing one has had a blank address
    // put back by AddressEditExit, and is told of a duplicate there but may keep it.
    if (FAdding) {
        if (stBlank(address)) {
            askAboutAddress(QStringLiteral("Blank Address"), QStringLiteral("The address is blank."));
            return;
        }
        // The key is 0 even for a copy that still carries the key of the property it came from, so
        // it is looked up as an addition.
        if (AddressOfOtherPropExists(address, 0)) {
            askAboutAddress(QStringLiteral("Duplicate Address"),
                            QStringLiteral("The address \"%1\" already exists.").arg(address));
            return;
        }
    }
    // From here on the controls go into the private copy. If the type change below is refused,
    // these fields stay written there, but the caller's property is still unchanged.
    dr.cfAddress = address;
    dr.cfCSZ = stJoin3Spaced(stSqueezeSpacesTrim(CityEdit->text()), stSqueezeSpacesTrim(StateEdit->text()),
                             stSqueezeSpacesTrim(ZipEdit->text()));
    dr.cfPropDesc = DescEdit->text().trimmed();
    dr.cfPropType = GetPropTypeFromGB();
    // Matches the Other Property Data dialog, which shows 1 unit for a single-family home and
    // locks the box.
    if (dr.cfPropType == TcfPropType::cfSingleFamily)
        dr.cfNumUnits = 1;

    // When the change of type is refused, the dialog stays open and the button of the type still
    // in the record is selected again. The flag holds back the panels during that switch, and one
    // explicit call then arranges them for the restored type.
    if (!ChangeAnalType(dr, GetAnalTypeFromGB())) {
        FBlockRBChange = true;
        SetAnalTypeInGB(dr.cfAnalType);
        FBlockRBChange = false;
        ShowPanelsByAnalType();
        return;
    }

    const QString person = PersonEdit->text();
    // An empty box or the "Do not select" text gives the key 0, and the name is looked up only
    // otherwise. The keyword below follows the same rule.
    dr.cfPersonID = person == kNoPerson || stBlank(person) ? 0 : GetPeIDFromPerson(person);
    const QString keyword = KeywordEdit->text();
    dr.cfKeywordID = keyword == kNoKeyword || stBlank(keyword) ? 0 : GetKyIDFromKeyword(keyword);
    // The record stores the opposite of the question: "Yes" to after-tax data gives false. A quick
    // analysis, where the code checks "No", therefore ends up with true.
    dr.cfAnalHidesTaxes = !UseAfterTaxRB->isChecked();
    dr.cfRoundDollars = RoundDollarRB->isChecked();
    meMemoToSL(FEditedProp.PropSLObj.AmenitiesSL, AmenitiesMemo);
    meMemoToSL(FEditedProp.PropSLObj.PrivateNotesSL, PrivateNotesMemo);
    accept();
}

void TcfEdPropFm::CancelBtnClick() {
    // With a blank address or no change there is no question, and the dialog closes at once, even
    // if other boxes were filled in.
    if (edBlank(AddressEdit) || !FDataChanged) {
        closeCancelled();
        return;
    }
    // Saving goes through OkBtnClick, so the address checks and the type change apply here too and
    // can leave the dialog open.
    if (fmAskSaveChanges(true) == 1) {
        OkBtnClick();
        return;
    }
    closeCancelled();
}

void TcfEdPropFm::reject() { CancelBtnClick(); }

// Goes straight to the base class. The override of reject calls CancelBtnClick, which ends here,
// so calling reject() would loop forever.
void TcfEdPropFm::closeCancelled() { QDialog::reject(); }

// The first showEvent ends the busy state begun here. On cancel neither prop nor the shared
// selection in TprVars changes.
bool ExecuteEdProp(TProperty& prop) {
    viBusyOn();
    TcfEdPropFm fm;
    fm.loadProperty(prop);
    if (fm.exec() != QDialog::Accepted)
        return false;
    prop.Assign(fm.editedProp());
    // Set from prop after the copy, so that the shared selection follows the analysis type the
    // property was saved with.
    TprVars.SelectedAnalType = prop.DR.cfAnalType;
    return true;
}
