// Quorvane Analyzer: program entry.
#include "common/cmdline.h"
#include "common/services.h"
#include "common/ui/form_sizing.h"
#include "common/ui/qt_message_service.h"
#include "reports/engine/print_sl.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    sySetCommandLine(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Analyzer"));

    // The real seams: the program's message dialog and please-wait window,
    // and string lists printed through the report writer.
    installQtMessageService();
    installPrintSL();
    fmInitFormSizeRecsAtStart();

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
