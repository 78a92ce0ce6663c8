/*
 * Keeps one table of replaceable functions and one cached pair of folders, both created on first
 * use. Callers go through wrappers such as showMessage() or clockNow(), which call whatever is
 * installed at that moment and fall back to a built-in answer, or do nothing, when the slot is
 * empty. A function installed through commonServices() therefore takes effect at the next call,
 * until resetCommonServices() puts the whole table back.
 */
#include "common/services.h"

#include "common/reset_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Nobody can press a button here, so the answer is the cancelling one where there is one:
// cancelButton 2 returns 2, while 0 returns 1, the first button.
int defaultShow(const MessageRequest& r) {
    QString line = r.caption.isEmpty() ? r.text : r.caption + ": " + r.text;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return r.cancelButton > 0 ? r.cancelButton : 1;
}

CommonServices makeDefaults() {
    CommonServices s;
    s.messages.show = defaultShow;
    s.messages.wait.busyOn = [] {};
    s.messages.wait.busyOff = [] {};
    s.messages.wait.busyOffAll = [] {};
    s.messages.wait.pleaseWait = [](const QString&) {};
    s.messages.wait.pleaseWaitOff = [] {};
    s.messages.wait.progressBegin = [](const QString&, int) {};
    s.messages.wait.progressStep = [](int) {};
    s.messages.wait.progressEnd = [] {};
    s.messages.wait.stopRequested = [] { return false; };
    s.clock.now = [] { return QDateTime::currentDateTime(); };
    s.upward.ntIsUNCPath = [](const QString& path) { return path.startsWith(QLatin1String("\\\\")); };
    s.upward.ntGetDbLocationStr = [] { return QStringLiteral("on this Computer"); };
    s.upward.showHelpNum = [](int) {};
    s.upward.printSL = [](const QString&, const std::optional<QString>&, const QStringList&) {};
    s.upward.setCursor = [](bool) {};
    return s;
}

CommonServices& services() {
    static CommonServices s = makeDefaults();
    return s;
}

std::optional<FolderRoots>& roots() {
    static std::optional<FolderRoots> r;
    return r;
}

FolderRoots findRoots() {
    FolderRoots f;
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath() + QStringLiteral("/Documents");
    f.documents = QDir::cleanPath(docs);
    // applicationDirPath() needs the application object. folderRoots() keeps the result, so a
    // first call made before that object exists fixes the current directory as executableDir until
    // the roots are set or reset.
    QString exe = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    f.executableDir = exe.isEmpty() ? QDir::currentPath() : QDir::cleanPath(exe);
    return f;
}

}  // namespace

CommonServices& commonServices() { return services(); }

// Assigns into the existing object, so a reference got from commonServices() stays valid and sees
// the defaults.
void resetCommonServices() { services() = makeDefaults(); }

const FolderRoots& folderRoots() {
    if (!roots())
        roots() = findRoots();
    return *roots();
}

void setFolderRoots(const FolderRoots& r) { roots() = r; }
void resetFolderRoots() { roots().reset(); }

int showMessage(const MessageRequest& request) {
    auto& show = services().messages.show;
    return show ? show(request) : (request.cancelButton > 0 ? request.cancelButton : 1);
}

QDateTime clockNow() {
    auto& now = services().clock.now;
    return now ? now() : QDateTime::currentDateTime();
}

void setFixedClock(const QDateTime& now) {
    services().clock.now = [now] { return now; };
}

bool ntIsUNCPath(const QString& path) {
    auto& f = services().upward.ntIsUNCPath;
    return f ? f(path) : path.startsWith(QLatin1String("\\\\"));
}

QString ntGetDbLocationStr() {
    auto& f = services().upward.ntGetDbLocationStr;
    return f ? f() : QStringLiteral("on this Computer");
}

void ShowHelpNum(int helpNum) {
    if (auto& f = services().upward.showHelpNum)
        f(helpNum);
}

void PrintSL(const QString& title, const std::optional<QString>& memoText, const QStringList& lines) {
    if (auto& f = services().upward.printSL)
        f(title, memoText, lines);
}

namespace {
// The Services stage comes last, so resets of the earlier stages still run with the installed
// services. The folder roots below go back with the globals.
const ResetRegistration kResets1{"commonServices", resetCommonServices, ResetStage::Services};
const ResetRegistration kResets2{"folderRoots", resetFolderRoots};
}  // namespace
