// Quorvane Analyzer: program entry.
#include "common/cmdline.h"
#include "common/services.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    sySetCommandLine(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Analyzer"));

    // The main window grows with the main-window issue; until then a frame of
    // the right size shows that the program starts.
    QMainWindow window;
    window.setObjectName(QStringLiteral("cfTabFm"));
    window.setWindowTitle(QStringLiteral("Quorvane Analyzer"));
    window.resize(830, 662);
    window.setMinimumSize(400, 300);
    auto* label = new QLabel(QStringLiteral("Quorvane Analyzer"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.show();
    return app.exec();
}
