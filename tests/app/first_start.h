#pragma once
// The program's first start for tests that drive the real window: an empty
// documents folder, runApplication, "No Data" answered with "Create a
// database" and "Welcome" with a name, both by mouse and keyboard as a user
// would. Once the window is up with the first property shown, the scenario
// runs; then the window is closed. Other message dialogs are recorded and
// closed, unless the scenario's `answer` takes them.
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/run_application.h"
#include "app/start_sequence.h"
#include "common/files/folders.h"
#include "database/db_obj.h"
#include "state/cf_recs.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/fixed_row.h"
#include "database/network.h"
#include "database/sqlite_db.h"
#include "database/prop_filter.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "model/property.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace first_start {

// The button of the program's message dialog that carries the text.
inline QPushButton* messageButton(QWidget* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->objectName().startsWith(QLatin1String("Button")) && b->text() == text)
            return b;
    return nullptr;
}

// Clicks that button; false when the dialog has none.
inline bool pressMessageButton(QWidget* dialog, const QString& text) {
    QPushButton* b = messageButton(dialog, text);
    if (b)
        b->click();
    return b != nullptr;
}

inline QString messageText(QWidget* dialog) {
    const auto* text = dialog->findChild<QLabel*>(QStringLiteral("MsgLbl"));
    return dialog->windowTitle() + QStringLiteral(": ") + (text ? text->text() : QString());
}

// Runs `act` once on the modal window of that object name when it is the
// active modal window (a dialog opens inside the click that asks for it);
// gives up after a minute and reports the wait as a failure.
// A mouse click in the middle of a widget, and on a tab of a tab control
// (which then stands on that tab), each followed by the events it causes.
inline void click(QWidget* w, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, mods, w->rect().center());
    QApplication::processEvents();
}

inline void clickTab(QTabWidget* tabs, int index) {
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(tabs->currentIndex(), index);
}

// A click on a list item, after what the last step left to the event loop (a
// deferred list reload among it) has run, as it would before a user's next click.
inline void clickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    QTest::qWait(50);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    QApplication::processEvents();
}

// The property's entry in the list, by its key or by the address it shows.
inline QTreeWidgetItem* propertyItem(QTreeWidget* tree, qint64 id) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (GetItemPropID(*it) == id)
            return *it;
    return nullptr;
}

inline QTreeWidgetItem* propertyItem(QTreeWidget* tree, const QString& address) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == address)
            return *it;
    return nullptr;
}

// The price stored in the file for the property (-1: no such row).
inline double storedPrice(const QString& db, qint64 id) {
    SqliteDb conn;
    double price = -1;
    if (!conn.open(db, DbOpenMode::OpenExisting))
        return price;
    {
        SqlStatement q(conn, SqlText(QStringLiteral("select Price from prTbl1 where pr1ID = ?"), {SqlValue(id)}));
        if (q.next())
            price = q.asDbl(QStringLiteral("Price"));
    }
    conn.close();
    return price;
}

inline void whenModalShows(const QString& name, std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, name, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool shown = modal && modal->isVisible() && modal->objectName() == name;
        if (!shown && clock->elapsed() < 60000)
            return;
        poll->stop();
        poll->deleteLater();
        if (shown)
            act(modal);
        else
            ADD_FAILURE() << "no modal window " << name.toStdString() << " showed";
    });
    poll->start();
}

class FirstStart {
public:
    FirstStart() {
        setFolderRoots({m_home.filePath(QStringLiteral("Documents")), QStringLiteral(QA_BINARY_DIR)});
    }
    ~FirstStart() {
        dbObj().CloseMainConnection();
    }
    FirstStart(const FirstStart&) = delete;
    FirstStart& operator=(const FirstStart&) = delete;

    QString home() const { return m_home.path(); }

    // Offered every message dialog other than "No Data" first; true when it
    // answered it.
    std::function<bool(QWidget*)> answer;
    // The message dialogs nobody answered ("title: text"), closed.
    QStringList unexpected;

    // Returns runApplication's status.
    int run(const std::function<void(TcfTabFm&)>& scenario) {
        char name[] = "quorvane-analyzer";
        char* argv[] = {name, nullptr};
        // Two timers: the one answering dialogs keeps running while the other
        // runs the scenario (a timer's handler is not entered again from the
        // modal loop of a dialog the scenario opens).
        QTimer answerer;
        QTimer starter;
        answerer.setInterval(25);
        starter.setInterval(25);
        QElapsedTimer clock;
        clock.start();
        bool ran = false;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (clock.elapsed() > 180000) {  // never hang the test program
                answerer.stop();
                QCoreApplication::exit(9);
                return;
            }
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible())
                    continue;
                if (top->objectName() == QLatin1String("DialogMacFm")) {
                    if (top->windowTitle() == QLatin1String("No Data")) {
                        if (QPushButton* create = messageButton(top, QStringLiteral("Create a database")))
                            QTest::mouseClick(create, Qt::LeftButton);
                    } else if (!(answer && answer(top))) {
                        unexpected << messageText(top);
                        top->close();
                    }
                    return;
                }
                if (top->objectName() == QLatin1String("TWelcomeFm")) {
                    auto* edit = top->findChild<QLineEdit*>(QStringLiteral("NameEdit"));
                    edit->setFocus();
                    QTest::keyClicks(edit, QStringLiteral("Pat Doe"));
                    QTest::mouseClick(top->findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
                    return;
                }
            }
        });
        QObject::connect(&starter, &QTimer::timeout, [&] {
            TcfTabFm* fm = cfTabFm();
            if (ran || !fm || !fm->isVisible() || !startState().FFinishedWithFormShow)
                return;
            ran = true;
            starter.stop();
            scenario(*fm);
            fm->FForceClose = true;  // no backup offer
            fm->close();
        });
        answerer.start();
        starter.start();
        const int rc = runApplication(1, argv);
        EXPECT_TRUE(ran) << "the window never came up";
        return rc;
    }

private:
    QTemporaryDir m_home;
};

}  // namespace first_start
