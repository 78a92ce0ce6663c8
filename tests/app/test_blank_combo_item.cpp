// The hidden blank last item of the list filters on the real window: picked
// by keys or in the list, it does nothing and the box shows the filter in
// force again; a real choice afterwards filters as it says.
#include "app/main_window.h"
#include "common/ui/list_helpers.h"
#include "database/prop_filter.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

int listedProperties(TcfTabFm& fm) {
    int n = 0;
    QTreeWidget* tree = fm.PropTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        n += 1 + tree->topLevelItem(i)->childCount();
    return n;
}

// The item chosen as a user does: the list opened, the item clicked.
void chooseInList(QComboBox* combo, int index) {
    combo->setFocus();
    combo->showPopup();
    QTest::qWait(50);
    QAbstractItemView* view = combo->view();
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    view->setCurrentIndex(item);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::qWait(300);  // the close-up runs on the window's combo timer
}

// The last item chosen by keys on the closed box.
void chooseLastByKeys(QComboBox* combo) {
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_End);
    QTest::qWait(300);
}

TEST(BlankComboItem, TheFiltersHiddenBlankItemDoesNothingAndTheBoxShowsTheFilterInForce) {
    first_start::FirstStart start;
    struct Seen {
        QString text;
        QString filter;
        int listed = 0;
    };
    std::vector<Seen> seen;
    int all = 0;
    const int rc = start.run([&](TcfTabFm& fm) {
        QComboBox* combo = fm.comboBox(QStringLiteral("PropTypeSelCombo"));
        ASSERT_TRUE(combo && combo->isVisible());
        ASSERT_EQ(combo->itemText(combo->count() - 1), coBlankItem);
        all = listedProperties(fm);
        const auto look = [&] { seen.push_back({combo->currentText(), cfPropFilter.pfPropTypeStr, listedProperties(fm)}); };
        look();                                  // 0: as the program starts
        chooseLastByKeys(combo);
        look();                                  // 1: the blank item by keys
        chooseInList(combo, combo->count() - 1);
        look();                                  // 2: the blank item in the list
        const int multi = combo->findText(QStringLiteral("Multi-family"));
        ASSERT_GE(multi, 0);
        chooseInList(combo, multi);
        look();                                  // 3: a real choice
        chooseLastByKeys(combo);
        look();                                  // 4: the blank item again
        chooseInList(combo, combo->findText(seen[0].text));
        look();                                  // 5: back to the first choice
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    ASSERT_EQ(seen.size(), 6u);
    for (const int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[size_t(i)].text, seen[0].text);
        EXPECT_EQ(seen[size_t(i)].filter, seen[0].filter);
        EXPECT_EQ(seen[size_t(i)].listed, seen[0].listed);
    }
    EXPECT_EQ(seen[3].text, QStringLiteral("Multi-family"));
    EXPECT_LT(seen[3].listed, all);
    EXPECT_EQ(seen[4].text, seen[3].text);
    EXPECT_EQ(seen[4].filter, seen[3].filter);
    EXPECT_EQ(seen[4].listed, seen[3].listed);
    EXPECT_EQ(seen[5].text, seen[0].text);
    EXPECT_EQ(seen[5].listed, seen[0].listed);
}

}  // namespace
