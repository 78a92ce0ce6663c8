#include "app/start_points.h"

#include "app/cf_recs.h"
#include "app/main_window.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/halt.h"
#include "common/message_helpers.h"
#include "common/path_texts.h"
#include "common/program_records.h"
#include "common/string_list.h"
#include "common/ui/list_helpers.h"
#include "database/blank_db.h"
#include "database/db_obj.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

namespace {

QString firstDatabaseInFolder() {
    StringList sl;
    if (!paGetDatabaseFiles(paGetDatabasesPath(), sl) || sl.count() == 0)
        return {};
    const QString entry = sl[0];
    return QFileInfo(entry).isAbsolute() ? entry : QDir(paGetDatabasesPath()).filePath(entry);
}

bool makeDb1(QString& pf) {
    pf = paGetDbPfFromDBName(QStringLiteral("DB1"));
    if (!paCreateDir(paGetDatabasesPath()))
        return false;
    if (fiFileExists(paGetBlankDbPF()))
        return fiCopyPF(paGetBlankDbPF(), pf);
    return dbMakeBlankDatabase(pf);
}

}  // namespace

bool OpenStartDatabase() {
    QString pf = DataRec.DatabasePF;
    if (pf.isEmpty())
        pf = firstDatabaseInFolder();
    if (pf.isEmpty() && !makeDb1(pf))
        return false;
    if (!dbObj().OpenMainConnection(pf))
        return false;
    DataRec.DatabasePF = pf;
    DataRec.drDatabaseName = paGetDbNameFromDbPF(pf);
    return true;
}

void RunStartSequence(TcfTabFm& fm) {
    if (!paCreateCleanTempPathsOnStartup() || !OpenStartDatabase()) {
        erShowMsgLinesAndHalt({QStringLiteral("Halting the program.")});
        return;
    }
    viBusyOffAll();
    fm.FStartupchecksPerformed = true;
    cfRec.Initialized1 = true;
    fm.FInitialized = true;
    tcSetTabText(fm.tabControl(QStringLiteral("DataEntryTabControl")), 4, QStringLiteral("Assumptions"));
    fm.ApplyReadOnlyMode();
    fm.RefreshCaption();
    fm.ShowMainFormAgain();
}
