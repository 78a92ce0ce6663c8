/*
 * Ends the program after a fatal error and shows warning lines before a halt or on their own. Both
 * ways to a halt show their message first and then meet in erHaltProgram, which sets the shared
 * erProgramHalting flag. Errors that reach erOnUnhandledException once that flag is set are
 * dropped, so closing down raises no further boxes.
 */
#include "common/halt.h"

#include "common/common_hooks.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "common/text/text_prims.h"

bool erProgramHalting = false;

namespace {

void showLines(const QStringList& lines, bool beep) {
    viBusyOff();
    if (beep)
        libBeep();
    QString text;
    for (const QString& line : lines)
        text += erAddCR(line);
    MessageRequest r;
    r.kind = MsgKind::Warning;
    r.text = text;
    r.buttons = {QStringLiteral("OK")};
    r.icon = MsgIcon::Warning;
    showMessage(r);
}

}  // namespace

void erHaltProgram() {
    // Set before the hook runs, so code that quitting triggers already sees it; with no hook
    // installed, the flag is all that changes.
    erProgramHalting = true;
    if (auto& quit = commonHooks().quitApplication)
        quit();
}

void erShowMsgLinesAndHalt(const QStringList& lines) {
    showLines(lines, false);
    erHaltProgram();
}

void erShowMsgLinesBeep(const QStringList& lines) {
    showLines(lines, true);
}

// Empty text gains no break, so "A", "", "B" shows as two lines, not three.
QString erAddCR(const QString& text) { return text.isEmpty() ? QString() : text + QLatin1Char('\n'); }

void paHaltOnError(const QString& caller, const QString& errorText) {
    viBusyOffAll();
    viInfo(QStringLiteral("The following error just occurred:;;Caller: %1;;Error: %2;;We are halting the program.")
               .arg(caller, errorText));
    fiWriteFlagFile(paGetTempDataFilesPath(), QLatin1String(paAppExceptionFlagFName));
    erHaltProgram();
}

void erOnUnhandledException(const QString& message) {
    if (erProgramHalting || stContainsText(QStringLiteral("cannot focus"), message))
        return;
    paHaltOnError(QStringLiteral("TcfTabFm.AppException"), message);
}

void resetHaltState() { erProgramHalting = false; }

namespace {
const ResetRegistration kResets{"haltState", resetHaltState};
}  // namespace
