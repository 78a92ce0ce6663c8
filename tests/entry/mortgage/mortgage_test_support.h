#pragma once
// Shared set-up of the mortgage-editor tests: the recorded messages and the
// records the tests start from.

#include "common/cmdline.h"
#include "common/math/numeric.h"
#include "common/program_records.h"
#include "entry/mortgage/mortgage_services.h"
#include "model/calendar.h"
#include "model/data_rec.h"
#include "model/model_services.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

class MortgageEditorTest : public testing::Test {
protected:
    RecordingMessages& msgs() { return testMessages(); }
};

// A purchase at the price with mortgage 1 of the type and nothing else
// entered; cents shown (no dollar rounding). Keys are set so that a test sees
// they survive.
inline TcfDataRec purchaseRecord(double price = 200000, TcfMtgType type = TcfMtgType::FixedFullyAmortized) {
    TcfDataRec dr;
    dr.prID1 = 3;
    dr.cfAnalType = TcfAnalType::cfPurchase;
    dr.cfPropType = TcfPropType::cfMultiFamily;
    dr.cfRoundDollars = false;
    dr.cfBuyerPrice = price;
    dr.cfAddress = QStringLiteral("12 Elm Street");
    dr.cfIRR = 11.5;  // a stored result the editor must leave alone
    TMortgage& m1 = dr.cfMtgArr[1];
    m1.mtID = 7;
    m1.MtgNum = 1;
    m1.mtTbl1ID = 3;
    m1.MtgType = type;
    TMortgage& m2 = dr.cfMtgArr[2];
    m2.mtID = 8;
    m2.MtgNum = 2;
    m2.mtTbl1ID = 3;
    m2.MtgType = TcfMtgType::NoLoan;
    return dr;
}

// The same with a complete 30-year loan at 6 % and 25 % down.
inline TcfDataRec completeRecord(TcfMtgType type = TcfMtgType::FixedFullyAmortized) {
    TcfDataRec dr = purchaseRecord(200000, type);
    TMortgage& m = dr.cfMtgArr[1];
    m.MtgDownPmtPct = 25;
    m.MtgLoanAmountNotInclude = 150000;
    m.MtgInterest = 6;
    m.MtgAmortPeriod = type == TcfMtgType::FixedFullyAmortized || type == TcfMtgType::FixedInterestOnlyFirst ? 30 : 0;
    m.MtgTerm = 30;
    if (type == TcfMtgType::FixedInterestOnlyFirst)
        m.MtgInterestOnlyMonths = 24;
    return dr;
}
