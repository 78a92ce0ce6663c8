/*
 * Edits a property's basis adjustments and seller funding in a modal dialog that works on copies.
 * EditBasisAdjustments copies the rows out of the property, ExecuteEdBasisAdj sets the dialog's
 * fields and runs it, and the first show loads the edits from those fields, so they must be set
 * before exec. Leaving an amount edit moves the edits' texts into the copies and loads them back,
 * which also refreshes the totals. Nothing is written to the property until the dialog is
 * accepted.
 */
#include "entry/tax/ed_basis_adj.h"

#include "common/forms/message_questions.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/text/money_texts.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/list_helpers.h"
#include "entry/page_movers.h"
#include "entry/tax/tax_entry_figures.h"
#include "entry/tax/tax_memo_texts.h"
#include "model/property.h"
#include "model/property_enums.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kAmountLength = 14;
constexpr int kDescLength = 21;
// Tab numbers set by the order of the addTab calls in the constructor: the adjustment rows are 0,
// then the entries of pages in turn. Reordering those entries means changing these too.
constexpr int kUpFrontPage = 1;
constexpr int kHistoricalPage = 2;

QLabel* totalPanel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

QPlainTextEdit* note(QWidget* parent, const char* name, const QString& text) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(true);
    m->setPlainText(text);
    return m;
}

}  // namespace

TEdBasisAdjFM::TEdBasisAdjFM(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEdBasisAdjFM"));
    setWindowTitle(QStringLiteral("Basis Adjustment"));
    auto* layout = new QVBoxLayout(this);
    Notebook = new QTabWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    layout->addWidget(Notebook);

    // Page 0: the six rows.
    auto* adjPage = new QWidget(Notebook);
    auto* grid = new QGridLayout(adjPage);
    auto* descLbl = new QLabel(QStringLiteral("Description"), adjPage);
    descLbl->setObjectName(QStringLiteral("DescLbl"));
    fmSetTag(descLbl, 118);
    auto* amountLbl = new QLabel(QStringLiteral("Amount"), adjPage);
    amountLbl->setObjectName(QStringLiteral("AmountLbl"));
    fmSetTag(amountLbl, 119);
    grid->addWidget(descLbl, 0, 0);
    grid->addWidget(amountLbl, 0, 1);
    for (int i = 0; i < ItmRecRowCount; ++i) {
        auto* desc = new QLineEdit(adjPage);
        desc->setObjectName(QStringLiteral("DescEdit%1").arg(i + 1));
        EditModeBinding::attach(desc, edCapFirstWord, kDescLength);
        connect(desc, &QLineEdit::textChanged, this, [this] { markChanged(); });
        auto* amount = new QLineEdit(adjPage);
        amount->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        amount->setAlignment(Qt::AlignRight);
        auto* b = EditModeBinding::attach(amount, edDTC2, kAmountLength);
        connect(amount, &QLineEdit::textChanged, this, [this] { markChanged(); });
        EditChangeMark::attach(this, FDataChanged);
        // Reports the exit as accepted even for a refused number, because amountExit has by then
        // put the stored amounts back in the box.
        b->setExitHandler([this, amount] {
            amountExit(amount);
            return true;
        });
        DescEdit[size_t(i)] = desc;
        Edit[size_t(i)] = amount;
        grid->addWidget(desc, i + 1, 0);
        grid->addWidget(amount, i + 1, 1);
    }
    BasisAdjTotalPanel = totalPanel(adjPage, "BasisAdjTotalPanel");
    grid->addWidget(new QLabel(QStringLiteral("Basis Adjustment Total"), adjPage), ItmRecRowCount + 1, 0,
                    Qt::AlignRight);
    grid->addWidget(BasisAdjTotalPanel, ItmRecRowCount + 1, 1);
    BasisAdjMemo = note(adjPage, "BasisAdjMemo", BasisAdjustmentNoteText());
    grid->addWidget(BasisAdjMemo, 0, 2, ItmRecRowCount + 2, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 3);
    Notebook->addTab(adjPage, QStringLiteral("Basis Adjustment"));

    // Pages 1 and 2: the seller's funding, for buyers and for owners.
    struct FundingPage {
        const char* title;
        const char* caption;
        const char* edit;
        const char* memo;
        QString text;
        QLineEdit** field;
    };
    const FundingPage pages[] = {
        {"Up-front Replacment Reserve Funding", "Seller Funding $", "RepResSellerFundingEdit", "SellerFundingMemo",
         SellerFundingNoteText(), &RepResSellerFundingEdit},
        {"Historical Replacement Reserve Funding", "Historical Funding $", "HistRepResSellerFundingEdit",
         "HistFundingMemo", HistoricalFundingNoteText(), &HistRepResSellerFundingEdit},
    };
    for (const FundingPage& p : pages) {
        auto* page = new QWidget(Notebook);
        auto* g = new QGridLayout(page);
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(p.edit));
        edit->setAlignment(Qt::AlignRight);
        auto* b = EditModeBinding::attach(edit, edDTC2, kAmountLength);
        connect(edit, &QLineEdit::textChanged, this, [this] { markChanged(); });
        b->setExitHandler([this, edit] {
            amountExit(edit);
            return true;
        });
        *p.field = edit;
        g->addWidget(new QLabel(QString::fromLatin1(p.caption), page), 0, 0);
        g->addWidget(edit, 0, 1);
        QPlainTextEdit* memo = note(page, p.memo, p.text);
        (p.field == &RepResSellerFundingEdit ? SellerFundingMemo : HistFundingMemo) = memo;
        g->addWidget(memo, 1, 0, 1, 3);
        g->setColumnStretch(2, 1);
        Notebook->addTab(page, QString::fromLatin1(p.title));
    }

    // The totals under the pages.
    auto* totals = new QGridLayout;
    BasisAdjTotalPanel1 = totalPanel(this, "BasisAdjTotalPanel1");
    UpFrontTotalPanel = totalPanel(this, "UpFrontTotalPanel");
    GrandTotalPanel = totalPanel(this, "GrandTotalPanel");
    const std::pair<const char*, QLabel*> rows[] = {
        {"Basis Adjustment Total", BasisAdjTotalPanel1},
        {"- Up-front Total", UpFrontTotalPanel},
        {"= Total Basis Adjustments", GrandTotalPanel},
    };
    int r = 0;
    for (const auto& [caption, panel] : rows) {
        totals->addWidget(new QLabel(QString::fromLatin1(caption), this), r, 1, Qt::AlignRight);
        totals->addWidget(panel, r, 2);
        ++r;
    }
    totals->setColumnStretch(0, 1);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    fmInitFormControls(this);
    fmSizeDialog(this, QSize(640, 400));
}

// The handlers call members of this class through the captured pointer, and those members are gone
// once the base destructor runs. Empty handlers leave nothing to call.
TEdBasisAdjFM::~TEdBasisAdjFM() {
    // The edits lose the focus while the base class takes the children down.
    for (QLineEdit* e : Edit)
        if (auto* b = EditModeBinding::of(e))
            b->setExitHandler({});
    for (QLineEdit* e : {RepResSellerFundingEdit, HistRepResSellerFundingEdit})
        if (auto* b = EditModeBinding::of(e))
            b->setExitHandler({});
}

// A dialog can be shown more than once, so m_shown limits the loading to the first time; a later
// load would overwrite typed texts with the copies. viBusyOff ends the busy state that
// ExecuteEdBasisAdj began.
void TEdBasisAdjFM::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FOk = true;
    LoadBasisAdjEdits();
    FInitialized = true;
    OKBtn->setFocus();
    viBusyOff();
}

// Decides by analysis type which of the two funding edits is in use; the loading, the totals and
// the moving back all ask here, so they agree. Without a property the buyer's edit is taken.
QLineEdit* TEdBasisAdjFM::fundingEdit() const {
    const bool buyer = !FProp || AnalTypeIsBuyer(FProp->DR.cfAnalType);
    return buyer ? RepResSellerFundingEdit : HistRepResSellerFundingEdit;
}

// setText emits textChanged just as typing does, so texts written by a load must not count as the
// user's changes. FInitialized holds the mark back until the first load is done, FLoadingEdits
// during each reload.
void TEdBasisAdjFM::markChanged() {
    if (FInitialized && !FLoadingEdits)
        FDataChanged = true;
}

void TEdBasisAdjFM::LoadBasisAdjEdits() {
    FLoadingEdits = true;
    RoundDollarsScope rounding(FProp ? FProp->DR.cfRoundDollars : true);
    for (int i = 1; i <= ItmRecRowCount; ++i) {
        edPutStrInSender(Edit[size_t(i - 1)], stcfDTM(FItmRec.Var(i)));
        edPutStrInSender(DescEdit[size_t(i - 1)], FItmRec.Desc(i));
    }
    const bool buyer = fundingEdit() == RepResSellerFundingEdit;
    tcShowTab(Notebook, buyer ? kUpFrontPage : kHistoricalPage);
    tcHideTabSelectVisible(Notebook, buyer ? kHistoricalPage : kUpFrontPage);
    // Must come before the totals, which read the funding from the text of this edit and not from
    // FSellerUpFrontDollars.
    edPutStrInSender(fundingEdit(), stcfDTM(FSellerUpFrontDollars));
    ShowBasisAdjTotals();
    FLoadingEdits = false;
}

void TEdBasisAdjFM::ShowBasisAdjTotals() {
    RoundDollarsScope rounding(FProp ? FProp->DR.cfRoundDollars : true);
    const QString adj = stcfDTM(FItmRec.SumOfVars());
    BasisAdjTotalPanel->setText(adj);
    BasisAdjTotalPanel1->setText(adj);
    UpFrontTotalPanel->setText(stcfDTM(edGetDblFromSender(fundingEdit())));
    // Subtracts the figures as the panels show them, so the three lines add up on screen. If
    // rounding shows 100.60 as 101 and 50.40 as 50, the result is 51 rather than 50.20.
    const double grand = edGetDblFromSender(BasisAdjTotalPanel) - edGetDblFromSender(UpFrontTotalPanel);
    GrandTotalPanel->setText(stcfDTM(grand));
    QPalette p = GrandTotalPanel->palette();
    // Adjustments of 200 against funding of 500 give -300 in red; a negative remainder that
    // maIsZero takes for zero stays black.
    p.setColor(QPalette::WindowText, grand < 0 && !maIsZero(grand) ? QColor(Qt::red) : QColor(Qt::black));
    GrandTotalPanel->setPalette(p);
}

void TEdBasisAdjFM::MoveBasisAdjEditsToRec() {
    for (int i = 1; i <= ItmRecRowCount; ++i) {
        FItmRec.Var(i) = edGetDblFromSender(Edit[size_t(i - 1)]);
        FItmRec.Desc(i) = DescEdit[size_t(i - 1)]->text();
    }
    FSellerUpFrontDollars = edGetDblFromSender(fundingEdit());
}

void TEdBasisAdjFM::amountExit(QLineEdit* edit) {
    // A basis adjustment may be negative (it lowers the basis); a seller's
    // funding may not. A number outside its range is refused: the box shows
    // what the adjustments hold.
    const bool funding = edit == RepResSellerFundingEdit || edit == HistRepResSellerFundingEdit;
    // The adjustment rows share one range under a common name, while each funding edit is looked
    // up by its own object name, so renaming those widgets affects the check.
    const QString refused =
        BoxRangeMessage(funding ? edit->objectName() : QStringLiteral("BasisAdjAmountEdit"), edit->text(), edDTC2);
    if (!refused.isEmpty()) {
        // Puts the old amounts back before the message opens, and the return below keeps the
        // refused number out of the copies.
        LoadBasisAdjEdits();
        viInfo(refused);
        return;
    }
    // A text that is no number shows as "???" and counts as 0.
    if (!edFormatSender(edit, edDTC2))
        edit->setText(QStringLiteral("???"));
    // The order matters: loading first would overwrite the number just typed with the old copy.
    MoveBasisAdjEditsToRec();
    LoadBasisAdjEdits();
}

void TEdBasisAdjFM::OkBtnClick() {
    // Enter can press the default button while an amount edit still has the focus, so the exit
    // handling of that edit has to run first.
    commitFocusedEdit(this);
    OKBtn->setFocus();
    // Needed although amounts move on exit: the descriptions have no exit handler, so one typed
    // last is picked up here.
    MoveBasisAdjEditsToRec();
    accept();
}

void TEdBasisAdjFM::CancelBtnClick() {
    // Answer 1 saves by the same path as OK; otherwise the dialog closes and the copies are
    // dropped. The base class's reject is named in full below because the override leads back here
    // and the calls would never end.
    if (fmAskSaveChanges(FDataChanged) == 1) {
        OkBtnClick();
        return;
    }
    QDialog::reject();
}

// Escape and the window's close button arrive here, so they ask the same question as Cancel.
void TEdBasisAdjFM::reject() { CancelBtnClick(); }

bool ExecuteEdBasisAdj(TcfItmRec& rec, TProperty& prop) {
    viBusyOn();
    TEdBasisAdjFM fm;
    fm.FItmRec = rec;
    fm.FProp = &prop;
    fm.FSellerUpFrontDollars = prop.RRD.SellerUpFrontDollars;
    if (fm.exec() != QDialog::Accepted)
        return false;
    // The dialog itself does not fill Total; its panels use SumOfVars directly.
    fm.FItmRec.Total = fm.FItmRec.SumOfVars();
    rec = fm.FItmRec;
    prop.RRD.SellerUpFrontDollars = fm.FSellerUpFrontDollars;
    return true;
}

bool EditBasisAdjustments(TProperty& prop) {
    TcfItmRec rec;
    for (int i = 1; i <= ItmRecRowCount; ++i) {
        rec.Var(i) = prop.DR.cfBasisAdjRecArr[i].Amount;
        rec.Desc(i) = prop.DR.cfBasisAdjRecArr[i].Desc;
    }
    if (!ExecuteEdBasisAdj(rec, prop))
        return false;
    for (int i = 1; i <= ItmRecRowCount; ++i) {
        prop.DR.cfBasisAdjRecArr[i].Amount = rec.Var(i);
        prop.DR.cfBasisAdjRecArr[i].Desc = rec.Desc(i);
    }
    // The funding is not taken off here: rows of 1,000 and -200 with funding of 300 store 800,
    // while the dialog's bottom line shows 500.
    prop.DR.cfBasisAdjTotal = rec.Total;
    return true;
}
