/*
 * Checks a default mortgage record, the texts and type sets behind the integer mortgage codes, and
 * the engine's message functions. The type test runs a table through MtgTypeFromCode and holds the
 * classifiers to its columns. The message tests send texts through the eng functions and read them
 * back in order through msgs(), so a text that was held back shows as a gap in the list. What is
 * recorded depends on whether a CalcMessageScope is open at the time of the call.
 */
#include "model/mortgage_record.h"

#include "model/engine_messages.h"
#include "tests/model/model_test_support.h"

namespace {

class MortgageRecord : public ModelTest {};

TEST_F(MortgageRecord, NewRecordIsZeroWithNoLoan) {
    TMortgage m;
    EXPECT_EQ(m.MtgType, TcfMtgType::NoLoan);
    EXPECT_EQ(m.mtID, 0);
    EXPECT_EQ(m.MtgNum, 0);
    EXPECT_EQ(m.MtgInterest, 0);
    EXPECT_FALSE(m.MtgPointsInclude);
    EXPECT_EQ(m.MtgArmAdjPct3, 0);
}

TEST_F(MortgageRecord, StoredTextsAndTypeSets) {
    // The number in a text is not the code: code 13 reads "11 Hard Money" and code 11 has no
    // number at all. A type therefore cannot be read back from the leading digits of its text.
    const struct {
        int code;
        const char *longText, *shortText;
        bool fixed, notHelocOrMta, pmi, arm;
    } cases[] = {
        {0, "0 Fixed, Fully Amortized", "0 Fxd, Fully Amortized", true, true, true, false},
        {1, "1 Fixed, Interest-only", "1 Fxd, Interest-only", true, true, false, false},
        {2, "2 Fixed, Interest-only First 'n' Years", "2 Fxd, Interest-only First", true, true, false, false},
        {3, "3 Fixed, Interest to Accrue", "3 Fxd, Interest to Accrue", true, true, false, false},
        {4, "4 ARM, Fully Amortized", "4 ARM, Fully Amortized", false, true, false, true},
        {5, "5 ARM, Interest-only", "5 ARM, Interest-only", false, true, false, true},
        {6, "6 Option ARM, Minimum Paid", "6 Option ARM, Minimum Paid", false, true, false, true},
        {7, "7 Interim ARM, Fixed First 'n' Years", "7 Interim ARM, fixed first", false, true, false, true},
        {8, "8 Interim ARM, Interest-only first 'n' Years", "8 Interim ARM, Int. Only First", false, true, false, true},
        {9, "9 HELOC", "9 HELOC", false, false, false, true},
        {10, "10 Fixed Period MTA ARM", "10 Fixed Period MTA", false, false, false, true},
        {11, "No Loan", "No Loan", true, true, false, false},
        {12, "12 Fixed, Interest-only, Variable", "12 Fixed, Interest-only Variable", true, true, false, false},
        {13, "11 Hard Money", "11 Hard Money", true, true, false, false},
        {14, "Undefined MtgType", "No Loan", false, true, false, false},
        {200, "Undefined MtgType", "No Loan", false, true, false, false},
    };
    // Codes 14 and 200 lie past the last named type, and the classifiers must still answer for
    // them: the long text says undefined, the short text falls back to "No Loan", and only the
    // test for neither HELOC nor MTA is true.
    for (const auto& c : cases) {
        const TcfMtgType t = MtgTypeFromCode(c.code);
        EXPECT_EQ(MtgTypeStoredLongStr(t), c.longText) << c.code;
        EXPECT_EQ(MtgTypeStoredShortStr(t), c.shortText) << c.code;
        EXPECT_EQ(MtgTypeIsFixedRate(t), c.fixed) << c.code;
        EXPECT_EQ(MtgTypeIsNotHelocOrMta(t), c.notHelocOrMta) << c.code;
        EXPECT_EQ(MtgTypeAllowsPMI(t), c.pmi) << c.code;
        EXPECT_EQ(MtgTypeIsArm(t), c.arm) << c.code;
        // The set and MtgTypeIsArm state the same fact twice, so both are held to one column; a
        // type added to one must go into the other.
        EXPECT_EQ(MtgArmTypes.contains(t), c.arm) << c.code;
    }
    EXPECT_EQ(MtgTypeMemberName(TcfMtgType::HardMoney), "HardMoney");
    // The conversion keeps the unknown number instead of mapping it to a named type, so it can
    // still be reported.
    EXPECT_EQ(MtgTypeMemberName(MtgTypeFromCode(14)), "MtgType 14");
}

// ---------------------------------------------------------------------------
// Engine messages

class EngineMessages : public ModelTest {};

TEST_F(EngineMessages, FormsOfTheMessages) {
    engErrorMsg("R, problem");
    engExceptionMsg("Step");
    engUnderConstruction("Reports");
    engInfoNoBeep("Down Payment is missing");
    // engAssert hands its condition back and records the text only when that is false. The true
    // call adds no entry, which is why the failed one sits at index 4 below.
    EXPECT_TRUE(engAssert(true, "never shown"));
    EXPECT_FALSE(engAssert(false, "GetMtgTypeFromDR, MtgNum = 0"));
    ASSERT_EQ(msgs().texts(), (QStringList{"Error: R, problem", "Exception: Step", "\"Reports\" is under construction.",
                                           "Down Payment is missing", "GetMtgTypeFromDR, MtgNum = 0"}));
    const auto& m = msgs().messages();
    EXPECT_EQ(m[0].kind, MsgKind::Plain);
    EXPECT_EQ(m[3].kind, MsgKind::Dialog);
    EXPECT_EQ(m[3].caption, "Information");
    EXPECT_EQ(m[3].buttons, QStringList{"&OK"});
    EXPECT_EQ(m[4].caption, "Information");
}

TEST_F(EngineMessages, ScopeShowsEachTextOncePerCalculation) {
    {
        CalcMessageScope calc;
        EXPECT_TRUE(CalcMessageScope::active());
        // The 494 passes send the same error 988 times, and one entry is expected. The inner scope
        // closes at the end of each pass; if that reset the list of shown texts, the error would
        // come back on the next pass.
        for (int i = 0; i < 494; ++i) {
            engErrorMsg("MonthArr, Index = 495");
            CalcMessageScope inner;  // nested scopes belong to the same calculation
            engErrorMsg("MonthArr, Index = 495");
            engInfoNoBeep("Loan Amount is missing");
        }
        engExceptionMsg("MonthArr, Index = 495");  // another kind is another text
        msgs().answer(2);
        EXPECT_EQ(engAskDlg("C", "Q", {"A", "B"}, 2, false), 2);
        msgs().answer(1);
        // The fourth argument is 2 in both calls, so only the reply of 1 proves that the result
        // comes from the prepared answer.
        EXPECT_EQ(engAskDlg("C", "Q", {"A", "B"}, 2, false), 1);  // questions are always asked
    }
    EXPECT_FALSE(CalcMessageScope::active());
    EXPECT_EQ(msgs().texts(), (QStringList{"Error: MonthArr, Index = 495", "Loan Amount is missing",
                                           "Exception: MonthArr, Index = 495", "Q", "Q"}));
    {
        CalcMessageScope next;  // the next calculation shows it again
        engErrorMsg("MonthArr, Index = 495");
    }
    engErrorMsg("MonthArr, Index = 495");  // outside any scope: every time
    // One from the first calculation, one from the second and one from outside a scope make 3.
    EXPECT_EQ(msgs().count("Error: MonthArr, Index = 495"), 3);
}

}  // namespace
