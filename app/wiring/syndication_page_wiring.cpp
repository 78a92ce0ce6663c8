#include "app/wiring/syndication_page_wiring.h"

#include "analysis/syndication/syndication_page.h"
#include "app/main_window.h"
#include "model/property.h"

#include <QBoxLayout>
#include <QPointer>

void AttachSyndicationPage(TcfTabFm& fm) {
    if (SyndicationPageOf(fm))
        return;
    auto* tab = fm.ctrl<QWidget>(QStringLiteral("xSyndicationTab"));
    if (!tab)
        return;
    auto* page = new SyndicationPage(tab);
    QPointer<TcfTabFm> window(&fm);
    page->setHost({[window]() -> const TProperty* { return window ? window->FProp.get() : nullptr; }});
    // The listing takes the room below the buttons: the closing stretch that
    // kept them at the top is no longer wanted.
    auto* box = qobject_cast<QBoxLayout*>(tab->layout());
    if (box && box->count() > 0 && box->itemAt(box->count() - 1)->spacerItem())
        delete box->takeAt(box->count() - 1);
    if (box)
        box->addWidget(page, 1);
    else if (tab->layout())
        tab->layout()->addWidget(page);
}

SyndicationPage* SyndicationPageOf(const TcfTabFm& fm) {
    return fm.findChild<SyndicationPage*>(QStringLiteral("SyndicationPage"));
}
