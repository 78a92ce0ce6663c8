#include "database/prop_read.h"

#include "common/messages.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "common/text/text_prims.h"
#include "common/math/numeric.h"
#include "database/field_access.h"
#include "database/prop_columns.h"
#include "database/schema_defs.h"
#include "database/sql_builders.h"
#include "model/calendar.h"
#include "model/income_month.h"
#include "model/mortgage_amounts.h"
#include "model/property_enums.h"
#include "model/unit_mix_slots.h"

#include <QHash>
#include <QSet>

#include <exception>
#include <functional>
#include <vector>

namespace {

// Properties whose reading failed, with the key of the row that failed (0:
// whatever row). The key keeps a later property that happens to live at the
// same address from being refused.
QHash<const TProperty*, qint64>& unreadableProps() {
    static QHash<const TProperty*, qint64> props;
    return props;
}

// The plain messages of one column's reading, held back: a damaged memo can
// hold thousands of bad lines, and the user is told once per column.
struct ColumnMessages {
    QString column;
    QString first;
    int count = 0;
};

class ColumnMessageCollector {
public:
    explicit ColumnMessageCollector(std::vector<ColumnMessages>& out, const QString& column)
        : m_out(out), m_saved(commonServices().messages.show) {
        m_entry.column = column;
        commonServices().messages.show = [this](const MessageRequest& r) {
            if (r.kind != MsgKind::Plain)
                return m_saved ? m_saved(r) : 1;
            if (m_entry.count++ == 0)
                m_entry.first = r.text;
            return 1;
        };
    }
    ~ColumnMessageCollector() {
        commonServices().messages.show = m_saved;
        if (m_entry.count > 0)
            m_out.push_back(m_entry);
    }
    ColumnMessageCollector(const ColumnMessageCollector&) = delete;
    ColumnMessageCollector& operator=(const ColumnMessageCollector&) = delete;

private:
    std::vector<ColumnMessages>& m_out;
    std::function<int(const MessageRequest&)> m_saved;
    ColumnMessages m_entry;
};

// One message per column that had any: a single one as it was, more as the
// first with their count.
void showColumnMessages(const std::vector<ColumnMessages>& held, const QString& address) {
    for (const ColumnMessages& m : held) {
        QString text = m.first;
        if (m.count > 1)
            text += QStringLiteral("\n\n%1 of %2: %3 values could not be read; this message stands for all of them.")
                        .arg(m.column, stBlank(address) ? QStringLiteral("the property") : address)
                        .arg(m.count);
        viPlainMsg(text);
    }
}

const ResetRegistration kToldTypesReset{"toldUnknownAnalysisTypes", [] { toldUnknownAnalysisTypes().clear(); }};

void tellUnreadableTypeOnce(FieldRow& row, const TcfDataRec& dr) {
    const DbRow* dbRow = dynamic_cast<const DbRow*>(&row);
    const QString file = dbRow && dbRow->db() ? dbRow->db()->pathFile() : QString();
    if (!FirstTellingForRow(file, dr.prID1, QString::number(int(dr.cfAnalType))))
        return;
    viPlainMsg(QStringLiteral("The property %1holds the analysis type %2, which is none of this program's; it is read "
                              "as \"%3\" and never saved over.")
                   .arg(stBlank(dr.cfAddress) ? QString() : QLatin1Char('"') + dr.cfAddress + QStringLiteral("\" "))
                   .arg(int(dr.cfAnalType))
                   .arg(GetAnalTypeStr(TcfAnalType::cfPurchase)));
}

// The columns of the row in the map's order. Each column is read when its
// analysis and property types apply to what has been read so far.
void readColumns(TProperty& prop, FieldRow& row, std::vector<ColumnMessages>& held) {
    TcfDataRec& dr = prop.DR;
    for (const TDbColumnMapRow& col : PropColumnMap()) {
        if (!col.readsFor(dr.cfAnalType) || !col.appliesToPropType(dr.cfPropType)) {
            if (col.read == TColRead::HidesTaxes) dr.cfAnalHidesTaxes = true;  // a quick analysis
            continue;
        }
        {
            const ColumnMessageCollector collect(held, col.columnName());
            dbReadMappedColumn(col, row, &prop, dr.cfAnalType);
        }
        switch (col.read) {
            case TColRead::Rounding:
                stRoundDollars = dr.cfRoundDollars;
                break;
            case TColRead::ObsoleteType:
                // The stored type goes to the main window's selection before the obsolete codes are mapped.
                TprVars.SelectedAnalType = dr.cfAnalType;
                if (dr.cfAnalType == TcfAnalType::cfObsListX || dr.cfAnalType == TcfAnalType::cfObsFixHold)
                    dr.cfAnalType = TcfAnalType::cfPurchase;
                break;
            case TColRead::ObsoleteProp:
                if (dr.cfPropType == TcfPropType::cfObsResidential)
                    dr.cfPropType = dr.cfNumUnits == 1 ? TcfPropType::cfSingleFamily : TcfPropType::cfMultiFamily;
                break;
            default:
                break;
        }
    }
    FixVacancyDescSL(prop);
}

// A stored type that is none of the program's: the columns no type reads are
// left as they are, and the property is held as a purchase (what a new
// property is), so that nothing that follows meets a type it does not know.
// True when so; told once for the row.
bool holdUnknownTypeAsPurchase(TProperty& prop, FieldRow& row) {
    TcfDataRec& dr = prop.DR;
    if (int(dr.cfAnalType) <= int(TcfAnalType::cfQuickAnalysis) && dr.cfAnalType != TcfAnalType::cfNoAnalType)
        return false;
    tellUnreadableTypeOnce(row, dr);
    dr.cfAnalType = TcfAnalType::cfPurchase;
    TprVars.SelectedAnalType = dr.cfAnalType;
    return true;
}

}  // namespace

QSet<QString>& toldUnknownAnalysisTypes() {
    static QSet<QString> told;
    return told;
}

bool FirstTellingForRow(const QString& file, qint64 key, const QString& text) {
    const QString entry = QStringLiteral("%1|%2|%3").arg(file).arg(key).arg(text);
    if (toldUnknownAnalysisTypes().contains(entry))
        return false;
    toldUnknownAnalysisTypes().insert(entry);
    return true;
}

bool PropIsMarkedUnreadable(const TProperty& prop) {
    const auto it = unreadableProps().constFind(&prop);
    return it != unreadableProps().constEnd() && (it.value() == 0 || it.value() == prop.DR.prID1);
}

void MarkPropUnreadable(const TProperty& prop, bool unreadable) {
    if (unreadable)
        unreadableProps().insert(&prop, 0);
    else
        unreadableProps().remove(&prop);
}

void FixVacancyDescSL(TProperty& prop) {
    StringList& sl = prop.VacancyDescSL;
    if (sl.isEmpty()) {
        for (const char* text : {"Vacant", "Loss to Lease", "Concessions", "Delinquency", "Non-Revenue", "Other Vacancy"})
            sl.add(QString::fromLatin1(text));
        return;
    }
    while (sl.count() < 6) sl.add(QStringLiteral("Other Vacancy"));
    while (sl.count() > 6) sl.removeAt(sl.count() - 1);
}

bool GetPropFromTbl1(TProperty& prop, FieldRow& row) {
    bool ok = true;
    std::vector<ColumnMessages> held;
    try {
        readColumns(prop, row, held);
    } catch (const std::exception&) {
        ok = false;
    } catch (...) {
        ok = false;
    }
    showColumnMessages(held, prop.DR.cfAddress);
    if (!ok) viExceptionMsg(QStringLiteral("Error reading prTbl1.;;This data may be invalid.;;Consider deleting the property."));
    return ok;
}

void GetMtgFromTbl(const FieldRow& constRow, TMortgage& mtg, TcfAnalType analType) {
    FieldRow& row = const_cast<FieldRow&>(constRow);
    for (const TDbColumnMapRow& col : MtgColumnMap()) dbReadMappedColumn(col, row, &mtg, analType);
    // The term check: a term outside 0.05 .. the amortization period becomes the period.
    if (mtg.MtgType != TcfMtgType::FixedInterestOnly && mtg.MtgType != TcfMtgType::FixedInterestToAccrue &&
        !(mtg.MtgTerm >= 0.05 && mtg.MtgTerm <= mtg.MtgAmortPeriod))
        mtg.MtgTerm = mtg.MtgAmortPeriod;
    if (AnalTypeIsBuyer(analType)) {
        mtg.MtgSellerRefinanced = false;
        mtg.MtgSellerRefiLoanDate = 0;
        mtg.MtgSellerRefiLoanAmount = 0;
        mtg.MtgSellerLoanBalance = 0;
    } else {
        mtg.MtgExtraPayment = 0;
        mtg.MtgPMIUpFrontPct = 0;
        mtg.MtgPMIUpFrontDollar = 0;
        mtg.MtgPMIMonthlyPct = 0;
        mtg.MtgPMIMonthlyDollar = 0;
    }
}

// The loan row of (pr1ID, n): of duplicates the lowest mtID.
bool LocateMtgRow(DbRow& mtTbl, qint64 pr1ID, int n) {
    if (pr1ID == 0) return false;
    dbFlushBuffers(mtTbl);
    // Bound values: one compiled statement for every property.
    mtTbl.select(SqlText(QStringLiteral(" WHERE prTbl1ID = ? AND MtgNumber = ?"), {SqlValue(pr1ID), SqlValue(n)}));
    return !mtTbl.eof() && mtTbl.hasRow();
}

void GetMtgFromDB(DbRow& mtTbl, TcfAnalType analType, int n, qint64 pr1ID, TMortgage& mtg) {
    InitMtg(mtg);
    if (LocateMtgRow(mtTbl, pr1ID, n)) GetMtgFromTbl(mtTbl, mtg, analType);
}

void GetPropImageFromDB(DbRow& imTbl, TProperty& prop, int imagePos) {
    dbFlushBuffers(imTbl);
    // The key bound (a property without a key finds nothing below).
    imTbl.select(sqWhereAndClause({SqlText(QStringLiteral("prTbl1ID = ?"), {SqlValue(qint64(prop.DR.prID1))}),
                                   sqFieldEqualsInt(QStringLiteral("ImagePos"), imagePos)}));
    if (prop.DR.prID1 != 0 && !imTbl.eof() && imTbl.hasRow()) {
        prop.PropImage = dbGetBlob(imTbl, QStringLiteral("Image"));
        QString desc;
        dbGetPutStr(dbGet, imTbl, QStringLiteral("ImageDesc"), desc);
        prop.ImageDesc = desc;
    } else {
        prop.PropImage.clear();
        prop.ImageDesc.clear();
    }
}

namespace {

bool readProp(TProperty& prop, DbRow& prTbl1, DbRow* mtTbl, DbRow* imTbl) {
    prop.Initialize();
    if (!GetPropFromTbl1(prop, prTbl1)) {
        // Nothing half-read may be saved over the good row.
        prop.Initialize();
        unreadableProps().insert(&prop, prTbl1.key());
        return false;
    }
    unreadableProps().remove(&prop);
    // What the file holds of a type the program does not know is never
    // written over by a save of what could be read.
    if (holdUnknownTypeAsPurchase(prop, prTbl1))
        unreadableProps().insert(&prop, prTbl1.key());
    prop.DR.cfOccupancy = GetOccupancyPctMonth1(prop);
    if (mtTbl) {
        for (int n = 1; n <= 2; ++n)
            GetMtgFromDB(*mtTbl, prop.DR.cfAnalType, n, prop.DR.prID1, prop.DR.cfMtgArr[n]);
    }
    if (imTbl) GetPropImageFromDB(*imTbl, prop, 0);
    InvalidateMixCalcGSI(prop);
    return true;
}

}  // namespace

bool GetPropFromDB(TProperty& prop, DbRow& prTbl1, DbRow* mtTbl, DbRow* imTbl) {
    prTbl1.refresh();
    return readProp(prop, prTbl1, mtTbl, imTbl);
}

namespace {

bool readPropByKey(TProperty& prop, SqliteDb& db, qint64 pr1ID, bool withPicture) {
    // The row, its loans and its picture as one state of the file.
    SqlReadScope reading(db);
    DbRow prTbl1, mtTbl, imTbl;
    if (!dbOpenSchemaTable(db, prTbl1, kPrTbl1Def) || !prTbl1.loadById(pr1ID)) {
        prop.Initialize();
        return false;
    }
    const bool haveMt = dbOpenSchemaTable(db, mtTbl, kMtTblDef);
    const bool haveIm = withPicture && dbOpenSchemaTable(db, imTbl, kImTblDef);
    // The row was just loaded: no refresh.
    return readProp(prop, prTbl1, haveMt ? &mtTbl : nullptr, haveIm ? &imTbl : nullptr);
}

}  // namespace

bool GetPropFromDB(TProperty& prop, SqliteDb& db, qint64 pr1ID) { return readPropByKey(prop, db, pr1ID, true); }

bool GetPropFromDBNoPicture(TProperty& prop, SqliteDb& db, qint64 pr1ID) {
    return readPropByKey(prop, db, pr1ID, false);
}

bool GetPropFromDBNoPicture(TProperty& prop, qint64 pr1ID, DbRow& prTbl1, DbRow& mtTbl) {
    // A change left pending by a failed write is dropped first.
    prTbl1.cancel();
    if (!prTbl1.db()) {
        prop.Initialize();
        return false;
    }
    // The row and its loans as one state of the file.
    SqlReadScope reading(*prTbl1.db());
    if (!prTbl1.loadById(pr1ID)) {
        prop.Initialize();
        return false;
    }
    return readProp(prop, prTbl1, mtTbl.isOpen() ? &mtTbl : nullptr, nullptr);
}
