#include "common/cmdline.h"

namespace {

QStringList& params() {
    static QStringList p;
    return p;
}

bool sameAsciiText(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

bool syParamExists(const QString& word) {
    for (const QString& p : params())
        if (sameAsciiText(p, word))
            return true;
    return false;
}

void sySetCommandLine(int argc, const char* const* argv) {
    QStringList list;
    for (int i = 1; i < argc && argv; ++i)
        if (argv[i])
            list.append(QString::fromLocal8Bit(argv[i]));
    params() = list;
}

void sySetParams(const QStringList& p) { params() = p; }

const QStringList& syParams() { return params(); }

void syResetParams() { params().clear(); }
