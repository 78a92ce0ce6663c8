/*
 * Puts a property write behind a fixed chain of checks: read-only cloud copy, running import,
 * empty list, then blank address. The first check that hits ends the chain, and write() then
 * returns Skipped before it asks for a connection.
 */
#include "entry/guarded_writer.h"

#include "common/forms/form_sizes.h"
#include "common/text/text_prims.h"
#include "database/db_obj.h"
#include "database/prop_write.h"
#include "model/analysis_bundles.h"

GuardedPropWriter::GuardedPropWriter(const TEntryStateRef& state, std::function<SqliteDb*()> db)
    : m_state(state), m_db(std::move(db)) {}

// The callback is asked again on each call, so no connection is held between writes.
SqliteDb* GuardedPropWriter::db() const { return m_db ? m_db() : &DM().MainConnection; }

TPropWriteGuard GuardedPropWriter::listGuard() const {
    if (CloudReadOnly)
        return TPropWriteGuard::CloudReadOnly;
    if ((*m_state.BlockSaveDataToDiskDuringImport))
        return TPropWriteGuard::ImportRunning;
    if ((*m_state.PropTreeRecordCount) == 0)
        return TPropWriteGuard::EmptyList;
    return TPropWriteGuard::None;
}

TPropWriteGuard GuardedPropWriter::guard(const TProperty& prop) const {
    const TPropWriteGuard g = listGuard();
    if (g != TPropWriteGuard::None)
        return g;
    return stBlank(prop.DR.cfAddress) ? TPropWriteGuard::BlankAddress : TPropWriteGuard::None;
}

TPropWriteStatus GuardedPropWriter::write(TAllObj& ao) const {
    if (!ao.Prop || guard(*ao.Prop) != TPropWriteGuard::None)
        return TPropWriteStatus::Skipped;
    SqliteDb* conn = db();
    // A callback may return null; nothing was tried then, so this is Skipped and not Failed.
    if (!conn)
        return TPropWriteStatus::Skipped;
    return UpdatePropInDB(ao, *conn) ? TPropWriteStatus::Written : TPropWriteStatus::Failed;
}
