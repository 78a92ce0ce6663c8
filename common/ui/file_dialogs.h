#pragma once
// The open and save file dialogs of the program: every place where the user
// picks a file (importing, restoring, pictures, backups, exports, reports).
//
// The caller keeps the folder between uses in its own variable (dir). Filters
// are the program's filter texts (common/file_filters.h); the dialogs show
// them in Qt's form with the first entry selected. Both are Qt's own widget
// dialogs, run modally with exec(), so they look and behave the same
// everywhere (and tests can answer them).

#include "common/files/file_filters.h"

#include <QFileDialog>
#include <QString>

// The open dialog: the file must exist, the window can be resized. Returns
// True when a file was chosen; fileName is then the file and dir its folder.
bool fiSelectFile(const QString& title, const QString& filter, QString& dir, QString& fileName);
// The open dialog with the given file mode and options. It starts in dir when
// that folder exists, else in dir's volume root (nowhere in particular for a
// blank dir). A chosen file whose name does not pass the filter asks "Invalid
// Extension" with "Try Again" (the dialog again) and "&Cancel" (False); a
// non-blank taken text (what the caller takes) follows the question's line.
bool fiSelectFilePrim(const QString& title, const QString& filter, QString& dir, QString& fileName,
                      QFileDialog::FileMode mode, QFileDialog::Options options = {},
                      const QString& taken = QString());

// The save dialog: starts in dir when it exists with fileName's name proposed.
// The chosen name gets ext (ForceExt: always, replacing its own; NotForceExt:
// only when it has none); when the file so named exists the user is asked
// whether to replace it ("No" shows the dialog again). Returns True with
// fileName the name and dir its folder; on Cancel both stay unchanged.
bool fiSelectSaveFile(const QString& title, const QString& filter, const QString& ext, TfiForceExt forceExt,
                      QString& dir, QString& fileName);
