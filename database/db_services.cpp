/*
 * Holds the single set of service hooks, built on first use with defaults that do nothing, so a
 * hook can be called before another is installed; a reset assigns into the same object, so
 * references to it stay valid.
 */
#include "database/db_services.h"

#include "common/reset_list.h"

namespace {

DbServices makeDefaults() {
    DbServices s;
    s.repaintPleaseWait = [] {};
    s.reloadPropList = [] {};
    s.askCptrName = [](const QString&, const QString&, int, const QString&) { return std::optional<QString>(); };
    s.showCancelableWait = [](const QString&, const std::function<void()>&) {};
    s.hideCancelableWait = [] {};
    s.supportTelephone = [] { return QString(); };
    return s;
}

}  // namespace

DbServices& dbServices() {
    static DbServices s = makeDefaults();
    return s;
}

void resetDbServices() { dbServices() = makeDefaults(); }

namespace {
const ResetRegistration kResets{"dbServices", resetDbServices, ResetStage::Services};
}  // namespace
