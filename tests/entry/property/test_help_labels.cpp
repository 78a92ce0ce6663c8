// A click on a label of the property set-up dialogs opens its help topic.
#include "entry/property/ed_deflt.h"
#include "entry/property/ed_discount.h"
#include "entry/property/ed_other.h"
#include "entry/property/ed_prop.h"
#include "tests/entry/property/property_test_support.h"

#include <QLabel>

#include <functional>

namespace {

// Walks one table of label names and topic numbers across four dialogs. Each row builds a new
// dialog, clicks the centre of the named label and compares the recorded help requests with the
// one topic expected.
class HelpLabelsTest : public PropertyDialogTest {};

TEST_F(HelpLabelsTest, EachLabelOpensItsTopic) {
    const std::function<std::unique_ptr<QDialog>()> prop = [] { return std::make_unique<TcfEdPropFm>(); };
    const std::function<std::unique_ptr<QDialog>()> deflt = [] { return std::make_unique<TcfEdDefltFm>(nullptr); };
    const std::function<std::unique_ptr<QDialog>()> other = [] { return std::make_unique<TcfEdOtherFm>(); };
    const std::function<std::unique_ptr<QDialog>()> discount = [] { return std::make_unique<TedDiscountFm>(); };
    struct Case {
        // The rows refer to the four functions above instead of copying them, so those must live
        // as long as the table.
        const std::function<std::unique_ptr<QDialog>()>& make;
        const char* label;
        int topic;
    } const cases[] = {
        {prop, "AddressLbl", 102},
        {prop, "ZipLbl", 104},
        {prop, "DescLbl", 15},
        {prop, "AnalTypeLbl", 302},
        {prop, "PersonLbl", 204},
        {prop, "KeywordLbl", 205},
        {prop, "RoundLbl", 1385},
        {deflt, "BldDeprecLbl", 168},
        {deflt, "AppreciationLbl", 174},
        {deflt, "NpvDiscountRateLbl", 408},
        {deflt, "CostRecTaxRateLbl", 440},
        {other, "YearBuiltLbl", 36},
        {other, "NumUnitsLbl", 141},
        {other, "PricePerSqFtDescLbl", 28},
        {other, "TitleLbl", 496},
        {discount, "MarketPriceLbl", 686},
        {discount, "DiscountPriceLbl", 689},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The check at the end compares the whole list, so the ZipLbl row must find {104} and not
        // {102, 104}.
        m_helps.clear();
        std::unique_ptr<QDialog> fm = c.make();
        fm->show();
        auto* l = fm->findChild<QLabel*>(QString::fromLatin1(c.label));
        // A missing label ends the whole test here, while a wrong topic fails its own row and the
        // loop goes on.
        ASSERT_TRUE(l);
        clickAt(l, l->rect().center());
        EXPECT_EQ(helps(), QList<int>{c.topic});
    }
}

}  // namespace
