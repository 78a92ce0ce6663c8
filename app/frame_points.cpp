#include "app/frame_points.h"
#include "app/backup_commands.h"
#include "app/commands/window_commands.h"
#include "app/main_window.h"
#include "app/presentations/presentations.h"
#include "app/prop_tree.h"

#include "common/cmdline.h"
#include "common/forms/form_sizes.h"
#include "common/ui/list_helpers.h"

#include <QTreeWidget>

// As the panel's buttons: a changed property saved first.
void PresentationNextScreen() {
    if (TcfTabFm* fm = cfTabFm())
        RunWindowCommand(*fm, QStringLiteral("TabFmPresNextBtnClick"));
}
void PresentationPrevScreen() {
    if (TcfTabFm* fm = cfTabFm())
        RunWindowCommand(*fm, QStringLiteral("TabFmPresPrevBtnClick"));
}

void ReleasePropTreeObjects(QTreeWidget* tree) { ClearPropTree(tree); }

bool AskBackupOnClose() {
    if (CloudReadOnly || syParamExists(QStringLiteral("NotAskBackup")))
        return true;
    return OfferBackupOnClose();
}
