// A change of analysis family on the real window: a Purchase and Hold
// property with an adjustable-rate loan made an Existing Portfolio through
// "Address and Description". The loan the owner family can't show becomes
// "No Loan" with one message, in memory and in the file, and no "Error: ..."
// box shows then or on the Financing page afterwards.
#include "app/commands/property_editors.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/sqlite_db.h"
#include "entry/property/ed_prop.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using first_start::messageText;
using first_start::pressMessageButton;
using first_start::whenModalShows;

TEST(FamilyChangeRoad, AnAdjustableLoanBecomesNoLoanWithOneMessageAndNoErrorBox) {
    first_start::FirstStart start;
    QStringList told;
    start.answer = [&](QWidget* dialog) {
        const QString title = dialog->windowTitle();
        if (title == QLatin1String("Change Analysis Type"))
            return pressMessageButton(dialog, QStringLiteral("Change this property to \"Existing Portfolio\""));
        if (title == QLatin1String("Confirmation"))
            return pressMessageButton(dialog, QStringLiteral("&Yes"));
        if (title == QLatin1String("Information")) {
            told << messageText(dialog);
            return pressMessageButton(dialog, QStringLiteral("&OK"));
        }
        return false;
    };
    qint64 id = 0;
    TcfMtgType inMemory = TcfMtgType::FixedFullyAmortized;
    const int rc = start.run([&](TcfTabFm& fm) {
        const QString address = QStringLiteral("100 Aspen (Single-family)");
        ClearPropFilter(cfPropFilter);
        LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
        QTreeWidget* tree = fm.PropTree();
        const QList<QTreeWidgetItem*> items = tree->findItems(address, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        QTest::qWait(50);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.first()).center());
        (void)QTest::qWaitFor([&] { return fm.FProp->DR.cfAddress == address; }, 20000);
        ASSERT_EQ(fm.FProp->DR.cfAnalType, TcfAnalType::cfPurchase);
        id = fm.FProp->DR.prID1;
        // The first loan as an adjustable-rate loan (as the Financing page would make it).
        TMortgage& loan = fm.FProp->DR.cfMtgArr[1];
        loan.MtgType = TcfMtgType::ArmFullyAmortized;
        loan.MtgArmIndex = 3;
        loan.MtgArmMargin = 2.5;

        whenModalShows(QStringLiteral("TcfEdPropFm"), [](QWidget* dialog) {
            auto* fmProp = static_cast<TcfEdPropFm*>(dialog);
            QRadioButton* owner = fmProp->analTypeRadio(TcfAnalType::cfPortfolio);
            ASSERT_TRUE(owner);
            owner->click();
            QTest::mouseClick(fmProp->OKBtn, Qt::LeftButton);
        });
        EditPropertyMainData(fm);
        // Until the changed family has put the loan right (the message told).
        (void)QTest::qWaitFor([&] {
            return !QApplication::activeModalWidget() && fm.FProp->DR.cfMtgArr[1].MtgType == TcfMtgType::NoLoan;
        }, 20000);
        inMemory = fm.FProp->DR.cfMtgArr[1].MtgType;
        // The pages the user goes to next: nothing to report.
        QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        for (const int page : {1, 0, 1}) {
            QTest::mouseClick(entry->tabBar(), Qt::LeftButton, {}, entry->tabBar()->tabRect(page).center());
            QTest::qWait(30);  // a fixed pause on purpose: nothing may be reported
        }
    });
    EXPECT_EQ(rc, 0);
    // No "Error: ..." box nor any other unexpected message.
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(told, QStringList{QStringLiteral("Information: \"Existing Portfolio\" offers no such loan type:\n1st "
                                               "Mortgage: \"%1\" is now \"No Loan\".")
                                    .arg(GetMtgTypeStr(TcfMtgType::ArmFullyAmortized))});
    EXPECT_EQ(inMemory, TcfMtgType::NoLoan);
    SqliteDb db;
    ASSERT_TRUE(db.open(start.home() + QStringLiteral("/Documents/QuorvaneAnalyzer/Databases/DB1.qadb"),
                        DbOpenMode::OpenExisting));
    TProperty stored;
    ASSERT_TRUE(GetPropFromDB(stored, db, id));
    EXPECT_EQ(stored.DR.cfAnalType, TcfAnalType::cfPortfolio);
    EXPECT_EQ(stored.DR.cfMtgArr[1].MtgType, TcfMtgType::NoLoan);
    db.close();
}

}  // namespace
