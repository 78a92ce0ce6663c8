/*
 * Exports a Sheet as an xlsx workbook through libxlsxwriter. Cell texts that read as numbers
 * become numeric cells with a matching format, the others stay text. The workbook is written to a
 * temporary file beside the target and renamed over it at the end, so a failure before that leaves
 * the old file as it was. While an export runs, its folder stands in a list on disk, from which
 * files left by a killed process can later be found and removed.
 */
#include "spreadsheets/xlsx_export.h"

#include "common/files/folders.h"
#include "common/text/string_list.h"
#include "spreadsheets/cell_format.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>

#include <sys/types.h>

namespace {

enum class NumberKind { Money, Percent, Plain };

// Money with 2 decimals gives $#,##0.00;($#,##0.00), the part after the semicolon being for
// negative values. The percent sign is quoted as plain text, because a bare one would make the
// spreadsheet program multiply by 100; a cell of 25.0% therefore holds 25 and not 0.25.
QString numberFormat(NumberKind kind, int decimals) {
    const QString fraction = decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString();
    switch (kind) {
    case NumberKind::Money: {
        const QString f = QStringLiteral("$#,##0") + fraction;
        return f + QStringLiteral(";(") + f + QLatin1Char(')');
    }
    case NumberKind::Percent:
        return QStringLiteral("0") + fraction + QStringLiteral("\" %\"");
    case NumberKind::Plain:
        break;
    }
    return QStringLiteral("#,##0") + fraction;
}

QString failure(const QString& pathFile, const QString& reason) {
    // Both texts go in with one arg call, so a %2 inside the path is not taken for a placeholder.
    return QStringLiteral("The spreadsheet could not be exported to \"%1\".;;%2").arg(pathFile, reason);
}

QByteArray utf8(const QString& s) { return s.toUtf8(); }

// The workbook under construction; closed (and freed) exactly once.
class Workbook {
public:
    explicit Workbook(const QString& fileName) : m_book(workbook_new(QFile::encodeName(fileName).constData())) {}
    // Covers the returns taken before close(); workbook_close is also what frees the book.
    ~Workbook() {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    // Each number format is added to the workbook once and then reused. The pointers belong to the
    // workbook and end with it.
    lxw_format* format(const QString& numFormat) {
        auto it = m_formats.find(numFormat);
        if (it != m_formats.end())
            return it->second;
        lxw_format* f = workbook_add_format(m_book);
        format_set_num_format(f, utf8(numFormat).constData());
        m_formats.emplace(numFormat, f);
        return f;
    }
    lxw_error close() {
        lxw_workbook* b = m_book;
        // Cleared before closing, so the destructor does not close the book a second time, even
        // when workbook_close reports an error.
        m_book = nullptr;
        return workbook_close(b);
    }

private:
    lxw_workbook* m_book;
    std::map<QString, lxw_format*> m_formats;
};

// Writes one cell; the first refusal of the library is kept.
class CellWriter {
public:
    CellWriter(Workbook& book, lxw_worksheet* ws) : m_book(book), m_ws(ws) {}
    void text(lxw_row_t row, lxw_col_t col, const QString& text) {
        const QString clean = XlsxCellText(text);
        // A text that is empty after cleaning writes nothing and leaves the cell blank.
        if (!clean.isEmpty())
            note(worksheet_write_string(m_ws, row, col, utf8(clean).constData(), nullptr), row, col);
    }
    void number(lxw_row_t row, lxw_col_t col, double value, lxw_format* format) {
        note(worksheet_write_number(m_ws, row, col, value, format), row, col);
    }
    lxw_format* format(const QString& numFormat) { return m_book.format(numFormat); }
    const QString& error() const { return m_error; }

private:
    // The library counts rows and columns from 0 and the message from 1: the first cell is
    // reported as row 1, column 1.
    void note(lxw_error err, lxw_row_t row, lxw_col_t col) {
        if (err != LXW_NO_ERROR && m_error.isEmpty())
            m_error = QStringLiteral("The cell in row %1, column %2 could not be written: %3")
                          .arg(row + 1)
                          .arg(col + 1)
                          .arg(QString::fromUtf8(lxw_strerror(err)));
    }
    Workbook& m_book;
    lxw_worksheet* m_ws;
    QString m_error;
};

// The sheet into the worksheet; the first refused cell, or an empty text.
QString writeSheet(Workbook& book, lxw_worksheet* ws, const Sheet& sheet) {
    CellWriter out(book, ws);
    // The hidden help column is not exported: number, label, cells.
    lxw_col_t col = 0;
    for (int i = 0; i < sheet.headers.size(); ++i) {
        // Skipped without advancing col, so the label header lands in column 1 and the first value
        // header in column 2, above the cells written below.
        if (i == 1)
            continue;
        out.text(0, col++, sheet.headers[i]);
    }
    lxw_row_t row = 1;
    for (const SheetRow& r : sheet.rows) {
        // As in the grid, a row number of 0 leaves the cell blank.
        if (r.number != 0)
            out.number(row, 0, r.number, nullptr);
        out.text(row, 1, r.label);
        const QString sign = GetRowDescSign(r.label);
        col = 2;
        for (const QString& cell : r.cells) {
            if (const auto n = XlsxNumberOfCell(cell, sign))
                out.number(row, col, n->value, out.format(n->format));
            else
                out.text(row, col, cell);
            ++col;
        }
        // Stops after the row with the first refusal; the caller then discards the whole file.
        if (!out.error().isEmpty())
            break;
        ++row;
    }
    return out.error();
}

}  // namespace

QString XlsxCellText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    qsizetype codePoints = 0;
    // The limit counts characters kept: a surrogate pair counts as one and dropped characters do
    // not count. Longer text is cut without a mark.
    for (qsizetype i = 0; i < text.size() && codePoints < XlsxMaxCellChars; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean += c;
            // Takes both halves in one step, so the limit cannot split a pair.
            clean += text[++i];
            ++codePoints;
            continue;
        }
        // What XML 1.0 cannot hold: control characters other than tab and
        // line breaks, U+FFFE, U+FFFF and a half of a surrogate pair.
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF || c.isSurrogate())
            continue;
        clean += c;
        ++codePoints;
    }
    return clean;
}

// Peels the text from the outside in: row operator, brackets or minus, then currency or percent
// sign. With the row sign "-", the text "- ($1,234.50)" becomes "($1,234.50)", then a negative
// "$1,234.50", then money 1,234.50, and ends as -1234.5 with the format for two decimals. A text
// that does not end as a bare number gives nullopt and is written as text.
std::optional<XlsxNumber> XlsxNumberOfCell(const QString& cellText, const QString& rowSign) {
    QString t = cellText.trimmed();
    // The row's operator, repeated in front of its values, stays in the label.
    if (rowSign.size() == 1 && t.size() >= 2 && t[0] == rowSign[0])
        t = t.mid(1).trimmed();
    else if (t.size() >= 2 && (t[0] == u'+' || t[0] == u'-' || t[0] == u'=') && t[1] == u' ')
        t = t.mid(2).trimmed();
    bool negative = false;
    if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    } else if (t.startsWith(u'-')) {
        negative = true;
        t = t.mid(1);
    }
    NumberKind kind = NumberKind::Plain;
    if (t.startsWith(u'$')) {
        kind = NumberKind::Money;
        t = t.mid(1);
    } else if (t.endsWith(u'%')) {
        kind = NumberKind::Percent;
        t.chop(1);
        t = t.trimmed();
    }
    // Commas must part groups of three, so 1,234 and 1234 pass but 12,34 does not. Digits are
    // needed before a decimal point and after it.
    static const QRegularExpression number(QStringLiteral(R"(^(?:\d{1,3}(?:,\d{3})+|\d+)(?:\.(\d+))?$)"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = QString(t).remove(u',').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // The length of the captured fraction sets the decimals: 12.50 keeps two, and a number without
    // a fraction captures nothing and gets none.
    return XlsxNumber{negative ? -v : v, numberFormat(kind, int(m.capturedLength(1)))};
}

namespace {

// The two patterns in RemoveXlsxWorkFiles spell this prefix out again and must change along with
// it.
const QString kWorkPrefix = QStringLiteral(".xlsx-export-");

bool processRuns(qint64 pid) {
    // Zero and negative ids would address process groups, and a larger number would not fit pid_t.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 sends nothing and just tests whether the process exists; EPERM means that it does
    // but belongs to another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The folders of exports under way, one a line.
StringList workFolders() {
    StringList list;
    slLoadFromFile(list, XlsxExportWorkListPF());
    return list;
}

void saveWorkFolders(const StringList& list) {
    const QString pf = XlsxExportWorkListPF();
    if (list.isEmpty())
        QFile::remove(pf);
    else
        slSaveToFile(list, pf);
}

// While it lives, the folder is listed as one with an export under way.
class WorkFolderEntry {
public:
    explicit WorkFolderEntry(const QString& folder) : m_folder(folder) {
        StringList list = workFolders();
        if (list.indexOf(folder) < 0) {
            list.add(folder);
            saveWorkFolders(list);
        }
    }
    ~WorkFolderEntry() {
        // Read afresh, since other exports may have changed the list since the constructor ran. A
        // killed process never gets here, so its folder stays listed.
        StringList list = workFolders();
        const int i = list.indexOf(m_folder);
        if (i >= 0) {
            list.removeAt(i);
            saveWorkFolders(list);
        }
    }
    WorkFolderEntry(const WorkFolderEntry&) = delete;
    WorkFolderEntry& operator=(const WorkFolderEntry&) = delete;

private:
    QString m_folder;
};

}  // namespace

QString XlsxExportWorkListPF() { return paGetIniFilesPath() + QStringLiteral("XlsxExportWork.txt"); }

// A file named with a process id goes when that process no longer runs or is this one; a name
// without an id goes once it is unchanged for a minute. Because this process's own files count as
// left over, this must not run while an export of this process is writing to the folder.
int RemoveXlsxWorkFiles(const QString& folder) {
    static const QRegularExpression tagged(QStringLiteral("^\\.xlsx-export-(\\d+)-[A-Za-z0-9]{6}$"));
    static const QRegularExpression earlier(QStringLiteral("^\\.xlsx-export-[A-Za-z0-9]{6}$"));
    const qint64 own = QCoreApplication::applicationPid();
    const QDateTime minuteAgo = QDateTime::currentDateTime().addSecs(-60);
    int removed = 0;
    // The names begin with a dot, so they are found only with the Hidden filter.
    const QFileInfoList files =
        QDir(folder).entryInfoList({kWorkPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : files) {
        bool stale = false;
        if (const QRegularExpressionMatch m = tagged.match(f.fileName()); m.hasMatch()) {
            const qint64 pid = m.captured(1).toLongLong();
            stale = pid == own || !processRuns(pid);
        } else if (earlier.match(f.fileName()).hasMatch()) {
            stale = f.lastModified() < minuteAgo;
        }
        if (stale && QFile::remove(f.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

int RemoveXlsxWorkFilesOfUnfinishedExports() {
    const StringList list = workFolders();
    int removed = 0;
    for (const QString& folder : list)
        removed += RemoveXlsxWorkFiles(folder);
    QFile::remove(XlsxExportWorkListPF());
    return removed;
}

// Returns nullopt on success, otherwise the message to show.
std::optional<QString> WriteSheetXlsx(const Sheet& sheet, const QString& pathFile) {
    const QFileInfo target(pathFile);
    if (target.isDir())
        return failure(pathFile, QStringLiteral("The name is a folder."));

    // What a killed export left in this folder goes first.
    const QString folder = target.absolutePath();
    // Has to come before the temporary file is created, which bears this process's id and would be
    // removed as well.
    RemoveXlsxWorkFiles(folder);
    // Declared before tmp and so destroyed after it: the folder stays listed until the temporary
    // file has been dealt with.
    const WorkFolderEntry listed(folder);
    // A name of our own beside the target, so that the finished file replaces
    // the old one in one step on the same file system; it carries this
    // process's id, so that a later export knows a left one.
    QTemporaryFile tmp(QDir(folder).filePath(
        kWorkPrefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX")));
    if (!tmp.open())
        return failure(pathFile, tmp.errorString());
    const QString tmpName = tmp.fileName();
    // Closed so that the library can write to the name; tmp still removes the file when it is
    // destroyed.
    tmp.close();

    // Declared after tmp, so on an early return the workbook is closed first and its file removed
    // after that.
    Workbook book(tmpName);
    if (!book.get())
        return failure(pathFile, QStringLiteral("The workbook could not be created."));
    lxw_worksheet* ws = workbook_add_worksheet(book.get(), XlsxSheetName);
    if (!ws)
        return failure(pathFile, QStringLiteral("The worksheet could not be added."));
    if (const QString refused = writeSheet(book, ws, sheet); !refused.isEmpty()) {
        book.close();
        QFile::remove(tmpName);
        return failure(pathFile, refused);
    }

    // Cleared so that an older error is not reported as the cause, and read right after closing,
    // before another call can change it.
    errno = 0;
    const lxw_error err = book.close();
    if (err != LXW_NO_ERROR) {
        const int sysErr = errno;
        QString reason = QString::fromUtf8(lxw_strerror(err));
        if (sysErr != 0)
            reason += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(sysErr)) + QLatin1Char(')');
        return failure(pathFile, reason);
    }

    // The temporary file is private to us; the export gets the old file's
    // permissions or the usual ones for a new file.
    const QFileDevice::Permissions usual = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                           QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Set before the rename, so the export appears under its final name with the right
    // permissions.
    QFile::setPermissions(tmpName, target.exists() ? QFile::permissions(pathFile) : usual);

    std::error_code ec;
    // Replaces an existing target, which QFile::rename refuses to do. The ec overload reports a
    // failure without throwing.
    std::filesystem::rename(QFile::encodeName(tmpName).constData(), QFile::encodeName(pathFile).constData(), ec);
    if (ec)
        return failure(pathFile, QString::fromLocal8Bit(ec.message()));
    // Reached only after a successful rename, when the temporary name no longer exists. On the
    // failure paths above auto-remove is still on and clears the file away.
    tmp.setAutoRemove(false);
    return std::nullopt;
}
