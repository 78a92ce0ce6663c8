#include "database/doctor.h"

#include "common/cmdline.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/files/path_texts.h"
#include "common/messages.h"
#include "common/forms/please_wait.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/db_services.h"
#include "database/pragma_scope.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "database/sql_value.h"
#include "database/write_failure.h"
#include "model/mortgage_amounts.h"
#include "model/income_month.h"
#include "model/property.h"
#include "model/unit_mix_slots.h"
#include "common/services.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

bool TablesAndIndexesChecked = false;

namespace {

const QString kPrTbl1 = QStringLiteral("prTbl1");

// The main connection, on DataRec.DatabasePF when that is set. A connection
// already open on that file is kept (and with it any open transaction).
bool mainOnDatabasePF() {
    SqliteDb& db = dbObj().main();
    const QString& pf = DataRec.DatabasePF;
    if (db.isOpen() && (pf.isEmpty() || QFileInfo(db.pathFile()) == QFileInfo(pf)))
        return true;
    return dbObj().OpenMainConnection(pf);
}

// The schema completed on the open main connection: the tables and their
// columns, then the indexes. Inside the caller's transaction.
bool completeSchema() {
    viPleaseWait(QStringLiteral("Checking Tables"));
    for (const TdbTableDef* def : kSchemaTables)
        if (!dbCreateOrUpdateTable(*def))
            return false;
    viPleaseWait(QStringLiteral("Checking Indexes"));
    for (const TdbTableDef* def : kSchemaTables)
        if (!CheckAddIndexes(dbObj().main(), *def))
            return false;
    return true;
}

// Indexes whose pages are too damaged to drop, found by the structural part.
QStringList g_damagedIndexes;

// A recomputation stopped by the user's Cancel: how many of how many records
// were checked. Each row's stored results stand alone, so the rows done are
// kept.
struct StoppedRun {
    bool stopped = false;
    int checked = 0;
    int total = 0;
};
StoppedRun g_stoppedRun;

// The structural part inside the caller's transaction.
bool structuralPart() {
    // A drop that fails is reported and leaves that index as it was; the run goes on.
    if (!syParamExists(QStringLiteral("RawDoctor")) && !sqDropAllIndexes(&g_damagedIndexes) &&
        !g_damagedIndexes.isEmpty())
        return false;  // the transaction is spoilt: rolled back, then the index is taken out
    return completeSchema();
}

// The columns a writer puts into a row, collected by name for one UPDATE.
class ColumnCollector : public FieldRow {
public:
    int fieldIndex(const QString& name) const override {
        for (int i = 0; i < int(m_names.size()); ++i)
            if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        m_names << name;
        m_values.append(SqlValue());
        return int(m_names.size()) - 1;
    }
    SqlValue fieldValue(int index) const override { return m_values.value(index); }
    bool setFieldValue(int index, const SqlValue& value) override {
        if (index < 0 || index >= m_values.size())
            return false;
        m_values[index] = value;
        return true;
    }
    const QStringList& names() const { return m_names; }
    const QList<SqlValue>& values() const { return m_values; }

private:
    mutable QStringList m_names;
    mutable QList<SqlValue> m_values;
};

// Reads each row of prTbl1 with its two loans into a property of the
// doctor's own, as the property read gives it (the picture is not needed for
// the results), and writes the results back. Its statements are prepared
// once and run again for every row.
class RowRecomputer {
public:
    explicit RowRecomputer(SqliteDb& db)
        : m_db(db),
          m_row(db, SqlText(QStringLiteral("SELECT * FROM prTbl1 WHERE pr1ID = ?"))),
          m_loan(db, SqlText(QStringLiteral("SELECT * FROM mtTbl WHERE prTbl1ID = ? AND MtgNumber = ? "
                                            "ORDER BY mtID LIMIT 1"))) {}

    bool read(qint64 key, TProperty& prop) {
        m_row.reset();
        m_row.bind(1, SqlValue(key));
        if (!m_row.next())
            return false;
        prop.Initialize();
        if (!GetPropFromTbl1(prop, m_row)) {
            prop.Initialize();
            return false;
        }
        prop.DR.cfOccupancy = GetOccupancyPctMonth1(prop);
        for (int n = 1; n <= 2; ++n) {
            TMortgage& mtg = prop.DR.cfMtgArr[n];
            InitMtg(mtg);
            m_loan.reset();
            m_loan.bind(1, SqlValue(key));
            m_loan.bind(2, SqlValue(n));
            if (m_loan.next())
                GetMtgFromTbl(m_loan, mtg, prop.DR.cfAnalType);
        }
        m_row.reset();
        m_loan.reset();
        InvalidateMixCalcGSI(prop);
        return true;
    }

    // The seven results and the row stamp into the row of the key.
    bool write(qint64 key, const THeadlineResults& results) {
        ColumnCollector cols;
        PutCalcResultsInTbl1(results, cols);
        if (!m_update.isPrepared()) {
            QStringList sets;
            for (const QString& name : cols.names())
                sets << sqlQuoteIdent(name) + QStringLiteral(" = ?");
            sets << QStringLiteral("\"WhenUpdated\" = ?");
            m_update.prepare(m_db, SqlText(QStringLiteral("UPDATE prTbl1 SET ") + sets.join(QStringLiteral(", ")) +
                                           QStringLiteral(" WHERE pr1ID = ?")));
        }
        m_update.reset();
        int i = 0;
        for (const SqlValue& v : cols.values())
            m_update.bind(++i, v);
        m_update.bind(++i, sqlFromDayNumber(sqlDayNumberOf(clockNow()), false));
        m_update.bind(++i, SqlValue(key));
        if (m_update.isPrepared() && m_update.run() && m_db.changes() == 1)
            return true;
        viErrorMsg(dbWriteFailureText(m_db, false));
        return false;
    }

private:
    SqliteDb& m_db;
    SqlStatement m_row;
    SqlStatement m_loan;
    SqlStatement m_update;
};

// The recomputation inside the caller's transaction: false after the
// message of the row that could not be written.
bool recomputeRows() {
    SqliteDb& db = dbObj().main();
    QList<qint64> keys;
    {
        SqlStatement q(db, SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 ORDER BY pr1ID")));
        while (q.next())
            keys << q.asInt64(QStringLiteral("pr1ID"));
        if (q.failed())
            return false;
    }
    const int n = int(keys.size());
    int counter = 0;
    g_stoppedRun = {};
    viProgressBegin(QStringLiteral("Checking Calc Fields"), n, counter);
    bool ok = true;
    if (n > 0) {
        PropGlobalsGuard guard;  // the rounding flag and the analysis type as they were
        auto prop = std::make_unique<TProperty>();
        RowRecomputer rows(db);
        for (qint64 key : keys) {
            if (counter > 0 && viStopRequested()) {
                g_stoppedRun = {true, counter, n};
                break;
            }
            viProgressStep(pwFillCount(QStringLiteral("Checking Record %d of %d"), counter, n), counter);
            if (!rows.read(key, *prop))
                continue;  // its message shown; the row keeps its results
            THeadlineResults results;
            if (!CalcStoredResults(*prop, results))
                continue;
            if (!(ok = rows.write(key, results)))
                break;
        }
    }
    viProgressEnd();
    return ok;
}


QString doctorFailureText(const QString& pathFile, const QString& reason) {
    return QStringLiteral("The Database Doctor could not repair the database \"%1\": %2; nothing was changed.")
        .arg(pathFile, reason);
}

// Runs the work in one transaction on the main connection; a failed begin or
// commit is reported once with its reason. True when committed. A file that
// cannot be written (or a connection marked read-only) gets one message and
// no try.
bool runAsOneChange(const std::function<bool()>& work) {
    SqliteDb& db = dbObj().main();
    // A file that cannot be written is told once and left alone.
    QString reason;
    if (db.isReadOnlyMarked())
        reason = QStringLiteral("the database is open read-only");
    else if (!dbConnectionCanWrite(db, &reason) && reason.isEmpty())
        reason = QStringLiteral("the database is not open");
    if (!reason.isEmpty()) {
        viErrorMsg(doctorFailureText(db.pathFile(), reason));
        return false;
    }
    // A page cache large enough to hold the pages the run changes (up to
    // 256 MiB, as the upgrade's), so that none is written out before the commit.
    const SqlPragmaScope cache(db, "cache_size", -256 * 1024);
    SqlTransaction tx(db);
    if (!tx.begun()) {
        viErrorMsg(doctorFailureText(db.pathFile(), dbWriteFailureReason(db.lastErrorCode(), db.lastError())));
        return false;
    }
    if (!work())
        return false;  // rolled back by tx
    if (!tx.commit()) {
        viErrorMsg(doctorFailureText(db.pathFile(), dbWriteFailureReason(db.lastErrorCode(), db.lastError())));
        return false;
    }
    return true;
}

// A line of the check that tells of pages in no tree: the pages of an index
// taken out of the schema ("Page 12 is never used", "Page 12: never used")
// or a damaged list of free pages ("Freelist: ..."). A compaction, which
// writes the file anew from its tables, gives them back.
bool isPageInNoTree(const QString& line) {
    static const QRegularExpression neverUsed(
        QRegularExpression::anchoredPattern(QStringLiteral("Page [0-9]+(:| is) never used")));
    return line.startsWith(QLatin1String("Freelist: ")) || neverUsed.match(line).hasMatch();
}

// After a committed run: what SQLite still finds damaged, told once. True
// when the file is sound. Pages in no tree, left by this run or by an earlier
// one that was stopped before its end, are given back by a compaction first.
bool reportRemainingDamage() {
    SqliteDb& db = dbObj().main();
    QStringList damage = dbDamageLines(db, false, 10);
    if (std::any_of(damage.cbegin(), damage.cend(), isPageInNoTree) && !db.inTransaction()) {
        viPleaseWait(QStringLiteral("Compacting the database"));
        db.exec(SqlText("VACUUM"));
        damage = dbDamageLines(db, false, 10);
    }
    if (damage.isEmpty())
        return true;
    viInfo(QStringLiteral("The Database Doctor has finished, but the database \"%1\" is still damaged:;;%2")
               .arg(db.pathFile(), damage.join(QLatin1Char(';'))));
    return false;
}

// A repair run as one change. When an index too damaged to drop spoils the
// run, the run is rolled back with its messages, the index is taken out of
// the schema in a change of its own, and the run is made again (which builds
// the index anew).
bool runRepair(const std::function<bool()>& work) {
    g_damagedIndexes.clear();
    bool ok = false;
    {
        DbHeldMessages held;
        ok = runAsOneChange(work);
        if (ok || g_damagedIndexes.isEmpty())
            held.replay();
    }
    if (ok || g_damagedIndexes.isEmpty())
        return ok;
    const QStringList damaged = g_damagedIndexes;
    g_damagedIndexes.clear();
    if (!runAsOneChange([&damaged] { return sqUnlinkIndexes(damaged); }))
        return false;
    ok = runAsOneChange(work);
    if (!g_damagedIndexes.isEmpty())
        viErrorMsg(QStringLiteral("The Database Doctor could not repair the index \"%1\" of the database \"%2\".")
                       .arg(g_damagedIndexes.first(), dbObj().main().pathFile()));
    return ok;
}

// The completion of the schema, which changes nothing in a sound file: on a
// connection marked read-only it runs as it is (every write it would try is
// refused and the file stays as it was), otherwise as one change.
bool runCompletion() {
    SqliteDb& db = dbObj().main();
    if (db.isReadOnlyMarked())
        return completeSchema();
    return runAsOneChange(completeSchema);
}

void deleteFlagFile() {
    const QString flag = paGetTempDataFilesPath() + QString::fromLatin1(paAppExceptionFlagFName);
    if (fiFileExists(flag))
        fiDeleteFile(flag);
}

}  // namespace

bool OpenAnalTables() {
    for (const char* name : {"imTbl", "prTbl1", "People", "Keywords", "Agents", "mtTbl"}) {
        DbRow row;
        if (!tbOpenTable(dbObj().main(), row, QString::fromLatin1(name)))
            return false;
    }
    return true;
}

bool drCheckTablesAndReopen() {
    bool ok = mainOnDatabasePF() && runCompletion();
    if (ok && OpenAnalTables())
        TablesAndIndexesChecked = true;
    viBusyOffAll();
    return ok;
}

bool drCheckFieldsAndIndexes() {
    viPleaseWait(QStringLiteral("Checking fields and indexes"));
    return drCheckTablesAndReopen();
}

bool drRunDoctor() {
    bool ok = mainOnDatabasePF() && runRepair(structuralPart) && reportRemainingDamage();
    if (ok && OpenAnalTables())
        TablesAndIndexesChecked = true;
    viBusyOffAll();
    deleteFlagFile();
    return ok;
}

// After a run that the user stopped: once committed, the count of the
// records checked is told (a run rolled back told its own failure).
void reportStoppedRun(bool committed) {
    const StoppedRun run = g_stoppedRun;
    g_stoppedRun = {};
    if (!run.stopped || !committed)
        return;
    viInfo(QStringLiteral("The Database Doctor was stopped: %1 of %2 records were checked.")
               .arg(run.checked)
               .arg(run.total));
}

bool drFixCalcFields() {
    const bool committed = dbObj().MainConnectionIsActive() && runAsOneChange(recomputeRows);
    // A stopped run ends with the check of the file.
    const bool ok = committed && (!g_stoppedRun.stopped || reportRemainingDamage());
    reportStoppedRun(committed);
    dbServices().reloadPropList();
    return ok;
}

bool drAskRunDoctor() {
    if (!viYesNoNoBeep(QStringLiteral("Run the database doctor to fix tables and indexes")))
        return false;
    const bool committed = mainOnDatabasePF() && runRepair([] { return structuralPart() && recomputeRows(); });
    const bool ok = committed && reportRemainingDamage();
    if (ok && OpenAnalTables())
        TablesAndIndexesChecked = true;
    viBusyOffAll();
    reportStoppedRun(committed);
    deleteFlagFile();
    dbServices().reloadPropList();
    return ok;
}

namespace {
const ResetRegistration kResets{"TablesAndIndexesChecked", [] { TablesAndIndexesChecked = false; }};
}  // namespace
