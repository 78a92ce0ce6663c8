#pragma once
// What pressing OK in the photos dialog writes, worked out from what the
// dialog loaded and what its slots hold now, without any widget: a row for
// every picked photo in a slot that was empty, the changed rows updated, the
// cleared rows deleted, and every kept row at its slot's position (slot n is
// position n - 1), so positions never collide and the order shown is the
// order stored.

#include "database/photo_rows.h"

#include <QImage>
#include <QString>

#include <array>
#include <vector>

constexpr int kPhotoSlots = 18;
constexpr int kMainPhotoWidth = 1200;  // slot 1
constexpr int kOtherPhotoWidth = 800;  // every other slot

// A row as the dialog loaded it, in slot order.
struct TLoadedPhoto {
    qint64 imID = 0;
    int ImagePos = 0;  // as stored
};

// A slot as it stands: its picture (null when empty) and its caption.
struct TPhotoSlot {
    QImage image;
    QString caption;
};

using TImageModifiedArr = std::array<bool, kPhotoSlots>;
using TPhotoSlots = std::array<TPhotoSlot, kPhotoSlots>;

std::vector<TPhotoRowWrite> PlanPhotoSave(const std::vector<TLoadedPhoto>& loaded, const TPhotoSlots& slotArr,
                                          const TImageModifiedArr& imageModified,
                                          const TImageModifiedArr& textModified);
