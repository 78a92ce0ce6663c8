/*
 * Checks the arrays that hold the projection's results and the helpers that turn months into years
 * and back. SetMaxCalcVars sets the horizon, and the tests for nonzero values read no further than
 * it, while the arrays themselves have a fixed size of 494 months or 41 years. A bad index is
 * answered with a message and a spare element, an unknown name with a message and a null pointer,
 * so several tests end by comparing the collected messages or expecting none. The lists of array
 * names serve to visit the arrays in turn, which is how clearing and adding are checked.
 */
#include "common/reset_list.h"
#include "model/result_arrays.h"

#include "tests/model/model_test_support.h"

#include <QSet>

#include <cmath>

namespace {

class ResultArrays : public ModelTest {};

struct HorizonCase {
    int m;
    int months, years, yearsAsMonths;
};

TEST_F(ResultArrays, SetMaxCalcVarsClampsToTheArrays) {
    // The years are m / 12 + 1, at most 41: 362 gives 30 + 1 = 31, and 12 gives 2 although year 2
    // has no month yet. The last figure is the whole years times 12, so 360 for 362. A negative m
    // counts as 0.
    const HorizonCase cases[] = {
        {482, 482, 41, 480}, {362, 362, 31, 360}, {494, 494, 41, 492}, {540, 494, 41, 492},
        {492, 492, 41, 492}, {12, 12, 2, 12},     {0, 0, 1, 0},        {-5, 0, 1, 0},
    };
    for (const auto& c : cases) {
        TprMaxCalcVarsRec r;
        SetMaxCalcVars(c.m, r);
        EXPECT_EQ(r.MaxCalcMonths, c.months) << c.m;
        EXPECT_EQ(r.MaxCalcYears, c.years) << c.m;
        EXPECT_EQ(r.MaxCalcYearsAsMonths, c.yearsAsMonths) << c.m;
    }
    // Without a record the call sets the global TprMaxCalcVars; runAllResets puts back its 482
    // months.
    SetMaxCalcVars(362);
    EXPECT_EQ(TprMaxCalcVars.MaxCalcYears, 31);
    runAllResets();
    EXPECT_EQ(TprMaxCalcVars.MaxCalcMonths, 482);
}

TEST_F(ResultArrays, YearIsCompleteFollowsTheHorizon) {
    TprMaxCalcVarsRec r;
    SetMaxCalcVars(482, r);
    // A year is complete when its last month, 12 x year, lies within the horizon: 480 is within
    // 482.
    EXPECT_TRUE(YearIsComplete(40, r));
    EXPECT_FALSE(YearIsComplete(41, r));  // months 481..492 reach past 482
    SetMaxCalcVars(494, r);
    EXPECT_TRUE(YearIsComplete(41, r));
    EXPECT_FALSE(YearIsComplete(42, r));
    EXPECT_FALSE(YearIsComplete(0, r));
}

TEST_F(ResultArrays, CalendarHelpers) {
    // The year is (m - 1) / 12 + 1 and the month what remains, so 24 is month 12 of year 2 and 25
    // month 1 of year 3. There is no cap at 41 years here: 494 gives year 42, month 2.
    struct {
        int m, year, month;
    } ym[] = {{24, 2, 12}, {25, 3, 1}, {0, 0, 0}, {1, 1, 1}, {12, 1, 12}, {13, 2, 1}, {-3, 1, -3}, {494, 42, 2}};
    for (const auto& c : ym) {
        int y = -1, mm = -1;
        GetYearAndMonthOfMonthIndex(c.m, y, mm);
        EXPECT_EQ(y, c.year) << c.m;
        EXPECT_EQ(mm, c.month) << c.m;
    }
    // The year of m - 1: month 13 looks back to month 12 in year 1, and month 1, with none before
    // it, stays in year 1.
    EXPECT_EQ(GetYearOfPriorMonth(13), 1);
    EXPECT_EQ(GetYearOfPriorMonth(14), 2);
    EXPECT_EQ(GetYearOfPriorMonth(1), 1);
    EXPECT_EQ(GetYearOfMonth(13), 2);
    EXPECT_EQ(GetYearOfMonth(0), 1);
    EXPECT_EQ(GetYearOfMonth(12), 1);
    EXPECT_EQ(GetYearFirstMonthOffset(0), 0);
    // Year 45 would start after 528 months, but the offset stops at 480, that of year 41.
    EXPECT_EQ(GetYearFirstMonthOffset(45), 480);
    EXPECT_EQ(GetYearFirstMonth(2), 13);
    int first = 0, last = 0;
    GetMonthRangeOfYear(3, first, last);
    EXPECT_EQ(first, 25);
    EXPECT_EQ(last, 36);
    EXPECT_EQ(GetMonthIndexOfYearAndMonth(3, 1), 25);
    EXPECT_EQ(GetMonthIndexOfYearAndMonth(0, 5), 0);
    EXPECT_EQ(GetMonthIndexOfYearAndMonth(2, 0), 0);
    // 493 is the first month of year 42, past the 41 years of the arrays: MonthBeginsYear still
    // says yes, IsFirstMonthOfYear does not. It refuses -11 too, though that is a whole year
    // before month 1.
    EXPECT_FALSE(IsFirstMonthOfYear(493));
    EXPECT_TRUE(MonthBeginsYear(493));
    EXPECT_TRUE(IsFirstMonthOfYear(481));
    EXPECT_TRUE(IsFirstMonthOfYear(1));
    EXPECT_FALSE(IsFirstMonthOfYear(2));
    EXPECT_FALSE(IsFirstMonthOfYear(-11));
}

TEST_F(ResultArrays, ShiftByFortyYearsCopiesOnlyFourteenMonths) {
    auto src = std::make_unique<TDblMonthArr>();
    auto dst = std::make_unique<TDblMonthArr>();
    for (int i = 1; i <= MaxMonthArr; ++i)
        (*src)[i] = i;
    // The -1 shows that the shift writes the zeros as well and leaves nothing of what was there.
    dst->fill(-1);
    // Element i takes source i - 480, so only elements 481 to 494 have a source, months 1 to 14.
    ShiftMonthArrByYears(40, *src, *dst);
    for (int i = 1; i <= 480; ++i)
        ASSERT_EQ((*dst)[i], 0) << i;
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ((*dst)[480 + i], i);
    ShiftMonthArrByYears(-1, *src, *dst);  // a negative shift reads no index below 1
    // One year back means source i + 12: element 482 takes the last one, 494, and from 483 on
    // there is none.
    EXPECT_EQ((*dst)[1], 13);
    EXPECT_EQ((*dst)[482], 494);
    EXPECT_EQ((*dst)[483], 0);
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(ResultArrays, OutOfRangeIndexesAreRefusedWithoutCorruption) {
    auto ar = TMonthArrObj::Create();
    auto yar = TYearArrObj::Create();
    TmxMonthDblArr mixSlots;
    // Marks go to first and last elements and to a second array, since a write just outside an
    // array would land near them; they are read again at the end.
    ar->cfGSIArrMonth[1] = 11;
    ar->cfGSIArrMonth[494] = 494;
    ar->cfOtherIncomeArrMonth[1] = 7;
    ar->cfCostRecCapAddHistoryPrimArrMonth[988] = 988;
    yar->cfGSIArrYear[41] = 41;
    mixSlots[9] = 9;

    // A bad index yields the spare, so the 100 is taken up there and lost.
    ar->cfGSIArrMonth[0] = 100;
    ar->cfGSIArrMonth[495] = 100;
    EXPECT_EQ(ar->cfGSIArrMonth[495], 0);  // the spare is zeroed before each bad access
    yar->cfGSIArrYear[42] = 100;
    ar->cfCostRecCapAddHistoryPrimArrMonth[989] = 100;
    mixSlots[10] = 100;
    const TDblMonthArr& cm = ar->cfGSIArrMonth;
    EXPECT_EQ(cm[0], 0);
    // This gives one message, not two: mortgage 3 yields a spare mortgage, in which month 1 is a
    // valid index.
    ar->MMArr[3].MtgInterestArrMonth[1] = 5;

    // The messages keep the order of the accesses; 495 stands twice, once for the write and once
    // for the read.
    EXPECT_EQ(msgs().texts(), (QStringList{
                                  "Error: MonthArr, Index = 0",
                                  "Error: MonthArr, Index = 495",
                                  "Error: MonthArr, Index = 495",
                                  "Error: YearArr, Index = 42",
                                  "Error: HistoryArr, Index = 989",
                                  "Error: SlotArr, Index = 10",
                                  "Error: MonthArr, Index = 0",
                                  "Error: MtgArr, Index = 3",
                              }));
    EXPECT_EQ(ar->cfGSIArrMonth[1], 11);
    EXPECT_EQ(ar->cfGSIArrMonth[494], 494);
    EXPECT_EQ(ar->cfOtherIncomeArrMonth[1], 7);
    EXPECT_EQ(ar->cfCostRecCapAddHistoryPrimArrMonth[988], 988);
    EXPECT_EQ(yar->cfGSIArrYear[41], 41);
    EXPECT_EQ(mixSlots[9], 9);
    EXPECT_EQ(ar->MMArr[1].MtgInterestArrMonth[1], 0);
    EXPECT_EQ(ar->MMArr[2].MtgInterestArrMonth[1], 0);
}

TEST_F(ResultArrays, EveryMonthArrayIsFoundByNameAndCleared) {
    auto ar = TMonthArrObj::Create();
    // Holds the addresses found so far, so that two names leading to the same array are noticed.
    QSet<const void*> seen;
    // Moves the 1 to another position in each array, so that clearing is tried at many positions;
    // with 2 x 20 + 111 = 151 arrays it does not wrap at 494.
    int k = 0;
    for (int n = 1; n <= 2; ++n)
        for (const QString& name : TMonthArrObj::MtgMonthArrayNames()) {
            TDblMonthArr* a = ar->FindMonthArray(name, n);
            ASSERT_NE(a, nullptr) << name.toStdString();
            EXPECT_FALSE(seen.contains(a)) << name.toStdString();
            seen.insert(a);
            (*a)[1 + (k++ % MaxMonthArr)] = 1;
        }
    for (const QString& name : TMonthArrObj::MonthArrayNames()) {
        TDblMonthArr* a = ar->FindMonthArray(name, 0);
        ASSERT_NE(a, nullptr) << name.toStdString();
        EXPECT_FALSE(seen.contains(a)) << name.toStdString();
        seen.insert(a);
        (*a)[1 + (k++ % MaxMonthArr)] = 1;
    }
    ASSERT_EQ(TMonthArrObj::HistoryArrayNames(), QStringList{"cfCostRecCapAddHistoryPrimArrMonth"});
    TcfCapAddHistoryDblArr* h = ar->FindHistoryArray("cfCostRecCapAddHistoryPrimArrMonth");
    ASSERT_EQ(h, &ar->cfCostRecCapAddHistoryPrimArrMonth);
    (*h)[900] = 1;
    EXPECT_EQ(TMonthArrObj::MtgMonthArrayNames().size(), 20);
    EXPECT_EQ(TMonthArrObj::MonthArrayNames().size(), 111);
    EXPECT_EQ(ar->FindMonthArray("MtgPITIArrMonth", 2), &ar->MMArr[2].MtgPITIArrMonth);
    // The mortgage number matters only for a mortgage array; here the 2 is ignored.
    EXPECT_EQ(ar->FindMonthArray("cfNOIArrMonth", 2), &ar->cfNOIArrMonth);
    EXPECT_TRUE(msgs().texts().isEmpty());

    ar->ResultsValid = true;
    // Clearing also withdraws ResultsValid, so that emptied arrays do not pass for results, and
    // empties the history array, which the set does not hold.
    ar->ClearMAObj();
    EXPECT_FALSE(ar->ResultsValid);
    for (const auto* p : seen)
        EXPECT_TRUE(MonthArrIsZero(*static_cast<const TDblMonthArr*>(p)));
    EXPECT_EQ((*h)[900], 0);
}

TEST_F(ResultArrays, EveryYearArrayIsFoundByNameClearedAndAdded) {
    auto a = TYearArrObj::Create();
    auto b = TYearArrObj::Create();
    int count = 0;
    for (int n = 1; n <= 2; ++n)
        for (const QString& name : TYearArrObj::MtgYearArrayNames()) {
            ASSERT_NE(a->FindYearArray(name, n), nullptr) << name.toStdString();
            // With 1 here and 2 in the other object each element must be 3 after Add; an array
            // left out would stay at 1, one added twice would reach 5.
            a->FindYearArray(name, n)->fill(1);
            b->FindYearArray(name, n)->fill(2);
            ++count;
        }
    for (const QString& name : TYearArrObj::YearArrayNames()) {
        ASSERT_NE(a->FindYearArray(name, 0), nullptr) << name.toStdString();
        a->FindYearArray(name, 0)->fill(1);
        b->FindYearArray(name, 0)->fill(2);
        ++count;
    }
    EXPECT_EQ(count, 2 * 23 + 151);
    a->Add(*b);
    for (int n = 1; n <= 2; ++n)
        for (const QString& name : TYearArrObj::MtgYearArrayNames())
            for (int y = 1; y <= MaxYearArr; ++y)
                ASSERT_EQ((*a->FindYearArray(name, n))[y], 3) << name.toStdString() << " " << y;
    for (const QString& name : TYearArrObj::YearArrayNames())
        for (int y = 1; y <= MaxYearArr; ++y)
            ASSERT_EQ((*a->FindYearArray(name, 0))[y], 3) << name.toStdString() << " " << y;
    a->Clear();
    for (const QString& name : TYearArrObj::YearArrayNames())
        EXPECT_TRUE(YearArrIsZero(*a->FindYearArray(name, 0)));
    for (const QString& name : TYearArrObj::MtgYearArrayNames())
        EXPECT_TRUE(YearArrIsZero(*a->FindYearArray(name, 2)));
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(ResultArrays, UnknownNamesAndMortgageNumbersAreInternalErrors) {
    auto ar = TMonthArrObj::Create();
    auto yar = TYearArrObj::Create();
    EXPECT_EQ(ar->FindMonthArray("cfNoSuchArrMonth", 0), nullptr);
    // The name is right, but a mortgage array needs number 1 or 2, so the message tells of the
    // number and not the name.
    EXPECT_EQ(ar->FindMonthArray("MtgPITIArrMonth", 0), nullptr);
    EXPECT_EQ(ar->FindMonthArray("cfgsiarrmonth", 0), nullptr);  // names are exact
    EXPECT_EQ(yar->FindYearArray("MtgPITIArrYear", 3), nullptr);
    EXPECT_EQ(yar->FindYearArray("cfGSIArrMonth", 0), nullptr);
    EXPECT_EQ(ar->FindHistoryArray("cfGSIArrMonth"), nullptr);
    EXPECT_EQ(msgs().texts(), (QStringList{
                                  "Error: FindMonthArray, invalid name cfNoSuchArrMonth",
                                  "Error: FindMonthArray, MtgNum = 0",
                                  "Error: FindMonthArray, invalid name cfgsiarrmonth",
                                  "Error: FindYearArray, MtgNum = 3",
                                  "Error: FindYearArray, invalid name cfGSIArrMonth",
                                  "Error: FindHistoryArray, invalid name cfGSIArrMonth",
                              }));
}

TEST_F(ResultArrays, NonZeroTestsReadOnlyTheHorizon) {
    auto ar = TMonthArrObj::Create();
    TprMaxCalcVarsRec h;
    SetMaxCalcVars(362, h);  // whole years up to month 360
    // Month 361 is within the 362 months but in a year that is not whole, so the horizon test
    // passes over it; MonthArrIsZero reads on and finds it.
    ar->cfVacancyArrMonth[361] = 5;
    EXPECT_FALSE(MonthArrHasNonZero(h, ar->cfVacancyArrMonth));
    EXPECT_FALSE(MonthArrIsZero(ar->cfVacancyArrMonth));
    ar->cfVacancyArrMonth[360] = 0.00001;  // not zero by the tolerance
    EXPECT_TRUE(MonthArrHasNonZero(h, ar->cfVacancyArrMonth));
    ar->cfVacancyArrMonth[360] = 0.0000099;
    EXPECT_FALSE(MonthArrHasNonZero(h, ar->cfVacancyArrMonth));

    // For year arrays the begun year counts, so 31 is read and 32 is not.
    TDblYearArr y;
    y[32] = 1;
    EXPECT_FALSE(YearArrHasNonZero(h, y));
    y[31] = 1;
    EXPECT_TRUE(YearArrHasNonZero(h, y));
    // 540 is held to 41 years, so the last element is read and nothing past it.
    SetMaxCalcVars(540, h);
    TDblYearArr z;
    z[41] = 1;
    EXPECT_TRUE(YearArrHasNonZero(h, z));
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(ResultArrays, SumMonthArrCoversTheGivenRangeOnly) {
    TDblYearArr y;
    for (int i = 1; i <= MaxYearArr; ++i)
        y[i] = i;
    EXPECT_EQ(SumMonthArr(1, 3, y), 6);
    // A start below 1 gives 0 and is not moved up to 1, and a start after the end gives 0 too.
    // Only an end past the array is cut off: 40 + 41 = 81.
    EXPECT_EQ(SumMonthArr(0, 3, y), 0);
    EXPECT_EQ(SumMonthArr(4, 3, y), 0);
    EXPECT_EQ(SumMonthArr(40, 45, y), 81);  // stops at year 41
    EXPECT_TRUE(msgs().texts().isEmpty());
}

}  // namespace
