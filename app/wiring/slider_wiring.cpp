/*
 * Joins the what-if slider mode to the main window in both directions. The host filled first lets
 * the mode reach the window's controls, session, calculation and refreshes; the entry services and
 * window targets then let data entry and the slider rows call the mode. Host callbacks that use
 * the window test a guarded pointer at each call, so they fall back to null, false, zero or no
 * action after it is gone.
 */
#include "app/wiring/slider_wiring.h"

#include "analysis/sliders/slider_mode.h"
#include "analysis/sliders/slider_range.h"
#include "app/commands/property_commands.h"
#include "app/handlers/window_targets.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/wiring/main_window_entry.h"
#include "entry/entry_services.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/result_arrays.h"
#include "state/cf_recs.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

void AttachSliderMode(TcfTabFm& fm) {
    QPointer<TcfTabFm> window(&fm);
    TSliderModeHost& h = sliderModeHost();
    h.control = [window](const QString& name) -> QWidget* {
        return window ? qobject_cast<QWidget*>(window->control(name)) : nullptr;
    };
    h.session = [window]() -> EditSession* {
        // The entry is looked up only while the window has its bundle, so no session is offered
        // before there is data to edit.
        MainWindowEntry* entry = window && window->FAO ? mainWindowEntry() : nullptr;
        return entry ? &entry->session() : nullptr;
    };
    h.sliderObj = [window]() -> TSliderObj* { return window ? window->FSObj.get() : nullptr; };
    h.slideTabSelected = [window] {
        QTabWidget* tabs = window ? window->tabControl(QStringLiteral("SelectSlideTabControl")) : nullptr;
        return tabs && tabs->currentIndex() == 1;
    };
    // Reads the tab index recorded in cfRec, not the tab control itself; 0 is the data-entry page.
    h.dataEntryShown = [] { return cfRec.BtnNotebookTabIndex == 0; };
    h.year1Gsi = [window] {
        // Element 1 holds the first year. Until the yearly results exist the answer is 0.0, which
        // callers must allow for.
        return window && window->FAO && window->FAO->YAR ? window->FAO->YAR->cfGSIArrYear[1] : 0.0;
    };
    h.recalc = [window] {
        if (window && window->FAO)
            CalcAO(*window->FAO);
    };
    h.refreshMainForm = [] { RefreshMainForm(); };
    h.refreshRecalcAndShow = [] { RefreshRecalcAndShow(); };
    h.setCommandsHidden = [](bool sliding) { SetSlidingControlsVisible(sliding); };
    h.selectPropByID = [window](qint64 id) {
        if (window)
            SelectPropTreeItemByID(window->PropTree(), id);
    };
    h.cloneChangedProperty = [window] { return window && CloneChangedProperty(window->PropTree()); };

    EntryServices& es = entryServices();
    es.sliding = [] { return IsSliding(); };
    es.stopSliding = [] { return StopSliding(); };
    es.beginSliding = [] { BeginSliding(); };

    TWindowTargets& targets = windowTargets();
    targets.InitSliderFromCombo = [](QComboBox* combo) { InitSliderFromCombo(combo); };
    targets.HandleSliderEditExit = [](QObject* edit) { HandleSliderEditExit(edit); };
    targets.HandleSliderTrackChange = [](QSlider* track) { SliderTrackChanged(track); };

    for (const char* name : {"SliderTrack1", "SliderTrack2", "SliderTrack3"})
        if (auto* track = fm.ctrl<QSlider>(QLatin1String(name))) {
            // Setting the range and value would otherwise emit valueChanged and look like a user
            // moving the slider. The blocker ends with each pass of the loop, so later moves are
            // reported normally.
            const QSignalBlocker block(track);
            track->setRange(0, SliderTrackSteps);
            track->setValue(0);
        }
    // The window is the connection's context object, so the connection ends with it.
    if (auto* stop = fm.ctrl<QAbstractButton>(QStringLiteral("StopSlidingBtn")))
        QObject::connect(stop, &QAbstractButton::clicked, &fm, [] { StopSliding(); });
    if (auto* reset = fm.ctrl<QAbstractButton>(QStringLiteral("ResetSlidingBtn")))
        QObject::connect(reset, &QAbstractButton::clicked, &fm, [] { ResetSliding(); });
}
