#pragma once
// The two page kinds that open a property's report, printed without the page
// header and footer of the other pages:
// - the cover page: heading and subheadings, the property's main photo, its
//   description and address, and the "Report Prepared By" block of the
//   current user (logo at the left, photo at the right, company and personal
//   lines under them);
// - the photo pages: every picture stored for the property in imTbl, six to
//   a page in two columns, each with its caption.
//
// Pictures are decoded from memory with the engine's limits; a picture that
// cannot be read prints as an empty framed box (with its caption).

#include "reports/engine/rp_base.h"

#include <QImage>
#include <QString>
#include <QStringList>

class SqliteDb;
class TPropGO;
class TProperty;

void PrintCoverPage(TBaseReport& R, TPropGO& GO, const QImage* PropImage, const QString& Heading,
                    const QStringList& SubHeadings);

// The pictures of the property on the main connection (dbObj().main()).
void PrintPropertyPhotos(TBaseReport& R, TPropGO& GO);
void PrintPropertyPhotos(TBaseReport& R, const TProperty& Prop, SqliteDb& Db);

// The number of pictures stored for the property (0 when the table cannot be read).
int CountPropertyPhotos(SqliteDb& Db, qint64 Pr1ID);

// "description, address" for the photo pages: blanks and commas dropped from
// both ends of the whole line, so a missing half leaves no dangling comma.
QString GetPhotoPageDescLine(const TProperty& Prop);
