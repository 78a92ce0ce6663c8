/*
 * Finds, adds, copies, updates and deletes properties in prTbl1, together with the mtTbl and imTbl
 * rows that point at them through prTbl1ID. Address searches share one condition,
 * addressCondition. The update and picture-copy routines first list the matching keys with it and
 * then handle one key after the other. Copies read the source rows completely into memory before
 * the first write. Deletes take the child rows first, because those are found through the prTbl1
 * rows. Changes over several rows run in a transaction, so a false from any step must reach the
 * transaction's caller.
 */
#include "database/prop_rows.h"

#include "common/messages.h"
#include "common/services.h"
#include "common/text/text_prims.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/sql_builders.h"
#include "database/write_failure.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/mortgage_amounts.h"
#include "model/property_enums.h"

#include <exception>
#include <functional>
#include <vector>

namespace {

const QString kPrTbl1 = QStringLiteral("prTbl1");
const QString kMtTbl = QStringLiteral("mtTbl");
const QString kImTbl = QStringLiteral("imTbl");

// The address as a post stores it, so that a typed address finds the rows it
// was saved in.
// The comparison ignores case whatever collation the file's column carries
// (a file written by an older version, an imported data file).
SqlText addressCondition(const QString& address) {
    // The typed text goes through the same conversion as a post, because comparing the raw text
    // could miss a row whose address was changed on saving.
    const QString stored = dbStoredTextForm(address);
    SqlText eq(QStringLiteral(" Address = ? COLLATE NOCASE "), {SqlValue(stored)});
    // In SQL a comparison with NULL is not true, so equality alone would miss rows that have no
    // address at all. Only a blank search text needs the extra test.
    if (!stBlank(stored))
        return eq;
    // The brackets hold the OR together when a caller appends more. With " AND pr1ID <> 5" after
    // an unbracketed condition, the key test would bind to the NULL part only, and row 5 could
    // still match by its blank text. There is still one placeholder, so eq.values fits unchanged.
    return SqlText(QStringLiteral(" (") + eq.text + QStringLiteral(" or Address IS NULL ) "), eq.values);
}

bool tableExistsOn(SqliteDb& db, const QString& table) {
    SqlStatement q(db, SqlText(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                              "COLLATE NOCASE"),
                               {SqlValue(table)}));
    return q.next();
}

// While it lives, the messages of the routines it calls are held back, so
// that a change over several rows reports its failure once.
class HeldMessages {
public:
    // The messages are dropped, not queued for later. A question is answered with its cancel
    // button, so cancelButton 2 returns 2, while a message without one (0) returns 1.
    HeldMessages() : m_saved(commonServices().messages.show) {
        commonServices().messages.show = [](const MessageRequest& r) { return r.cancelButton > 0 ? r.cancelButton : 1; };
    }
    // Runs on an exception too, so the program's message handler cannot stay replaced.
    ~HeldMessages() { commonServices().messages.show = m_saved; }
    // A copy would put the saved handler back a second time, at the end of its own life, so
    // copying is ruled out.
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

private:
    std::function<int(const MessageRequest&)> m_saved;
};

// Runs work in one transaction with the messages of its steps held back; a
// failure (or an exception) rolls everything back and shows one
// "Exception: <routine>".
bool runAllOrNone(SqliteDb& db, const QString& routine, const std::function<bool()>& work) {
    if (db.isReadOnlyMarked())
        return false;
    bool ok = false;
    {
        // The inner block ends the holding before the result is reported. Without it the single
        // message below would be swallowed as well.
        HeldMessages held;
        // An error code left by earlier work on this connection would otherwise pick the wrong
        // message below.
        db.clearError();
        try {
            ok = dbRunInTransaction(db, work);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    // A refusal of the file system or another program is told in words.
    if (!ok && db.lastErrorCode() != 0 && dbWriteFailureOf(db.lastErrorCode()) != DbWriteFailure::Other)
        viErrorMsg(dbWriteFailureText(db, false));
    else if (!ok)
        viExceptionMsg(routine);
    return ok;
}

// Deletes the loan and picture rows of the properties that a condition on
// prTbl1 selects; inside the caller's transaction. A failing statement is told
// once, with the file and the reason.
bool deleteChildRowsWhere(SqliteDb& db, const SqlText& prCondition) {
    // The condition is wrapped as a subquery, so any condition on prTbl1 works for both child
    // tables. For key 7 the statement ends in "WHERE prTbl1ID IN (SELECT pr1ID FROM prTbl1 WHERE
    // pr1ID = ?)" with 7 bound.
    const SqlText keys = SqlText(QStringLiteral(" IN (SELECT pr1ID FROM prTbl1 WHERE ")) + prCondition +
                         SqlText(QStringLiteral(")"));
    for (const QString& child : {kMtTbl, kImTbl}) {
        // A file without the loan or picture table has no such rows to delete, so the table is
        // passed over and the delete goes on.
        if (!tableExistsOn(db, child))
            continue;
        if (!db.exec(SqlText(QStringLiteral("DELETE FROM ") + sqlQuoteIdent(child) + QStringLiteral(" WHERE prTbl1ID")) +
                     keys)) {
            viErrorMsg(dbWriteFailureText(db, false));
            return false;
        }
    }
    return true;
}

// The rows that the condition selects, with their loans and pictures.
bool deleteRowsWhere(SqliteDb& db, const SqlText& prCondition) {
    // Child rows must go first. Once the prTbl1 rows are deleted, the subquery selects no keys and
    // the loans and pictures would stay behind.
    if (!deleteChildRowsWhere(db, prCondition))
        return false;
    if (!db.exec(SqlText(QStringLiteral("DELETE FROM prTbl1 WHERE ")) + prCondition)) {
        viErrorMsg(dbWriteFailureText(db, false));
        return false;
    }
    return true;
}

SqlText keyCondition(qint64 pr1ID) { return SqlText(QStringLiteral("pr1ID = ?"), {SqlValue(pr1ID)}); }

// The three values stay SqlValue from the read to the write, with no conversion in between.
struct ImageRow {
    SqlValue pos;
    SqlValue desc;
    SqlValue image;
};

// The picture rows of a property, read in full before anything is written
// (source and target may be one connection).
bool readImageRows(SqliteDb& source, qint64 pr1ID, std::vector<ImageRow>& rows) {
    SqlStatement q;
    if (!sqOpenQueryOnConnection(source, q, GetImagesSqlForPropID(pr1ID))) {
        viErrorMsg(QStringLiteral("AddImagesToDbByPropID, ") + source.lastError());
        return false;
    }
    for (; !q.eof(); q.next())
        rows.push_back({q.value(QStringLiteral("ImagePos")), q.value(QStringLiteral("ImageDesc")),
                        q.value(QStringLiteral("Image"))});
    // A loop ended by a read error looks like one that reached the last row. This check keeps a
    // partly read set from being copied as if it were complete.
    return !q.failed();
}

bool writeImageRows(SqliteDb& target, qint64 newPr1ID, const std::vector<ImageRow>& rows) {
    // No pictures counts as success, and the target table is not even opened.
    if (rows.empty())
        return true;
    DbRow im;
    if (!dbOpenSchemaTable(target, im, kImTblDef))
        return false;
    // Copying one property's pictures is all or nothing. CopyImagesToOtherPropsAtAddr calls this
    // inside its own transaction, so a false here also has to end that outer one.
    return dbRunInTransaction(target, [&] {
        for (const ImageRow& r : rows) {
            // One buffer serves all the rows: each pass starts a new row, fills the four columns
            // and posts before the next.
            if (!dbInsert(im))
                return false;
            im.put(QStringLiteral("prTbl1ID"), SqlValue(newPr1ID));
            im.put(QStringLiteral("ImagePos"), r.pos);
            im.put(QStringLiteral("ImageDesc"), r.desc);
            im.put(QStringLiteral("Image"), r.image);  // the stored bytes, not a re-encoded picture
            if (!dbTryPostOK(im, kImTbl))
                return false;
        }
        return true;
    });
}

}  // namespace

SqlText GetImagesSqlForPropID(qint64 id) {
    return SqlText(sqSelectClause({QStringLiteral(" * ")}) + sqFromClause({kImTbl})) +
           sqWhereOrClause({sqFieldEqualsInt(QStringLiteral("prTbl1ID"), id)}) +
           SqlText(sqOrderByClause({QStringLiteral("ImagePos")}));
}

bool LocateAddress(DbRow& prTbl1, const QString& address) {
    if (!prTbl1.isOpen() || !prTbl1.db())
        return false;
    dbFlushBuffers(prTbl1);
    SqlStatement q;
    // The search runs in its own statement and yields only a key. The buffer is touched only after
    // a hit, and ordering by key makes the choice repeatable when several rows share the address.
    const SqlText sql = SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 WHERE ")) + addressCondition(address) +
                        SqlText(QStringLiteral(" ORDER BY pr1ID LIMIT 1"));
    if (!sqOpenQueryOnConnection(*prTbl1.db(), q, sql) || q.eof())
        return false;
    return prTbl1.loadById(q.asInt64(QStringLiteral("pr1ID")));
}

bool LocateAddressOfOtherProp(DbRow& prTbl1, const QString& address, qint64 ownPr1ID) {
    if (!prTbl1.isOpen() || !prTbl1.db())
        return false;
    dbFlushBuffers(prTbl1);
    SqlStatement q;
    // The key test follows addressCondition directly and relies on the brackets that it puts
    // around its OR.
    const SqlText sql = SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 WHERE ")) + addressCondition(address) +
                        SqlText(QStringLiteral(" AND pr1ID <> ? ORDER BY pr1ID LIMIT 1"), {SqlValue(ownPr1ID)});
    if (!sqOpenQueryOnConnection(*prTbl1.db(), q, sql) || q.eof())
        return false;
    return prTbl1.loadById(q.asInt64(QStringLiteral("pr1ID")));
}

bool AddNewPropToDB(TAllObj& ao, SqliteDb& db, qint64& pr1ID) {
    if (!ao.Prop || db.isReadOnlyMarked() || PropIsMarkedUnreadable(*ao.Prop))
        return false;
    TProperty& prop = *ao.Prop;
    // CalcAO and the storing projection work with global settings, which the guard puts back on
    // every way out.
    PropGlobalsGuard guard;
    // A type the program does not serve has no price to project from.
    if (AnalTypeIsInUse(prop.DR.cfAnalType) && ao.AR && ao.YAR)
        CalcAO(ao);
    // Storing writes the headline results into DR before the post is known to succeed. This copy
    // takes them back when it fails.
    const TcfDataRec savedDR = prop.DR;
    bool ok = false;
    try {
        DbRow row;
        // The null loan buffer makes PutMortgagesInProp return true without writing, since loan
        // rows need a key that this row does not have yet. The columns are written between the
        // insert and the post.
        ok = dbOpenSchemaTable(db, row, kPrTbl1Def) && dbInsert(row) && PutPropAndMortgagesInDB(ao, row, nullptr) &&
             dbTryPostOK(row, kPrTbl1);
        if (ok) {
            // The key is read after the post, and pr1ID keeps the caller's value on failure.
            pr1ID = row.key();
            prop.DR.prID1 = int(pr1ID);
        }
    } catch (const std::exception& e) {
        ok = false;
        viErrorMsg(QStringLiteral("AddNewPropToDB: ") + QString::fromUtf8(e.what()));
    }
    if (!ok)
        prop.DR = savedDR;
    return ok;
}

bool LocatePr1ID(DbRow& prTbl1, qint64 pr1ID) {
    return pr1ID != 0 && dbLocateID(prTbl1, QStringLiteral("pr1ID"), pr1ID);
}

bool AddMortgagesToDbByPropID(SqliteDb& source, qint64 sourcePr1ID, SqliteDb& target, qint64 newPr1ID,
                              TcfAnalType analType) {
    if (newPr1ID == 0 || target.isReadOnlyMarked())
        return false;
    // All loans are collected first, since source and target may be the same connection and new
    // rows must not turn up in the running query. The block also ends the statement before the
    // first insert.
    std::vector<TMortgage> loans;
    {
        SqlStatement q;
        const SqlText sql = SqlText(sqSelectClause({QStringLiteral("*")}) + sqFromClause({kMtTbl})) +
                            sqWhereAndClause({sqFieldEqualsInt(QStringLiteral("prTbl1ID"), sourcePr1ID)}) +
                            SqlText(sqOrderByClause({QStringLiteral("mtID")}));
        if (!sqOpenQueryOnConnection(source, q, sql)) {
            viErrorMsg(QStringLiteral("AddMortgagesToDbByPropID, ") + source.lastError());
            return false;
        }
        for (; !q.eof(); q.next()) {
            TMortgage mtg;
            InitMtg(mtg);
            GetMtgFromTbl(q, mtg, analType);
            loans.push_back(mtg);
        }
        // A read that broke off halfway must not lead to a copy with some of the loans.
        if (q.failed())
            return false;
    }
    // A property without loans is copied successfully with nothing to write.
    if (loans.empty())
        return true;
    DbRow mt;
    if (!dbOpenSchemaTable(target, mt, kMtTblDef))
        return false;
    return dbRunInTransaction(target, [&] {
        for (TMortgage& mtg : loans) {
            if (!dbInsert(mt))
                return false;
            mtg.mtTbl1ID = int(newPr1ID);  // MtgNum stays that of the source row
            PutMtgInTbl(mt, mtg);
            if (!dbTryPostOK(mt, kMtTbl))
                return false;
        }
        return true;
    });
}

bool AddImagesToDbByPropID(SqliteDb& source, SqliteDb& target, qint64 sourcePr1ID, qint64 newPr1ID) {
    if (newPr1ID == 0 || target.isReadOnlyMarked())
        return false;
    std::vector<ImageRow> rows;
    return readImageRows(source, sourcePr1ID, rows) && writeImageRows(target, newPr1ID, rows);
}

bool DeleteCurrentPropRows(DbRow& prTbl1) {
    SqliteDb* db = prTbl1.db();
    const qint64 key = prTbl1.key();
    if (!db || key == 0 || prTbl1.state() != DsState::Browse || db->isReadOnlyMarked())
        return false;
    // Tells whether the prTbl1 row itself had been deleted when a later step failed, which here
    // can only be the commit.
    bool removed = false;
    SqlTransaction tx(*db);
    // The chain stops at the first failure, so the commit is reached only when the loans, the
    // pictures and the property row are all deleted.
    const bool ok = tx.begun() && deleteChildRowsWhere(*db, keyCondition(key)) &&
                    (removed = dbDeleteRecOK(prTbl1, kPrTbl1)) && tx.commit();
    if (!ok) {
        tx.rollback();
        if (removed)
            prTbl1.loadById(key);  // the row is back: stand on it again
    }
    return ok;
}

bool DeletePropByID(SqliteDb& db, qint64 pr1ID) {
    DbRow prTbl1;
    // The buffer is local, so no buffer of the caller moves. DeleteCurrentPropRows needs it
    // standing on a row in Browse state, which is why the key is located first.
    return dbOpenSchemaTable(db, prTbl1, kPrTbl1Def) && LocatePr1ID(prTbl1, pr1ID) && DeleteCurrentPropRows(prTbl1);
}

bool DeletePropsWithAddress(SqliteDb& db, const QString& address) {
    if (db.isReadOnlyMarked())
        return false;
    return dbRunInTransaction(db, [&] { return deleteRowsWhere(db, addressCondition(address)); });
}

QList<qint64> Pr1IDsForAddress(SqliteDb& db, const QString& address) {
    QList<qint64> keys;
    SqlStatement q;
    const SqlText sql = SqlText(sqSelectClause({QStringLiteral("pr1ID"), QStringLiteral("Address")}) +
                                sqFromClause({kPrTbl1})) +
                        sqWhereAndClause({addressCondition(address)}) +
                        SqlText(sqOrderByClause({QStringLiteral("pr1ID")}));
    if (!sqOpenQueryOnConnection(db, q, sql))
        return keys;
    for (; !q.eof(); q.next())
        keys << q.asInt64(QStringLiteral("pr1ID"));
    // Callers go on to change the listed rows, so a list cut short by a read error is emptied
    // instead of being passed on.
    if (q.failed())
        keys.clear();
    return keys;
}

qint64 FirstPr1IDAtAddress(SqliteDb& db, const QString& address) {
    SqlStatement q;
    // A NULL CloneIndex counts as 0, and the key then decides. With key 4 at 0 and key 9 at NULL
    // the result is 4; without IFNULL, SQLite would sort the NULL first and give 9.
    const SqlText sql = SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 WHERE ")) + addressCondition(address) +
                        SqlText(QStringLiteral(" ORDER BY IFNULL(CloneIndex, 0), pr1ID LIMIT 1"));
    if (!sqOpenQueryOnConnection(db, q, sql) || q.eof())
        return 0;
    return q.asInt64(QStringLiteral("pr1ID"));
}

bool ListPr1IDsForAddress(SqliteDb& db, const QString& address, StringList& list) {
    list.clear();
    SqlStatement probe;
    // Pr1IDsForAddress returns an empty list both for no match and for a failed query. This probe
    // fetches no row but fails when the table or one of the two columns is missing, which tells
    // the cases apart.
    if (!sqOpenQueryOnConnection(db, probe, SqlText(QStringLiteral("SELECT pr1ID, Address FROM prTbl1 LIMIT 0"))))
        return false;
    for (qint64 key : Pr1IDsForAddress(db, address))
        list.add(QString::number(key));
    return true;
}

namespace {

// Writes one group of columns into each listed row; all rows or none.
bool updateRowsAtAddress(SqliteDb& db, const QList<qint64>& keys, const QString& routine,
                         const std::function<void(FieldRow&)>& write) {
    return runAllOrNone(db, routine, [&] {
        DbRow row;
        if (!dbOpenSchemaTable(db, row, kPrTbl1Def))
            return false;
        for (qint64 key : keys) {
            // The keys were listed before the transaction began, so a row may have been deleted in
            // between. That is not a failure.
            if (!LocatePr1ID(row, key))
                continue;  // gone since it was listed
            if (!dbSetEditOK(row, kPrTbl1))
                return false;
            write(row);
            if (!dbTryPostOK(row, kPrTbl1))
                return false;
        }
        return true;
    });
}

}  // namespace

bool UpdateAllPropsMainPropDataForAddrInDB(SqliteDb& db, const QString& address, const TProperty& prop) {
    // The keys are listed before any row is written. The write may change the address itself,
    // after which the rows would no longer match the old one.
    return updateRowsAtAddress(db, Pr1IDsForAddress(db, address),
                               QStringLiteral("UpdateAllPropsMainPropDataForAddrInDB"),
                               [&](FieldRow& row) { PutSharedPropDataInTbl1(prop, row); });
}

bool UpdateAllPropsOtherPropDataForAddrInDB(SqliteDb& db, const TProperty& prop) {
    QList<qint64> keys = Pr1IDsForAddress(db, prop.DR.cfAddress);
    // The property's own row is left out, so only its copies are written. With no copies the
    // change succeeds without touching a row.
    keys.removeAll(qint64(prop.DR.prID1));
    return updateRowsAtAddress(db, keys, QStringLiteral("UpdateAllPropsOtherPropDataForAddrInDB"),
                               [&](FieldRow& row) { PutOtherPropDataInTbl1(prop, row); });
}

bool CopyImagesToOtherPropsAtAddr(SqliteDb& db, const QString& address, qint64 pr1ID) {
    if (db.isReadOnlyMarked())
        return false;
    QList<qint64> keys = Pr1IDsForAddress(db, address);
    // The source must leave the list, or its own pictures would be deleted and replaced below.
    keys.removeAll(pr1ID);
    if (keys.isEmpty())
        return true;
    // Read once, before any delete, and reused for each key. If the source has no pictures, the
    // other properties end up with none as well.
    std::vector<ImageRow> rows;
    if (!readImageRows(db, pr1ID, rows))
        return false;
    return dbRunInTransaction(db, [&] {
        for (qint64 key : keys) {
            if (!db.exec(SqlText(QStringLiteral("DELETE FROM imTbl WHERE prTbl1ID = ?"), {SqlValue(key)}))) {
                viErrorMsg(dbWriteFailureText(db, false));
                return false;
            }
            if (!writeImageRows(db, key, rows))
                return false;
        }
        return true;
    });
}
