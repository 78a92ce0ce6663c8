// One what-if slider step as a user waits for it, on the main window over a
// property in a real database file: a 30-year purchase with ten unit-mix
// rows, itemized expenses and a fixed loan, row 1 sliding the price. One step
// is the Right (or Left) key on the focused track bar: the write, the
// recalculation, the refresh of the page shown and every paint and flush it
// causes. Cases: the APOD page (year 1), the Financing input page, the
// spreadsheets' "Financing" section and the 40-year cash-flow chart. It runs
// on a real display when there is one (xvfb-run -a: the xcb platform), and
// offscreen otherwise (the label names the platform).
//
// Counters: "stepMs", the median time from the key to the end of the last
// paint or flush of the step; "ratio", that over the 16 ms of a frame;
// "mostPaintsOfAWidget" and "paintRatio", the most paints any one widget got
// in a step, over the target of one; "paintedAgain", widgets painted more
// than once per step; "paints" and "paintedKPx", the widgets painted per step
// and the thousands of pixels of their paint rectangles; "windowPaints",
// steps that repainted the whole window. QA_BENCH_PAINT_LOG=1 lists what a
// step painted.
#include "analysis/analysis_points.h"
#include "analysis/sliders/slider_mode.h"
#include "app/main_window.h"
#include "app/page_buttons.h"
#include "app/prop_tree.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/prop_rows.h"
#include "database/schema_maker.h"
#include "model/analysis_bundles.h"
#include "model/model_services.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"
#include "state/cf_recs.h"
#include "tests/model/reference_properties.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

namespace {

TProperty benchProperty() {
    TProperty p = referenceR1();
    p.DR.cfAddress = QStringLiteral("10 Slide Way");
    p.IR.cfUseItemizedIncome = true;
    p.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseYear;
    for (int i = 0; i < 10; ++i) {
        TResMixRow row;
        row.rmUnitType = QStringLiteral("Type %1").arg(i + 1);
        row.rmNumOfType = 1;
        for (int n = 0; n < MixSlotCount; ++n)
            row.rmMonthArr[n].rmRent = 900 + 50 * i;
        p.UnitMixRowSL.add(ResMixRowToStr(row));
    }
    p.ER.cfUseItemizedExpenses = true;
    for (int y = 1; y <= 5; ++y) {
        TExpenseRecYear& e = p.ERA[y];
        e.cfUseTaxesPct = false;
        e.cfTaxesPctDol = 2400;
        e.cfUseInsurancePct = false;
        e.cfInsurancePctDol = 900;
        e.cfRepairMaint = 1200;
        e.cfUtilitiesAmountArr[1] = 1500;
        e.cfUtilitiesTotal = 1500;
    }
    return p;
}

enum class Page { Apod, Financing, Spreadsheets, CashFlowChart };

// The program's application with a clock on the end of every paint: a
// widget's paint event and the window's update request (its paints and the
// flush of the backing store to the screen) each stamp the time they ended.
class StepApplication : public QApplication {
public:
    using Clock = std::chrono::steady_clock;
    StepApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool r = QApplication::notify(receiver, event);
        if (type == QEvent::Paint || type == QEvent::UpdateRequest)
            lastPaintEnd = Clock::now();
        return r;
    }
    Clock::time_point lastPaintEnd{};
};

StepApplication* stepApp() { return static_cast<StepApplication*>(QCoreApplication::instance()); }

// Counts the paint events of the widgets of one window, per widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) : m_window(window) { QApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->window() == m_window) {
                ++paints;
                ++perWidget[w];
                const QRect r = static_cast<QPaintEvent*>(event)->rect();
                areaPerWidget[w] += double(r.width()) * r.height();
                pixels += double(r.width()) * r.height();
                if (w == m_window && r.size() == m_window->size())
                    ++windowPaints;
            }
        }
        return false;
    }
    long paints = 0;
    long windowPaints = 0;
    double pixels = 0;
    std::map<QWidget*, int> perWidget;  // of the step running
    std::map<QWidget*, double> areaPerWidget;

private:
    QWidget* m_window;
};

// The widgets one step painted, with their counts (QA_BENCH_PAINT_LOG=1).
void logStep(const char* page, const PaintCounter& c) {
    std::fprintf(stderr, "%s: %zu widgets painted\n", page, c.perWidget.size());
    for (const auto& [w, n] : c.perWidget) {
        const auto* label = qobject_cast<const QLabel*>(w);
        std::fprintf(stderr, "  %d x %s %s (%s) %dx%d: %.0f px %s\n", n, w->metaObject()->className(),
                     qPrintable(w->objectName()), w->parentWidget() ? qPrintable(w->parentWidget()->objectName()) : "",
                     w->width(), w->height(), c.areaPerWidget.at(w), label ? qPrintable(label->text()) : "");
    }
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

constexpr double kFrameMs = 16.0;

const char* pageName(Page page) {
    switch (page) {
    case Page::Apod: return "APOD";
    case Page::Financing: return "Financing";
    case Page::Spreadsheets: return "Spreadsheets";
    case Page::CashFlowChart: return "CashFlowChart";
    }
    return "";
}

void run(benchmark::State& state, Page page) {
    setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slide.qadb"));
    if (!dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing) || !dbObj().OpenMainConnection(path)) {
        state.SkipWithError("the property file could not be made");
        return;
    }
    {
        TProperty prop = benchProperty();
        TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
        qint64 key = 0;
        if (!AddNewPropToDB(ao, dbObj().main(), key)) {
            state.SkipWithError("the property could not be written");
            return;
        }
        TcfTabFm fm;
        fm.startSequence = [](TcfTabFm&) {};
        fm.FormShow();
        fm.FInitialized = true;
        cfRec.Initialized1 = true;
        cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
        ReloadPropTree(fm.PropTree());
        SelectPropTreeItemByID(fm.PropTree(), key);
        ShowPropByID(key);
        fm.resize(830, 662);
        fm.show();
        // On a real display the window is drawn once it is mapped.
        for (int i = 0; i < 500 && !(fm.windowHandle() && fm.windowHandle()->isExposed()); ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        switch (page) {
        case Page::Apod:
            DataAnalysisBtnClick();
            fm.tabControl(QStringLiteral("DataAnalysisTabControl"))->setCurrentIndex(0);
            break;
        case Page::Financing:
            DataEntryBtnClick();
            fm.tabControl(QStringLiteral("DataEntryTabControl"))->setCurrentIndex(1);
            break;
        case Page::Spreadsheets:
            // The page opens at its "Financing" section (the one last shown).
            if (QTabWidget* sections = fm.tabControl(QStringLiteral("SpreadGridTabControl")))
                sections->setCurrentIndex(1);
            DataAnalysisBtnClick();
            fm.tabControl(QStringLiteral("DataAnalysisTabControl"))->setCurrentIndex(2);
            break;
        case Page::CashFlowChart:
            cfRec.TrackbarPos = 8;  // 8 x 5 years
            DataAnalysisBtnClick();
            fm.tabControl(QStringLiteral("DataAnalysisTabControl"))->setCurrentIndex(3);
            if (QTabWidget* charts = fm.tabControl(QStringLiteral("ChartsTabControl")))
                charts->setCurrentIndex(0);  // "Cash Flow"
            break;
        }
        fm.tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(1);
        QSlider* track = fm.ctrl<QSlider>(QStringLiteral("SliderTrack1"));
        if (!IsSliding() || !track) {
            state.SkipWithError("slider mode did not begin");
            return;
        }
        fm.activateWindow();
        track->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        const auto step = [&](Qt::Key key) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : track;
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
            // The step on screen: its posted updates painted and flushed.
            QApplication::processEvents();
            QApplication::processEvents();
        };
        // Every step is counted, from the first one after the page opened
        // and slider mode showed its tab, drawn on screen (as a user sees
        // them before the first key).
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        PaintCounter counter(&fm);
        counter.perWidget.clear();
        const bool log = std::getenv("QA_BENCH_PAINT_LOG") != nullptr;
        std::vector<double> stepMs;
        int mostPerWidget = 0;
        long widgetsPaintedAgain = 0;
        bool right = true;
        bool loggedAgain = false;
        for (auto _ : state) {
            if (track->value() >= 260)
                right = false;
            else if (track->value() <= 140)
                right = true;
            const double before = fm.FProp->DR.cfBuyerPrice;
            counter.perWidget.clear();
            counter.areaPerWidget.clear();
            const auto t0 = StepApplication::Clock::now();
            stepApp()->lastPaintEnd = t0;
            step(right ? Qt::Key_Right : Qt::Key_Left);
            const auto end = std::max(stepApp()->lastPaintEnd, t0);
            stepMs.push_back(std::chrono::duration<double, std::milli>(end - t0).count());
            bool again = false;
            for (const auto& [w, n] : counter.perWidget) {
                mostPerWidget = std::max(mostPerWidget, n);
                widgetsPaintedAgain += n > 1 ? 1 : 0;
                again = again || n > 1;
            }
            if (log && again && !loggedAgain) {
                loggedAgain = true;
                logStep("(a step that painted a widget again)", counter);
            }
            if (fm.FProp->DR.cfBuyerPrice == before) {
                state.SkipWithError("the step did not change the price");
                break;
            }
        }
        if (log)
            logStep(pageName(page), counter);
        const double steps = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
        const double med = median(stepMs);
        state.counters["stepMs"] = med;  // median, from the key press to the end of the last paint
        state.counters["ratio"] = med / kFrameMs;
        state.counters["paints"] = double(counter.paints) / steps;
        state.counters["mostPaintsOfAWidget"] = mostPerWidget;
        state.counters["paintRatio"] = mostPerWidget / 1.0;  // target: at most one paint per widget and step
        state.counters["paintedAgain"] = double(widgetsPaintedAgain) / steps;
        state.counters["paintedKPx"] = counter.pixels / steps / 1000;
        state.counters["windowPaints"] = double(counter.windowPaints) / steps;
        state.SetLabel(QGuiApplication::platformName().toStdString());
        fm.tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(0);
    }
    dbObj().CloseMainConnection();
}

void BM_SlideApod(benchmark::State& state) { run(state, Page::Apod); }
void BM_SlideFinancing(benchmark::State& state) { run(state, Page::Financing); }
void BM_SlideSpreadsheets(benchmark::State& state) { run(state, Page::Spreadsheets); }
void BM_SlideCashFlowChart(benchmark::State& state) { run(state, Page::CashFlowChart); }

BENCHMARK(BM_SlideApod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlideFinancing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlideSpreadsheets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlideCashFlowChart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A real display when there is one (xvfb-run gives one), else offscreen.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", std::getenv("DISPLAY") ? "xcb" : "offscreen", 1);
    QTemporaryDir home;
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    StepApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
