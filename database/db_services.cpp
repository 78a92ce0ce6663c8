#include "database/db_services.h"

namespace {

DbServices makeDefaults() {
    DbServices s;
    s.repaintPleaseWait = [] {};
    return s;
}

}  // namespace

DbServices& dbServices() {
    static DbServices s = makeDefaults();
    return s;
}

void resetDbServices() { dbServices() = makeDefaults(); }
