#pragma once
// Shared set-up of the model tests: the recording message service (the test
// listener puts the model's globals back to their launch values before each
// test).

#include "common/math/numeric.h"
#include "model/calendar.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

class ModelTest : public testing::Test {
protected:
    RecordingMessages& msgs() { return testMessages(); }
};
