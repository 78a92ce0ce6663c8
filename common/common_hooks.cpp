/*
 * Holds one set of replaceable callbacks for the whole process, filled with defaults on first use.
 * Callers install a hook by assigning through the reference from commonHooks(), and the registered
 * reset puts all defaults back at once.
 */
#include "common/common_hooks.h"

#include "common/reset_list.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>

namespace {

bool defaultShowStringList(const QString& caption, const QString& header, const QStringList& lines, bool) {
    std::fprintf(stderr, "%s\n", caption.toLocal8Bit().constData());
    if (!header.isEmpty())
        std::fprintf(stderr, "%s\n", header.toLocal8Bit().constData());
    for (const QString& line : lines)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return true;
}

void defaultQuit() {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

CommonHooks makeDefaults() {
    CommonHooks h;
    h.showStringList = defaultShowStringList;
    h.quitApplication = defaultQuit;
    h.openAddress = [](const QUrl&) { return false; };
    return h;
}

}  // namespace

CommonHooks& commonHooks() {
    static CommonHooks h = makeDefaults();
    return h;
}

// Assigns into the same object, so references obtained earlier stay valid and see the defaults.
void resetCommonHooks() { commonHooks() = makeDefaults(); }

namespace {
const ResetRegistration kResets{"commonHooks", resetCommonHooks, ResetStage::Services};
}  // namespace
