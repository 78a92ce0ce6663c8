#pragma once
// Service seams of the common layer.
//
// Lower layers never call up into windows, the database or the report engine
// directly: they call one of these functions. Each has a safe headless default;
// app/ installs the real ones at start-up and tests install their own.
// resetCommonServices() restores every default (test fixtures call it).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// ---------------------------------------------------------------------------
// Messages and prompts

enum class MsgKind {
    Plain,   // the platform's plain box with its OK button (viErrorMsg, viExceptionMsg, ...)
    Warning, // the warning box of the orderly halt
    Dialog,  // the program's own message dialog (DialogMac and the vi* questions)
};

// Icons of the program's message dialog, in the dialog's own order.
enum class MsgIcon { Warning, Error, Information, Confirmation, Custom };

struct MessageRequest {
    MsgKind kind = MsgKind::Plain;
    QString caption;         // window caption; empty for the plain box
    QString text;            // ";" is a line break, ";;" an empty line (Dialog kind)
    QStringList buttons;     // 1 to 7 captions for the Dialog kind; {"OK"} otherwise
    int cancelButton = 0;    // 1-based button that Escape answers; 0 = none
    MsgIcon icon = MsgIcon::Information;
    bool beep = false;
};

// The please-wait window and the busy state. The headless please-wait state
// lives above this seam; these calls only reach the window that shows it.
struct PleaseWaitCalls {
    std::function<void()> busyOn;
    std::function<void()> busyOff;
    std::function<void()> busyOffAll;
    std::function<void(const QString& text)> pleaseWait;  // ";" separates lines
    std::function<void()> pleaseWaitOff;
    std::function<void(const QString& format, int total)> progressBegin;  // "Checking Record %d of %d"
    std::function<void(int step)> progressStep;
    std::function<void()> progressEnd;
    std::function<bool()> stopRequested;  // the user pressed Cancel and confirmed
};

struct MessageService {
    // Shows a message and returns the 1-based number of the button pressed.
    std::function<int(const MessageRequest&)> show;
    PleaseWaitCalls wait;
};

// ---------------------------------------------------------------------------
// Clock: "today" and "now". Nothing else reads the system clock.

struct ClockService {
    std::function<QDateTime()> now;
};

// ---------------------------------------------------------------------------
// Folder roots: every path of the program derives from these two.

struct FolderRoots {
    QString documents;      // the user's documents folder, without trailing "/"
    QString executableDir;  // the folder of the running executable, without trailing "/"
};

// ---------------------------------------------------------------------------
// Calls up into the database layer, the main window and the report writer.

struct UpwardCalls {
    // Network module: True when the path begins with two backslashes (a server folder).
    std::function<bool(const QString& path)> ntIsUNCPath;
    // "on this Computer" or "on the Network".
    std::function<QString()> ntGetDbLocationStr;
    // Opens written help on a topic number.
    std::function<void(int helpNum)> showHelpNum;
    // Prints a title, an optional memo text and lines through the report writer.
    std::function<void(const QString& title, const std::optional<QString>& memoText,
                       const QStringList& lines)> printSL;
    // Hands the busy cursor to the platform (true = hourglass).
    std::function<void(bool hourGlass)> setCursor;
};

struct CommonServices {
    MessageService messages;
    ClockService clock;
    UpwardCalls upward;
};

CommonServices& commonServices();
void resetCommonServices();

// Folder roots are found once (QStandardPaths, QCoreApplication) and then kept;
// tests may set them.
const FolderRoots& folderRoots();
void setFolderRoots(const FolderRoots& roots);
void resetFolderRoots();  // the next folderRoots() finds them again

// Convenience wrappers on the services above.
int showMessage(const MessageRequest& request);
QDateTime clockNow();
void setFixedClock(const QDateTime& now);  // tests; resetCommonServices() undoes it
bool ntIsUNCPath(const QString& path);
QString ntGetDbLocationStr();
void ShowHelpNum(int helpNum);
void PrintSL(const QString& title, const std::optional<QString>& memoText, const QStringList& lines);
