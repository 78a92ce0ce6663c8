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
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

int listedProperties(TcfTabFm& fm) {
    int n = 0;
    QTreeWidget* tree = fm.PropTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        n += 1 + tree->topLevelItem(i)->childCount();
    return n;
}

// Until the window has done what the choice asks (a loaded machine runs it
// late): the list closed, the close-up the window's combo timer holds run, and
// `done` true. Bounded; the checks that follow tell what did not come.
void settle(TcfTabFm& fm, QComboBox* combo, const std::function<bool()>& done) {
    QTimer* closeUp = fm.timer(QStringLiteral("ComboBoxTimer"));
    (void)QTest::qWaitFor([&] { return !combo->view()->isVisible() && !(closeUp && closeUp->isActive()) && done(); },
                    20000);
    QApplication::processEvents();
}

// The item chosen as a user does: the list opened, the item clicked.
void chooseInList(TcfTabFm& fm, QComboBox* combo, int index, const std::function<bool()>& done) {
    combo->setFocus();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 20000)) << "the list did not open";
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    view->setCurrentIndex(item);
    QTest::keyClick(view, Qt::Key_Return);
    settle(fm, combo, done);
}

// The last item chosen by keys on the closed box.
void chooseLastByKeys(TcfTabFm& fm, QComboBox* combo, const std::function<bool()>& done) {
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_End);
    settle(fm, combo, done);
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
        // Each step waits for the box to show what the step should leave.
        const auto shows = [&](const QString& text) { return [&, text] { return combo->currentText() == text; }; };
        chooseLastByKeys(fm, combo, shows(seen[0].text));
        look();                                  // 1: the blank item by keys
        chooseInList(fm, combo, combo->count() - 1, shows(seen[0].text));
        look();                                  // 2: the blank item in the list
        const int multi = combo->findText(QStringLiteral("Multi-family"));
        ASSERT_GE(multi, 0);
        chooseInList(fm, combo, multi, [&] {
            return combo->currentText() == QStringLiteral("Multi-family") && listedProperties(fm) < all;
        });
        look();                                  // 3: a real choice
        chooseLastByKeys(fm, combo, shows(seen[3].text));
        look();                                  // 4: the blank item again
        chooseInList(fm, combo, combo->findText(seen[0].text), [&] {
            return combo->currentText() == seen[0].text && listedProperties(fm) == seen[0].listed;
        });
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
