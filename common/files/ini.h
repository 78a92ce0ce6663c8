#pragma once
// Ini files and the computer configuration.
//
// IniFile is the program's own ini class:
// - sections in square brackets, then lines of key, "=" and value;
// - section and key names compare without regard to ASCII case; keys are
//   trimmed, values are taken as written after the first "=";
// - Booleans are written "1" and "0"; an integer other than 0 reads True, a
//   value that is not an integer gives the default; integers are decimal text;
// - the file is read whole into memory and written whole through QSaveFile in
//   UTF-8, so a crash never leaves half a file;
// - a damaged file reads what it can: bytes that are not UTF-8 are read as
//   Latin-1, NUL characters are dropped, lines without "=" and lines with an
//   unclosed "[" are skipped, a later duplicate of a key is ignored;
// - a line break in a written value becomes a space, so a value can never add
//   a section or a key.
//
// The fiReadIni*/fiWriteIni* routines follow one access rule: create the
// file's folder (with the generic message on failure), open the file, do the
// one read or write, release it (a write saves). Nothing is cached between
// calls. When the folder can't be created a read gives its default and a
// write does nothing.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QObject;

namespace ini_detail {

// A name or a value: a part of the text read (IniFile::m_text), or, when
// `from` is negative, the written text -1 - from of IniFile::m_owned. Reading
// a file makes no string per key.
// Positions are 32-bit: a file read is at most slMaxFileBytes, and a small
// record per name keeps the memory of a read a small multiple of its size.
struct Text {
    qint32 from = 0;
    qint32 size = 0;
};
// All keys of an object in one list, in the order they came; a section's
// keys are a chain through it (next), so that a file of many sections makes
// no list per section. A deleted key stays in the list, out of every chain.
struct Key {
    Text name;
    Text value;
    qint32 next = -1;
};
struct Section {
    Text name;
    qint32 id = 0;  // never given to another section of this object
    qint32 first = -1;
    qint32 last = -1;
};

}  // namespace ini_detail

Q_DECLARE_TYPEINFO(ini_detail::Text, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(ini_detail::Key, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(ini_detail::Section, Q_PRIMITIVE_TYPE);

class IniFile {
public:
    // Reads the file; a missing file is an empty one. Creates no folder.
    explicit IniFile(const QString& pf);
    // Saves unsaved changes; a failure is reported ("Error: IniFile, ...").
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& fileName() const { return m_pf; }
    // The file was there but could not be read: writes are refused so that
    // nothing in it is lost. The text says why.
    bool unreadable() const { return !m_readError.isEmpty(); }
    const QString& readError() const { return m_readError; }

    QStringList sections() const;
    QStringList keys(const QString& section) const;
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    qint64 readInt64(const QString& section, const QString& key, qint64 defaultValue) const;
    // A value outside the 32-bit range gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;

    // A section holding "]" or a line break, or a key that is blank, holds "="
    // or a line break or begins with "[", is refused as an internal error.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeInt64(const QString& section, const QString& key, qint64 value);
    void writeInteger(const QString& section, const QString& key, int value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    bool modified() const { return m_modified; }
    // Lets the changes go unsaved: a refused save that was told is not told
    // again when the object is released.
    void dropChanges() { m_modified = false; }
    // The whole file as save() writes it.
    QString text() const;
    // Writes the whole file (its folder must exist); the old file stays as it
    // was when the write fails. A text larger than the program reads back
    // (slMaxFileBytes) is refused before anything is written, so the program
    // never makes a settings file it then refuses. Returns whether it was
    // written.
    bool save(QString* error = nullptr);

    // Reads a decimal integer (blanks at both ends allowed, one sign).
    static bool parseInteger(const QString& text, qint64& value);

private:
    using Text = ini_detail::Text;
    using Key = ini_detail::Key;
    using Section = ini_detail::Section;
    // A name as the indexes hold it: compared and hashed without regard to
    // ASCII case; its text is the section's or key's own (or m_text), so the
    // indexes copy no name. section is the section's id for a key, -1 for a
    // section.
    struct Name {
        qsizetype section;
        QStringView text;
        bool operator==(const Name& other) const;
    };
    // Names to positions (in m_sections or m_keys): open addressing over one
    // array of small slots, each the section's id, the position and the
    // name's hash. The index holds no text: a name is compared through its
    // position (textAt gives the text of a position), and only where the
    // hashes agree. A file of half a million sections makes one array, not
    // an allocation per few names.
    class NameIndex {
    public:
        void reserve(qsizetype names);
        void clear();
        // The position of the name, or -1.
        template <class TextAt>
        qsizetype find(const Name& name, const TextAt& textAt) const;
        // The position of the name; a name not there yet is added at `at`
        // (and `added` set).
        template <class TextAt>
        qsizetype findOrAdd(const Name& name, qsizetype at, const TextAt& textAt, bool* added = nullptr);
        template <class TextAt>
        void erase(const Name& name, const TextAt& textAt);

    private:
        struct Slot {
            qint32 section = 0;
            qint32 at = -1;  // -1: an empty slot
            quint32 hash = 0;
        };
        static quint32 hashOf(const Name& name);
        // The slot of the name, or the empty slot where it would go.
        template <class TextAt>
        std::size_t slotOf(const Name& name, quint32 hash, const TextAt& textAt) const;
        void grow(std::size_t count);
        std::vector<Slot> m_slots;  // a power of two of them, at most 3/4 used
        qsizetype m_size = 0;
    };

    QStringView view(const Text& t) const {
        return t.from >= 0 ? QStringView(m_text).sliced(t.from, t.size) : QStringView(m_owned.at(-1 - t.from));
    }
    // The texts of the names at the positions of the two indexes.
    auto sectionTexts() const {
        return [this](qsizetype at) { return view(m_sections.at(at).name); };
    }
    auto keyTexts() const {
        return [this](qsizetype at) { return view(m_keys.at(at).name); };
    }
    Text ownText(const QString& s) {
        m_owned << s;
        return {qint32(-m_owned.size()), qint32(s.size())};
    }
    void parse(QString text);
    Section* findSection(QStringView name);
    const Section* findSection(QStringView name) const;
    // The position of the section of that name, made when missing.
    qsizetype sectionIndexFor(const Text& name);
    Section& sectionFor(const QString& name);
    const Key* findKey(const QString& section, const QString& key) const;
    void appendKey(Section& s, const Key& key);
    bool checkNames(const QString& section, const QString& key) const;

    QString m_pf;
    QString m_readError;
    QString m_text;       // the text read, line breaks made "\n"; never changed afterwards
    QStringList m_owned;  // the names and values written
    QList<Section> m_sections;
    QList<Key> m_keys;
    qint32 m_nextId = 0;
    NameIndex m_sectionIndex;  // name -> position in m_sections
    NameIndex m_keyIndex;      // section id and key -> position in m_keys
    bool m_modified = false;
};

// ---------------------------------------------------------------------------
// Single values at a path-file

bool fiReadIniBool(const QString& pf, const QString& section, const QString& key);
bool fiWriteIniBool(const QString& pf, const QString& section, const QString& key, bool value);
QString fiReadIniStr(const QString& pf, const QString& section, const QString& key, const QString& defaultValue);
bool fiWriteIniStr(const QString& pf, const QString& section, const QString& key, const QString& value);

// ---------------------------------------------------------------------------
// Control states, on an ini file the caller opened for a whole dialog (the
// dialog's name as the section). The key is the control's objectName. Radio
// buttons and check boxes keep their "checked" property, labels and line
// edits their "text"; any other object is the internal error
// "<routine>, invalid Obj" and nothing is read or written for it.

// A missing key gives defaultChecked to a radio button or check box and the
// empty text to a label or line edit.
void fiReadIniCtrl(IniFile& ini, const QString& section, QObject* ctrl, bool defaultChecked);
void fiReadIniCtrlDefTrue(IniFile& ini, const QString& section, QObject* ctrl);
// Line edits only: a missing key gives defaultText (reported as fiReadIniCtrl).
void fiReadIniCtrlDef(IniFile& ini, const QString& section, QObject* ctrl, const QString& defaultText);
void fiWriteIniCtrl(IniFile& ini, const QString& section, QObject* ctrl);

// ---------------------------------------------------------------------------
// The computer configuration, "Pgm.Cfg", section "Computer"

enum class TfiCptrIs { fiCptrIsLocal, fiCptrIsDesktopClient, fiCptrIsLaptopClient, fiCptrIsServer };
using enum TfiCptrIs;

struct TPgmConfigRec {
    qint32 CptrNumber = 0;             // never read or written
    QString CptrID;                    // "CptrID": read, never written back
    QString CptrName;                  // "CptrName"
    TfiCptrIs CptrIs = fiCptrIsLocal;  // "ComputerIs", the ordinal (outside 0-3: local)
    QString ServerNameOrIP;            // "ServerName", without leading and trailing "/" and "\"
    qint64 LastAgentID = 0;            // "LastAgentID"
};

extern TPgmConfigRec PgmConfigRec;
void resetPgmConfigRec();

// Reads the record from "Pgm.Cfg" (its folder is not created), then writes it
// back with fiWriteComputerCfg. A server name with a ".." part is refused
// ("fiReadComputerCfg, invalid name: ...") and read as empty.
void fiReadComputerCfg(TPgmConfigRec& rec);
// Writes LastAgentID, CptrName, ServerName and ComputerIs, keeping every other
// key, unless a server-folder parameter is on the command line or the folder
// of "Pgm.Cfg" does not exist.
void fiWriteComputerCfg(const TPgmConfigRec& rec);
// The first command-line parameter that begins with two backslashes, as a
// folder path (fiNormalizePath with fiSlash); "" when there is none. One with
// a ".." part is refused ("fiGetUNCParam, invalid name: ...") and gives "".
QString fiGetUNCParam();
bool fiIsUNCPath(const QString& path);
