// Every dialog of the program as it opens over the running main window at its
// own size on a 1366 x 768 screen: inside the screen, centred on the main
// window and no larger than it, nothing squeezed below its minimum, and its
// OK and Cancel buttons shown where they can be clicked (inside the dialog and
// inside every panel or scrolling area round them).
#include "common/services.h"
#include "tests/app/first_start.h"
#include "tests/app/program_dialogs.h"
#include "tests/common/ui/dialog_fit_checks.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using dialogfit::text;

// A button is reachable when it shows and lies inside each widget round it,
// up to the dialog: a button outside a scrolling area's viewport or a panel is
// drawn nowhere.
bool reachable(const QWidget* b, const QWidget* dialog) {
    if (!b->isVisible())
        return false;
    for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().contains(QRect(b->mapTo(p, QPoint(0, 0)), b->size())))
            return false;
        if (p == dialog)
            return true;
    }
    return false;
}

QString caption(const QPushButton* b) { return QString(b->text()).remove(QLatin1Char('&')).trimmed(); }

QStringList placeFailures(const QDialog* d, const QWidget* main) {
    QStringList f;
    const QRect area = d->screen()->availableGeometry();
    if (!area.contains(d->frameGeometry()))
        f << QStringLiteral("framed at ") + text(d->frameGeometry()) + QStringLiteral(", not inside the screen's ") +
                 text(area);
    const QSize min = d->minimumSizeHint().expandedTo(d->minimumSize());
    if (dialogfit::smaller(d->size(), min))
        f << text(d->size()) + QStringLiteral(" below its minimum ") + text(min);
    const QSize mainSize = main->size();
    if (dialogfit::smaller(mainSize, d->size()))
        f << text(d->size()) + QStringLiteral(" larger than the main window's ") + text(mainSize);
    const QPoint offset = d->geometry().center() - main->geometry().center();
    if (std::abs(offset.x()) > 1 || std::abs(offset.y()) > 1)
        f << QStringLiteral("centred at ") + text(QRect(d->geometry().center(), QSize())) +
                 QStringLiteral(", the main window at ") + text(QRect(main->geometry().center(), QSize()));
    int buttons = 0;
    for (const QPushButton* b : d->findChildren<QPushButton*>()) {
        const QString c = caption(b);
        // (A button on a tab page not shown counts on its own page.)
        if ((c != QLatin1String("OK") && c != QLatin1String("Cancel") && c != QLatin1String("Close")) ||
            !b->isVisibleTo(d))
            continue;
        ++buttons;
        if (!reachable(b, d))
            f << QStringLiteral("\"") + c + QStringLiteral("\" not in view at ") +
                     text(QRect(b->mapTo(d, QPoint(0, 0)), b->size())) + QStringLiteral(" in ") + text(d->size());
    }
    if (buttons == 0)
        f << QStringLiteral("no OK, Cancel or Close button");
    return f;
}

}  // namespace

TEST(DialogsInMainWindow, EachOpensInsideTheScreenCentredOnTheMainWindowWithOkAndCancelInView) {
    if (!inScreenChildRun()) {
        expectPassesOnScreen("offscreen_1366x768.json");
        return;
    }
    first_start::FirstStart start;
    start.answer = [](QWidget* dialog) {
        return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
    };
    int opened = 0;
    const int rc = start.run([&](TcfTabFm& fm) {
        ASSERT_EQ(fm.size(), QSize(830, 662));
        ASSERT_EQ(fm.screen()->availableGeometry().size(), QSize(1366, 768));
        // A loan editor made without its session may give a notice: answered, not shown.
        const MessageService shown = commonServices().messages;
        commonServices().messages.show = [](const MessageRequest& r) {
            return r.cancelButton > 0 ? r.cancelButton : 1;
        };
        std::vector<program_dialogs::Dialog> all = program_dialogs::entryDialogs(fm);
        for (program_dialogs::Dialog& d : program_dialogs::otherDialogs())
            all.push_back(std::move(d));
        for (const program_dialogs::Dialog& d : all) {
            SCOPED_TRACE(d.where);
            std::unique_ptr<QDialog> dialog = d.make();
            // The start's own answerer fills in and closes a window of the
            // Welcome's name: this one is only looked at.
            if (dialog->objectName() == QLatin1String("TWelcomeFm"))
                dialog->setObjectName(QStringLiteral("TWelcomeFmLookedAt"));
            dialog->show();
            QApplication::processEvents();
            EXPECT_EQ(failureText(placeFailures(dialog.get(), &fm)), "");
            dialog->hide();
            ++opened;
        }
        commonServices().messages = shown;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(opened, 32);
}
