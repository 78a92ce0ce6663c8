/*
 * Sends a finished report to an installed sink or, when there is none, to a window. One shared set
 * of services holds the sink; showing and printing look there before they touch a widget, so a run
 * without windows works once a sink is installed. PDF export goes past the sink: it asks about an
 * existing file, then writes.
 */
#include "reports/engine/rp_output.h"

#include "common/reset_list.h"
#include "reports/engine/rp_fast.h"
#include "reports/engine/rp_pdf.h"
#include "reports/engine/rp_preview.h"

#include "common/services.h"

#include <QApplication>
#include <QFileInfo>

ReportServices& reportServices() {
    static ReportServices s;
    return s;
}

// Replacing the whole struct clears a field added later as well.
void resetReportServices() { reportServices() = ReportServices{}; }

std::function<void(const RpDocument&)> rpPdfFileSink(const QString& path) {
    // The lambda keeps its own copy of path, since the sink outlives this call; a second document
    // replaces the first.
    return [path](const RpDocument& doc) { writeReportPdf(doc, path); };
}

void rpInstallPdfSink(const QString& path) { reportServices().outputSink = rpPdfFileSink(path); }

namespace {

// Null both without an application object and with one that is not a QApplication; widgets cannot
// be created in either case.
bool haveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

void rpShowDocument(const RpDocument& document) {
    if (auto& sink = reportServices().outputSink) {
        sink(document);
        return;
    }
    if (!haveWidgets()) {
        rpInternalError(QStringLiteral("ShowReport, no window to show the preview in"));
        return;
    }
    RpPreviewDialog dialog(document, QApplication::activeWindow());
    dialog.exec();
}

void rpPrintDocumentWithDialog(const RpDocument& document) {
    if (auto& sink = reportServices().outputSink) {
        sink(document);
        return;
    }
    if (!haveWidgets()) {
        rpInternalError(QStringLiteral("PrintReport, no window to show the print dialog in"));
        return;
    }
    rpRunPrintDialog(document, QApplication::activeWindow());
}

bool rpExportPdfConfirmed(const RpDocument& document, const QString& path) {
    if (QFileInfo::exists(path)) {
        MessageRequest r;
        r.kind = MsgKind::Dialog;
        r.caption = QStringLiteral("Confirmation");
        r.text = QStringLiteral("\"") + path + QStringLiteral("\" already exists.;Do you want to replace it?");
        r.buttons = QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")};
        r.cancelButton = 2;
        r.icon = MsgIcon::Confirmation;
        // Button 1 is Yes; any other answer leaves the file alone.
        if (showMessage(r) != 1)
            return false;
    }
    return writeReportPdf(document, path);
}

namespace {
const ResetRegistration kResets{"reportServices", resetReportServices, ResetStage::Services};
}  // namespace
