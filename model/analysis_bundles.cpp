/*
 * Merges year arrays between analysis bundles, leaving month arrays alone, and copies part of a
 * tree item.
 */
#include "model/analysis_bundles.h"

#include "model/result_arrays.h"

void TAllObj::Add(const TAllObj& other) {
    if (YAR && other.YAR)
        YAR->Add(*other.YAR);
}

void TPropTreeObj::Assign(const TPropTreeObj& source) {
    ID = source.ID;
    Address = source.Address;
    CloneDesc = source.CloneDesc;
    Index = source.Index;
}
