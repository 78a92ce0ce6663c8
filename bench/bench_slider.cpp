// Speed of one what-if slider step on the main window offscreen, over a
// property in a real database file: a 30-year purchase with ten unit-mix
// rows, itemized expenses and a fixed loan, row 1 sliding the price. One step
// is a track-bar move with the button up: the write, the recalculation and
// the refresh of the page shown. Cases: the APOD page (year 1), the
// Financing input page, the spreadsheets' "Financing" section and the
// 40-year cash-flow chart. Each step ends on screen: the events it posts
// run, so that the widgets it changed paint themselves into the window's
// offscreen backing store (counters "paints": the widgets painted per step,
// "paintedKPx": the thousands of pixels they cover, "windowPaints": steps
// that repainted the whole window). Target: at most 16 ms a step (60 a
// second), painting included, in each case.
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
#include <QPaintEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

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

// Counts the paint events of the widgets of one window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) : m_window(window) { QApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->window() == m_window) {
                ++paints;
                const QRect r = static_cast<QPaintEvent*>(event)->rect();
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

private:
    QWidget* m_window;
};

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
            DataAnalysisBtnClick();
            fm.tabControl(QStringLiteral("DataAnalysisTabControl"))->setCurrentIndex(2);
            if (QTabWidget* sections = fm.tabControl(QStringLiteral("SpreadGridTabControl")))
                sections->setCurrentIndex(1);  // "Financing"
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
        fm.resize(830, 662);
        QApplication::processEvents();
        PaintCounter counter(&fm);
        int pos = 200;
        for (auto _ : state) {
            pos = pos >= 260 ? 140 : pos + 1;
            {
                const QSignalBlocker block(track);
                track->setValue(pos);
            }
            HandleSliderTrackChange(track);
            // The step on screen: its posted updates painted.
            QApplication::processEvents();
            benchmark::DoNotOptimize(fm.FProp->DR.cfBuyerPrice);
        }
        const double steps = double(state.iterations());
        state.counters["paints"] = double(counter.paints) / steps;
        state.counters["paintedKPx"] = counter.pixels / steps / 1000;
        state.counters["windowPaints"] = double(counter.windowPaints) / steps;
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
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
