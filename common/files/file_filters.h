#pragma once
// File-dialog filters and file-name extensions, as text.
//
// A filter is the program's dialog filter text: pairs of a display name and a
// mask list separated by "|", the masks of one pair separated by ";":
//     "QA Database (*.qadb)|*.qadb"
//     "Images|*.jpg;*.gif*;*.png;*.bmp"
// A filter without any "|" is read as a mask list alone.

#include <QString>
#include <QStringList>

// How a saved file gets the extension its caller expects.
enum class TfiForceExt {
    ForceExt,     // the expected extension always, replacing the name's own
    NotForceExt,  // the expected extension only when the name has none
};
using enum TfiForceExt;

// One entry of a filter.
struct TfiFilterEntry {
    QString name;       // the display name, trimmed
    QStringList masks;  // the masks, trimmed, none blank
};

// The entries of a filter in order; a name without a mask list gets "*".
QList<TfiFilterEntry> fiParseFilter(const QString& filter);
// Every mask of a filter, in order.
QStringList fiFilterMasks(const QString& filter);
// The filter as Qt's file dialogs take it: "Name (*.a *.b);;Name2 (*.c)". A
// name that already ends in "(...)" stays as it is. Empty for a blank filter.
QString fiFilterToQt(const QString& filter);
// The Qt form of the filter's first entry (the one a dialog selects first).
QString fiFirstQtFilter(const QString& filter);

// True when the filter is blank, holds "*.*", or the file name (the part after
// the last "/") matches one of its masks: "*" any run, "?" one character,
// ASCII case ignored. A name without an extension matches only masks that
// allow one.
bool fiExtInFilter(const QString& fileName, const QString& filter);

// fileName unchanged when it has an extension; otherwise fileName without
// trailing periods, ".", and ext without leading periods ("Backup." and
// ".qadb" give "Backup.qadb"). A blank ext changes nothing.
QString fiAddExtIfMissing(const QString& fileName, const QString& ext);

// fileName with the extension ext (leading periods of ext ignored): when the
// file name part has a period followed by at most four characters, that
// extension is replaced; otherwise ext is appended, so "Main St. Offer" gives
// "Main St. Offer.pdf". Folder names are never changed.
QString fiChangeExt(const QString& fileName, const QString& ext);
