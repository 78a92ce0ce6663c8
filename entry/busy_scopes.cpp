/*
 * Counts the live scopes of each busy kind in one plain counter per kind, so nested scopes call
 * the on and off functions once, at the steps 0 to 1 and 1 to 0.
 */
#include "entry/busy_scopes.h"

#include "common/message_helpers.h"
#include "common/forms/please_wait.h"

namespace {
int g_busy = 0;
int g_absBusy = 0;
}  // namespace

BusyScope::BusyScope() {
    if (g_busy++ == 0)
        viBusyOn();
}
BusyScope::~BusyScope() {
    if (--g_busy == 0)
        viBusyOff();
}
int BusyScope::depth() { return g_busy; }

AbsBusyScope::AbsBusyScope() {
    if (g_absBusy++ == 0)
        viBusyOnAbs();
}
AbsBusyScope::~AbsBusyScope() {
    if (--g_absBusy == 0)
        viBusyOffAbs();
}
int AbsBusyScope::depth() { return g_absBusy; }

PleaseWaitScope::PleaseWaitScope(const char* text) { viPleaseWait(QString::fromUtf8(text)); }
PleaseWaitScope::~PleaseWaitScope() { viPleaseWaitOff(); }
