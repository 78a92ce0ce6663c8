/*
 * Lays out the income page once and refills it on demand. A static table describes the controls;
 * ArrangeIncomePage then works on the built widgets, finding them by object name, and skips those
 * that are absent. The Show routines share one path: take the current window, run CalcAO, build a
 * TIncExpFill from the property, the arrays and the year spinners, and apply it with
 * ApplyIncExpFill. ShowIncomeTab refills the whole page, while ShowEstIncome and ShowItmIncome
 * refill one half each. Callbacks in the object returned by incExpPagesHost link this code to the
 * main window.
 */
#include "analysis/pages/income_page.h"

#include "analysis/pages/income_page_fill.h"
#include "common/files/user_settings.h"
#include "common/messages.h"
#include "common/ui/form_helpers.h"
#include "common/ui/list_helpers.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "state/cf_recs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

using K = TInputCtrlKind;

// A row's third field names its container, and a container's row comes before the rows placed in
// it, so keep that order when adding lines. Names are looked up as exact, case-sensitive strings:
// the GRM caption is "EstIncGrmLbl" on one page but "ItmIncGRMLbl" on the other. The year spinners
// and the two view combos have no row here; ArrangeIncomePage looks for them among the tab's
// existing children.
const TInputCtrlDef kControls[] = {
    // Estimated
    {"EstIncRow", K::Column, "IncomeTabControlPage0"},
    {"EstIncLeftCol", K::Column, "EstIncRow"},
    {"IncEstGSIGBLbl", K::Group, "EstIncLeftCol", " Estimated Annual Income "},
    {"EstIncYearMonthLbl", K::Label, "IncEstGSIGBLbl", "Year"},
    {"EstGSIEdit", K::Edit, "IncEstGSIGBLbl", "Gross Scheduled Income", 81},
    {"EstVacancyEdit", K::Edit, "IncEstGSIGBLbl", "- Vacancy Loss Pct.", 83},
    {"EstVacancyDollarsData", K::ValueLabel, "IncEstGSIGBLbl", "", 0, "EstVacancyDollarsLbl", true},
    {"EstEffRentData", K::ValueLabel, "IncEstGSIGBLbl", "= Effective Rental Income", 51, "EstEffRentLbl"},
    {"EstOIncomeEdit", K::Edit, "IncEstGSIGBLbl", "+ Other Income", 82},
    {"EstGOIData", K::ValueLabel, "IncEstGSIGBLbl", "= Gross Operating Income", 84, "EstGOILbl"},
    {"EstIncEscGB", K::Group, "EstIncLeftCol", " Annual Escalators "},
    {"EstGSIEscalatorEdit", K::Edit, "EstIncEscGB", "Gross Scheduled Income", 174},
    {"EstOIncomeEscEdit", K::Edit, "EstIncEscGB", "Other Income", 294},
    {"EstIncStatisticsLbl", K::Group, "EstIncRow", " Estimated Annual Income Statistics "},
    {"EstIncStatsYearPanel", K::Panel, "EstIncStatisticsLbl"},
    {"EstIncStatsPanel", K::Panel, "EstIncStatisticsLbl"},
    {"EstIncTotalUnitsData", K::ValueLabel, "EstIncStatsPanel", "Total Units", 1013, "EstIncTotalUnitsLbl"},
    {"EstIncSqFtData", K::ValueLabel, "EstIncStatsPanel", "Rentable Sq Ft", 135, "EstIncSqFtLbl"},
    {"EstIncTotalRentData", K::ValueLabel, "EstIncStatsPanel", "Total Rent", 0, "EstIncTotalRentLbl"},
    {"EstIncAveUnitData", K::ValueLabel, "EstIncStatsPanel", "Ave Rent/Unit", 1014, "EstIncAveUnitLbl"},
    {"EstIncAveSqFtData", K::ValueLabel, "EstIncStatsPanel", "Ave Rent/SqFt", 1015, "EstIncAveSqFtLbl"},
    {"EstIncCashFlowData", K::ValueLabel, "EstIncStatsPanel", "Cash Flow", 0, "EstIncCashFlowLbl"},
    {"EstIncCapRateData", K::ValueLabel, "EstIncStatsPanel", "Cap Rate", 0, "EstIncCapRateLbl"},
    {"EstIncGrmData", K::ValueLabel, "EstIncStatsPanel", "GRM", 0, "EstIncGrmLbl"},
    // Itemized
    {"ItmIncRow", K::Column, "IncomeTabControlPage1"},
    {"ItmIncLeftCol", K::Column, "ItmIncRow"},
    {"IncItmGSIGBLbl", K::Group, "ItmIncLeftCol", " Itemized Annual Income "},
    {"ItmIncYearMonthLbl2", K::Label, "IncItmGSIGBLbl", "Year"},
    {"ItmGSIDlg", K::EllipsisEdit, "IncItmGSIGBLbl", "Rent Roll (GSI)"},
    {"ItmVacancyDlg", K::EllipsisEdit, "IncItmGSIGBLbl", "- Vacancy Loss @ 0.0%"},
    {"ItmEffRentData", K::ValueLabel, "IncItmGSIGBLbl", "= Effective Rental Income", 0, "ItmEffRentLbl"},
    {"ItmOtherIncomeDlg", K::EllipsisEdit, "IncItmGSIGBLbl", "+ Other Income"},
    {"ItmGOIData", K::ValueLabel, "IncItmGSIGBLbl", "= Gross Operating Income", 0, "ItmGOILbl"},
    {"ItmIncEscGB", K::Group, "ItmIncLeftCol", " Escalators "},
    {"ItmGsiEscEdit", K::Edit, "ItmIncEscGB", "GSI after Month 1"},
    {"ItmOtherIncEscEdit", K::Edit, "ItmIncEscGB", "Other Income after Year 1"},
    {"EditFutureOtherIncomeBtn", K::Button, "ItmIncEscGB", "Other Income by Year..."},
    {"ItmIncStatsLbl", K::Group, "ItmIncRow", " Itemized Annual Income Statistics "},
    {"ItmIncStatsYearPanel", K::Panel, "ItmIncStatsLbl"},
    {"ItmIncStatsPanel", K::Panel, "ItmIncStatsLbl"},
    {"ItmIncSqFtData", K::ValueLabel, "ItmIncStatsPanel", "Rentable Sq Ft", 1023, "ItmIncSqFtLbl"},
    {"ItmIncTotalUnitsData", K::ValueLabel, "ItmIncStatsPanel", "Total Units", 1021, "ItmIncTotalUnitsLbl"},
    {"ItmIncVacantUnitsData", K::ValueLabel, "ItmIncStatsPanel", "Vacant Units", 0, "ItmIncVacantUnitsLbl"},
    {"ItmIncOccupancyData", K::ValueLabel, "ItmIncStatsPanel", "Occupancy", 0, "ItmIncOccupancyLbl"},
    {"ItmIncVacancyData", K::ValueLabel, "ItmIncStatsPanel", "Vacancy", 0, "ItmIncVacancyLbl"},
    {"ItmIncPossibleRentData", K::ValueLabel, "ItmIncStatsPanel", "Possible Rent", 0, "ItmIncPossibleRentLbl"},
    {"ItmIncVacancyRentData", K::ValueLabel, "ItmIncStatsPanel", "- Vacancy Rent", 0, "ItmIncVacancyRentLbl"},
    {"ItmIncOccupiedRentData", K::ValueLabel, "ItmIncStatsPanel", "= Occupied Rent", 0, "ItmIncOccupiedRentLbl"},
    {"ItmIncCashFlowData", K::ValueLabel, "ItmIncStatsPanel", "Cash Flow", 0, "ItmIncCashFlowLbl"},
    {"ItmIncAveUnitData", K::ValueLabel, "ItmIncStatsPanel", "Ave Rent/Unit", 1011, "ItmIncAveUnitLbl"},
    {"ItmIncAveSqFtData", K::ValueLabel, "ItmIncStatsPanel", "Ave Rent/SqFt", 30, "ItmIncAveSqFtLbl"},
    {"ItmIncCapRateData", K::ValueLabel, "ItmIncStatsPanel", "Cap Rate", 0, "ItmIncCapRateLbl"},
    {"ItmIncGrmData", K::ValueLabel, "ItmIncStatsPanel", "GRM", 0, "ItmIncGRMLbl"},
};

// Searches the whole subtree, so a widget is still found after it has been moved into a panel or a
// scroll area. The result is null for a null root, a missing name or a widget of another class
// than T.
template <class T>
T* find(QWidget* root, const char* name) {
    return root ? root->findChild<T*>(QLatin1String(name)) : nullptr;
}

}  // namespace

// Moves the named widget to another cell of the nearest grid above it. Nothing happens when the
// widget is missing or no ancestor has a grid layout.
void MoveIntoGridCell(QWidget* root, const char* name, int row, int col, int colSpan) {
    QWidget* w = find<QWidget>(root, name);
    if (!w)
        return;
    // w trails one level behind p, so it is the child on the path just below the grid's owner. A
    // label directly in a grid group moves alone; a label inside a line widget makes that whole
    // line move.
    for (QWidget* p = w->parentWidget(); p; w = p, p = p->parentWidget())
        if (auto* grid = qobject_cast<QGridLayout*>(p->layout())) {
            // Taken out first, so the old cell does not keep an item for the same widget.
            grid->removeWidget(w);
            grid->addWidget(w, row, col, 1, colSpan);
            return;
        }
}

// The span points at a static array and so stays valid for the whole run.
std::span<const TInputCtrlDef> IncomePageControls() { return kControls; }

// One shared object, created on first use. Its callbacks may be unset, so test them before
// calling, as windowInitialized and ApplyIncExpFill do.
TIncExpPagesHost& incExpPagesHost() {
    static TIncExpPagesHost host;
    return host;
}

// The label the frame put before one of its controls, named after it.
QLabel* NameFrameCaption(QWidget* control, const QString& name, const QString& caption) {
    if (!control || !control->parentWidget())
        return nullptr;
    // The caption is recognized by its buddy link, not by text or position, and only among the
    // control's direct siblings. A null caption argument renames the label but keeps its text.
    for (QLabel* l : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == control) {
            l->setObjectName(name);
            if (!caption.isNull())
                l->setText(caption);
            return l;
        }
    return nullptr;
}

// Puts a scroll area in the content's place in the page's box layout. A second call changes
// nothing: the content's parent is then the scroll area's viewport, which has no box layout.
void ScrollInputPage(QWidget* content) {
    QWidget* page = content ? content->parentWidget() : nullptr;
    auto* layout = page ? qobject_cast<QBoxLayout*>(page->layout()) : nullptr;
    if (!layout)
        return;
    // The scroll area takes the page's height: no closing stretch below it.
    for (int i = layout->count() - 1; i >= 0; --i)
        if (layout->itemAt(i)->spacerItem())
            delete layout->takeAt(i);
    // Read after the spacers are gone, since removing one ahead of the content shifts its index.
    // With spacer, content, spacer the content starts at 1 and ends at 0, and the scroll area goes
    // in at 0.
    const int at = layout->indexOf(content);
    layout->removeWidget(content);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the scroll area; otherwise it would stay at its own size.
    scroll->setWidgetResizable(true);
    // The scroll area becomes the content's parent and owner, which is why the content left the
    // page's layout beforehand.
    scroll->setWidget(content);
    layout->insertWidget(at < 0 ? 0 : at, scroll, 1);
}

// A frame control's line (its caption and it) moved into a panel's grid.
void MoveFrameLineInto(QWidget* control, QWidget* panel) {
    if (!control || !panel)
        return;
    QWidget* line = control->parentWidget();
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    if (!line || !grid)
        return;
    // The line must leave its former layout before it changes parent, or that layout would go on
    // managing a widget of another panel.
    if (QLayout* old = line->parentWidget() ? line->parentWidget()->layout() : nullptr)
        old->removeWidget(line);
    line->setParent(panel);
    grid->addWidget(line, 0, 0, 1, 2);
    // setParent hides a widget, so the line has to be shown again.
    line->show();
}

// Applies widths, alignment and stretches by control kind. Rows without a built widget are
// skipped, so the same routine serves any table of this type.
void TidyInputPageTable(QWidget* tab, std::span<const TInputCtrlDef> defs) {
    for (const TInputCtrlDef& d : defs) {
        QWidget* w = find<QWidget>(tab, d.name);
        if (!w)
            continue;
        switch (d.kind) {
        case TInputCtrlKind::Edit:
        case TInputCtrlKind::EllipsisEdit:
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                e->setMinimumWidth(96);
                e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            break;
        case TInputCtrlKind::Combo:
            w->setMinimumWidth(150);
            break;
        // The test looks two levels up for a QStackedWidget, so a column nested inside another
        // column, such as EstIncLeftCol in EstIncRow, gets no stretch.
        case TInputCtrlKind::Column:
            // A page's own column keeps its groups at the top.
            if (auto* column = qobject_cast<QBoxLayout*>(w->layout());
                column && w->parentWidget() && qobject_cast<QStackedWidget*>(w->parentWidget()->parentWidget()))
                column->addStretch(1);
            break;
        case TInputCtrlKind::Group:
        case TInputCtrlKind::Panel:
            // Captions take the spare width.
            if (auto* grid = qobject_cast<QGridLayout*>(w->layout()))
                grid->setColumnStretch(0, 1);
            break;
        default:
            break;
        }
    }
}

void ArrangeIncomePage(QWidget* tab) {
    if (!tab)
        return;
    // Must run before ScrollInputPage: once EstIncRow sits in a scroll area, its grandparent is no
    // longer the stacked widget and the closing stretch would be left out. That stretch lies in
    // the column's own layout, so the spacer removal in the page's layout does not touch it.
    TidyInputPageTable(tab, IncomePageControls());
    NameFrameCaption(find<QWidget>(tab, "IncEstItmCombo"), QStringLiteral("IncEstItmComboLbl"), QStringLiteral("View"));
    NameFrameCaption(find<QWidget>(tab, "IncMonthlyAnnualCombo"), QStringLiteral("IncMonthlyAnnualComboLbl"),
                     QStringLiteral("Using"));
    const std::pair<const char*, const char*> spins[] = {{"EstIncSpinBox", "EstIncStatsYearPanel"},
                                                         {"ItmIncSpinBox", "ItmIncStatsYearPanel"}};
    for (const auto& [spinName, panelName] : spins) {
        auto* spin = find<QSpinBox>(tab, spinName);
        if (!spin)
            continue;
        // Years count from 1, which is also the value spinValue returns when the spinner is
        // missing.
        spin->setMinimum(1);
        spin->setMaximumWidth(90);
        // The caption's name is the spinner's plus "Lbl", for example "EstIncSpinBoxLbl". Caption
        // and spinner share a parent line, so the next call moves both together.
        NameFrameCaption(spin, QString::fromLatin1(spinName) + QStringLiteral("Lbl"), QStringLiteral("Year"));
        MoveFrameLineInto(spin, find<QWidget>(tab, panelName));
    }
    ScrollInputPage(find<QWidget>(tab, "EstIncRow"));
    ScrollInputPage(find<QWidget>(tab, "ItmIncRow"));
    // The year header goes to column 1, above the values; column 0 holds the captions and takes
    // the spare width.
    MoveIntoGridCell(tab, "EstIncYearMonthLbl", 0, 1);
    MoveIntoGridCell(tab, "ItmIncYearMonthLbl2", 0, 1);
    for (const char* header : {"EstIncYearMonthLbl", "ItmIncYearMonthLbl2"})
        if (auto* l = find<QLabel>(tab, header))
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

namespace {

int spinValue(QWidget* root, const char* name) {
    const auto* spin = find<QSpinBox>(root, name);
    return spin ? spin->value() : 1;
}

// Without a callback the window counts as initialized.
bool windowInitialized() {
    const TIncExpPagesHost& h = incExpPagesHost();
    return !h.initialized || h.initialized();
}

}  // namespace

// Empty when there is no input window or either array is missing. Otherwise CalcAO runs on every
// call, so callers read arrays that match the current property data.
std::optional<TIncExpShown> ShownIncExpProperty() {
    std::optional<TDispatchWindow> w = InputPageWindow();
    if (!w || !w->ao->AR || !w->ao->YAR)
        return std::nullopt;
    CalcAO(*w->ao);
    return TIncExpShown{*w, *w->ao->Prop, {*w->ao->AR, *w->ao->YAR}};
}

QString IncExpComboText(QWidget* root, const char* name) {
    const auto* combo = find<QComboBox>(root, name);
    return combo ? coGetSelText(combo) : QString();
}

// isVisible also needs every ancestor to be visible, so a control on a hidden page counts as out
// of view.
bool IncExpControlInView(QWidget* root, const char* name) {
    const auto* w = root ? root->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    return w && w->isVisible();
}

// Puts the fill on the window: texts and looks, then the help topics of the
// captions; internal errors are reported after.
void ApplyIncExpFill(QWidget* root, const TIncExpFill& fill, bool selectingTab) {
    // The flag is raised only for a whole-page fill, and only if the host supplies it. Its earlier
    // value is put back rather than false, so a fill running inside another one does not clear it
    // too early.
    bool* flag = selectingTab && incExpPagesHost().settingMainTabControlIndex
                     ? incExpPagesHost().settingMainTabControlIndex()
                     : nullptr;
    const bool saved = flag ? *flag : false;
    if (flag)
        *flag = true;
    ApplyPageFill(root, fill.page);
    if (flag)
        *flag = saved;
    // Topics are keyed by the caption label's object name; a name without a label is passed over.
    for (auto it = fill.helpTopics.cbegin(); it != fill.helpTopics.cend(); ++it)
        if (QObject* label = root->findChild<QLabel*>(it.key()))
            fmSetTag(label, it.value());
    for (const QString& e : fill.errors)
        viErrorMsg(e);
}

void ExplainEstItmIncome() {
    if (cfRec.PresentationRunning)
        return;
    usAskNotShowAgain(QStringLiteral("ExplainEstItmIncome"), QStringLiteral("Income"),
                      QStringLiteral("Please notice the two controls at the top of the page;that allow you to View "
                                     "Estimated or Itemized Income;and Use Monthly or Annual values."));
}

// Does nothing when the guard tests false, as ShowEstIncome and ShowItmIncome do.
// ShowIncomeTabBody takes no guard itself, so a direct caller has to hold one.
void ShowIncomeTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowIncomeTabBody();
}

void ShowIncomeTabBody() {
    std::optional<TDispatchWindow> w = InputPageWindow();
    if (!w)
        return;
    // The notice shows over the page of the property named: the page is
    // filled first.
    const bool explain = IncExpControlInView(w->widget, "IncEstItmCombo");
    // The notice depends only on the combo having been in view, so it still appears when no arrays
    // are available and the fill is skipped.
    std::optional<TIncExpShown> s = ShownIncExpProperty();
    if (s) {
        QWidget* root = s->w.widget;
        const TIncExpFill fill = BuildIncomePageFill(s->prop, s->arrays, spinValue(root, "EstIncSpinBox"),
                                                     spinValue(root, "ItmIncSpinBox"), windowInitialized());
        ApplyIncExpFill(root, fill, true);
    }
    if (explain)
        ExplainEstItmIncome();
}

// Rebuilds only the estimated figures, using the monthly or annual choice read from the combo.
// Passing false to ApplyIncExpFill leaves the host's main-tab flag alone.
void ShowEstIncome() {
    LoadingInputTabGuard guard;
    if (!guard)
        return;
    std::optional<TIncExpShown> s = ShownIncExpProperty();
    if (!s)
        return;
    QWidget* root = s->w.widget;
    TIncExpFill fill;
    AddEstIncome(fill, s->prop, s->arrays, IncExpComboText(root, "IncMonthlyAnnualCombo"),
                 spinValue(root, "EstIncSpinBox"));
    ApplyIncExpFill(root, fill, false);
}

// The counterpart for the itemized figures. It returns before taking the guard while the window is
// not initialized, whereas ShowIncomeTabBody hands that state to BuildIncomePageFill.
void ShowItmIncome() {
    if (!windowInitialized())
        return;
    LoadingInputTabGuard guard;
    if (!guard)
        return;
    std::optional<TIncExpShown> s = ShownIncExpProperty();
    if (!s)
        return;
    QWidget* root = s->w.widget;
    TIncExpFill fill;
    AddItmIncome(fill, s->prop, s->arrays, IncExpComboText(root, "IncMonthlyAnnualCombo"),
                 spinValue(root, "ItmIncSpinBox"));
    ApplyIncExpFill(root, fill, false);
}
