#pragma once
// Shared set-up of the model tests: the model's globals back to their launch
// values before each test (the test main already resets the common services
// and the recording message service).

#include "common/math/numeric.h"
#include "model/calendar.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

class ModelTest : public testing::Test {
protected:
    void SetUp() override {
        resetModelGlobals();
        resetCommonGlobals();
    }
    void TearDown() override {
        resetModelGlobals();
        resetCommonGlobals();
    }
    RecordingMessages& msgs() { return testMessages(); }
};
