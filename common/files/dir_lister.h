#pragma once
// Directory lister: the subfolders, or all entries, of a folder added to a
// string list, optionally through every level below it, with an optional
// filter that may stop the listing.
//
// - Each listed entry is one line: the folder being read (its absolute, cleaned
//   path, links in it left as they are), "/", and the entry's name.
// - Within a folder entries come in name order (code-unit order, so the same
//   on every machine); a folder's own entries come before those of the
//   folders inside it.
// - "." and ".." are never listed.
// - A link is listed as what it points to (a link to a folder is listed as a
//   folder) but is never descended into, so a listing never leaves the tree.
// - The process's current folder is never changed.
// - The list is not cleared; entries are added to what it holds.

#include "common/text/string_list.h"

#include <QFileInfo>
#include <QString>

#include <functional>

// The filter: the entry (name, kind, size, times through QFileInfo);
// forInclusion True when the entry is being considered for the list, False
// when the lister asks whether to descend into a subfolder; setting abort to
// True stops the current pass over the folder being read. Returns True to
// accept the entry.
using TsyIncludeItemFunc = std::function<bool(const QFileInfo& entry, bool forInclusion, bool& abort)>;

// Adds the subfolders of path whose names do not begin with a period, and with
// recursive those of every level below (hidden folders are not entered).
// Returns False when a folder can't be read; error then names the first such
// folder and the reason, and what could be listed stays listed. An empty path
// lists nothing and returns True.
bool syListDirsOnPath(const QString& path, StringList& sl, bool recursive, const TsyIncludeItemFunc& include = {},
                      QString* error = nullptr);

// Adds every entry of path that the filter accepts (with no filter every entry,
// hidden ones and subfolders included), and with recursive those of every
// level below, hidden folders included. Errors as syListDirsOnPath.
bool syListFilesOnPath(const QString& path, StringList& sl, bool recursive, const TsyIncludeItemFunc& include = {},
                       QString* error = nullptr);

// p without one trailing "/".
QString syDeleteTrailingSlash(const QString& p);
