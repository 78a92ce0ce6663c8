#include "app/start_services.h"

#include "app/main_window.h"
#include "common/cmdline.h"
#include "common/message_helpers.h"
#include "common/number_texts.h"
#include "common/program_records.h"
#include "common/ui/list_helpers.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/network.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/schema_maker.h"
#include "model/calendar.h"
#include "model/property.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The small defaults: the open database's tables and version, a flat list of
// the addresses of the filter's analysis type, the first property read.

bool defaultCheckLocal(const QString&) {
    if (!dbObj().MainConnectionIsActive()) {
        viInfo(QStringLiteral("CheckLocal, unable to siOpenQuorvaneDatabaseLocalOrRemote"));
        return false;
    }
    StringList required;
    dbLoadRequiredQATblNameSL(required, dbClearRequiredTblNameSL);
    if (!dbRequiredTablesExist(required)) {
        viInfo(QStringLiteral("Required tables are missing"));
        return false;
    }
    int pgmVerInt = 0;
    int dataVerInt = 0;
    QString dataVerStr;
    Fxd().GetPgmVerAndDataVer(pgmVerInt, dataVerInt, dataVerStr);
    if (dataVerInt > pgmVerInt) {
        viInfo(QStringLiteral("Program Version Error"));
        return false;
    }
    return true;
}

qint64 itemID(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toLongLong() : 0; }

void defaultReloadPropTree(TcfTabFm& fm) {
    QTreeWidget* tree = fm.PropTree();
    tree->clear();
    if (!dbObj().MainConnectionIsActive())
        return;
    SqlStatement st(dbObj().main(), SqlText(QStringLiteral("SELECT pr1ID, Address FROM prTbl1 WHERE AnalysisType = ? "
                                                           "ORDER BY Address, pr1ID"),
                                            {SqlValue(int(TprVars.SelectedAnalType))}));
    while (st.next()) {
        auto* item = new QTreeWidgetItem(tree, {st.asStr(QStringLiteral("Address"))});
        item->setData(0, Qt::UserRole, sqlToInt64(st.fieldValue(0)));
    }
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

bool defaultRefreshMainForm(TcfTabFm& fm) {
    QTreeWidget* tree = fm.PropTree();
    QTreeWidgetItem* item = tree->currentItem();
    auto* address = fm.ctrl<QLabel>(QStringLiteral("PropAddressLbl"));
    if (!item || !GetPropFromDB(*fm.FProp, dbObj().main(), itemID(item))) {
        tcShowAndSelectTab(fm.tabControl(QStringLiteral("BtnNotebook")), 4);
        address->clear();
        return false;
    }
    tcSelectTab(fm.tabControl(QStringLiteral("BtnNotebook")), 0);
    address->setText(fm.FProp->DR.cfAddress);
    return true;
}

void defaultSelectByID(TcfTabFm& fm, qint64 id) {
    QTreeWidget* tree = fm.PropTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (itemID(tree->topLevelItem(i)) == id) {
            tree->setCurrentItem(tree->topLevelItem(i));
            return;
        }
}

void defaultSelectFirst(TcfTabFm& fm) {
    QTreeWidget* tree = fm.PropTree();
    tree->setCurrentItem(tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr);
    startServices().refreshMainForm(fm);
}

void defaultLoadAndSelect(TcfTabFm& fm) {
    startServices().reloadPropTree(fm);
    QTreeWidget* tree = fm.PropTree();
    startServices().selectPropTreeItemByID(fm, fm.FProp->DR.prID1);
    if (!tree->currentItem() && tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    startServices().refreshMainForm(fm);
}

// "<program>  V <version>", with the database and where it lies when a server
// database is counted or there are several.
void defaultCaption(TcfTabFm& fm) {
    QString caption = QStringLiteral("%1  V %2").arg(PgmRec.PgmName, PgmRec.PgmVersion);
    if (NetworkDbCount > 0 || TotalDbCount > 1)
        caption = QStringLiteral("%1   %2 Database %3").arg(caption, DataRec.drDatabaseName, ntGetDbLocationCaption());
    if (syParamExists(QStringLiteral("ShowFormSize")))
        caption += QStringLiteral("    %1 x %2").arg(stIntToStr(fm.width()), stIntToStr(fm.height()));
    fm.setWindowTitle(caption);
}

StartServices defaultStartServices() {
    StartServices s;
    s.runCheckLocal = defaultCheckLocal;
    s.reloadPropTree = defaultReloadPropTree;
    s.refreshMainForm = defaultRefreshMainForm;
    s.selectPropTreeItemByID = defaultSelectByID;
    s.loadPropTreeAndSelect = defaultLoadAndSelect;
    s.selectFirstProp = defaultSelectFirst;
    s.setMainFormCaption = defaultCaption;
    return s;
}

}  // namespace

StartServices& startServices() {
    static StartServices s = defaultStartServices();
    return s;
}

void resetStartServices() { startServices() = defaultStartServices(); }

void installStartServices() { resetStartServices(); }
