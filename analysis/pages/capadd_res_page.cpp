#include "analysis/pages/capadd_res_page.h"

#include "charts/chart_view.h"
#include "analysis/core/main_chart_data.h"
#include "analysis/pages/capadd_res_fill.h"
#include "analysis/pages/page_dispatch.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/ui/grid_helpers.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/grid_obj.h"
#include "common/ui/list_helpers.h"
#include "entry/busy_scopes.h"
#include "entry/page_movers.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"
#include "state/cf_recs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QtCharts/QChartView>

#include <optional>

namespace {

TCapAddResWidgets windowNow() {
    const TCapAddResHost& h = capAddResHost();
    return h.window ? h.window() : TCapAddResWidgets{};
}

bool pageShowing(const TCapAddResWidgets& w) { return w.pageShowing ? w.pageShowing() : true; }

bool futureShowing(const TCapAddResWidgets& w) {
    if (!w.ao || !w.ao->Prop)
        return false;
    if (AnalTypeIsBuyer(w.ao->Prop->DR.cfAnalType))
        return true;
    return pageShowing(w) && w.capAddTabs && w.capAddTabs->currentIndex() >= 1;
}

// A recovery period is a number of years.
QString cellRangeMessage(const QString& text, TEdMode mode) {
    return BoxRangeMessage(mode == edDTC1 ? QStringLiteral("CapAddRecoveryPeriodCell") : QString(), text, mode);
}

template <class Columns>
void defineColumns(GridObj& g, const Columns& cols) {
    g.InitializeForHeader(grSetLastColWidth, grSetVertScroll, CapAddGridRowHeight, false);
    g.BeforeAddColumnDefsForEdit(int(cols.size()) + 1);
    g.AddRowNumColDef(CapAddRowNumWidth);
    for (const TCapAddColumn& c : cols)
        g.AddEditColDef(QString::fromLatin1(c.header), c.width, TTextAlign::Leading, TTextAlign::Leading, c.mode,
                        c.maxLength);
    g.AfterAddColumnDefs();
    // An amount, period, year or month that can't be true (a negative one) is
    // refused as the cell is committed, by the rule the page's mover keeps:
    // the grid never shows a value the property doesn't hold.
    g.SetCellRefusal([](int, int, const QString& text, TEdMode mode) { return cellRangeMessage(text, mode); });
}

// The future grid refuses as well a year or a month no row can hold (a year
// above 40, a month above 12, a 0 under an addition) and an addition typed
// into a row without its month, as the cell is committed, so no addition is
// stored in no month of the projection.
void refuseImpossibleYearOrMonth(GridObj& g) {
    g.SetCellRefusal([&g](int col, int row, const QString& text, TEdMode mode) {
        QStringList texts;
        for (int c = 1; c <= 5; ++c)
            texts << g.GetStr(c, row);
        const QString refused = CapAddFutureCellRefusal(col, text, texts);
        return refused.isEmpty() ? cellRangeMessage(text, mode) : refused;
    });
}

void addRow(GridObj& g, const QStringList& texts) {
    g.BeforeAddRowToGrid();
    g.AddRowNum();
    for (int k = 0; k < texts.size(); ++k)
        g.AddTextAsIsToGridColDataSL(k + 1, texts[k]);
    g.AfterAddRowToGrid();
}

void fillGrids(const TCapAddResWidgets& w, const TProperty& prop) {
    if (GridObj* g = w.history) {
        defineColumns(*g, CapAddHistoryColumns());
        g->BeforeAddRowsToGrid();
        for (int r = 1; r <= CapAddRowCount; ++r)
            addRow(*g, CapAddHistoryRowTexts(prop.DR.cfCapAddHistoryRecArr[r]));
        g->AfterAddRowsToGridDeleteTrailingBlanksSelectTopRow();
    }
    if (GridObj* g = w.future) {
        defineColumns(*g, CapAddFutureColumns());
        refuseImpossibleYearOrMonth(*g);
        g->BeforeAddRowsToGrid();
        for (int r = 1; r <= CapAddRowCount; ++r)
            addRow(*g, CapAddFutureRowTexts(prop.DR.cfCapAddFutureRecArr[r]));
        g->AfterAddRowsToGridDeleteTrailingBlanksSelectTopRow();
    }
}

// The four reserve boxes in the texts the page's mover reads back, so that a
// page left untouched stores nothing. Both annual boxes are written (the one
// of the other method sits on a hidden page): no box keeps the text of the
// property shown before.
void fillFunding(const TCapAddResWidgets& w, const TAllObj& ao) {
    const TRepReservesData& rrd = ao.Prop->RRD;
    const bool pct = rrd.AnnualMode == TRepResAnnualMode::mPctGOI;
    if (w.fundingCombo)
        w.fundingCombo->setCurrentIndex(pct ? 1 : 0);
    if (w.fundingMethodTabs)
        tcShowAndSelectTab(w.fundingMethodTabs, pct ? 1 : 0);
    if (w.dollarsEdit)
        w.dollarsEdit->setText(ShownBoxText(rrd.AnnualDollars, edcfDTM2Nb, 1));
    if (w.pctGoiEdit)
        w.pctGoiEdit->setText(ShownBoxText(rrd.AnnualPctGOI, edDTPct2Nb, 1));
    const double goi = ao.YAR ? ao.YAR->cfGOIArrYear[1] : 0.0;
    if (w.pctGoiMathLbl)
        w.pctGoiMathLbl->setText(RepResPctGoiMathText(goi, rrd.AnnualPctGOI));
    if (w.annualUpfrontTabs && w.annualUpfrontTabs->count() > 1)
        w.annualUpfrontTabs->setTabText(1, CapAddUpfrontCaption(ao.Prop->DR.cfAnalType));
    if (w.buyerFundingEdit)
        w.buyerFundingEdit->setText(ShownBoxText(rrd.BuyerUpFrontDollars, edcfDTM2Nb, 1));
    if (w.sellerFundingEdit)
        w.sellerFundingEdit->setText(ShownBoxText(rrd.SellerUpFrontDollars, edcfDTM2Nb, 1));
}

class FlagScope {
public:
    explicit FlagScope(bool* flag) : m_flag(flag ? flag : &m_dummy), m_saved(*m_flag) { *m_flag = true; }
    ~FlagScope() { *m_flag = m_saved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool m_dummy = false;
    bool* m_flag;
    bool m_saved;
};

void call(const std::function<void()>& f) {
    if (f)
        f();
}

bool ignoringChanges() {
    const TCapAddResHost& h = capAddResHost();
    return h.ignoreControlChange && h.ignoreControlChange();
}

void gridTimer(GridObj* grid, QTimer* timer, bool testIgnore = true) {
    const TCapAddResHost& h = capAddResHost();
    if (testIgnore && ignoringChanges())
        return;
    if (grid && grid->ExitIfEditingFocusedCellAfterGridTimer(timer))
        return;
    call(h.setPropChanged);
    call(h.moveEditsToProp);
    ShowCapAddChart();
}

// A tab change of the page: nothing while the tab is set in code or a change
// is handled; else the listed grids' editing ended, the page's values into
// the property and the page refreshed (the flag cleared also on an exception).
void tabChange(const TCapAddResWidgets& w, std::initializer_list<GridObj*> grids) {
    static bool handlingOwn = false;  // without the window's flag
    bool* handlingFlag = w.handlingTabControlChange ? w.handlingTabControlChange : &handlingOwn;
    if ((w.settingTabControlIndex && *w.settingTabControlIndex) || *handlingFlag)
        return;
    FlagScope handling(handlingFlag);
    for (GridObj* g : grids)
        if (g)
            g->CheckStopEditing();
    // Only what the move changed marks the property: a look at another tab
    // is no change (nothing to undo, nothing to save).
    TProperty* prop = w.ao ? w.ao->Prop : nullptr;
    const std::optional<TProperty> before = prop ? std::optional<TProperty>(*prop) : std::nullopt;
    call(capAddResHost().moveEditsToProp);
    if (!prop || !(*before == *prop))
        call(capAddResHost().setPropChanged);
    ShowCapAddResTab();
}

// The historical additions are an owner's: their tab shows for the owner
// analysis types only; hiding it while it is selected selects the next
// visible tab. Set in code: the tab-change handler rests.
void showHistoryTab(const TCapAddResWidgets& w, bool shown) {
    QTabWidget* tabs = w.capAddTabs;
    if (!tabs || tabs->count() < 2 || tabs->isTabVisible(0) == shown)
        return;
    FlagScope setting(w.settingTabControlIndex);
    if (shown)
        tcShowTab(tabs, 0);
    else
        tcHideTabSelectVisible(tabs, 0);
}

// An annual funding box left: its number stored by the page's own rule.
void annualEditExit(QLineEdit* TCapAddResWidgets::*box, const char* name) {
    if (ignoringChanges())
        return;
    const TCapAddResWidgets w = windowNow();
    QLineEdit* edit = w.*box;
    if (!w.ao || !w.ao->Prop || !edit)
        return;
    TProperty& prop = *w.ao->Prop;
    {
        RoundDollarsScope rounding(prop.DR.cfRoundDollars);
        // The percent keeps the decimals typed, up to three.
        if (edit == w.pctGoiEdit)
            edFormatSenderKeepingDecimals(edit, edDTC2);
        else
            edFormatSender(edit, edDTC2);
        PageTexts page;
        page.setText(QString::fromLatin1(name), edit->text());
        MoveBoxes(prop, page, ReservesBoxMovers());
    }
    call(capAddResHost().setPropChanged);
    ShowCapAddResTab();
}

}  // namespace

TCapAddResHost& capAddResHost() {
    static TCapAddResHost host;
    return host;
}

void ShowCapAddResTab() {
    LoadingInputTabGuard guard;
    if (!guard)
        return;
    ShowCapAddResTabBody();
}

void ShowCapAddResTabBody() {
    const TCapAddResWidgets w = windowNow();
    if (!w.ao || !w.ao->Prop)
        return;
    if (w.dataEntryTabs) {
        FlagScope setting(w.settingTabControlIndex);
        if (!w.dataEntryTabs->isTabVisible(5))
            tcShowTab(w.dataEntryTabs, 5);
    }
    showHistoryTab(w, !AnalTypeIsBuyer(w.ao->Prop->DR.cfAnalType));
    CalcAO(*w.ao);
    // Money in the property's own rounding: the grids' amounts, the boxes,
    // the result line and the chart's labels.
    RoundDollarsScope rounding(w.ao->Prop->DR.cfRoundDollars);
    fillGrids(w, *w.ao->Prop);
    fillFunding(w, *w.ao);
    RefreshCapAddChart();
    SetCapAddChartTitle();
}

void ShowCapAddChart() {
    const TCapAddResWidgets w = windowNow();
    if (!w.ao || !w.ao->Prop || !w.chart || !pageShowing(w))
        return;
    BusyScope busy;
    CalcAO(*w.ao);
    const bool future = futureShowing(w);
    ChartData data = CapAddChartData(*w.ao, future, GetMonthFromTrackbar(), ChartTrackPos(cfRec.TrackbarPos) * 5,
                                     cfRec.PrintingReports);
    data.title = CapAddChartTitle(future, w.trackBar ? w.trackBar->value() : cfRec.TrackbarPos);
    showChart(w.chart, data, false);
}

void SetCapAddChartTitle() {
    const TCapAddResWidgets w = windowNow();
    if (!w.chart || !pageShowing(w) || !w.chart->chart())
        return;
    SetChartFooterTitle(w.chart->chart(),
                        CapAddChartTitle(futureShowing(w), w.trackBar ? w.trackBar->value() : cfRec.TrackbarPos));
}

void RefreshCapAddChart() {
    const TCapAddResWidgets w = windowNow();
    if (!pageShowing(w))
        return;
    if (w.trackBar) {
        bool dummy = false;
        bool& setting = w.settingTrackBarValue ? *w.settingTrackBarValue : dummy;
        const bool saved = setting;
        setting = true;
        w.trackBar->setValue(ChartTrackPos(cfRec.TrackbarPos));
        setting = saved;
    }
    ShowCapAddChart();
    if (capAddResHost().refreshMainForm)
        capAddResHost().refreshMainForm();
}

bool IsCapAddFutureShowing() { return futureShowing(windowNow()); }

void ValidateCapAddFutureCell(int col, int /*row*/) {
    const TCapAddResWidgets w = windowNow();
    GridObj* g = w.future;
    if (!g)
        return;
    std::vector<std::pair<int, int>> rows;
    const int top = g->GetTopDataRowIndex();
    for (int r = top; r < top + g->GetDataRowCount(); ++r)
        rows.emplace_back(g->GetInt(1, r), g->GetInt(2, r));
    const std::optional<QString> message = CapAddFutureCheckMessage(col, rows);
    if (!message)
        return;
    viInfo(*message);  // the information dialog: ";;" is an empty line
    // The refused year and month go back to what the property holds, so the
    // grid shows what is stored.
    if (!w.ao || !w.ao->Prop)
        return;
    for (int i = 0; i < int(rows.size()) && i < CapAddRowCount; ++i) {
        if (!CapAddFutureRowIsWrong(rows[size_t(i)].first, rows[size_t(i)].second))
            continue;
        const int m = w.ao->Prop->DR.cfCapAddFutureRecArr[i + 1].cfCapAddMonth;
        const int r = top + i;
        if (m <= 0) {
            g->PutStr(1, r, QString());
            g->PutStr(2, r, QString());
        } else {
            g->PutInt(1, r, (m - 1) / 12 + 1);
            g->PutInt(2, r, (m - 1) % 12 + 1);
        }
    }
}

void HandleCapAddTabChange() {
    const TCapAddResWidgets w = windowNow();
    tabChange(w, {w.history, w.future, w.repRes});
}

void HandleCapAddHistGridTimer() {
    const TCapAddResWidgets w = windowNow();
    gridTimer(w.history, w.historyTimer);
}

void HandleCapAddFutureGridTimer() {
    const TCapAddResWidgets w = windowNow();
    gridTimer(w.future, w.futureTimer);
}

void HandleRepResGTTimer() {
    const TCapAddResWidgets w = windowNow();
    gridTimer(w.repRes, w.repResTimer, false);
}

void HandleRepResFundingComboChange() {
    const TCapAddResWidgets w = windowNow();
    if (!w.ao || !w.ao->Prop || !w.fundingCombo)
        return;
    const int index = w.fundingCombo->currentIndex();
    if (index != int(TRepResAnnualMode::mDollars) && index != int(TRepResAnnualMode::mPctGOI))
        return;  // no item chosen: the mode stays
    w.ao->Prop->RRD.AnnualMode = TRepResAnnualMode(index);
    call(capAddResHost().setPropChanged);
    ShowCapAddResTab();
}

void HandleRepResDollarsEditExit() { annualEditExit(&TCapAddResWidgets::dollarsEdit, "RepResDollarsEdit"); }

void HandleRepResPctGOIEditExit() { annualEditExit(&TCapAddResWidgets::pctGoiEdit, "RepResPctGOIEdit"); }

void HandleUpFrontFundingEditExit() {
    if (ignoringChanges())
        return;
    call(capAddResHost().moveEditsToProp);
    ShowCapAddResTab();
}

void HandleRepResAnnualUpfrontTabControlChange() {
    const TCapAddResWidgets w = windowNow();
    tabChange(w, {w.repRes});
}
