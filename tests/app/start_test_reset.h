#pragma once
// Puts every global the program start touches back to its default, for the
// tests that run the start sequence (one after another in one test program).

#include "state/cf_recs.h"
#include "app/start_sequence.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/network.h"
#include "database/prop_filter.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "model/property.h"
#include "tests/support/recording_messages.h"

inline void resetStartGlobals() {
    dbObj().CloseMainConnection();
    resetDbGlobals();
    resetCfRec();
    resetHaltState();
    resetCommonHooks();
    syResetParams();
    CloudReadOnly = false;
    resetNetworkGlobals();
    resetNetworkServices();
    resetStartState();
    resetStartServices();
    resetPropFilterGlobals();
    resetModelGlobals();
    resetModelServices();
    resetProgramRecords();
    resetFxd();
    resetFolderRoots();
    resetCommonServices();
    testMessages().install();
}
