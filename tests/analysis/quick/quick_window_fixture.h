#pragma once
// The program's own main window offscreen over a real SQLite file in a
// temporary folder, with quick-analysis properties written by the program's
// own writer and shown through the property list, as the user picks them.

#include "analysis/quick/quick_page.h"
#include "analysis/core/quick_rules.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/wiring/quick_page_wiring.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/prop_rows.h"
#include "database/sample_import.h"
#include "database/schema_maker.h"
#include "database/sqlite_db.h"
#include "model/calendar.h"
#include "state/cf_recs.h"
#include "tests/analysis/core/page_fixtures.h"
#include "tests/analysis/core/quick_fixture.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class QuickWindowTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/quick-XXXXXX"));
        m_pf = m_dir->filePath(QStringLiteral("quick.qadb"));
        ASSERT_TRUE(dbCheckTablesAndIndexes(m_pf, DbOpenMode::CreateIfMissing));
        if (!dbObj().MainConnectionIsActive()) {
            ASSERT_TRUE(dbObj().OpenMainConnection(m_pf));
        }
        fm = std::make_unique<TcfTabFm>();
        fm->startSequence = [](TcfTabFm&) {};
        fm->FormShow();
        fm->FInitialized = true;
        cfRec.Initialized1 = true;
        cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
        testMessages().clear();
    }
    void TearDown() override {
        fm.reset();
        dbObj().CloseMainConnection();
        PageTest::TearDown();
    }

    SqliteDb& db() { return dbObj().main(); }

    // Writes the property (and its loans when asked) as a new row; its key.
    qint64 addProperty(const TProperty& p, bool withLoans) {
        PropBundle b(p);
        qint64 id = 0;
        EXPECT_TRUE(AddNewPropToDB(b.ao, db(), id));
        if (withLoans) {
            EXPECT_TRUE(AddBothLoansToDB(b.prop, db(), id));
        }
        return id;
    }
    // The list reloaded and the property picked in it: the window shows it.
    void show(qint64 id) {
        LoadPropTreeAndLocate(fm->PropTree(), id, cfPropFilter);
        QApplication::processEvents();
    }

    int mtgRows(qint64 id) {
        SqlStatement st(db(), SqlText(QStringLiteral("SELECT COUNT(*) AS n FROM mtTbl WHERE prTbl1ID = ?"), {SqlValue(id)}));
        return st.next() ? st.asInt(QStringLiteral("n")) : -1;
    }
    int mtgType(qint64 id, int n) {
        SqlStatement st(db(), SqlText(QStringLiteral("SELECT MtgType FROM mtTbl WHERE prTbl1ID = ? AND MtgNumber = ?"),
                                      {SqlValue(id), SqlValue(n)}));
        return st.next() ? st.asInt(QStringLiteral("MtgType")) : -1;
    }

    QuickPage* page() const { return QuickPageOf(*fm); }
    template <class T = QWidget>
    T* w(const QString& name) const {
        return page() ? page()->findChild<T*>(name) : nullptr;
    }
    QString text(const QString& name) const {
        if (auto* e = w<QLineEdit>(name))
            return e->text();
        if (auto* l = w<QLabel>(name))
            return l->text();
        return QStringLiteral("<missing %1>").arg(name);
    }
    TProperty& prop() { return *fm->FProp; }

    // Enters the edit, sets its text as typed, and leaves it: the window's
    // enter, change and exit handlers run as for the user.
    void typeInto(const QString& name, const QString& typed) {
        auto* e = w<QLineEdit>(name);
        ASSERT_NE(e, nullptr) << name.toStdString();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(e, &in);
        e->selectAll();
        e->insert(typed);
        emit e->textEdited(e->text());
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &out);
        QApplication::processEvents();
    }
    // A combo's choice as the user makes it: the close-up, then the
    // window's combo-box timer.
    void choose(const QString& name, int index) {
        auto* c = fm->findChild<QComboBox*>(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        c->setCurrentIndex(index);
        emit c->activated(index);
        waitForComboTimer();
    }
    // Until the window's combo-box timer has run the choice it holds (a loaded
    // machine may run it late), then the events that choice posted.
    void waitForComboTimer() {
        QTimer* closeUp = fm->timer(QStringLiteral("ComboBoxTimer"));
        ASSERT_NE(closeUp, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([closeUp] { return !closeUp->isActive(); }, 20000));
        QApplication::processEvents();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pf;
    std::unique_ptr<TcfTabFm> fm;
};
