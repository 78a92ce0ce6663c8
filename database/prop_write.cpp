/*
 * Writes a property and its loans from memory into table rows, led by the column maps, and
 * projects the headline results stored with them. PutPropAndMortgagesInDB fills a buffer that the
 * caller has put into insert or edit state and will post itself. The three update entry points go
 * through updateProp, which does the whole change: calculate, edit, fill, post, commit, or roll
 * back and restore the property's DR. Calculations touch the globals stRoundDollars and
 * TprVars.SelectedAnalType, so PropGlobalsGuard brackets them. The storing projection uses one
 * shared set of arrays.
 */
#include "database/prop_write.h"

#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/math/numeric.h"
#include "database/field_access.h"
#include "database/prop_columns.h"
#include "database/prop_read.h"
#include "database/schema_defs.h"
#include "database/write_failure.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "model/property_enums.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"

#include <sqlite3.h>

#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

// The named columns, each by its rules in the map.
void putColumns(const TProperty& prop, FieldRow& row, std::initializer_list<const char*> names) {
    // A name that the map does not know is passed over without a message, so the names in the
    // lists below must match the map exactly.
    for (const char* name : names)
        if (const TDbColumnMapRow* col = FindPropColumn(QString::fromLatin1(name)))
            dbWriteMappedColumn(*col, row, &prop, prop.DR.cfAnalType);
}

// The arrays of the storing projection, kept between saves.
struct StoreArrays {
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
};

StoreArrays& storeArrays() {
    // Built on the first call and then reused. Each projection overwrites the last, so results
    // have to be copied out before the next one, as CalcStoredResults does.
    static StoreArrays arrays;
    return arrays;
}

}  // namespace

// Only these two globals are saved. Code that changes another one under this guard has to restore
// it itself.
PropGlobalsGuard::PropGlobalsGuard() : m_roundDollars(stRoundDollars), m_selectedAnalType(TprVars.SelectedAnalType) {}

PropGlobalsGuard::~PropGlobalsGuard() {
    stRoundDollars = m_roundDollars;
    TprVars.SelectedAnalType = m_selectedAnalType;
}

bool CalcStoredResults(TProperty& prop, THeadlineResults& results) {
    // A type the program does not serve has no price to project from.
    if (!AnalTypeIsInUse(prop.DR.cfAnalType)) return false;
    TprMaxCalcVarsRec horizon;
    SetMaxCalcVars(482, horizon);
    // The projection rounds by the property's own setting, whatever the program has in force at
    // the moment.
    RoundDollarsScope round(prop.DR.cfRoundDollars);
    StoreArrays& arrays = storeArrays();
    TRepReserves repRes(&prop.RRD);
    const TCalcStatus status = CalcTimeArrays(prop, false, horizon, *arrays.ar, *arrays.yar, &repRes);
    // On false the caller's results stay untouched, so they may be used only after a true.
    if (status != TCalcStatus::Done || !arrays.yar->ResultsValid) return false;
    results = GetHeadlineResults(*arrays.yar);
    return true;
}

void PutCalcResultsInTbl1(const THeadlineResults& r, FieldRow& row) {
    // Must stand before the static holder: its construction on the first call is what changes the
    // global.
    PropGlobalsGuard keep;  // a new property resets the selected analysis type
    // Made once: only its results change from one call to the next.
    static TProperty holder;
    // The column map reads from a property, so the results travel through this holder. Only the
    // columns marked as results are written, and the holder's other fields never reach the row.
    PutHeadlineResultsInDR(holder.DR, r);
    for (const TDbColumnMapRow& col : PropColumnMap())
        if (col.write == TColWrite::Results) dbWriteMappedColumn(col, row, &holder, holder.DR.cfAnalType);
}

void PutMainPropDataInTbl1(const TProperty& prop, FieldRow& row) {
    putColumns(prop, row,
               {"RoundDollars", "Address", "CapAddress", "CSZ", "PropDesc", "AnalHidesTaxes", "PropType", "PctDown100",
                "AnalysisType", "PersonID", "KeywordID", "AmenitiesMemo", "PrivateNotesMemo"});
}

// Compared with PutMainPropDataInTbl1 this leaves out RoundDollars, AnalHidesTaxes, PropType,
// PctDown100 and AnalysisType, which remain each copy's own. Adding one of them here would
// overwrite it in every row at the address.
void PutSharedPropDataInTbl1(const TProperty& prop, FieldRow& row) {
    putColumns(prop, row,
               {"Address", "CapAddress", "CSZ", "PropDesc", "PersonID", "KeywordID", "AmenitiesMemo",
                "PrivateNotesMemo"});
}

void PutOtherPropDataInTbl1(const TProperty& prop, FieldRow& row) {
    putColumns(prop, row,
               {"Parking", "YearBuilt", "Occupancy", "GasMeters", "ElectricMeters", "Buildings", "NumUnits", "SqFt",
                "LandArea", "Zoning", "Roof", "Stories"});
}

void SavePrice(const TProperty& prop, FieldRow& row) {
    const TcfAnalType type = prop.DR.cfAnalType;
    using T = TcfAnalType;
    if (type == T::cfRefinance || type == T::cfRentVsBuy || type == T::cfStayVsBuy || type == T::cfSpecHome) {
        // The stored price stays as it is; told once in a run for the row (a
        // new row, without its key yet, each time).
        const QString text = QStringLiteral("SavePrice: invalid cfAnalType = ") + AnalTypeMemberName(type);
        const DbRow* dbRow = dynamic_cast<const DbRow*>(&row);
        const QString file = dbRow && dbRow->db() ? dbRow->db()->pathFile() : QString();
        if (prop.DR.prID1 == 0 || FirstTellingForRow(file, prop.DR.prID1, text)) viErrorMsg(text);
        return;
    }
    // Of the columns written by type only, just those meant for this type are set. The price
    // columns of other types keep what the row holds.
    for (const TDbColumnMapRow& col : PropColumnMap())
        if (col.writtenByTypeOnly() && col.writesFor(type)) dbWriteMappedColumn(col, row, &prop, type);
}

void PutPropColumnsInTbl1(const TProperty& prop, FieldRow& row) {
    const TcfDataRec& dr = prop.DR;
    for (const TDbColumnMapRow& col : PropColumnMap()) {
        // Result columns are skipped because PutCalcResultsInTbl1 writes them, so a save without
        // new results keeps the stored ones. Columns written by type only are left to SavePrice
        // below.
        if (col.write == TColWrite::Results || col.writtenByTypeOnly() || !col.writesFor(dr.cfAnalType) ||
            !col.appliesToPropType(dr.cfPropType))
            continue;
        dbWriteMappedColumn(col, row, &prop, dr.cfAnalType);
    }
    SavePrice(prop, row);
}

void PutMtgInTbl(FieldRow& row, const TMortgage& m) {
    for (const TDbColumnMapRow& col : MtgColumnMap()) dbWriteMappedColumn(col, row, &m, TcfAnalType::cfPurchase);
}

bool MtgRowWanted(const TMortgage& mtg) {
    // Both conditions are needed for a loan to count as blank. A NoLoan entry with blank points,
    // rate and term is not wanted; the same entry with a rate is, and so is a loan of any further
    // type.
    const bool blankType = mtg.MtgType == TcfMtgType::FixedFullyAmortized || mtg.MtgType == TcfMtgType::NoLoan;
    return !(blankType && MtgPointsRateTermBlank(mtg));
}

namespace {

bool saveMtg(DbRow& mtTbl, int n, qint64 pr1ID, TMortgage& mtg, bool always) {
    // Without a property key the loan row would belong to no property.
    if (pr1ID == 0) {
        viErrorMsg(QStringLiteral("cfDbPrim, PutMortgagesInProp, prTbl1Id = CNullID"));
        return false;
    }
    // A row that already exists is overwritten even when the loan is now blank, so that old values
    // do not survive. The blank test applies only to creating a row, and skipping one counts as
    // success.
    if (LocateMtgRow(mtTbl, pr1ID, n)) {
        if (!dbSetEditOK(mtTbl, QStringLiteral("mtTbl"))) return false;
    } else {
        if (!always && !MtgRowWanted(mtg)) return true;
        if (!dbInsert(mtTbl)) return false;
    }
    // The work is done on a copy, and the caller's loan receives its keys only after the post has
    // succeeded.
    TMortgage stored = mtg;
    stored.mtTbl1ID = pr1ID;
    stored.MtgNum = n;
    PutMtgInTbl(mtTbl, stored);
    if (!dbTryPostOK(mtTbl, QStringLiteral("mtTbl"))) return false;
    stored.mtID = mtTbl.key();
    mtg.mtID = stored.mtID;
    mtg.mtTbl1ID = stored.mtTbl1ID;
    mtg.MtgNum = stored.MtgNum;
    return true;
}

}  // namespace

bool PutMtgInDB(DbRow& mtTbl, int n, qint64 pr1ID, TMortgage& mtg) { return saveMtg(mtTbl, n, pr1ID, mtg, false); }

// Differs from PutMtgInDB only for a blank loan without a row: here the row is created all the
// same.
bool MoveMtgToDB(DbRow& mtTbl, int n, qint64 pr1ID, TMortgage& mtg) { return saveMtg(mtTbl, n, pr1ID, mtg, true); }

bool PutMortgagesInProp(TProperty& prop, DbRow* mtTbl) {
    if (!mtTbl) return true;
    // cfMtgArr is used from index 1, and the index is also the stored loan number. If loan 2
    // fails, loan 1 is already written, so the caller's transaction has to undo it.
    for (int n = 1; n <= 2; ++n)
        if (!PutMtgInDB(*mtTbl, n, prop.DR.prID1, prop.DR.cfMtgArr[n])) return false;
    return true;
}

namespace {

// The columns, the results when the storing projection gave them, and the loans.
bool putPropAndMortgages(TProperty& prop, DbRow& prTbl1, DbRow* mtTbl, const std::optional<THeadlineResults>& results) {
    // Without results neither DR nor the result columns are touched, and the row keeps the results
    // it had.
    if (results) {
        PutHeadlineResultsInDR(prop.DR, *results);
        PutCalcResultsInTbl1(*results, prTbl1);
    }
    PutPropColumnsInTbl1(prop, prTbl1);
    return PutMortgagesInProp(prop, mtTbl);
}

std::optional<THeadlineResults> storedResults(TProperty& prop) {
    THeadlineResults results;
    if (!CalcStoredResults(prop, results)) return std::nullopt;
    return results;
}

}  // namespace

bool PutPropAndMortgagesInDB(TAllObj& ao, DbRow& prTbl1, DbRow* mtTbl) {
    return putPropAndMortgages(*ao.Prop, prTbl1, mtTbl, storedResults(*ao.Prop));
}

namespace {

// readPr: the property's row as just read (its buffer is written, not read
// again); openMt: a loan buffer kept open by the caller. Null: opened here.
bool updateProp(TAllObj& ao, SqliteDb& db, bool storeResults, DbRow* readPr = nullptr, DbRow* openMt = nullptr) {
    if (!ao.Prop || db.isReadOnlyMarked() || PropIsMarkedUnreadable(*ao.Prop)) return false;
    TProperty& prop = *ao.Prop;
    if (prop.DR.prID1 == 0) return false;
    PropGlobalsGuard guard;
    // The bundle's own arrays follow the page shown; a type without a price has none.
    if (AnalTypeIsInUse(prop.DR.cfAnalType) && ao.AR && ao.YAR) CalcAO(ao);

    // Edits of the property (results, loan keys) are kept only when the change is committed.
    const TcfDataRec savedDR = prop.DR;
    // Calculated before the file is locked for writing.
    const std::optional<THeadlineResults> results =
        storeResults ? storedResults(prop) : std::optional<THeadlineResults>();
    bool ok = false;
    bool rowMissing = false;
    QString exceptionText;
    int failCode = 0;
    QString failText;
    // The steps' own messages are held back: a failure is told once, below.
    DbHeldMessages held;
    db.clearError();
    {
        SqlTransaction tx(db);
        try {
            DbRow ownPr, ownMt;
            DbRow& prTbl1 = readPr ? *readPr : ownPr;
            DbRow& mtTbl = openMt ? *openMt : ownMt;
            // With a caller's buffer nothing is loaded: it must already stand in Browse state on
            // the row with the property's key, or the row counts as missing.
            if (tx.begun() && (readPr ? readPr->isOpen() : dbOpenSchemaTable(db, prTbl1, kPrTbl1Def))) {
                // A key without a row changes nothing.
                rowMissing = readPr ? !(prTbl1.state() == DsState::Browse && prTbl1.hasRow() &&
                                        prTbl1.key() == prop.DR.prID1)
                                    : !prTbl1.loadById(prop.DR.prID1);
                if (!rowMissing) {
                    const bool haveMt = openMt ? openMt->isOpen() : dbOpenSchemaTable(db, mtTbl, kMtTblDef);
                    // Both buffers end with this change: nothing is read back.
                    prTbl1.setReloadAfterPost(false);
                    mtTbl.setReloadAfterPost(false);
                    // The order matters: the row enters edit state, is filled with the loans
                    // written alongside, is posted and only then committed. Any false skips the
                    // commit and leads to the rollback.
                    ok = dbSetEditOK(prTbl1, QStringLiteral("prTbl1")) &&
                         putPropAndMortgages(prop, prTbl1, haveMt ? &mtTbl : nullptr, results) &&
                         dbTryPostOK(prTbl1, QStringLiteral("prTbl1")) && tx.commit();
                }
            }
        } catch (const std::exception& e) {
            ok = false;
            exceptionText = QString::fromUtf8(e.what());
        }
        // The error is picked up before the rollback, which runs on the same connection and could
        // replace it.
        failCode = db.lastErrorCode();
        failText = db.lastError();
        if (!ok) tx.rollback();
    }
    if (ok) {
        // After a commit the messages held back are still worth showing, for instance the one from
        // SavePrice about a type without a price.
        held.replay();
        return true;
    }
    // Holding has to end before the one failure message is shown. The first cause that applies is
    // told: the exception, then the database error, then the first held message, then a general
    // failure. A missing row alone gives false without a message.
    held.release();
    prop.DR = savedDR;
    if (!exceptionText.isEmpty())
        viErrorMsg(QStringLiteral("UpdatePropInDB: ") + exceptionText);
    else if (failCode != 0)
        viErrorMsg(dbWriteFailureText(db.pathFile(), failCode, failText, true));
    else if (!held.held().empty())
        showMessage(held.held().front());
    else if (!rowMissing)
        viErrorMsg(dbWriteFailureText(db.pathFile(), SQLITE_ERROR, QString(), true));
    return false;
}

}  // namespace

bool UpdatePropInDB(TAllObj& ao, SqliteDb& db) { return updateProp(ao, db, true); }

// Skips the storing projection, so the result columns stay as stored. CalcAO still runs for the
// bundle's own arrays.
bool UpdatePropInDBKeepResults(TAllObj& ao, SqliteDb& db) { return updateProp(ao, db, false); }

// Both buffers belong to the caller and are written directly. Reloading after a post is switched
// off on them and not switched back on here.
bool UpdatePropInReadRow(TAllObj& ao, DbRow& prTbl1, DbRow& mtTbl, bool storeResults) {
    if (!prTbl1.db()) return false;
    return updateProp(ao, *prTbl1.db(), storeResults, &prTbl1, &mtTbl);
}
