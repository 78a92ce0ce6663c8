/*
 * Keeps a settings file in memory as one text, with sections and keys noted as positions in that
 * text, and writes it back as a whole. The constructor reads and parses the file, reads and writes
 * then work on the lists through two hash indexes, and save or the destructor puts the result on
 * disk. A text that was changed or added later lives in m_owned and is marked by a negative
 * position, so m_text must stay as it is once parsed. The free functions build on this: some open
 * the file for a single value, some carry the state of a control under its object name, and some
 * load and store the computer configuration.
 */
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
#include <QHashFunctions>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <utility>

TPgmConfigRec PgmConfigRec;

// Assigns a fresh record to the same object, so references to PgmConfigRec held elsewhere stay
// valid.
void resetPgmConfigRec() { PgmConfigRec = TPgmConfigRec{}; }

namespace {

const QString kComputer = QStringLiteral("Computer");

bool hasLineBreak(const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); }

// A value as it may stand on one line: line breaks become spaces, NULs go.
QString oneLine(const QString& value) {
    // A value with a line break would be read back as two lines, and the second could pass for a
    // key or a section. Each break character becomes its own space, so "a", CR, LF, "b" ends as
    // "a" and "b" with two spaces between them.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    v.remove(QChar(u'\0'));
    return v;
}

// True when a part of the path between "/" or "\" is "..".
bool hasDotDotPart(const QString& path) {
    // Both separators count, as the texts may be Windows or Unix paths. Parts are compared whole:
    // "data/../x" is caught, "a..b" is not.
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// The access rule's first step: the folder of the file exists afterwards.
bool iniFolderReady(const QString& pf) { return fiCreateDir(fiGetPath(pf), viShowMsg); }

// The routine name goes in front of the message, so the user sees which action failed. It saves
// even when nothing was changed, as save doesn't look at m_modified.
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
    // A missing file is no error: the object starts empty, and a later save creates the file.
    if (!info.exists())
        return;
    QFile file(pf);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        // The kept reason is what makes save refuse. Without it an existing file that couldn't be
        // opened would be replaced by the few values written in this run.
        m_readError = info.isDir() ? QStringLiteral("it is a folder") : file.errorString();
        return;
    }
    // No settings file comes near the limit: a larger one is refused (and
    // kept as it is), told once a run.
    QByteArray bytes = file.read(slMaxFileBytes + 1);
    // One byte more than the limit was asked for, so a file of exactly the limit passes and a
    // larger one is noticed without being read to its end.
    if (bytes.size() > slMaxFileBytes) {
        m_readError = QStringLiteral("it is larger than %1 MB").arg(slMaxFileBytes / (1024 * 1024));
        // Kept by absolute path, so the same file opened through another relative path isn't told
        // again. The refusal itself happens at each opening.
        static QSet<QString> told;
        if (!told.contains(info.absoluteFilePath())) {
            told.insert(info.absoluteFilePath());
            viInfo(slFileTooLargeText(pf));
        }
        return;
    }
    // A read that breaks off can still hand over its first part. Parsing that and saving it later
    // would cut the file short.
    if (file.error() != QFileDevice::NoError) {
        m_readError = file.errorString();
        return;
    }
    QString text = fiDecodeText(bytes);
    bytes = QByteArray();  // the bytes go before the lists are made
    parse(std::move(text));
}

// Changes not yet saved are written on release. An object that was only read never has m_modified
// set, so reading leaves the file untouched.
IniFile::~IniFile() {
    if (m_modified)
        saveReported(*this, QStringLiteral("IniFile"));
}

namespace {

// Folds the letters a to z only, "a" (97) to "A" (65); accented letters keep their case and so
// stay different names. The comparison and the hash both have to use this folding, or two equal
// names could land on different slots.
char16_t foldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// Blanks and control characters off both ends, as stTrim.
QStringView trimmedView(QStringView v) {
    // Moves the two ends inward without copying, so the result points into the caller's text and
    // must not outlive it. A text of blanks only gives an empty view.
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && v[b].unicode() <= 32)
        ++b;
    while (e > b && v[e - 1].unicode() <= 32)
        --e;
    return v.sliced(b, e - b);
}

}  // namespace

// The cheap tests come first: section, then length, then each character as it is, and folding only
// where two characters differ.
bool IniFile::Name::operator==(const Name& other) const {
    if (section != other.section || text.size() != other.text.size())
        return false;
    const QChar* a = text.data();
    const QChar* b = other.text.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (a[i] != b[i] && foldAscii(a[i].unicode()) != foldAscii(b[i].unicode()))
            return false;
    return true;
}

quint32 IniFile::NameIndex::hashOf(const Name& name) {
    // Qt's seeded hash of the name folded to one case, a piece at a time: a
    // file cannot be made of names that all land on one slot.
    constexpr qsizetype kPiece = 64;
    char16_t piece[kPiece];
    // The section number enters the start value, so a key name found in many sections, such as
    // "Name", gets a different hash in each.
    size_t h = QHashSeed::globalSeed() ^ size_t(name.section);
    for (qsizetype from = 0; from < name.text.size(); from += kPiece) {
        // A long name is hashed through a fixed buffer without an allocation. One of 100
        // characters goes in pieces of 64 and 36, the result of the first being the start value of
        // the second.
        const qsizetype n = std::min(kPiece, name.text.size() - from);
        for (qsizetype i = 0; i < n; ++i)
            piece[i] = foldAscii(name.text[from + i].unicode());
        h = qHashBits(piece, size_t(n) * sizeof(char16_t), h);
    }
    // Slots keep 32 bits, so the upper half of a 64-bit hash is mixed into the lower and not
    // thrown away.
    return quint32(h ^ (quint64(h) >> 32));
}

// Keeps the table a power of two and at most three quarters full: 12 names fit 16 slots (48
// against 48), 13 need 32 (48 against 52). It only ever enlarges the table.
void IniFile::NameIndex::reserve(qsizetype names) {
    std::size_t count = 16;
    while (count * 3 < std::size_t(names) * 4)
        count *= 2;
    if (count > m_slots.size())
        grow(count);
}

void IniFile::NameIndex::clear() {
    m_slots.clear();
    m_size = 0;
}

// The count must be a power of two, since the mask takes the place of a division, and larger than
// the number of names held. Each slot carries its hash, so the names' texts aren't needed to place
// it again.
void IniFile::NameIndex::grow(std::size_t count) {
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(count));
    const std::size_t mask = count - 1;
    for (const Slot& s : old) {
        if (s.at < 0)
            continue;
        std::size_t i = s.hash & mask;
        while (m_slots[i].at >= 0)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

// Walks from the name's own slot to the one holding it, or to the first empty one, where it would
// go. It needs a table with at least one empty slot, or the search would not end; the
// three-quarters limit in findOrAdd sees to that. The stored hash and section are compared before
// the text is fetched.
template <class TextAt>
std::size_t IniFile::NameIndex::slotOf(const Name& name, quint32 hash, const TextAt& textAt) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (s.at < 0 || (s.hash == hash && s.section == name.section && Name{s.section, textAt(s.at)} == name))
            return i;
    }
}

// An absent name ends at an empty slot, whose position is negative, so callers need only test for
// a result below 0.
template <class TextAt>
qsizetype IniFile::NameIndex::find(const Name& name, const TextAt& textAt) const {
    if (m_slots.empty())
        return -1;
    return m_slots[slotOf(name, hashOf(name), textAt)].at;
}

// Returns the position already stored for the name, or stores the given one. The index keeps no
// text, only the position, so after an addition the caller must append the entry at exactly that
// place in its list before the next look-up.
template <class TextAt>
qsizetype IniFile::NameIndex::findOrAdd(const Name& name, qsizetype at, const TextAt& textAt, bool* added) {
    // Grown before the search, because growing moves the slots and would leave the reference below
    // pointing into the old table. With 16 slots the 13th name doubles them (52 against 48); an
    // empty table starts with 16.
    if (std::size_t(m_size + 1) * 4 > m_slots.size() * 3)
        grow(std::max<std::size_t>(16, m_slots.size() * 2));
    const quint32 hash = hashOf(name);
    Slot& s = m_slots[slotOf(name, hash, textAt)];
    if (added)
        *added = s.at < 0;
    if (s.at < 0) {
        s = {qint32(name.section), qint32(at), hash};
        ++m_size;
    }
    return s.at;
}

template <class TextAt>
void IniFile::NameIndex::erase(const Name& name, const TextAt& textAt) {
    if (m_slots.empty())
        return;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = slotOf(name, hashOf(name), textAt);
    if (m_slots[hole].at < 0)
        return;
    // The names after it in its run move back into the hole where their own
    // slot allows, so that no search stops short of them at an empty slot.
    for (std::size_t j = (hole + 1) & mask; m_slots[j].at >= 0; j = (j + 1) & mask) {
        const std::size_t home = m_slots[j].hash & mask;
        // Compares how far the name stands from its own slot with how far it stands from the hole.
        // With the hole at 5, a name at 6 whose own slot is 5 moves back (1 against 1), while one
        // whose own slot is 6 stays (0 against 1). The mask keeps the distances right where a run
        // passes the end of the table.
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole] = Slot{};
    --m_size;
}

void IniFile::parse(QString text) {
    // NULs dropped and every line break made "\n", in one pass in place.
    m_text = std::move(text);
    {
        // The output never gets ahead of the input, as each character read yields at most one
        // written, so the same buffer serves for both. CR LF and a lone CR each become one line
        // break.
        QChar* const begin = m_text.data();
        const QChar* p = begin;
        const QChar* const end = begin + m_text.size();
        QChar* out = begin;
        for (; p < end; ++p) {
            const char16_t c = p->unicode();
            if (c == u'\0')
                continue;
            if (c == u'\r') {
                *out++ = QLatin1Char('\n');
                if (p + 1 < end && p[1] == QLatin1Char('\n'))
                    ++p;
                continue;
            }
            *out++ = *p;
        }
        m_text.truncate(out - begin);
    }
    // One pass over the lines, on views of the text; sections and keys are
    // found through their indexes, so the time grows with the size of the
    // file only.
    const QStringView all(m_text);
    // The lists and indexes grow with what is read, never with a count of
    // characters: a file of "[" or "=" makes no room for names it never has.
    auto part = [&all](QStringView v) { return Text{qint32(v.data() - all.data()), qint32(v.size())}; };
    qsizetype current = -1;  // keys before any section line belong to the nameless one
    const qsizetype n = all.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype lf = all.indexOf(QLatin1Char('\n'), start);
        if (lf < 0)
            lf = n;
        const QStringView line = all.sliced(start, lf - start);
        start = lf + 1;
        const QStringView bare = trimmedView(line);
        if (bare.isEmpty())
            continue;
        if (bare.front() == QLatin1Char('[')) {
            // Anything after the first "]" is ignored, so "[Main] x" opens Main. A section that
            // appears a second time leads back to the first one, and its keys join that one.
            const qsizetype close = bare.indexOf(QLatin1Char(']'));
            if (close < 0)
                continue;  // an unclosed "[": the line is skipped
            const QStringView name = trimmedView(bare.sliced(1, close - 1));
            current = sectionIndexFor(part(name));
            continue;
        }
        // The first "=" divides the line, so "Url=a=b" is the key "Url" with the value "a=b". The
        // untrimmed line is used so that the value keeps its blanks; only the key is trimmed.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" is not remembered in any form, so a save writes the file without it.
        if (eq < 0)
            continue;
        const QStringView key = trimmedView(line.first(eq));
        if (key.isEmpty())
            continue;
        // The nameless section is made only when a key needs it, before any other section, and so
        // stands at position 0. The text routine counts on this.
        if (current < 0)
            current = sectionIndexFor(Text{});
        // Taken only after the section is sure to exist, since adding one can move the list.
        // Adding keys doesn't touch it.
        Section& s = m_sections[current];
        // One look-up: the slot is made when the key is new (the first of
        // duplicate keys holds).
        bool added = false;
        m_keyIndex.findOrAdd(Name{s.id, key}, m_keys.size(), keyTexts(), &added);
        if (added)
            appendKey(s, {part(key), part(line.sliced(eq + 1))});
    }
}

// Section names sit in their own index with -1 in place of a section number. The name has to be
// trimmed already, and the pointer holds only until a section is added or removed.
IniFile::Section* IniFile::findSection(QStringView name) {
    const qsizetype at = m_sectionIndex.find(Name{-1, name}, sectionTexts());
    return at < 0 ? nullptr : &m_sections[at];
}

const IniFile::Section* IniFile::findSection(QStringView name) const {
    const qsizetype at = m_sectionIndex.find(Name{-1, name}, sectionTexts());
    return at < 0 ? nullptr : &m_sections.at(at);
}

qsizetype IniFile::sectionIndexFor(const Text& name) {
    // One look-up: the slot is made when the section is new. The name's view
    // is the index's key: a part of m_text or of m_owned, which outlive it.
    bool added = false;
    const qsizetype at = m_sectionIndex.findOrAdd(Name{-1, view(name)}, m_sections.size(), sectionTexts(), &added);
    // The number is given once and not used again. Keys are indexed by it and not by the section's
    // position, so they stay findable when positions shift, and a section made anew under an old
    // name doesn't pick up the earlier keys.
    if (added)
        m_sections.append({name, m_nextId++});
    return at;
}

// Looks first and copies the name into m_owned only for a new section, so repeated writes to one
// section don't pile up texts.
IniFile::Section& IniFile::sectionFor(const QString& name) {
    if (Section* s = findSection(name))
        return *s;
    return m_sections[sectionIndexFor(ownText(name))];
}

// Trims both names as the parser did, so a caller's stray blanks do no harm. Null means that the
// section or the key is absent.
const IniFile::Key* IniFile::findKey(const QString& section, const QString& key) const {
    const Section* s = findSection(trimmedView(section));
    if (!s)
        return nullptr;
    const qsizetype at = m_keyIndex.find(Name{s->id, trimmedView(key)}, keyTexts());
    return at < 0 ? nullptr : &m_keys.at(at);
}

// The keys of all sections share one list, and each section threads its own through it by
// position. Keys at 0 and 3 give first 0, next 3 and last 3. This keeps the order of the file, and
// the last position spares a walk on each addition.
void IniFile::appendKey(Section& s, const Key& key) {
    const qsizetype at = m_keys.size();
    m_keys.append(key);
    if (s.last >= 0)
        m_keys[s.last].next = at;
    else
        s.first = at;
    s.last = at;
}

// Refuses names that would read back as something else: a "]" ends a section name early, a "="
// moves the split, and a leading "[" turns the key into a section line. An empty section is
// allowed and means the nameless one. The tests use the trimmed names, the messages show them as
// given.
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
    out.reserve(m_sections.size());
    for (const Section& s : m_sections)
        out << view(s.name).toString();
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    if (const Section* s = findSection(trimmedView(section)))
        for (qsizetype k = s->first; k >= 0; k = m_keys.at(k).next)
            out << view(m_keys.at(k).name).toString();
    return out;
}

bool IniFile::sectionExists(const QString& section) const { return findSection(trimmedView(section)) != nullptr; }

bool IniFile::valueExists(const QString& section, const QString& key) const { return findKey(section, key) != nullptr; }

// The default stands in for a missing key only; a key with nothing after its "=" gives an empty
// text.
QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Key* k = findKey(section, key);
    return k ? view(k->value).toString() : defaultValue;
}

// Any number but 0 counts as true, -1 as well. Words such as "true" are no number and give the
// default.
bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    const Key* k = findKey(section, key);
    qint64 n = 0;
    if (!k || !parseInteger(view(k->value).toString(), n))
        return defaultValue;
    return n != 0;
}

qint64 IniFile::readInt64(const QString& section, const QString& key, qint64 defaultValue) const {
    const Key* k = findKey(section, key);
    qint64 n = 0;
    return k && parseInteger(view(k->value).toString(), n) ? n : defaultValue;
}

// A number beyond the range of int gives the default and isn't cut down: with a default of 5,
// "3000000000" reads as 5.
int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const qint64 n = readInt64(section, key, defaultValue);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return defaultValue;
    return int(n);
}

// Changes only memory; the disk follows with save or the destructor. A refused name leaves
// everything as it was, as the check comes before the section is made.
void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    if (!checkNames(section, key))
        return;
    Section& s = sectionFor(stTrim(section));
    const QString k = stTrim(key);
    const QString v = oneLine(value);
    if (const qsizetype at = m_keyIndex.find(Name{s.id, k}, keyTexts()); at >= 0) {
        Key& entry = m_keys[at];
        // An equal value leaves m_modified alone, so the destructor has no reason to rewrite the
        // file.
        if (view(entry.value) != v) {
            // A negative position names a place in m_owned: -1 is entry 0, -3 is entry 2. Reusing
            // that entry keeps m_owned from growing when one value is written again and again.
            if (entry.value.from < 0)
                m_owned[-1 - entry.value.from] = v;  // its own text again
            else
                entry.value = ownText(v);
            // The length is kept apart from the text, so it has to follow the new value, or a view
            // would be cut short or run past the end.
            entry.value.size = qint32(v.size());
            m_modified = true;
        }
        return;
    }
    const Text name = ownText(k);
    // The index is given the position that appendKey fills on the next line; nothing may be added
    // to m_keys in between.
    m_keyIndex.findOrAdd(Name{s.id, view(name)}, m_keys.size(), keyTexts());
    appendKey(s, {name, ownText(v)});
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
    Section* s = findSection(trimmedView(section));
    if (!s)
        return;
    const Name name{s->id, trimmedView(key)};
    const qsizetype at = m_keyIndex.find(name, keyTexts());
    if (at < 0)
        return;
    // Removed from the index while its name can still be compared. The entry itself stays in
    // m_keys without a link to it, because taking it out would shift the positions that the index
    // and the chains hold.
    m_keyIndex.erase(name, keyTexts());
    // Out of its section's chain.
    qsizetype before = -1;
    // The chain runs one way, so the key before it has to be found by walking from the start. In a
    // chain 0, 3, 5, deleting 3 links 0 to 5, and deleting 5 makes 3 the last.
    for (qsizetype k = s->first; k != at; k = m_keys.at(k).next)
        before = k;
    const qsizetype after = m_keys.at(at).next;
    if (before >= 0)
        m_keys[before].next = after;
    else
        s->first = after;
    if (s->last == at)
        s->last = before;
    m_modified = true;
}

void IniFile::eraseSection(const QString& section) {
    const qsizetype at = m_sectionIndex.find(Name{-1, trimmedView(section)}, sectionTexts());
    if (at < 0)
        return;
    const Section& gone = m_sections.at(at);
    // The keys leave the index one by one, found by the section's number; their entries stay in
    // the list, unreachable. This must come before removeAt, which ends the reference.
    for (qsizetype k = gone.first; k >= 0; k = m_keys.at(k).next)
        m_keyIndex.erase(Name{gone.id, view(m_keys.at(k).name)}, keyTexts());
    // Removing a section moves the later ones down by one: without position 1 of four, 2 and 3
    // become 1 and 2. The index holds positions, so it is built again from the start. The key
    // index needs no change, as it goes by section numbers.
    m_sectionIndex.clear();
    m_sections.removeAt(at);
    m_sectionIndex.reserve(m_sections.size());
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.findOrAdd(Name{-1, view(m_sections.at(i).name)}, i, sectionTexts());
    m_modified = true;
}

QString IniFile::text() const {
    QString out;
    out.reserve(m_text.size() + 64);
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const Section& s = m_sections.at(i);
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        // Only a nameless section at the very start goes without a heading. Further down it is
        // written as "[]", or its keys would be read back as part of the section before it.
        if (i > 0 || !view(s.name).isEmpty()) {
            out += QLatin1Char('[');
            out += view(s.name);
            out += QStringLiteral("]\n");
        }
        for (qsizetype at = s.first; at >= 0; at = m_keys.at(at).next) {
            const Key& k = m_keys.at(at);
            out += view(k.name);
            out += QLatin1Char('=');
            out += view(k.value);
            out += QLatin1Char('\n');
        }
    }
    return out;
}

bool IniFile::save(QString* error) {
    // Nothing is written when the file exists but couldn't be read, so its contents survive.
    if (unreadable()) {
        if (error)
            *error = QStringLiteral("the file could not be read (") + m_readError + QLatin1Char(')');
        return false;
    }
    // A UTF-16 unit takes at most 3 bytes in UTF-8, so a text whose tripled length is within the
    // limit needs no conversion to be measured. Only a longer one is converted and counted
    // exactly.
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
    // Cleared only after the write succeeded; after a failure the changes still count as unsaved.
    m_modified = false;
    return true;
}

// Takes blanks at the ends, one sign and then digits only; a lone sign, an empty text or any other
// character gives false. On failure the caller's value is left as it was.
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
        // Tests before multiplying, so the sum can't overflow. With n at -922337203685477580 a
        // next digit of 8 still fits and gives exactly the lowest value, while for 9 the bound is
        // -922337203685477579 and the number is refused.
        if (n < (lowest + digit) / 10)
            return false;
        n = n * 10 - digit;
    }
    // The lowest value has no positive counterpart: "-9223372036854775808" is accepted, the same
    // digits without the minus are not.
    if (!negative && n == lowest)
        return false;
    value = negative ? n : -n;
    return true;
}

// ---------------------------------------------------------------------------
// Single values

bool fiReadIniBool(const QString& pf, const QString& section, const QString& key) {
    // Reading also creates a missing folder. When that fails the answer is false, the same as for
    // a missing key.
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
    // Saved here and not left to the destructor, so that the caller learns whether it worked and
    // the message bears this routine's name.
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

// Classes are asked for by name, so this code needs no widget headers, and classes derived from
// these count too.
bool isCheckable(const QObject* c) { return c->inherits("QRadioButton") || c->inherits("QCheckBox"); }
bool isTextControl(const QObject* c) { return c->inherits("QLabel") || c->inherits("QLineEdit"); }

}  // namespace

// The control's object name is the key, so renaming a control loses its stored state. A null
// pointer, an unnamed control or one of another kind ends at the error message.
void fiReadIniCtrl(IniFile& ini, const QString& section, QObject* ctrl, bool defaultChecked) {
    if (ctrl && !ctrl->objectName().isEmpty()) {
        const QString key = ctrl->objectName();
        if (isCheckable(ctrl)) {
            ctrl->setProperty("checked", ini.readBool(section, key, defaultChecked));
            return;
        }
        if (isTextControl(ctrl)) {
            // Without a stored value the text is set to empty; whatever the control showed before
            // is gone.
            ctrl->setProperty("text", ini.readString(section, key, QString()));
            return;
        }
    }
    viErrorMsg(QStringLiteral("fiReadIniCtrl, invalid Obj"));
}

void fiReadIniCtrlDefTrue(IniFile& ini, const QString& section, QObject* ctrl) {
    fiReadIniCtrl(ini, section, ctrl, true);
}

// Accepts line edits only, unlike fiReadIniCtrl, and puts in the given text when the key is
// missing.
void fiReadIniCtrlDef(IniFile& ini, const QString& section, QObject* ctrl, const QString& defaultText) {
    if (ctrl && !ctrl->objectName().isEmpty() && ctrl->inherits("QLineEdit")) {
        ctrl->setProperty("text", ini.readString(section, ctrl->objectName(), defaultText));
        return;
    }
    viErrorMsg(QStringLiteral("fiReadIniCtrl, invalid Obj"));
}

// The mirror of fiReadIniCtrl, with the same key and kinds. It changes the caller's ini object
// only, so many controls can be stored with one write to disk.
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
        // The block releases this object before fiWriteComputerCfg opens the same file again.
        const IniFile ini(paGetPgmConfigPF());
        rec.LastAgentID = ini.readInt64(kComputer, QStringLiteral("LastAgentID"), 0);
        rec.CptrID = ini.readString(kComputer, QStringLiteral("CptrID"), QString());
        rec.CptrName = ini.readString(kComputer, QStringLiteral("CptrName"), QString());
        static const CharSet slashes = stCharSet(u"/\\");
        const QString server = stTrimChars(ini.readString(kComputer, QStringLiteral("ServerName"), QString()), slashes);
        // A server name that climbs out of its folder, such as "srv/../x", is reported and
        // emptied, as it is meant to be part of a path.
        if (hasDotDotPart(server)) {
            viErrorMsg(QStringLiteral("fiReadComputerCfg, invalid name: \"") + server + QLatin1Char('"'));
            rec.ServerNameOrIP.clear();
        } else {
            rec.ServerNameOrIP = server;
        }
        const int cptrIs = ini.readInteger(kComputer, QStringLiteral("ComputerIs"), 0);
        // Only 0 to 3 are turned into the enumeration. A 7 from the file becomes fiCptrIsLocal, so
        // no undefined value reaches the code that branches on it.
        rec.CptrIs = cptrIs >= 0 && cptrIs <= 3 ? TfiCptrIs(cptrIs) : fiCptrIsLocal;
    }
    // Writes the record straight back, so defaults and corrected values land in the file.
    fiWriteComputerCfg(rec);
}

void fiWriteComputerCfg(const TPgmConfigRec& rec) {
    // A run started with a network path as parameter doesn't store its configuration, so the file
    // keeps what it held.
    if (!fiGetUNCParam().isEmpty())
        return;
    const QString pf = paGetPgmConfigPF();
    // Without the folder nothing is written and none is created; that is left to the routines that
    // set up the ini files folder.
    if (!fiDirExists(fiGetPath(pf)))
        return;
    // The present file is loaded first, so entries that aren't written here, CptrID among them,
    // stay in it.
    IniFile ini(pf);
    ini.writeInt64(kComputer, QStringLiteral("LastAgentID"), rec.LastAgentID);
    ini.writeString(kComputer, QStringLiteral("CptrName"), rec.CptrName);
    ini.writeString(kComputer, QStringLiteral("ServerName"), rec.ServerNameOrIP);
    ini.writeInteger(kComputer, QStringLiteral("ComputerIs"), int(rec.CptrIs));
    saveReported(ini, QStringLiteral("fiWriteComputerCfg"));
}

// The first parameter that is a network path decides. If it has a ".." part the answer is empty
// and later parameters aren't tried, so to callers it looks as if none had been given.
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

// The literal stands for two backslashes: "\\srv\data" counts as a network path, "//srv/data" does
// not.
bool fiIsUNCPath(const QString& path) { return path.startsWith(QLatin1String("\\\\")); }

namespace {
// Made during static initialisation, which hands the reset routine over under this name without
// any call from elsewhere.
const ResetRegistration kResets{"PgmConfigRec", resetPgmConfigRec};
}  // namespace
