// Control states in ini files, on real widgets (offscreen).
#include "common/files/ini.h"
#include "tests/support/recording_messages.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Turns text into a type that a failed check prints legibly.
std::string str(const QString& s) { return s.toStdString(); }

// Makes a control owned by the parent and gives it an object name, which the ini functions use as
// the key.
template <typename W>
W* named(QWidget& parent, const char* name) {
    auto* w = new W(&parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

TEST(IniControls, StatesGoByControlNameAndKind) {
    QTemporaryDir dir;
    const QString pf = dir.path() + "/Print.ini";
    QWidget form;
    auto* check = named<QCheckBox>(form, "IncludeChk");
    auto* radio = named<QRadioButton>(form, "YearlyRb");
    auto* edit = named<QLineEdit>(form, "TitleEdit");
    auto* label = named<QLabel>(form, "NoteLbl");
    check->setChecked(true);
    radio->setChecked(true);
    edit->setText(QString::fromUtf8("Smith \xc3\x9c"));
    label->setText("Note");
    {
        // The file is written when ini is destroyed, so this block has to end before the file is
        // read back.
        IniFile ini(pf);
        // The casts give the list one element type, as a braced list in a range-for cannot mix
        // pointer types.
        for (QObject* c : {static_cast<QObject*>(check), static_cast<QObject*>(radio), static_cast<QObject*>(edit),
                           static_cast<QObject*>(label)})
            fiWriteIniCtrl(ini, "TPrintFm", c);
    }  // released: saved
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares raw bytes: keys stand in the order of writing, a checked control is stored as 1,
    // text is UTF-8 and lines end in a bare newline.
    EXPECT_EQ(f.readAll(), QByteArray("[TPrintFm]\nIncludeChk=1\nYearlyRb=1\nTitleEdit=Smith \xc3\x9c\nNoteLbl=Note\n"));

    QWidget again;
    // Name and section are in other letter case than in the file, and the value must still be
    // found.
    auto* check2 = named<QCheckBox>(again, "includechk");
    auto* edit2 = named<QLineEdit>(again, "TitleEdit");
    auto* label2 = named<QLabel>(again, "NoteLbl");
    IniFile ini(pf);
    // The default is false, so a checked box can only come from the stored 1.
    fiReadIniCtrl(ini, "tprintfm", check2, false);
    fiReadIniCtrl(ini, "TPrintFm", edit2, false);
    fiReadIniCtrl(ini, "TPrintFm", label2, false);
    EXPECT_TRUE(check2->isChecked());
    EXPECT_EQ(str(edit2->text()), "Smith \xc3\x9c");
    EXPECT_EQ(str(label2->text()), "Note");
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST(IniControls, MissingKeysAndDefaults) {
    QTemporaryDir dir;
    // No such file exists, so each read below falls back to its default.
    IniFile ini(dir.path() + "/Empty.ini");
    QWidget form;
    auto* check = named<QCheckBox>(form, "AChk");
    auto* radio = named<QRadioButton>(form, "ARb");
    auto* edit = named<QLineEdit>(form, "AEdit");
    // Filled first, so that the emptying by the next read of this box can be seen.
    edit->setText("typed");
    fiReadIniCtrlDefTrue(ini, "F", check);
    fiReadIniCtrl(ini, "F", radio, false);
    EXPECT_TRUE(check->isChecked());
    EXPECT_FALSE(radio->isChecked());
    // A missing key empties an edit box whatever the Boolean default says ...
    fiReadIniCtrl(ini, "F", edit, true);
    EXPECT_EQ(str(edit->text()), "");
    // ... and fills it with the text default in the other form.
    fiReadIniCtrlDef(ini, "F", edit, "Default title");
    EXPECT_EQ(str(edit->text()), "Default title");
    // Handing out defaults does not store them, so a form that is merely opened leaves the file as
    // it was.
    EXPECT_FALSE(ini.modified());
}

TEST(IniControls, OtherControlsAreInternalErrors) {
    QTemporaryDir dir;
    IniFile ini(dir.path() + "/x.ini");
    QWidget form;
    auto* button = named<QPushButton>(form, "OkBtn");
    auto* label = named<QLabel>(form, "ALbl");
    // A check box is a valid kind, but without an object name there is no key to write under.
    auto* unnamed = new QCheckBox(&form);
    fiReadIniCtrl(ini, "F", button, true);
    fiReadIniCtrlDef(ini, "F", label, "x");  // the text default is for edit boxes only
    fiWriteIniCtrl(ini, "F", button);
    fiWriteIniCtrl(ini, "F", nullptr);
    fiWriteIniCtrl(ini, "F", unnamed);
    // One message per call, in call order: two reads, then three writes. The variant with a text
    // default reports under the name fiReadIniCtrl as well.
    EXPECT_EQ(testMessages().texts(),
              QStringList({"Error: fiReadIniCtrl, invalid Obj", "Error: fiReadIniCtrl, invalid Obj",
                           "Error: fiWriteIniCtrl, invalid Obj", "Error: fiWriteIniCtrl, invalid Obj",
                           "Error: fiWriteIniCtrl, invalid Obj"}));
    // The refused writes must leave no trace, or the file would be saved for nothing.
    EXPECT_FALSE(ini.modified());
}

}  // namespace
