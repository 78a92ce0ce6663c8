/*
 * Builds the quick analysis page and moves its data both ways between the boxes and the property.
 * ShowQuickAnalysisTab opens it: blank boxes, a row for mortgage 1 if it has none, then inputs and
 * results. A change runs UpdateQuickAnalysis, whose order matters: the boxes go into the property,
 * ShowQuickInputs recalculates and shows the inputs again, and ShowQuickResults shows the figures
 * of that calculation. m_shown, m_shownID and m_typed remember what was shown, for which property
 * and what was typed since, which decides what may move back. Window services come through m_host,
 * whose callbacks may be unset.
 */
#include "analysis/quick/quick_page.h"

#include "analysis/core/quick_rules.h"
#include "common/services.h"
#include "common/ui/edit_binding.h"
#include "common/ui/form_helpers.h"
#include "database/db_row.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/sqlite_db.h"
#include "database/write_failure.h"
#include "analysis/core/page_texts.h"
#include "entry/widget_pages.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qn = quick_names;

namespace {

// FLoadingEdits set while the page writes its own controls.
class LoadingEditsScope {
public:
    // Remembers the flag's value first, so scopes may nest: the end of an inner one puts back
    // true, not false. With a null flag the scope does nothing.
    explicit LoadingEditsScope(bool* flag) : m_flag(flag), m_saved(flag ? *flag : false) {
        if (m_flag)
            *m_flag = true;
    }
    ~LoadingEditsScope() {
        if (m_flag)
            *m_flag = m_saved;
    }
    // A copy would put the old value back a second time, perhaps while another scope still needs
    // the flag set.
    LoadingEditsScope(const LoadingEditsScope&) = delete;
    LoadingEditsScope& operator=(const LoadingEditsScope&) = delete;

private:
    bool* m_flag;
    bool m_saved;
};

QLabel* valueLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(90);
    return l;
}

QLabel* valueLabelRight(QWidget* parent, const QString& name) {
    QLabel* l = valueLabel(parent, name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* editBox(QWidget* parent, const QString& name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMaximumWidth(130);
    return e;
}

QLabel* captionLabel(QWidget* parent, const QString& text, const QString& name = QString()) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

void addRow(QGridLayout* grid, const QString& caption, QWidget* field) {
    // Read once: adding the caption raises the count, and a second call would put the field one
    // row lower. An empty grid already counts one row, so the first pair lands in row 1.
    const int r = grid->rowCount();
    QWidget* parent = grid->parentWidget();
    grid->addWidget(captionLabel(parent, caption), r, 0);
    grid->addWidget(field, r, 1);
}

// A frame control taken into the page: out of the row that held it with its
// side label, which goes; the label keeps its text on the page.
void takeInto(QGridLayout* grid, QWidget* control, const QString& caption, const QString& captionName) {
    // Without the control the whole row is left out, its caption included.
    if (!control)
        return;
    // Taken before setParent, after which the old row could no longer be reached from the control.
    QWidget* oldRow = control->parentWidget();
    QWidget* parent = grid->parentWidget();
    control->setParent(parent);
    const int r = grid->rowCount();
    grid->addWidget(captionLabel(parent, caption, captionName), r, 0);
    grid->addWidget(control, r, 1);
    // setParent hides a widget, so it has to be shown again.
    control->show();
    // Only a row without an object name counts as a mere holder; a named one may be looked up by
    // its name and stays.
    if (!oldRow || !oldRow->objectName().isEmpty())
        return;
    // The old row goes, with its labels, once nothing but labels is left directly in it. One other
    // widget, such as a second box, keeps it.
    bool onlyLabels = true;
    for (QWidget* w : oldRow->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        onlyLabels = onlyLabels && qobject_cast<QLabel*>(w);
    if (onlyLabels)
        delete oldRow;
}

}  // namespace

// The combo and the year box may each be null. Those given are taken into the group boxes by
// takeInto and from then on are deleted with them, as Qt parents delete their children.
QuickPage::QuickPage(QWidget* parent, QComboBox* mtgCombo, QSpinBox* spinbox)
    : QWidget(parent), m_mtgCombo(mtgCombo), m_spinbox(spinbox) {
    setObjectName(QStringLiteral("QuickPage"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);

    auto* propBox = new QGroupBox(QStringLiteral("Address, Description, Property Type"), this);
    propBox->setObjectName(QStringLiteral("QuickPropertyGB"));
    auto* pg = new QGridLayout(propBox);
    addRow(pg, QStringLiteral("Address"), valueLabel(propBox, qn::AddressLbl));
    addRow(pg, QStringLiteral("Description"), valueLabel(propBox, qn::DescLbl));
    addRow(pg, QStringLiteral("Type"), valueLabel(propBox, qn::TypeLbl));
    auto* editBtn = new QPushButton(QStringLiteral("Edit"), propBox);
    editBtn->setObjectName(qn::EditBtn);
    // Keeps Enter in an edit box from pressing the button when the page stands in a dialog.
    editBtn->setAutoDefault(false);
    pg->addWidget(editBtn, 0, 2);
    auto* helpBtn = new QPushButton(QStringLiteral("Help"), propBox);
    helpBtn->setObjectName(qn::HelpBtn);
    helpBtn->setAutoDefault(false);
    connect(helpBtn, &QPushButton::clicked, this, [] { ShowHelpNum(QuickHelpTopic); });
    pg->addWidget(helpBtn, 1, 2);
    pg->setColumnStretch(1, 1);
    root->addWidget(propBox);

    auto* columns = new QHBoxLayout;
    root->addLayout(columns);

    auto* inputs = new QGroupBox(QStringLiteral("Other Property Data"), this);
    inputs->setObjectName(QStringLiteral("QuickInputsGB"));
    auto* ig = new QGridLayout(inputs);
    addRow(ig, QStringLiteral("Purchase Price"), editBox(inputs, qn::PriceEdit, 14));
    addRow(ig, QStringLiteral("# Units"), editBox(inputs, qn::NumUnitsEdit, 4));
    m_rentCombo = new QComboBox(inputs);
    m_rentCombo->setObjectName(qn::RentCombo);
    {
        // Laid out by hand because the combo takes the place of the caption, which addRow would
        // make as a label.
        const int r = ig->rowCount();
        ig->addWidget(m_rentCombo, r, 0);
        ig->addWidget(editBox(inputs, qn::GSIEdit, 14), r, 1);
    }
    addRow(ig, QStringLiteral("Vacancy Loss (% of Rent)"), editBox(inputs, qn::VacancyEdit, 5));
    addRow(ig, QStringLiteral("Expenses (% of Rent)"), editBox(inputs, qn::ExpensesEdit, 5));
    addRow(ig, QStringLiteral("Annual Appreciation Rate"), editBox(inputs, qn::AppreciationEdit, 5));
    addRow(ig, QStringLiteral("Down Pmt (% of Price)"), editBox(inputs, qn::DownPmtPctEdit, 5));
    addRow(ig, QStringLiteral("Interest Rate"), editBox(inputs, qn::InterestEdit, 6));
    addRow(ig, QStringLiteral("Amortization Period"), editBox(inputs, qn::AmortPeriodEdit, 14));
    takeInto(ig, m_mtgCombo, QStringLiteral("Loan Type"), QString());
    {
        const int r = ig->rowCount();
        m_monthsLbl = captionLabel(inputs, QStringLiteral("Interest-only Months"), qn::InterestOnlyMonthsLbl);
        m_monthsEdit = editBox(inputs, qn::InterestOnlyMonthsEdit, 14);
        ig->addWidget(m_monthsLbl, r, 0);
        ig->addWidget(m_monthsEdit, r, 1);
    }
    addRow(ig, QStringLiteral("Loan Amount"), valueLabel(inputs, qn::LoanAmountLbl));
    addRow(ig, QStringLiteral("Monthly Debt Service"), valueLabel(inputs, qn::PILbl));
    ig->setRowStretch(ig->rowCount(), 1);
    columns->addWidget(inputs);

    auto* results = new QGroupBox(QStringLiteral("Before Tax Indicators"), this);
    results->setObjectName(QStringLiteral("QuickResultsGB"));
    auto* rg = new QGridLayout(results);
    takeInto(rg, m_spinbox, QStringLiteral("Year"), QStringLiteral("QuickYearLbl"));
    rg->addWidget(captionLabel(results, QStringLiteral("Annual Dollars")), rg->rowCount(), 1, Qt::AlignRight);
    addRow(rg, QStringLiteral("Gross Scheduled Income"), valueLabelRight(results, qn::GSIDollarsLbl));
    addRow(rg, QStringLiteral("Vacancy Loss"), valueLabelRight(results, qn::VacancyDollarsLbl));
    addRow(rg, QStringLiteral("Expenses"), valueLabelRight(results, qn::ExpensesDollarsLbl));
    addRow(rg, QStringLiteral("Cash Flow"), valueLabelRight(results, qn::CashFlowLbl));
    addRow(rg, QStringLiteral("Cash on Cash"), valueLabelRight(results, qn::CashOnCashLbl));
    addRow(rg, QStringLiteral("Cap Rate"), valueLabelRight(results, qn::CapRateLbl));
    addRow(rg, QStringLiteral("Gross Rent Multiplier"), valueLabelRight(results, qn::GRMLbl));
    addRow(rg, QStringLiteral("Debt Coverage Ratio"), valueLabelRight(results, qn::DCRLbl));
    rg->setRowStretch(rg->rowCount(), 1);
    columns->addWidget(results);
    columns->addStretch(1);
    root->addStretch(1);

    // Hidden until ShowQuickInputs or MoveQuickEditsToProp has looked at the loan.
    SetQuickInterestOnlyMonthsVisible(false);
    // Runs after all boxes are built, as findChildren sees only what exists by now. Names starting
    // with "qt_" belong to Qt's own inner edits, such as the one inside a spin box.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        const QString name = e->objectName();
        // textEdited fires for the user's typing but not for setText, so boxes filled by the page
        // do not get into m_typed.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            connect(e, &QLineEdit::textEdited, this, [this, name] { m_typed.insert(name); });
    }
}

QuickPage::~QuickPage() = default;

// Asked from the host on each call and not kept, so a change of bundle is seen at once. Null when
// there is no bundle or it holds no property, which callers have to test.
TProperty* QuickPage::prop() const {
    TAllObj* ao = m_host.bundle ? m_host.bundle() : nullptr;
    return ao ? ao->Prop : nullptr;
}

int QuickPage::year() const { return m_spinbox ? m_spinbox->value() : 1; }

void QuickPage::putTexts(const PageTexts& texts) {
    for (auto it = texts.texts.cbegin(); it != texts.texts.cend(); ++it) {
        QWidget* w = findChild<QWidget*>(it.key());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // Setting even an equal text would move the cursor to the end and drop the undo
            // history, so an unchanged box is left alone.
            if (edit->text() != it.value())
                edit->setText(it.value());
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(it.value());
        }
    }
}

// ---------------------------------------------------------------------------
// The page routine and its steps

void QuickPage::ShowQuickAnalysisTab() {
    TProperty* p = prop();
    if (!p)
        return;
    if (m_spinbox) {
        // Blocked because a change handler on the box would otherwise run an update before the
        // page is filled for this property.
        const QSignalBlocker quiet(m_spinbox);
        m_spinbox->setValue(1);
    }
    if (m_host.hideSlideTab)
        m_host.hideSlideTab();
    if (m_host.selectPage)
        m_host.selectPage();
    // Comes before the row is made, so that no handler running in between can move the old boxes
    // into this property.
    ClearQuickEdits();
    // A stored loan keeps its type. The result of the write is not needed: after a failure the
    // property's loan is already back to what the file holds, and ShowQuickInputs shows that.
    if (!Mtg1HasRow()) {
        p->DR.cfMtgArr[1].MtgType = TcfMtgType::FixedFullyAmortized;
        WriteMtg1ToDB();
    }
    ShowQuickInputs();
    ShowQuickResults();
}

void QuickPage::ClearQuickEdits() {
    LoadingEditsScope loading(m_host.loadingEdits);
    // Dropping m_shown is what keeps MoveQuickEditsToProp from carrying the blanks into the
    // property.
    m_shown.reset();
    PageTexts blank;
    for (const QString& name : {qn::AddressLbl, qn::DescLbl, qn::TypeLbl, qn::NumUnitsEdit, qn::PriceEdit,
                                qn::DownPmtPctEdit, qn::InterestEdit, qn::AmortPeriodEdit, qn::GSIEdit,
                                qn::VacancyEdit, qn::ExpensesEdit, qn::AppreciationEdit})
        blank.setText(name, QString());
    putTexts(blank);
}

void QuickPage::ShowQuickInputs() {
    TAllObj* ao = m_host.bundle ? m_host.bundle() : nullptr;
    if (!ao || !ao->Prop || !ao->AR)
        return;
    LoadingEditsScope loading(m_host.loadingEdits);
    // Has to come first: BuildQuickInputs reads the calculated arrays in AR, and ShowQuickResults
    // later relies on the same calculation.
    CalcAO(*ao);
    const TQuickInputs in = BuildQuickInputs(*ao->Prop, *ao->AR);
    putTexts(in.texts);
    // The shown texts, the property's ID and the empty m_typed are renewed together; with one of
    // them left old, the next move would compare the boxes with the wrong state.
    m_shown = std::make_unique<PageTexts>(in.texts);
    m_shownID = ao->Prop->DR.prID1;
    m_typed.clear();
    if (m_mtgCombo && in.mtgItem >= 0 && in.mtgItem < m_mtgCombo->count())
        m_mtgCombo->setCurrentIndex(in.mtgItem);
    // A negative value leaves the months row as it stands; 1 shows it and 0 hides it.
    if (in.monthsVisible >= 0)
        SetQuickInterestOnlyMonthsVisible(in.monthsVisible == 1);
    // clear, addItems and setCurrentIndex can each send an index change, and its handler would
    // start a new update from a half-filled page. The blocker lasts to the end of the method.
    const QSignalBlocker quiet(m_rentCombo);
    m_rentCombo->clear();
    m_rentCombo->addItems(in.rentItems);
    if (in.rentItem >= 0)
        m_rentCombo->setCurrentIndex(in.rentItem);
}

void QuickPage::ShowQuickResults() {
    TAllObj* ao = m_host.bundle ? m_host.bundle() : nullptr;
    if (!ao || !ao->Prop || !ao->YAR)
        return;
    // Calculates nothing itself: YAR holds what the last CalcAO left, so ShowQuickInputs goes
    // before it after a change.
    putTexts(BuildQuickResults(*ao->Prop, *ao->YAR, year()));
}

void QuickPage::SetQuickInterestOnlyMonthsVisible(bool visible) {
    m_monthsEdit->setVisible(visible);
    m_monthsLbl->setVisible(visible);
}

void QuickPage::UpdateQuickAnalysis() {
    MoveQuickEditsToProp();
    ShowQuickInputs();
    ShowQuickResults();
}

void QuickPage::MoveQuickEditsToProp() {
    // Hiding the months box while it has the focus moves the focus, and a handler of that could
    // come back here. The flag turns such a call into nothing.
    if (FMovingQuickEditsToProperty)
        return;
    FMovingQuickEditsToProperty = true;
    TProperty* p = prop();
    // Only a page filled from this property moves: cleared or still showing
    // another property, its boxes would overwrite every input with blanks (a
    // page filled before its property had a row goes on once it has one).
    if (p && m_shown && (m_shownID == 0 || m_shownID == p->DR.prID1)) {
        // Holds what the page showed, less the boxes typed in since. The mover can thus tell a box
        // the user typed in from one still carrying the page's own text: a box showing 5 where 5
        // is typed again is missing from it.
        std::unique_ptr<PageTexts> kept;
        if (m_shown) {
            kept = std::make_unique<PageTexts>(*m_shown);
            for (const QString& name : std::as_const(m_typed))
                kept->texts.remove(name);
        }
        const bool monthsShown = MoveQuickTextsToProp(*p, ReadPageTexts(this), kept.get());
        SetQuickInterestOnlyMonthsVisible(monthsShown);
    }
    FMovingQuickEditsToProperty = false;
}

// ---------------------------------------------------------------------------
// The mortgage combo

TcfMtgType QuickPage::GetQuickMtgTypeIndex() const {
    // The :: is needed, as the bare name would find this member, which takes no argument. Without
    // a combo it passes -1, the same index an empty combo gives.
    return ::GetQuickMtgTypeIndex(m_mtgCombo ? m_mtgCombo->currentIndex() : -1);
}

QString QuickPage::GetQuickMtgTypeText() const { return m_mtgCombo ? m_mtgCombo->currentText() : QString(); }

// ---------------------------------------------------------------------------
// Mortgage 1's row

bool QuickPage::Mtg1HasRow() {
    TProperty* p = prop();
    SqliteDb* db = m_host.db ? m_host.db() : nullptr;
    if (!p || !db)
        return false;
    DbRow mt;
    if (!dbOpenSchemaTable(*db, mt, kMtTblDef))
        return false;
    return dbLocateID(mt, QStringLiteral("mtID"), p->DR.cfMtgArr[1].mtID);
}

// True means there is no failure to handle, not that a row was written: with the write guard set
// or absent, or without a database, the change just stays in memory. False comes only from a write
// that was tried and failed.
bool QuickPage::WriteMtg1ToDB() {
    TProperty* p = prop();
    if (!p || !m_host.writeGuard || m_host.writeGuard(*p) != TPropWriteGuard::None)
        return true;
    SqliteDb* db = m_host.db ? m_host.db() : nullptr;
    if (!db)
        return true;
    // The mover gets a copy because it fills in the row's keys, which must not reach the property
    // if the write fails.
    TMortgage written = p->DR.cfMtgArr[1];
    // Told like every other write: a database held by another program or
    // computer, a read-only file or a full disk gives one message.
    const bool ok = dbRunWriteTold(*db, [&] {
        DbRow mt;
        return dbOpenSchemaTable(*db, mt, kMtTblDef) && MoveMtgToDB(mt, 1, p->DR.prID1, written);
    }, false);
    if (ok) {
        // The keys of the row go into the property only once the row is there.
        p->DR.cfMtgArr[1].mtID = written.mtID;
        p->DR.cfMtgArr[1].mtTbl1ID = written.mtTbl1ID;
        p->DR.cfMtgArr[1].MtgNum = written.MtgNum;
        return true;
    }
    // The page goes back to what the file holds (no row: a new loan).
    TMortgage held;
    DbRow mt;
    if (dbOpenSchemaTable(*db, mt, kMtTblDef))
        GetMtgFromDB(mt, p->DR.cfAnalType, 1, p->DR.prID1, held);
    // Replaces the whole loan, not only the field that changed, so other unsaved changes to
    // mortgage 1 go as well.
    p->DR.cfMtgArr[1] = held;
    return false;
}

// ---------------------------------------------------------------------------
// The change handlers

void QuickPage::HandleQuickNumUnitsEditChange() {
    if (m_host.ignoreControlChange && m_host.ignoreControlChange())
        return;
    TProperty* p = prop();
    auto* edit = findChild<QLineEdit*>(qn::NumUnitsEdit);
    if (!p || !edit)
        return;
    const QString orig = m_host.origEditText ? m_host.origEditText() : QString();
    // A change the box's filter refused leaves the text it had: nothing changed.
    if (const EditModeBinding* b = EditModeBinding::of(edit); b && edit->text() == b->lastAcceptedText() &&
                                                              edit->text() == orig)
        return;
    if (m_host.setPropChanged)
        m_host.setPropChanged();
    const TQuickUnitsChange change = QuickUnitsChange(orig, edit->text(), p->DR.cfPropType);
    p->DR.cfPropType = change.type;
    {
        // The adjusted text has to be in the box before UpdateQuickAnalysis, which reads the
        // boxes. The inner block ends the scope first, so the flag is back to its old value by
        // then.
        LoadingEditsScope loading(m_host.loadingEdits);
        if (edit->text() != change.text)
            edit->setText(change.text);
    }
    UpdateQuickAnalysis();
}

void QuickPage::HandleQuickSpinboxChange() {
    // Changes made while the window is still being set up do nothing. An unset pointer counts as
    // not initialized.
    if (!m_host.initialized || !*m_host.initialized)
        return;
    if (m_host.ignoreControlChange && m_host.ignoreControlChange())
        return;
    TProperty* p = prop();
    if (!p || !m_spinbox)
        return;
    // The flag is handed to the range check below, so a change of the box that comes in while it
    // is set stops here.
    if (FSpinboxChanging)
        return;
    // Done before the update, since ShowQuickResults reads the year from the box and the highest
    // year depends on the property.
    fmCheckSpinBoxRange(m_spinbox, FSpinboxChanging, 1, QuickMaxYear(p->DR));
    UpdateQuickAnalysis();
}

void QuickPage::HandleQuickComboChange() {
    if (!prop())
        return;
    if (m_host.setPropChanged)
        m_host.setPropChanged();
    UpdateQuickAnalysis();
}

void QuickPage::HandleQuickMtgTypeComboChange() {
    TProperty* p = prop();
    if (!p)
        return;
    if (m_host.setPropChanged)
        m_host.setPropChanged();
    // The order matters: the boxes first, then the type from the combo, then the write, so that
    // the row gets the typed loan data together with the new type.
    MoveQuickEditsToProp();
    p->DR.cfMtgArr[1].MtgType = GetQuickMtgTypeIndex();
    if (!WriteMtg1ToDB()) {
        // Shown as the database holds it, the page's boxes not moved again.
        ShowQuickInputs();
        ShowQuickResults();
        return;
    }
    UpdateQuickAnalysis();
}
