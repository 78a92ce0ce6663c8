// The property filter shown in the main window's combo boxes and name boxes.
#include "app/prop_filter_ui.h"
#include "common/ui/list_helpers.h"
#include "database/db_obj.h"
#include "database/keywords_people.h"
#include "database/schema_maker.h"
#include "tests/support/test_env.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the filter functions on two combo boxes and two line edits that stand in no window, with a
// new database file for each test. A test hands over a filter, then compares the four texts,
// joined by "|", with one expected string. The edits start with typed text, which tells a box left
// alone from one written to.
class PropFilterUi : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/filter-XXXXXX"));
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(dbCheckTablesAndIndexes(m_dir->filePath("props.qadb"), DbOpenMode::CreateIfMissing));
        const TComboChoices pt = LoadPropTypeFilterCombo();
        coLoadFromArr(&propType, pt.items, pt.select);
        const TComboChoices at = LoadAnalTypeFilterCombo();
        coLoadFromArr(&analType, at.items, at.select);
        person.setText("typed person");
        keyword.setText("typed keyword");
    }
    QString shown() {
        return propType.currentText() + "|" + analType.currentText() + "|" + person.text() + "|" + keyword.text();
    }
    void show(const TcfPropFilter& f) { ShowPropFilter(f, &propType, &analType, &person, &keyword); }

    // Removes the directory and its database file when the fixture is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QComboBox propType, analType;
    QLineEdit person, keyword;
};

}  // namespace

TEST_F(PropFilterUi, ShowsTypesAndTheNamesOfNonZeroIds) {
    qint64 ann = 0, oak = 0;
    ASSERT_TRUE(AddPerson("Ann", ann));
    ASSERT_TRUE(AddKeyword("Oak", oak));
    // An ID of 0 leaves the typed name, while ann + 50, which names nobody, empties the box. The
    // combo boxes keep their state between cases, so "Single-family" after "Commercial" shows that
    // an unlisted text selects a default.
    struct Case {
        TcfPropFilter filter;
        QString shown;
    } cases[] = {
        {{"Commercial", "Fix and Flip", 0, 0}, "Commercial|Fix and Flip|typed person|typed keyword"},
        {{"Duplex", "No Such Analysis", 0, 0}, "Single-family|Purchase and Hold|typed person|typed keyword"},
        {{"", "", ann, oak}, "Single-family|Purchase and Hold|Ann|Oak"},
        {{"All Property Types", "All Analysis Types", ann + 50, 0},
         "All Property Types|All Analysis Types||typed keyword"},
    };
    for (const Case& c : cases) {
        // The third case writes Ann and Oak, so without this reset the fourth would not find
        // "typed keyword".
        person.setText("typed person");
        keyword.setText("typed keyword");
        show(c.filter);
        EXPECT_EQ(shown(), c.shown) << c.filter.pfPropTypeStr.toStdString();
    }
    // No text is added to a combo box for a text it lacks.
    EXPECT_EQ(coIndexOf(&propType, "Duplex"), -1);
}

TEST_F(PropFilterUi, ClearingAndSettingFromAnAnalysisTypeShowTheFilter) {
    cfPropFilter = {"Commercial", "Fix and Flip", 3, 4};
    ClearPropFilter(cfPropFilter, &propType, &analType, &person, &keyword);
    EXPECT_EQ(cfPropFilter, (TcfPropFilter{"All Property Types", "All Analysis Types", 0, 0}));
    // The "All ..." texts count as content, so a cleared filter is not an empty one.
    EXPECT_FALSE(PropFilterIsEmpty(cfPropFilter));
    EXPECT_EQ(shown(), "All Property Types|All Analysis Types|typed person|typed keyword");

    // Starts from the filter cleared above: only the analysis type changes.
    SetPropFilterFromAnalType(TcfAnalType::cfDiscount, cfPropFilter, &propType, &analType, &person, &keyword);
    EXPECT_EQ(cfPropFilter, (TcfPropFilter{"All Property Types", "Discounted Purchase", 0, 0}));
    EXPECT_EQ(shown(), "All Property Types|Discounted Purchase|typed person|typed keyword");
}
