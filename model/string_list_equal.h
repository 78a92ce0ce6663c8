#pragma once
// Equality of two StringLists for the model's records.
//
// Two empty lists are equal without comparing their storage: Qt 6.4 compares
// an empty, never-allocated number list with an emptied one through
// memcmp(nullptr, p, 0), which the undefined-behaviour checker rejects.

#include "common/text/string_list.h"

inline bool SameStringList(const StringList& a, const StringList& b) {
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    return a == b;
}
