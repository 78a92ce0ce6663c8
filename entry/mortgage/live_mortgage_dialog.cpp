#include "entry/mortgage/live_mortgage_dialog.h"

#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/math/numeric.h"
#include "common/program_records.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "entry/mortgage/mortgage_dialog_parts.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <exception>

namespace {

// FLoadingData for the length of a refresh, whatever ends it.
class LoadingScope {
public:
    explicit LoadingScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~LoadingScope() { m_flag = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

LiveMortgageDialog::LiveMortgageDialog(int mtgNum, std::vector<MtgEditSpec> specs, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<MortgageEditModel>(mtgNum)), m_specs(std::move(specs)) {}

LiveMortgageDialog::~LiveMortgageDialog() { mtgdlg::dropChildConnections(this); }

void LiveMortgageDialog::loadRecord(const TcfDataRec& dr) {
    m_model->load(dr);
    recordLoaded(dr);
}

QLineEdit* LiveMortgageDialog::edit(MtgEditField field) const {
    for (const MtgEditSpec& s : m_specs)
        if (s.field == field)
            return control<QLineEdit>(s.editName);
    return nullptr;
}

void LiveMortgageDialog::bindControls(const QList<QLabel*>& priceCaptions) {
    for (size_t i = 0; i < m_specs.size(); ++i) {
        const MtgEditSpec& spec = m_specs[i];
        auto* e = control<QLineEdit>(spec.editName);
        if (!e) {
            viErrorMsg(QStringLiteral("LiveMortgageDialog, no edit ") + spec.editName);
            continue;
        }
        EditModeBinding* binding = EditModeBinding::attach(e, spec.typingMode, spec.maxLength);
        EditChangeMark::attach(
            this, [this] { return FChanged; },
            [this] {
                FChanged = false;
                m_markedBy = nullptr;
            });
        // What the user types marks the form; the program's own writes (a
        // refresh, an exit's formatting) don't.
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (FLoadingData)
                return;
            if (!FChanged)
                m_markedBy = e;
            FChanged = true;
        });
        connect(binding, &EditModeBinding::exited, this, [this, i] { editExit(m_specs[i]); });
        if (spec.unchangedTest)
            e->installEventFilter(this);
        if (!spec.captionName.isEmpty())
            if (auto* caption = control<QLabel>(spec.captionName)) {
                caption->setText(spec.caption);
                fmSetTag(caption, spec.helpTopic);
            }
    }
    m_closingCostsIncludeCB = control<QCheckBox>(QStringLiteral("ClosingCostsIncludeCB"));
    m_pointsIncludeCB = control<QCheckBox>(QStringLiteral("PointsIncludeCB"));
    if (m_closingCostsIncludeCB)
        connect(m_closingCostsIncludeCB, &QCheckBox::toggled, this, [this](bool on) { financedToggled(true, on); });
    if (m_pointsIncludeCB)
        connect(m_pointsIncludeCB, &QCheckBox::toggled, this, [this](bool on) { financedToggled(false, on); });

    const auto bindButton = [this](const char* name, void (LiveMortgageDialog::*handler)()) {
        auto* b = control<QPushButton>(QString::fromLatin1(name));
        if (b)
            connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    m_okBtn = bindButton("OkBtn", &LiveMortgageDialog::OkBtnClick);
    if (m_okBtn)
        m_okBtn->setDefault(true);
    bindButton("CancelBtn", &LiveMortgageDialog::CancelBtnClick);
    bindButton("ClearBtn", &LiveMortgageDialog::ClearBtnClick);
    bindButton("PrintMtgBtn", &LiveMortgageDialog::PrintMtgBtnClick);
    if (QPushButton* debug = bindButton("DebugBtn", &LiveMortgageDialog::DebugBtnClick))
        debug->setVisible(glDebuggingOrCreateBlankDb());

    m_priceCaptions = priceCaptions;
    for (QLabel* l : m_priceCaptions) {
        l->setCursor(Qt::WhatsThisCursor);
        l->installEventFilter(this);
    }
}

// ---------------------------------------------------------------------------
// Refresh

void LiveMortgageDialog::RefreshMtgDisplay() {
    LoadingScope loading(FLoadingData);
    m_model->recalc();
    for (const MtgEditSpec& s : m_specs)
        if (auto* e = control<QLineEdit>(s.editName)) {
            e->setText(m_model->text(s.field, s.show));
            e->setCursorPosition(0);
        }
    if (m_closingCostsIncludeCB)
        m_closingCostsIncludeCB->setChecked(m_model->closingCostsFinanced());
    if (m_pointsIncludeCB)
        m_pointsIncludeCB->setChecked(m_model->pointsFinanced());
    fillResultLabels();
    SetMtgTypeControls();
}

void LiveMortgageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FFormShown)
        return;
    FFormShown = true;
    if (auto* title = control<QLabel>(QStringLiteral("lblLoanType")))
        title->setText(m_model->titleText());
    RefreshMtgDisplay();
    if (m_okBtn)
        m_okBtn->setFocus();
    viBusyOff();
}

// ---------------------------------------------------------------------------
// Typing and leaving an edit

void LiveMortgageDialog::markChanged() {
    if (FLoadingData)
        return;
    FChanged = true;
    m_markedBy = nullptr;
}

void LiveMortgageDialog::unmarkRefused(QLineEdit* e) {
    if (m_markedBy != e)
        return;
    FChanged = false;
    m_markedBy = nullptr;
}

void LiveMortgageDialog::editExit(const MtgEditSpec& spec) {
    if (FLoadingData)
        return;
    QLineEdit* e = control<QLineEdit>(spec.editName);
    if (!e)
        return;
    const QString typed = e->text();
    double number = 0;
    bool isNumber = false;
    {
        RoundDollarsScope rounding(m_model->dr().cfRoundDollars);
        if (spec.show == MtgEditShow::Months) {
            int whole = 0;
            isNumber = edFormatSenderGetInt(e, spec.exitMode, whole);
            number = whole;
        } else {
            isNumber = edFormatSenderGetDbl(e, spec.exitMode, number);
        }
    }
    // A text that is no number is refused (the exit told the user): nothing
    // is stored and the refresh shows the value the box had. The keys typed
    // marked the form; a value refused, or the value the box had, changes
    // nothing, so the mark goes again where they alone set it.
    if (!isNumber) {
        RefreshMtgDisplay();
        unmarkRefused(e);
        return;
    }
    if (spec.unchangedTest && m_model->editValueUnchanged(number)) {
        // The value it had, as the box shows it (the exit's format may write a 0 blank).
        LoadingScope loading(FLoadingData);
        e->setText(m_model->text(spec.field, spec.show));
        unmarkRefused(e);
        return;
    }
    // A number the field can't hold is refused the same way, with its message.
    if (const QString refused = m_model->rangeProblem(spec.field, number, typed); !refused.isEmpty()) {
        m_exitRefused = true;
        RefreshMtgDisplay();
        unmarkRefused(e);
        viInfo(refused);
        return;
    }
    m_markedBy = nullptr;  // a value taken: the mark stands
    beforeStore(spec.field);
    m_model->store(spec.field, number);
    RefreshMtgDisplay();
}

void LiveMortgageDialog::financedToggled(bool closingCosts, bool financed) {
    if (FLoadingData)
        return;
    if (closingCosts)
        m_model->setClosingCostsFinanced(financed);
    else
        m_model->setPointsFinanced(financed);
    markChanged();
    RefreshMtgDisplay();
}

bool LiveMortgageDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // EditEnter: the number on entry, for the unchanged-value test. Coming
        // back from another window or a popup is no entry.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            if (auto* e = qobject_cast<QLineEdit*>(watched))
                m_model->enterEdit(edGetDblFromSender(e));
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* l = qobject_cast<QLabel*>(watched);
        if (l && m_priceCaptions.contains(l) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            PriceDescLblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// OK and Cancel

bool LiveMortgageDialog::storeAndCheck() {
    finalStore();
    return m_model->checkForOk(m_specs);
}

void LiveMortgageDialog::OkBtnClick() {
    // The focus first goes to OK, so the edit being left runs its exit; where
    // the platform gave the focus to nothing, the exit is run here.
    m_exitRefused = false;
    if (m_okBtn)
        m_okBtn->setFocus();
    // A number the exit refused keeps the dialog open, as OK's own check does.
    if (!commitFocusedEdit(this) || m_exitRefused)
        return;
    if (storeAndCheck())
        accept();
}

void LiveMortgageDialog::CancelBtnClick() {
    if (!FChanged) {
        closeCancelled();
        return;
    }
    if (fmAskSaveChanges(true) == 1) {
        if (storeAndCheck())
            accept();
        return;
    }
    closeCancelled();
}

void LiveMortgageDialog::reject() { CancelBtnClick(); }

void LiveMortgageDialog::closeCancelled() { QDialog::reject(); }

// ---------------------------------------------------------------------------
// Clear All, Print, Debug Populate, price help

void LiveMortgageDialog::ClearBtnClick() {
    if (!viYesNo(QStringLiteral("Clear all edits")))
        return;
    m_model->clearMtg();
    markChanged();
    RefreshMtgDisplay();
    fmSetFocus(firstEdit());
}

void LiveMortgageDialog::PrintMtgBtnClick() {
    const QLineEdit* amort = edit(MtgEditField::AmortPeriod);
    const QLineEdit* term = edit(MtgEditField::Term);
    const int years = MortgageEditModel::amortTableYears(amort ? edGetDblFromSender(amort) : 0,
                                                         term ? edGetDblFromSender(term) : 0);
    try {
        m_model->printAmortTable(years);
    } catch (const std::exception& e) {
        viExceptionMsg(QStringLiteral("PrintMtgBtnClick, ") + QString::fromUtf8(e.what()));
    } catch (...) {
        viExceptionMsg(QStringLiteral("PrintMtgBtnClick"));
    }
}

void LiveMortgageDialog::DebugBtnClick() {
    fillDebugSample();
    markChanged();
    RefreshMtgDisplay();
}

void LiveMortgageDialog::PriceDescLblClick() { m_model->openPriceHelp(); }
