// The property set-up dialogs as they open offscreen on this test program's
// screen and again on a 1024 x 768 screen: each at least at its size hint
// and minimum size, inside the screen, and no two controls of one layout over
// each other.
#include "common/forms/form_sizes.h"
#include "common/ui/form_sizing.h"
#include "entry/property/ed_deflt.h"
#include "entry/property/ed_discount.h"
#include "entry/property/ed_other.h"
#include "entry/property/ed_prop.h"
#include "tests/common/ui/dialog_fit_checks.h"
#include "tests/entry/property/property_test_support.h"

#include <functional>

namespace {

class PropertyDialogsOnScreen : public PropertyDialogTest {
protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        fmInitFormSizeRecsAtStart();
    }
    void TearDown() override {
        resetFormSizeRecs(0, 0);
        PropertyDialogTest::TearDown();
    }
};

TEST_F(PropertyDialogsOnScreen, EachOpensWholeInsideTheScreenWithNoControlsOverlapping) {
    TProperty adding;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        {"Address and Description", [] { return std::make_unique<TcfEdPropFm>(); }},
        {"Defaults", [&adding] { return std::make_unique<TcfEdDefltFm>(&adding); }},
        {"Other Property Data", [] { return std::make_unique<TcfEdOtherFm>(); }},
        {"Discount Calculator", [] { return std::make_unique<TedDiscountFm>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> d = c.make();
        d->show();
        QApplication::processEvents();
        EXPECT_EQ(failureText(dialogFitFailures(d.get())), "");
        EXPECT_EQ(failureText(layoutOverlapFailures(d.get())), "");
        d->hide();
    }
    expectPassesOnScreen("offscreen_1024x768.json");
}

}  // namespace
