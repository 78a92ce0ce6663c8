#pragma once
// Shared set-up of the property dialog tests: a real database file in a
// temporary folder holding the whole schema (its main connection open), the
// recorded messages and help topics, and typing into boxes as the user does.

#include "common/forms/form_sizes.h"
#include "common/services.h"
#include "common/ui/edit_binding.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "tests/common/ui/input_events.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class PropertyDialogTest : public testing::Test {
protected:
    void SetUp() override {
        resetFormSizeRecs(1920, 1080);
        commonServices().upward.showHelpNum = [this](int n) { m_helps << n; };
    }
    void TearDown() override {
        if (m_dir)
            dbCloseConnection(DM().MainConnection);
        m_dir.reset();
    }

    RecordingMessages& msgs() { return testMessages(); }
    const QList<int>& helps() const { return m_helps; }

    // A database file with the schema, open as the main connection.
    void openDatabase() {
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/prop-XXXXXX"));
        ASSERT_TRUE(m_dir->isValid());
        const QString path = m_dir->path() + QStringLiteral("/props.qadb");
        ASSERT_TRUE(dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing));
        if (!DM().MainConnection.isOpen()) {
            ASSERT_TRUE(dbObj().OpenMainConnection(path));
        }
    }
    // A property row with the address; its key.
    qint64 addPropRow(const QString& address) {
        DbRow row;
        EXPECT_TRUE(dbOpenSchemaTable(DM().MainConnection, row, kPrTbl1Def));
        EXPECT_TRUE(row.insert());
        EXPECT_TRUE(row.put(QStringLiteral("Address"), address));
        EXPECT_TRUE(row.post());
        return row.key();
    }

    // The user enters the box, types over its text and leaves it.
    static void typeInto(QLineEdit* e, const QString& typed) {
        ASSERT_TRUE(e);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(e, &in);
        e->selectAll();
        if (typed.isEmpty())
            pressKey(e, Qt::Key_Delete);
        else
            typeText(e, typed);
        leave(e);
    }
    static void leave(QLineEdit* e) { EditModeBinding::of(e)->runExit(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QList<int> m_helps;
};
