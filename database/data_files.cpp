/*
 * Exports chosen properties to a data file of their own and imports properties from such a file,
 * the sample files included. Both directions work on a randomly named temporary file opened on the
 * shared second connection, while the open database stays on the main one. An export fills a copy
 * of the blank database, checks it and only then copies it to the destination. An import copies
 * the source, checks and upgrades that copy, settles duplicate addresses with the user, and then
 * writes to the main database in one transaction. Guards on the stack close the connection and
 * remove the temporary file on every way out.
 */
#include "database/data_files.h"

#include "model/engine_messages.h"

#include "common/cmdline.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/path_texts.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "database/blank_db.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/keywords_people.h"
#include "database/prop_columns.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/sample_import.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "database/upgrade.h"
#include "model/analysis_bundles.h"
#include "model/property.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUuid>

#include <optional>
#include <sqlite3.h>

namespace {

const QString kExt = QStringLiteral("qadb");

// The app's hooks, reached through dataFileServices(). They may be unset, so each is tested before
// it is called.
DataFileServices g_services;
const ResetRegistration kResets{"dataFileServices", [] { g_services = DataFileServices{}; }, ResetStage::Services};

// A file name of its own in a folder: "<stem>-<random>.qadb".
QString uniquePF(const QString& folder, const QString& stem) {
    // Nothing is put between folder and stem, so the folder must end with a separator. Id128 gives
    // 32 hex digits without dashes or braces, which keeps files of the same stem apart.
    return folder + stem + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('.') + kExt;
}

// Removes the file when the scope ends, whatever happened.
struct RemoveOnExit {
    QString pf;
    ~RemoveOnExit() {
        if (!pf.isEmpty() && QFileInfo::exists(pf))
            QFile::remove(pf);
    }
};

// Closes the connection when the scope ends.
struct CloseOnExit {
    SqliteDb& db;
    ~CloseOnExit() { dbCloseConnection(db); }
};

// The empty text stands for id 0 and for an id without a row alike, and the callers treat both as
// having no name. Table and column names cannot be bound as parameters, so they are quoted into
// the text; the id is bound.
QString nameOfId(SqliteDb& db, const QString& table, const QString& idCol, const QString& nameCol, qint64 id) {
    if (id == 0)
        return {};
    SqlStatement st(db, SqlText(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                    .arg(sqlQuoteIdent(nameCol), sqlQuoteIdent(table), sqlQuoteIdent(idCol)),
                                {SqlValue(id)}));
    return st.next() ? sqlToText(st.fieldValue(0)) : QString();
}

bool rowExists(SqliteDb& db, qint64 pr1ID) {
    SqlStatement st(db, SqlText(QStringLiteral("SELECT 1 FROM prTbl1 WHERE pr1ID = ?"), {SqlValue(pr1ID)}));
    return st.next();
}

// --- export -----------------------------------------------------------------

// One property with its loans, pictures and keyword row into the export database.
bool copyPropertyOut(TAllObj& ao, SqliteDb& main, SqliteDb& out, qint64 pr1ID, QSet<qint64>& keywordsCopied) {
    TProperty& prop = *ao.Prop;
    if (!GetPropFromDB(prop, main, pr1ID))
        return false;
    // No person goes into the export file, so the id is cleared before the property is stored. The
    // keyword id stays, because its row is copied below under the same id.
    prop.DR.cfPersonID = 0;
    const qint64 keywordID = prop.DR.cfKeywordID;
    qint64 newID = 0;
    // The new row gets an id of its own in the export database. Loans and pictures are therefore
    // looked up under pr1ID in main and stored under newID, which is why the property has to be
    // added first.
    if (!AddNewPropToDB(ao, out, newID) || !AddMortgagesToDbByPropID(main, pr1ID, out, newID, prop.DR.cfAnalType) ||
        !AddImagesToDbByPropID(main, out, pr1ID, newID))
        return false;
    // Properties can share a keyword; the set makes its row go out once.
    if (keywordID == 0 || keywordsCopied.contains(keywordID))
        return true;
    const QString keyword =
        nameOfId(main, QStringLiteral("Keywords"), QStringLiteral("kyID"), QStringLiteral("kyKeyword"), keywordID);
    // A keyword id without a text does not fail the export. When such a file is imported, mapName
    // finds no name for the id and gives 0.
    if (keyword.isEmpty())
        return true;
    keywordsCopied.insert(keywordID);
    // The id is written explicitly so that it matches the keyword id of the exported property, and
    // a row already there under that id is replaced.
    return out.exec(SqlText(QStringLiteral("INSERT OR REPLACE INTO Keywords (kyID, kyKeyword) VALUES (?, ?)"),
                            {SqlValue(keywordID), SqlValue(keyword)}));
}

// The export database filled on the second connection; the reason of a failure.
std::optional<QString> fillExportDB(const QList<qint64>& pr1IDs, const QString& exportPF) {
    // This is the same second connection that the import uses, so the two cannot run inside each
    // other.
    SqliteDb& out = dbObj().temp();
    if (!dbOpenConnection(out, dbObj().DataProviderName, exportPF))
        return QStringLiteral("the export database could not be opened");
    CloseOnExit closer{out};
    SqliteDb& main = dbObj().main();
    PropGlobalsGuard guard;
    TProperty prop;
    TAllObj ao{&prop, nullptr, nullptr, nullptr, nullptr, nullptr};
    QSet<qint64> keywordsCopied;
    QString failedAddress;
    // All properties go through one transaction body; the first that cannot be copied ends it and
    // the export as a whole fails.
    const bool ok = dbRunInTransaction(out, [&] {
        for (int i = 0; i < pr1IDs.size(); ++i) {
            // An id whose row is gone from the main database is passed over and does not count as
            // a failure.
            if (!rowExists(main, pr1IDs[i]))
                continue;
            viPleaseWait(QStringLiteral("Copying property %1").arg(i + 1));
            if (!copyPropertyOut(ao, main, out, pr1IDs[i], keywordsCopied)) {
                failedAddress = prop.DR.cfAddress;
                return false;
            }
        }
        return true;
    });
    if (ok)
        return std::nullopt;
    // Copying reads from main and writes to out, so either can hold the cause; the export side is
    // asked first.
    const QString dbError = out.lastError().isEmpty() ? main.lastError() : out.lastError();
    return QStringLiteral("the property \"%1\" could not be copied (%2)").arg(failedAddress, dbError);
}

// --- import -----------------------------------------------------------------

QString importErrorText(const QString& reason) {
    return QStringLiteral("Error importing properties: ") + reason +
           QStringLiteral(";;You must try importing the properties again.");
}

struct PlannedRow {
    // The id in the imported copy, which means nothing in the main database.
    qint64 pr1ID = 0;
    QString address;
    TImportChoice choice = TImportChoice::Import;
};

// The first stored value of the copy's properties and loans that a read
// cannot take whole: "the property \"<address>\": <column> holds ...", or an
// empty text.
QString storedValueProblem(SqliteDb& copy, const QSet<QString>& tables) {
    // Filled while the properties are checked, so that a problem found in a loan can be told with
    // the address of its property.
    QHash<qint64, QString> addresses;
    {
        // SELECT * names no columns, so the statement can also be prepared on a table that lacks
        // some of today's columns.
        SqlStatement st(copy, SqlText(QStringLiteral("SELECT * FROM prTbl1 ORDER BY pr1ID")));
        while (st.next()) {
            const qint64 id = sqlToInt64(st.value(QStringLiteral("pr1ID")));
            const QString address = sqlToText(st.value(QStringLiteral("Address")));
            addresses.insert(id, address);
            const QString problem = dbStoredValueProblem(PropColumnMap(), st);
            if (!problem.isEmpty())
                return QStringLiteral("the property \"%1\": %2").arg(address, problem);
        }
        if (st.failed())
            return QStringLiteral("its properties could not be read (%1)").arg(copy.lastError());
    }
    // The set holds lower-case names, so the lookup has to be lower case too.
    if (!tables.contains(QStringLiteral("mttbl")))
        return QString();
    SqlStatement st(copy, SqlText(QStringLiteral("SELECT * FROM mtTbl")));
    if (!st.isPrepared())
        return QString();  // loans of a layout of their own: the upgrade deals with them
    while (st.next()) {
        const QString problem = dbStoredValueProblem(MtgColumnMap(), st);
        if (!problem.isEmpty())
            return QStringLiteral("the property \"%1\": %2")
                .arg(addresses.value(sqlToInt64(st.value(QStringLiteral("prTbl1ID")))), problem);
    }
    if (st.failed())
        return QStringLiteral("its loans could not be read (%1)").arg(copy.lastError());
    return QString();
}

}  // namespace

// Offers the import's value check for any open database. A database without the property table
// gives the empty text, the same as one without a problem.
QString DataFileStoredValueProblem(SqliteDb& db) {
    StringList tables;
    sqGetTableNames(db, tables);
    QSet<QString> names;
    for (int i = 0; i < tables.count(); ++i)
        names.insert(tables[i].toLower());
    if (!names.contains(QStringLiteral("prtbl1")))
        return QString();
    return storedValueProblem(db, names);
}

namespace {

// The copy opened on the second connection and made fit: a program data file,
// intact, not newer than the program, its structure completed and its data
// upgraded. False after the message that tells why.
bool openAndCheckCopy(SqliteDb& copy, const QString& copyPF, const QString& sourcePF) {
    const QString quoted = QLatin1Char('"') + sourcePF + QLatin1Char('"');
    auto damaged = [&](const QString& detail) { return quoted + QStringLiteral(" is damaged (%1).").arg(detail); };
    // This and refuseNotOurs show their message and return false, so a check can end the function
    // with a single return.
    auto refuse = [&](const QString& reason) {
        viInfo(importErrorText(reason));
        return false;
    };
    // A file that is no data file of the program: the message says what it
    // is; importing it again would not help.
    auto refuseNotOurs = [&](const QString& whatItIs) {
        viInfo(QStringLiteral("Error importing properties: ") + quoted +
               QStringLiteral(" is not a Quorvane Analyzer data file: %1.;;Choose a data file that Quorvane Analyzer "
                              "exported.")
                   .arg(whatItIs));
        return false;
    };
    const QString noDatabase = QStringLiteral("it is no database");
    // The mask reduces an extended SQLite code to its primary one: 522 & 0xff is 10. This way each
    // variant of SQLITE_NOTADB is recognised.
    if (!copy.open(copyPF, DbOpenMode::OpenExisting))
        return (copy.lastErrorCode() & 0xff) == SQLITE_NOTADB ? refuseNotOurs(noDatabase)
                                                              : refuse(damaged(copy.lastError()));
    // SQLite can open a file without reading its contents, so a file that is no database may show
    // itself only at this first real read. The code is therefore tested here again.
    const QStringList damage = dbDamageLines(copy, false, 3);
    if (!damage.isEmpty())
        return (copy.lastErrorCode() & 0xff) == SQLITE_NOTADB ? refuseNotOurs(noDatabase)
                                                              : refuse(damaged(damage.join(QStringLiteral("; "))));
    StringList tables;
    sqGetTableNames(copy, tables);
    QSet<QString> names;
    for (int i = 0; i < tables.count(); ++i)
        names.insert(tables[i].toLower());
    // The first table holds the properties, the second the data version read below; without either
    // the file cannot be imported.
    if (!names.contains(QStringLiteral("prtbl1")) || !names.contains(QStringLiteral("fixed")))
        return refuseNotOurs(QStringLiteral("it is a database without the program's property tables"));
    // Code of the file's own would run on the copy's upgrade.
    const QStringList foreign = dbForeignSchemaObjects(copy);
    // This has to come before the table completion and the upgrade, which write to the copy and
    // could set such objects off.
    if (!foreign.isEmpty())
        return refuse(quoted + QStringLiteral(" holds what no Quorvane Analyzer data file has: %1.")
                                   .arg(foreign.join(QStringLiteral(", "))));

    int pgmVerInt = 0;
    int dataVerInt = 0;
    QString dataVerStr;
    {
        // The block ends the statement before the tables are completed and upgraded further down.
        SqlStatement st(copy, SqlText(QStringLiteral("SELECT DataVersion FROM Fixed")));
        if (st.next())
            dataVerStr = sqlToText(st.fieldValue(0)).trimmed();
    }
    pgmVerInt = paGetPgmVerInt();
    dataVerInt = dbVersionStrToInt(dataVerStr);
    // The hook first hears the version found in the file; after a successful upgrade it is called
    // again with the program's version for both.
    if (g_services.versionsOfImport)
        g_services.versionsOfImport(pgmVerInt, dataVerInt);
    if (pgmVerInt < dataVerInt) {
        // Data newer than the program is not imported whatever the answer is; the first button
        // also calls the halt hook when one is set.
        const int answer =
            DialogMac(QStringLiteral("Data Version Error"),
                      QStringLiteral("The Program Version (%1) you are using;is less than the Data Version (%2) you "
                                     "importing;;.You must download %3 V %2 or higher.")
                          .arg(PgmRec.PgmVersion, dataVerStr, PgmRec.PgmName),
                      mtWarning,
                      {QStringLiteral("Halt program and download a program update"),
                       QStringLiteral("Skip importing the property")},
                      0, viNotBeep);
        if (answer == 1 && g_services.haltForUpdate)
            g_services.haltForUpdate();
        return false;
    }
    // Every value is taken whole or the file is refused, before anything of
    // it is read as a property.
    if (const QString problem = storedValueProblem(copy, names); !problem.isEmpty())
        return refuse(quoted + QStringLiteral(" cannot be imported: ") + problem + QLatin1Char('.'));
    // The steps below can change the shared Fxd() record while they work on the copy. It belongs
    // to the open database, so every way out from here has to put the saved one back first.
    const TFxd savedFxd = Fxd();
    if (!dbCheckTablesAndIndexes(copy)) {
        Fxd() = savedFxd;
        return refuse(damaged(QStringLiteral("its tables could not be completed: ") + copy.lastError()));
    }
    const TUpgradeResult upgraded = UpdateDataToPgmVersion(copy, dataVerInt, dataVerStr, false);
    // Restored before the result is looked at, so that the refusals below leave the record as it
    // was too.
    Fxd() = savedFxd;
    if (upgraded.tooOld)
        return refuse(quoted +
                      QStringLiteral(" holds data of version %1, which this program no longer reads.").arg(dataVerStr));
    if (!upgraded.ok)
        return refuse(damaged(upgraded.error));
    if (g_services.versionsOfImport)
        g_services.versionsOfImport(pgmVerInt, pgmVerInt);
    return true;
}

struct ImportOptions {
    QStringList deleteFirst;  // addresses whose main properties go before the import
};

// The rows of the copy in row order with what to do with each.
QList<PlannedRow> planImport(SqliteDb& copy, SqliteDb& main, const ImportOptions& options) {
    // Addresses are compared in upper case here and in the map below, so a difference in case does
    // not make a second address.
    QSet<QString> deleted;
    for (const QString& a : options.deleteFirst)
        deleted.insert(a.toUpper());
    QList<PlannedRow> plan;
    {
        // The rows are collected first and the statement ends with the block, so it is not open
        // while the user answers the questions.
        SqlStatement st(copy, SqlText(QStringLiteral("SELECT pr1ID, Address FROM prTbl1 ORDER BY pr1ID")));
        while (st.next())
            plan.push_back({sqlToInt64(st.fieldValue(0)), sqlToText(st.fieldValue(1)), TImportChoice::Import});
    }
    // One question an address: the later copies of the file follow its answer.
    QHash<QString, TImportChoice> decided;
    for (PlannedRow& row : plan) {
        const QString key = row.address.toUpper();
        // These addresses are cleared from the main database before the first row is added, so
        // there is no duplicate to ask about.
        if (deleted.contains(key)) {
            row.choice = TImportChoice::Import;
        } else if (const auto it = decided.constFind(key); it != decided.constEnd()) {
            // Example: the file has "Four-plex" three times and the main database once. After the
            // answer Replace the first row deletes the old copy and the other two are plain
            // imports; a second Replace would delete the row just added. After Skip all three are
            // left out.
            row.choice = *it == TImportChoice::Skip ? TImportChoice::Skip : TImportChoice::Import;
        } else {
            // The count is taken from the main database as it stands before the import, so rows
            // the import will add do not raise it.
            row.choice = AskDuplicateAddress(row.address, int(Pr1IDsForAddress(main, row.address).size()));
            decided.insert(key, row.choice);
        }
    }
    return plan;
}

// The id in main of the name that an id of the copy has; added when main lacks
// it. 0 when the copy has no row of that id. False when the add failed.
bool mapName(SqliteDb& copy, const QString& table, const QString& idCol, const QString& nameCol, qint64 copyID,
             bool keyword, qint64& mainID) {
    // The same keyword or person can have different ids in the two databases, so the match goes by
    // name. 0 is the id for none.
    mainID = 0;
    const QString name = nameOfId(copy, table, idCol, nameCol, copyID);
    if (name.isEmpty())
        return true;
    mainID = keyword ? GetKyIDFromKeyword(name) : GetPeIDFromPerson(name);
    if (mainID != 0)
        return true;
    return keyword ? AddKeyword(name, mainID) : AddPerson(name, mainID);
}

bool importRow(TAllObj& ao, SqliteDb& copy, SqliteDb& main, const PlannedRow& row, QString& error) {
    TProperty& prop = *ao.Prop;
    // Takes the reason from the main connection, so it suits the steps that write there; a failed
    // read from the copy builds its own text below.
    auto fail = [&](const QString& what) {
        error = QStringLiteral("the property \"%1\" %2 (%3).").arg(row.address, what, main.lastError());
        return false;
    };
    // Deletes all main properties at the address, not just one. It runs inside importFromDbPF's
    // transaction, together with the adding that follows.
    if (row.choice == TImportChoice::Replace && !DeletePropsWithAddress(main, row.address))
        return fail(QStringLiteral("could not be replaced"));
    if (!GetPropFromDB(prop, copy, row.pr1ID)) {
        error = QStringLiteral("the property \"%1\" could not be read (%2).").arg(row.address, copy.lastError());
        return false;
    }
    qint64 personID = 0;
    qint64 keywordID = 0;
    if (!mapName(copy, QStringLiteral("People"), QStringLiteral("peID"), QStringLiteral("peName"), prop.DR.cfPersonID,
                 false, personID))
        return fail(QStringLiteral("could not get its person"));
    if (!mapName(copy, QStringLiteral("Keywords"), QStringLiteral("kyID"), QStringLiteral("kyKeyword"),
                 prop.DR.cfKeywordID, true, keywordID))
        return fail(QStringLiteral("could not get its keyword"));
    // The loaded property still carries the copy's ids; they have to be exchanged before
    // AddNewPropToDB stores it.
    prop.DR.cfPersonID = personID;
    prop.DR.cfKeywordID = keywordID;
    qint64 newID = 0;
    if (!AddNewPropToDB(ao, main, newID))
        return fail(QStringLiteral("could not be added"));
    // The loans come from the property already loaded in memory, while the pictures are copied
    // between the databases and so need both the old and the new id.
    if (!AddBothLoansToDB(prop, main, newID))
        return fail(QStringLiteral("could not get its loans"));
    if (!AddImagesToDbByPropID(copy, main, row.pr1ID, newID))
        return fail(QStringLiteral("could not get its pictures"));
    return true;
}

bool importFromDbPF(const QString& sourcePF, const ImportOptions& options) {
    // The wait notice stays up until it is switched off, so each return below does that, and
    // before any message is shown.
    viPleaseWait(QStringLiteral("Preparing to import properties"));
    SqliteDb& main = dbObj().main();
    // Checked before the file is copied and the user is asked anything, since the import could not
    // be written anyway.
    if (!main.isOpen() || main.isReadOnlyMarked()) {
        viPleaseWaitOff();
        viInfo(importErrorText(QStringLiteral("the database is not open for changes.")));
        return false;
    }
    const QString tempFolder = paGetTempDataFilesPath();
    if (!paCreateDir(tempFolder)) {
        viPleaseWaitOff();
        return false;
    }
    // The checks complete and upgrade the data file in place, so they get a copy and the user's
    // file is not changed. Declared before the connection's guard on purpose: destructors run in
    // reverse, so the connection closes first and the file is removed after it.
    RemoveOnExit removeCopy{uniquePF(tempFolder, QStringLiteral("Import"))};
    QString copyError;
    if (!fiCopyPF(sourcePF, removeCopy.pf, &copyError)) {
        viPleaseWaitOff();
        viInfo(importErrorText(QStringLiteral("\"%1\" could not be copied (%2).").arg(sourcePF, copyError)));
        return false;
    }
    SqliteDb& copy = dbObj().temp();
    CloseOnExit closer{copy};
    PropGlobalsGuard guard;
    viPleaseWait(QStringLiteral("Checking Data"));
    if (!openAndCheckCopy(copy, removeCopy.pf, sourcePF)) {
        viPleaseWaitOff();
        return false;
    }
    // The questions are all answered here, before the transaction starts, so it does not stay open
    // while a dialog waits.
    const QList<PlannedRow> plan = planImport(copy, main, options);
    // A notice met by every property (a type still under construction) is
    // told once for the whole import.
    const CalcMessageScope once;
    TProperty prop;
    TAllObj ao{&prop, nullptr, nullptr, nullptr, nullptr, nullptr};
    QString error;
    // Deletions and additions share one transaction body; a false from any step ends it, and the
    // remaining rows are not tried.
    const bool ok = dbRunInTransaction(main, [&] {
        // Every listed address is cleared, whether or not the file has a property for it.
        for (const QString& address : options.deleteFirst)
            if (!DeletePropsWithAddress(main, address)) {
                error =
                    QStringLiteral("the property \"%1\" could not be replaced (%2).").arg(address, main.lastError());
                return false;
            }
        for (const PlannedRow& row : plan) {
            if (row.choice == TImportChoice::Skip)
                continue;
            viPleaseWait(QStringLiteral("Importing ") + row.address);
            if (!importRow(ao, copy, main, row, error))
                return false;
        }
        return true;
    });
    viPleaseWaitOff();
    if (!ok) {
        // The text is empty when no step of the body reported a failure, as when the transaction
        // itself could not be finished; the connection's own error is shown then.
        viInfo(importErrorText(error.isEmpty() ? main.lastError() : error));
        return false;
    }
    return true;
}

// Counts properties, not addresses: two copies at one address add two.
int countAt(SqliteDb& main, const QStringList& addresses) {
    int n = 0;
    for (const QString& a : addresses)
        n += int(Pr1IDsForAddress(main, a).size());
    return n;
}

// The file's base name picks the current list: "SampleProperties.qadb" gives the sample addresses,
// and the comparison is case-sensitive. The old addresses are added for any name, so an import
// also replaces samples stored under those.
QStringList sampleAddressesOf(const QString& samplePF) {
    const QString name = QFileInfo(samplePF).completeBaseName();
    QStringList list;
    if (name == QLatin1String("SampleProperties"))
        list = SamplePropAddresses();
    else if (name == QLatin1String("PresProperties"))
        list = PresPropAddresses();
    return list + OldSamplePropAddresses();
}

}  // namespace

DataFileServices& dataFileServices() { return g_services; }

// --- export -------------------------------------------------------------------

bool ConfirmExport(int n) {
    const QString caption = QStringLiteral("Export Properties");
    if (n <= 0) {
        viInfo(QStringLiteral("There are no properties to export."));
        return false;
    }
    const QString text = QStringLiteral("This function allows you to export;highlighted properties to a \".%1\" "
                                        "file,;that can be imported into Quorvane Analyzer;for Windows, Mac, iPad, and "
                                        "Android devices.")
                             .arg(kExt);
    const QString help = QStringLiteral("Help");
    if (n == 1) {
        // The answer is the button's position. This dialog has four buttons with help as the
        // fourth, the one for several properties has three with help as the third, so a button
        // added or moved changes the numbers tested here.
        int answer = 0;
        // Help shows the topic and asks again.
        while ((answer = viAskDlg(caption, text,
                                  {QStringLiteral("Export the highlighted property to a \".%1\" file").arg(kExt),
                                   QStringLiteral("Export more than one property to a file"), QStringLiteral("&Cancel"),
                                   help},
                                  3, viBeep)) == 4)
            ShowHelpNum(DataFilesHelpTopic);
        // The second button only explains how to highlight more properties; the export does not go
        // on, and the user starts it again afterwards.
        if (answer == 2)
            viInfoNoBeep(QStringLiteral(
                "To highlight more than one property:;;1. Close this screen and return to properties.;2. Hold down "
                "Shift key to select a range of properties.;3. Hold down Ctrl key to select individual properties.;4. "
                "Left-click the mouse on the properties you wish to send.;5. Click the File menu to return to this "
                "screen."));
        return answer == 1;
    }
    int answer = 0;
    while ((answer = viAskDlg(caption, text,
                              {QStringLiteral("Export %1 properties to a \".%2\" file").arg(n).arg(kExt),
                               QStringLiteral("&Cancel"), help},
                              2, viBeep)) == 3)
        ShowHelpNum(DataFilesHelpTopic);
    // Only the first button confirms; help does not leave the loop, and any other answer is a no.
    return answer == 1;
}

// Shows the error itself, so a caller only has to stop on false.
bool ExportTemplateExists() {
    const QString tpl = paGetBlankDbPF();
    if (fiFileExists(tpl))
        return true;
    viErrorMsg(QLatin1Char('"') + tpl + QStringLiteral("\" does not exist"));
    return false;
}

// Builds the export in a temporary file, so a failure while it is filled or checked leaves an
// existing file at destPF as it was. Every failure goes through one message with the destination
// and the reason.
bool ExportPropIDsToFile(const QList<qint64>& pr1IDs, const QString& destPF) {
    auto failed = [&](const QString& reason) {
        viInfo(QStringLiteral("The properties could not be exported to file;\"%1\".;;%2").arg(destPF, reason));
        return false;
    };
    if (pr1IDs.isEmpty())
        return failed(QStringLiteral("No property was chosen."));
    const QString folder = paGetTempDatabasesPath();
    if (!paCreateDir(folder))
        return failed(QStringLiteral("The folder \"%1\" could not be made.").arg(folder));
    RemoveOnExit exportFile{uniquePF(folder, QStringLiteral("Export"))};
    viPleaseWait(QStringLiteral("Opening tables"));
    if (!CopyBlankDbTo(exportFile.pf)) {
        viPleaseWaitOff();
        return failed(QStringLiteral("The blank database could not be copied."));
    }
    // fillExportDB has closed its connection by the time it returns, so the check and the copy
    // below work on a finished file. The first problem stands, and the later steps are skipped
    // once there is one.
    std::optional<QString> problem = fillExportDB(pr1IDs, exportFile.pf);
    if (!problem)
        problem = dbCheckDatabaseFile(exportFile.pf);
    QString copyError;
    if (!problem && !fiCopyPF(exportFile.pf, destPF, &copyError))
        problem = copyError.isEmpty() ? QStringLiteral("the file could not be written") : copyError;
    // Off before failed() can show its message.
    viPleaseWaitOff();
    return problem ? failed(*problem) : true;
}

QString ExportDoneText(int n, const QString& destPF) {
    // One property gives "The property has been exported", three give "The properties have been
    // exported".
    return QStringLiteral("The %1 been exported to file;\"%2\"")
        .arg(n == 1 ? QStringLiteral("property has") : QStringLiteral("properties have"), destPF);
}

// --- import -------------------------------------------------------------------

TImportChoice AskDuplicateAddress(const QString& address, int mainCount) {
    // An address the main database does not have needs no question.
    if (mainCount <= 0)
        return TImportChoice::Import;
    const QString caption = QStringLiteral("Duplicate Address");
    const QString skip = QStringLiteral("Do not import \"%1\"").arg(address);
    int answer = 0;
    if (mainCount == 1)
        answer =
            DialogMac(caption, QStringLiteral("The property address \"%1\";is already in your database.").arg(address),
                      mtConfirmation, {QStringLiteral("Replace \"%1\" with the imported property").arg(address), skip},
                      0, viBeep);
    else
        answer = DialogMac(
            caption,
            QStringLiteral("%1 copies of the property address \"%2\";are already in your database.")
                .arg(mainCount)
                .arg(address),
            mtConfirmation,
            {QStringLiteral("Replace all copies of \"%1\" with the imported property").arg(address), skip}, 0, viBeep);
    // Any answer but the first button counts as Skip, so nothing is replaced without an explicit
    // choice.
    return answer == 1 ? TImportChoice::Replace : TImportChoice::Skip;
}

// Clears no address beforehand, so each address already in the main database is asked about.
bool ImportPropertiesFromDbPF(const QString& sourcePF) { return importFromDbPF(sourcePF, ImportOptions{}); }

// --- samples ------------------------------------------------------------------

const QStringList& SamplePropAddresses() {
    // These texts decide which properties a sample import counts and deletes, so they have to
    // match the addresses in the sample file. The list is built once and the returned reference
    // stays valid.
    static const QStringList list{"100 Aspen (Single-family)",
                                  "150 Aspen (Cash Purchase)",
                                  "200 Birch (Multi-family)",
                                  "300 Canyon Rd (Commercial)",
                                  "400 Ridge Way (Discounted Purchase)",
                                  "500 Ranch Circle (Fix/Flip)",
                                  "550 Main Street (Quick)",
                                  "600 Lakeview (Portfolio)",
                                  "650 Lakeview (Cash Purchase)"};
    return list;
}

const QStringList& PresPropAddresses() {
    static const QStringList list{"Single-family", "Four-plex", "Ten-unit", "Comparison"};
    return list;
}

const QStringList& OldSamplePropAddresses() {
    // Added to the list of every sample file by sampleAddressesOf, so samples under these
    // addresses are counted and deleted as well.
    static const QStringList list{"100 Aspen Dr (Single-family)", "150 Aspen Dr (100% Down)",
                                  "200 Birch St (Multi-family)", "600 Lake Ave (Portfolio)",
                                  "650 Lake (Portfolio 100% Down)"};
    return list;
}

int CountPropsAtSampleAddresses(const QString& samplePF) {
    // The same count that ImportSampleDataFile puts in its question, for a caller that asks the
    // user itself and then passes consentGiven.
    return countAt(dbObj().main(), sampleAddressesOf(samplePF));
}

bool ImportSampleDataFile(const QString& samplePF, bool consentGiven) {
    if (syParamExists(QStringLiteral("ShowImportPF")))
        viInfoNoBeep(QStringLiteral("Import SourceDbPF = ") + samplePF);
    if (!fiFileExists(samplePF)) {
        viInfo(QStringLiteral("cfImport, Sample Props File \"%1\" does not exist").arg(samplePF));
        return false;
    }
    const QStringList addresses = sampleAddressesOf(samplePF);
    const int present = countAt(dbObj().main(), addresses);
    // The question comes only when something would be replaced and no consent was passed in; any
    // answer but the first stops before anything is changed.
    if (present > 0 && !consentGiven &&
        DialogMac(QStringLiteral("Import Sample Properties"),
                  QStringLiteral("Importing the sample properties replaces %1 properties;at the sample addresses in "
                                 "your database.")
                      .arg(present),
                  mtConfirmation, {QStringLiteral("Replace them"), QStringLiteral("&Cancel")}, 2, viBeep) != 1)
        return false;
    ImportOptions options;
    // With the addresses cleared first, planImport asks nothing about them. A property in the file
    // at another address is still asked about when the main database has it.
    options.deleteFirst = addresses;
    return importFromDbPF(samplePF, options);
}
