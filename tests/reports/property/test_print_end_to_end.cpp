// The whole program in-process with an empty HOME: the start opens the
// generated sample database and shows the first property; the print command
// runs with settings that choose only the annual report of year 1, and the
// PDF from the report sink holds the figures of the operating-data page.

#if __has_include("app/run_application.h") && __has_include("analysis/pages/apod_view_model.h")

#include "tests/reports/property/apod_figures.h"
#include "app/main_window.h"
#include "app/run_application.h"
#include "common/folders.h"
#include "common/services.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "reports/engine/rp_output.h"
#include "reports/property/print_command.h"
#include "reports/property/print_form.h"
#include "reports/writer/print_vars.h"
#include "tests/reports/engine/engine_test_tools.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void writeText(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Settings of the print dialog that choose the annual report of year 1 only.
void writePrintSettings(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    QString ini = QStringLiteral("[cfPrintFm]\n");
    for (const QString& key : PrintFmSavedControls()) {
        if (key.contains(QStringLiteral("Edit")))
            continue;
        const bool on = key == QLatin1String("AnnualReportCB") || key == QLatin1String("UseInitialInvestmentRB") ||
                        key == QLatin1String("BWChartRB");
        ini += key + (on ? QStringLiteral("=1\n") : QStringLiteral("=0\n"));
    }
    writeText(folder + kPrintFmIniName, ini);
    writeText(folder + kApodPickerName, QStringLiteral("Y\n"));
}

bool propertyShown() {
    TcfTabFm* fm = cfTabFm();
    return fm && fm->isVisible() && fm->FProp && fm->FProp->DR.prID1 != 0 && fm->FGO;
}

TEST(PrintEndToEnd, AnnualReportOfTheFirstSampleProperty) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    resetFolderRoots();
    writePrintSettings(paGetIniFilesPath());
    const QString pdf = home.filePath(QStringLiteral("report.pdf"));

    QList<QPair<QString, QString>> expected;
    QString address;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        // After the program's own seams: the scripted messages and the sink.
        testMessages().install();
        rpInstallPdfSink(pdf);
        auto* poll = new QTimer(qApp);
        QElapsedTimer waited;
        waited.start();
        QObject::connect(poll, &QTimer::timeout, [&, poll, waited]() mutable {
            if (!propertyShown() && waited.elapsed() < 60000) {
                // A start dialog of its own (not a message): take its default.
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    d->accept();
                return;
            }
            poll->stop();
            poll->deleteLater();
            if (propertyShown()) {
                TcfTabFm& fm = *cfTabFm();
                address = GetPropAddressLine(*fm.FProp);
                QTimer::singleShot(0, [] {
                    auto* form = qobject_cast<TcfPrintForm*>(QApplication::activeModalWidget());
                    if (!form) {
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (auto* f = qobject_cast<TcfPrintForm*>(w); f && f->isVisible())
                                form = f;
                    }
                    if (!form)
                        return;
                    form->ctrl<QPushButton>(QStringLiteral("PreviewBtn"))->click();
                    form->reject();
                });
                RunPropertyPrintCommand(fm);
                ran = true;
                ApodViewModel apod;
                apod.Refresh(*fm.FGO, 1, false);
                expected = ApodFiguresForReport(apod);
            }
            QCoreApplication::quit();
        });
        poll->start(100);
    });
    char arg0[] = "quorvane-analyzer";
    char* argv[] = {arg0, nullptr};
    runApplication(1, argv);

    qputenv("HOME", oldHome);
    resetFolderRoots();
    resetReportServices();
    ASSERT_TRUE(ran) << "no property was shown";
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    for (const char* t : {"Annual Report, Year 1", "Initial Investment", "Income", "Expenses", "Net Operating Income",
                          "Cash Flow", "Financial Indicators"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(text.contains(address)) << address.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Return on Initial Investment")));
    ASSERT_FALSE(expected.isEmpty());
    // Every figure of the operating-data page shows in the report.
    for (const auto& [what, figure] : expected) {
        EXPECT_FALSE(figure.isEmpty()) << what.toStdString();
        EXPECT_TRUE(text.contains(figure)) << what.toStdString() << " " << figure.toStdString();
    }
}

}  // namespace

#endif
