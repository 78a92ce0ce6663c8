// The what-if sliders through the program's own start (runApplication on an
// empty documents folder, tests/app/first_start.h): the "Slide" tab chosen by
// a click, the first row sliding the first sample's price. A step by the
// arrow keys is a step on every page (the Financing input page included), and
// a step repaints only the widgets whose text or place changed: no whole
// window, none of the page's unchanged labels, not the property list or the
// page buttons.
#include "analysis/sliders/slider_mode.h"
#include "app/wiring/main_window_pages.h"
#include "analysis/pages/apod_page.h"
#include "app/main_window.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "tests/app/first_start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

// The first start; the notices that ask it are answered "Remind me again next time".
class FirstStart : public first_start::FirstStart {
public:
    FirstStart() {
        answer = [](QWidget* dialog) {
            return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
        };
    }
};

using first_start::click;

using first_start::clickTab;

// The slider's thumb, in the slider's coordinates.
QPoint thumbCentre(QSlider* track) {
    QStyleOptionSlider opt;
    opt.initFrom(track);
    opt.orientation = track->orientation();
    opt.minimum = track->minimum();
    opt.maximum = track->maximum();
    opt.sliderPosition = track->sliderPosition();
    opt.sliderValue = track->value();
    opt.subControls = QStyle::SC_All;
    return track->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, track).center();
}

// The thumb dragged by the mouse and let go: the step of the button's release.
void dragThumb(QSlider* track, int dx) {
    const QPoint from = thumbCentre(track);
    QTest::mousePress(track, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(track, from + QPoint(dx, 0));
    QTest::mouseRelease(track, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
    QApplication::processEvents();
}

// The first row's track bar, focused as a click on it would leave it.
QSlider* focusedTrack(TcfTabFm& fm) {
    auto* track = fm.ctrl<QSlider>(QStringLiteral("SliderTrack1"));
    if (!track)
        return nullptr;
    fm.activateWindow();
    if (!QTest::qWaitForWindowActive(&fm))
        return nullptr;
    track->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    return track;
}

// The key pressed on the focused control, as the keyboard sends it.
void pressKey(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
    QApplication::processEvents();
}

// Enters slider mode by a click on the "Slide" tab.
void beginSliding(TcfTabFm& fm) {
    clickTab(fm.tabControl(QStringLiteral("SelectSlideTabControl")), 1);
    ASSERT_TRUE(IsSliding());
    ASSERT_NE(fm.FSObj, nullptr);
    ASSERT_GT(fm.FSObj->PriceMult, 0);
}

// The price the first row sets at its track bar's position.
double priceAt(const TcfTabFm& fm, int pos) { return pos * fm.FSObj->PriceMult + fm.FSObj->MinPrice; }

// Counts the paint events of every widget of one window.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->window() == m_window) {
                ++painted[w];
                if (w == m_window && static_cast<QPaintEvent*>(event)->rect() == m_window->rect())
                    ++wholeWindow;
            }
        }
        return false;
    }
    std::map<const QWidget*, int> painted;
    int wholeWindow = 0;

private:
    QWidget* m_window;
};

// A shown widget without shown children, its text and its place in the window.
struct Leaf {
    QString text;
    QRect rect;
};

std::map<const QWidget*, Leaf> shownLeaves(QWidget* root, QWidget* window) {
    std::map<const QWidget*, Leaf> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        bool leaf = true;
        for (QObject* c : w->children())
            if (c->isWidgetType() && static_cast<QWidget*>(c)->isVisible())
                leaf = false;
        if (!leaf)
            continue;
        const auto* label = qobject_cast<QLabel*>(w);
        out[w] = {label ? label->text() : QString(), QRect(w->mapTo(window, QPoint(0, 0)), w->size())};
    }
    return out;
}

}  // namespace

TEST(SliderRoad, AnArrowKeyStepsTheSliderOnTheFinancingPageAsOnTheAnalysisPage) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        beginSliding(fm);
        // Data Entry > Financing.
        click(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
        clickTab(fm.tabControl(QStringLiteral("DataEntryTabControl")), 1);
        ASSERT_EQ(fm.tabControl(QStringLiteral("DataEntryTabControl"))->currentIndex(), 1);
        QSlider* track = focusedTrack(fm);
        ASSERT_NE(track, nullptr);
        ASSERT_TRUE(track->hasFocus());
        const int pos = track->value();
        pressKey(Qt::Key_Right);
        EXPECT_EQ(track->value(), pos + 1);
        EXPECT_DOUBLE_EQ(fm.FProp->DR.cfBuyerPrice, priceAt(fm, pos + 1));
        EXPECT_TRUE(track->hasFocus()) << "the step took the focus from the track bar to "
                                       << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        pressKey(Qt::Key_Right);
        pressKey(Qt::Key_Left);
        EXPECT_EQ(track->value(), pos + 1);
        EXPECT_DOUBLE_EQ(fm.FProp->DR.cfBuyerPrice, priceAt(fm, pos + 1));
        // The page shows the stepped price.
        const auto* edit = fm.ctrl<QLabel>(QStringLiteral("FinPriceLbl1"));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        const QString shown = edit->text();
        pressKey(Qt::Key_Right);
        EXPECT_DOUBLE_EQ(fm.FProp->DR.cfBuyerPrice, priceAt(fm, pos + 2));
        EXPECT_NE(edit->text(), shown);

        // A drag of the thumb steps once, at the release.
        const int before = track->value();
        dragThumb(track, 20);
        EXPECT_GT(track->value(), before);
        EXPECT_DOUBLE_EQ(fm.FProp->DR.cfBuyerPrice, priceAt(fm, track->value()));

        // Data Analysis > APOD: the same keys step alike.
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        track = focusedTrack(fm);
        const int at = track->value();
        pressKey(Qt::Key_Left);
        EXPECT_EQ(track->value(), at - 1);
        EXPECT_DOUBLE_EQ(fm.FProp->DR.cfBuyerPrice, priceAt(fm, at - 1));
        ResetSliding();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(SliderRoad, AStepRepaintsOnlyTheWidgetsItChanged) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        beginSliding(fm);
        ApodPage* apod = ApodPageOf(fm);
        ASSERT_NE(apod, nullptr);
        ASSERT_TRUE(apod->isVisible());
        QSlider* track = focusedTrack(fm);
        ASSERT_NE(track, nullptr);
        pressKey(Qt::Key_Right);  // the first step may lay out what slider mode showed
        QApplication::processEvents();

        for (int step = 0; step < 3; ++step) {
            const std::map<const QWidget*, Leaf> before = shownLeaves(apod, &fm);
            const double price = fm.FProp->DR.cfBuyerPrice;
            PaintLog log(&fm);
            pressKey(Qt::Key_Right);
            ASSERT_NE(fm.FProp->DR.cfBuyerPrice, price);
            const std::map<const QWidget*, Leaf> after = shownLeaves(apod, &fm);
            // What changed: a text or a place, or a widget that came or went.
            QRegion changed;
            int changedPainted = 0;
            for (const auto& [w, leaf] : after) {
                const auto was = before.find(w);
                if (was == before.end() || was->second.text != leaf.text || was->second.rect != leaf.rect) {
                    changed += leaf.rect;
                    changedPainted += log.painted.count(w) ? 1 : 0;
                }
            }
            for (const auto& [w, leaf] : before)
                if (!after.count(w))
                    changed += leaf.rect;
            EXPECT_GT(changedPainted, 0) << "step " << step << ": the changed figures were not drawn";
            EXPECT_EQ(log.wholeWindow, 0) << "step " << step << ": the whole window was repainted";
            // The page's unchanged widgets, clear of every change: none painted.
            QStringList paintedUnchanged;
            for (const auto& [w, leaf] : after) {
                const auto was = before.find(w);
                if (was == before.end() || was->second.text != leaf.text || was->second.rect != leaf.rect ||
                    changed.intersects(leaf.rect))
                    continue;
                if (log.painted.count(w))
                    paintedUnchanged << w->metaObject()->className() + QStringLiteral(" ") + w->objectName() +
                                            QStringLiteral(" \"") + leaf.text + QLatin1Char('"');
            }
            EXPECT_TRUE(paintedUnchanged.isEmpty())
                << "step " << step << ": " << paintedUnchanged.join(QStringLiteral(", ")).toStdString();
            // Nor the parts of the window the step has nothing to do with.
            for (QWidget* w : {static_cast<QWidget*>(fm.PropTree()->viewport()), fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")),
                               fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")),
                               static_cast<QWidget*>(fm.findChild<QMenuBar*>())}) {
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(log.painted.count(w), 0u) << "step " << step << ": " << w->objectName().toStdString();
            }
        }
        ResetSliding();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}
