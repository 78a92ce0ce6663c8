// The page of an empty property list on the real window over a database.

#include "app/prop_tree.h"
#include "tests/app/prop_tree_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>

namespace {

// Filters the tree until it is empty, checks the page and the four buttons shown then, and clicks
// the last button to bring the properties back. The filter, the type combo and the record count
// must all follow that click.
class NoPropsPage : public WindowOnFile {};

TEST_F(NoPropsPage, ShowAllAnalysisTypesBringsBackTheFilteredOutProperties) {
    add({"12 Oak St", "", 0});
    add({"7 Elm St", "", 0});
    // Neither row is of this type, so the tree comes out empty although the table holds two rows.
    // Page 4 of the notebook is the one for that state.
    cfPropFilter.pfAnalTypeStr = QStringLiteral("Fix and Flip");
    ReloadPropTree(tree());
    ASSERT_EQ(fm->tabControl(QStringLiteral("BtnNotebook"))->currentIndex(), 4);

    const QStringList captions = {QStringLiteral("Add a new property"), QStringLiteral("Import Sample Properties"),
                                  QStringLiteral("Import Analyzer \"qadb\" File"),
                                  QStringLiteral("Show all Analysis Types")};
    int i = 0;
    for (const char* name : {"ProAddBtn", "ProSampleBtn", "ProImportBtn", "ProShowAllPropsBtn"}) {
        auto* b = fm->ctrl<QAbstractButton>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), captions[i++]) << name;
    }

    fm->ctrl<QAbstractButton>(QStringLiteral("ProShowAllPropsBtn"))->click();
    EXPECT_EQ(cfPropFilter.pfAnalTypeStr, QStringLiteral("All Analysis Types"));
    EXPECT_EQ(fm->comboBox(QStringLiteral("AnalTypeSelCombo"))->currentText(), QStringLiteral("All Analysis Types"));
    EXPECT_EQ(cfRec.PropTreeRecordCount, 2);
    EXPECT_NE(fm->tabControl(QStringLiteral("BtnNotebook"))->currentIndex(), 4);
    // The click asks nothing and reports nothing.
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}

}  // namespace
