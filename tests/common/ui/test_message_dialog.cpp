/*
 * Drives the real message dialogs from request to answer. Showing a message blocks until it is
 * closed, so a test first registers an action with whenModalShows; the action runs on the open
 * dialog, reads what it needs and closes it with a click or a key. Requests of kind Dialog go to
 * DialogMacFm, while a request left at its default kind opens a QMessageBox. Answers are button
 * numbers counted from 1.
 */
#include "common/forms/form_sizes.h"
#include "common/forms/message_questions.h"
#include "common/ui/message_dialog.h"
#include "common/ui/qt_message_service.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class MessageDialog : public testing::Test {
protected:
    void SetUp() override {
        // A fixed screen size keeps the sizes and positions independent of the machine that runs
        // the tests. The Qt message service is installed so that showMessage opens real windows.
        resetFormSizeRecs(1920, 1080);
        installQtMessageService();
    }
    void TearDown() override { resetFormSizeRecs(0, 0); }
};

// Shows a request, runs the action on the dialog and returns the answer.
int showAndDo(const MessageRequest& r, std::function<void(DialogMacFm*)> act) {
    // Must be registered before showMessage, which returns only when the dialog has closed. The
    // action therefore has to end with something that closes it.
    whenModalShows([act](QWidget* w) {
        auto* dlg = qobject_cast<QDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        act(static_cast<DialogMacFm*>(dlg));
    });
    return showMessage(r);
}

// A cancel value of 0 means that no button answers Escape; otherwise it is the button's number,
// counted from 1.
MessageRequest dialogRequest(const QString& text, const QStringList& buttons, int cancel = 0,
                             MsgIcon icon = MsgIcon::Information) {
    MessageRequest r;
    r.kind = MsgKind::Dialog;
    r.caption = "Test";
    r.text = text;
    r.buttons = buttons;
    r.cancelButton = cancel;
    r.icon = icon;
    return r;
}

// Button numbers start at 1 but the Buttons array at 0, so button 3 is Buttons[2].
void click(DialogMacFm* d, int button) { d->Buttons[button - 1]->click(); }

// Saves a picture of the widget under the test home and returns that path. If QA_KEEP_GRABS names
// a folder, a copy goes there as well, which does not change the path returned.
QString saveGrab(QWidget* w, const QString& name) {
    const QString dir = testHome() + "/grabs";
    QDir().mkpath(dir);
    const QString path = dir + "/" + name + ".png";
    w->grab().save(path);
    if (const char* keep = std::getenv("QA_KEEP_GRABS")) {
        QDir().mkpath(keep);
        QFile::copy(path, QString(keep) + "/" + name + ".png");
    }
    return path;
}

}  // namespace

TEST_F(MessageDialog, AnswersTheButtonPressedFromOne) {
    for (int b = 1; b <= 3; ++b) {
        SCOPED_TRACE(b);
        const int answer = showAndDo(dialogRequest("Pick one", {"&One", "&Two", "T&hree"}),
                                     [b](DialogMacFm* d) { click(d, b); });
        EXPECT_EQ(answer, b);
    }
}

TEST_F(MessageDialog, EscapeAnswersTheCancelButtonOnly) {
    // Cancel 0: Escape and closing leave the dialog open.
    bool stillOpen = false;
    int answer = showAndDo(dialogRequest("No escape", {"&Yes", "&No"}, 0), [&](DialogMacFm* d) {
        sendKey(d, Qt::Key_Escape);
        d->close();
        stillOpen = d->isVisible();
        // Escape and close() were both refused, so a click is needed to let showMessage return.
        click(d, 1);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(answer, 1);

    // Cancel past the button count: none either.
    answer = showAndDo(dialogRequest("Past", {"&OK"}, 3), [&](DialogMacFm* d) {
        sendKey(d, Qt::Key_Escape);
        stillOpen = d->isVisible();
        click(d, 1);
    });
    EXPECT_TRUE(stillOpen);

    // Cancel 2 of 2.
    answer = showAndDo(dialogRequest("Escape", {"&Yes", "&No"}, 2),
                       [](DialogMacFm* d) { sendKey(d, Qt::Key_Escape); });
    EXPECT_EQ(answer, 2);
}

TEST_F(MessageDialog, HasNoCloseButton) {
    DialogMacFm d;
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(d.objectName(), "DialogMacFm");
    // The children are found by object name. Button7 exists even before a request is set, so the
    // seven buttons are there from the start and a request only uses some of them.
    for (const char* name : {"Image", "MsgLbl", "Button1", "Button7"})
        EXPECT_NE(d.findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(MessageDialog, EmptyLineAndTrailingSemicolon) {
    QString shown;
    int lines = 0;
    // Each semicolon ends a line, so "a;;b" has an empty line in the middle and counts 3 lines.
    showAndDo(dialogRequest("a;;b", {"&OK"}), [&](DialogMacFm* d) {
        shown = d->MsgLbl->text();
        lines = d->MsgSL.count();
        click(d, 1);
    });
    EXPECT_EQ(shown, "a\n\nb");
    EXPECT_EQ(lines, 3);

    int height = 0, top = 0;
    double aHeight = 0;
    // A semicolon at the end adds no line to the count, but its line break stays in the label
    // text.
    showAndDo(dialogRequest("one line;", {"&OK"}), [&](DialogMacFm* d) {
        shown = d->MsgLbl->text();
        lines = d->MsgSL.count();
        height = d->height();
        top = d->Buttons[0]->y();
        // The font height differs between systems, so it is read from the open dialog and the
        // expected values are worked out from it.
        aHeight = QFontMetricsF(d->font()).height();
        click(d, 1);
    });
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(shown, "one line\n");
    // The one-line rule: H = 32, height 142 less "A", first button at 61 less "A".
    EXPECT_EQ(height, 142 - int(std::nearbyint(aHeight)));
    // The two values round differently. With a font height of 14.5, nearbyint goes to the even 14
    // and the dialog is 128 high, while trunc turns 46.5 into a button top of 46.
    EXPECT_EQ(top, int(std::trunc(61 - aHeight)));
}

TEST_F(MessageDialog, AmpersandsShowOnce) {
    for (const char* text : {"A & B", "A && B"}) {
        QString shown;
        showAndDo(dialogRequest(text, {"&OK"}), [&](DialogMacFm* d) {
            shown = d->MsgLbl->text();
            click(d, 1);
        });
        EXPECT_EQ(shown, "A & B") << text;
    }
}

TEST_F(MessageDialog, CustomTypeHasNoIconButKeepsTheTextPlace) {
    bool customEmpty = false, warningShown = false;
    int textX = 0;
    showAndDo(dialogRequest("Custom", {"&OK"}, 0, MsgIcon::Custom), [&](DialogMacFm* d) {
        customEmpty = d->Image->pixmap().isNull();
        textX = d->MsgLbl->x();
        click(d, 1);
    });
    showAndDo(dialogRequest("Warning", {"&OK"}, 0, MsgIcon::Warning), [&](DialogMacFm* d) {
        warningShown = !d->Image->pixmap().isNull();
        EXPECT_EQ(d->Image->geometry(), QRect(15, 15, 32, 32));
        click(d, 1);
    });
    EXPECT_TRUE(customEmpty);
    EXPECT_TRUE(warningShown);
    // The text starts where it would with an icon: 15 to the left edge of the image, 32 for its
    // width and 15 more make 62.
    EXPECT_EQ(textX, 62);
}

TEST_F(MessageDialog, LaysOutAColumnOfButtonsAndCentresOnTheMainWindow) {
    // The dialog centres on this point, not on the screen. A calculated width of 301, for example,
    // would put its left edge at 500 - 150 = 350.
    fmResizeRec.UserResizedMainFmCenterX = 500;
    fmResizeRec.UserResizedMainFmCenterY = 400;
    QRect geometry;
    QPoint pos;
    QList<QRect> buttons;
    int calcW = 0, calcH = 0;
    QString grabPath;
    QImage grabbed;
    showAndDo(dialogRequest("Line one;;Line three", {"&Yes", "&No", "&Cancel"}, 3, MsgIcon::Confirmation),
              [&](DialogMacFm* d) {
                  // Everything is copied out while the dialog is open, because the checks run
                  // after showMessage has returned.
                  geometry = d->geometry();
                  pos = d->pos();
                  calcW = d->FCalculatedWidth;
                  calcH = d->FCalculatedHeight;
                  for (int i = 0; i < 7; ++i)
                      if (d->Buttons[i]->isVisible())
                          buttons << d->Buttons[i]->geometry();
                  grabPath = saveGrab(d, "dialog_three_buttons");
                  grabbed = d->grab().toImage();
                  click(d, 2);
              });
    ASSERT_EQ(buttons.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i].x(), 59);
        EXPECT_EQ(buttons[i].height(), 27);
        EXPECT_GE(buttons[i].width(), 80);
        // Button tops lie 33 apart, 27 for the height and 6 for the gap, with one pixel of
        // tolerance.
        if (i > 0) {
            EXPECT_NEAR(buttons[i].y() - buttons[i - 1].y(), 33, 1);
        }
    }
    EXPECT_EQ(geometry.size(), QSize(calcW, calcH));
    EXPECT_EQ(pos, QPoint(500 - calcW / 2, 400 - calcH / 2));
    EXPECT_EQ(grabbed.size(), QSize(calcW, calcH));
    EXPECT_TRUE(hasSeveralColours(grabbed));
    EXPECT_TRUE(QFile::exists(grabPath));
}

TEST_F(MessageDialog, EightCaptionsGiveTheErrorAndSevenButtons) {
    QStringList eight;
    for (int i = 1; i <= 8; ++i)
        eight << QString("B%1").arg(i);
    // Straight to the dialog: it reports the count itself.
    int shownButtons = 0;
    QString error;
    // The dialog reports the surplus caption in a box of its own, which blocks until it is closed,
    // so this action has to be in place before setRequest and layOut run.
    whenModalShows([&](QWidget* box) {
        error = static_cast<QMessageBox*>(box)->text();
        sendKey(box, Qt::Key_Return);
    });
    DialogMacFm d;
    MessageRequest r = dialogRequest("Many", eight);
    d.setRequest(r);
    d.layOut();
    shownButtons = d.buttonCount();
    EXPECT_EQ(shownButtons, 7);
    EXPECT_EQ(error, "Error: DialogMac, ButtonCount of 8 has exceeded 7");
    // The dialog is never shown here, so isVisible would be false for every button. isVisibleTo
    // tells whether the button would appear along with the dialog.
    EXPECT_TRUE(d.Buttons[6]->isVisibleTo(&d));
}

TEST_F(MessageDialog, QuestionsReachTheRealDialog) {
    QString caption, text;
    QStringList captions;
    const bool yes = [&] {
        whenModalShows([&](QWidget* w) {
            auto* d = static_cast<DialogMacFm*>(w);
            caption = d->windowTitle();
            text = d->MsgLbl->text();
            captions.clear();
            for (int i = 0; i < d->buttonCount(); ++i)
                captions << d->Buttons[i]->text();
            // Escape stands for the second button, "&No", so the question comes back as false.
            sendKey(d, Qt::Key_Escape);
        });
        // The question already ends in a question mark, and the doubled one is shown as a single
        // "?".
        return viYesNo("Delete it??");
    }();
    EXPECT_FALSE(yes);
    EXPECT_EQ(caption, "Confirmation");
    EXPECT_EQ(text, "Delete it?");
    EXPECT_EQ(captions, (QStringList{"&Yes", "&No"}));
}

TEST_F(MessageDialog, PlainBoxShowsTheTextAsItIs) {
    QString text;
    whenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        sendKey(box, Qt::Key_Escape);
    });
    // The kind is not set, so the plain box opens. Here the semicolon stays as it is instead of
    // breaking the line, and with no buttons named Escape answers 1.
    MessageRequest r;
    r.text = "Error: a;b";
    EXPECT_EQ(showMessage(r), 1);
    EXPECT_EQ(text, "Error: a;b");

    whenModalShows([&](QWidget* w) {
        auto* box = static_cast<QMessageBox*>(w);
        box->findChild<QPushButton*>("Button1")->click();
    });
    r.text = "Cancel";
    r.buttons = {"Yes", "No"};
    // Now Escape answers 2, the cancel button, where the request without buttons gave 1.
    r.cancelButton = 2;
    EXPECT_EQ(showMessage(r), 1);
    whenModalShows([&](QWidget* w) { sendKey(w, Qt::Key_Escape); });
    EXPECT_EQ(showMessage(r), 2);
}
