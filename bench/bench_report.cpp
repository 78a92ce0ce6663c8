// Report engine speed: a 30-page report built through the writer (per page a
// title, 50 tabbed rows of 6 cells in Arial 9, a rule and one 3 x 2 inch
// picture), laid out and written as PDF. Target: 2 s or less for the whole run.
//
// Set QA_REPORT_SAMPLES to a folder to keep the PDF there.

#include "reports/engine/rp_output.h"
#include "reports/engine/rp_pdf.h"
#include "reports/engine/rp_procs.h"

#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include "bench/ratio.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QImage samplePicture() {
    QImage img(600, 400, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 600, 400);
    g.setColorAt(0, QColor(40, 90, 160));
    g.setColorAt(1, QColor(230, 200, 120));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    p.drawEllipse(QPoint(300, 200), 150, 100);
    return img;
}

RpDocument buildReport(const QImage& picture) {
    TBaseReport R;
    for (int page = 1; page <= 30; ++page) {
        rpNewPage(R);
        rpSetFont(R, QStringLiteral("Arial"), 13, rpStyleBold | rpStyleItalic);
        rpPrintLnCenter(R, QStringLiteral("Annual Property Operating Data, Page %1").arg(page));
        rpPrintHorzRule(R, R.YPos(), 0, R.SectionWidth());
        R.NewLine();
        // The picture stands at the right of the table.
        rpPrintBitmapForceWidthHeight(R, &picture, rpBorder, rpShadow, rpPrintSectionRight, 0, R.YPos(), 3, 2);
        rpClearTabsSetFont(R, QStringLiteral("Arial"), 9, 0);
        R.SetTab(0, pjLeft, 1.1, 5, rpFrameNone, 0);
        for (int c = 0; c < 5; ++c)
            R.SetTab(-32768, pjRight, 0.66, 5, rpFrameNone, 0);
        for (int row = 1; row <= 50; ++row) {
            rpPrintTabRow(R, {QStringLiteral("Income line %1").arg(row), QStringLiteral("$%1.00").arg(100 * row),
                              QStringLiteral("$%1.00").arg(103 * row), QStringLiteral("$%1.00").arg(106 * row),
                              QStringLiteral("$%1.00").arg(109 * row), QStringLiteral("$%1.00").arg(112 * row)});
        }
        rpEndPage(R);
    }
    return R.PreparedDocument();
}

void BM_Report30Pages(benchmark::State& state) {
    const QImage picture = samplePicture();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const LoopClock clock;
    for (auto _ : state) {
        const RpDocument doc = buildReport(picture);
        if (!writeReportPdf(doc, pdf))
            state.SkipWithError("the PDF was not written");
        benchmark::DoNotOptimize(doc.pages.size());
    }
    setRatio(state, clock.meanMs(state), 2000.0);  // target: 2 s
    const QString keep = QString::fromLocal8Bit(qgetenv("QA_REPORT_SAMPLES"));
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        writeReportPdf(buildReport(picture), keep + QStringLiteral("/bench_report.pdf"));
    }
}
BENCHMARK(BM_Report30Pages)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
