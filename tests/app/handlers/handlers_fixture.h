#pragma once
// The program's main window offscreen over a real property database in a
// temporary folder, with the controls a test names added to its pages before
// the window sets itself up (the input pages that bring most of them come
// later), so that the window's handlers bind them as they bind their own.

#include "analysis/pages/page_dispatch.h"
#include "app/handlers/window_handlers.h"
#include "app/handlers/window_targets.h"
#include "app/main_window.h"
#include "app/wiring/main_window_entry.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/math/numeric.h"
#include "common/ui/edit_binding.h"
#include "common/ui/list_helpers.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/schema_maker.h"
#include "entry/entry_services.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "state/cf_recs.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace handlers_test {

inline void waitMs(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The focus moving into and out of a box, as the window sees it.
inline void focusIn(QWidget* w) {
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}
inline void focusOut(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// The user enters the box, replaces its text by typing and leaves it.
inline void retype(QLineEdit* edit, const QString& text) {
    focusIn(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    focusOut(edit);
}

// The user opens the combo box's list, picks the item and the list closes.
inline void pick(QComboBox* combo, const QString& text) {
    focusIn(combo);
    combo->showPopup();
    const int i = combo->findText(text);
    combo->setCurrentIndex(i);
    combo->hidePopup();
    QCoreApplication::processEvents();
}

class HandlersTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/handlers-XXXXXX"));
        m_pf = m_dir->filePath(QStringLiteral("props.qadb"));
        ASSERT_TRUE(dbCheckTablesAndIndexes(m_pf, DbOpenMode::CreateIfMissing));
        fm = std::make_unique<TcfTabFm>();
        fm->startSequence = [](TcfTabFm&) {};
        cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
        edBeepHook() = [this] { ++beeps; };
        // Every calculation asks for its horizon once.
        m_period = modelServices().calcPeriodMonths;
        modelServices().calcPeriodMonths = [this] {
            ++calcs;
            return m_period ? m_period() : 480;
        };
    }

    // Shows the window once the test's controls are in place.
    void showWindow() {
        fm->FormShow();
        fm->FInitialized = true;
        cfRec.Initialized1 = true;
        entry = mainWindowEntry();
        ASSERT_NE(entry, nullptr);
        h = &entry->windowHandlers();
        testMessages().clear();
        calcs = 0;
    }

    void TearDown() override {
        // The window goes first: its session and handlers leave with it.
        fm.reset();
    }

    // A control of that class and name on a page of the window.
    template <class W>
    W* add(const char* name, const char* page) {
        auto* parent = fm->findChild<QWidget*>(QLatin1String(page));
        EXPECT_NE(parent, nullptr) << page;
        auto* w = new W(parent);
        w->setObjectName(QLatin1String(name));
        return w;
    }
    QLineEdit* addEdit(const char* name, const char* page) { return add<QLineEdit>(name, page); }
    QComboBox* addCombo(const char* name, const char* page, const QStringList& items) {
        auto* combo = add<QComboBox>(name, page);
        coLoadFromArr(combo, items, items.value(0));
        return combo;
    }

    template <class W>
    W* find(const char* name) const {
        return fm->findChild<W*>(QLatin1String(name));
    }
    EditSession& session() { return entry->session(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pf;
    std::unique_ptr<TcfTabFm> fm;
    MainWindowEntry* entry = nullptr;
    WindowHandlers* h = nullptr;
    int beeps = 0;
    int calcs = 0;
    std::function<int()> m_period;
};

}  // namespace handlers_test
