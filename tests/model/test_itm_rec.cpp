// The six described amounts of a dialog: rows 1 to 6, their sum, and a row
// outside that range refused without touching the others.
#include "model/itm_rec.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(ItmRec, RowsOneToSixAndNothingBeyond) {
    testMessages().clear();
    TcfItmRec rec;
    for (int n = 1; n <= ItmRecRowCount; ++n) {
        rec.Var(n) = n * 100.0;
        rec.Desc(n) = QString::number(n);
    }
    EXPECT_DOUBLE_EQ(rec.SumOfVars(), 2100);
    EXPECT_TRUE(testMessages().texts().isEmpty());

    const TcfItmRec before = rec;
    rec.Var(7) = 1;
    rec.Var(0) = 1;
    rec.Desc(7) = QStringLiteral("x");
    EXPECT_EQ(rec, before);
    EXPECT_EQ(std::as_const(rec).Var(7), 0);
    EXPECT_EQ(testMessages().texts(), (QStringList{"Error: BasisAdjArr, Index = 7", "Error: BasisAdjArr, Index = 0",
                                                   "Error: BasisAdjArr, Index = 7", "Error: BasisAdjArr, Index = 7"}));
}

}  // namespace
