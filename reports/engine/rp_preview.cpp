/*
 * Shows a report in a modal window and lets the user page, zoom, print and export it. The dialog
 * lays out its own copy of the document once and paints that copy whenever the preview widget asks
 * for it. Page and zoom state live in the widget alone; the buttons change it there, and one
 * update method then reads it back into the labels and button states. Printing and export get the
 * same laid-out copy, and the print dialog can also be run without a preview.
 */
#include "reports/engine/rp_preview.h"

#include "reports/engine/rp_layout.h"
#include "reports/engine/rp_output.h"
#include "reports/engine/rp_pdf.h"
#include "reports/engine/rp_render.h"

#include "common/text/number_texts.h"
#include "common/services.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr double zoomStep = 1.25;
constexpr double minZoom = 0.1;
constexpr double maxZoom = 8.0;

// Adds the suffix when it is missing: "Report" becomes "Report.pdf", while "Report.PDF" stays
// because case is ignored. An empty name, which means the file dialog was cancelled, stays empty
// so that the caller can still tell.
QString pdfFileName(const QString& chosen) {
    if (chosen.isEmpty() || chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".pdf");
}

}  // namespace

RpPreviewDialog::RpPreviewDialog(const RpDocument& document, QWidget* parent)
    : QDialog(parent), m_document(document) {
    setObjectName(QStringLiteral("RpPreviewDialog"));
    setWindowTitle(QStringLiteral("Preview"));
    // Done before the preview is built, because layout can insert pages and the page count shown
    // must include them.
    rpLayoutDocument(m_document);

    // A QPrinter is not a QObject and has no parent to delete it, so the destructor does that; the
    // preview widget only borrows it.
    m_printer = new QPrinter(QPrinter::ScreenResolution);
    rpSetUpPrinter(*m_printer);

    // Has to exist before the first addButton call, which makes it the parent of the button.
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("previewToolbar"));
    auto* bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(6, 6, 6, 6);

    auto* first = addButton(QStringLiteral("firstPageBtn"), QStringLiteral("|<"));
    auto* prev = addButton(QStringLiteral("prevPageBtn"), QStringLiteral("<"));
    m_pageLabel = new QLabel(m_toolbar);
    m_pageLabel->setObjectName(QStringLiteral("pageLbl"));
    m_pageLabel->setTextFormat(Qt::PlainText);
    auto* next = addButton(QStringLiteral("nextPageBtn"), QStringLiteral(">"));
    auto* last = addButton(QStringLiteral("lastPageBtn"), QStringLiteral(">|"));
    auto* zoomOutBtn = addButton(QStringLiteral("zoomOutBtn"), QStringLiteral("-"));
    m_zoomLabel = new QLabel(m_toolbar);
    m_zoomLabel->setObjectName(QStringLiteral("zoomLbl"));
    m_zoomLabel->setTextFormat(Qt::PlainText);
    auto* zoomInBtn = addButton(QStringLiteral("zoomInBtn"), QStringLiteral("+"));
    auto* fit = addButton(QStringLiteral("fitWidthBtn"), QStringLiteral("Fit Width"));
    auto* print = addButton(QStringLiteral("printBtn"), QStringLiteral("Print…"));
    auto* exportBtn = addButton(QStringLiteral("exportPdfBtn"), QStringLiteral("Export PDF…"));
    auto* close = addButton(QStringLiteral("closeBtn"), QStringLiteral("Close"));
    first->setToolTip(QStringLiteral("First page"));
    prev->setToolTip(QStringLiteral("Previous page"));
    next->setToolTip(QStringLiteral("Next page"));
    last->setToolTip(QStringLiteral("Last page"));
    zoomOutBtn->setToolTip(QStringLiteral("Zoom out"));
    zoomInBtn->setToolTip(QStringLiteral("Zoom in"));

    bar->addWidget(first);
    bar->addWidget(prev);
    bar->addWidget(m_pageLabel);
    bar->addWidget(next);
    bar->addWidget(last);
    bar->addSpacing(16);
    bar->addWidget(zoomOutBtn);
    bar->addWidget(m_zoomLabel);
    bar->addWidget(zoomInBtn);
    bar->addWidget(fit);
    bar->addStretch(1);
    bar->addWidget(print);
    bar->addWidget(exportBtn);
    bar->addWidget(close);

    m_preview = new QPrintPreviewWidget(m_printer, this);
    m_preview->setObjectName(QStringLiteral("previewWidget"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(1.0);
    // Connected before updatePreview is called below, as that call is what requests the first
    // painting.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { paintPreview(p); });
    // Lets the labels and buttons follow changes that the widget reports itself, not only the
    // clicks handled here.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] { updateControls(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_preview, 1);

    connect(first, &QPushButton::clicked, this, &RpPreviewDialog::firstPage);
    connect(prev, &QPushButton::clicked, this, &RpPreviewDialog::previousPage);
    connect(next, &QPushButton::clicked, this, &RpPreviewDialog::nextPage);
    connect(last, &QPushButton::clicked, this, &RpPreviewDialog::lastPage);
    connect(zoomInBtn, &QPushButton::clicked, this, &RpPreviewDialog::zoomIn);
    connect(zoomOutBtn, &QPushButton::clicked, this, &RpPreviewDialog::zoomOut);
    connect(fit, &QPushButton::clicked, this, &RpPreviewDialog::fitWidth);
    connect(print, &QPushButton::clicked, this, &RpPreviewDialog::printReport);
    connect(exportBtn, &QPushButton::clicked, this, &RpPreviewDialog::exportPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // addButton turned autoDefault off for every button; Close alone gets it back, so Enter closes
    // the window instead of, say, starting a print.
    close->setAutoDefault(true);
    close->setDefault(true);

    resize(900, 1000);
    m_preview->updatePreview();
    updateControls();
}

RpPreviewDialog::~RpPreviewDialog() {
    // The preview widget paints through the printer: it goes first.
    delete m_preview;
    // updateControls tests this pointer, so a call that comes after the deletion does nothing.
    m_preview = nullptr;
    delete m_printer;
}

QPushButton* RpPreviewDialog::addButton(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, m_toolbar);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Paints the whole document on each request, not just the page in view, since the widget takes its
// page count from what is painted. A new page starts before each page but the first, which leaves
// no blank page at the end.
void RpPreviewDialog::paintPreview(QPrinter* printer) {
    QPainter painter(printer);
    for (size_t i = 0; i < m_document.pages.size(); ++i) {
        if (i > 0)
            printer->newPage();
        paintPage(painter, m_document.pages[i]);
    }
}

int RpPreviewDialog::pageCount() const { return m_preview->pageCount(); }
int RpPreviewDialog::currentPage() const { return m_preview->currentPage(); }
double RpPreviewDialog::zoomFactor() const { return m_preview->zoomFactor(); }

void RpPreviewDialog::updateControls() {
    if (!m_preview)
        return;
    const int count = m_preview->pageCount();
    // Without pages both numbers are 0 and all four navigation buttons go off. On page 3 of 3 the
    // label reads "Page 3 of 3", first and previous are on, next and last are off.
    const int current = count > 0 ? m_preview->currentPage() : 0;
    m_pageLabel->setText(QStringLiteral("Page ") + stIntToStr(current) + QStringLiteral(" of ") + stIntToStr(count));
    m_zoomLabel->setText(stIntToStr(qRound(m_preview->zoomFactor() * 100)) + QStringLiteral("%"));
    // The buttons are looked up by the object names given in the constructor. A name changed in
    // one place only makes findChild return null, and the call on it crashes.
    findChild<QPushButton*>(QStringLiteral("firstPageBtn"))->setEnabled(current > 1);
    findChild<QPushButton*>(QStringLiteral("prevPageBtn"))->setEnabled(current > 1);
    findChild<QPushButton*>(QStringLiteral("nextPageBtn"))->setEnabled(current < count);
    findChild<QPushButton*>(QStringLiteral("lastPageBtn"))->setEnabled(current < count);
}

// Accepts any number and moves it into 1..count, so previousPage and nextPage need no checks of
// their own: on a 5-page report 0 leads to page 1 and 6 to page 5. The early return also keeps
// std::clamp from getting an upper bound below its lower one.
void RpPreviewDialog::goToPage(int page) {
    const int count = m_preview->pageCount();
    if (count <= 0)
        return;
    m_preview->setCurrentPage(std::clamp(page, 1, count));
    updateControls();
}

void RpPreviewDialog::firstPage() { goToPage(1); }
void RpPreviewDialog::previousPage() { goToPage(m_preview->currentPage() - 1); }
void RpPreviewDialog::nextPage() { goToPage(m_preview->currentPage() + 1); }
void RpPreviewDialog::lastPage() { goToPage(m_preview->pageCount()); }

void RpPreviewDialog::zoomIn() {
    // Leaves the fit-to-width mode that fitWidth may have set, so that the new factor counts.
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // A step multiplies by 1.25 and stops at the limit: 1.0 goes to 1.25, and 7.0 would give 8.75
    // but ends at 8.0.
    m_preview->setZoomFactor(std::min(maxZoom, m_preview->zoomFactor() * zoomStep));
    updateControls();
}

void RpPreviewDialog::zoomOut() {
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // The inverse step, with a floor: 0.11 would give 0.088 but ends at 0.1.
    m_preview->setZoomFactor(std::max(minZoom, m_preview->zoomFactor() / zoomStep));
    updateControls();
}

void RpPreviewDialog::fitWidth() {
    m_preview->fitToWidth();
    updateControls();
}

void RpPreviewDialog::printReport() { rpRunPrintDialog(m_document, this); }

void RpPreviewDialog::exportPdf() {
    const QString start = folderRoots().documents + QStringLiteral("/Report.pdf");
    // The dialog does not ask about overwriting, because the suffix is added only afterwards;
    // rpExportPdfConfirmed asks about the final name.
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export PDF"), start, QStringLiteral("PDF files (*.pdf)"), nullptr,
        QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    const QString path = pdfFileName(chosen);
    if (path.isEmpty())
        return;
    rpExportPdfConfirmed(m_document, QDir::cleanPath(path));
}

void rpRunPrintDialog(const RpDocument& document, QWidget* parent) {
    // A laid-out copy, so that the page range offered below counts inserted pages too and
    // rpPrintDocument need not lay out again.
    RpDocument doc = document;
    rpLayoutDocument(doc);
    QPrinter printer(QPrinter::HighResolution);
    rpSetUpPrinter(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("rpPrintDialog"));
    // An empty document still gets the range 1 to 1, as a maximum of 0 would lie below the
    // minimum.
    dialog.setMinMax(1, std::max(1, int(doc.pages.size())));
    if (dialog.exec() == QDialog::Accepted)
        rpPrintDocument(printer, doc);
}
