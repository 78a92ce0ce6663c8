// The "Defaults" dialog on real widgets (offscreen) with the real User.ini of
// the temporary HOME: the first opening, what every close writes, the NPV
// rate that always opens at 10, and the copy into a property being added.
#include "common/files/folders.h"
#include "common/files/user_settings.h"
#include "entry/property/ed_deflt.h"
#include "model/property.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/property/property_test_support.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

class EdDefltTest : public PropertyDialogTest {
protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        QFile::remove(paGetUserIniPF());
    }
    void TearDown() override {
        QFile::remove(paGetUserIniPF());
        PropertyDialogTest::TearDown();
    }
    // The texts of the boxes, in the dialog's order, the NPV rate last.
    static QStringList texts(const TcfEdDefltFm& fm) {
        QStringList out;
        for (const char* name : kBoxNames)
            out << fm.box(QString::fromLatin1(name))->text();
        out << fm.NpvDiscountRateEdit->text();
        return out;
    }
    static QString stored(const char* key) {
        return usReadStr(TcfEdDefltFm::settingsSection(), QString::fromLatin1(key));
    }

    static constexpr const char* kBoxNames[] = {
        "FurnDeprecEdit",       "BldDeprecEdit",        "InvestorTaxRateEdit",   "RentEscalatorEdit",
        "ExpenseEscalatorEdit", "OIncomeEscalatorEdit", "FedCapGainTaxRateEdit", "StateCapGainTaxRateEdit",
        "CostRecTaxRateEdit",   "CostToSellPctEdit",    "BankCDPctEdit",         "MutualFundPctEdit",
        "AppreciationEdit"};
};

TEST_F(EdDefltTest, FirstUseShowsTheDefaultsAndTheCloseBoxKeepsWhatWasTyped) {
    TProperty untouched;
    untouched.DR.cfBankCDPct = 1.25;
    const TProperty before = untouched;
    {
        TcfEdDefltFm fm(nullptr);
        fm.show();
        EXPECT_EQ(texts(fm),
                  (QStringList{"5", "27.5", "28", "2", "2", "2", "15", "0", "25", "7.00", "2", "5", "5", "10"}));
        typeInto(fm.NpvDiscountRateEdit, QStringLiteral("12"));
        QLineEdit* cd = fm.box("BankCDPctEdit");
        cd->selectAll();
        typeText(cd, QStringLiteral("3"));
        fm.close();  // the window's close box, the CD rate still being typed
        EXPECT_EQ(fm.result(), QDialog::Rejected);
    }
    EXPECT_EQ(stored("BankCDPctEdit"), "3");
    EXPECT_EQ(stored("FurnDeprecEdit"), "5");
    EXPECT_EQ(stored("NpvDiscountRateEdit"), "") << "the NPV rate is not stored";
    EXPECT_TRUE(untouched == before);

    TcfEdDefltFm again(nullptr);
    again.show();
    EXPECT_EQ(again.box("BankCDPctEdit")->text(), "3");
    EXPECT_EQ(again.NpvDiscountRateEdit->text(), "10");
    EXPECT_TRUE(msgs().messages().empty());
}

// A default that can't be true (an appreciation of 99,999,999,999 %, a tax
// rate over 100 %) or can't be read is refused with a message as its box is
// left; the box shows the last good value, and that is what is kept.
TEST_F(EdDefltTest, ImpossibleOrUnreadableDefaultsAreRefusedAndNeverStored) {
    struct Case {
        const char* edit;
        const char* typed;
        const char* shown;  // the box once left; nullptr: the text it had
        QString message;
    };
    const QString outside = QStringLiteral("\"%1\" is not possible here: the value must lie between %2 and 100.0.;The "
                                           "value stays as it was.");
    const Case cases[] = {
        {"AppreciationEdit", "99,999,999,999", "5", outside.arg("99,999,999,999", "-100.0")},
        {"InvestorTaxRateEdit", "150", "28", outside.arg("150", "0.0")},
        {"FurnDeprecEdit", "-3", "5", outside.arg("-3", "0.0")},
        // A text that is no number shows the value kept.
        {"BankCDPctEdit", "-", nullptr, QStringLiteral("\"-\" can't be read as a number.;The value stays as it was.")},
    };
    QString kept;
    {
        TcfEdDefltFm fm(nullptr);
        fm.show();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.edit);
            msgs().clear();
            const QString before = fm.box(QString::fromLatin1(c.edit))->text();
            typeInto(fm.box(QString::fromLatin1(c.edit)), QString::fromLatin1(c.typed));
            EXPECT_EQ(fm.box(QString::fromLatin1(c.edit))->text(), c.shown ? QString::fromLatin1(c.shown) : before);
            EXPECT_EQ(msgs().texts(), QStringList{c.message});
            if (!c.shown)
                kept = before;
        }
        // Every box holds a good value: OK closes and keeps them.
        msgs().clear();
        fm.OKBtn->click();
        EXPECT_FALSE(fm.isVisible());
    }
    EXPECT_EQ(stored("AppreciationEdit"), "5");
    EXPECT_EQ(stored("InvestorTaxRateEdit"), "28");
    EXPECT_EQ(stored("FurnDeprecEdit"), "5");
    EXPECT_EQ(stored("BankCDPctEdit"), kept);  // the value it had
}

TEST_F(EdDefltTest, OkWhileAddingCopiesEveryBoxIntoTheProperty) {
    TProperty prop;
    prop.DR.cfAnalType = TcfAnalType::cfPurchase;
    prop.DR.cfUseFutureValue = TUseFutureValue::cfUseCapRate;
    // A text that is no number, as the settings file may hold it.
    ASSERT_TRUE(
        usWriteStr(TcfEdDefltFm::settingsSection(), QStringLiteral("StateCapGainTaxRateEdit"), QStringLiteral("n/a")));
    whenModalOfClass<TcfEdDefltFm>([](TcfEdDefltFm* fm) {
        typeInto(fm->box("AppreciationEdit"), QStringLiteral("4"));
        typeInto(fm->NpvDiscountRateEdit, QStringLiteral("12"));
        typeInto(fm->box("RentEscalatorEdit"), QStringLiteral("3.5"));
        fm->OKBtn->click();
    });
    EXPECT_TRUE(ExecuteEdDefltForProp(prop));
    EXPECT_EQ(prop.DR.cfUseFutureValue, TUseFutureValue::cfUseSAppreciation);
    const std::vector<std::pair<const char*, double>> fields{
        {"cfFutureValue1", prop.FV.cfFutureValue1},
        {"cfNpvDiscountRate", prop.DR.cfNpvDiscountRate},
        {"cfEstRentEscPct", prop.IR.cfEstRentEscPct},
        {"cfUnitMixHighestMonthNumGsiEscalator", prop.IR.cfUnitMixHighestMonthNumGsiEscalator},
        {"cfEstExpenseEscPct", prop.ER.cfEstExpenseEscPct},
        {"cfItmExpenseEscPct", prop.ER.cfItmExpenseEscPct},
        {"cfEstOIncomeEscPct", prop.IR.cfEstOIncomeEscPct},
        {"cfItmOIncomeEscPct", prop.IR.cfItmOIncomeEscPct},
        {"cfPersonalCostRecoveryYrs", prop.DR.cfPersonalCostRecoveryYrs},
        {"cfImprovCostRecoveryYrs", prop.DR.cfImprovCostRecoveryYrs},
        {"cfInvestorTaxPct", prop.DR.cfInvestorTaxPct},
        {"cfFederalCapGainsTaxRate", prop.DR.cfFederalCapGainsTaxRate},
        {"cfStateCapGainsTaxRate", prop.DR.cfStateCapGainsTaxRate},
        {"cfCostRecRecaptureRate", prop.DR.cfCostRecRecaptureRate},
        {"cfCostToSellPct", prop.DR.cfCostToSellPct},
        {"cfBankCDPct", prop.DR.cfBankCDPct},
        {"cfMutualFundPct", prop.DR.cfMutualFundPct},
    };
    const double expected[] = {4, 12, 3.5, 3.5, 2, 2, 2, 2, 5, 27.5, 28, 15, 0, 25, 7, 2, 5};
    ASSERT_EQ(fields.size(), std::size(expected));
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_DOUBLE_EQ(fields[i].second, expected[i]) << fields[i].first;

    // The next opening: the typed boxes as stored, the NPV rate at 10 again.
    TcfEdDefltFm again(nullptr);
    again.show();
    EXPECT_EQ(again.box("AppreciationEdit")->text(), "4.0");
    EXPECT_EQ(again.NpvDiscountRateEdit->text(), "10");
    EXPECT_EQ(again.box("StateCapGainTaxRateEdit")->text(), "n/a") << "the file keeps the text";
}

TEST_F(EdDefltTest, APropertyThatHidesTaxesHidesTheTaxGroupAndStillGetsItsBoxes) {
    TProperty prop;
    prop.DR.cfAnalHidesTaxes = true;
    ASSERT_TRUE(
        usWriteStr(TcfEdDefltFm::settingsSection(), QStringLiteral("InvestorTaxRateEdit"), QStringLiteral("33")));
    TcfEdDefltFm fm(&prop);
    fm.show();
    EXPECT_TRUE(fm.TaxGB->isHidden());
    EXPECT_FALSE(fm.EscalatorGB->isHidden());
    fm.OkBtnClick();
    EXPECT_EQ(fm.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(prop.DR.cfInvestorTaxPct, 33);
    EXPECT_DOUBLE_EQ(prop.DR.cfImprovCostRecoveryYrs, 27.5);

    // Editing the defaults alone shows every group and changes no property.
    TcfEdDefltFm alone(nullptr);
    alone.show();
    EXPECT_FALSE(alone.TaxGB->isHidden());
    EXPECT_EQ(alone.findChild<QPushButton*>("CancelBtn"), nullptr) << "no Cancel button";
    alone.HelpBtnClick();
    EXPECT_EQ(helps(), QList<int>{514});
}

}  // namespace
