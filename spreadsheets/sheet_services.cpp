/*
 * Holds the replaceable TestGrid switch in one function-local static, which is made on first use
 * and can be set back to its default.
 */
#include "spreadsheets/sheet_services.h"

#include "common/cmdline.h"
#include "common/reset_list.h"

#include <QString>

namespace {

SheetServices defaults() {
    SheetServices s;
    s.testGrid = [] { return syParamExists(QStringLiteral("TestGrid")); };
    return s;
}

}  // namespace

SheetServices& sheetServices() {
    static SheetServices s = defaults();
    return s;
}

void resetSheetServices() { sheetServices() = defaults(); }

bool sheetTestGrid() {
    const auto& f = sheetServices().testGrid;
    // An emptied function falls back to the command line, since calling it would throw.
    return f ? f() : syParamExists(QStringLiteral("TestGrid"));
}

namespace {
const ResetRegistration kResets{"sheetServices", resetSheetServices, ResetStage::Services};
}  // namespace
