/*
 * Holds the one TWindowTargets, made on first use, and registers the reset that empties it.
 */
#include "app/handlers/window_targets.h"

#include "common/reset_list.h"

TWindowTargets& windowTargets() {
    static TWindowTargets t;
    return t;
}

void resetWindowTargets() { windowTargets() = TWindowTargets{}; }

namespace {
const ResetRegistration kResets{"windowTargets", resetWindowTargets, ResetStage::Services};
}  // namespace
