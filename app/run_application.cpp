#include "app/run_application.h"
#include "app/backup_commands.h"
#include "app/data_file_commands.h"

#include "app/calc_period_now.h"
#include "app/help_view.h"
#include "app/help_writer.h"
#include "app/install_editors.h"
#include "app/main_window.h"
#include "app/network_dialogs.h"
#include "app/qa_application.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/services.h"
#include "common/ui/form_sizing.h"
#include "common/ui/modal_keyboard.h"
#include "common/ui/qt_message_service.h"
#include "common/ui/string_list_viewer.h"
#include "database/network.h"
#include "reports/engine/print_sl.h"

#include <QLocale>

#include <cstdio>
#include <memory>

QString noDisplayMessage(const QStringList& arguments, const QProcessEnvironment& environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!environment.value(QString::fromLatin1(name)).trimmed().isEmpty())
            return {};
    // Qt reads "-platform" and "--platform", each followed by the name.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if ((arguments[i] == QLatin1String("-platform") || arguments[i] == QLatin1String("--platform")) &&
            !arguments[i + 1].trimmed().isEmpty())
            return {};
    return kNoDisplayText;
}

void installApplicationServices() {
    installQtMessageService();
    installPrintSL();
    installCalcPeriodServices();
    installStringListViewer();
    installEntryEditors();
    installHelpServices();
    installHelpWriter();
    installNetworkServices();
    installNetworkDialogs();
    installStartServices();
    installBackupServices();
    installDataFileServices();
}

int runApplication(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    static int s_argc = 0;
    std::unique_ptr<QaApplication> app;
    if (!QCoreApplication::instance()) {
        // Said before Qt, whose own words would be a failed platform plugin
        // and the advice to reinstall.
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        if (const QString problem = noDisplayMessage(arguments, QProcessEnvironment::systemEnvironment());
            !problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
            return 2;
        }
        s_argc = argc;
        app = std::make_unique<QaApplication>(s_argc, argv);
    }
    sySetCommandLine(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Analyzer"));
    installApplicationServices();
    fmInitFormSizeRecsAtStart();
    fmInstallDialogFitting();
    installModalKeyboard();
    // The program ends itself: the main window's accepted close and every halt
    // go through erHaltProgram. Left to Qt, the close of the last visible
    // window would end it too: a dialog is closed when it is done, and during
    // the start the dialogs ("Select Database", "Welcome", messages) show
    // while the main window is still hidden. Qt then posts a quit, the start
    // goes on, and the program ends, with status 0 and no word, as soon as
    // the start returns to the event loop.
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
