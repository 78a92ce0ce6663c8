#pragma once
// Output of a document: PDF files (US Letter, 612 x 792 pt, no layout margins,
// real text) and printers, both drawn by the one renderer.

#include "reports/engine/rp_document.h"

#include <QString>

class QPrinter;

// Writes the document as PDF to path through a temporary file beside it that is
// renamed into place when complete; pages not yet laid out are laid out first.
// A failure shows "Error: " and the reason, and leaves any file at path as it
// was. Returns true when the file was written.
bool writeReportPdf(const RpDocument& document, const QString& path);

// Sets a printer up for report pages: US Letter, portrait, no margins, full page.
void rpSetUpPrinter(QPrinter& printer);
// Prints the document (the printer's page range, when it has one) on a printer
// set up by the caller; returns false when the printer could not be started.
bool rpPrintDocument(QPrinter& printer, const RpDocument& document);
