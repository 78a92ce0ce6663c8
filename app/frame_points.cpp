#include "app/frame_points.h"
#include "app/backup_commands.h"
#include "app/main_window.h"
#include "app/presentations/presentations.h"
#include "app/prop_tree.h"

#include "common/cmdline.h"
#include "common/forms/form_sizes.h"
#include "common/ui/list_helpers.h"

#include <QTreeWidget>

void PresentationNextScreen() {
    if (TcfTabFm* fm = cfTabFm())
        PresNextFromMainForm(*fm);
}
void PresentationPrevScreen() {
    if (TcfTabFm* fm = cfTabFm())
        PresPrevFromMainForm(*fm);
}

void ReleasePropTreeObjects(QTreeWidget* tree) { ClearPropTree(tree); }

bool AskBackupOnClose() {
    if (CloudReadOnly || syParamExists(QStringLiteral("NotAskBackup")))
        return true;
    return OfferBackupOnClose();
}
