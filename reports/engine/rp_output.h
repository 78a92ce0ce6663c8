#pragma once
// Where finished reports go: the preview window, or an output sink that a test
// or the command line installs (then no window opens).

#include "reports/engine/rp_document.h"

#include <QString>

#include <functional>

struct ReportServices {
    // When set, ShowReport and PrintReport hand the finished document here
    // instead of opening the preview or the print dialog.
    std::function<void(const RpDocument&)> outputSink;
};

ReportServices& reportServices();
void resetReportServices();

// A sink that writes every document it gets as PDF to path.
std::function<void(const RpDocument&)> rpPdfFileSink(const QString& path);
void rpInstallPdfSink(const QString& path);

// Shows a finished report: the output sink when one is installed, else the
// modal preview window.
void rpShowDocument(const RpDocument& document);
// Prints a finished report: the output sink when one is installed, else the
// print dialog and the printer it chooses.
void rpPrintDocumentWithDialog(const RpDocument& document);

// Exports a document to path as PDF, asking first when a file is there already
// ("No" keeps it). Returns true when the file was written.
bool rpExportPdfConfirmed(const RpDocument& document, const QString& path);
