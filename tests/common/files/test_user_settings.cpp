/*
 * Tests settings that persist in the user's ini file: strings, flags, the "do not show again"
 * prompt and the texts of controls. The fixture removes that file around each test, so a first
 * read has to return the caller's default. Prompts and errors go to testMessages(), which supplies
 * the queued answers and records what would have been shown. Control texts travel through the ini
 * file under a section and the control's object name.
 */
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/files/user_settings.h"
#include "tests/support/recording_messages.h"

#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

namespace {

class UserSettings : public testing::Test {
protected:
    void SetUp() override { QFile::remove(paGetUserIniPF()); }
    void TearDown() override { QFile::remove(paGetUserIniPF()); }
    // A file that can't be opened, such as one not yet written, reads as empty bytes.
    static QByteArray iniBytes() {
        QFile f(paGetUserIniPF());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A control of the kinds the settings accept, without the widget library.
class FakeLineEdit : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    QString text() const { return m_text; }
    void setText(const QString& t) { m_text = t; }

private:
    QString m_text;
};

}  // namespace

TEST_F(UserSettings, ValuesByDefaultThenStored) {
    EXPECT_EQ(usReadStr("cfRetire", "Age", "65"), "65");
    EXPECT_FALSE(usReadBool("Misc", "Flag"));
    EXPECT_TRUE(usWriteStr("cfRetire", "Age", "70"));
    EXPECT_TRUE(usWriteBool("Misc", "Flag", true));
    // Section and key match in either case: the value was written under "cfRetire" and "Age", and
    // a miss would return the default 65.
    EXPECT_EQ(usReadStr("CFRETIRE", "age", "65"), "70");
    EXPECT_TRUE(usReadBool("misc", "FLAG"));
}

TEST_F(UserSettings, DoNotShowAgainIsStoredAndSilencesThePrompt) {
    // The answer has to be queued before the call that prompts. Answers count from 1, so 1 is "Do
    // not show again" and 2 is "Remind me again next time".
    testMessages().answer(1);
    usAskNotShowAgain("ShowCapRateEdits", "Cap Rate", "Edits change the price.;Check them.", 1);
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& m = testMessages().messages().front();
    EXPECT_EQ(m.caption, "Cap Rate");
    EXPECT_EQ(m.text, "Edits change the price.;Check them.");
    EXPECT_EQ(m.buttons, QStringList({"Do not show again", "Remind me again next time"}));
    EXPECT_EQ(m.cancelButton, 0);
    EXPECT_EQ(m.icon, MsgIcon::Confirmation);
    EXPECT_TRUE(iniBytes().contains("[NotShowAgain]\nShowCapRateEdits=1\n")) << iniBytes().toStdString();
    EXPECT_TRUE(usIsNotShowAgain("ShowCapRateEdits"));

    // No further answer is queued: the stored flag must end the call before it prompts, which
    // leaves the count at 1.
    usAskNotShowAgain("ShowCapRateEdits", "Cap Rate", "again", 0);
    EXPECT_EQ(testMessages().messages().size(), 1u);
}

TEST_F(UserSettings, RemindMeAgainWritesNothing) {
    testMessages().answers({2, 2});
    usAskNotShowAgain("ShowTaxHint", "Tax", "Hint", 0);
    // Passes both when no file was created and when one exists without the key.
    EXPECT_FALSE(QFile::exists(paGetUserIniPF()) && iniBytes().contains("ShowTaxHint"));
    usAskNotShowAgain("ShowTaxHint", "Tax", "Hint", 0);
    EXPECT_EQ(testMessages().messages().size(), 2u);
}

TEST_F(UserSettings, ControlTextsByName) {
    FakeLineEdit a, b, other;
    a.setObjectName("AgeEdit");
    b.setObjectName("AgeEdit");  // the same name in another form
    other.setObjectName("YearsEdit");
    usReadCtrlTextArr("cfRetire", {&a, &other}, "2");
    EXPECT_EQ(a.text(), "2");
    EXPECT_EQ(other.text(), "2");

    a.setText("61");
    usWriteCtrlTextArr("cfRetire", {&a, &other});
    // b was never given a text itself. It gets "61" because the value is stored under the object
    // name it shares with a, not per control.
    usReadCtrlText("cfRetire", &b, "2");
    EXPECT_EQ(b.text(), "61");
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(UserSettings, ControlsWithoutNameOrTextAreReported) {
    QObject plain;
    plain.setObjectName("Plain");
    FakeLineEdit unnamed;
    // Each control lacks one thing: plain has a name but no text property, unnamed has the
    // property but no name.
    usWriteCtrlText("S", &plain);
    usReadCtrlText("S", &unnamed, "x");
    // The default "x" isn't applied to a control that was reported as invalid.
    EXPECT_EQ(unnamed.text(), "");
    EXPECT_EQ(testMessages().texts(),
              QStringList({"Error: usWriteCtrlText, invalid control", "Error: usReadCtrlText, invalid control"}));
}

#include "test_user_settings.moc"
