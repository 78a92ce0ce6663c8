// Which mortgage the Financing page works on and a change of its type.
#include "entry/entry_services.h"
#include "entry/mortgage_selection.h"
#include "model/mortgage_amounts.h"
#include "tests/entry/session_fixture.h"
#include "tests/support/recording_messages.h"

#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class MortgageSelection : public SessionTest {
protected:
    QComboBox* combo(const char* name) { return m_win->findChild<QComboBox*>(name); }
    QTabWidget* tabs(const char* name) { return m_win->findChild<QTabWidget*>(name); }
    // The combo opened on its present text, then a choice made in it.
    bool choose(const char* name, const QString& text) {
        (*m_session->flags().FOrigComboText) = combo(name)->currentText();
        combo(name)->setCurrentIndex(combo(name)->findText(text));
        return HandleMtgTypeComboCloseup(*m_session, name, QString());
    }
};

TEST_F(MortgageSelection, TheNumberFollowsTheTabExceptWhileAnEditIsMoved) {
    tabs("BuyerMtgTabControl")->setCurrentIndex(1);
    EXPECT_EQ(GetBuyerMtgNum(*m_session), 2);
    EXPECT_EQ(GetCurrentMtgNum(*m_session), 2);
    // The edit of the 2nd tab is left by a click on "1st Mortgage".
    (*m_session->flags().FLastBuyerMtgTabIndex) = 1;
    (*m_session->flags().FSavingBuyerMtg) = true;
    tabs("BuyerMtgTabControl")->setCurrentIndex(0);
    EXPECT_EQ(GetBuyerMtgNum(*m_session), 2);
    (*m_session->flags().FSavingBuyerMtg) = false;
    EXPECT_EQ(GetBuyerMtgNum(*m_session), 1);
    SetSellerMtgNum(*m_session, 2);
    EXPECT_EQ(GetSellerMtgNum(*m_session), 2);
    m_session->prop().DR.cfAnalType = TcfAnalType::cfPortfolio;
    EXPECT_EQ(GetCurrentMtgNum(*m_session), 2);
    SetBuyerMtgNum(*m_session, 2);
    EXPECT_EQ(tabs("BuyerMtgTabControl")->currentIndex(), 1);
}

TEST_F(MortgageSelection, LayoutIndexOutsideTheTwelve) {
    for (int index : {12, -1}) {
        testMessages().clear();
        EXPECT_EQ(GetMtgTypeFromBuyerMtgTypeControlIndex(*m_session, index), TcfMtgType::FixedFullyAmortized);
        EXPECT_EQ(testMessages().texts(),
                  QStringList{QStringLiteral("Error: GetMtgTypeFromBuyerMtgTypeControlIndex, invalid Index = %1")
                                  .arg(index)});
    }
    combo("BuyerMtgTypeCombo3")->setCurrentIndex(3);
    EXPECT_EQ(GetMtgTypeFromBuyerMtgTypeControlIndex(*m_session, 3), TcfMtgType::HardMoney);
}

TEST_F(MortgageSelection, TheSameTypeMarksNothingAndNoLoanClearsTheAmounts) {
    tabs("BuyerMtgTabControl")->setCurrentIndex(1);
    const TMortgage before = m_session->prop().DR.cfMtgArr[2];
    EXPECT_FALSE(choose("BuyerMtgTypeCombo0", "Fixed, Fully Amortized"));
    EXPECT_FALSE(m_session->IsPropChanged());
    HandleMtgTypeComboChange(*m_session, (*m_session->flags().FOrigComboText));
    EXPECT_FALSE(m_session->IsPropChanged());

    int financingPages = 0;
    entryServices().showFinancingTab = [&] { ++financingPages; };
    testMessages().answer(1);  // "Change to No Loan"
    EXPECT_TRUE(choose("BuyerMtgTypeCombo0", "No Loan"));
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& q = testMessages().messages()[0];
    EXPECT_EQ(q.caption, "Changing Mortgage Type");
    EXPECT_EQ(q.text, "Changing mortage types from;Fixed, Fully Amortized;to;No Loan;will clear the Fixed, Fully "
                      "Amortized mortgage.");
    EXPECT_EQ(q.buttons, (QStringList{"Change to No Loan", "&Cancel"}));
    const TMortgage& after = m_session->prop().DR.cfMtgArr[2];
    TMortgage expected;
    expected.mtID = before.mtID;
    expected.MtgNum = before.MtgNum;
    expected.mtTbl1ID = before.mtTbl1ID;
    expected.MtgType = TcfMtgType::NoLoan;
    EXPECT_EQ(after, expected);
    EXPECT_NE(after.mtID, 0);
    EXPECT_EQ(m_session->prop().DR.cfMtgArr[1], m_session->Snapshot().DR.cfMtgArr[1]);
    EXPECT_TRUE(m_session->IsPropChanged());
    EXPECT_EQ(financingPages, 1);
    EXPECT_TRUE(m_ar->ResultsValid);
}

TEST_F(MortgageSelection, CancelBlankAndUnknownChoicesPutTheOldTextBack) {
    const TcfDataRec before = m_session->prop().DR;
    testMessages().answer(2);  // "&Cancel"
    EXPECT_FALSE(choose("BuyerMtgTypeCombo0", "Hard Money"));
    EXPECT_EQ(combo("BuyerMtgTypeCombo0")->currentText(), "Fixed, Fully Amortized");
    EXPECT_FALSE(choose("BuyerMtgTypeCombo0", "\t"));
    EXPECT_EQ(combo("BuyerMtgTypeCombo0")->currentText(), "Fixed, Fully Amortized");
    combo("BuyerMtgTypeCombo0")->addItem("Balloon");
    EXPECT_FALSE(choose("BuyerMtgTypeCombo0", "Balloon"));
    EXPECT_EQ(combo("BuyerMtgTypeCombo0")->currentText(), "Fixed, Fully Amortized");
    EXPECT_TRUE(m_session->prop().DR == before);
    EXPECT_FALSE(m_session->IsPropChanged());
    EXPECT_EQ(testMessages().messages().size(), 1u);
}

TEST_F(MortgageSelection, TheOwnerComboAsksBeforeClearingALoan) {
    m_session->prop().DR.cfAnalType = TcfAnalType::cfPortfolio;
    TMortgage& m1 = m_session->prop().DR.cfMtgArr[1];
    m1.MtgSellerLoanBalance = 50000;
    const TMortgage before = m1;
    testMessages().answer(2);
    EXPECT_FALSE(choose("SellerMtgTypeCombo", "Fixed, Interest-only"));
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].caption, "Changing Mortgage Type");
    EXPECT_EQ(m1, before);
    EXPECT_EQ(combo("SellerMtgTypeCombo")->currentText(), "Fixed, Fully Amortized");
    testMessages().answer(1);
    EXPECT_TRUE(choose("SellerMtgTypeCombo", "Fixed, Interest-only"));
    EXPECT_EQ(m1.MtgType, TcfMtgType::FixedInterestOnly);
    EXPECT_EQ(m1.MtgSellerLoanBalance, 0);
}

TEST_F(MortgageSelection, PointsAmortizationQuestion) {
    int financingPages = 0;
    entryServices().showFinancingTab = [&] { ++financingPages; };
    testMessages().answer(2);
    AskShowPointsAmortization(*m_session);
    EXPECT_FALSE((*m_session->flags().FForceSellerMtgHistoryValid));
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& q = testMessages().messages()[0];
    EXPECT_EQ(q.caption, "Calculate Points Amortization");
    EXPECT_EQ(q.buttons, (QStringList{"&Show points amortization edit fields", "&Cancel"}));
    testMessages().answer(1);
    AskShowPointsAmortization(*m_session);
    EXPECT_TRUE((*m_session->flags().FForceSellerMtgHistoryValid));
    EXPECT_EQ(financingPages, 1);
}

TEST_F(MortgageSelection, EditorCommandsByType) {
    QList<TMtgEditorKind> opened;
    entryServices().executeMtgEditor = [&](TMtgEditorKind kind, int, TcfDataRec&) {
        opened << kind;
        return false;
    };
    HandleEditBuyerMtgBtnClick(*m_session);  // layout 0 shows "Fixed, Fully Amortized"
    tabs("BuyerMtgTabControl")->setCurrentIndex(1);
    HandleEditBuyerMtgBtnClick(*m_session);
    combo("BuyerMtgTypeCombo0")->setCurrentIndex(3);  // "Hard Money"
    HandleEditBuyerMtgBtnClick(*m_session);
    EXPECT_EQ(opened, (QList<TMtgEditorKind>{TMtgEditorKind::Buyer1, TMtgEditorKind::Buyer2, TMtgEditorKind::HardMoney}));
    combo("BuyerMtgTypeCombo0")->setCurrentIndex(2);  // "No Loan"
    HandleEditBuyerMtgBtnClick(*m_session);
    EXPECT_EQ(testMessages().texts(), QStringList{"HandleEditBuyerMtgBtnClick, MtgType = NoLoan"});
    m_session->prop().DR.cfMtgArr[1].MtgType = TcfMtgType::ArmFullyAmortized;
    testMessages().clear();
    HandleSellerMtgEditArmBtnClick(*m_session);
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: HandleSellerMtgEditArmBtnClick, invalid MtgType"});
    EXPECT_EQ(opened.size(), 3);
}

TEST_F(MortgageSelection, EditLoanOpensTheExistingLoanEditorOnlyForAPortfolio) {
    QList<std::pair<TMtgEditorKind, int>> opened;
    entryServices().executeMtgEditor = [&](TMtgEditorKind kind, int n, TcfDataRec&) {
        opened << std::pair{kind, n};
        return false;
    };
    m_session->prop().DR.cfMtgArr[1].MtgType = TcfMtgType::FixedFullyAmortized;
    for (TcfAnalType t : {TcfAnalType::cfPurchase, TcfAnalType::cfDiscount, TcfAnalType::cfFixFlip, TcfAnalType::cfPortfolio}) {
        m_session->prop().DR.cfAnalType = t;
        EditCurrentMtg(*m_session);
    }
    const auto buyer1 = std::pair{TMtgEditorKind::Buyer1, 1};
    EXPECT_EQ(opened, (QList<std::pair<TMtgEditorKind, int>>{buyer1, buyer1, buyer1, {TMtgEditorKind::Seller, 1}}));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

}  // namespace
