/*
 * Takes control texts through the user ini file with real Qt widgets: read with a default, change,
 * write, then read into a second form. The object name of a control identifies its text within the
 * section, so equal names in different forms share one value.
 */
#include "common/files/folders.h"
#include "common/files/user_settings.h"
#include "tests/support/recording_messages.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

class UserSettingsCtrls : public testing::Test {
protected:
    // Without the file no earlier value can hide the defaults that the first read has to give.
    void SetUp() override { QFile::remove(paGetUserIniPF()); }
    void TearDown() override { QFile::remove(paGetUserIniPF()); }
};

// The parent deletes the widget, so callers keep plain pointers. The parent must outlive their
// use.
template <typename T>
T* named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

TEST_F(UserSettingsCtrls, RealControlsByName) {
    QDialog defaults, retire;
    auto* price = named<QLineEdit>(&defaults, "PriceEdit");
    auto* rate = named<QComboBox>(&defaults, "RateCombo");
    // The combo box has no items, so it can show "2" only while it is editable.
    rate->setEditable(true);
    auto* memo = named<QPlainTextEdit>(&defaults, "NotesMemo");
    auto* caption = named<QLabel>(&defaults, "CaptionLbl");
    const QList<QObject*> ctrls = {price, rate, memo, caption};
    usReadCtrlTextArr("cfDefaults", ctrls, "2");
    for (QObject* c : ctrls)
        EXPECT_EQ(c->property(c == rate ? "currentText" : c == memo ? "plainText" : "text").toString(), "2")
            << c->objectName().toStdString();

    price->setText("$250,000");
    rate->setEditText("6.5%");
    memo->setPlainText("first note");
    usWriteCtrlTextArr("cfDefaults", ctrls);

    // A control of the same name in another form reads the same text.
    auto* price2 = named<QLineEdit>(&retire, "PriceEdit");
    auto* rate2 = named<QComboBox>(&retire, "RateCombo");
    rate2->addItems({"6.0%", "6.5%", "7.0%"});  // a list-style combo box selects the stored item
    usReadCtrlTextArr("cfDefaults", {price2, rate2});
    EXPECT_EQ(price2->text(), "$250,000");
    EXPECT_EQ(rate2->currentIndex(), 1);

    // A spin box is not a supported control: the read reports it by a message.
    usReadCtrlText("cfDefaults", named<QSpinBox>(&retire, "YearsSpin"), "5");
    EXPECT_EQ(testMessages().texts(), QStringList({"Error: usReadCtrlText, invalid control"}));
}
