#pragma once
// The program's own main window, shown offscreen without its start sequence,
// for the tests of the page dispatch and of the pages on the window.

#include "analysis/pages/page_dispatch.h"
#include "state/cf_recs.h"
#include "app/main_window.h"
#include "common/files/folders.h"
#include "common/forms/form_sizes.h"
#include "entry/entry_services.h"
#include "app/wiring/main_window_entry.h"
#include "tests/analysis/core/page_fixtures.h"

#include <QFile>
#include <QTabWidget>

#include <memory>

class MainWindowPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        QFile::remove(paGetUserIniPF());
        fm = std::make_unique<TcfTabFm>();
        fm->startSequence = [](TcfTabFm&) {};
        fm->FormShow();
    }
    void TearDown() override {
        fm.reset();
        QFile::remove(paGetUserIniPF());
        PageTest::TearDown();
    }
    void select(const char* tabControl, int index) {
        // As the window's own code does: the tab-change handlers rest meanwhile.
        const bool saved = fm->FSettingTabControlIndex;
        const bool savedMain = fm->FSettingMainTabControlIndex;
        fm->FSettingTabControlIndex = true;
        fm->FSettingMainTabControlIndex = true;
        fm->tabControl(QString::fromLatin1(tabControl))->setCurrentIndex(index);
        fm->FSettingTabControlIndex = saved;
        fm->FSettingMainTabControlIndex = savedMain;
    }
    void showAnalysisPage(int page) {
        select("BtnNotebook", 1);
        select("DataAnalysisTabControl", page);
    }
    std::unique_ptr<TcfTabFm> fm;
};
