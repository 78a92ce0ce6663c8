#pragma once
// A session on a real file with the test window around it: the property of
// purchaseWithTwoLoans() stored, loaded and shown, the window shown offscreen.

#include "entry/change_handlers.h"
#include "entry/edit_session.h"
#include "tests/entry/entry_test_support.h"
#include "tests/entry/entry_test_window.h"

#include <QDateTime>

#include <memory>

class SessionTest : public EntryDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Types text into a box as keystrokes (each one a user edit).
    void type(const char* box, const QString& text, bool replace = true);
    // The stored WhenUpdated of the property's row.
    QString whenUpdated() const;
    // Moves the clock on, so that a write would show in WhenUpdated.
    void tick();
    // Messages whose text begins with "Error: ".
    int errorCount() const;

    qint64 m_key = 0;
    std::unique_ptr<EntryTestWindow> m_win;
    std::unique_ptr<EditSession> m_session;
    std::unique_ptr<EntryChangeHandlers> m_handlers;
    QDateTime m_clock;
};
