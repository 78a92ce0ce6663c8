/*
 * Connects the click of ProShowAllPropsBtn to ShowAllAnalysisTypes, and does nothing when the
 * window lacks that button.
 */
#include "app/commands/no_props_page.h"

#include "app/handlers/window_actions.h"
#include "app/main_window.h"

#include <QAbstractButton>

void installNoPropsButtons(TcfTabFm& fm) {
    if (auto* b = fm.ctrl<QAbstractButton>(QStringLiteral("ProShowAllPropsBtn")))
        QObject::connect(b, &QAbstractButton::clicked, &fm, [&fm] { ShowAllAnalysisTypes(fm); });
}
