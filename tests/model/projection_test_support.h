#pragma once
// Set-up shared by the projection tests: the Clock fixed on the projection's
// day, and a projection of a property through the real entry.

#include "common/services.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/model_services.h"
#include "model/result_arrays.h"
#include "tests/model/model_test_support.h"
#include "tests/model/reference_properties.h"

#include <QDateTime>

#include <memory>

class ProjectionTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
    }
};

// One projection: the arrays, the bundle over them and the status of CalcAO.
struct Projection {
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
    TCalcStatus status = TCalcStatus::NotRun;
};

// CalcAO on the property with the period routine answering periodMonths.
inline Projection project(TProperty& prop, int periodMonths = 480) {
    modelServices().calcPeriodMonths = [periodMonths] { return periodMonths; };
    Projection p;
    TRepReserves holder(&prop.RRD);
    TAllObj ao(&prop, p.ar.get(), p.yar.get(), &holder, nullptr, nullptr);
    p.status = CalcAO(ao);
    return p;
}
