/*
 * Stores a property, then builds the window, the session on its pages and the handlers on that
 * session, and attaches them before loading. Tests type into the window's boxes and read the
 * effects from the stored row and the recorded messages.
 */
#include "tests/entry/session_fixture.h"

#include "common/services.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

void SessionTest::SetUp() {
    EntryDbTest::SetUp();
    m_clock = QDateTime(QDate(2026, 3, 1), QTime(9, 0, 0));
    setFixedClock(m_clock);
    TProperty p = purchaseWithTwoLoans();
    m_key = addProperty(p);
    m_win = std::make_unique<EntryTestWindow>();
    m_session = std::make_unique<EditSession>(*m_ao, &m_win->pages());
    m_handlers = std::make_unique<EntryChangeHandlers>(*m_session);
    m_win->attach(*m_session, *m_handlers);
    (*m_session->state().PropTreeRecordCount) = 1;
    // A failed load returns from SetUp here, with the window not shown and both flags below not
    // set.
    ASSERT_TRUE(m_session->LoadAndShowProp(m_key));
    m_win->show();
    (*m_session->flags().FFormShown) = true;
    (*m_session->flags().FInitialized) = true;
    testMessages().clear();
}

void SessionTest::TearDown() {
    m_win.reset();  // the window's connections go before the session they call
    m_handlers.reset();
    m_session.reset();
    testMessages().install();
    EntryDbTest::TearDown();
}

void SessionTest::type(const char* box, const QString& text, bool replace) {
    QLineEdit* e = m_win->edit(box);
    ASSERT_NE(e, nullptr) << box;
    e->setFocus();
    if (replace)
        e->selectAll();
    // Typing "12" sends two key presses; with replace, the first overwrites the selected text. An
    // empty text sends none, so the old contents stay.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &press);
    }
}

QString SessionTest::whenUpdated() const {
    return fileRows(m_path, QStringLiteral("select WhenUpdated from prTbl1 where pr1ID=%1").arg(m_key)).value(0);
}

void SessionTest::tick() {
    // Steps add up from 9:00: two calls give 11:00.
    m_clock = m_clock.addSecs(3600);
    setFixedClock(m_clock);
}

int SessionTest::errorCount() const {
    int n = 0;
    for (const QString& t : testMessages().texts())
        n += t.startsWith(QLatin1String("Error: "));
    return n;
}
