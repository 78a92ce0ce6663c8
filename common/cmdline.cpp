/*
 * Keeps the command-line words in one process-wide list, which the setters replace whole, the
 * lookups read and the registered reset empties.
 */
#include "common/cmdline.h"

#include "common/reset_list.h"
#include "common/text/text_prims.h"

namespace {

QStringList& params() {
    static QStringList p;
    return p;
}

}  // namespace

bool syParamExists(const QString& word) {
    for (const QString& p : params())
        if (stSameText(p, word))
            return true;
    return false;
}

void sySetCommandLine(int argc, const char* const* argv) {
    QStringList list;
    // Starts at 1 because argv[0] is the program path; a null argv or a null entry adds nothing.
    for (int i = 1; i < argc && argv; ++i)
        if (argv[i])
            list.append(QString::fromLocal8Bit(argv[i]));
    params() = list;
}

void sySetParams(const QStringList& p) { params() = p; }

const QStringList& syParams() { return params(); }

void syResetParams() { params().clear(); }

namespace {
const ResetRegistration kResets{"commandLine", syResetParams};
}  // namespace
