// The users' dialogs offscreen on a real database file: "Welcome", "User
// Information", "Users" and "Password", answered through their controls.
#include "app/user_dialogs.h"
#include "common/files/ini.h"
#include "common/ui/images.h"
#include "database/db_row.h"
#include "tests/database/test_agent_support.h"
#include "tests/common/ui/file_dialog_driver.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/common/ui/refused_pictures.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Runs the user dialogs through their own controls and checks what they return, store and ask. A
// dialog call blocks, so a handler is registered with whenModalOfClass first and then acts inside
// the open dialog. Answers to message boxes are queued in testMessages() before the click that
// raises them, counted from 1 for the first button. Results are then read from the database with
// cli(), from curAgent() and from the recorded messages. The order handler, answers, call matters
// throughout.
class UserDialogs : public AgentDbTest {};

struct NickCase {
    const char* name;
    const char* nick;
};

// The bounds of the picture's red as the widget paints it: the pixels at
// least half red, between the picture's edges blended by the scaling.
QRect paintedRed(QWidget* w) {
    const QImage shot = w->grab().toImage();
    QRect bounds;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            // The test fill of 220, 30, 30 passes all three limits, while a light grey such as
            // 240, 240, 240 fails on green and blue. Without a matching pixel the bounds stay
            // empty, which the caller has to check before it measures.
            const QRgb c = shot.pixel(x, y);
            if (qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

// A user made the way the welcome dialog makes it, current afterwards.
void welcome(const QString& name) {
    // The name is captured by value, and the handler is set up before ShowWelcome() because that
    // call returns only when the dialog has ended.
    whenModalOfClass<TWelcomeFm>([name](TWelcomeFm* fm) {
        fm->NameEdit->setText(name);
        fm->OKBtn->click();
    });
    // A failed ASSERT leaves only this helper; the calling test would go on without a current
    // user.
    ASSERT_TRUE(ShowWelcome());
}

}  // namespace

TEST(GetNick, FirstWordOrInitials) {
    // The cases pin a limit of eight characters. "Abcdefgh" just fits and is kept, "Christopher"
    // is too long and gives the initials "CS", and "Maximilian" has no second word and is cut to
    // "Maximili". Initials come from the first two words only, so "Bartholomew J. Simpson" gives
    // "BJ". Extra blanks do not count.
    const NickCase cases[] = {
        {"Christopher Smith", "CS"}, {"Bob Smith", "Bob"}, {"Tom", "Tom"}, {"Maximilian", "Maximili"},
        {"  Ann   Lee ", "Ann"},     {"Abcdefgh Jones", "Abcdefgh"},    {"Bartholomew J. Simpson", "BJ"}, {"", ""},
    };
    for (const NickCase& c : cases) EXPECT_EQ(GetNick(c.name), c.nick) << c.name;
}

TEST_F(UserDialogs, WelcomeAsksForABlankNameAndHaltingAddsNoUser) {
    // "Try again" keeps the dialog open; a name then adds the first user.
    testMessages().answer(1);
    whenModalOfClass<TWelcomeFm>([](TWelcomeFm* fm) {
        fm->NameEdit->setText("   ");
        // This click uses up the queued answer; the dialog must still be open for the second name
        // to be typed.
        fm->OKBtn->click();
        EXPECT_TRUE(fm->isVisible());
        fm->NameEdit->setText("  Christopher Smith ");
        fm->OKBtn->click();
    });
    ASSERT_TRUE(ShowWelcome());
    // One message in all: the second OK, with a real name, asks nothing.
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& q = testMessages().messages()[0];
    EXPECT_EQ(q.caption, "Blank Name");
    EXPECT_EQ(q.text, "You must fill in both First and Last Names");
    EXPECT_EQ(q.buttons, QStringList({"Try again", "Halt the program"}));
    // The blanks typed around the name are not stored.
    EXPECT_EQ(cli("select agNickID, agName, agNick from Agents"), "1|Christopher Smith|CS");
    EXPECT_EQ(curAgent().agID, 1);
    EXPECT_EQ(curAgent().agUserName, "CS");
    EXPECT_FALSE(erProgramHalting);
}

TEST_F(UserDialogs, HaltTheProgramAtABlankNameAddsNoRow) {
    testMessages().answer(2);
    // The name box is left as the dialog opens it, which counts as a blank name.
    whenModalOfClass<TWelcomeFm>([](TWelcomeFm* fm) { fm->OKBtn->click(); });
    EXPECT_FALSE(ShowWelcome());
    EXPECT_TRUE(erProgramHalting);
    EXPECT_EQ(userCount(), 0);
}

TEST_F(UserDialogs, CancelWithoutChangesSavesNothingAndWithChangesAsks) {
    welcome("Ann Lee");
    // A known old time stamp serves as a marker: it can only still be there later if no save has
    // renewed it.
    cli("update Agents set WhenUpdated = '2001-01-01 00:00:00'");
    QString before, after;
    whenModalOfClass<TagEditFm>([](TagEditFm* fm) {
        EXPECT_EQ(fm->AgentNameEdit->text(), "Ann Lee");
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(agEditUserInfo(before, after));
    EXPECT_TRUE(testMessages().messages().empty());
    EXPECT_EQ(cli("select WhenUpdated from Agents"), "2001-01-01 00:00:00");

    // Changed, then "Discard the changes": the question comes, nothing is written.
    testMessages().answer(2);
    whenModalOfClass<TagEditFm>([](TagEditFm* fm) {
        fm->CompanyEdit->setText("Lee Realty");
        // setText() does not send textEdited, which Qt keeps for typing by the user, so the signal
        // is sent by hand for the dialog to see an edit.
        emit fm->CompanyEdit->textEdited("Lee Realty");
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(agEditUserInfo(before, after));
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].caption, "Data Changed");
    // Nothing after the bar means that the company typed before the discard did not reach the row.
    EXPECT_EQ(cli("select WhenUpdated, agCompany from Agents"), "2001-01-01 00:00:00|");

    // "Save the changes": written, and the dialog ends as with OK.
    testMessages().clear();
    testMessages().answer(1);
    whenModalOfClass<TagEditFm>([](TagEditFm* fm) {
        fm->AgentNameEdit->setText("Ann B. Lee");
        emit fm->AgentNameEdit->textEdited("Ann B. Lee");
        // The second line is indented on purpose: the one-line column must turn the line break and
        // the blanks after it into a single blank.
        fm->Memo->setPlainText("Line one\n  line two");
        fm->CancelBtn->click();
    });
    EXPECT_TRUE(agEditUserInfo(before, after));
    EXPECT_EQ(before, "Ann Lee");
    EXPECT_EQ(after, "Ann B. Lee");
    // The line end belongs to the stored disclaimer; the other selects here are compared without
    // one.
    EXPECT_EQ(cli("select agName, agDisclaimerSL from Agents"), "Ann B. Lee|Line one line two\n");
}

TEST_F(UserDialogs, APhotoSavedIsOnTheUserAsJpegBytesAndAClearedLogoIsNull) {
    welcome("Ann Lee");
    QImage wide(1600, 400, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    whenModalOfClass<TagEditFm>([wide](TagEditFm* fm) {
        // The pixels are left unset, since only the size and the leading bytes of the stored
        // picture are checked.
        fm->AgentPhotoImage->setBitmap(QImage(80, 60, QImage::Format_RGB32));
        fm->AgentLogoImage->setBitmap(wide);
        fm->OKBtn->click();
    });
    QString before, after;
    ASSERT_TRUE(agEditUserInfo(before, after));
    // FF D8 are the bytes every JPEG stream starts with, so both pictures, set as plain images,
    // were encoded on saving.
    EXPECT_EQ(cli("select hex(substr(agPhoto, 1, 2)), hex(substr(agLogo, 1, 2)) from Agents"), "FFD8|FFD8");

    // Clearing the logo: "Clear selected Logo", then Yes.
    testMessages().answers({2, 1});
    whenModalOfClass<TagEditFm>([](TagEditFm* fm) {
        EXPECT_FALSE(imImageIsEmpty(fm->AgentLogoImage));
        // The argument picks the picture: false for the logo, true for the photo.
        fm->pictureClicked(false);
        EXPECT_TRUE(imImageIsEmpty(fm->AgentLogoImage));
        EXPECT_TRUE(fm->dataChanged());
        fm->OKBtn->click();
    });
    ASSERT_TRUE(agEditUserInfo(before, after));
    ASSERT_EQ(testMessages().messages().size(), 2u);
    EXPECT_EQ(testMessages().messages()[0].caption, "Logo");
    EXPECT_EQ(testMessages().messages()[0].buttons, QStringList({"Select new Logo", "Clear selected Logo", "&Cancel"}));
    EXPECT_EQ(testMessages().messages()[1].text, "Clear the Logo?");
    EXPECT_EQ(cli("select agLogo is null, agPhoto is null from Agents"), "1|0");

    // The user is emptied and loaded again so that the photo checked below comes from the row and
    // not from memory.
    curAgent().Initialize();
    ASSERT_TRUE(curAgent().LoadAgentByID(nullptr, 1));
    QImage photo;
    LoadCurAgentPhoto(photo);
    EXPECT_EQ(photo.size(), QSize(80, 60));
    EXPECT_TRUE(curAgent().agPhoto.startsWith("\xFF\xD8"));
    EXPECT_TRUE(curAgent().agLogo.isEmpty());
}

// A photo or logo file that cannot be taken is refused with the reason; the
// picture shown stays and nothing counts as changed. A good one is taken.
TEST_F(UserDialogs, ARefusedPhotoOrLogoFileSaysWhyAndChangesNothing) {
    welcome("Ann Lee");
    QTemporaryDir dir;
    std::vector<RefusedPicture> files = refusedPictures();
    QImage good(1600, 800, QImage::Format_RGB32);
    good.fill(Qt::darkBlue);
    const QString goodPF = dir.filePath(QStringLiteral("good.png"));
    ASSERT_TRUE(good.save(goodPF));
    QStringList seen;
    QStringList expected;
    whenModalOfClass<TagEditFm>([&](TagEditFm* fm) {
        QImage shown(80, 60, QImage::Format_RGB32);
        shown.fill(Qt::red);
        // The photo now holds a picture while the logo stays empty, so each refused file is tried
        // on both a filled and an empty image.
        fm->AgentPhotoImage->setBitmap(shown);
        for (const RefusedPicture& p : files) {
            for (bool photo : {true, false}) {
                const QString pf = writeRefusedPicture(dir.path(), p);
                ImageLabel* image = photo ? fm->AgentPhotoImage : fm->AgentLogoImage;
                const QImage before = image->bitmap();
                // Cleared in each round so that the texts collected below belong to this file
                // alone.
                testMessages().clear();
                // Only a filled image first asks what to do. The empty logo goes straight to the
                // file dialog, so no answer is queued for it.
                if (!imImageIsEmpty(image))
                    testMessages().answer(1);  // "Select new Photo"
                answerFileDialog(pf);
                fm->pictureClicked(photo);
                const QString message = refusedPictureMessage(pf);
                expected << message;
                seen << testMessages().texts().filter(QStringLiteral("is not a picture")).join('|');
                EXPECT_TRUE(message.contains(p.why)) << message.toStdString();
                EXPECT_EQ(image->bitmap(), before) << p.name.toStdString();
                // Setting the photo directly above does not count as a change either; only a
                // picture taken through the dialog does.
                EXPECT_FALSE(fm->dataChanged()) << p.name.toStdString();
            }
        }
        testMessages().clear();
        testMessages().answer(1);
        answerFileDialog(goodPF);
        fm->pictureClicked(true);
        // The good file is scaled down with its proportions kept: 1600 x 800 times 0.75 is 1200 x
        // 600.
        EXPECT_EQ(fm->AgentPhotoImage->bitmap().size(), QSize(1200, 600));
        EXPECT_TRUE(fm->dataChanged());
        testMessages().answers({2});  // leave without saving the changes
        fm->CancelBtn->click();
    });
    QString before, after;
    agEditUserInfo(before, after);
    EXPECT_EQ(seen, expected);
    // Both lists would be empty, and so equal, if the handler had not run. The count shows that
    // every file was tried twice.
    EXPECT_EQ(seen.size(), int(files.size()) * 2);
}

TEST_F(UserDialogs, TheUsersListPreselectsTheCurrentNickAndOkMakesTheChoiceCurrent) {
    // The ids deliberately differ from the name order, so a list sorted by id would be noticed.
    addUserRow(1, "Zoe Adams", "Zoe");
    addUserRow(2, "Al Brown", "Al");
    addUserRow(3, "Mia Chen", "Mia");
    ASSERT_TRUE(curAgent().LoadAgentByID(nullptr, 3));
    whenModalOfClass<TusSelFm>([](TusSelFm* fm) {
        QStringList shown;
        for (int i = 0; i < fm->LB->count(); ++i) shown << fm->LB->item(i)->text();
        EXPECT_EQ(shown, QStringList({"Al", "Mia", "Zoe"}));  // in name order
        EXPECT_EQ(fm->LB->currentItem()->text(), "Mia");
        fm->LB->setCurrentRow(2);
        fm->OKBtn->click();
    });
    TusSelFm fm;
    EXPECT_EQ(fm.exec(), int(QDialog::Accepted));
    EXPECT_EQ(curAgent().agName, "Zoe Adams");
    // The filter holds the id with two digits, so user 1 becomes "01".
    EXPECT_EQ(gl2.UserFilterIDStr, "01");

    whenModalOfClass<TusSelFm>([](TusSelFm* fm) {
        // Moving the selection before Cancel shows that a highlighted row alone does not change
        // the current user.
        fm->LB->setCurrentRow(0);
        fm->CancelBtn->click();
    });
    TusSelFm again;
    again.exec();
    EXPECT_EQ(curAgent().agName, "Zoe Adams");
}

TEST_F(UserDialogs, TheStartChoiceBeginsAtLastAgentIdAndWritesTheChoiceBack) {
    addUserRow(1, "Zoe Adams", "Zoe");
    addUserRow(2, "Al Brown", "Al");
    {
        // The inner scope ends this object before the start code opens the same file.
        IniFile ini(paGetUserIniPF());
        ini.writeInt64("Network", "LastAgentID", 2);
    }
    whenModalOfClass<TusSelFm>([](TusSelFm* fm) {
        EXPECT_EQ(fm->LB->currentItem()->text(), "Al");
        fm->LB->setCurrentItem(fm->LB->findItems("Zoe", Qt::MatchExactly).first());
        fm->OKBtn->click();
    });
    ASSERT_TRUE(agChooseUserAtStart());
    EXPECT_EQ(curAgent().agID, 1);
    // The default of 0 is no user's id here, so a missing entry cannot pass for the choice of user
    // 1.
    EXPECT_EQ(IniFile(paGetUserIniPF()).readInt64("Network", "LastAgentID", 0), 1);

    // Cancel keeps the user of LastAgentID.
    whenModalOfClass<TusSelFm>([](TusSelFm* fm) {
        fm->LB->setCurrentRow(0);
        fm->CancelBtn->click();
    });
    ASSERT_TRUE(agChooseUserAtStart());
    EXPECT_EQ(curAgent().agID, 1);
    EXPECT_EQ(curAgent().agName, "Zoe Adams");
}

TEST_F(UserDialogs, ThePasswordDialogShowsTheHintAfterAWrongEntryAndGivesUpAfterThree) {
    addUserRow(1, "Ann Lee", "Ann", "secret", "your cat");
    ASSERT_TRUE(curAgent().LoadAgentByID(nullptr, 1));
    whenModalOfClass<TagPasswordFm>([](TagPasswordFm* fm) {
        EXPECT_EQ(fm->windowTitle(), "Password");
        EXPECT_EQ(fm->PasswordLbl->text(), "Password for Ann Lee");
        EXPECT_EQ(fm->PasswordEdit->echoMode(), QLineEdit::Password);
        // isHidden() tells whether the label itself was hidden, whatever the state of its window.
        EXPECT_TRUE(fm->HintLbl->isHidden());
        fm->PasswordEdit->setText("wrong");
        fm->OKBtn->click();
        EXPECT_FALSE(fm->HintLbl->isHidden());
        EXPECT_EQ(fm->HintLbl->text(), "your cat");
        fm->PasswordEdit->setText("secret");
        fm->OKBtn->click();
    });
    EXPECT_TRUE(agAskPassword(curAgent()));

    whenModalOfClass<TagPasswordFm>([](TagPasswordFm* fm) {
        // The handler never presses Cancel: the third wrong entry has to end the dialog by itself,
        // or the call below would not return.
        for (int i = 0; i < 3; ++i) {
            fm->PasswordEdit->setText("nope");
            fm->OKBtn->click();
        }
        EXPECT_EQ(fm->tries(), 3);
    });
    EXPECT_FALSE(agAskPassword(curAgent()));
    whenModalOfClass<TagPasswordFm>([](TagPasswordFm* fm) { fm->CancelBtn->click(); });
    EXPECT_FALSE(agAskPassword(curAgent()));
}

TEST_F(UserDialogs, TheUsersPhotoShowsWithItsProportionsAsTheCoverPrintsIt) {
    // A square and a wide picture stored on the user through the dialog, then
    // shown again: fitted into the photo panel, its proportions kept.
    welcome("Ann Lee");
    // Square, wide and tall, so that each direction of the panel gets to be the limiting one.
    struct Case {
        QSize picture;
    } cases[] = {{{400, 400}}, {{800, 400}}, {{300, 600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(qRgb(220, 30, 30));
        whenModalOfClass<TagEditFm>([picture](TagEditFm* fm) {
            fm->AgentPhotoImage->setBitmap(picture);
            fm->OKBtn->click();
        });
        QString before, after;
        ASSERT_TRUE(agEditUserInfo(before, after));

        QRect shown, painted;
        QSize panel;
        whenModalOfClass<TagEditFm>([&](TagEditFm* fm) {
            // Pending layout and paint events run first; sizes read earlier might not be final.
            QApplication::processEvents();
            panel = fm->AgentPhotoPanel->size();
            const QRect r = fm->AgentPhotoImage->pictureRect();
            // The picture's rectangle is in the label's own coordinates and is moved into the
            // panel's, where the painted pixels are measured.
            shown = QRect(fm->AgentPhotoImage->mapTo(fm->AgentPhotoPanel, r.topLeft()), r.size());
            painted = paintedRed(fm->AgentPhotoPanel);
            fm->CancelBtn->click();
        });
        agEditUserInfo(before, after);

        const double ratio = double(c.picture.width()) / c.picture.height();
        ASSERT_FALSE(painted.isEmpty());
        // The tolerance grows with the ratio because one pixel of height is worth that many of
        // width: 800 x 400 has ratio 2 and may be off by 3 pixels.
        EXPECT_NEAR(painted.width(), painted.height() * ratio, 1.0 + ratio) << painted.width() << "x" << painted.height();
        EXPECT_NEAR(shown.width(), shown.height() * ratio, 1.0 + ratio);
        // The rectangle the label reports must match what is really drawn, give or take a blended
        // edge pixel.
        EXPECT_LE(std::abs(painted.width() - shown.width()), 1);
        EXPECT_LE(std::abs(painted.height() - shown.height()), 1);
        // Fitted: as large as the panel allows in one direction, inside it in both.
        EXPECT_GE(std::max(double(shown.width()) / panel.width(), double(shown.height()) / panel.height()), 0.8);
        EXPECT_TRUE(QRect(QPoint(), panel).contains(shown));
    }
}
