// The reset list on a list of its own (the program's list is checked whole in
// the test program that links every layer).
#include "common/reset_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using S = ResetStage;

TEST(ResetList, StagesRunInTheirOrderAndWithinAStageInTheOrderOfRegistration) {
    struct Reg {
        const char* name;
        ResetStage stage;
    };
    struct Case {
        std::vector<Reg> regs;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {{}, {}},
        {{{"a", S::Globals}}, {"a"}},
        // Seams registered first still run after the globals; the connection last registered runs first.
        {{{"seam1", S::Services},
          {"glob1", S::Globals},
          {"seam2", S::Services},
          {"glob2", S::Globals},
          {"conn", S::Connections}},
         {"conn", "glob1", "glob2", "seam1", "seam2"}},
        {{{"x", S::Globals}, {"y", S::Globals}, {"z", S::Globals}}, {"x", "y", "z"}},
    };
    for (const Case& c : cases) {
        ResetList list;
        std::vector<std::string> ran;
        for (const Reg& r : c.regs)
            list.add(
                r.name, [&ran, n = std::string(r.name)] { ran.push_back(n); }, r.stage);
        list.runAll();
        EXPECT_EQ(ran, c.order);
        EXPECT_EQ(list.names(), c.order);
        ran.clear();
        list.runAll();  // a second run does the same again
        EXPECT_EQ(ran, c.order);
    }
}

TEST(ResetList, ANameTwiceAnEmptyNameOrNoRoutineIsRefusedAndLeavesTheListAsItWas) {
    ResetList list;
    int runs = 0;
    list.add("cfRec", [&] { ++runs; });
    EXPECT_THROW(list.add(
                     "cfRec", [&] { runs += 10; }, S::Services),
                 std::invalid_argument);
    EXPECT_THROW(list.add("", [&] { runs += 100; }), std::invalid_argument);
    EXPECT_THROW(list.add(nullptr, [&] { runs += 100; }), std::invalid_argument);
    EXPECT_THROW(list.add("empty", std::function<void()>{}), std::invalid_argument);
    EXPECT_EQ(list.names(), std::vector<std::string>{"cfRec"});
    list.runAll();
    EXPECT_EQ(runs, 1);
}

}  // namespace
