// The preview window offscreen, and ShowReport with and without an output sink.
#include "reports/engine/rp_output.h"
#include "reports/engine/rp_pdf.h"
#include "reports/engine/rp_preview.h"
#include "reports/engine/rp_procs.h"
#include "tests/reports/engine/engine_test_tools.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds the pages through the normal writer calls, so the window is tested on a document like a
// real report. The title carries its page number, which lets a test recognise a page in exported
// text.
RpDocument sampleDocument(int pages) {
    TBaseReport R;
    for (int p = 1; p <= pages; ++p) {
        rpNewPage(R);
        rpSetFont(R, QStringLiteral("Arial"), 13, rpStyleBold | rpStyleItalic);
        rpPrintLnCenter(R, QStringLiteral("Preview sample, Page %1").arg(p));
        rpPrintHorzRule(R, R.YPos(), 0, R.SectionWidth());
        rpSetFont(R, QStringLiteral("Arial"), 10, 0);
        R.NewLine();
        R.SetTab(0.5, pjLeft, 2.5, 5, rpFrameAll, 0);
        R.SetTab(-32768, pjRight, 1.5, 5, rpFrameAll, 0);
        // The amounts rise by 125, from $125.00 for item 1 to $1250.00 for item 10, so no two rows
        // are alike.
        for (int i = 1; i <= 10; ++i)
            rpPrintTwoTabsLn(R, QStringLiteral("Item %1").arg(i), QStringLiteral("$%1.00").arg(i * 125));
        rpEndPage(R);
    }
    return R.PreparedDocument();
}

// Runs `handle` on the first modal widget of type W that appears (polling);
// records whether it did.
template <class W>
class ModalAnswer {
public:
    // Must be constructed before the call that opens the dialog: that call does not return until
    // the dialog closes, and the timer fires from the dialog's own event loop.
    explicit ModalAnswer(std::function<void(W*)> handle) : m_handle(std::move(handle)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // A modal widget of another type, or none, is ignored and polling goes on until the
            // right one appears.
            if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
                // Stopped before the handler runs, so events processed inside the handler cannot
                // call it a second time.
                m_timer.stop();
                m_seen = true;
                m_handle(w);
            }
        });
        m_timer.start(20);
    }
    bool seen() const { return m_seen; }

private:
    // Polling ends when this member is destroyed, so the object's scope limits which dialogs it
    // can answer.
    QTimer m_timer;
    std::function<void(W*)> m_handle;
    bool m_seen = false;
};

class RpPreview : public testing::Test {
protected:
    QTemporaryDir dir;
};

// Answers a file dialog with a path, typed into its file name field.
void chooseFile(QFileDialog* fd, const QString& path) {
    auto* edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // On failure ASSERT_NE returns from the enclosing function, which must therefore return void.
    ASSERT_NE(edit, nullptr);
    // The folder is set first because the field receives only the file name.
    fd->setDirectory(QFileInfo(path).absolutePath());
    edit->setText(QFileInfo(path).fileName());
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own handling of the typed name still runs.
    static_cast<QDialog*>(fd)->accept();
}

}  // namespace

TEST_F(RpPreview, ShowsThePagesAndNavigates) {
    RpPreviewDialog dlg(sampleDocument(3));
    dlg.show();
    EXPECT_EQ(dlg.pageCount(), 3);
    EXPECT_EQ(dlg.currentPage(), 1);
    EXPECT_DOUBLE_EQ(dlg.zoomFactor(), 1.0);
    auto* label = dlg.findChild<QLabel*>(QStringLiteral("pageLbl"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Page 1 of 3");
    // Pages count from 1. The previous button is off on the first page and the next button on the
    // last, so navigation cannot leave the range 1 to 3.
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("prevPageBtn"))->isEnabled());
    dlg.findChild<QPushButton*>(QStringLiteral("nextPageBtn"))->click();
    EXPECT_EQ(dlg.currentPage(), 2);
    dlg.findChild<QPushButton*>(QStringLiteral("lastPageBtn"))->click();
    EXPECT_EQ(dlg.currentPage(), 3);
    EXPECT_EQ(label->text(), "Page 3 of 3");
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("nextPageBtn"))->isEnabled());
    dlg.findChild<QPushButton*>(QStringLiteral("firstPageBtn"))->click();
    EXPECT_EQ(dlg.currentPage(), 1);
    dlg.findChild<QPushButton*>(QStringLiteral("zoomInBtn"))->click();
    // One step multiplies the zoom by 1.25, and stepping out returns to exactly 1.0.
    EXPECT_DOUBLE_EQ(dlg.zoomFactor(), 1.25);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("zoomLbl"))->text(), "125%");
    dlg.findChild<QPushButton*>(QStringLiteral("zoomOutBtn"))->click();
    EXPECT_DOUBLE_EQ(dlg.zoomFactor(), 1.0);
    for (const char* name : {"printBtn", "exportPdfBtn", "closeBtn"})
        EXPECT_NE(dlg.findChild<QPushButton*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("printBtn"))->text(), "Print…");
    EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("exportPdfBtn"))->text(), "Export PDF…");
    // Without autoDefault, pressing Enter in the dialog does not start an export by accident.
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("exportPdfBtn"))->autoDefault());

    // Files are saved only when this variable holds a path; an ordinary run writes nothing here,
    // and no check depends on it.
    const QString shot = QString::fromUtf8(qgetenv("QA_PREVIEW_SCREENSHOT"));
    if (!shot.isEmpty()) {
        dlg.grab().save(shot);
        writeReportPdf(dlg.document(), shot + QStringLiteral(".pdf"));
    }
}

TEST_F(RpPreview, ExportPdfWritesTheChosenFile) {
    RpPreviewDialog dlg(sampleDocument(2));
    dlg.show();
    // The name is typed without its extension, and the checks below read the file with ".pdf"
    // added.
    const QString target = dir.filePath(QStringLiteral("exported"));  // ".pdf" is added
    ModalAnswer<QFileDialog> answer([&](QFileDialog* fd) {
        chooseFile(fd, target);
    });
    // click() comes back only after the file dialog has been answered, so the file can be read
    // straight away.
    dlg.findChild<QPushButton*>(QStringLiteral("exportPdfBtn"))->click();
    EXPECT_TRUE(answer.seen());
    EXPECT_EQ(pdfPageCount(target + QStringLiteral(".pdf")), 2);
    EXPECT_TRUE(pdfText(target + QStringLiteral(".pdf")).contains("Preview sample, Page 2"));
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(RpPreview, ExportOverAnExistingFileAsksFirst) {
    RpPreviewDialog dlg(sampleDocument(1));
    dlg.show();
    const QString target = dir.filePath(QStringLiteral("old.pdf"));
    ASSERT_TRUE(writeFile(target, "old contents"));
    // The question about replacing goes to the message recorder, not to a window, so its answer is
    // set here and ModalAnswer handles only the file dialog.
    testMessages().answer(2);  // No
    {
        // The block ends this helper and its timer before the second export starts its own; two
        // active at once could both answer the same dialog.
        ModalAnswer<QFileDialog> answer([&](QFileDialog* fd) {
            chooseFile(fd, target);
        });
        dlg.exportPdf();
        EXPECT_TRUE(answer.seen());
    }
    EXPECT_EQ(readFile(target), "old contents");
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_TRUE(testMessages().texts()[0].contains(QStringLiteral("already exists")));

    testMessages().answer(1);  // Yes
    {
        ModalAnswer<QFileDialog> answer([&](QFileDialog* fd) {
            chooseFile(fd, target);
        });
        dlg.exportPdf();
    }
    // The page count proves that the old text was replaced by a readable PDF. Recorded messages
    // are added to a failure to show why the export stopped.
    EXPECT_EQ(pdfPageCount(target), 1) << testMessages().texts().join("|").toStdString();
}

TEST_F(RpPreview, CancelledExportAndPrintDoNothing) {
    RpPreviewDialog dlg(sampleDocument(1));
    dlg.show();
    {
        ModalAnswer<QFileDialog> answer([](QFileDialog* fd) { fd->reject(); });
        dlg.exportPdf();
        EXPECT_TRUE(answer.seen());
    }
    {
        ModalAnswer<QPrintDialog> answer([](QPrintDialog* pd) { pd->reject(); });
        dlg.findChild<QPushButton*>(QStringLiteral("printBtn"))->click();
        EXPECT_TRUE(answer.seen());
    }
    // The folder was empty at the start, so cancelling must not leave even a temporary file
    // behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(RpPreview, ShowReportOpensThePreviewWithoutASink) {
    // Starts at -1, which no page count can equal, so a handler that never ran cannot pass for an
    // empty report.
    int shownPages = -1;
    ModalAnswer<RpPreviewDialog> answer([&](RpPreviewDialog* d) {
        shownPages = d->pageCount();
        d->accept();
    });
    TBaseReport R;
    for (int p = 0; p < 2; ++p) {
        rpNewPage(R);
        rpPrintLn(R, QStringLiteral("x"));
        rpEndPage(R);
    }
    // With no sink installed this blocks until the handler accepts the window, so both values are
    // final on the next line.
    R.ShowReport();
    EXPECT_TRUE(answer.seen());
    EXPECT_EQ(shownPages, 2);
}

TEST_F(RpPreview, OutputSinkGetsThePdfAndNoWindowOpens) {
    const QString pdf = dir.filePath(QStringLiteral("sink.pdf"));
    // Has to be installed before the report is shown, as it decides whether output goes to a file
    // or to a window.
    rpInstallPdfSink(pdf);
    // QWidget matches a modal window of any type; should one open, it is closed so that the test
    // fails instead of hanging.
    ModalAnswer<QWidget> anyWindow([](QWidget* w) { w->close(); });
    TBaseReport R;
    rpNewPage(R);
    rpPrintLn(R, QStringLiteral("Straight to the sink"));
    rpEndPage(R);
    R.ShowReport();
    // Printing goes to the same sink as showing. After both calls the file still has one page, so
    // the second does not append to the first.
    R.PrintReport();
    QApplication::processEvents();
    EXPECT_FALSE(anyWindow.seen());
    // The poll sees only modal widgets, so this loop also looks for ordinary windows left visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_TRUE(pdfText(pdf).contains("Straight to the sink"));
}
