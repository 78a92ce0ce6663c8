#include "app/run_application.h"

#include "app/calc_period.h"
#include "app/help_view.h"
#include "app/install_editors.h"
#include "app/main_window.h"
#include "app/network_dialogs.h"
#include "app/qa_application.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/services.h"
#include "common/ui/form_sizing.h"
#include "common/ui/qt_message_service.h"
#include "common/ui/string_list_viewer.h"
#include "database/network.h"
#include "reports/engine/print_sl.h"

#include <QLocale>

#include <memory>

void installApplicationServices() {
    installQtMessageService();
    installPrintSL();
    installCalcPeriodServices();
    installStringListViewer();
    installEntryEditors();
    installHelpServices();
    installNetworkServices();
    installNetworkDialogs();
    installStartServices();
}

int runApplication(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    static int s_argc = 0;
    std::unique_ptr<QaApplication> app;
    if (!QCoreApplication::instance()) {
        s_argc = argc;
        app = std::make_unique<QaApplication>(s_argc, argv);
    }
    sySetCommandLine(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Analyzer"));
    installApplicationServices();
    fmInitFormSizeRecsAtStart();
    // The program ends itself: the main window's accepted close and every halt
    // go through erHaltProgram. Left to Qt, the close of the last visible
    // window would end it too, and during the start that window is a dialog
    // ("Select Database", "Welcome", a message) shown while the main window
    // is still hidden: its Select would end the program without a word.
    const bool quitOnLastClosed = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);

    // The window prepares itself hidden; its start timer runs the start
    // sequence, which shows it.
    TcfTabFm window;
    window.FormShow();
    const int rc = QCoreApplication::exec();
    QApplication::setQuitOnLastWindowClosed(quitOnLastClosed);
    return rc;
}
