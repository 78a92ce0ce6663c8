#include "common/files/folders.h"
#include "common/forms/form_sizes.h"
#include "common/files/ini.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "tests/common/ui/dialog_fit_checks.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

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
    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // True when the screen holds the size; otherwise the test runs on a
    // 1600 x 1000 screen instead.
    static bool screenHolds(QSize s) {
        if (screenArea().width() >= s.width() && screenArea().height() >= s.height())
            return true;
        expectPassesOnScreen("offscreen_1600x1000.json");
        return false;
    }
    QMainWindow main;
};

// A dialog whose layout asks for at least the given size.
class LaidOutDialog : public QDialog {
public:
    explicit LaidOutDialog(QSize contentMin, bool eventsWhileShowing = false) : m_events(eventsWhileShowing) {
        auto* content = new QWidget(this);
        content->setMinimumSize(contentMin);
        (new QVBoxLayout(this))->addWidget(content);
    }

protected:
    // As the program's dialogs do when they hide the main window or the
    // please-wait window while they show.
    void showEvent(QShowEvent* event) override {
        // Before Qt's own show handling.
        sizeAtShow = size();
        nativeSizeAtShow = windowHandle()->size();
        QDialog::showEvent(event);
        if (m_events)
            QApplication::processEvents();
    }

public:
    QSize sizeAtShow, nativeSizeAtShow;

private:
    bool m_events;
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
    // A good stored size is taken as it is where the screen holds it.
    if (!screenHolds(QSize(1245, 993)))
        return;
    store("1245", "993");
    fmRestoreMainFormSize(&main);
    EXPECT_EQ(main.size(), QSize(1245, 993));
}

TEST_F(FormSizing, AStoredSizeLargerThanTheScreenIsCutToItAndTheWindowOpensInsideIt) {
    const QRect area = screenArea();
    const struct {
        int w, h;
    } cases[] = {{area.width() + 224, area.height() + 302}, {area.width() + 50, 400}, {500, area.height() + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        store(QString::number(c.w), QString::number(c.h));
        openMain();
        EXPECT_TRUE(area.contains(main.frameGeometry())) << dialogfit::text(main.frameGeometry()).toStdString();
        EXPECT_LE(main.width(), std::min(c.w, area.width()));
        EXPECT_LE(main.height(), std::min(c.h, area.height()));
        // A dimension that fits keeps its stored value.
        if (c.w <= area.width()) {
            EXPECT_EQ(main.width(), c.w);
        }
        if (c.h <= area.height()) {
            EXPECT_EQ(main.height(), c.h);
        }
        // Dialogs centre on the window as it stands.
        EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterX, main.x() + main.width() / 2);
        EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterY, main.y() + main.height() / 2);
        QDialog d;
        fmSizeDialog(&d, QSize(400, 300));
        EXPECT_TRUE(area.contains(d.frameGeometry())) << dialogfit::text(d.frameGeometry()).toStdString();
        EXPECT_LE((d.geometry().center() - main.geometry().center()).manhattanLength(), 2)
            << dialogfit::text(d.geometry()).toStdString() << " on " << dialogfit::text(main.geometry()).toStdString();
    }
}

TEST_F(FormSizing, DialogsFollowTheMainWindow) {
    if (!screenHolds(QSize(1245, 993)))
        return;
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

TEST_F(FormSizing, DialogsOpenAtLeastAtTheirLayoutsSizeAndInsideTheScreen) {
    openMain();
    const QRect area = screenArea();
    struct Case {
        const char* what;
        QSize contentMin;
        QSize design;
    } cases[] = {
        {"design smaller than the layout", {500, 400}, {300, 200}},
        {"design larger than the screen", {100, 100}, {3000, 3000}},
        {"design fits", {100, 100}, {400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaidOutDialog d(c.contentMin);
        fmSizeDialog(&d, c.design);
        EXPECT_EQ(d.findChild<DialogScrollArea*>(), nullptr);  // what fits does not scroll
        const QSize open = d.size();
        const QSize wanted = fmScaledDialogRect(c.design.width(), c.design.height()).size();
        EXPECT_EQ(open, wanted.expandedTo(d.minimumSizeHint()).boundedTo(area.size()));
        EXPECT_TRUE(area.contains(d.frameGeometry()));
        EXPECT_EQ(d.minimumSize(), d.maximumSize());  // still a fixed border
        d.show();
        QApplication::processEvents();
        const QSize frame = d.frameGeometry().size() - d.size();  // known once the window shows
        EXPECT_EQ(d.size(), open.boundedTo(area.size() - frame));
        EXPECT_TRUE(area.contains(d.frameGeometry()));
    }

    // Controls larger than the screen (and the main window) scroll: the dialog
    // opens inside both, its layout whole, the controls in a scrolling area.
    {
        LaidOutDialog d({area.width() + 300, area.height() + 200});
        fmSizeDialog(&d, QSize(300, 200));
        d.show();
        QApplication::processEvents();
        auto* scroll = d.findChild<DialogScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(scroll->isVisible());
        EXPECT_GE(scroll->widget()->height(), area.height() + 200);  // laid out whole, scrolled
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
        EXPECT_TRUE(area.contains(d.frameGeometry()));
        EXPECT_LE(d.width(), main.width());
        EXPECT_LE(d.height(), main.height());
        EXPECT_EQ(failureText(layoutOverlapFailures(&d)), "");
    }

    // The main window near a screen corner: the dialog is moved onto the screen.
    fmUpdateMainFormCenter(area.left() - 300, area.top() - 200, 400, 300);
    QDialog corner;
    fmSizeDialog(&corner, QSize(300, 200));
    EXPECT_EQ(corner.geometry(), QRect(area.topLeft(), QSize(300, 200)));
}

TEST_F(FormSizing, ADialogSizedWhileItShowsOpensAtItsSizeEvenWhenEventsRunMeanwhile) {
    // Qt sizes a dialog that nobody sized only while it shows, after its native
    // window exists at the default 640 x 480. Qt then places the dialog with
    // that stale native size, and where events run while it shows (and no
    // window manager holds the minimum size), the window system's answer
    // shrinks the dialog to 640 x 480.
    openMain();
    for (bool eventsWhileShowing : {false, true}) {
        SCOPED_TRACE(eventsWhileShowing);
        LaidOutDialog d(QSize(700, 600).boundedTo(screenArea().size() - QSize(40, 40)), eventsWhileShowing);
        d.winId();  // the native window first, as a cursor or an icon makes it
        d.show();
        // When the dialog's own show handling (Qt's placement of it) runs, the
        // native window has the dialog's size already.
        EXPECT_EQ(d.nativeSizeAtShow, d.sizeAtShow);
        EXPECT_GE(d.sizeAtShow.width(), d.minimumSizeHint().width());
        EXPECT_GE(d.sizeAtShow.height(), d.minimumSizeHint().height());
        QApplication::processEvents();
        EXPECT_EQ(failureText(dialogFitFailures(&d)), "");
        EXPECT_GE(d.width(), d.minimumSizeHint().width());
        EXPECT_GE(d.height(), d.minimumSizeHint().height());
        d.hide();

        // Shown again after the user made it smaller: kept, never below its minimum.
        d.resize(d.minimumSizeHint());
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.size(), d.minimumSizeHint());
        EXPECT_EQ(failureText(dialogFitFailures(&d)), "");
    }
}
