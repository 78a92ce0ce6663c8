#include "app/wiring/main_window_pages.h"

#include "analysis/pages/apod_page.h"
#include "analysis/pages/page_dispatch.h"
#include "analysis/pages/roi_page.h"
#include "app/main_window.h"
#include "app/wiring/compare_page_wiring.h"
#include "entry/entry_services.h"

#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The page in a scroll area on the tab: the panels keep the height of their
// rows and the width of their texts, and a window too small for them scrolls
// instead of cutting them off.
void putOnTab(TcfTabFm& fm, const char* tab, QWidget* page) {
    auto* w = fm.ctrl<QWidget>(QString::fromLatin1(tab));
    if (!w)
        return;
    auto* scroll = new QScrollArea(w);
    scroll->setObjectName(QString::fromLatin1(tab) + QStringLiteral("ScrollBox"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    // The scroll area takes the room below the tab's own controls: the
    // closing stretch that kept them at the top is no longer wanted.
    auto* box = qobject_cast<QBoxLayout*>(w->layout());
    if (box && box->count() > 0 && box->itemAt(box->count() - 1)->spacerItem())
        delete box->takeAt(box->count() - 1);
    if (box)
        box->addWidget(scroll, 1);
    else if (w->layout())
        w->layout()->addWidget(scroll);
}

// The page's tab changes in code rest the window's tab-change handlers.
TApodPageHost apodHost() {
    TApodPageHost h;
    h.changingTabInCode = [](const std::function<void()>& change) {
        TcfTabFm* fm = cfTabFm();
        const bool saved = fm ? fm->FSettingTabControlIndex : false;
        if (fm)
            fm->FSettingTabControlIndex = true;
        change();
        if (fm)
            fm->FSettingTabControlIndex = saved;
    };
    return h;
}

}  // namespace

void AttachAnalysisPages(TcfTabFm& fm) {
    if (ApodPageOf(fm))
        return;
    auto* apod = new ApodPage(nullptr, fm.spinBox(QStringLiteral("ApodSpinBox")),
                              fm.tabControl(QStringLiteral("ApodExpensesTabControl")),
                              fm.tabControl(QStringLiteral("ApodReservesTabControl")));
    putOnTab(fm, "xApodTab", apod);
    apod->setBundle(fm.FAO.get());
    apod->setHost(apodHost());
    auto* roi = new RoiPage(nullptr, fm.spinBox(QStringLiteral("ReturnSpinBox")));
    putOnTab(fm, "xROITab", roi);
    roi->setBundle(fm.FAO.get());

    QPointer<ApodPage> apodPtr(apod);
    QPointer<RoiPage> roiPtr(roi);
    auto showApod = [apodPtr] {
        if (apodPtr)
            apodPtr->ShowApodTab();
    };
    auto showRoi = [roiPtr] {
        if (roiPtr)
            roiPtr->ShowROITab();
    };
    pageDispatch().analysisPages[0] = showApod;
    pageDispatch().analysisPages[1] = showRoi;
    entryServices().showApodTab = showApod;
    entryServices().showROITab = showRoi;
    entryServices().showDataAnalysisTab = [] { ShowDataAnalysisTab(); };
    AttachComparePage(fm);
}

ApodPage* ApodPageOf(const TcfTabFm& fm) { return fm.findChild<ApodPage*>(QStringLiteral("ApodPage")); }
RoiPage* RoiPageOf(const TcfTabFm& fm) { return fm.findChild<RoiPage*>(QStringLiteral("RoiPage")); }
