// The writes of the photos dialog's OK worked out from the loaded rows, the
// slotArr and the two change flags alone.
#include "entry/photos/photo_save_plan.h"

#include <gtest/gtest.h>

namespace {

using K = TPhotoRowWrite::Kind;

// A compact text of a write: "I3" insert at 3, "U12@1+" update of row 12 at
// 1 with its picture (without "+": caption and position only), "D12",
// "P12@1" position only.
QString describe(const TPhotoRowWrite& w) {
    // The switch has no default; the empty text after it is for a value outside the four kinds and
    // would match no expected write.
    switch (w.kind) {
    case K::Insert:
        return QStringLiteral("I%1").arg(w.ImagePos);
    case K::Update:
        return QStringLiteral("U%1@%2%3").arg(w.imID).arg(w.ImagePos).arg(w.writeImage ? "+" : "");
    case K::Delete:
        return QStringLiteral("D%1").arg(w.imID);
    case K::Position:
        return QStringLiteral("P%1@%2").arg(w.imID).arg(w.ImagePos);
    }
    return {};
}

// The loaded rows are pairs of imID and position, the position counted from 0, while the lists
// count slots from 1. The n-th loaded row belongs to slot n whatever its position.
struct SlotCase {
    const char* label;
    std::vector<TLoadedPhoto> loaded;
    std::vector<int> filled;  // slotArr (1-based) that hold a picture now
    std::vector<int> imageFlags;
    std::vector<int> textFlags;
    QStringList writes;
};

TEST(PhotoSavePlan, WritesFollowTheSlotsAndFlags) {
    // A raised image flag on a slot without a picture deletes the row, but an empty slot without
    // the flag keeps it, as with the undecodable row. In "gaps renumbered" row 11 already stands
    // at 0 and needs no write, row 12 has a new caption and moves from 3 to 1 in one update, and
    // row 13 only moves from 7 to 2.
    const SlotCase cases[] = {
        {"nothing changed", {{11, 0}, {12, 1}}, {1, 2}, {}, {}, {}},
        {"caption under an empty slot", {}, {}, {}, {3}, {}},
        {"picked into empty slotArr", {}, {1, 5}, {1, 5}, {}, {"I0", "I4"}},
        {"caption alone", {{11, 0}}, {1}, {}, {1}, {"U11@0"}},
        {"replaced picture", {{11, 0}}, {1}, {1}, {}, {"U11@0+"}},
        {"cleared", {{11, 0}, {12, 1}, {13, 2}}, {1, 3}, {2}, {}, {"D12"}},
        {"gaps renumbered", {{11, 0}, {12, 3}, {13, 7}}, {1, 2, 3}, {}, {2}, {"U12@1", "P13@2"}},
        {"undecodable row kept", {{11, 0}, {12, 1}}, {1}, {}, {2}, {"U12@1"}},
        {"cleared slot picked again", {{11, 0}}, {1}, {1}, {}, {"U11@0+"}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.label);
        TPhotoSlots slotArr;
        for (int s : c.filled)
            slotArr[size_t(s - 1)].image = QImage(10, 10, QImage::Format_RGB32);
        TImageModifiedArr img{}, txt{};
        for (int s : c.imageFlags)
            img[size_t(s - 1)] = true;
        for (int s : c.textFlags)
            txt[size_t(s - 1)] = true;
        QStringList got;
        for (const TPhotoRowWrite& w : PlanPhotoSave(c.loaded, slotArr, img, txt))
            got << describe(w);
        // The lists are compared in order, so the sequence of the writes counts too.
        EXPECT_EQ(got, c.writes);
    }
}

TEST(PhotoSavePlan, TheMainPhotoMayBeWiderThanTheOthers) {
    TPhotoSlots slotArr;
    slotArr[0].image = slotArr[1].image = QImage(2000, 1000, QImage::Format_RGB32);
    slotArr[0].caption = QStringLiteral("Main Property Photo");
    TImageModifiedArr img{}, txt{};
    img[0] = img[1] = true;
    // Without loaded rows both pictures are new. The plan only names the width limit of each
    // write; the shrinking is a step of its own.
    const std::vector<TPhotoRowWrite> w = PlanPhotoSave({}, slotArr, img, txt);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].maxWidth, 1200);
    EXPECT_EQ(w[0].ImageDesc, "Main Property Photo");
    EXPECT_EQ(w[1].maxWidth, 800);
    // 2000 x 1000 at a limit of 800 becomes 800 x 400, the proportions kept; a picture already
    // narrower than the limit keeps its size.
    EXPECT_EQ(dbPhotoShrunkToWidth(w[1].image, w[1].maxWidth).size(), QSize(800, 400));
    EXPECT_EQ(dbPhotoShrunkToWidth(QImage(640, 480, QImage::Format_RGB32), 800).size(), QSize(640, 480));
}

}  // namespace
