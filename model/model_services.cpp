/*
 * Keeps the replaceable callbacks of the engine in one function-local static, which is built on
 * first use and therefore ready even for callers that run during static initialization.
 */
#include "model/model_services.h"

#include "common/reset_list.h"

namespace {

constexpr int defaultPeriodMonths = 480;

ModelServices makeDefaults() {
    ModelServices s;
    s.calcInitialized = [] { return true; };
    s.calcPeriodMonths = [] { return defaultPeriodMonths; };
    return s;
}

}  // namespace

ModelServices& modelServices() {
    static ModelServices s = makeDefaults();
    return s;
}

void resetModelServices() { modelServices() = makeDefaults(); }

bool calcInitialized() {
    const auto& f = modelServices().calcInitialized;
    // Calling an empty std::function would throw, hence the test.
    return f ? f() : true;
}

int calcPeriodMonths() {
    const auto& f = modelServices().calcPeriodMonths;
    return f ? f() : defaultPeriodMonths;
}

namespace {
const ResetRegistration kResets{"modelServices", resetModelServices, ResetStage::Services};
}  // namespace
