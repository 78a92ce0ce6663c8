#include "common/files/ini.h"

#include "common/cmdline.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/path_texts.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/text/text_prims.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSet>
#include <QVariant>

#include <limits>

TPgmConfigRec PgmConfigRec;

void resetPgmConfigRec() { PgmConfigRec = TPgmConfigRec{}; }

namespace {

const QString kComputer = QStringLiteral("Computer");

bool hasLineBreak(const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); }

// A value as it may stand on one line: line breaks become spaces, NULs go.
QString oneLine(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    v.remove(QChar(u'\0'));
    return v;
}

// True when a part of the path between "/" or "\" is "..".
bool hasDotDotPart(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// The access rule's first step: the folder of the file exists afterwards.
bool iniFolderReady(const QString& pf) { return fiCreateDir(fiGetPath(pf), viShowMsg); }

bool saveReported(IniFile& ini, const QString& routine) {
    QString error;
    if (ini.save(&error))
        return true;
    viErrorMsg(routine + QStringLiteral(", can't save \"") + ini.fileName() + QStringLiteral("\": ") + error);
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// IniFile

IniFile::IniFile(const QString& pf) : m_pf(pf) {
    const QFileInfo info(pf);
    if (!info.exists())
        return;
    QFile file(pf);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        m_readError = info.isDir() ? QStringLiteral("it is a folder") : file.errorString();
        return;
    }
    // No settings file comes near the limit: a larger one is refused (and
    // kept as it is), told once a run.
    const QByteArray bytes = file.read(slMaxFileBytes + 1);
    if (bytes.size() > slMaxFileBytes) {
        m_readError = QStringLiteral("it is larger than %1 MB").arg(slMaxFileBytes / (1024 * 1024));
        static QSet<QString> told;
        if (!told.contains(info.absoluteFilePath())) {
            told.insert(info.absoluteFilePath());
            viInfo(slFileTooLargeText(pf));
        }
        return;
    }
    if (file.error() != QFileDevice::NoError) {
        m_readError = file.errorString();
        return;
    }
    parse(fiDecodeText(bytes));
}

IniFile::~IniFile() {
    if (m_modified)
        saveReported(*this, QStringLiteral("IniFile"));
}

void IniFile::parse(const QString& text) {
    QString all = text;
    all.remove(QChar(u'\0'));
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString current;  // keys before any section line belong to the nameless one
    for (const QString& line : all.split(QLatin1Char('\n'))) {
        const QString trimmed = stTrim(line);
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            if (close < 0)
                continue;  // an unclosed "[": the line is skipped
            current = stTrim(trimmed.mid(1, close - 1));
            sectionFor(current);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = stTrim(line.left(eq));
        if (key.isEmpty())
            continue;
        Section& s = sectionFor(current);
        bool seen = false;
        for (const Key& k : s.keys)
            seen = seen || stSameText(k.name, key);
        if (!seen)  // the first of duplicate keys holds
            s.keys.append({key, line.mid(eq + 1)});
    }
}

IniFile::Section* IniFile::findSection(const QString& name) {
    for (Section& s : m_sections)
        if (stSameText(s.name, name))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    for (const Section& s : m_sections)
        if (stSameText(s.name, name))
            return &s;
    return nullptr;
}

IniFile::Section& IniFile::sectionFor(const QString& name) {
    if (Section* s = findSection(name))
        return *s;
    m_sections.append({name, {}});
    return m_sections.last();
}

const IniFile::Key* IniFile::findKey(const QString& section, const QString& key) const {
    const Section* s = findSection(stTrim(section));
    if (!s)
        return nullptr;
    const QString k = stTrim(key);
    for (const Key& entry : s->keys)
        if (stSameText(entry.name, k))
            return &entry;
    return nullptr;
}

bool IniFile::checkNames(const QString& section, const QString& key) const {
    const QString s = stTrim(section);
    const QString k = stTrim(key);
    if (s.contains(QLatin1Char(']')) || hasLineBreak(s)) {
        viErrorMsg(QStringLiteral("IniFile, invalid section: \"") + section + QLatin1Char('"'));
        return false;
    }
    if (k.isEmpty() || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('[')) || hasLineBreak(k)) {
        viErrorMsg(QStringLiteral("IniFile, invalid key: \"") + key + QLatin1Char('"'));
        return false;
    }
    return true;
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const Section& s : m_sections)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    if (const Section* s = findSection(stTrim(section)))
        for (const Key& k : s->keys)
            out << k.name;
    return out;
}

bool IniFile::sectionExists(const QString& section) const { return findSection(stTrim(section)) != nullptr; }

bool IniFile::valueExists(const QString& section, const QString& key) const { return findKey(section, key) != nullptr; }

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Key* k = findKey(section, key);
    return k ? k->value : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    const Key* k = findKey(section, key);
    qint64 n = 0;
    if (!k || !parseInteger(k->value, n))
        return defaultValue;
    return n != 0;
}

qint64 IniFile::readInt64(const QString& section, const QString& key, qint64 defaultValue) const {
    const Key* k = findKey(section, key);
    qint64 n = 0;
    return k && parseInteger(k->value, n) ? n : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const qint64 n = readInt64(section, key, defaultValue);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return defaultValue;
    return int(n);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    if (!checkNames(section, key))
        return;
    Section& s = sectionFor(stTrim(section));
    const QString k = stTrim(key);
    const QString v = oneLine(value);
    for (Key& entry : s.keys) {
        if (stSameText(entry.name, k)) {
            if (entry.value != v) {
                entry.value = v;
                m_modified = true;
            }
            return;
        }
    }
    s.keys.append({k, v});
    m_modified = true;
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeInt64(const QString& section, const QString& key, qint64 value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) { writeInt64(section, key, value); }

void IniFile::deleteKey(const QString& section, const QString& key) {
    Section* s = findSection(stTrim(section));
    if (!s)
        return;
    const QString k = stTrim(key);
    for (qsizetype i = 0; i < s->keys.size(); ++i) {
        if (stSameText(s->keys.at(i).name, k)) {
            s->keys.removeAt(i);
            m_modified = true;
            return;
        }
    }
}

void IniFile::eraseSection(const QString& section) {
    const QString name = stTrim(section);
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (stSameText(m_sections.at(i).name, name)) {
            m_sections.removeAt(i);
            m_modified = true;
            return;
        }
    }
}

QString IniFile::text() const {
    QString out;
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const Section& s = m_sections.at(i);
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        if (i > 0 || !s.name.isEmpty())
            out += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        for (const Key& k : s.keys)
            out += k.name + QLatin1Char('=') + k.value + QLatin1Char('\n');
    }
    return out;
}

bool IniFile::save(QString* error) {
    if (unreadable()) {
        if (error)
            *error = QStringLiteral("the file could not be read (") + m_readError + QLatin1Char(')');
        return false;
    }
    if (!fiSaveTextToFile(m_pf, text(), error))
        return false;
    m_modified = false;
    return true;
}

bool IniFile::parseInteger(const QString& text, qint64& value) {
    const QString t = stTrim(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i >= t.size())
        return false;
    // Accumulated as a negative number so that the smallest value fits.
    qint64 n = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        const int digit = c - u'0';
        if (n < (lowest + digit) / 10)
            return false;
        n = n * 10 - digit;
    }
    if (!negative && n == lowest)
        return false;
    value = negative ? n : -n;
    return true;
}

// ---------------------------------------------------------------------------
// Single values

bool fiReadIniBool(const QString& pf, const QString& section, const QString& key) {
    if (!iniFolderReady(pf))
        return false;
    const IniFile ini(pf);
    return ini.readBool(section, key, false);
}

bool fiWriteIniBool(const QString& pf, const QString& section, const QString& key, bool value) {
    if (!iniFolderReady(pf))
        return false;
    IniFile ini(pf);
    ini.writeBool(section, key, value);
    return saveReported(ini, QStringLiteral("fiWriteIniBool"));
}

QString fiReadIniStr(const QString& pf, const QString& section, const QString& key, const QString& defaultValue) {
    if (!iniFolderReady(pf))
        return defaultValue;
    const IniFile ini(pf);
    return ini.readString(section, key, defaultValue);
}

bool fiWriteIniStr(const QString& pf, const QString& section, const QString& key, const QString& value) {
    if (!iniFolderReady(pf))
        return false;
    IniFile ini(pf);
    ini.writeString(section, key, value);
    return saveReported(ini, QStringLiteral("fiWriteIniStr"));
}

// ---------------------------------------------------------------------------
// Control states

namespace {

bool isCheckable(const QObject* c) { return c->inherits("QRadioButton") || c->inherits("QCheckBox"); }
bool isTextControl(const QObject* c) { return c->inherits("QLabel") || c->inherits("QLineEdit"); }

}  // namespace

void fiReadIniCtrl(IniFile& ini, const QString& section, QObject* ctrl, bool defaultChecked) {
    if (ctrl && !ctrl->objectName().isEmpty()) {
        const QString key = ctrl->objectName();
        if (isCheckable(ctrl)) {
            ctrl->setProperty("checked", ini.readBool(section, key, defaultChecked));
            return;
        }
        if (isTextControl(ctrl)) {
            ctrl->setProperty("text", ini.readString(section, key, QString()));
            return;
        }
    }
    viErrorMsg(QStringLiteral("fiReadIniCtrl, invalid Obj"));
}

void fiReadIniCtrlDefTrue(IniFile& ini, const QString& section, QObject* ctrl) {
    fiReadIniCtrl(ini, section, ctrl, true);
}

void fiReadIniCtrlDef(IniFile& ini, const QString& section, QObject* ctrl, const QString& defaultText) {
    if (ctrl && !ctrl->objectName().isEmpty() && ctrl->inherits("QLineEdit")) {
        ctrl->setProperty("text", ini.readString(section, ctrl->objectName(), defaultText));
        return;
    }
    viErrorMsg(QStringLiteral("fiReadIniCtrl, invalid Obj"));
}

void fiWriteIniCtrl(IniFile& ini, const QString& section, QObject* ctrl) {
    if (ctrl && !ctrl->objectName().isEmpty()) {
        const QString key = ctrl->objectName();
        if (isCheckable(ctrl)) {
            ini.writeBool(section, key, ctrl->property("checked").toBool());
            return;
        }
        if (isTextControl(ctrl)) {
            ini.writeString(section, key, ctrl->property("text").toString());
            return;
        }
    }
    viErrorMsg(QStringLiteral("fiWriteIniCtrl, invalid Obj"));
}

// ---------------------------------------------------------------------------
// The computer configuration

void fiReadComputerCfg(TPgmConfigRec& rec) {
    {
        const IniFile ini(paGetPgmConfigPF());
        rec.LastAgentID = ini.readInt64(kComputer, QStringLiteral("LastAgentID"), 0);
        rec.CptrID = ini.readString(kComputer, QStringLiteral("CptrID"), QString());
        rec.CptrName = ini.readString(kComputer, QStringLiteral("CptrName"), QString());
        static const CharSet slashes = stCharSet(u"/\\");
        const QString server = stTrimChars(ini.readString(kComputer, QStringLiteral("ServerName"), QString()), slashes);
        if (hasDotDotPart(server)) {
            viErrorMsg(QStringLiteral("fiReadComputerCfg, invalid name: \"") + server + QLatin1Char('"'));
            rec.ServerNameOrIP.clear();
        } else {
            rec.ServerNameOrIP = server;
        }
        const int cptrIs = ini.readInteger(kComputer, QStringLiteral("ComputerIs"), 0);
        rec.CptrIs = cptrIs >= 0 && cptrIs <= 3 ? TfiCptrIs(cptrIs) : fiCptrIsLocal;
    }
    fiWriteComputerCfg(rec);
}

void fiWriteComputerCfg(const TPgmConfigRec& rec) {
    if (!fiGetUNCParam().isEmpty())
        return;
    const QString pf = paGetPgmConfigPF();
    if (!fiDirExists(fiGetPath(pf)))
        return;
    IniFile ini(pf);
    ini.writeInt64(kComputer, QStringLiteral("LastAgentID"), rec.LastAgentID);
    ini.writeString(kComputer, QStringLiteral("CptrName"), rec.CptrName);
    ini.writeString(kComputer, QStringLiteral("ServerName"), rec.ServerNameOrIP);
    ini.writeInteger(kComputer, QStringLiteral("ComputerIs"), int(rec.CptrIs));
    saveReported(ini, QStringLiteral("fiWriteComputerCfg"));
}

QString fiGetUNCParam() {
    for (const QString& param : syParams()) {
        if (!fiIsUNCPath(param))
            continue;
        if (hasDotDotPart(param)) {
            viErrorMsg(QStringLiteral("fiGetUNCParam, invalid name: \"") + param + QLatin1Char('"'));
            return QString();
        }
        return fiNormalizePath(param, fiSlash);
    }
    return QString();
}

bool fiIsUNCPath(const QString& path) { return path.startsWith(QLatin1String("\\\\")); }

namespace {
const ResetRegistration kResets{"PgmConfigRec", resetPgmConfigRec};
}  // namespace
