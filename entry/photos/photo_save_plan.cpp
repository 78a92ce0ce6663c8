/*
 * Walks the slots once and turns each into at most one row write, pairing slot index p with the
 * p-th loaded row, so the loaded list must be in slot order. Whether that row exists, whether the
 * picture was changed and whether the slot still holds a picture decide the kind of write. Nothing
 * is written here; the caller gets the list in slot order.
 */
#include "entry/photos/photo_save_plan.h"

std::vector<TPhotoRowWrite> PlanPhotoSave(const std::vector<TLoadedPhoto>& loaded, const TPhotoSlots& slotArr,
                                          const TImageModifiedArr& imageModified,
                                          const TImageModifiedArr& textModified) {
    using K = TPhotoRowWrite::Kind;
    std::vector<TPhotoRowWrite> writes;
    for (int p = 0; p < kPhotoSlots; ++p) {
        const TPhotoSlot& slot = slotArr[size_t(p)];
        const bool imageChanged = imageModified[size_t(p)];
        const bool changed = imageChanged || textModified[size_t(p)];
        const bool hasRow = p < int(loaded.size());
        TPhotoRowWrite w;
        w.ImagePos = p;
        w.ImageDesc = slot.caption;
        w.maxWidth = p == 0 ? kMainPhotoWidth : kOtherPhotoWidth;
        if (!hasRow) {
            // The slot was empty at loading: only a picked photo makes a row.
            if (!imageChanged || slot.image.isNull())
                continue;
            w.kind = K::Insert;
            w.writeImage = true;
            w.image = slot.image;
            writes.push_back(std::move(w));
            continue;
        }
        const TLoadedPhoto& row = loaded[size_t(p)];
        w.imID = row.imID;
        // Tested before the general change case, so a cleared picture deletes its row even when
        // its caption was edited too.
        if (imageChanged && slot.image.isNull()) {
            w.kind = K::Delete;
            w.ImageDesc.clear();
        } else if (changed) {
            w.kind = K::Update;
            w.writeImage = imageChanged;
            if (imageChanged)
                w.image = slot.image;
        } else if (row.ImagePos != p) {
            // Rows stored at positions 0, 2 and 5 load into slot indexes 0, 1 and 2; with nothing
            // edited, the last two get a Position write to 1 and 2.
            w.kind = K::Position;
            w.ImageDesc.clear();
        } else {
            continue;
        }
        writes.push_back(std::move(w));
    }
    return writes;
}
