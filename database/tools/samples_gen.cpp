// qa-dbgen samples <source.ini> <file>: the installed sample properties.
//
// The source names each property's stored columns as text. They are written
// as rows into a scratch database, read back as properties by the program's
// own reader, and appended to the new file by the program's own writer, which
// stores each property's headline results from its projection. Every
// property gets its two loan rows, numbered 1 and 2; a loan the source does
// not name is a "No Loan" row. The new file is written beside the target and
// renamed over it once it is complete.

#include "database/tools/samples_gen.h"

#include "common/files/ini.h"
#include "common/messages.h"
#include "database/blank_db.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/prop_columns.h"
#include "database/sample_import.h"
#include "database/schema_maker.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_record.h"
#include "model/property.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTemporaryDir>

#include <utility>

namespace {

// Turns an INI source into a database of sample properties by way of a scratch database.
// WriteSampleDatabase has collectRows sort every section into property and loan columns, so an
// unknown name ends the run before anything is written. addScratchProperty then inserts each
// section as raw rows: the property first, because its new key links the loans and the picture to
// it. Last, the properties are copied from the shared temp connection to the shared main one while
// the new file is being written.
const QString kDefaults = QStringLiteral("Defaults");
const QString kPicture = QStringLiteral("Picture");

// One section as text, not yet converted. The loans are indexed from 0, so loans[0] holds the
// "Loan1." keys; picture is in lower case, and empty means no picture row.
struct SampleRows {
    QString section;
    QList<std::pair<QString, QString>> prop;
    QList<std::pair<QString, QString>> loans[2];
    QString picture;
};

void fail(const QString& text) { viErrorMsg(QStringLiteral("qa-dbgen samples, ") + text); }

QString valueText(const QString& raw) { return QString(raw).replace(QStringLiteral("\\n"), QStringLiteral("\n")); }

// The section's keys over the defaults, sorted into their tables. False (with
// the message) for a key that names no column.
bool collectRows(const IniFile& ini, const QString& section, SampleRows& rows) {
    rows.section = section;
    // The defaults' keys come first, then those only the section has. Names are compared without
    // case, so a key spelled "address" in one and "Address" in the other gives one column, not the
    // same column twice in the INSERT.
    QStringList keys = ini.keys(kDefaults);
    for (const QString& k : ini.keys(section))
        if (!keys.contains(k, Qt::CaseInsensitive))
            keys << k;
    for (const QString& key : keys) {
        const QString value = valueText(ini.valueExists(section, key) ? ini.readString(section, key, QString())
                                                                        : ini.readString(kDefaults, key, QString()));
        // Taken out before the column checks below, since it names a drawing and not a stored
        // column.
        if (key.compare(kPicture, Qt::CaseInsensitive) == 0) {
            rows.picture = value.trimmed().toLower();
            continue;
        }
        const int loan = key.startsWith(QLatin1String("Loan1."), Qt::CaseInsensitive)   ? 0
                         : key.startsWith(QLatin1String("Loan2."), Qt::CaseInsensitive) ? 1
                                                                                         : -1;
        if (loan >= 0) {
            // Both prefixes are six characters long: "Loan2.MtgTerm" leaves "MtgTerm".
            const QString column = key.mid(6);
            if (!FindMtgColumn(column)) {
                fail(QStringLiteral("[%1] %2: no such loan column").arg(section, key));
                return false;
            }
            rows.loans[loan] << std::pair{column, value};
        } else {
            // Any key without one of the two loan prefixes lands here, so "Loan3.MtgType" is
            // looked up whole as a property column.
            if (!FindPropColumn(key)) {
                fail(QStringLiteral("[%1] %2: no such property column").arg(section, key));
                return false;
            }
            rows.prop << std::pair{key, value};
        }
    }
    return true;
}

// Columns, marks and bound values are filled in one pass, so the nth mark takes the nth value. The
// list must not be empty: SQLite accepts no empty column list, so a section without a property
// column fails here. The key is set only on success.
bool insertRow(SqliteDb& db, const QString& table, const QList<std::pair<QString, SqlValue>>& values, qint64& key) {
    QStringList columns;
    QStringList marks;
    QList<SqlValue> bound;
    for (const auto& [column, value] : values) {
        columns << sqlQuoteIdent(column);
        marks << QStringLiteral("?");
        bound << value;
    }
    const SqlText sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(sqlQuoteIdent(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                      bound);
    if (!db.exec(sql)) {
        fail(table + QStringLiteral(": ") + db.lastError());
        return false;
    }
    key = db.lastInsertRowId();
    return true;
}

// Everything is bound as text. SQLite turns "30" into a number when the column has a numeric
// affinity, and keeps text that is no number as text.
QList<std::pair<QString, SqlValue>> asValues(const QList<std::pair<QString, QString>>& texts) {
    QList<std::pair<QString, SqlValue>> values;
    for (const auto& [column, text] : texts)
        values << std::pair{column, SqlValue(text)};
    return values;
}

// The row of loan n (1 or 2): the section's "LoanN." keys, numbered n, or a
// "No Loan" row when the section names none. Every property has both rows,
// as the program's own loan writer keeps them. False (with the message) for
// a loan numbered other than its group.
bool loanRowValues(const SampleRows& rows, int n, qint64 propKey, QList<std::pair<QString, SqlValue>>& values) {
    const QString number = QString::number(n);
    bool numbered = false;
    bool typed = false;
    for (const auto& [column, text] : rows.loans[n - 1]) {
        if (column.compare(QLatin1String("MtgNumber"), Qt::CaseInsensitive) == 0) {
            if (text.trimmed() != number) {
                fail(QStringLiteral("[%1] Loan%2.MtgNumber=%3: loan %2 is numbered %2").arg(rows.section, number, text));
                return false;
            }
            numbered = true;
        }
        if (column.compare(QLatin1String("MtgType"), Qt::CaseInsensitive) == 0)
            typed = true;
    }
    values = asValues(rows.loans[n - 1]);
    // Added only when the source has not named the column, which would otherwise stand twice in
    // the INSERT.
    if (!numbered)
        values << std::pair{QStringLiteral("MtgNumber"), SqlValue(n)};
    // Only the type is looked at: a loan given a term but no MtgType still becomes a "No Loan"
    // row, with that term in it.
    if (!typed)
        values << std::pair{QStringLiteral("MtgType"), SqlValue(int(TcfMtgType::NoLoan))};
    values << std::pair{QStringLiteral("prTbl1ID"), SqlValue(propKey)};
    return true;
}

// Nothing is undone on a failure; rows already inserted stay behind in the scratch file, which the
// caller then gives up.
bool addScratchProperty(SqliteDb& scratch, const SampleRows& rows) {
    qint64 key = 0;
    if (!insertRow(scratch, QStringLiteral("prTbl1"), asValues(rows.prop), key))
        return false;
    for (int n = 1; n <= 2; ++n) {
        QList<std::pair<QString, SqlValue>> values;
        qint64 loanKey = 0;
        if (!loanRowValues(rows, n, key, values) || !insertRow(scratch, QStringLiteral("mtTbl"), values, loanKey))
            return false;
    }
    if (rows.picture.isEmpty())
        return true;
    const QByteArray jpeg = SampleJpeg(rows.picture);
    // Empty for a name SamplePicture does not draw, and also when the JPEG could not be encoded.
    if (jpeg.isEmpty()) {
        fail(QStringLiteral("no picture \"%1\"").arg(rows.picture));
        return false;
    }
    qint64 imageKey = 0;
    return insertRow(scratch, QStringLiteral("imTbl"),
                     {{QStringLiteral("prTbl1ID"), SqlValue(key)},
                      {QStringLiteral("ImagePos"), SqlValue(0)},
                      {QStringLiteral("Image"), SqlValue::blob(jpeg)},
                      {QStringLiteral("ImageDesc"), SqlValue(QStringLiteral("Front"))}},
                     imageKey);
}

}  // namespace

// The shapes are painted from back to front, each covering what lies under it. The names are
// compared exactly, which is why collectRows puts them in lower case.
QImage SamplePicture(const QString& kind) {
    if (kind != QLatin1String("house") && kind != QLatin1String("building"))
        return {};
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(QColor(176, 214, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 160, 80));
    p.drawRect(0, 240, 480, 80);
    if (kind == QLatin1String("house")) {
        p.setBrush(QColor(222, 196, 150));
        p.drawRect(120, 140, 240, 120);
        p.setBrush(QColor(150, 60, 50));
        // The roof reaches 20 pixels past the walls on each side (100 to 380 against 120 to 360)
        // and 5 pixels down over them, so no gap shows.
        p.drawPolygon(QPolygon({QPoint(100, 145), QPoint(240, 60), QPoint(380, 145)}));
        p.setBrush(QColor(110, 70, 40));
        p.drawRect(220, 190, 40, 70);
        p.setBrush(QColor(240, 240, 210));
        p.drawRect(145, 170, 50, 40);
        p.drawRect(285, 170, 50, 40);
    } else {
        p.setBrush(QColor(190, 120, 90));
        p.drawRect(110, 50, 260, 210);
        p.setBrush(QColor(240, 240, 210));
        // The last window starts at x 130 + 3 * 60 = 310 and y 70 + 3 * 45 = 205, and ends at 350
        // and 233, inside the wall's 370 and 260.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(130 + col * 60, 70 + row * 45, 40, 28);
        // Painted after the windows because its top at y 225 overlaps the lowest row, which ends
        // at 233.
        p.setBrush(QColor(90, 60, 40));
        p.drawRect(220, 225, 40, 35);
    }
    p.end();
    return image;
}

QByteArray SampleJpeg(const QString& kind) {
    const QImage image = SamplePicture(kind);
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 85))
        return {};
    return bytes;
}

bool WriteSampleDatabase(const QString& sourceIni, const QString& targetPF) {
    if (!QFileInfo(sourceIni).isFile()) {
        fail(QStringLiteral("no source file ") + sourceIni);
        return false;
    }
    const IniFile ini(sourceIni);
    if (ini.unreadable()) {
        fail(ini.readError());
        return false;
    }
    QList<SampleRows> samples;
    for (const QString& section : ini.sections()) {
        if (section.compare(kDefaults, Qt::CaseInsensitive) == 0)
            continue;
        SampleRows rows;
        if (!collectRows(ini, section, rows))
            return false;
        samples << rows;
    }
    if (samples.isEmpty()) {
        fail(QStringLiteral("no property in ") + sourceIni);
        return false;
    }

    QTemporaryDir scratchDir;
    const QString scratchPF = scratchDir.filePath(QStringLiteral("Scratch.qadb"));
    if (!scratchDir.isValid() || !dbMakeBlankDatabase(scratchPF))
        return false;
    // This connection is shared through dbObj(), so once it is open failures are gathered in ok
    // instead of returned, and the close at the end is reached.
    SqliteDb& scratch = dbObj().temp();
    if (!dbOpenConnection(scratch, dbObj().DataProviderName, scratchPF))
        return false;
    bool ok = true;
    for (const SampleRows& rows : samples)
        ok = ok && addScratchProperty(scratch, rows);

    TProperty prop;
    TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
    ok = ok && dbWriteNewDatabaseFile(targetPF, [&](const QString& tempPF) {
             // The order matters: the tables must exist before the version and the properties are
             // stored in them. The first step that fails skips the others and makes the result
             // false.
             return dbCheckTablesAndIndexes(tempPF, DbOpenMode::CreateIfMissing) && Fxd().UpdateDataVersion() &&
                    dbCopyAllProperties(ao, scratch, dbObj().main());
         });
    // Closed before scratchDir goes out of scope and deletes its folder, as Windows does not
    // delete an open file.
    dbCloseConnection(scratch);
    return ok;
}
