#pragma once
// Helpers of the report-engine tests: reading PDF files back with poppler's
// command-line tools (pdfinfo, pdftotext, pdftoppm), the memos of a page,
// small file fixtures.

#include "reports/engine/rp_document.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

struct PdfWord {
    int page = 0;  // 1-based
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the top-left corner
    QString text;
};

// pdfinfo's "Pages:" value; -1 when the tool fails.
int pdfPageCount(const QString& path);
// pdfinfo's "Page size:" value, e.g. "612 x 792 pts (letter)".
QString pdfPageSize(const QString& path);
// The whole text (pdftotext, reading order).
QString pdfText(const QString& path);
// Every word with its box (pdftotext -bbox).
QList<PdfWord> pdfWords(const QString& path);
// The first word equal to text, or a word with page 0.
PdfWord pdfFindWord(const QList<PdfWord>& words, const QString& text);
// One page as a picture (pdftoppm).
QImage pdfPageImage(const QString& path, int page, int dpi);

// The memos of a page, in print order.
std::vector<RpMemo> pageMemos(const RpPage& page);

// Writes bytes to a file (test fixtures); false when it could not.
bool writeFile(const QString& path, const QByteArray& bytes);
// The bytes of a file, empty when it cannot be read.
QByteArray readFile(const QString& path);

// Copies a file into the folder named by QA_REPORT_SAMPLES, when that is set
// (to look at test output by hand).
void keepSample(const QString& path);
