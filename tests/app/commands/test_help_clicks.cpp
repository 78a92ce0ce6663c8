// Clicks on the main window's help labels: the label's own topic, and the
// topics chosen by the current property's analysis family and type.

#include "app/commands/help_clicks.h"
#include "app/prop_tree.h"
#include "common/services.h"
#include "common/ui/form_helpers.h"
#include "model/mortgage_type_desc.h"
#include "model/property.h"
#include "tests/app/prop_tree_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Checks which help topic a mouse click on the main window asks for. SetUp runs the base fixture's
// first and then replaces the showHelpNum service, so that each topic number asked for is appended
// to m_topics in click order. The tests add labels to the PropertyTab page or use controls the
// window already has, change the current property's record where the topic depends on it, and
// compare the whole list.
class HelpClicks : public WindowOnFile {
protected:
    void SetUp() override {
        WindowOnFile::SetUp();
        commonServices().upward.showHelpNum = [this](int n) { m_topics << n; };
    }
    // A label that a page would add to the window.
    QLabel* label(const char* name, int tag = 0) {
        // The page is the parent and so owns the label; the tests never delete it.
        auto* l = new QLabel(QStringLiteral("?"), fm->ctrl<QWidget>(QStringLiteral("PropertyTab")));
        l->setObjectName(QString::fromLatin1(name));
        fmSetTag(l, tag);
        l->show();
        return l;
    }
    QList<int> m_topics;
};

TEST_F(HelpClicks, ALabelWithATopicOpensIt) {
    QLabel* withTopic = label("SomeHelpLbl", 512);
    QLabel* without = label("PlainLbl");
    auto* button = new QPushButton(QStringLiteral("x"), fm->ctrl<QWidget>(QStringLiteral("PropertyTab")));
    fmSetTag(button, 77);

    QTest::mouseClick(withTopic, Qt::LeftButton);
    QTest::mouseClick(without, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);

    // Only 512 arrives: the label left at tag 0 asks for nothing, and neither does the button,
    // although its tag is 77.
    EXPECT_EQ(m_topics, QList<int>{512});
}

TEST_F(HelpClicks, TheFamilyAndTypeTablesChooseByTheAnalysisType) {
    struct Case {
        TcfAnalType type;
        QList<int> topics;  // CapClosingCostsLbl, Label322, EstIncCapRateLbl, ItmExpGRMLbl
        QStringList messages;
    };
    // The labels are clicked in the order named above. For cfRefinance the first gives 324 and
    // each of the other three gives a message instead of a topic.
    const Case cases[] = {
        {TcfAnalType::cfPurchase, {227, 245, 33, 34}, {}},
        {TcfAnalType::cfPortfolio, {324, 323, 33, 34}, {}},
        {TcfAnalType::cfDiscount, {227, 679, 677, 678}, {}},
        {TcfAnalType::cfFixFlip, {227, 1312, 677, 678}, {}},
        {TcfAnalType::cfRefinance,
         {324},
         {QStringLiteral("\"cfRefinance\" is under construction."),
          QStringLiteral("\"cfRefinance\" is under construction."),
          QStringLiteral("\"cfRefinance\" is under construction.")}},
        {TcfAnalType::cfQuickAnalysis,
         {227},
         {QStringLiteral("Error: Invalid cfAnalType LoanAmountLblClick"),
          QStringLiteral("Error: Invalid cfAnalType MktCapRateLblClick"),
          QStringLiteral("Error: Invalid cfAnalType MktGrmLblClick")}},
    };
    QList<QLabel*> labels = {label("CapClosingCostsLbl"), label("Label322"), label("EstIncCapRateLbl"),
                             label("ItmExpGRMLbl")};
    // The same four labels serve each case, so the type is read at the click and not when the
    // label is made.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        m_topics.clear();
        testMessages().clear();
        fm->FProp->DR.cfAnalType = c.type;
        for (QLabel* l : labels)
            QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(m_topics, c.topics);
        EXPECT_EQ(testMessages().texts(), c.messages);
    }
}

TEST_F(HelpClicks, FutureCapitalAdditionsHelpFollowsTheTaxes) {
    QLabel* l = label("FutureCapAddHelpLbl");
    // The list is not cleared between the two clicks: false gives 261, then true adds 1338.
    for (bool hides : {false, true}) {
        fm->FProp->DR.cfAnalHidesTaxes = hides;
        QTest::mouseClick(l, Qt::LeftButton);
    }
    EXPECT_EQ(m_topics, (QList<int>{261, 1338}));
}

}  // namespace

namespace {

TEST_F(HelpClicks, TheLoanTypeHelpButtonAndTheOwnersLoanLabelOpenTheTopicOfTheLoanType) {
    add({"12 Oak St"});
    ReloadPropTree(tree());
    fm->FProp->DR.cfMtgArr[1].MtgType = TcfMtgType::FixedFullyAmortized;
    // The expected topic comes from the loan record itself, so this test is about the controls
    // leading to it, not about the number.
    const int topic = GetMtgHelpNumFromDR(1, fm->FProp->DR);
    ASSERT_NE(topic, 0);
    for (const char* name : {"BuyerMtg0HelpBtn", "SellerMtgLbl"}) {
        SCOPED_TRACE(name);
        m_topics.clear();
        auto* w = fm->ctrl<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        // A disabled widget takes no mouse clicks.
        w->setEnabled(true);
        w->show();
        QTest::mouseClick(w, Qt::LeftButton);
        EXPECT_EQ(m_topics, QList<int>{topic});
    }
}

}  // namespace
