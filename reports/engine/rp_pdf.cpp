/*
 * Draws a document's pages through one paint loop onto either a PDF writer or a printer. Both
 * routes first get a document with every page laid out, copying it only when some page still needs
 * that, and then give the loop a range of page numbers. A PDF is finished in memory before the
 * disk is touched, while a printer must have been set up before it is passed in.
 */
#include "reports/engine/rp_pdf.h"

#include "reports/engine/rp_fast.h"
#include "reports/engine/rp_layout.h"
#include "reports/engine/rp_render.h"

#include "common/messages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

QPageLayout letterLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void exportError(const QString& path, const QString& reason) {
    viErrorMsg(QStringLiteral("Could not write \"") + path + QStringLiteral("\": ") + reason);
}

// Returns a reference to either document or scratch, so the caller's scratch must live as long as
// the result is used. One page without layout is enough to copy the whole document, because the
// const input may not be changed.
const RpDocument& laidOut(const RpDocument& document, RpDocument& scratch) {
    for (const RpPage& p : document.pages) {
        if (!p.laidOut) {
            scratch = document;
            rpLayoutDocument(scratch);
            return scratch;
        }
    }
    return document;
}

// Draws the pages first..last (1-based, inclusive) with the painter's device
// already begun; newPage is called between pages.
template <class NewPage>
void paintPages(QPainter& painter, const RpDocument& doc, int first, int last, NewPage newPage) {
    for (int i = first; i <= last; ++i) {
        if (i > first)
            newPage();
        paintPage(painter, doc.pages[size_t(i - 1)]);
    }
}

}  // namespace

bool writeReportPdf(const RpDocument& document, const QString& path) {
    RpDocument scratch;
    const RpDocument& doc = laidOut(document, scratch);

    // The PDF is made in memory, then written through a temporary file beside
    // the target that replaces it only when complete.
    QByteArray bytes;
    {
        // Buffer, writer and painter end with this block, so nothing still writes to bytes when
        // they are saved below.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(letterLayout());
        writer.setCreator(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Quorvane Analyzer")
                                                                         : QCoreApplication::applicationName());
        writer.setTitle(QFileInfo(path).completeBaseName());
        QPainter painter;
        if (!painter.begin(&writer)) {
            exportError(path, QStringLiteral("the PDF writer could not start"));
            return false;
        }
        if (!doc.pages.empty())
            paintPages(painter, doc, 1, int(doc.pages.size()), [&] { writer.newPage(); });
        painter.end();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        exportError(path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        // The reason is read first because cancelWriting can replace the error text.
        const QString reason = file.errorString();
        file.cancelWriting();
        exportError(path, reason);
        return false;
    }
    if (!file.commit()) {
        exportError(path, file.errorString());
        return false;
    }
    return true;
}

void rpSetUpPrinter(QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(letterLayout());
}

bool rpPrintDocument(QPrinter& printer, const RpDocument& document) {
    RpDocument scratch;
    const RpDocument& doc = laidOut(document, scratch);
    const int count = int(doc.pages.size());
    int first = 1, last = count;
    // For a 10-page document, pages 3 to 20 become 3..10, and an end of 0 means the last page.
    // Pages 12 to 15 become 12..10: nothing is drawn, yet the result is true, as it only tells
    // whether the painter could begin.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    if (first <= last)
        paintPages(painter, doc, first, last, [&] { printer.newPage(); });
    painter.end();
    return true;
}
