#pragma once
// Shared set-up of the income-editor tests: recorded messages, the bundle
// over a property with its arrays, rent rolls to start from, and answers to
// the number dialog.

#include "common/text/string_list.h"
#include "common/ui/grid_obj.h"
#include "common/ui/small_editors.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"
#include "tests/common/ui/grid_test_support.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/model/income_test_support.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class IncomeEditorTest : public testing::Test {
protected:
    RecordingMessages& msgs() { return testMessages(); }
};

inline const QStringList kVacancyNames = {"Vacant",      "Loss to Lease", "Concessions",
                                          "Delinquency", "Non-Revenue",   "Other Vacancy"};

// A property with itemized income of the type, its six vacancy names and the
// months of its slots (slot 0 first).
inline TProperty rentRollProperty(TcfPropType type, std::initializer_list<int> months) {
    TProperty p;
    p.DR.cfPropType = type;
    p.IR.cfUseItemizedIncome = true;
    for (const QString& v : kVacancyNames)
        p.VacancyDescSL.add(v);
    int n = 0;
    for (int m : months)
        p.IR.cfUnitMixMonthDataArr[n++].mxMonthNum = m;
    return p;
}

// The property with its arrays and the bundle over them.
struct Bundle {
    explicit Bundle(TProperty p) : prop(std::move(p)), holder(&prop.RRD) {}
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;
    TProperty prop;
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
    TRepReserves holder;
    TAllObj ao{&prop, ar.get(), yar.get(), &holder, nullptr, nullptr};
};

// The next number dialog gets the text typed and OK (Cancel for a null text).
inline void answerOneString(const QString& text) {
    whenModalOfClass<TEditOneStringFm>([text](TEditOneStringFm* fm) {
        if (text.isNull()) {
            fm->CancelBtn->click();
            return;
        }
        fm->Edit1->selectAll();
        if (text.isEmpty())
            fm->Edit1->clear();
        else
            typeText(fm->Edit1, text);
        fm->OKBtn->click();
    });
}

// Lets the grids' deferred checks run.
inline void settle() { QTest::qWait(40); }

inline TResMixRow resRowOf(const TProperty& p, int i) {
    TResMixRow r;
    GetResMixRowFromProp(r, p, i);
    return r;
}

inline TComMixRow comRowOf(const TProperty& p, int i) {
    TComMixRow r;
    GetComMixRowFromProp(r, p, i);
    return r;
}
