// A change made on one property touches only that property, on the real
// window over the program's own database: a copy's change of analysis family
// writes the copy's row and its converted loans and leaves every other row at
// the address byte for byte as it was; edits afterwards show no "Error: ..."
// box; an address edit on the top item of the group reaches every copy's
// texts and no copy's analysis type. A stored loan that the property's family
// does not offer is converted once, as the property is shown.
#include "app/commands/property_commands.h"
#include "app/commands/property_editors.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/sql_value.h"
#include "database/sqlite_db.h"
#include "entry/property/ed_prop.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"

#include <QApplication>
#include <QLineEdit>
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

const QString kAddress = QStringLiteral("100 Aspen (Single-family)");

// Every column of the rows of a table that belong (or whose loans belong) to
// the properties other than `except`, as texts in key order.
QStringList rowsOtherThan(const QString& table, const QString& keyColumn, qint64 except) {
    QStringList rows;
    SqlStatement q(dbObj().main(), SqlText(QStringLiteral("SELECT * FROM %1 WHERE IFNULL(%2, 0) <> ? ORDER BY rowid")
                                               .arg(table, keyColumn),
                                           {SqlValue(except)}));
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c)
            cells << sqlToText(q.fieldValue(c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The rows as one text a failure prints readably.
std::string shown(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }

int intCell(const QString& sql, qint64 key) {
    SqlStatement q(dbObj().main(), SqlText(sql, {SqlValue(key)}));
    return q.next() ? sqlToInt(q.fieldValue(0)) : -1;
}

int loanType(qint64 pr1ID, int n) {
    SqlStatement q(dbObj().main(), SqlText(QStringLiteral("SELECT MtgType FROM mtTbl WHERE prTbl1ID = ? AND "
                                                          "MtgNumber = ?"),
                                           {SqlValue(pr1ID), SqlValue(n)}));
    return q.next() ? sqlToInt(q.fieldValue(0)) : -1;
}

using first_start::clickItem;

using first_start::clickTab;

// Answers the family change's two questions with consent and records the informations.
std::function<bool(QWidget*)> consentingAnswers(QStringList& told) {
    return [&told](QWidget* dialog) {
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
}

// A few edits as the user makes them next: a price typed, the Financing page
// and back.
void editAfterwards(TcfTabFm& fm) {
    QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
    clickTab(entry, 0);
    auto* price = fm.ctrl<QLineEdit>(AnalTypeIsSeller(fm.FProp->DR.cfAnalType)
                                         ? QStringLiteral("PropSellerPurchasePriceEdit")
                                         : QStringLiteral("PropBuyerPurchasePriceEdit"));
    ASSERT_NE(price, nullptr);
    price->setFocus();
    price->selectAll();
    QTest::keyClick(price, Qt::Key_Delete);
    QTest::keyClicks(price, QStringLiteral("410,000"));
    QTest::keyClick(price, Qt::Key_Tab);
    QApplication::processEvents();
    for (const int page : {1, 0, 1, 0})
        clickTab(entry, page);
}

TEST(CopyFamilyRoad, ACopysFamilyChangeWritesOnlyTheCopyAndItsLoans) {
    first_start::FirstStart start;
    QStringList told;
    start.answer = consentingAnswers(told);
    qint64 parent = 0;
    qint64 copy = 0;
    const int rc = start.run([&](TcfTabFm& fm) {
        ClearPropFilter(cfPropFilter);
        cfRec.cfShowInTree = TcfShowInTree::cfShowParentAndChildren;
        LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
        QTreeWidget* tree = fm.PropTree();
        const QList<QTreeWidgetItem*> found = tree->findItems(kAddress, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        clickItem(tree, found.first());
        parent = fm.FProp->DR.prID1;
        ASSERT_EQ(fm.FProp->DR.cfAnalType, TcfAnalType::cfPurchase);

        // The copy "Portfolio Test" with an adjustable first loan, stored.
        ASSERT_TRUE(CopyPropUnderAddress(QString(), QStringLiteral("Portfolio Test"), copy));
        LoadPropTreeAndLocate(tree, copy, cfPropFilter);
        ASSERT_EQ(fm.FProp->DR.prID1, copy);
        TMortgage& loan = fm.FProp->DR.cfMtgArr[1];
        loan.MtgType = TcfMtgType::ArmFullyAmortized;
        loan.MtgArmIndex = 3;
        loan.MtgArmMargin = 2.5;
        ASSERT_TRUE(UpdatePropInDB(*fm.FAO, dbObj().main()));
        ASSERT_EQ(loanType(copy, 1), int(TcfMtgType::ArmFullyAmortized));
        LoadPropTreeAndLocate(tree, parent, cfPropFilter);
        QTreeWidgetItem* copyItem = first_start::propertyItem(tree, copy);
        ASSERT_NE(copyItem, nullptr);
        ASSERT_NE(copyItem->parent(), nullptr) << "the copy is a second-level item";
        clickItem(tree, copyItem);
        ASSERT_EQ(fm.FProp->DR.prID1, copy);

        const QStringList othersBefore = rowsOtherThan(QStringLiteral("prTbl1"), QStringLiteral("pr1ID"), copy);
        const QStringList otherLoansBefore = rowsOtherThan(QStringLiteral("mtTbl"), QStringLiteral("prTbl1ID"), copy);
        whenModalShows(QStringLiteral("TcfEdPropFm"), [](QWidget* dialog) {
            auto* fmProp = static_cast<TcfEdPropFm*>(dialog);
            fmProp->analTypeRadio(TcfAnalType::cfPortfolio)->click();
            QTest::mouseClick(fmProp->OKBtn, Qt::LeftButton);
        });
        EditPropertyMainData(fm);
        // Until the new family is written.
        (void)QTest::qWaitFor([&] {
            return !QApplication::activeModalWidget() &&
                   intCell(QStringLiteral("SELECT AnalysisType FROM prTbl1 WHERE pr1ID = ?"), copy) ==
                       int(TcfAnalType::cfPortfolio);
        }, 20000);

        EXPECT_EQ(shown(rowsOtherThan(QStringLiteral("prTbl1"), QStringLiteral("pr1ID"), copy)), shown(othersBefore));
        EXPECT_EQ(shown(rowsOtherThan(QStringLiteral("mtTbl"), QStringLiteral("prTbl1ID"), copy)),
                  shown(otherLoansBefore));
        EXPECT_EQ(intCell(QStringLiteral("SELECT AnalysisType FROM prTbl1 WHERE pr1ID = ?"), copy),
                  int(TcfAnalType::cfPortfolio));
        EXPECT_EQ(loanType(copy, 1), int(TcfMtgType::NoLoan)) << "the converted loan is written with the type";
        EXPECT_EQ(fm.FProp->DR.prID1, copy);

        editAfterwards(fm);

        // The address edit on the group's top item reaches the copy's texts, not its type.
        LoadPropTreeAndLocate(tree, parent, cfPropFilter);
        ASSERT_EQ(fm.FProp->DR.prID1, parent);
        whenModalShows(QStringLiteral("TcfEdPropFm"), [](QWidget* dialog) {
            auto* fmProp = static_cast<TcfEdPropFm*>(dialog);
            fmProp->AddressEdit->setText(QStringLiteral("100 Aspen Way"));
            fmProp->DescEdit->setText(QStringLiteral("Two homes"));
            QTest::mouseClick(fmProp->OKBtn, Qt::LeftButton);
        });
        EditPropertyMainData(fm);
        QTest::qWait(50);
        editAfterwards(fm);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(told, QStringList{QStringLiteral("Information: \"Existing Portfolio\" offers no such loan type:\n1st "
                                               "Mortgage: \"%1\" is now \"No Loan\".")
                                    .arg(GetMtgTypeStr(TcfMtgType::ArmFullyAmortized))});
    SqliteDb db;
    ASSERT_TRUE(db.open(start.home() + QStringLiteral("/Documents/QuorvaneAnalyzer/Databases/DB1.qadb"),
                        DbOpenMode::OpenExisting));
    TProperty p;
    TProperty c;
    ASSERT_TRUE(GetPropFromDB(p, db, parent));
    ASSERT_TRUE(GetPropFromDB(c, db, copy));
    EXPECT_EQ(p.DR.cfAnalType, TcfAnalType::cfPurchase);
    EXPECT_EQ(c.DR.cfAnalType, TcfAnalType::cfPortfolio);
    for (const TProperty* q : {&p, &c}) {
        EXPECT_EQ(q->DR.cfAddress, QStringLiteral("100 Aspen Way"));
        EXPECT_EQ(q->DR.cfPropDesc, QStringLiteral("Two homes"));
    }
    EXPECT_EQ(c.DR.cfCloneDesc, QStringLiteral("Portfolio Test"));
    EXPECT_EQ(c.DR.cfMtgArr[1].MtgType, TcfMtgType::NoLoan);
    EXPECT_NE(p.DR.cfMtgArr[1].MtgType, TcfMtgType::NoLoan) << "the original keeps its loan";
    db.close();
}

// A file written before family changes converted the loans: an Existing
// Portfolio row whose first loan is stored as an ARM.
TEST(CopyFamilyRoad, AStoredLoanTheFamilyDoesNotOfferIsConvertedOnceWhenShown) {
    first_start::FirstStart start;
    QStringList told;
    start.answer = consentingAnswers(told);
    qint64 id = 0;
    const int rc = start.run([&](TcfTabFm& fm) {
        ClearPropFilter(cfPropFilter);
        LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
        QTreeWidget* tree = fm.PropTree();
        const QList<QTreeWidgetItem*> found = tree->findItems(kAddress, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        id = GetItemPropID(found.first());
        // Another property is shown while the file is changed under it.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (GetItemPropID(tree->topLevelItem(i)) != id) {
                clickItem(tree, tree->topLevelItem(i));
                break;
            }
        ASSERT_NE(fm.FProp->DR.prID1, id);
        SqliteDb& db = dbObj().main();
        ASSERT_TRUE(db.exec(SqlText(QStringLiteral("UPDATE prTbl1 SET AnalysisType = ? WHERE pr1ID = ?"),
                                    {SqlValue(int(TcfAnalType::cfPortfolio)), SqlValue(id)})));
        ASSERT_TRUE(db.exec(SqlText(QStringLiteral("UPDATE mtTbl SET MtgType = ? WHERE prTbl1ID = ? AND MtgNumber = 1"),
                                    {SqlValue(int(TcfMtgType::ArmFullyAmortized)), SqlValue(id)})));
        cfPropFilter.pfAnalTypeStr.clear();
        LoadPropTreeAndSelect(tree, cfPropFilter);
        clickItem(tree, first_start::propertyItem(tree, id));
        ASSERT_EQ(fm.FProp->DR.prID1, id);
        EXPECT_EQ(fm.FProp->DR.cfMtgArr[1].MtgType, TcfMtgType::NoLoan);
        editAfterwards(fm);
        // Shown again after another property: nothing more to convert, nothing told.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (GetItemPropID(tree->topLevelItem(i)) != id) {
                clickItem(tree, tree->topLevelItem(i));
                break;
            }
        clickItem(tree, first_start::propertyItem(tree, id));
        EXPECT_EQ(loanType(id, 1), int(TcfMtgType::NoLoan)) << "the conversion was saved with the property";
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_EQ(told, QStringList{QStringLiteral("Information: \"Existing Portfolio\" offers no such loan type:\n1st "
                                               "Mortgage: \"%1\" is now \"No Loan\".")
                                    .arg(GetMtgTypeStr(TcfMtgType::ArmFullyAmortized))});
}

}  // namespace
