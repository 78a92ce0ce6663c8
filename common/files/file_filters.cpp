/*
 * Takes a dialog filter text apart and answers from its parts: the masks, Qt's form of the filter,
 * and whether a file name fits. Every routine that needs masks gets them from fiParseFilter, so
 * the rules for blank pieces and missing mask lists sit there alone. The two extension routines at
 * the end take no filter and return a changed name. No state is kept between calls.
 */
#include "common/files/file_filters.h"

#include "common/files/path_texts.h"
#include "common/text/text_prims.h"

namespace {

QStringList splitMasks(const QString& maskList) {
    QStringList masks;
    for (const QString& piece : maskList.split(QLatin1Char(';'))) {
        const QString m = stTrim(piece);
        if (!m.isEmpty())
            masks << m;
    }
    return masks;
}

QString withoutLeadingPeriods(const QString& ext) {
    qsizetype i = 0;
    while (i < ext.size() && ext.at(i) == u'.')
        ++i;
    return ext.mid(i);
}

// The name part of the path (after the last "/") and where it starts.
qsizetype fileNameStart(const QString& path) { return path.lastIndexOf(QLatin1Char('/')) + 1; }

// A name such as "Images (*.jpg)" goes out as it stands and e.masks is not added to it; the name
// "Images" with two masks gives "Images (*.jpg *.gif)".
QString qtEntry(const TfiFilterEntry& e) {
    const QString name = e.name;
    const bool hasOwnMasks = name.endsWith(u')') && name.contains(u'(');
    if (hasOwnMasks)
        return name;
    const QString masks = e.masks.join(QLatin1Char(' '));
    return name.isEmpty() ? masks : name + QStringLiteral(" (") + masks + u')';
}

}  // namespace

QList<TfiFilterEntry> fiParseFilter(const QString& filter) {
    QList<TfiFilterEntry> entries;
    if (stBlank(filter))
        return entries;
    if (!filter.contains(u'|')) {
        const QStringList masks = splitMasks(filter);
        if (!masks.isEmpty())
            entries.append({QString(), masks});
        return entries;
    }
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Even parts are names and odd parts their mask lists: "A|*.a|B" has three parts and gives A
    // with "*.a", then B with "*" because no list follows it.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        TfiFilterEntry e;
        e.name = stTrim(parts.at(i));
        e.masks = i + 1 < parts.size() ? splitMasks(parts.at(i + 1)) : QStringList();
        if (e.masks.isEmpty())
            e.masks << QStringLiteral("*");
        // Only a nameless last part is dropped; "|*.x" keeps its entry, since a mask list follows
        // the empty name.
        if (e.name.isEmpty() && i + 1 >= parts.size())
            continue;  // a trailing "|"
        entries.append(e);
    }
    return entries;
}

QStringList fiFilterMasks(const QString& filter) {
    QStringList masks;
    for (const TfiFilterEntry& e : fiParseFilter(filter))
        masks << e.masks;
    return masks;
}

QString fiFilterToQt(const QString& filter) {
    QStringList out;
    for (const TfiFilterEntry& e : fiParseFilter(filter))
        out << qtEntry(e);
    return out.join(QStringLiteral(";;"));
}

QString fiFirstQtFilter(const QString& filter) {
    const QList<TfiFilterEntry> entries = fiParseFilter(filter);
    return entries.isEmpty() ? QString() : qtEntry(entries.first());
}

bool fiExtInFilter(const QString& fileName, const QString& filter) {
    if (stBlank(filter) || filter.contains(QLatin1String("*.*")))
        return true;
    const QString name = stUpperCase(fileName.mid(fileNameStart(fileName)));
    if (name.isEmpty())
        return false;
    for (const QString& mask : fiFilterMasks(filter))
        if (stMatchesMask(name, stUpperCase(mask)))
            return true;
    return false;
}

QString fiAddExtIfMissing(const QString& fileName, const QString& ext) {
    const QString bare = withoutLeadingPeriods(stTrim(ext));
    if (fiHasExt(fileName) || bare.isEmpty())
        return fileName;
    QString base = fileName;
    // Without this "Backup." would get a second period in front of the extension.
    while (base.endsWith(u'.'))
        base.chop(1);
    return base + u'.' + bare;
}

QString fiChangeExt(const QString& fileName, const QString& ext) {
    const QString newExt = u'.' + withoutLeadingPeriods(stTrim(ext));
    // Looking at the name part alone keeps folder names out of it: "/x/Plan 1.2/Offer" with "pdf"
    // gets ".pdf" appended and the folder stays whole.
    const qsizetype start = fileNameStart(fileName);
    const QString name = fileName.mid(start);
    if (fiHasExtOfUpTo4(name))
        return fileName.left(start) + name.left(name.lastIndexOf(u'.')) + newExt;
    return fileName + newExt;
}
