/*
 * Opens the print dialog for the current window, if there is one.
 */
#include "reports/report_points.h"

#include "app/main_window.h"
#include "reports/property/print_command.h"

void ExecutePrintFm() {
    if (TcfTabFm* fm = cfTabFm())
        ExecutePrintFmForWindow(*fm);
}
