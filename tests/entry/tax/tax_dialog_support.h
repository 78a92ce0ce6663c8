#pragma once
// Typing into the dialogs of the cost-recovery and taxes pages as a user does:
// key presses into a box, then leaving it.

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

// The user enters the box, replaces its text by typing and leaves it.
inline void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &in);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

// The user types into the box without leaving it.
inline void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}
