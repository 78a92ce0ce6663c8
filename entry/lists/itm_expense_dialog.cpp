/*
 * Builds the tabbed dialog and runs its editing cycle over FProp, a copy of the caller's property.
 * The year tabs share one panel: LoadYear fills it from FProp, and MoveYear reads it back into the
 * year named by FExpItmTabYear. A change of tab, a list edit or a new year must therefore store
 * the panel before that year number or the shown texts change. FInitialized, FLoadingEdits and
 * FDeletingExpItmYear hold back the signal handlers while the panel does not match the current
 * year. ExecuteEdExp copies FProp back to the caller once the dialog is accepted.
 */
#include "entry/lists/itm_expense_dialog.h"

#include "entry/lists/itm_expense_panel.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/list_helpers.h"
#include "common/text/money_texts.h"
#include "entry/box_ranges.h"
#include "entry/entry_services.h"
#include "entry/lists/desc_amount_editor.h"
#include "entry/lists/itm_expense_years.h"
#include "entry/widget_pages.h"
#include "model/expense_month.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <functional>

namespace {

// A combo box that tells when its list opens.
class BasisCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onPopup;
    // The callback runs before the list opens, so it still sees the text that was selected before
    // the user picks another.
    void showPopup() override {
        if (onPopup)
            onPopup();
        QComboBox::showPopup();
    }
};

// The object name matters beyond lookup by style: ShowItmExpensesPanel finds the labels and boxes
// of this panel by name, so a renamed control is no longer filled.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fmArialFont(12));
    return l;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFont(fmArialFont(12));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(110);
    return e;
}

QString yearText(int year) { return QStringLiteral("Year %1").arg(year); }

}  // namespace

TcfEdExpFm::TcfEdExpFm(TcfUseMonthYear useMonthYear, const TProperty& prop, QWidget* parent)
    : QDialog(parent), FUseMonthYear(useMonthYear) {
    FProp.Assign(prop);
    setObjectName(QStringLiteral("TcfEdExpFm"));
    setWindowTitle(QStringLiteral("Itemized Annual Expenses"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;

    TabControl = new QTabBar(panel);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    // All the tabs are made once and later only hidden or shown, never removed, so tab index y - 1
    // stands for year y throughout.
    for (int y = 1; y <= ItemizedYearCount; ++y)
        TabControl->addTab(yearText(y));
    frame.body->addWidget(TabControl);

    ItmPanel = new QWidget(panel);
    ItmPanel->setObjectName(QStringLiteral("ItmPanel"));
    frame.body->addWidget(ItmPanel);
    buildPanel();

    AddYearBtn = makeDialogButton(panel, QStringLiteral("AddYearBtn"), QStringLiteral("    Add Another Year"));
    DeleteYearBtn = makeDialogButton(panel, QStringLiteral("DeleteYearBtn"), QString());
    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("     Cancel"));
    OKBtn->setDefault(true);
    addButtonRow(frame.body, {AddYearBtn, DeleteYearBtn, OKBtn, CancelBtn});

    ComboBoxTimer = new QTimer(this);
    ComboBoxTimer->setObjectName(QStringLiteral("ComboBoxTimer"));
    // The timer repeats by nature; ComboBoxTimerTimer stops it on entry, so each start gives one
    // call about 100 ms later.
    ComboBoxTimer->setInterval(100);

    connect(TabControl, &QTabBar::currentChanged, this, &TcfEdExpFm::TabChanged);
    connect(AddYearBtn, &QPushButton::clicked, this, &TcfEdExpFm::AddYearBtnClick);
    connect(DeleteYearBtn, &QPushButton::clicked, this, &TcfEdExpFm::DeleteYearBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TcfEdExpFm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TcfEdExpFm::CancelBtnClick);
    connect(ComboBoxTimer, &QTimer::timeout, this, &TcfEdExpFm::ComboBoxTimerTimer);

    FExpItmTabYear = 1;
    fmInitFormControls(this);
    fmSizeDialog(this, QSize(520, 470));
}

TcfEdExpFm::~TcfEdExpFm() = default;

void TcfEdExpFm::buildPanel() {
    auto* grid = new QGridLayout(ItmPanel);
    ExpItmExpGBLbl = makeLabel(ItmPanel, QStringLiteral("ExpItmExpGBLbl"), QString());
    ExpItmExpGBLbl->setFont(fmArialFont(15));
    grid->addWidget(ExpItmExpGBLbl, 0, 0, 1, 4, Qt::AlignHCenter);

    struct Row {
        const char* prefix;
        const char* caption;
        QComboBox** combo;
        QLineEdit** dol;
        QLineEdit** pct;
    };
    // The rows hold the addresses of the member pointers, so the loop both creates the controls
    // and sets members such as ExpTaxCombo. The prefix gives the object names: "ExpTax" yields
    // ExpTaxAsLbl, ExpTaxCombo, ExpTaxPctEdit, ExpTaxDolLbl and ExpTaxDolEdit.
    const Row rows[] = {
        {"ExpTax", "Taxes as", &ExpTaxCombo, &ExpTaxDolEdit, &ExpTaxPctEdit},
        {"ExpInsurance", "+ Insurance as", &ExpInsuranceCombo, &ExpInsuranceDolEdit, &ExpInsurancePctEdit},
        {"ExpMgtFee", "+ Management Fee as", &ExpMgtFeeCombo, &ExpMgtFeeDolEdit, &ExpMgtFeePctEdit},
    };
    int r = 1;
    for (const Row& row : rows) {
        const QString prefix = QLatin1String(row.prefix);
        grid->addWidget(makeLabel(ItmPanel, prefix + QStringLiteral("AsLbl"), QLatin1String(row.caption)), r, 0);
        auto* combo = new BasisCombo(ItmPanel);
        combo->setObjectName(prefix + QStringLiteral("Combo"));
        combo->setFont(fmArialFont(12));
        combo->setMinimumWidth(170);
        combo->onPopup = [this, combo] { BasisComboPopup(combo); };
        // The activated signal comes from a user's choice and not from code that sets the item, so
        // LoadYear can refill the combo without starting the change of basis.
        connect(combo, &QComboBox::activated, this, [this, combo] { BasisComboClosePopup(combo); });
        *row.combo = combo;
        grid->addWidget(combo, r, 1);
        *row.pct = makeEdit(ItmPanel, prefix + QStringLiteral("PctEdit"));
        grid->addWidget(*row.pct, r, 2);
        grid->addWidget(makeLabel(ItmPanel, prefix + QStringLiteral("DolLbl"), QStringLiteral("$")), r, 3);
        *row.dol = makeEdit(ItmPanel, prefix + QStringLiteral("DolEdit"));
        grid->addWidget(*row.dol, r, 4);
        ++r;
    }
    grid->addWidget(makeLabel(ItmPanel, QStringLiteral("ExpRepairMaintLbl"), QStringLiteral("+Maintenance and Repair")),
                    r, 0, 1, 2);
    ExpRepairMaintEdit = makeEdit(ItmPanel, QStringLiteral("ExpRepairMaintEdit"));
    grid->addWidget(ExpRepairMaintEdit, r++, 4);

    struct ListRow {
        const char* name;
        const char* caption;
        QLineEdit** box;
    };
    const ListRow lists[] = {{"ExpUtilitiesEdit", "+ Utilities", &ExpUtilitiesEdit},
                             {"ExpServicesEdit", "+ Services", &ExpServicesEdit},
                             {"ExpOtherExpensesEdit", "+ Other Expenses", &ExpOtherExpensesEdit}};
    for (const ListRow& l : lists) {
        // The label name is derived from the box name, ExpUtilitiesEdit giving ExpUtilitiesLbl,
        // and the help table below looks labels up by these names.
        grid->addWidget(makeLabel(ItmPanel,
                                  QString::fromLatin1(l.name).replace(QStringLiteral("Edit"), QStringLiteral("Lbl")),
                                  QLatin1String(l.caption)),
                        r, 0, 1, 2);
        QLineEdit* box = makeEdit(ItmPanel, QLatin1String(l.name));
        // These boxes show list totals, so they take no typing; the event filter turns a click or
        // a key into a call of EditList.
        box->setReadOnly(true);
        box->installEventFilter(this);
        auto* btn = new QPushButton(QStringLiteral("..."), ItmPanel);
        btn->setObjectName(QString::fromLatin1(l.name).replace(QStringLiteral("Edit"), QStringLiteral("Btn")));
        btn->setFixedWidth(28);
        connect(btn, &QPushButton::clicked, this, [this, box] { EditList(box); });
        *l.box = box;
        grid->addWidget(box, r, 4);
        grid->addWidget(btn, r++, 5);
    }
    ExpItmTotalDescLbl = makeLabel(ItmPanel, QStringLiteral("ExpItmTotalDescLbl"), QString());
    ExpItmTotalDataLbl = makeLabel(ItmPanel, QStringLiteral("ExpItmTotalDataLbl"), QString());
    ExpItmTotalDataLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(ExpItmTotalDescLbl, r, 0, 1, 2);
    grid->addWidget(ExpItmTotalDataLbl, r, 4);

    // A click on a row's label opens written help on that row.
    const std::pair<const char*, int> helpLabels[] = {
        {"ExpTaxAsLbl", 145},    {"ExpTaxDolLbl", 145},       {"ExpInsuranceAsLbl", 146}, {"ExpInsuranceDolLbl", 147},
        {"ExpMgtFeeAsLbl", 147}, {"ExpMgtFeeDolLbl", 145},    {"ExpRepairMaintLbl", 88},  {"ExpUtilitiesLbl", 89},
        {"ExpServicesLbl", 276}, {"ExpOtherExpensesLbl", 90}, {"ExpItmTotalDescLbl", 91}};
    for (const auto& [name, topic] : helpLabels) {
        if (auto* label = ItmPanel->findChild<QLabel*>(QLatin1String(name))) {
            fmSetTag(label, topic);  // a tagged label opens its help topic when clicked
        }
    }

    // The typing filters, the changed mark and the exits of the number boxes.
    const std::pair<QLineEdit*, TEdMode> boxes[] = {{ExpRepairMaintEdit, edDTC2Nb},  {ExpTaxDolEdit, edDTC2Nb},
                                                    {ExpInsuranceDolEdit, edDTC2Nb}, {ExpMgtFeeDolEdit, edDTC2Nb},
                                                    {ExpTaxPctEdit, edDTC1Nb},       {ExpInsurancePctEdit, edDTC1Nb},
                                                    {ExpMgtFeePctEdit, edDTC1Nb}};
    for (const auto& [box, mode] : boxes) {
        EditModeBinding* b = EditModeBinding::attach(box, mode, 14);
        EditChangeMark::attach(this, FDataChanged);
        // Qt sends textEdited for typing but not for setText, so filling the panel does not mark
        // the data as changed.
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (FInitialized && !FLoadingEdits)
                FDataChanged = true;
        });
        // Plain copies are needed because a lambda cannot portably capture structured bindings
        // before C++20.
        QLineEdit* edit = box;
        const TEdMode m = mode;
        connect(b, &EditModeBinding::exited, this, [this, edit, m] {
            if (FLoadingEdits || !FInitialized)
                return;
            // A percent a share of 0 to 100 %, an amount money: a number
            // outside is refused, the year shows what it holds again.
            const bool pct = edit->objectName().contains(QLatin1String("Pct"));
            // The callback words the limit in the style of the box, as a percent or as an amount;
            // an empty result means that the number is accepted.
            const QString refused =
                BoxKindRefusal(pct ? TBoxKind::Share : TBoxKind::Money, edit->text(),
                               [pct](double bound) { return pct ? stDTPctNbNumDec(1, bound) : stcfDTMNb(bound); });
            if (!refused.isEmpty()) {
                // The panel is refilled from FProp before the message appears, and BoxExit is
                // skipped, so the refused number never reaches FProp.
                LoadYear(FExpItmTabYear);
                viInfo(refused);
                return;
            }
            edFormatSender(edit, m);
            BoxExit();
        });
    }
}

// Searches from the highest year down for a visible tab. With tabs 1 to 3 shown, years 5 and 4 are
// passed over and the result is 3; year 1 counts without a check.
int TcfEdExpFm::shownYearCount() const {
    for (int y = ItemizedYearCount; y >= 2; --y)
        if (TabControl->isTabVisible(y - 1))
            return y;
    return 1;
}

void TcfEdExpFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again, and the flag keeps FormShow from
    // running twice and resetting the tabs.
    if (!FFormShown) {
        FFormShown = true;
        FormShow();
    }
}

// Prepares the copy for its first display. A year with a zero tax or management fee figure is
// switched to the percent basis, while the insurance basis stays as stored.
void TcfEdExpFm::FormShow() {
    for (int y = 1; y <= ItemizedYearCount; ++y) {
        TExpenseRecYear& r = FProp.ERA[y];
        if (r.cfTaxesPctDol == 0)
            r.cfUseTaxesPct = true;
        if (r.cfMgtFeePctDol == 0)
            r.cfUseMgtFeePct = true;
    }
    LoadYear(FExpItmTabYear);
    const int count = ExpenseYearTabCount(FProp.ERA);
    for (int y = 1; y <= ItemizedYearCount; ++y)
        TabControl->setTabVisible(y - 1, y <= count);
    UpdateDeleteBtn();
    LoadYear(FExpItmTabYear);
    // Set only after the panel and the tabs are ready. Until then TabChanged returns at once, so a
    // signal from hiding tabs cannot store texts from a panel that is still being set up.
    FInitialized = true;
    OKBtn->setFocus();
    // Ends the busy state that ExecuteEdExp began before it built the dialog.
    viBusyOff();
}

// Filling also brings the year's totals in FProp up to date. The flag makes the exit handler of a
// box ignore events in the meantime, so a half-filled panel is never read back.
void TcfEdExpFm::LoadYear(int year) {
    FLoadingEdits = true;
    ShowItmExpensesPanel(FProp, year, ItmPanel);
    FLoadingEdits = false;
}

// The target is FExpItmTabYear, not the selected tab, so this must run while the panel still shows
// that year.
void TcfEdExpFm::MoveYear() { StdMoveItmExpEditsToProp(FProp, FExpItmTabYear, ReadPageTexts(ItmPanel)); }

// Storing and then reloading lets the total and the dollars given by a percent follow the box just
// left.
void TcfEdExpFm::BoxExit() {
    MoveYear();
    LoadYear(FExpItmTabYear);
}

// The tab bar has already moved when this runs, but the panel and FExpItmTabYear still belong to
// the old year. Going from Year 1 to index 2 stores the boxes in year 1, sets the year to 3 and
// then fills the panel from year 3.
void TcfEdExpFm::TabChanged(int index) {
    if (!FInitialized || FDeletingExpItmYear)
        return;
    MoveYear();
    FExpItmTabYear = YearOfTabIndex(index);
    LoadYear(FExpItmTabYear);
    UpdateDeleteBtn();
}

// The button names the last year shown, not the selected one, because only the last can be
// deleted. It is hidden when Year 1 stands alone.
void TcfEdExpFm::UpdateDeleteBtn() {
    const int n = shownYearCount();
    DeleteYearBtn->setVisible(n > 1);
    if (n > 1)
        DeleteYearBtn->setText(QStringLiteral("     Delete Year %1").arg(n));
}

bool TcfEdExpFm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == ExpUtilitiesEdit || box == ExpServicesEdit || box == ExpOtherExpensesEdit)) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The editor is opened from the event loop, after this mouse press has been dealt
            // with, instead of running inside the press event.
            QTimer::singleShot(0, this, [this, box] { EditList(box); });
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Tab and Backtab pass through so that the keyboard can still move the focus across
            // these boxes; any other key opens the list.
            if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
                EditList(box);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The panel is stored first because the reload at the end would otherwise replace its texts with
// older values. The descriptions are passed as read-only for every year but the first. A false
// result from the list editor leaves the panel and the changed mark as they are.
void TcfEdExpFm::EditList(QLineEdit* box) {
    MoveYear();
    const bool descReadOnly = FExpItmTabYear != 1;
    bool ok = false;
    if (box == ExpUtilitiesEdit)
        ok = ExecuteEdUtilities(FUseMonthYear, FProp, FExpItmTabYear, descReadOnly);
    else if (box == ExpServicesEdit)
        ok = ExecuteEdServices(FUseMonthYear, FProp, FExpItmTabYear, descReadOnly);
    else if (box == ExpOtherExpensesEdit)
        ok = ExecuteEdOtherExpenses(FUseMonthYear, FProp, FExpItmTabYear, descReadOnly);
    if (!ok)
        return;
    FDataChanged = true;
    CalcItemizedExpenseYearTotals(FProp, FExpItmTabYear);
    LoadYear(FExpItmTabYear);
}

// Keeps the text from before the choice. ComboBoxTimerTimer compares the new text with it and
// passes it to the confirmation.
void TcfEdExpFm::BasisComboPopup(QComboBox* combo) {
    coSaveSelText(combo);
    FOrigComboText = combo->currentText();
}

// Notes which combo was used and leaves the work to the timer, so this signal handler returns
// before any question is asked. A choice reverted for being a blank item ends here.
void TcfEdExpFm::BasisComboClosePopup(QComboBox* combo) {
    if (coRevertIfBlankItem(combo))
        return;
    FComboBoxSender = combo;
    if (combo == ExpTaxCombo)
        FHandlingComboBoxCloseup = HandlingExpTaxComboClosePopup;
    else if (combo == ExpInsuranceCombo)
        FHandlingComboBoxCloseup = HandlingExpInsuranceComboClosePopup;
    else if (combo == ExpMgtFeeCombo)
        FHandlingComboBoxCloseup = HandlingExpMgtFeeComboClosePopup;
    else
        FHandlingComboBoxCloseup = HandlingNoComboClosePopup;
    ComboBoxTimer->start();
}

// Finishes a change of basis after the confirmation, using the combo and the kind noted by
// BasisComboClosePopup.
void TcfEdExpFm::ComboBoxTimerTimer() {
    // Stopped before anything else, since a question that runs its own event loop would let the
    // timer fire again.
    ComboBoxTimer->stop();
    QString description;
    QLineEdit* dol = nullptr;
    QLineEdit* pct = nullptr;
    switch (FHandlingComboBoxCloseup) {
    case HandlingExpTaxComboClosePopup:
        description = QStringLiteral("Taxes");
        dol = ExpTaxDolEdit;
        pct = ExpTaxPctEdit;
        break;
    case HandlingExpInsuranceComboClosePopup:
        description = QStringLiteral("Insurance");
        dol = ExpInsuranceDolEdit;
        pct = ExpInsurancePctEdit;
        break;
    case HandlingExpMgtFeeComboClosePopup:
        description = QStringLiteral("Management Fee");
        dol = ExpMgtFeeDolEdit;
        pct = ExpMgtFeePctEdit;
        break;
    default:
        viErrorMsg(QStringLiteral("TcfEdExpFm.ComboBoxTimerTimer, invalid FHandlingComboBoxCloseup"));
        return;
    }
    QComboBox* combo = FComboBoxSender;
    // Picking the item that was already selected changes nothing, so the figures are kept and no
    // question is asked.
    if (!combo || combo->currentText() == FOrigComboText || coOnChangeBlocked)
        return;
    coBlockOnChange();
    if (coConfirmChange(combo, description, FOrigComboText)) {
        FDataChanged = true;
        // Both boxes are emptied before MoveYear so that a figure is not carried over to the other
        // basis: 1.5 percent must not be read as 1.5 dollars.
        dol->clear();
        pct->clear();
        MoveYear();
        LoadYear(FExpItmTabYear);
        // LoadYear has just shown the box of the new basis and hidden the other, so visibility
        // tells which one should get the focus.
        if (dol->isVisible() && !dol->isReadOnly())
            dol->setFocus();
        else
            pct->setFocus();
    }
    coUnblockOnChange();
}

void TcfEdExpFm::AddYearBtnClick() {
    const int n = shownYearCount();
    if (n >= ItemizedYearCount) {
        viInfo(QStringLiteral("You can only add %1 years of itemized expenses.").arg(ItemizedYearCount));
        return;
    }
    const int answer = viAskDlg(QStringLiteral("Add a Year?"), QStringLiteral("Add a new year of annual expenses?"),
                                {QStringLiteral("Copy expenses for %1 into %2").arg(yearText(n), yearText(n + 1)),
                                 QStringLiteral("Add a blank %1").arg(yearText(n + 1)), QStringLiteral("&Cancel")},
                                3, viNotBeep);
    if (answer != 1 && answer != 2)
        return;
    // Edits still in the panel are stored first, so a copy of the shown year includes them.
    MoveYear();
    // A blank year needs no write: the tabs reach the last filled year when the dialog opens, and
    // a deleted year is blanked, so the year above the last tab is already blank.
    if (answer == 1)
        FProp.ERA[n + 1] = FProp.ERA[n];
    // Index n is the tab of year n + 1: with two years shown, index 2 is Year 3. Selecting it runs
    // TabChanged, which stores the old year and loads the new one.
    TabControl->setTabVisible(n, true);
    TabControl->setCurrentIndex(n);
    UpdateDeleteBtn();
    FDataChanged = true;
}

// Deletes the last shown year, and only while it is selected, so no gap opens between the tabs and
// no years need to be moved down.
void TcfEdExpFm::DeleteYearBtnClick() {
    const int n = shownYearCount();
    if (FExpItmTabYear != n) {
        viAssert(false, QStringLiteral("You must click Tab %1 before you can delete it.").arg(yearText(n)));
        return;
    }
    if (!viYesNo(QStringLiteral("Delete %1?").arg(yearText(FExpItmTabYear))))
        return;
    FProp.ERA[FExpItmTabYear] = BlankExpenseYear();
    // Selecting the first tab below sends currentChanged while the panel still holds the deleted
    // year. Without the flag, TabChanged would store those texts in year 1, since FExpItmTabYear
    // is already 1.
    FDeletingExpItmYear = true;
    // Kept apart because FExpItmTabYear is reset before the tab is hidden.
    const int deleted = FExpItmTabYear;
    FExpItmTabYear = 1;
    TabControl->setCurrentIndex(0);
    TabControl->setTabVisible(deleted - 1, false);
    LoadYear(1);
    UpdateDeleteBtn();
    FDataChanged = true;
    FDeletingExpItmYear = false;
}

bool TcfEdExpFm::YearsAreValid() {
    if (ExpenseYearsAreValid(FProp.ERA))
        return true;
    viInfo(QString::fromLatin1(kLowerYearsBlankMsg));
    return false;
}

// Moving to the first tab makes TabChanged store the year on view and load year 1, and MoveYear
// then stores year 1. If Year 1 was selected already no signal comes, and MoveYear does the
// storing alone. When the years are refused the dialog stays open on Year 1.
void TcfEdExpFm::OKBtnClick() {
    commitFocusedEdit(this);
    TabControl->setCurrentIndex(0);
    OKBtn->setFocus();
    MoveYear();
    if (YearsAreValid())
        accept();
}

void TcfEdExpFm::CancelBtnClick() {
    commitFocusedEdit(this);
    // Answer 1 keeps the changes under the same check as OK; any other answer closes the dialog
    // and drops the copy.
    if (fmAskSaveChanges(FDataChanged) != 1) {
        reject();
        return;
    }
    MoveYear();
    if (YearsAreValid())
        accept();
}

bool ExecuteEdExp(TcfUseMonthYear useMonthYear, TProperty& prop) {
    viBusyOn();
    TcfEdExpFm fm(useMonthYear, prop, QApplication::activeWindow());
    if (fm.exec() != QDialog::Accepted)
        return false;
    prop.Assign(fm.prop());
    return true;
}
