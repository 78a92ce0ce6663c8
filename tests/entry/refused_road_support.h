#pragma once
// The program's own start on a real database file (offscreen) for the roads
// that type what a box refuses: the income and expense pages' notices are
// silenced, every information message is kept and answered, and the file is
// read back on a connection of the test's own.
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/sqlite_db.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"

#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace refused_road {

class InformationStart : public first_start::FirstStart {
public:
    InformationStart() {
        answer = [this](QWidget* dialog) {
            // The income and expense pages' notices of their two controls.
            if (dialog->windowTitle() == QLatin1String("Income") || dialog->windowTitle() == QLatin1String("Expenses"))
                return first_start::pressMessageButton(dialog, QStringLiteral("Do not show again"));
            if (dialog->windowTitle() != QLatin1String("Information"))
                return false;
            messages << first_start::messageText(dialog);
            return first_start::pressMessageButton(dialog, QStringLiteral("&OK"));
        };
    }
    QString dbPath() const { return home() + QStringLiteral("/Documents/QuorvaneAnalyzer/Databases/DB1.qadb"); }

    // The property as the file holds it.
    TProperty stored(qint64 id) const {
        TProperty prop;
        SqliteDb db;
        if (!db.open(dbPath(), DbOpenMode::OpenExisting)) {
            ADD_FAILURE() << db.lastError().toStdString();
            return prop;
        }
        EXPECT_TRUE(GetPropFromDB(prop, db, id));
        return prop;
    }

    QStringList messages;  // the information messages, "Information: text"
};

// Every row of every table of the file, as the sqlite3 program dumps them.
inline QString dumpRows(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), path, QStringLiteral(".dump")});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline // The lines of the dump that changed, "was: " and "now: ".
QStringList changedRows(const QString& before, const QString& after) {
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = after.split(QLatin1Char('\n'));
    QStringList changed;
    for (const QString& line : a)
        if (!b.contains(line))
            changed << QStringLiteral("was: ") + line;
    for (const QString& line : b)
        if (!a.contains(line))
            changed << QStringLiteral("now: ") + line;
    return changed;
}

// A click on the property's line of the list, as a user's; waits until it is shown.
inline void clickProperty(TcfTabFm& fm, const QString& address) {
    ClearPropFilter(cfPropFilter);
    LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
    QTreeWidget* tree = fm.PropTree();
    const QList<QTreeWidgetItem*> items = tree->findItems(address, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << address.toStdString();
    QTest::qWait(50);
    tree->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(tree->window()));
    tree->scrollToItem(items.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.first()).center());
    (void)QTest::qWaitFor([&] { return fm.FProp->DR.cfAddress == address; }, 20000);
    ASSERT_EQ(fm.FProp->DR.cfAddress, address);
}

// A click on a tab of the window's tab control; waits until it is current.
inline void clickTab(TcfTabFm& fm, const QString& tabControl, int index) {
    QTabWidget* tabs = fm.tabControl(tabControl);
    ASSERT_TRUE(tabs);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    (void)QTest::qWaitFor([&] { return tabs->currentIndex() == index; }, 20000);
    ASSERT_EQ(tabs->currentIndex(), index);
}

}  // namespace refused_road
