// The combo boxes of the main window, on the program's own window after its
// first start (the samples in the list): every item of every combo is picked
// as a user picks it and leads to no internal error and no "cannot be
// chosen", and the box then shows the choice (or the program said why not;
// the type filters' separator line puts the choice before it back, a "No
// Copy" order shows its order's item); the combo is put back before the next
// pick. The sort order's separator is
// stepped over by the arrow keys; an item that names nothing is only the
// hidden blank last item, a slider's empty "no variable" item, or a separator
// no key or click can choose.
#include "app/main_window.h"
#include "common/ui/list_helpers.h"
#include "tests/app/first_start.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

bool itemCanBeChosen(const QComboBox* combo, int i) {
    const QModelIndex index = combo->model()->index(i, combo->modelColumn(), combo->rootModelIndex());
    return combo->model()->flags(index) & Qt::ItemIsEnabled;
}

TEST(ComboItems, EveryItemOfEveryComboIsAChoiceWithoutAnInternalErrorOrCannotBeChosen) {
    first_start::FirstStart start;
    QStringList errors;   // "combo, item: message"
    QStringList closed;   // other windows a choice opened, closed again
    int combos = 0, picked = 0, separators = 0;
    QString orderAfterSeparatorKey;
    const int rc = start.run([&](TcfTabFm& fm) {
        // A choice that opens a window of its own (an editor) gets it closed.
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal->objectName() == QLatin1String("DialogMacFm") ||
                modal->objectName() == QLatin1String("uVideoFm"))
                return;
            closed << modal->objectName();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        closer.start();
        QTimer* comboTimer = fm.findChild<QTimer*>(QStringLiteral("ComboBoxTimer"));
        // Until the choice's handlers (some on the window's combo timer) are done.
        const auto settle = [&] {
            QElapsedTimer t;
            t.start();
            do
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            while (comboTimer && comboTimer->isActive() && t.elapsed() < 10000);
        };

        // The sort order's separator, by keys on the closed box: the arrow steps over it.
        QComboBox* order = fm.comboBox(QStringLiteral("PropOrderByCombo"));
        ASSERT_NE(order, nullptr);
        const int npv = order->findText(QStringLiteral("NPV"));
        ASSERT_GE(npv, 0);
        ASSERT_FALSE(itemCanBeChosen(order, npv + 1));
        order->setCurrentIndex(npv);
        order->setFocus();
        QTest::keyClick(order, Qt::Key_Down);
        settle();
        orderAfterSeparatorKey = order->currentText();

        QList<QPointer<QComboBox>> all;
        for (QComboBox* c : fm.findChildren<QComboBox*>())
            all << c;
        // A pick as the user makes it: the item made current and activated,
        // its handlers run. What the program told meanwhile is returned.
        const auto pick = [&](QComboBox* combo, int i) {
            const qsizetype before = start.unexpected.size();
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            settle();
            return start.unexpected.mid(before);
        };
        for (const QPointer<QComboBox>& combo : all) {
            if (!combo || !combo->isEnabled())
                continue;
            ++combos;
            const QString name = combo->objectName();
            // The items may change as choices are made (a filter reloads the
            // list, a type changes the pages): their count is read each time.
            for (int i = 0; combo && i < combo->count(); ++i) {
                if (!itemCanBeChosen(combo, i)) {
                    ++separators;
                    continue;
                }
                const QString item = combo->itemText(i);
                // The hidden blank last item puts the last choice back; a
                // slider's empty item is its "no variable" choice.
                const bool blankLast = item == coBlankItem && i == combo->count() - 1;
                const bool sliderNone = item.isEmpty() && name.startsWith(QLatin1String("SliderCombo"));
                if (item.trimmed().isEmpty() && !sliderNone) {
                    if (!blankLast)
                        errors << QStringLiteral("%1, item %2 names nothing").arg(name).arg(i);
                    continue;
                }
                const int was = combo->currentIndex();
                const int count = combo->count();
                // What the box shows after the pick: the choice; for the
                // separator line of the type filters the choice before it (it
                // chooses nothing); for a "No Copy" order the order's own item.
                QString shows = item;
                if (item == QLatin1String("----------------------"))
                    shows = combo->currentText();
                else if (name == QLatin1String("PropOrderByCombo") && item.startsWith(QLatin1String("No Copy, ")))
                    shows = item.mid(9);
                const QStringList told = pick(combo, i);
                ++picked;
                for (const QString& m : told)
                    if (m.contains(QLatin1String("Error")) ||
                        m.contains(QLatin1String("cannot be chosen"), Qt::CaseInsensitive) ||
                        m.contains(QLatin1String("can't be chosen"), Qt::CaseInsensitive))
                        errors << QStringLiteral("%1, \"%2\": %3")
                                      .arg(combo ? name : name + QStringLiteral(" (gone)"), item, m);
                if (!combo)
                    break;
                // The box shows the choice, unless the program said why not
                // or the choice gave the box other items.
                if (told.isEmpty() && combo->count() == count && combo->currentText() != shows)
                    errors << QStringLiteral("%1, \"%2\": the box shows \"%3\", not \"%4\"")
                                  .arg(name, item, combo->currentText(), shows);
                // The state before the pick back, for the next item and combo.
                if (combo->count() == count && was >= 0 && was < combo->count() && combo->currentIndex() != was) {
                    const QStringList back = pick(combo, was);
                    for (const QString& m : back)
                        if (m.contains(QLatin1String("Error")))
                            errors << QStringLiteral("%1, back to item %2: %3").arg(name).arg(was).arg(m);
                }
            }
        }
        closer.stop();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The order below the separator ("No Copy, Date Modified"; the list then
    // shows its order's item again).
    EXPECT_TRUE(orderAfterSeparatorKey.endsWith(QStringLiteral("Date Modified"))) << orderAfterSeparatorKey.toStdString();
    EXPECT_GE(combos, 20);
    EXPECT_GE(separators, 1);
    EXPECT_GT(picked, 100);  // every item of every combo, not only the list panel's
    std::cout << combos << " combos, " << picked << " items chosen, " << separators << " separators; closed: "
              << closed.join(", ").toStdString() << std::endl;
}

}  // namespace
