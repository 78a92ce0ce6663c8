#pragma once
// Runs a test once under the US locale of the test main and once under German
// (QLocale::setDefault and setlocale(LC_ALL, "de_DE.UTF-8")), restoring both
// afterwards. Number texts must not change with the locale.

#include "common/math/numeric.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <ostream>
#include <string>

enum class TestLocale { US, German };

inline void PrintTo(TestLocale l, std::ostream* os) { *os << (l == TestLocale::US ? "US" : "German"); }

class LocaleCases : public testing::TestWithParam<TestLocale> {
protected:
    void SetUp() override {
        m_savedQt = QLocale();
        const char* c = std::setlocale(LC_ALL, nullptr);
        m_savedC = c ? c : "C";
        if (GetParam() == TestLocale::German) {
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
            ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
                << "locale de_DE.UTF-8 is missing (scripts/setup.sh generates it)";
            // Make sure the locale really is in force: the C library now writes ",".
            char buf[16];
            std::snprintf(buf, sizeof buf, "%.1f", 1.5);
            ASSERT_STREQ(buf, "1,5");
            ASSERT_EQ(QLocale().toString(1.5), "1,5");
        }
    }
    void TearDown() override {
        std::setlocale(LC_ALL, m_savedC.c_str());
        QLocale::setDefault(m_savedQt);
    }

private:
    QLocale m_savedQt;
    std::string m_savedC;
};

inline std::string localeName(const testing::TestParamInfo<TestLocale>& info) {
    return info.param == TestLocale::US ? "US" : "German";
}

#define QA_LOCALE_CASES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Locales, Suite, testing::Values(TestLocale::US, TestLocale::German), localeName)
