#include "app/handlers/window_targets.h"

TWindowTargets& windowTargets() {
    static TWindowTargets t;
    return t;
}

void resetWindowTargets() { windowTargets() = TWindowTargets{}; }
