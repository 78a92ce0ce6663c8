#pragma once
// The one write path of the current property: every write (a page change, a
// save, the cash-purchase box, the mortgage editors, undo) passes the same
// guards and reports what happened, so no caller mistakes a failure for a
// save.

#include "entry/entry_state.h"

#include <cstdint>
#include <functional>

class SqliteDb;
class TAllObj;
class TProperty;

enum class TPropWriteGuard : uint8_t {
    None,
    CloudReadOnly,  // the cloud copy is used read-only
    ImportRunning,  // a data-file import runs
    EmptyList,      // the property list is empty: no current property
    BlankAddress,   // the property has no address
};

enum class TPropWriteStatus : uint8_t {
    Written,
    Skipped,  // a guard stopped it; nothing was tried
    Failed,   // the database refused it: rolled back, one message shown (the
              // file, the reason, the changes kept); the caller keeps the edits
};

class GuardedPropWriter {
public:
    // db: the connection to write on; empty uses the main connection of the data module.
    explicit GuardedPropWriter(const TEntryStateRef& state, std::function<SqliteDb*()> db = {});

    // The first guard that stops a write of the list's current property,
    // not looking at its address.
    TPropWriteGuard listGuard() const;
    // listGuard, then the address of prop.
    TPropWriteGuard guard(const TProperty& prop) const;
    // UpdatePropInDB of the bundle unless a guard stops it.
    TPropWriteStatus write(TAllObj& ao) const;

    SqliteDb* db() const;

private:
    TEntryStateRef m_state;
    std::function<SqliteDb*()> m_db;
};
