// What one what-if slider step paints, on the APOD page, Data Entry >
// Financing, the spreadsheets' "Financing" section and the Cash Flow chart,
// through the program's own start (the first sample's price on row 1,
// stepped by the arrow key on the focused track bar), from the first step
// after the page opened: every widget of the window paints at most once a
// step (the chart's drawing area exactly once), never the whole window, no
// widget moves or changes size, and only where something changed: on the
// spreadsheet grid only the cells whose text changed (each row from its
// first to its last changed cell), elsewhere only the widgets whose text
// changed (and what lies under them).
#include "app/main_window.h"
#include "analysis/sliders/slider_mode.h"
#include "spreadsheets/view/sheet_model.h"
#include "spreadsheets/view/spread_grid_view.h"
#include "tests/app/first_start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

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

// The paints of every widget of one window: how many, and where (in the
// window's coordinates).
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->window() == m_window) {
                ++count[w];
                region[w] += static_cast<QPaintEvent*>(event)->region().translated(w->mapTo(m_window, QPoint(0, 0)));
                if (w == m_window && static_cast<QPaintEvent*>(event)->rect() == m_window->rect())
                    ++wholeWindow;
            }
        }
        return false;
    }
    std::map<const QWidget*, int> count;
    std::map<const QWidget*, QRegion> region;
    int wholeWindow = 0;

private:
    QWidget* m_window;
};

QString describe(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
           (w->parentWidget() ? QStringLiteral(" in ") + w->parentWidget()->objectName() : QString());
}

// A shown widget without shown children: its text and place in the window.
struct Leaf {
    QString text;
    QRect rect;
};

QString textOf(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    return {};
}

std::map<const QWidget*, Leaf> shownLeaves(QWidget* root, QWidget* window) {
    std::map<const QWidget*, Leaf> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        bool leaf = true;
        for (QObject* c : w->children())
            if (c->isWidgetType() && static_cast<QWidget*>(c)->isVisible())
                leaf = false;
        if (leaf)
            out[w] = {textOf(w), QRect(w->mapTo(window, QPoint(0, 0)), w->size())};
    }
    return out;
}

// The cell texts of a grid, by row and column.
QVector<QStringList> cellTexts(const QAbstractItemModel& m) {
    QVector<QStringList> out;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m.columnCount(); ++c)
            row << m.data(m.index(r, c)).toString();
        out << row;
    }
    return out;
}

struct PageCase {
    const char* name;
    const char* button;    // DataEntryBtn or DataAnalysisBtn
    const char* tabs;      // the notebook of the page
    int tab;
    const char* subTabs;   // a notebook inside it, or nullptr
    int subTab;
};

const PageCase kPages[] = {
    {"APOD", "DataAnalysisBtn", "DataAnalysisTabControl", 0, nullptr, 0},
    {"Data Entry > Financing", "DataEntryBtn", "DataEntryTabControl", 1, nullptr, 0},
    {"Spreadsheets > Financing", "DataAnalysisBtn", "DataAnalysisTabControl", 2, "SpreadGridTabControl", 1},
    {"Charts > Cash Flow", "DataAnalysisBtn", "DataAnalysisTabControl", 3, "ChartsTabControl", 0},
};

// One step by the arrow key on the focused first track bar, run until its
// posted work (layouts, updates) is done.
void step(QSlider* track, Qt::Key key) {
    QTest::keyClick(track, key);
    QApplication::processEvents();
    QApplication::processEvents();
}

}  // namespace

TEST(SliderPaints, AStepPaintsEachWidgetOnceAndOnlyWhatChangedOnEveryPage) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        clickTab(fm.tabControl(QStringLiteral("SelectSlideTabControl")), 1);
        ASSERT_TRUE(IsSliding());
        auto* track = fm.ctrl<QSlider>(QStringLiteral("SliderTrack1"));
        ASSERT_NE(track, nullptr);
        fm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fm));
        for (const PageCase& pc : kPages) {
            SCOPED_TRACE(pc.name);
            click(fm.ctrl<QWidget>(QString::fromLatin1(pc.button)));
            clickTab(fm.tabControl(QString::fromLatin1(pc.tabs)), pc.tab);
            if (pc.subTabs)
                clickTab(fm.tabControl(QString::fromLatin1(pc.subTabs)), pc.subTab);
            QWidget* page = fm.tabControl(QString::fromLatin1(pc.tabs))->currentWidget();
            ASSERT_NE(page, nullptr);
            track->setFocus(Qt::MouseFocusReason);
            // The page shown and laid out; the steps counted are the first
            // ones after it opened.
            QApplication::processEvents();
            QApplication::processEvents();
            auto* grid = page->findChild<SpreadGridView*>();
            QChartView* chart = nullptr;
            for (QChartView* c : page->findChildren<QChartView*>())
                if (c->isVisible())
                    chart = c;
            for (int n = 0; n < 5; ++n) {
                SCOPED_TRACE(n);
                const std::map<const QWidget*, Leaf> before = shownLeaves(page, &fm);
                const QVector<QStringList> cellsBefore = grid ? cellTexts(*grid->model()) : QVector<QStringList>();
                const double price = fm.FProp->DR.cfBuyerPrice;
                PaintLog log(&fm);
                step(track, n < 3 ? Qt::Key_Right : Qt::Key_Left);  // new figures, then back
                ASSERT_NE(fm.FProp->DR.cfBuyerPrice, price);

                QStringList twice;
                for (const auto& [w, count] : log.count)
                    if (count > 1)
                        twice << describe(w) + QStringLiteral(": %1 paints").arg(count);
                EXPECT_TRUE(twice.isEmpty()) << twice.join(QStringLiteral(", ")).toStdString();
                EXPECT_EQ(log.wholeWindow, 0);

                // What changed: a text or a place, a widget that came or went.
                const std::map<const QWidget*, Leaf> after = shownLeaves(page, &fm);
                // No step lays the page out again: every widget keeps its place.
                QStringList moved;
                for (const auto& [w, leaf] : after)
                    if (const auto was = before.find(w); was != before.end() && was->second.rect != leaf.rect)
                        moved << describe(w) + QStringLiteral(" \"") + leaf.text + QLatin1Char('"');
                EXPECT_TRUE(moved.isEmpty()) << "moved or resized: " << moved.join(QStringLiteral(", ")).toStdString();
                QRegion changed;
                for (const auto& [w, leaf] : after) {
                    const auto was = before.find(w);
                    if (was == before.end() || was->second.text != leaf.text || was->second.rect != leaf.rect)
                        changed += leaf.rect;
                }
                for (const auto& [w, leaf] : before)
                    if (!after.count(w))
                        changed += leaf.rect;
                // The grid's cells whose text changed.
                QRegion changedCells;
                if (grid) {
                    const QVector<QStringList> cellsAfter = cellTexts(*grid->model());
                    ASSERT_EQ(cellsAfter.size(), cellsBefore.size());
                    // Each row's span from its first to its last changed cell.
                    for (int r = 0; r < cellsAfter.size(); ++r) {
                        int first = -1, last = -1;
                        for (int c = 0; c < cellsAfter[r].size(); ++c)
                            if (cellsAfter[r][c] != cellsBefore[r].value(c)) {
                                first = first < 0 ? c : first;
                                last = c;
                            }
                        if (first >= 0)
                            changedCells += (grid->visualRect(grid->model()->index(r, first)) |
                                             grid->visualRect(grid->model()->index(r, last)))
                                                .translated(grid->viewport()->mapTo(&fm, QPoint(0, 0)));
                    }
                    EXPECT_FALSE(changedCells.isEmpty()) << "the step changed no cell of the grid";
                    const QRegion painted = log.region[grid->viewport()];
                    EXPECT_FALSE(painted.isEmpty()) << "the changed cells were not drawn";
                    const QRegion beyond = painted - changedCells;
                    EXPECT_TRUE(beyond.isEmpty())
                        << "the grid painted " << beyond.boundingRect().width() << " x "
                        << beyond.boundingRect().height() << " beyond its changed cells";
                    changed += changedCells;
                }
                // The page's unchanged widgets clear of every change: none painted.
                QStringList paintedUnchanged;
                for (const auto& [w, leaf] : after) {
                    const auto was = before.find(w);
                    if (was == before.end() || was->second.text != leaf.text || was->second.rect != leaf.rect ||
                        changed.intersects(leaf.rect))
                        continue;
                    if (grid && w == grid->viewport())
                        continue;  // checked cell by cell above
                    if (chart && (w == chart->viewport() || chart->isAncestorOf(w)))
                        continue;  // the chart draws its new lines
                    if (log.count.count(w))
                        paintedUnchanged << describe(w) + QStringLiteral(" \"") + leaf.text + QLatin1Char('"');
                }
                EXPECT_TRUE(paintedUnchanged.isEmpty()) << paintedUnchanged.join(QStringLiteral(", ")).toStdString();
                if (chart) {
                    EXPECT_EQ(log.count.count(chart->viewport()), 1u) << "the chart did not draw the step";
                }
            }
        }
        ResetSliding();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}
