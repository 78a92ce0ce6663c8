// Quorvane Analyzer: program entry.
#include "app/calc_period.h"
#include "app/help_view.h"
#include "app/install_editors.h"
#include "app/main_window.h"
#include "app/qa_application.h"
#include "common/cmdline.h"
#include "common/services.h"
#include "common/ui/form_sizing.h"
#include "common/ui/qt_message_service.h"
#include "common/ui/string_list_viewer.h"
#include "reports/engine/print_sl.h"

#include <QLocale>

int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QaApplication app(argc, argv);
    sySetCommandLine(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Analyzer"));

    // The real seams: the program's message dialog and please-wait window,
    // string lists printed through the report writer, and the horizon that
    // the projection asks the main window for, the list viewer, and the
    // mortgage editors behind the Financing page.
    installQtMessageService();
    installPrintSL();
    installCalcPeriodServices();
    installStringListViewer();
    installEntryEditors();
    installHelpServices();
    fmInitFormSizeRecsAtStart();

    // The window prepares itself hidden; its start timer opens the database
    // and shows it.
    TcfTabFm window;
    window.FormShow();
    return app.exec();
}
