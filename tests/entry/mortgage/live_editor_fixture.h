#pragma once
// A fixture for the live-recalculation editors on real widgets (offscreen):
// the dialog opened on a record, its controls by name, and the user's entering,
// typing into and leaving an edit. Also the write of a returned record into a
// real database file and its reading back, as the main window's mortgage
// button does on True.

#include "common/ui/edit_binding.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/db_services.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "tests/common/ui/input_events.h"
#include "tests/entry/mortgage/mortgage_test_support.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>
#include <memory>

template <class Dialog>
class LiveEditorTest : public MortgageEditorTest {
protected:
    void TearDown() override {
        m_fm.reset();
        MortgageEditorTest::TearDown();
    }
    Dialog& open(std::unique_ptr<Dialog> fm, const TcfDataRec& dr) {
        m_fm = std::move(fm);
        m_fm->loadRecord(dr);
        m_fm->show();
        return *m_fm;
    }
    QLineEdit* ed(const char* name) const { return edIn(m_fm.get(), name); }
    static QLineEdit* edIn(QWidget* fm, const char* name) {
        auto* e = fm->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_TRUE(e) << name;
        return e;
    }
    QString text(const char* name) const {
        const QWidget* fm = m_fm.get();
        if (auto* l = fm->findChild<QLabel*>(QString::fromLatin1(name)))
            return l->text();
        if (auto* e = fm->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return e->text();
        ADD_FAILURE() << "no control " << name;
        return QString();
    }
    static void enter(QLineEdit* e) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(e, &in);
    }
    static void leave(QLineEdit* e) { EditModeBinding::of(e)->runExit(); }
    // The user enters the edit, types over its text with key events and leaves it.
    static void typeIn(QWidget* fm, const char* name, const QString& typed) {
        QLineEdit* e = edIn(fm, name);
        enter(e);
        e->selectAll();
        typeText(e, typed);
        leave(e);
    }
    void typeInto(const char* name, const QString& typed) { typeIn(m_fm.get(), name, typed); }
    const TMortgage& mtg() const { return m_fm->model().mtg(); }

    std::unique_ptr<Dialog> m_fm;
};

// The record written as a new property row of a fresh database file and read
// back into back, as the main window's write after an editor's True.
inline testing::AssertionResult writeAndReadBack(const TcfDataRec& dr, TProperty& back) {
    QTemporaryDir dir(testHome() + QStringLiteral("/mtg-XXXXXX"));
    if (!dir.isValid())
        return testing::AssertionFailure() << "no temporary folder";
    if (!dbCheckTablesAndIndexes(dir.path() + QStringLiteral("/mtg.qadb"), DbOpenMode::CreateIfMissing))
        return testing::AssertionFailure() << "no database";
    SqliteDb& db = DM().MainConnection;
    DbRow row;
    if (!dbOpenSchemaTable(db, row, kPrTbl1Def) || !row.insert() || !row.post())
        return testing::AssertionFailure() << "no property row";
    TProperty prop;
    prop.DR = dr;
    prop.DR.prID1 = int(row.key());
    prop.DR.cfMtgArr[1].mtID = 0;
    prop.DR.cfMtgArr[2].mtID = 0;
    TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
    const bool written = UpdatePropInDB(ao, db);
    const bool read = written && GetPropFromDB(back, db, row.key());
    dbCloseConnection(db);
    if (!written)
        return testing::AssertionFailure() << "the write failed";
    if (!read)
        return testing::AssertionFailure() << "the read failed";
    return testing::AssertionSuccess();
}

// The mortgage as stored and read back: the keys the database gave aside.
inline TMortgage withoutKeys(TMortgage m) {
    m.mtID = 0;
    m.mtTbl1ID = 0;
    return m;
}
