/*
 * Builds the retirement page's controls from one table and runs the page: personal data typed in
 * edits, figures of the current property, and two purchase plans shown as label, rich text and
 * chart. One shared record holds the inputs; the plan routines reload its property part, read the
 * spin boxes, store the results in lastRetireResults and then show them. The tab index decides
 * which plan is calculated, and tab 0 calculates none. Controls are looked up by name through the
 * dispatch window, so the routines that need them do nothing when it is unavailable. Four timer
 * handlers clamp the spin boxes, with a flag per box against re-entry.
 */
#include "analysis/retire/retire_page.h"

#include "charts/chart_view.h"
#include "analysis/pages/page_dispatch.h"
#include "common/files/user_settings.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/reset_list.h"
#include "common/text/money_texts.h"
#include "common/text/words.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/rich_text.h"
#include "model/analysis_bundles.h"
#include "model/data_rec.h"
#include "model/property.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QtCharts/QChartView>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <span>

namespace {

// --- The page's controls as a table ------------------------------------------------

enum class K : uint8_t {
    Group,       // a titled box of rows (caption | control)
    ButtonRow,   // controls side by side
    Edit,        // caption and edit
    ValueLabel,  // caption label (named captionName) and value label
    Spin,        // caption and spin box
    Label,       // a label alone across the row
    Radio,
    Check,
    Button,
};

// One row of the control table. The name becomes the object name by which the page's routines look
// the control up later, so renaming a row means changing those lookups too. Row order is also the
// layout order inside a parent.
struct TRetireCtrlDef {
    const char* name;
    K kind;
    const char* parent;  // a control of the table made before it, or a page of the frame
    const char* caption = "";
    const char* captionName = nullptr;  // ValueLabel: the caption label's name
    bool atTop = false;                 // on a frame page: before the page's other controls
};

// clang-format off
constexpr TRetireCtrlDef kRetireCtrls[] = {
    // Input tab
    {"retPersonalDataGB", K::Group, "RetireTabControlPage0", "Personal Data"},
    {"retCurrentAgeEdit", K::Edit, "retPersonalDataGB", "Current Age"},
    {"retRetirementAgeEdit", K::Edit, "retPersonalDataGB", "Retirement Age"},
    {"retDollarsToRetireEdit", K::Edit, "retPersonalDataGB", "Desired Dollars at Retirement"},
    {"retInvestingDollarsEdit", K::Edit, "retPersonalDataGB", "Available Investing Dollars"},
    {"retPersonalDummyEdit", K::Edit, "retPersonalDataGB", ""},
    {"retPropertyDataGB", K::Group, "RetireTabControlPage0", "Selected Investment Property Data"},
    {"retAddrLbl", K::Label, "retPropertyDataGB", ""},
    {"retSlideNoteLbl", K::Label, "retPropertyDataGB", "Use the \"Slide\" tab to change these numbers."},
    {"retMarketPriceLbl", K::ValueLabel, "retPropertyDataGB", "Market Price", "retMarketPriceDescLbl"},
    {"retPurchasePriceLbl", K::ValueLabel, "retPropertyDataGB", "Purchase Price", "retPurchasePriceDescLbl"},
    {"retInitInvestmentLbl0", K::ValueLabel, "retPropertyDataGB", "Initial Investment", "retInitInvestmentDescLbl"},
    {"retCashFlowLbl0", K::ValueLabel, "retPropertyDataGB", "Annual Cash Flow", "retCashFlowDescLbl"},
    {"retCapRateLbl0", K::ValueLabel, "retPropertyDataGB", "Cap Rate", "retCapRateDescLbl"},
    {"retAppreciationRateLbl0", K::ValueLabel, "retPropertyDataGB", "Appreciation Rate", "retAppreciationRateDescLbl"},
    {"retInputButtons", K::ButtonRow, "RetireTabControlPage0"},
    {"retInputDataHelpBtn", K::Button, "retInputButtons", "Help"},
    // Purchase and hold
    {"retPurchaseHoldPanel", K::Group, "retPhPanel", "Calculate Purchase and Hold"},
    {"retPHSelectPropsLbl", K::Label, "retPurchaseHoldPanel",
     "Select the total number of properties you want to purchase and hold until retirement."},
    {"retPHNumPropsToPurchaseSpinBox", K::Spin, "retPurchaseHoldPanel", "Properties"},
    {"retPHMaxNumberPropsLbl", K::Label, "retPurchaseHoldPanel"},
    {"retPurchaseNowRB", K::Radio, "retPurchaseHoldPanel", "Purchase all properties now"},
    {"retPurchaseAtIntervalsRB", K::Radio, "retPurchaseHoldPanel", "Purchase properties at intervals"},
    {"retPHSelectYearsLbl", K::Label, "retPurchaseHoldPanel", "Select the number of years between each property purchase."},
    {"retPHPurchaseCycleYearsSpinBox", K::Spin, "retPurchaseHoldPanel", "Years"},
    {"retPHResultsLbl", K::Label, "retPhCalcChartTabControlPage0", "", nullptr, true},
    {"retPHButtons", K::ButtonRow, "retPhCalcChartTabControlPage0"},
    {"retPHHelpBtn", K::Button, "retPHButtons", "Help"},
    {"retPrintPHReportBtn", K::Button, "retPHButtons", "Print Retire Report"},
    {"retPHShowPointsCB", K::Check, "retPhCalcChartTabControlPage1", "Show Points on Chart"},
    // Purchase-sell-purchase
    {"retPurchaseSellPanel", K::Group, "retPSPanel", "Calculate Purchase-Sell-Purchase"},
    {"retPSSelectPropsLbl", K::Label, "retPurchaseSellPanel",
     "Select the number of properties you want to purchase initially and then sell each time there is enough "
     "equity to purchase two properties for each one sold."},
    {"retPSInitialPurchasesSpinBox", K::Spin, "retPurchaseSellPanel", "Properties"},
    {"retPSMaxNumberPropsLbl", K::Label, "retPurchaseSellPanel"},
    {"retPSSelectTimesLbl", K::Label, "retPurchaseSellPanel", "Select the number of times you want to sell one and buy two."},
    {"retPSRepeatPurchasesSpinBox", K::Spin, "retPurchaseSellPanel", "Times"},
    {"retPSMaxNumberTimesLbl", K::Label, "retPurchaseSellPanel"},
    {"retPSResultsLbl", K::Label, "retPspCalcChartTabControlPage0", "", nullptr, true},
    {"retPSButtons", K::ButtonRow, "retPspCalcChartTabControlPage0"},
    {"retPSHelpBtn", K::Button, "retPSButtons", "Help"},
    {"retPrintPSReportBtn", K::Button, "retPSButtons", "Print Retire Report"},
    {"retPSShowPointsCB", K::Check, "retPspCalcChartTabControlPage1", "Show Points on Chart"},
};
// clang-format on

constexpr int kPurchaseNowPanelHeight = 167;
// The taller panel makes room for the years label and the years spin box, which are shown only
// when buying at intervals: 235 against 167 pixels. A change to those rows needs a change here,
// since the panel height is fixed.
constexpr int kIntervalsPanelHeight = 235;

// Puts w into a frame page's box layout: at its top, or before the closing stretch.
void addToFramePage(QWidget* page, QWidget* w, bool atTop) {
    // The cast gives null both for a page without a layout and for one with another kind of
    // layout. The first gets a new vertical box; the second keeps its own.
    auto* box = qobject_cast<QBoxLayout*>(page->layout());
    if (!box) {
        if (!page->layout())
            box = new QVBoxLayout(page);
        else {
            // Another kind of layout has no insert position to use here, so the widget is simply
            // added and atTop has no effect.
            page->layout()->addWidget(w);
            return;
        }
    }
    // Inserting at 0 puts a later atTop control above an earlier one, so two such rows for one
    // page would appear in reverse table order.
    if (atTop) {
        box->insertWidget(0, w);
        return;
    }
    // With two widgets and a closing stretch the count is 3 and the stretch sits at index 2, so
    // the new widget goes in at 2 and the stretch moves to 3. Without a stretch it is appended.
    int at = box->count();
    if (at > 0 && box->itemAt(at - 1)->spacerItem())
        --at;
    box->insertWidget(at, w);
}

// Plain text is forced because QLabel otherwise detects markup by itself, and some of these labels
// show property data that could contain characters such as "<".
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// --- Page state -----------------------------------------------------------------------

struct RetirePageState {
    // The inputs of both plans. It lives on between calls: the personal values stay as last read
    // from the edits while the property values are loaded again before a plan is calculated.
    TRetireDataRec rec;
    // Set while the page itself sets spin box 1..4.
    std::array<bool, 5> settingSpin{};
    // fmCheckSpinBoxRange's busy flag.
    bool spinBoxChanging = false;
};

// A function-local static is built on first use, so the reset registration below does not depend
// on the order in which globals are initialized.
RetirePageState& state() {
    static RetirePageState s;
    return s;
}

// The reset puts back an empty record, lowers the busy flags and drops the host's callbacks, so
// the host has to be filled again before the page can use them.
const ResetRegistration kRetirePageReset{"retirePage", [] {
                                             state() = RetirePageState{};
                                             retirePageHost() = TRetirePageHost{};
                                         }};

// The common gate of the page's routines. It asks the host afresh at each call and gives nothing
// while the window is being destroyed or lacks its property or analysis results, so callers may
// use Prop, AR and YAR without testing them again.
std::optional<TDispatchWindow> window() {
    const TPageDispatchHost& host = pageDispatchHost();
    if (!host.window)
        return std::nullopt;
    TDispatchWindow w = host.window();
    if (!w.widget || !w.control || !w.ao || !w.ao->Prop || !w.ao->AR || !w.ao->YAR ||
        (w.destroying && *w.destroying))
        return std::nullopt;
    return w;
}

// Gives null both when no control has that name and when it is of another type, so the result must
// be tested before use.
template <class T>
T* ctrl(const TDispatchWindow& w, const char* name) {
    return qobject_cast<T*>(w.control(QString::fromLatin1(name)));
}

// A missing tab control reads as 0, the input tab, for which the plan routines calculate nothing.
int retireTabIndex(const TDispatchWindow& w) {
    auto* tabs = ctrl<QTabWidget>(w, "RetireTabControl");
    return tabs ? tabs->currentIndex() : 0;
}

// The edits whose texts are kept in the settings. Saving and restoring share this one list, and
// the dummy edit is left out of it. An edit that is not found is skipped.
QList<QObject*> personalEdits(const TDispatchWindow& w) {
    QList<QObject*> out;
    for (const char* name : {"retCurrentAgeEdit", "retRetirementAgeEdit", "retDollarsToRetireEdit",
                             "retInvestingDollarsEdit"})
        if (QObject* o = w.control(QString::fromLatin1(name)))
            out << o;
    return out;
}

// The integer of a spin box's text (a blank reads 0).
int spinInt(QSpinBox* spin) {
    // The text is read rather than the value, so what stands in the box counts even before the box
    // has accepted it. A blank or non-numeric text fails the conversion and gives 0.
    if (!spin)
        return 0;
    bool ok = false;
    const int v = spin->cleanText().trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Sets a spin box into lo..hi with its re-entrancy flag set meanwhile.
void clampSpin(const TDispatchWindow& w, const char* name, int which, int lo, int hi) {
    // The old flag is put back rather than cleared. When timer 1 recalculates the hold plan, its
    // flag is already up, and clearing it here would drop the protection before the timer's
    // routine has finished.
    RetirePageState& s = state();
    const bool saved = s.settingSpin[size_t(which)];
    s.settingSpin[size_t(which)] = true;
    fmCheckSpinBoxRange(ctrl<QSpinBox>(w, name), s.spinBoxChanging, lo, hi);
    s.settingSpin[size_t(which)] = saved;
}

// Run before a plan is calculated, so that the shared record follows the current property and not
// the one shown earlier.
void loadProperty(const TDispatchWindow& w) { LoadRetireDataFromProperty(*w.ao, state().rec); }

// The retirement age set back to current age + 40 when it lies further out;
// True when it was changed (the edit shows the new age).
bool limitRetirementAge(const TDispatchWindow& w) {
    int current = 0;
    int retirement = 0;
    edGetPutInt(edGet, w.control(QStringLiteral("retCurrentAgeEdit")), current);
    edGetPutInt(edGet, w.control(QStringLiteral("retRetirementAgeEdit")), retirement);
    if (!RetirementAgeTooFar(current, retirement))
        return false;
    // The sum is made in 64 bits and capped, because a huge typed age would overflow an int:
    // 2147483640 plus 40 becomes INT_MAX. In the usual case age 30 with retirement at 80 is set
    // back to 70.
    int corrected = int(std::min<long long>((long long)current + RetireMaxYearsToRetirement, INT_MAX));
    edGetPutInt(edPut, w.control(QStringLiteral("retRetirementAgeEdit")), corrected);
    return true;
}

// Replaces the editor's contents with the plan's lines. Adding text can leave the view at the end,
// so the cursor is moved back to let the report be read from its top.
void showRichText(QTextEdit* editor, const TRetirePlanResults& r) {
    if (!editor)
        return;
    reInitEditor(editor);
    for (const TRetireRichLine& line : r.lines) {
        if (line.bold)
            reAddBoldLn(editor, line.text, line.colour);
        else
            reAddLn(editor, line.text);
    }
    editor->moveCursor(QTextCursor::Start);
}

// Shows one plan in its own set of controls. The chart step at the end draws from
// lastRetireResults and not from r, so the caller must have stored the results there first.
void showPlan(const TDispatchWindow& w, const TRetirePlanResults& r) {
    const bool ph = r.plan == TRetirePlan::PurchaseHold;
    if (auto* l = ctrl<QLabel>(w, ph ? "retPHMaxNumberPropsLbl" : "retPSMaxNumberPropsLbl"))
        l->setText(r.maxPropsLabel);
    // Only the sell-and-buy plan has a limit on the number of repeats, so only it has this label.
    if (!ph)
        if (auto* l = ctrl<QLabel>(w, "retPSMaxNumberTimesLbl"))
            l->setText(r.maxTimesLabel);
    if (auto* l = ctrl<QLabel>(w, ph ? "retPHResultsLbl" : "retPSResultsLbl"))
        l->setText(r.resultsLabel);
    showRichText(ctrl<QTextEdit>(w, ph ? "retPHRichEdit" : "retPSRichEdit"), r);
    auto* cb = ctrl<QCheckBox>(w, ph ? "retPHShowPointsCB" : "retPSShowPointsCB");
    if (ph)
        ShowRetirePHResultsChart(cb && cb->isChecked());
    else
        ShowRetirePSResultsChart(cb && cb->isChecked());
}

// Draws the chart already held in the results without recalculating, which is enough when just the
// points are switched on or off.
void showChartOf(const char* chartName, const TRetirePlanResults& r, bool showPoints) {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    if (auto* view = ctrl<QChartView>(*w, chartName))
        showChart(view, r.chart, showPoints);
}

}  // namespace

// The application fills this through the reference. Its callbacks may be empty, as they are after
// a reset, so they are tested before being called.
TRetirePageHost& retirePageHost() {
    static TRetirePageHost host;
    return host;
}

// Gives the live record, not a copy: a change made through it is seen by the next calculation.
TRetireDataRec& RetirePageDataRec() { return state().rec; }

// Walks the table once: finds the parent, makes the widget and its caption label, places them by
// the kind of parent, then hands them to registerCtrl. Widgets belong to their Qt parent, so
// nothing is deleted here.
void BuildRetireControls(const std::function<QWidget*(const QString&)>& find,
                         const std::function<void(QObject*)>& registerCtrl) {
    // Controls made so far, by name. Besides finding parents, it tells a parent made from the
    // table from a frame page, and the two are laid out differently.
    QHash<QString, QWidget*> made;
    QHash<QWidget*, QButtonGroup*> radioGroups;
    // The table's own controls are tried first, then the frame's pages. This works only while a
    // parent's row stands before its children's rows.
    const auto parentOf = [&](const TRetireCtrlDef& d) -> QWidget* {
        const QString p = QString::fromLatin1(d.parent);
        if (QWidget* w = made.value(p))
            return w;
        return find ? find(p) : nullptr;
    };
    const auto reg = [&](QObject* o) {
        if (registerCtrl)
            registerCtrl(o);
    };
    for (const TRetireCtrlDef& d : kRetireCtrls) {
        QWidget* parent = parentOf(d);
        // A frame page that is not there drops its row. Rows below it then find no parent among
        // the made controls and are normally dropped as well.
        if (!parent)
            continue;
        const QString name = QString::fromLatin1(d.name);
        const QString caption = QString::fromLatin1(d.caption);
        auto* grid = qobject_cast<QGridLayout*>(parent->layout());
        // Both tests are needed: a frame page might have a grid of its own, and it must still be
        // filled by addToFramePage and not by the caption and control columns.
        const bool inGroup = made.contains(QString::fromLatin1(d.parent)) && grid;
        QWidget* w = nullptr;
        QLabel* side = nullptr;
        switch (d.kind) {
        case K::Group: {
            auto* g = new QGroupBox(caption, parent);
            auto* l = new QGridLayout(g);
            // Column 2 takes the spare width, so the caption in column 0 and its control in column
            // 1 stay together at the left.
            l->setColumnStretch(2, 1);
            w = g;
            break;
        }
        case K::ButtonRow: {
            auto* r = new QWidget(parent);
            auto* l = new QHBoxLayout(r);
            l->setContentsMargins(0, 0, 0, 0);
            // This stretch stays last because buttons are inserted before it: the first at index
            // 0, the second at 1. They end up at the left in table order.
            l->addStretch(1);
            w = r;
            break;
        }
        case K::Edit:
            w = new QLineEdit(parent);
            // With no caption no label is made, and the edit then takes the whole row. The dummy
            // edit is the row that uses this.
            if (!caption.isEmpty())
                side = plainLabel(caption, parent);
            break;
        // The value starts blank and ShowRetireInputLabels fills it. The caption label gets a name
        // of its own from the table because some captions are replaced at run time to suit the
        // kind of analysis.
        case K::ValueLabel: {
            auto* v = plainLabel(QString(), parent);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w = v;
            side = plainLabel(caption, parent);
            side->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            side->setObjectName(QString::fromLatin1(d.captionName));
            break;
        }
        case K::Spin: {
            auto* s = new QSpinBox(parent);
            // The page clamps the box itself (250 ms after a change).
            s->setRange(0, 999);
            w = s;
            side = plainLabel(caption, parent);
            break;
        }
        case K::Label: {
            auto* l = plainLabel(caption, parent);
            l->setWordWrap(true);
            w = l;
            break;
        }
        case K::Radio: {
            auto* r = new QRadioButton(caption, parent);
            // The reference into the hash creates a null entry for a new parent, which is then
            // filled, so radio buttons under one parent share one exclusive group owned by that
            // parent.
            QButtonGroup*& group = radioGroups[parent];
            if (!group)
                group = new QButtonGroup(parent);
            group->addButton(r);
            w = r;
            break;
        }
        case K::Check: w = new QCheckBox(caption, parent); break;
        case K::Button: {
            auto* b = new QPushButton(caption, parent);
            // In a dialog, an auto-default button could be pressed by Enter while the user is
            // typing in an edit.
            b->setAutoDefault(false);
            w = b;
            break;
        }
        }
        w->setObjectName(name);
        if (side) {
            // A caption without its own name is called after its control, for example
            // "retCurrentAgeEditCaption". ApplyRetirePHPlanControls relies on this form to hide
            // the caption of the years box.
            side->setBuddy(w);
            if (side->objectName().isEmpty())
                side->setObjectName(name + QStringLiteral("Caption"));
        }
        if (inGroup) {
            // The row count is the index just past the last row, so the control goes below what is
            // there. A control without a side label spans all three columns.
            const int row = grid->rowCount();
            if (side) {
                grid->addWidget(side, row, 0);
                grid->addWidget(w, row, 1);
            } else {
                grid->addWidget(w, row, 0, 1, 3);
            }
        } else if (auto* rowBox = qobject_cast<QHBoxLayout*>(parent->layout());
                   rowBox && made.contains(QString::fromLatin1(d.parent))) {
            rowBox->insertWidget(rowBox->count() - 1, w);
        } else {
            addToFramePage(parent, w, d.atTop);
        }
        if (side)
            reg(side);
        reg(w);
        made.insert(name, w);
    }
    // Starting choices: buy now, and 1 in three of the spin boxes. The box for repeat purchases is
    // not set and so stays at 0, meaning no sell-and-buy cycle.
    if (auto* now = qobject_cast<QRadioButton*>(made.value(QStringLiteral("retPurchaseNowRB"))))
        now->setChecked(true);
    for (const char* name : {"retPHNumPropsToPurchaseSpinBox", "retPHPurchaseCycleYearsSpinBox",
                             "retPSInitialPurchasesSpinBox"})
        if (auto* s = qobject_cast<QSpinBox*>(made.value(QString::fromLatin1(name))))
            s->setValue(1);
}

// With how equal to 0 the saved texts go into the personal edits; any other value saves the edits'
// texts.
void SaveRestoreRetireCtrls(int how) {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    const QString section = QString::fromLatin1(RetireIniSection);
    const QList<QObject*> edits = personalEdits(*w);
    if (how == 0) {
        bool* loading = retirePageHost().loadingEdits ? retirePageHost().loadingEdits() : nullptr;
        // The loading flag is up while the edits are filled, so that their changes can be told
        // from typing. The former value is restored, so a call made during a wider load does not
        // end that load's flag early.
        const bool saved = loading ? *loading : false;
        if (loading)
            *loading = true;
        usReadCtrlTextArr(section, edits);
        if (loading)
            *loading = saved;
    } else {
        usWriteCtrlTextArr(section, edits);
    }
}

// Reads the personal edits into the record; despite the name it writes nothing back to them. The
// derived counts come last because the values they build on must be in the record first.
void GetPutRetirePersonalData() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    TRetireDataRec& r = state().rec;
    int current = 0;
    int retirement = 0;
    edGetPutInt(edGet, w->control(QStringLiteral("retCurrentAgeEdit")), current);
    edGetPutInt(edGet, w->control(QStringLiteral("retRetirementAgeEdit")), retirement);
    r.CurrentAge = current;
    r.RetirementAge = retirement;
    edGetPutDTC0(edGet, w->control(QStringLiteral("retDollarsToRetireEdit")), r.DollarsToRetire);
    edGetPutDTC0(edGet, w->control(QStringLiteral("retInvestingDollarsEdit")), r.InvestingDollars);
    DeriveRetireCounts(r);
}

void StoreRetirePersonalData() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    // The limit is applied before saving and reading, so the settings and the record both get the
    // corrected age. The age is read back from the edit because the message names it.
    if (limitRetirementAge(*w)) {
        int corrected = 0;
        edGetPutInt(edGet, w->control(QStringLiteral("retRetirementAgeEdit")), corrected);
        viInfo(RetirementAgeTooFarMessage(corrected));
    }
    SaveRestoreRetireCtrls(1);
    GetPutRetirePersonalData();
}

// Shows the property figures as they stand in the record, so the property must have been loaded
// before this is called.
void ShowRetireInputLabels() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    const TRetireDataRec& r = state().rec;
    const TcfDataRec& dr = w->ao->Prop->DR;
    // Held until the routine returns, so that it covers the amounts formatted further down.
    RoundDollarsScope rounding(dr.cfRoundDollars);
    QStringList item = retirePageHost().selectedItemTexts ? retirePageHost().selectedItemTexts() : QStringList();
    while (item.size() < 2)
        item << QStringLiteral("???");
    if (auto* l = ctrl<QLabel>(*w, "retAddrLbl"))
        l->setText(stJoinCommas(item.mid(0, 2)));
    auto* purchaseDesc = ctrl<QLabel>(*w, "retPurchasePriceDescLbl");
    auto* purchase = ctrl<QLabel>(*w, "retPurchasePriceLbl");
    auto* marketDesc = ctrl<QLabel>(*w, "retMarketPriceDescLbl");
    auto* market = ctrl<QLabel>(*w, "retMarketPriceLbl");
    const auto showMarket = [&](bool show) {
        for (QLabel* l : {marketDesc, market})
            if (l)
                l->setVisible(show);
    };
    // The caption and its tag are set together, since the label keeps what an earlier property
    // gave it. For the same reason the market price is hidden for a purchase and shown again for a
    // discount. Other kinds leave these labels as they were.
    switch (dr.cfAnalType) {
    case TcfAnalType::cfPurchase:
        if (purchaseDesc) {
            purchaseDesc->setText(GetAcquirePriceStrFromDR(dr));
            fmSetTag(purchaseDesc, 1165);
        }
        if (purchase)
            purchase->setText(stcfDTMNb(r.PurchasePrice));
        showMarket(false);
        break;
    case TcfAnalType::cfDiscount:
        if (purchaseDesc) {
            purchaseDesc->setText(GetAcquirePriceStrFromDR(dr));
            fmSetTag(purchaseDesc, 1159);
        }
        if (purchase)
            purchase->setText(stcfDTMNb(r.PurchasePrice));
        if (marketDesc) {
            marketDesc->setText(QStringLiteral("Market Price"));
            fmSetTag(marketDesc, 1160);
        }
        if (market)
            market->setText(stcfDTMNb(r.MarketPrice));
        showMarket(true);
        break;
    default:
        break;
    }
    if (auto* l = ctrl<QLabel>(*w, "retInitInvestmentLbl0"))
        l->setText(stcfDTMNb(r.InitialInvestment));
    if (auto* l = ctrl<QLabel>(*w, "retCashFlowLbl0"))
        l->setText(stcfDTMNb(r.AnnualCashFlow));
    if (auto* l = ctrl<QLabel>(*w, "retCapRateLbl0"))
        l->setText(stDTPct2Paren(r.CapRate));
    if (auto* l = ctrl<QLabel>(*w, "retAppreciationRateLbl0"))
        l->setText(stDTPct2Paren(r.AppreciationRate));
}

void ShowRetireTab() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    // The dummy edit stays in the layout but is shrunk to one pixel.
    if (auto* dummy = ctrl<QWidget>(*w, "retPersonalDummyEdit")) {
        edMakeDummyEdit(dummy);
        dummy->setFixedSize(1, 1);
    }
    // The order matters: the saved texts must be in the edits before the age is limited, and the
    // limit must come before the edits are read into the record. The labels and the plan then use
    // that record. Unlike StoreRetirePersonalData, a correction here shows no message.
    loadProperty(*w);
    SaveRestoreRetireCtrls(0);
    // Settings from before the 40-year limit are corrected and kept.
    if (limitRetirementAge(*w))
        SaveRestoreRetireCtrls(1);
    GetPutRetirePersonalData();
    ShowRetireInputLabels();
    RecalcRetirement();
}

void HandleRetireTabChange() {
    // A tab change made by the program itself is ignored, so it neither saves the edits nor
    // recalculates.
    if (retirePageHost().settingTabControlIndex && retirePageHost().settingTabControlIndex())
        return;
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    // Any tab but the input tab saves the personal texts, so they are kept once the user moves on
    // to a plan.
    if (retireTabIndex(*w) != 0)
        SaveRestoreRetireCtrls(1);
    RecalcRetirement();
}

void RecalcRetirement() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    // Tab 1 is purchase and hold, tab 2 is purchase-sell-purchase. The input tab has no plan to
    // calculate.
    switch (retireTabIndex(*w)) {
    case 1: HandleRetPurchaseRBChange(); break;
    case 2: RecalcRetirePSPlan(); break;
    default: break;
    }
}

void ApplyRetirePHPlanControls() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    auto* now = ctrl<QRadioButton>(*w, "retPurchaseNowRB");
    // Without the radio button the choice counts as buying now, the same rule
    // HandleRetPurchaseRBChange uses, so the panel and the calculation agree.
    const bool allNow = !now || now->isChecked();
    if (auto* panel = ctrl<QWidget>(*w, "retPurchaseHoldPanel"))
        panel->setFixedHeight(allNow ? kPurchaseNowPanelHeight : kIntervalsPanelHeight);
    for (const char* name : {"retPHSelectYearsLbl", "retPHPurchaseCycleYearsSpinBox",
                             "retPHPurchaseCycleYearsSpinBoxCaption"})
        if (auto* c = ctrl<QWidget>(*w, name))
            c->setVisible(!allNow);
}

// Recalculates purchase and hold. The property is loaded and the counts derived first, because the
// upper limit for the number of properties comes from them; the box is clamped before it is read
// so the plan gets the limited number. The years box is read as it stands, its clamping being left
// to timer 2.
void HandleRetPurchaseRBChange() {
    const std::optional<TDispatchWindow> w = window();
    if (!w || retireTabIndex(*w) == 0)
        return;
    ApplyRetirePHPlanControls();
    loadProperty(*w);
    TRetireDataRec& rec = state().rec;
    DeriveRetireCounts(rec);
    clampSpin(*w, "retPHNumPropsToPurchaseSpinBox", 1, 1, rec.MaxNumPropsFromInvestingDollars);
    TRetirePHChoice choice;
    auto* now = ctrl<QRadioButton>(*w, "retPurchaseNowRB");
    choice.purchaseNow = !now || now->isChecked();
    choice.numProps = spinInt(ctrl<QSpinBox>(*w, "retPHNumPropsToPurchaseSpinBox"));
    choice.cycleYears = spinInt(ctrl<QSpinBox>(*w, "retPHPurchaseCycleYearsSpinBox"));
    const TProperty& prop = *w->ao->Prop;
    // A reference to the stored results, not a copy: the assignment below replaces them, and
    // showPlan then finds the new chart there.
    TRetirePlanResults& last = lastRetireResults().purchaseHold;
    last = RetirePHResults(rec, prop, RetireSourceOf(prop, *w->ao->AR, *w->ao->YAR), choice);
    showPlan(*w, last);
}

// Recalculates purchase-sell-purchase with the two boxes as they stand. It clamps neither of them;
// timers 3 and 4 do that before they recalculate.
void RecalcRetirePSPlan() {
    const std::optional<TDispatchWindow> w = window();
    if (!w || retireTabIndex(*w) == 0)
        return;
    loadProperty(*w);
    TRetireDataRec& rec = state().rec;
    TRetirePSChoice choice;
    choice.numProps = spinInt(ctrl<QSpinBox>(*w, "retPSInitialPurchasesSpinBox"));
    choice.sellBuyCycles = spinInt(ctrl<QSpinBox>(*w, "retPSRepeatPurchasesSpinBox"));
    const TProperty& prop = *w->ao->Prop;
    TRetirePlanResults& last = lastRetireResults().purchaseSell;
    last = RetirePSResults(rec, prop, RetireSourceOf(prop, *w->ao->AR, *w->ao->YAR), choice);
    showPlan(*w, last);
}

// Redraws the last calculated plan. Before a first calculation it has only the initial results to
// draw from.
void ShowRetirePHResultsChart(bool showPoints) {
    showChartOf("retPHChart", lastRetireResults().purchaseHold, showPoints);
}
void ShowRetirePSResultsChart(bool showPoints) {
    showChartOf("retPSChart", lastRetireResults().purchaseSell, showPoints);
}

// The form without an argument takes the points setting from the check box; a missing window or
// box counts as off.
void ShowRetirePHResultsChart() {
    const std::optional<TDispatchWindow> w = window();
    auto* cb = w ? ctrl<QCheckBox>(*w, "retPHShowPointsCB") : nullptr;
    ShowRetirePHResultsChart(cb && cb->isChecked());
}
void ShowRetirePSResultsChart() {
    const std::optional<TDispatchWindow> w = window();
    auto* cb = w ? ctrl<QCheckBox>(*w, "retPSShowPointsCB") : nullptr;
    ShowRetirePSResultsChart(cb && cb->isChecked());
}

namespace {

// One timer's routine: the flag set, the box clamped, the plan recalculated.
template <class Clamp>
void onTimer(int which, Clamp clamp) {
    // The flag stays up through both the clamp and the recalculation, so a second run for the same
    // box returns at once. The window is tested before the flag is raised, so that early return
    // cannot leave it up. Other boxes have their own flags and are not held back.
    RetirePageState& s = state();
    if (s.settingSpin[size_t(which)])
        return;
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    s.settingSpin[size_t(which)] = true;
    clamp(*w);
    RecalcRetirement();
    s.settingSpin[size_t(which)] = false;
}

// Leaves the settingSpin flag alone because onTimer has already raised it; clampSpin is the form
// for callers outside a timer.
void clampNow(const TDispatchWindow& w, const char* name, int lo, int hi) {
    fmCheckSpinBoxRange(ctrl<QSpinBox>(w, name), state().spinBoxChanging, lo, hi);
}

}  // namespace

// The property is loaded again before the clamp because its figures bear on how many properties
// the investing dollars can buy.
void HandleRetTimer1() {
    onTimer(1, [](const TDispatchWindow& w) {
        loadProperty(w);
        clampNow(w, "retPHNumPropsToPurchaseSpinBox", 1, state().rec.MaxNumPropsFromInvestingDollars);
    });
}

void HandleRetTimer2() {
    // Uses the years already in the record. Zero or negative years still give an upper limit of 1,
    // so the range never turns upside down.
    onTimer(2, [](const TDispatchWindow& w) {
        // A whole number of years from 1 up to the years to retirement.
        const int years = std::max(1, int(state().rec.YearsToRetirement));
        clampNow(w, "retPHPurchaseCycleYearsSpinBox", 1, years);
    });
}

void HandleRetTimer3() {
    onTimer(3, [](const TDispatchWindow& w) {
        loadProperty(w);
        clampNow(w, "retPSInitialPurchasesSpinBox", 1, state().rec.MaxNumPropsFromInvestingDollars);
    });
}

void HandleRetTimer4() {
    onTimer(4, [](const TDispatchWindow& w) {
        loadProperty(w);
        // Whole cycles that fit before retirement, by integer division: with 25 years and a
        // sell-and-buy year of 6 the limit is 4. A year of 0 or less gives 0 cycles, which also
        // avoids dividing by zero.
        const int y = FindSellBuyYear(*w.ao->YAR);
        const int maxCycles = y > 0 ? int(state().rec.YearsToRetirement) / y : 0;
        clampNow(w, "retPSRepeatPurchasesSpinBox", 0, maxCycles);
    });
}

// Lets other code ask whether the page itself is changing box 1 to 4. Numbers outside that range
// give false instead of reading past the array; slot 0 exists only so that the box numbers can
// serve as indexes.
bool RetireSettingSpinBox(int which) {
    if (which < 1 || which > 4)
        return false;
    return state().settingSpin[size_t(which)];
}
