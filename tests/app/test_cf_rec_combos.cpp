// The state record's routines on widgets: the order combo of the property
// list.
#include "app/cf_rec_combos.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "state/cf_recs.h"
#include "tests/support/recording_messages.h"

#include <QComboBox>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Checks the order choices of the property list on a real combo box. The expected texts are built
// from a fresh data record, LoadPropOrderByCombo fills the combo, and SetOrderByFromCombo carries
// the selected item into the global cfRec, where the assertions read OrderBy and cfShowInTree. The
// fixture does no set-up or tear-down, so the test gives cfRec.OrderBy its starting value itself
// before it loads the combo.
class CfRecCombos : public testing::Test {
protected:
};

}  // namespace

TEST_F(CfRecCombos, PropOrderByComboHoldsTheNineteenItems) {
    TcfDataRec dr;  // Purchase and Hold
    const QStringList expected = {"Address",
                                  "Description",
                                  "Date Modified",
                                  GetAcquirePriceStrFromDR(dr),
                                  "Cap Rate",
                                  "GRM",
                                  "Cash on Cash",
                                  "Cash Flow B.T.",
                                  "IRR Year 5",
                                  "NPV",
                                  " ",
                                  "No Copy, Date Modified",
                                  "No Copy, " + GetAcquirePriceStrFromDR(dr),
                                  "No Copy, Cap Rate",
                                  "No Copy, GRM",
                                  "No Copy, Cash on Cash",
                                  "No Copy, Cash Flow B.T.",
                                  "No Copy, IRR Year 5",
                                  "No Copy, NPV"};
    EXPECT_EQ(expected[3], QStringLiteral("Purchase Price"));
    EXPECT_EQ(GetPropOrderByItems(dr), expected);

    QComboBox combo;
    // This differs from the Address order expected after loading, so the later check shows that
    // the load itself changes OrderBy.
    cfRec.OrderBy = TcfOrderBy::cfOrderNPV;
    LoadPropOrderByCombo(&combo, dr);
    ASSERT_EQ(combo.count(), 20);  // and the hidden last item
    for (int i = 0; i < 19; ++i) {
        // An item that cannot be chosen lacks the enabled flag in the combo's model.
        const bool enabled = combo.model()->flags(combo.model()->index(i, 0)) & Qt::ItemIsEnabled;
        if (i == 10) {
            // The blank item is a separator of the combo: no text, not to be chosen.
            EXPECT_EQ(combo.itemText(i), QString());
            EXPECT_EQ(combo.itemData(i, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
            EXPECT_FALSE(enabled);
        } else {
            EXPECT_EQ(combo.itemText(i), expected[i]);
            EXPECT_TRUE(enabled) << i;
        }
    }
    // Taken from the first item, then that order's item selected.
    EXPECT_EQ(cfRec.OrderBy, TcfOrderBy::cfOrderAddress);
    EXPECT_EQ(cfRec.cfShowInTree, TcfShowInTree::cfShowParentAndChildren);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Address"));

    // Item 13 is "No Copy, Cap Rate" (0 to 9 plain, 10 blank, 11 date, 12 price). One choice sets
    // two fields: the order and what the tree shows.
    combo.setCurrentIndex(13);
    SetOrderByFromCombo(&combo);
    EXPECT_EQ(cfRec.OrderBy, TcfOrderBy::cfOrderCapRate);
    EXPECT_EQ(cfRec.cfShowInTree, TcfShowInTree::cfShowOnlyParents);

    // The arrow keys step over the separator, both ways.
    combo.show();
    combo.setFocus();
    combo.setCurrentIndex(9);  // "NPV"
    // From item 9, Down has to pass item 10 and land on 11.
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentText(), QStringLiteral("No Copy, Date Modified"));
    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_EQ(combo.currentText(), QStringLiteral("NPV"));
    // Cleared here so that the empty check below covers this last choice alone.
    testMessages().clear();
    SetOrderByFromCombo(&combo);
    EXPECT_EQ(cfRec.OrderBy, TcfOrderBy::cfOrderNPV);
    EXPECT_TRUE(testMessages().messages().empty());
}
