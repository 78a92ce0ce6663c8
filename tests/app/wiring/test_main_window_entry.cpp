// The session on the program's own main window: the window's state record,
// flags, undo bundle and controls.
#include "state/cf_recs.h"
#include "app/main_window.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/main_window_entry.h"
#include "common/forms/form_sizes.h"
#include "model/model_services.h"

#include <QAbstractButton>
#include <QAction>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

class MainWindowEntryTest : public testing::Test {
protected:
    void SetUp() override {
        fm = std::make_unique<TcfTabFm>();
        fm->startSequence = [](TcfTabFm&) {};
        fm->FormShow();
    }
    void TearDown() override {
        fm.reset();
    }
    std::unique_ptr<TcfTabFm> fm;
};

TEST_F(MainWindowEntryTest, TheSessionSharesTheWindowsRecords) {
    MainWindowEntry* entry = mainWindowEntry();
    ASSERT_NE(entry, nullptr);
    EditSession& s = entry->session();
    EXPECT_EQ(&s.prop(), fm->FProp.get());
    EXPECT_EQ(&s.Snapshot(), fm->FOrigAO->Prop);
    // The same answer as the frame's own test, flag by flag.
    EXPECT_EQ(s.IgnoreControlChange(), IgnoreControlChange());
    fm->FLoadingEdits = true;
    EXPECT_TRUE(s.IgnoreControlChange());
    fm->FLoadingEdits = false;
    cfRec.SavingData = true;
    EXPECT_TRUE(s.IgnoreControlChange());
    cfRec.SavingData = false;
    EXPECT_EQ(s.IgnoreControlChange(), IgnoreControlChange());
    {
        EditSession::PropUpdateScope update(s);
        EXPECT_TRUE(cfRec.SavingData);
    }
    EXPECT_FALSE(cfRec.SavingData);

    auto* undoBtn = fm->ctrl<QAbstractButton>(QStringLiteral("UndoBtn"));
    QAction* undoMenu = fm->menuItem(QStringLiteral("UndoMenu"));
    ASSERT_TRUE(undoBtn && undoMenu);
    s.SetPropChanged();
    EXPECT_TRUE(undoBtn->isEnabled());
    EXPECT_TRUE(undoMenu->isEnabled());
    s.ClearPropChanged();
    EXPECT_FALSE(undoBtn->isEnabled());
    EXPECT_FALSE(undoMenu->isEnabled());

    // The track bars of the window follow the shared position (they snap to
    // one tick a position).
    cfRec.TrackbarPos = 5;
    entry->handlers().SyncYearTrackBars();
    for (const TYearTrackBar& pair : kYearTrackBars)
        EXPECT_EQ(fm->ctrl<QSlider>(QLatin1String(pair.trackBar))->value(), 5) << pair.trackBar;
    // No property in the list: a write is skipped without a message.
    cfRec.PropTreeRecordCount = 0;
    EXPECT_EQ(s.WriteEditsToPropAndDB(TmvUseTabIndex::mvUseSelectedTabIndex), TPropWriteStatus::Skipped);
}

}  // namespace
