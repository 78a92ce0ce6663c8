#pragma once
// The preview window of a finished report: the pages on a QPrintPreviewWidget
// (zoom 1.0) with page navigation and zoom, "Print…" (the print dialog, the
// same renderer), "Export PDF…" and "Close".

#include "reports/engine/rp_document.h"

#include <QDialog>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

class RpPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit RpPreviewDialog(const RpDocument& document, QWidget* parent = nullptr);
    ~RpPreviewDialog() override;

    int pageCount() const;
    int currentPage() const;
    double zoomFactor() const;
    QPrintPreviewWidget* previewWidget() const { return m_preview; }
    const RpDocument& document() const { return m_document; }

public slots:
    void goToPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void printReport();
    void exportPdf();

private:
    void paintPreview(QPrinter* printer);
    void updateControls();
    QPushButton* addButton(const QString& name, const QString& caption);

    RpDocument m_document;
    QPrinter* m_printer = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QWidget* m_toolbar = nullptr;
};

// The print dialog for a document; prints it on the printer chosen.
void rpRunPrintDialog(const RpDocument& document, QWidget* parent);
