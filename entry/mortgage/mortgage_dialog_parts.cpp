/*
 * Builds the widgets, grid rows, buttons and edit-table rows of the mortgage editors, so that each
 * editor differs only in the names, texts and topics it passes in. MtgGridBuilder fills a group
 * box from the top: its row methods place widgets at the current row and then move on, so the
 * order of the calls is the order on screen. The object names matter as much as the layout,
 * because the live dialogs find their controls by name. The table rows pair each field with its
 * typing mode, exit mode and display form. ShowMtgBuyerTypeControls then adapts finished controls
 * to the loan type.
 */
#include "entry/mortgage/mortgage_dialog_parts.h"

#include "common/messages.h"
#include "entry/mortgage/mtg_buyer1_table.h"

#include "common/ui/dialog_frame.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mtgdlg {

// Plain text is set explicitly because QLabel otherwise guesses the format, and a text that looks
// like markup would be rendered as rich text.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fmArialFont(13));
    return l;
}

QLabel* makeValueLabel(QWidget* parent, const QString& name) {
    QLabel* l = makeLabel(parent, name);
    // EditWidth is only a minimum here, while makeEdit fixes it: a long result widens its label,
    // and short ones line up with the edits.
    l->setMinimumWidth(EditWidth);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFont(fmArialFont(13));
    e->setFixedWidth(EditWidth);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Edit and unit move into a new cell widget, which owns them from then on, so hiding or deleting
// the cell takes both along. The closing stretch takes the spare width and keeps the unit next to
// its edit.
QWidget* editWithUnit(QWidget* parent, QLineEdit* edit, QLabel* unit) {
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    edit->setParent(cell);
    unit->setParent(cell);
    row->addWidget(edit);
    row->addWidget(unit);
    row->addStretch(1);
    return cell;
}

// The grid is installed as the box's own layout and belongs to the box. The builder holds plain
// pointers and may go out of scope once the rows are made.
MtgGridBuilder::MtgGridBuilder(QGroupBox* box) : m_box(box), m_grid(new QGridLayout(box)) {
    box->setFont(fmArialFont(13));
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(5);
}

QLineEdit* MtgGridBuilder::edit(const char* name) const { return makeEdit(m_box, QString::fromLatin1(name)); }

QCheckBox* MtgGridBuilder::financedBox(const char* name) const {
    auto* cb = new QCheckBox(QStringLiteral("Financed"), m_box);
    cb->setObjectName(QString::fromLatin1(name));
    return cb;
}

// Returns the value label, which a refresh fills later. The caption is handed out through the
// optional pointer, for callers that need it too, for example as one of the price captions.
QLabel* MtgGridBuilder::resultRow(const char* captionName, const char* valueName, const char* text, int help,
                                  QLabel** caption) {
    QLabel* c = makeLabel(m_box, QString::fromLatin1(captionName), QString::fromLatin1(text));
    fmSetTag(c, help);
    QLabel* value = makeValueLabel(m_box, QString::fromLatin1(valueName));
    m_grid->addWidget(c, m_row, 0);
    m_grid->addWidget(value, m_row, 1);
    ++m_row;
    if (caption)
        *caption = c;
    return value;
}

QLabel* MtgGridBuilder::editRow(const char* captionName, QWidget* first, QWidget* second, QWidget* third) {
    QLabel* c = makeLabel(m_box, QString::fromLatin1(captionName));
    m_grid->addWidget(c, m_row, 0);
    int column = 1;
    // A null control leaves its column empty but still counts it, so later controls keep their
    // place: with an edit, nullptr and a box, the edit lands in column 1 and the box in column 3.
    for (QWidget* w : {first, second, third}) {
        if (w)
            m_grid->addWidget(w, m_row, column);
        ++column;
    }
    ++m_row;
    return c;
}

// Unlike editRow, this returns the unit label and not the row's caption, which stays reachable by
// its object name. The cell spans columns 1 and 2, so the unit text doesn't widen column 1 for the
// other rows.
QLabel* MtgGridBuilder::yearsRow(const char* captionName, QLineEdit* years, const char* unitName) {
    QLabel* unit = makeLabel(m_box, QString::fromLatin1(unitName), QStringLiteral("Years"));
    m_grid->addWidget(makeLabel(m_box, QString::fromLatin1(captionName)), m_row, 0);
    m_grid->addWidget(editWithUnit(m_box, years, unit), m_row, 1, 1, 2);
    ++m_row;
    return unit;
}

// Column 3 alone gets a stretch factor, so spare width goes there and not between captions and
// edits.
void MtgGridBuilder::finish() { m_grid->setColumnStretch(3, 1); }

LiveMtgButtons makeLiveMtgButtons(QWidget* panel, QBoxLayout* body) {
    LiveMtgButtons b;
    b.OkBtn = makeDialogButton(panel, QStringLiteral("OkBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    b.CancelBtn =
        makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    b.ClearBtn =
        makeDialogButton(panel, QStringLiteral("ClearBtn"), QStringLiteral("Clear All"), QStringLiteral("Clear"));
    b.PrintMtgBtn = makeDialogButton(panel, QStringLiteral("PrintMtgBtn"), QStringLiteral("Print Amort. Table"),
                                     QStringLiteral("Print"));
    b.DebugBtn = makeDialogButton(panel, QStringLiteral("DebugBtn"), QStringLiteral("Debug Populate"));
    addButtonRow(body, {b.OkBtn, b.CancelBtn, b.ClearBtn, b.PrintMtgBtn, b.DebugBtn});
    return b;
}

// Each call links one neighbouring pair, so the pairs must be set from front to back to form one
// chain. A list of fewer than two widgets changes nothing.
void setTabChain(const QList<QWidget*>& order) {
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void dropChildConnections(QDialog* dialog) {
    // findChildren searches the whole tree, so edits nested in cells and group boxes are reached
    // as well. Only connections with the dialog as receiver are cut; those between the children
    // stay.
    for (QObject* child : dialog->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, dialog, nullptr);
}

QLabel* makeTitleLabel(QWidget* parent) {
    QLabel* l = makeLabel(parent, QStringLiteral("lblLoanType"));
    // Replaces the size 13 font that makeLabel has just set.
    QFont titleFont = fmArialFont(15);
    titleFont.setBold(true);
    l->setFont(titleFont);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

namespace {

// Fills MtgEditSpec by position, so the order here must follow the order of its members. Two
// neighbouring members of the same type, such as the edit's name and the caption's name, could be
// swapped without a compile error.
MtgEditSpec row(MtgEditField f, const char* edit, const char* captionName, const char* caption, int help,
                TEdMode typing, int length, TEdMode exit, MtgEditShow show, bool unchangedTest, const char* checkName) {
    return {f,
            QString::fromLatin1(edit),
            QString::fromLatin1(captionName),
            QString::fromLatin1(caption),
            help,
            typing,
            length,
            exit,
            show,
            unchangedTest,
            QString::fromLatin1(checkName)};
}

}  // namespace

MtgEditSpec moneyRow(MtgEditField f, const char* edit, const char* captionName, const char* caption, int help,
                     bool unchangedTest, const char* checkName) {
    return row(f, edit, captionName, caption, help, edcfDTM2Nb, 14, edcfDTM2, MtgEditShow::Money, unchangedTest,
               checkName);
}

MtgEditSpec pct2Row(MtgEditField f, const char* edit, const char* captionName, const char* caption, int help,
                    bool unchangedTest, const char* checkName) {
    return row(f, edit, captionName, caption, help, edDTPct2Nb, 7, edDTPct2, MtgEditShow::Pct2, unchangedTest,
               checkName);
}

MtgEditSpec yearsRow(MtgEditField f, const char* edit, const char* captionName, const char* caption, int help,
                     const char* checkName) {
    // Years are typed under the money filter, but leave the edit and are shown with their own
    // modes. The unchanged test is fixed to false for this kind of row.
    return row(f, edit, captionName, caption, help, edcfDTM2Nb, 14, edDTC1Nb, MtgEditShow::Years, false, checkName);
}

MtgEditSpec rateRow(const char* captionName) {
    return row(MtgEditField::InterestRate, "InterestRateEdit", captionName, "Interest Rate", 55, edDTPct3Nb, 7,
               edDTC3Nb, MtgEditShow::Pct3, false, "Interest Rate");
}

MtgEditSpec interestOnlyMonthsRow() {
    return row(MtgEditField::InterestOnlyMonths, "InterestOnlyMonthsEdit", "InterestOnlyMonthsDescLbl",
               "Interest-only Months", 426, edcfDTM2Nb, 14, edDTC0Nb, MtgEditShow::Months, false,
               "Interest-only Months");
}

}  // namespace mtgdlg

// Shows or hides the controls by the loan type's table entry. All controls are looked up before
// any is touched, so an unknown type leaves the dialog as it was.
void mtgdlg::ShowMtgBuyerTypeControls(TcfMtgType type, QLineEdit* amortPeriodEdit, QLabel* amortYearsLbl,
                                      QLabel* interestOnlyMonthsDescLbl, QLineEdit* interestOnlyMonthsEdit,
                                      QLabel* monthlyDebtServiceLbl) {
    const auto controls = MtgBuyer1TypeControlsOf(type);
    if (!controls) {
        viErrorMsg(QStringLiteral("cfEdMtgBuyer, InvalidMtgType"));
        return;
    }
    amortPeriodEdit->setVisible(controls->amortEditShown);
    amortYearsLbl->setText(controls->amortYearsCaption);
    interestOnlyMonthsDescLbl->setVisible(controls->interestOnlyMonthsShown);
    interestOnlyMonthsEdit->setVisible(controls->interestOnlyMonthsShown);
    // Only "N/A" is written here; otherwise the label keeps its text. The debt service figure must
    // therefore be filled in before this call, or it would overwrite the "N/A".
    if (controls->debtServiceNA)
        monthlyDebtServiceLbl->setText(QStringLiteral("N/A"));
}
