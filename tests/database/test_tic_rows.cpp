// The tenants-in-common lines kept with the property: the eight lines the
// dialog writes come back from the file line for line.
#include "common/text/string_list.h"
#include "model/tic.h"
#include "tests/database/prop_fixture.h"

#include <gtest/gtest.h>

namespace {

class TicRowsTest : public PropDbTest {};

TEST_F(TicRowsTest, TheEightLinesComeBackFromTheFile) {
    const qint64 key = newRow();
    TProperty p = FullPropertyFixture(TcfAnalType::cfFixFlip, TcfPropType::cfSingleFamily);
    p.DR.prID1 = int(key);
    TTicArr a;
    a[0] = {"Ann Lee", 50};
    a[1] = {"", 30};
    a[5] = {"Sixth Named", 0};
    a[7] = {"Eighth", 20};
    TicArrToSL(p.PropSLObj.TICSL, a);
    const QStringList written = p.PropSLObj.TICSL.lines();
    ASSERT_TRUE(save(p));
    const TProperty back = read(key);
    EXPECT_EQ(back.PropSLObj.TICSL.lines(), written);
    EXPECT_EQ(GetTicCount(back), 3);
    TTicArr again;
    TicSLToArr(back.PropSLObj.TICSL, again);
    EXPECT_EQ(again[5].TicName, "Sixth Named");
    EXPECT_EQ(again[7].TicName, "Eighth");
    EXPECT_DOUBLE_EQ(again[7].TicPct, 20);
}

}  // namespace
