#include "common/files/ini.h"

#include "common/cmdline.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/path_texts.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/text/text_limits.h"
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
    ini.dropChanges();  // told once: releasing the object does not tell it again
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
    // One pass over the lines, on views of the text; sections and keys are
    // found through their indexes, so the time grows with the size of the
    // file only.
    auto trimmed = [](QStringView v) {
        qsizetype b = 0;
        qsizetype e = v.size();
        while (b < e && v[b].unicode() <= 32)  // as stTrim
            ++b;
        while (e > b && v[e - 1].unicode() <= 32)
            --e;
        return v.sliced(b, e - b);
    };
    qsizetype current = -1;  // keys before any section line belong to the nameless one
    const QStringView view(all);
    const qsizetype n = view.size();
    qsizetype start = 0;
    QString id;
    while (start < n) {
        qsizetype lf = view.indexOf(QLatin1Char('\n'), start);
        if (lf < 0)
            lf = n;
        const QStringView line = view.sliced(start, lf - start);
        start = lf + 1;
        const QStringView bare = trimmed(line);
        if (bare.isEmpty())
            continue;
        if (bare.front() == QLatin1Char('[')) {
            const qsizetype close = bare.indexOf(QLatin1Char(']'));
            if (close < 0)
                continue;  // an unclosed "[": the line is skipped
            current = sectionIndexFor(trimmed(bare.sliced(1, close - 1)).toString());
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QStringView key = trimmed(line.first(eq));
        if (key.isEmpty())
            continue;
        if (current < 0)
            current = sectionIndexFor(QString());
        Section& s = m_sections[current];
        id.resize(0);
        id.reserve(s.upper.size() + 1 + key.size());
        id += s.upper;
        id += QChar(u'\0');
        for (const QChar c : key)
            id += (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
        if (!m_keyIndex.contains(id)) {  // the first of duplicate keys holds
            m_keyIndex.insert(id, s.keys.size());
            s.keys.append({key.toString(), line.sliced(eq + 1).toString()});
        }
    }
}

IniFile::Section* IniFile::findSection(const QString& name) {
    const auto it = m_sectionIndex.constFind(stUpperCase(name));
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[it.value()];
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    const auto it = m_sectionIndex.constFind(stUpperCase(name));
    return it == m_sectionIndex.cend() ? nullptr : &m_sections.at(it.value());
}

qsizetype IniFile::sectionIndexFor(const QString& name) {
    const QString upper = stUpperCase(name);
    const auto it = m_sectionIndex.constFind(upper);
    if (it != m_sectionIndex.cend())
        return it.value();
    m_sections.append({name, upper, {}});
    m_sectionIndex.insert(upper, m_sections.size() - 1);
    return m_sections.size() - 1;
}

IniFile::Section& IniFile::sectionFor(const QString& name) { return m_sections[sectionIndexFor(name)]; }

const IniFile::Key* IniFile::findKey(const QString& section, const QString& key) const {
    const Section* s = findSection(stTrim(section));
    if (!s)
        return nullptr;
    const auto it = m_keyIndex.constFind(keyId(*s, stUpperCase(stTrim(key))));
    return it == m_keyIndex.cend() ? nullptr : &s->keys.at(it.value());
}

void IniFile::reindexKeys(const Section& s) {
    for (qsizetype i = 0; i < s.keys.size(); ++i)
        m_keyIndex.insert(keyId(s, stUpperCase(s.keys.at(i).name)), i);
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
    const QString id = keyId(s, stUpperCase(k));
    const auto it = m_keyIndex.constFind(id);
    if (it != m_keyIndex.cend()) {
        Key& entry = s.keys[it.value()];
        if (entry.value != v) {
            entry.value = v;
            m_modified = true;
        }
        return;
    }
    m_keyIndex.insert(id, s.keys.size());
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
    const QString id = keyId(*s, stUpperCase(stTrim(key)));
    const auto it = m_keyIndex.constFind(id);
    if (it == m_keyIndex.cend())
        return;
    s->keys.removeAt(it.value());
    m_keyIndex.remove(id);
    reindexKeys(*s);
    m_modified = true;
}

void IniFile::eraseSection(const QString& section) {
    const auto it = m_sectionIndex.constFind(stUpperCase(stTrim(section)));
    if (it == m_sectionIndex.cend())
        return;
    for (const Key& k : m_sections.at(it.value()).keys)
        m_keyIndex.remove(keyId(m_sections.at(it.value()), stUpperCase(k.name)));
    m_sections.removeAt(it.value());
    m_sectionIndex.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(stUpperCase(m_sections.at(i).name), i);
    m_modified = true;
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
    const QString all = text();
    // Counted as written (UTF-8); the reader refuses a larger file.
    if (all.size() * 3 > slMaxFileBytes && all.toUtf8().size() > slMaxFileBytes) {
        if (error)
            *error = QStringLiteral("the settings would be larger than %1 MB, more than the program reads back; "
                                    "nothing was written")
                         .arg(slMaxFileBytes / (1024 * 1024));
        return false;
    }
    if (!fiSaveTextToFile(m_pf, all, error))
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
