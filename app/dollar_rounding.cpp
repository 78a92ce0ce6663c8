#include "app/dollar_rounding.h"
#include "app/backup_commands.h"

#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/video_help.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/sql_value.h"
#include "database/write_failure.h"
#include "model/data_rec.h"

#include <QAction>

namespace {

bool writeRounding(SqliteDb& db, const QString& where, bool value) {
    const SqlValue now = sqlFromDayNumber(sqlDayNumberOf(clockNow()), false);
    SqlStatement st(db, SqlText(QStringLiteral("UPDATE prTbl1 SET RoundDollars = ?, WhenUpdated = ?") + where,
                                {sqlFromBool(value), now}));
    if (st.isPrepared() && st.run())
        return true;
    viErrorMsg(QStringLiteral("dbTryPost: TblName = prTbl1;") + db.lastError());
    return false;
}

}  // namespace

bool SetRoundDollarsAllRows(SqliteDb& db, bool value) { return writeRounding(db, QString(), value); }

bool SetRoundDollarsByAnalType(SqliteDb& db, bool value) {
    return writeRounding(db,
                         QStringLiteral(" WHERE AnalysisType IN (%1, %2)")
                             .arg(int(TcfAnalType::cfFixFlip))
                             .arg(int(TcfAnalType::cfQuickAnalysis)),
                         value);
}

bool RoundDollarsInAllProperties() {
    const QString set = QStringLiteral("Set rounding to the nearest dollar in all my properties");
    const QString cancel = QStringLiteral("Cancel rounding to the nearest dollar in all my properties");
    const int answer = DialogMac(QStringLiteral("Round Dollars In All Properties"),
                                 QStringLiteral("Many users want Quorvane Analyzer to round the data;in their properties "
                                                "to the nearest dollar.;;You can always set individual properties;to "
                                                "round or not to round."),
                                 mtConfirmation, {set, cancel, QStringLiteral("Do nothing")}, 3, viBeep);
    if (answer != 1 && answer != 2)
        return false;
    const bool value = answer == 1;
    if (!viYesNoNoBeep((value ? set : cancel) + QLatin1Char('?')))
        return false;
    if (viYesNo(QStringLiteral("Would you like to backup your data first?")))
        BackupToDisk();
    const bool allRows = viYesNo(value ? QStringLiteral("Set all properties to rounded dollars")
                                       : QStringLiteral("Set all properties to NOT rounded dollars"));
    viPleaseWaitOff();
    SqliteDb& db = dbObj().main();
    // A refused begin, statement or commit is told once, with its reason.
    const bool ok = dbRunWriteTold(
        db, [&] { return (!allRows || SetRoundDollarsAllRows(db, value)) && SetRoundDollarsByAnalType(db, value); },
        false);
    viPleaseWaitOff();
    if (ok)
        viInfoNoBeep(value ? QStringLiteral("Dollar rounding has been set in all your properties.")
                           : QStringLiteral("Dollar rounding has been canceled in all your properties."));
    // The list is read again; the property shown stays the one shown.
    if (TcfTabFm* fm = cfTabFm())
        LoadPropTreeAndLocate(fm->PropTree(), PropTbl1CurrentID(), cfPropFilter);
    return ok;
}

void ShowDollarRoundingNotice() {
    const QString text = QStringLiteral("In Quorvane Analyzer you now have the option;of rounding data to the nearest "
                                         "dollar.;;You can set dollar rounding in two places:;1. When you add a new "
                                         "property.;2. When you click the ") +
                         QLatin1Char('"') + QStringLiteral("Edit Property Data") + QLatin1Char('"') +
                         QStringLiteral(" button;   for an existing property.");
    const int answer = DialogMac(QStringLiteral("Dollar Rounding"), text, mtConfirmation,
                                 {QStringLiteral("View a short video now on dollar rounding."),
                                  QStringLiteral("View the help videos later for rounding help.")},
                                 2, viBeep);
    if (answer == 1)
        ShowHelpVideo(QStringLiteral("qaDollarRounding"));
}

void installDollarRoundingMenu(TcfTabFm& fm) {
    QAction* item = fm.menuItem(QStringLiteral("RoundDollarsMenu"));
    if (!item)
        return;
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, &fm, [] { RoundDollarsInAllProperties(); });
}
