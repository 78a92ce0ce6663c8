/*
 * Runs a print callback on a fresh report and then either previews it or shows why it failed.
 * Exceptions are held until the printing flags are cleared, so both outcomes reset them.
 */
#include "reports/report_run.h"

#include "common/forms/please_wait.h"
#include "common/messages.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "state/cf_recs.h"

#include <exception>
#include <memory>

bool PrintAndShowReport(const QString& routine, const std::function<void(TBaseReport&)>& print) {
    auto R = std::make_unique<TBaseReport>();
    viBusyOnAbs();
    QString failure;
    bool failed = false;
    try {
        print(*R);
    } catch (const std::exception& e) {
        failed = true;
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failed = true;
    }
    cfRec.PrintingChartShowHidePoints = false;
    cfRec.PrintingReports = false;
    if (failed) {
        R.reset();
        viBusyOffAbs();
        // With a known cause the text is joined on, as in "PreviewRetireReport;;disk full".
        viExceptionMsg(failure.isEmpty() ? routine : routine + QStringLiteral(";;") + failure);
        return false;
    }
    rpShowReportAndClearTemp(*R);
    R.reset();
    viBusyOffAbs();
    return true;
}
