#pragma once
// Fixtures of the analysis page tests: the globals and seams back to their
// launch values around each test, properties built in code, and a bundle
// over owned arrays.

#include "common/math/numeric.h"
#include "common/services.h"
#include "model/analysis_bundles.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"
#include "tests/model/reference_properties.h"
#include "tests/support/recording_messages.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

class PageTest : public testing::Test {
protected:
    void SetUp() override {
        setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
        testMessages().clear();
    }
    RecordingMessages& msgs() { return testMessages(); }
    // The calculation entry leaves the arrays alone: a test writes them by hand.
    static void freezeCalculation() {
        modelServices().calcInitialized = [] { return false; };
    }
};

// A property with its arrays and reserves holder, and a bundle over them.
struct PropBundle {
    explicit PropBundle(TProperty p = TProperty()) : prop(std::move(p)) {}
    PropBundle(const PropBundle&) = delete;
    PropBundle& operator=(const PropBundle&) = delete;
    TProperty prop;
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
    TRepReserves holder{&prop.RRD};
    TAllObj ao{&prop, ar.get(), yar.get(), &holder, nullptr, nullptr};
    TPropGO go{&prop,   ar.get(), yar.get(), &holder, nullptr, nullptr, nullptr, nullptr,
               nullptr, nullptr,  nullptr,   nullptr, nullptr, nullptr, nullptr, nullptr};
};

// Purchase and Hold: the first reference property (200,000, 20 % down, a
// 30-year fixed loan at 6 %, estimated GSI 24,000, rounding on).
inline TProperty purchaseFixture() { return referenceR1(); }
