#include "analysis/sliders/slider_mode.h"

#include "analysis/pages/assume_page.h"
#include "analysis/pages/expense_page.h"
#include "analysis/pages/income_page.h"
#include "analysis/sliders/slider_file.h"
#include "analysis/sliders/slider_vars.h"
#include "common/message_helpers.h"
#include "common/services.h"
#include "common/ui/edit_binding.h"
#include "entry/edit_session.h"
#include "entry/mortgage_selection.h"
#include "model/analysis_bundles.h"
#include "model/property.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidget>
#include <QtGlobal>

#include <exception>

namespace {

struct TSliderModeState {
    QStringList remembered;
    // A save from the question failed: the restart keeps the marks and the
    // snapshot, so the slid values are neither taken for saved nor lost.
    bool keepMarksOnRestart = false;
};

TSliderModeState& state() {
    static TSliderModeState s;
    return s;
}

TSliderModeHost& host() { return sliderModeHost(); }

// The window's session and slider object, or null while the host is empty.
EditSession* session() { return host().session ? host().session() : nullptr; }
TSliderObj* sliderObj() { return host().sliderObj ? host().sliderObj() : nullptr; }
bool ready() { return session() && sliderObj() && host().control; }

template <class T>
T* ctrl(const QString& name) {
    return qobject_cast<T*>(host().control(name));
}

QString rowName(const char* kind, int row) { return QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(row); }
QComboBox* comboOf(int row) { return ctrl<QComboBox>(rowName("SliderCombo", row)); }
QSlider* trackOf(int row) { return ctrl<QSlider>(rowName("SliderTrack", row)); }
QLineEdit* editOf(int row) { return ctrl<QLineEdit>(rowName("SliderEdit", row)); }

bool slideTabSelected() { return host().slideTabSelected && host().slideTabSelected(); }
bool dataEntryShown() { return host().dataEntryShown && host().dataEntryShown(); }

void call(const std::function<void()>& f) {
    if (f)
        f();
}

TcfSliding slidingOfRow(int row) {
    QComboBox* combo = comboOf(row);
    return combo ? GetSlidingFromText(combo->currentText()) : TcfSliding::cfSlidingNil;
}

// A row that moves a mortgage's rate or term shows that mortgage's tab of the
// Financing page (the tabs themselves are locked while sliding).
void showSlidMortgage(TcfSliding v) {
    int n = 0;
    switch (v) {
    case TcfSliding::cfSlidingMtg1Interest:
    case TcfSliding::cfSlidingMtg1Term:
        n = 1;
        break;
    case TcfSliding::cfSlidingMtg2Interest:
    case TcfSliding::cfSlidingMtg2Term:
        n = 2;
        break;
    default:
        return;
    }
    EditSession& s = *session();
    if (AnalTypeIsBuyer(s.prop().DR.cfAnalType))
        SetBuyerMtgNum(s, n);
    else
        SetSellerMtgNum(s, n);
}

void enableStopAndReset() {
    for (const char* name : {"StopSlidingBtn", "ResetSlidingBtn"})
        if (QWidget* w = host().control(QLatin1String(name)))
            w->setEnabled(true);
}

void setTrack(QSlider* track, int max, int pos) {
    if (!track)
        return;
    const QSignalBlocker block(track);
    track->setRange(0, max);
    track->setValue(pos);
}

void setEditText(int row, const QString& text) {
    if (QLineEdit* edit = editOf(row))
        edit->setText(text);
}

// Selects the combo's empty entry (the last item) without a change event.
void selectEmptyEntry(QComboBox* combo) {
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    const int empty = combo->findText(QString());
    combo->setCurrentIndex(empty >= 0 ? empty : combo->count() - 1);
}

// Sets up row's variable v in entry mode `mode` and puts the range on its track bar.
void setUpRow(int row, TcfSliding v, TcfUseMonthYear mode) {
    EditSession& s = *session();
    TProperty& prop = s.prop();
    // The box refuses what no value of the variable can be ("Main St", "1e9").
    if (QLineEdit* edit = editOf(row))
        EditModeBinding::attach(edit, SliderVarEditMode(v), 0);
    if (v == TcfSliding::cfSlidingNil) {
        setEditText(row, QString());
        setTrack(trackOf(row), SliderTrackSteps, 0);
        return;
    }
    try {
        const double gsi = host().year1Gsi ? host().year1Gsi() : 0;
        const TSliderSetup setup = SetUpSliderVar(v, prop, *sliderObj(), gsi, mode);
        if (setup.IncomeModeSwitched || setup.ExpenseModeSwitched)
            s.SetPropChanged();
        if (setup.IncomeModeSwitched)
            ShowIncomeTab();
        if (setup.ExpenseModeSwitched)
            ShowExpensesTab();
        setTrack(trackOf(row), setup.Range.TrackMax, setup.Range.Thumb);
        setEditText(row, SliderVarText(v, prop, setup.Value));
    } catch (const std::exception& e) {
        qWarning("Setting up slider row %d failed: %s", row, e.what());
    } catch (...) {
        qWarning("Setting up slider row %d failed", row);
    }
}

// The entry mode a row is set up in after a typed value: the property's own.
TcfUseMonthYear ownModeOf(TcfSliding v, const TProperty& prop) {
    if (v == TcfSliding::cfSlidingAnnualExpenses)
        return prop.ER.cfUseExpMonthYear;
    return GetIncMonthYearFromProp(prop);
}

// After a move the expenses row shows the expenses the calculation uses.
// When another row changed them (a percent of the income, or a management fee
// in percent), the row is set up again around them, so that the next dollar
// figure slid there becomes the year-1 expenses. A row that wrote a figure
// the calculation does not reach exactly shows what it reached.
void followExpensesRow(int movedRow, double written) {
    const TProperty& prop = session()->prop();
    const double now = SliderExpensesNow(prop);
    for (int row = 1; row <= SliderRowCount; ++row) {
        if (slidingOfRow(row) != TcfSliding::cfSlidingAnnualExpenses)
            continue;
        if (row == movedRow) {
            if (qAbs(now - written) >= 0.005)
                setEditText(row, SliderVarText(TcfSliding::cfSlidingAnnualExpenses, prop, now));
        } else if (qAbs(now - sliderObj()->OrigExpenses) >= 0.005) {
            setUpRow(row, TcfSliding::cfSlidingAnnualExpenses, ownModeOf(TcfSliding::cfSlidingAnnualExpenses, prop));
        }
    }
}

void fillCombo(int row) {
    QComboBox* combo = comboOf(row);
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(SliderComboItems(session()->prop()));
    const QString want = state().remembered.value(row - 1);
    const int at = combo->findText(want);
    combo->setCurrentIndex(at >= 0 ? at : 0);
}

QStringList comboTexts() {
    QStringList texts;
    for (int row = 1; row <= SliderRowCount; ++row)
        texts << (comboOf(row) ? comboOf(row)->currentText() : QString());
    return texts;
}

}  // namespace

TSliderModeHost& sliderModeHost() {
    static TSliderModeHost h;
    return h;
}

void resetSliderMode() {
    sliderModeHost() = TSliderModeHost();
    state() = TSliderModeState();
}

const QStringList& RememberedSliderTexts() { return state().remembered; }

const QStringList& SlidingLockedControls() {
    static const QStringList names = {
        QStringLiteral("PropBuyerPurchasePriceEdit"), QStringLiteral("MarketPriceDlg"),
        QStringLiteral("IncEstItmCombo"),             QStringLiteral("IncMonthlyAnnualCombo"),
        QStringLiteral("EstGSIEdit"),                 QStringLiteral("ItmGSIDlg"),
        QStringLiteral("ItmVacancyDlg"),              QStringLiteral("ExpEstItmCombo"),
        QStringLiteral("ExpMonthlyAnnualCombo"),      QStringLiteral("ExpEstGBPanel"),
        QStringLiteral("ExpItmGBPanel"),              QStringLiteral("LeaseTypeGBPanel"),
        QStringLiteral("AppreciationRB"),             QStringLiteral("MktCapRateRB"),
        QStringLiteral("MktGrmRB"),                   QStringLiteral("AutoPopulateRB"),
        QStringLiteral("ManualEditRB"),               QStringLiteral("FutureValueEdit1"),
        QStringLiteral("FutureValueEdit2"),           QStringLiteral("FutureValueEdit3"),
        QStringLiteral("FutureValueEdit4"),           QStringLiteral("HideFutureValueEscBtn"),
        QStringLiteral("AppreciationEdit"),           QStringLiteral("ShowFutureValueEscBtn"),
        QStringLiteral("BuyerMtgTabControl"),         QStringLiteral("BuyerInitInvestmentPanel"),
        QStringLiteral("EditBuyerMtgBtn2"),           QStringLiteral("Buyer100PctDownCB"),
    };
    return names;
}

bool IsSliding() {
    TSliderObj* so = sliderObj();
    return so && so->Sliding;
}

void SetSlidingState(bool on) {
    if (!ready())
        return;
    EditSession& s = *session();
    if (on && s.IsPropChanged() && dataEntryShown() && !state().keepMarksOnRestart)
        s.SaveChanges(TmvUseTabIndex::mvUseSelectedTabIndex);
    sliderObj()->Sliding = on;
    if (host().setCommandsHidden)
        host().setCommandsHidden(on);
    for (const QString& name : SlidingLockedControls())
        if (QWidget* w = host().control(name))
            w->setEnabled(!on);
    if (!on)
        ShowAssumeTab();
}

void BeginSliding() {
    if (!ready() || !slideTabSelected() || IsSliding())
        return;
    EditSession& s = *session();
    const bool keepMarks = state().keepMarksOnRestart;
    if (dataEntryShown() && s.IsPropChanged() && !keepMarks)
        s.MoveEditsToPropAndRecalc(TmvUseTabIndex::mvUseSelectedTabIndex);
    if (!keepMarks)
        s.SaveUndoSnapshot();
    // The rows are set up anew from the property shown: nothing of an
    // earlier slide (perhaps of another property) is kept.
    *sliderObj() = TSliderObj();
    SetSlidingState(true);

    ReadSliderFile(s.prop().DR, state().remembered);
    while (state().remembered.size() < SliderRowCount)
        state().remembered << QString();
    for (int row = 1; row <= SliderRowCount; ++row) {
        fillCombo(row);
        if (QComboBox* combo = comboOf(row))
            InitSliderFromCombo(combo);
    }

    if (keepMarks)
        state().keepMarksOnRestart = false;
    else
        s.ClearPropChanged();
    call(host().refreshMainForm);
    if (auto* label = ctrl<QLabel>(QStringLiteral("SlideAddrLbl")))
        label->setText(GetTrimmedAddressFromProp(s.prop()));
}

void InitSliderFromCombo(QComboBox* combo) {
    if (!ready() || !combo)
        return;
    const int row = SliderRowOfName(QStringLiteral("SliderCombo"), combo->objectName(),
                                    QStringLiteral("GetSliderComboTypeFromCombo"));
    QComboBox* own = comboOf(row);
    if (!own)
        return;
    if (own->findText(own->currentText()) < 0)
        selectEmptyEntry(own);
    if (QLineEdit* edit = editOf(row))
        edit->setEnabled(true);
    if (QSlider* track = trackOf(row))
        track->setEnabled(true);
    setUpRow(row, GetSlidingFromText(own->currentText()), TcfUseMonthYear::cfUseYear);

    const QString text = own->currentText();
    for (int other = 1; other <= SliderRowCount; ++other) {
        QComboBox* combo2 = comboOf(other);
        if (other == row || !combo2 || !SliderTextsClash(text, combo2->currentText()))
            continue;
        selectEmptyEntry(combo2);
        setEditText(other, QString());
    }
}

void SliderTrackChanged(QSlider* track) {
    if (!ready() || !track)
        return;
    const int row = SliderRowOfName(QStringLiteral("SliderTrack"), track->objectName(),
                                    QStringLiteral("GeTTMSFMXTrackbarTypeFromTrackbar"));
    QSlider* own = trackOf(row);
    if (!own)
        return;
    EditSession& s = *session();
    TProperty& prop = s.prop();
    TSliderObj& so = *sliderObj();
    enableStopAndReset();
    const TcfSliding v = slidingOfRow(row);
    const double x = SliderVarValueAt(v, so, own->value());
    if (v != TcfSliding::cfSlidingNil)
        setEditText(row, SliderVarText(v, prop, x));
    s.SetPropChanged();
    // While the thumb is held only the edit box follows; the release writes.
    if (own->isSliderDown())
        return;
    if (WriteSliderVar(v, prop, so, x))
        setEditText(row, SliderVarText(v, prop, SliderVarShownAfterWrite(v, prop, x)));
    showSlidMortgage(v);
    call(host().refreshRecalcAndShow);
    followExpensesRow(row, x);
}

void HandleSliderEditExit(QObject* sender) {
    if (!ready() || !sender)
        return;
    const int row = SliderRowOfName(QStringLiteral("SliderEdit"), sender->objectName(),
                                    QStringLiteral("GetEditFromSliderCombo"));
    QLineEdit* edit = editOf(row);
    if (!edit)
        return;
    EditSession& s = *session();
    TProperty& prop = s.prop();
    const TcfSliding v = slidingOfRow(row);
    const QString held = SliderVarText(v, prop, SliderVarNow(v, prop, host().year1Gsi ? host().year1Gsi() : 0));
    // A box that shows what the variable holds (nothing typed, or a refused
    // character put it back) changes nothing and marks nothing.
    if (v != TcfSliding::cfSlidingNil && edit->text() == held)
        return;
    // A value the variable can't take changes nothing: the box shows what the
    // property holds and the user is told.
    if (const QString problem = SliderTypedProblem(v, prop, edit->text()); !problem.isEmpty()) {
        setEditText(row, held);
        viInfo(problem);
        return;
    }
    enableStopAndReset();
    s.SetPropChanged();
    if (WriteSliderVar(v, prop, *sliderObj(), SliderTypedValue(edit->text()))) {
        call(host().recalc);
        setUpRow(row, v, ownModeOf(v, prop));
    }
    showSlidMortgage(v);
    call(host().refreshRecalcAndShow);
    followExpensesRow(row, sliderObj()->OrigExpenses);
}

void AskSlidingChangesAction() {
    if (!ready())
        return;
    EditSession& s = *session();
    MessageRequest r;
    r.kind = MsgKind::Dialog;
    r.caption = QStringLiteral("Property Data Changed");
    r.text = QStringLiteral("You used the slider to change the property data for;\"%1\";;What do you want to do with "
                            "the changes?")
                 .arg(GetTrimmedAddressFromProp(s.Snapshot()));
    r.buttons = {QStringLiteral("&Discard the changes"), QStringLiteral("&Save the changes"),
                 QStringLiteral("&Create a changed copy under the selected address")};
    r.cancelButton = 0;
    r.icon = MsgIcon::Confirmation;
    r.beep = false;
    switch (showMessage(r)) {
    case 1:
        if (s.UndoChanges())
            state().keepMarksOnRestart = false;
        break;
    case 2:
        if (dataEntryShown()) {
            state().keepMarksOnRestart = !s.SaveChanges(TmvUseTabIndex::mvUseSelectedTabIndex);
        } else {
            // The guarded write shows its own message when the database refuses it.
            state().keepMarksOnRestart = s.WriteCurrentProp() != TPropWriteStatus::Written;
        }
        break;
    case 3:
        if (host().selectPropByID)
            host().selectPropByID(s.prop().DR.prID1);
        if (host().cloneChangedProperty)
            host().cloneChangedProperty();
        break;
    default: break;
    }
}

bool StopSliding() {
    if (!ready() || !IsSliding())
        return false;
    sliderObj()->Sliding = false;
    // The slide worked in annual amounts; what is kept of it (saved, or
    // saved as a changed copy) is the slid values in the property's own
    // entry modes. The pages show those modes again before anything reads
    // them back.
    EditSession& s = *session();
    const TEntryModesRestored restored = RestoreSliderEntryModes(s.prop(), s.Snapshot());
    if (restored.Income)
        ShowIncomeTab();
    if (restored.Expenses)
        ShowExpensesTab();
    if (s.IsPropChanged())
        AskSlidingChangesAction();
    EndSliding();
    return false;
}

void ResetSliding() {
    if (!ready())
        return;
    if (session()->UndoChanges())
        state().keepMarksOnRestart = false;
    EndSliding();
}

void EndSliding() {
    if (!ready())
        return;
    SetSlidingState(false);
    // The slide is over: its ranges and remembered values go with it.
    *sliderObj() = TSliderObj();
    call(host().refreshMainForm);
    enableStopAndReset();
    WriteSliderFile(comboTexts(), state().remembered);
    if (slideTabSelected())
        BeginSliding();
}
