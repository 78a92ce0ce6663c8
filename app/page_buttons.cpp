#include "app/page_buttons.h"

#include "state/cf_recs.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "common/messages.h"
#include "common/ui/form_helpers.h"
#include "common/ui/list_helpers.h"
#include "entry/busy_scopes.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/main_window_entry.h"
#include "model/analysis_bundles.h"
#include "model/property.h"

#include <QAbstractButton>
#include <QTabWidget>

namespace {

// Pages of BtnNotebook.
constexpr int kEntryPage = 0;
constexpr int kAnalysisPage = 1;
constexpr int kFixFlipPage = 2;

QAbstractButton* button(TcfTabFm& fm, const char* name) { return fm.ctrl<QAbstractButton>(QString::fromLatin1(name)); }
QTabWidget* tabs(TcfTabFm& fm, const char* name) { return fm.tabControl(QString::fromLatin1(name)); }

// One button pressed, the other released.
void pressOnly(TcfTabFm& fm, const char* pressed, const char* released) {
    fmSetBtnPressed(button(fm, pressed));
    fmSetBtnNotPressed(button(fm, released));
}

void selectBtnNotebookPage(TcfTabFm& fm, int page) { tcSelectTab(tabs(fm, "BtnNotebook"), page); }

int currentPage(TcfTabFm& fm, const char* tabControl) {
    const QTabWidget* t = tabs(fm, tabControl);
    return t ? t->currentIndex() : 0;
}

// A page button's work needs a property to show, and none being added.
bool noPropertyToShow() {
    const TcfTabFm* fm = cfTabFm();
    return cfRec.PropTreeRecordCount <= 0 || (fm && fm->FAdding);
}

}  // namespace

void DataEntryBtnClick() { HandleDataEntryBtnClick(); }

void DataAnalysisBtnClick() { HandleDataAnalysisBtnClick(); }

void BtnNotebookChange(int page) { cfRec.BtnNotebookTabIndex = page; }

void HandleDataEntryBtnClick() {
    TcfTabFm* fm = cfTabFm();
    if (!fm || !fm->FProp || noPropertyToShow())
        return;
    BusyScope busy;
    pressOnly(*fm, "DataEntryBtn", "DataAnalysisBtn");
    ParkMainFormFocus();
    MainWindowEntry* entry = mainWindowEntry();
    switch (fm->FProp->DR.cfAnalType) {
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfPortfolio:
    case TcfAnalType::cfDiscount:
        selectBtnNotebookPage(*fm, kEntryPage);
        if (entry)
            entry->handlers().HandleDataEntryTabChange(currentPage(*fm, "DataEntryTabControl"));
        break;
    case TcfAnalType::cfFixFlip:
        selectBtnNotebookPage(*fm, kFixFlipPage);
        if (entry)
            entry->handlers().HandleFixFlipTabChange(currentPage(*fm, "FixFlipTabControl"));
        break;
    case TcfAnalType::cfRefinance: viUnderConstruction(QStringLiteral("ShowIn.m, cfRefinance")); break;
    case TcfAnalType::cfRentVsBuy: viUnderConstruction(QStringLiteral("ShowIn.m, cfRentVsBuy")); break;
    case TcfAnalType::cfStayVsBuy: viUnderConstruction(QStringLiteral("ShowIn.m, cfStayVsBuy")); break;
    case TcfAnalType::cfSpecHome: viUnderConstruction(QStringLiteral("ShowIn.m, cfSpecHome")); break;
    case TcfAnalType::cfQuickAnalysis: viErrorMsg(QStringLiteral("Invalid cfAnalType HandleDataEntryBtnClick")); break;
    default: break;
    }
}

void HandleDataAnalysisBtnClick() {
    TcfTabFm* fm = cfTabFm();
    if (!fm)
        return;
    if (!(fm->FSObj && fm->FSObj->Sliding))
        SaveChangesBeforeAction(fm->PropTree());
    if (noPropertyToShow())
        return;
    BusyScope busy;
    pressOnly(*fm, "DataAnalysisBtn", "DataEntryBtn");
    ParkMainFormFocus();
    selectBtnNotebookPage(*fm, kAnalysisPage);
    if (MainWindowEntry* entry = mainWindowEntry())
        entry->handlers().HandleDataAnalysisTabChange(currentPage(*fm, "DataAnalysisTabControl"));
}

void InstallPageButtons(TcfTabFm& fm) {
    static const struct {
        const char* control;
        void (*handler)();
    } kClicks[] = {
        {"DataEntryBtn", DataEntryBtnClick},
        {"DataAnalysisBtn", DataAnalysisBtnClick},
    };
    for (const auto& c : kClicks)
        if (QAbstractButton* b = button(fm, c.control))
            QObject::connect(b, &QAbstractButton::clicked, &fm, c.handler);
    if (QTabWidget* notebook = tabs(fm, "BtnNotebook"))
        QObject::connect(notebook, &QTabWidget::currentChanged, &fm, BtnNotebookChange);
}
