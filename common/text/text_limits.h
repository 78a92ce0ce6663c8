#pragma once
// Limits of the texts the program stores.
//
// Memos (notes and other multi-line texts kept in the database) have one
// limit, counted one way everywhere (the editor, the reader, the writer and
// the import): the UTF-16 units of the memo's lines joined by line feeds,
// that is the text an editor shows; the line feed the stored form puts after
// the last line is not counted. A memo over the limit is refused where it
// enters; nothing ever cuts one.
//
// List and settings files are read up to slMaxFileBytes (string_list.h); a
// save that would make a larger one writes nothing, so that the program never
// makes a file it then refuses.

#include <QString>
#include <QStringList>

inline constexpr int slMaxMemoLength = 100000;
qsizetype slMemoLength(const QStringList& lines);
// The length of a stored memo text, counted on its lines as they are read
// (slAddTextLines: carriage returns dropped, a blank last line not kept).
qsizetype slMemoTextLength(const QString& text);

// The message when a list or settings file to be saved would be over
// slMaxFileBytes (nothing is written).
QString slFileTooLargeToWriteText(const QString& pf);
