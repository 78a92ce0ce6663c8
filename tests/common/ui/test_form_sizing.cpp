#include "common/folders.h"
#include "common/form_sizes.h"
#include "common/ini.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

class FormSizing : public testing::Test {
protected:
    void SetUp() override {
        QFile::remove(paGetUserIniPF());
        fmInitFormSizeRecsAtStart();
        main.setObjectName("TcfTabFm");
        fmInitFormSizeRecs(830, 662, 400, 300);
    }
    void TearDown() override {
        QFile::remove(paGetUserIniPF());
        resetFormSizeRecs(0, 0);
    }
    void store(const QString& w, const QString& h) {
        ASSERT_TRUE(paCheckCreateUserIniPath());
        IniFile ini(paGetUserIniPF());
        ini.writeString("TcfTabFm", "FormWidth", w);
        ini.writeString("TcfTabFm", "FormHeight", h);
        ASSERT_TRUE(ini.save());
    }
    // Creation and first showing of the main window.
    void openMain() {
        fmHideMainFormOffScreen(&main);
        fmFollowMainForm(&main);
        fmRestoreMainFormSize(&main);
    }
    int screenW() const { return fmGetScreenPixelWidth(); }
    int screenH() const { return fmGetScreenPixelHeight(); }
    QMainWindow main;
};

}  // namespace

TEST_F(FormSizing, StartCentreIsTheScreenCentre) {
    fmInitFormSizeRecsAtStart();
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterX, screenW() / 2);
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterY, screenH() / 2);
}

TEST_F(FormSizing, FirstRunOpensAtTheInitialSizeCentredOnTheScreen) {
    openMain();
    EXPECT_EQ(main.size(), QSize(830, 662));
    EXPECT_EQ(main.pos(), QPoint(screenW() / 2 - 415, screenH() / 2 - 331));
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterX, screenW() / 2);
    EXPECT_EQ(fmResizeRec.MainFormWidth, 830);
    EXPECT_FLOAT_EQ(fmResizeRec.ResizeWidthRatio, 1.0f);
}

TEST_F(FormSizing, BadStoredSizesFallBackToTheInitialSize) {
    struct Case {
        const char* w;
        const char* h;
    } cases[] = {{"1000", "250"}, {"abc", "700"}, {"", ""}, {"399", "800"}, {"9999999999", "500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        store(c.w, c.h);
        main.resize(500, 500);
        fmRestoreMainFormSize(&main);
        EXPECT_EQ(main.size(), QSize(830, 662));
    }
    store("1245", "993");
    fmRestoreMainFormSize(&main);
    EXPECT_EQ(main.size(), QSize(1245, 993));
}

TEST_F(FormSizing, DialogsFollowTheMainWindow) {
    store("1245", "993");
    openMain();
    EXPECT_FLOAT_EQ(fmResizeRec.ResizeWidthRatio, 1.5f);
    EXPECT_FLOAT_EQ(fmResizeRec.ResizeHeightRatio, 1.5f);
    QDialog d;
    fmSizeDialog(&d, QSize(400, 300));
    EXPECT_EQ(d.size(), QSize(600, 450));
    const int cx = main.x() + main.width() / 2, cy = main.y() + main.height() / 2;
    EXPECT_EQ(d.pos(), QPoint(cx - 300, cy - 225));
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());

    // Main 900 wide: a dialog designed 850 wide would scale to 921, so it keeps 850.
    main.resize(900, 662);
    fmMainFormResized(&main);
    QDialog wide;
    fmSizeDialog(&wide, QSize(850, 300));
    EXPECT_EQ(wide.width(), 850);
    QDialog wider;
    fmSizeDialog(&wider, QSize(1000, 300));
    EXPECT_EQ(wider.width(), 900);
}

TEST_F(FormSizing, TheCentreFollowsMovesOfTheMainWindow) {
    openMain();
    main.show();
    main.move(10, 20);
    QApplication::processEvents();  // the window's own move event moves the centre
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterX, main.x() + main.width() / 2);
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterY, main.y() + main.height() / 2);
    main.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(fmResizeRec.MainFormWidth, 1000);  // through the window's own resize event
    EXPECT_NEAR(fmResizeRec.ResizeWidthRatio, 1000.0f / 830.0f, 1e-5);
    main.hide();
}

TEST_F(FormSizing, ScreenSizeCommandBringsBackTheInitialSize) {
    store("1245", "993");
    openMain();
    fmSetDefaultMainFormSize(&main);
    EXPECT_EQ(main.size(), QSize(830, 662));
    EXPECT_NEAR(fmResizeRec.ResizeWidthRatio, 1.0f, 1e-6);
    EXPECT_NEAR(fmResizeRec.ResizeHeightRatio, 1.0f, 1e-6);
}

TEST_F(FormSizing, ClosingWritesTheSize) {
    openMain();
    main.resize(1001, 702);
    fmSaveMainFormSize(&main);
    IniFile ini(paGetUserIniPF());
    EXPECT_EQ(ini.readInteger("TcfTabFm", "FormWidth", 0), 1001);
    EXPECT_EQ(ini.readInteger("TcfTabFm", "FormHeight", 0), 702);
}

TEST_F(FormSizing, DialogsBeforeTheMainWindowAndWhileSkipped) {
    // Caps still 0: the design size on the screen's centre.
    QDialog early;
    fmSizeDialog(&early, QSize(400, 300));
    EXPECT_EQ(early.size(), QSize(400, 300));
    EXPECT_EQ(early.pos(), QPoint(screenW() / 2 - 200, screenH() / 2 - 150));

    fmSkipDialogSizing = true;
    QDialog skipped;
    skipped.setWindowTitle("Name ^ note");
    skipped.resize(123, 45);
    fmSizeDialog(&skipped, QSize(400, 300));
    EXPECT_EQ(skipped.size(), QSize(123, 45));
    EXPECT_EQ(skipped.windowTitle(), "Name ^ note");  // not prepared either
    fmSkipDialogSizing = false;
}

TEST_F(FormSizing, SizingPreparesTheDialog) {
    CloudReadOnly = true;
    QDialog d;
    d.setWindowTitle("Costs ^ v2");
    auto* ed = new QLineEdit(&d);
    fmSizeDialog(&d, QSize(300, 200));
    EXPECT_EQ(d.windowTitle(), "Costs");
    EXPECT_TRUE(ed->isReadOnly());
}

TEST_F(FormSizing, BeforeInitialisationTheCheckComplains) {
    resetFormSizeRecs(1920, 1080);
    fmHideMainFormOffScreen(&main);
    EXPECT_TRUE(testMessages().has("Error: fmInitFormSizeRecsErrCheck;must be initialized by callingfmInitFormSizeRecs"));
}
