#pragma once
// How a dialog opens, checked on the real widgets: its size against its own
// hints and the screen, and the children of its layouts against each other.
// expectPassesOnScreen repeats the running test in a child run of the same
// test program whose offscreen screen has another size (a platform
// configuration file in tests/data), so one test covers several screens.

#include "common/ui/form_sizing.h"

#include <QCoreApplication>
#include <QLayout>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace dialogfit {

inline QString text(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }
inline QString text(const QRect& r) {
    return QStringLiteral("%1,%2 %3").arg(r.x()).arg(r.y()).arg(text(r.size()));
}
inline bool smaller(QSize a, QSize b) { return a.width() < b.width() || a.height() < b.height(); }

// A widget as a failure names it: class, object name and caption.
inline QString nameOf(const QWidget* w) {
    QString caption = w->property("text").toString();
    if (caption.isEmpty())
        caption = w->property("title").toString();
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        n += QLatin1Char(' ') + w->objectName();
    if (!caption.isEmpty())
        n += QStringLiteral(" \"") + caption.left(30) + QLatin1Char('"');
    return n;
}

struct Placed {
    QString name;
    QRect rect;  // in the dialog's coordinates
};

inline void collectLayout(const QLayout* layout, const QWidget* dialog, QStringList& failures);

// A widget of a layout: not below its minimum size hint (a squeezed control
// draws its text over its neighbours), and its own layout (or the content of
// a scroll area) checked in turn.
inline void checkWidget(const QWidget* w, const QWidget* dialog, QStringList& failures) {
    const QSizePolicy policy = w->sizePolicy();
    const QSize min = w->minimumSizeHint().expandedTo(w->minimumSize());
    if ((policy.horizontalPolicy() != QSizePolicy::Ignored && w->width() < min.width()) ||
        (policy.verticalPolicy() != QSizePolicy::Ignored && w->height() < min.height()))
        failures << nameOf(w) + QStringLiteral(" is ") + text(w->size()) + QStringLiteral(", below its minimum ") +
                        text(min);
    if (const QLayout* own = w->layout())
        collectLayout(own, dialog, failures);
    if (auto* scroll = qobject_cast<const QScrollArea*>(w); scroll && scroll->widget())
        checkWidget(scroll->widget(), dialog, failures);
}

// The visible items of one layout (widgets and inner layouts) intersect none
// of each other; then each in turn.
inline void collectLayout(const QLayout* layout, const QWidget* dialog, QStringList& failures) {
    const QWidget* owner = layout->parentWidget();
    QList<Placed> items;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget()) {
            if (!w->isVisibleTo(dialog))
                continue;
            items.append({nameOf(w), QRect(w->mapTo(dialog, QPoint(0, 0)), w->size())});
            checkWidget(w, dialog, failures);
        } else if (QLayout* inner = item->layout()) {
            if (inner->isEmpty() || !owner)
                continue;
            const QRect g = inner->geometry();
            items.append({QStringLiteral("layout in ") + nameOf(owner), QRect(owner->mapTo(dialog, g.topLeft()), g.size())});
            collectLayout(inner, dialog, failures);
        }
    }
    for (qsizetype a = 0; a < items.size(); ++a)
        for (qsizetype b = a + 1; b < items.size(); ++b)
            if (items[a].rect.intersects(items[b].rect))
                failures << items[a].name + QStringLiteral(" at ") + text(items[a].rect) + QStringLiteral(" overlaps ") +
                                items[b].name + QStringLiteral(" at ") + text(items[b].rect);
}

}  // namespace dialogfit

// The failures of a shown dialog's size and place: below its size hint (as
// far as the screen allows), its minimum size hint or its minimum size; a
// minimum size hint larger than the screen (content that cannot fit without
// scrolling); its frame not inside the available area of its screen; a native window
// whose geometry is not the widget's.
inline QStringList dialogFitFailures(const QWidget* dialog) {
    using namespace dialogfit;
    QStringList f;
    const QString name = nameOf(dialog);
    const QRect area = dialog->screen() ? dialog->screen()->availableGeometry() : QRect();
    // Inside the frame; a dialog that sized itself keeps room for a frame
    // the window system has not drawn yet.
    QSize room = area.size() - (dialog->frameGeometry().size() - dialog->size());
    if (dialog->frameGeometry() == dialog->geometry() && !dialog->property("fmDialogSized").toBool())
        room = area.size().shrunkBy(fmFrameReserve());
    const QSize size = dialog->size();
    const QSize hint = dialog->sizeHint();
    const QSize minHint = dialog->minimumSizeHint();
    if (hint.isValid() && smaller(size, hint.boundedTo(room)))
        f << name + QStringLiteral(": ") + text(size) + QStringLiteral(" below its size hint ") + text(hint);
    if (minHint.isValid() && smaller(size, minHint))
        f << name + QStringLiteral(": ") + text(size) + QStringLiteral(" below its minimum size hint ") + text(minHint);
    if (minHint.isValid() && smaller(room, minHint))
        f << name + QStringLiteral(": minimum size hint ") + text(minHint) + QStringLiteral(" larger than the screen's ") +
                 text(room);
    if (smaller(size, dialog->minimumSize()))
        f << name + QStringLiteral(": ") + text(size) + QStringLiteral(" below its minimum size ") +
                 text(dialog->minimumSize());
    if (!area.contains(dialog->frameGeometry()))
        f << name + QStringLiteral(": framed at ") + text(dialog->frameGeometry()) +
                 QStringLiteral(", not inside the screen's ") + text(area);
    if (const QWindow* native = dialog->windowHandle(); native && native->geometry() != dialog->geometry())
        f << name + QStringLiteral(": native window at ") + text(native->geometry()) + QStringLiteral(", widget at ") +
                 text(dialog->geometry());
    return f;
}

// The failures of the dialog's layouts: two visible items of one layout that
// intersect (mapped to the dialog), a visible widget below its minimum size hint.
inline QStringList layoutOverlapFailures(const QWidget* dialog) {
    QStringList f;
    if (const QLayout* l = dialog->layout())
        dialogfit::collectLayout(l, dialog, f);
    return f;
}

// The failures one a line, for a readable test message ("" when none).
inline std::string failureText(const QStringList& failures) { return failures.join(QLatin1Char('\n')).toStdString(); }

// True in a child run started by expectPassesOnScreen.
inline bool inScreenChildRun() { return qEnvironmentVariableIsSet("QA_SCREEN_CHILD_RUN"); }

// Runs the current test again in a child run of this test program on the
// offscreen screen of the configuration file (in tests/data) and expects it
// to pass there. Nothing in a child run.
inline void expectPassesOnScreen(const QString& configName) {
    if (inScreenChildRun())
        return;
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QString::fromLatin1(t->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(t->name());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + QStringLiteral(QA_TEST_DATA_DIR "/") + configName);
    env.insert(QStringLiteral("QA_SCREEN_CHILD_RUN"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(child.waitForStarted(20000)) << configName.toStdString();
    ASSERT_TRUE(child.waitForFinished(120000)) << configName.toStdString();
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << configName.toStdString() << "\n" << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << configName.toStdString() << "\n"
                                                                     << out.toStdString();
}
