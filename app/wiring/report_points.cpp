/*
 * Finds the main window at call time and opens its print dialog.
 */
#include "app/wiring/report_points.h"

#include "app/main_window.h"
#include "app/wiring/print_command.h"

void ExecutePrintFm() {
    if (TcfTabFm* fm = cfTabFm())
        ExecutePrintFmForWindow(*fm);
}
