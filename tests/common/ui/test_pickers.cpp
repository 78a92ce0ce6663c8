/*
 * Checks the check-group picker, the radio-group picker and the slider styling helpers against
 * real files and real popups. The picker tests fill a picker through the cg or rg functions,
 * change it directly or through a control in its popup, then read the numbers back or compare the
 * saved bytes. Loading tolerates a file that is absent or unusable, and the tests fix which item
 * is chosen then. The slider test needs no files and switches one QSlider between the two styles
 * to see snapping come and go.
 */
#include "common/ui/pickers.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opening with WriteOnly truncates, so a later case replaces the earlier contents, and the QFile
// closes on return, before a picker reads the path. A failed ASSERT leaves this helper only, not
// the calling test.
void writeLines(const QString& pf, const QByteArray& bytes) {
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The numbers come from the picker's own state, not from the popup, so this works whether or not a
// popup is open. Text that isn't a number would turn up as 0.
QList<int> checkedNumbers(const CheckGroupPicker& p) {
    StringList sl;
    cgGetCheckedNumbers(&p, sl);
    QList<int> n;
    for (const QString& s : sl)
        n << s.toInt();
    return n;
}

class Pickers : public testing::Test {
protected:
    QString pf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(Pickers, CheckGroupWithoutFileChecksTheFirstInFiveColumns) {
    CheckGroupPicker p;
    cgLoadFromFile(&p, pf("none.txt"), 10, 5);
    ASSERT_EQ(p.count(), 10);
    EXPECT_EQ(p.items().first(), "1");
    EXPECT_EQ(p.items().last(), "10");
    EXPECT_EQ(p.columns(), 5);
    EXPECT_TRUE(p.dropDownAutoSize());
    EXPECT_EQ(checkedNumbers(p), QList<int>({1}));
    EXPECT_EQ(p.text(), "1");

    p.showPopup();
    ASSERT_NE(p.popup(), nullptr);
    auto* grid = qobject_cast<QGridLayout*>(p.popup()->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), 5);
    // 10 items over 5 columns fill 2 rows.
    EXPECT_EQ(grid->rowCount(), 2);
    // Object names count from 0, so "Item2" is the box for number 3.
    auto* third = p.popup()->findChild<QCheckBox*>("Item2");
    ASSERT_NE(third, nullptr);
    third->setChecked(true);  // the user checks "3"
    EXPECT_EQ(checkedNumbers(p), QList<int>({1, 3}));
    EXPECT_EQ(p.text(), "1, 3");
    p.hidePopup();
}

TEST_F(Pickers, CheckGroupFromFiles) {
    // Line k of the file stands for number k. Lines past count are ignored, as in the first case,
    // and when no line checks an item, number 1 is checked.
    struct Case {
        QByteArray file;
        int count;
        QList<int> checked;
    } cases[] = {
        {"N\nY\nY\n", 2, {2}},
        {"N\nN\nN\n", 3, {1}},
        {"Y\r\nN\r\nY\r\n", 3, {1, 3}},
        {"yes\nbanana\n\n", 3, {1}},
        {QByteArray("\x00\x01\xff", 3), 2, {1}},
    };
    for (const Case& c : cases) {
        writeLines(pf("cg.txt"), c.file);
        CheckGroupPicker p;
        cgLoadFromFile(&p, pf("cg.txt"), c.count, 3);
        EXPECT_EQ(checkedNumbers(p), c.checked) << c.file.toStdString();
    }
}

TEST_F(Pickers, CheckGroupSavesOneLinePerItem) {
    CheckGroupPicker p;
    cgLoadNumberItems(&p, 10, 5);
    // setChecked takes an index: 0 and 2 are the numbers 1 and 3, hence Y on the first and third
    // lines.
    p.setChecked(0, true);
    p.setChecked(2, true);
    cgSaveToFile(&p, pf("years.txt"));
    QFile f(pf("years.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Y\nN\nY\nN\nN\nN\nN\nN\nN\nN\n"));

    StringList sl;
    cgCheckedToSL(&p, sl);
    CheckGroupPicker q;
    cgSetCheckedFromSL(&q, 10, 5, sl);
    EXPECT_EQ(checkedNumbers(q), QList<int>({1, 3}));
}

TEST_F(Pickers, RadioGroupFromFiles) {
    // With no file, {1, 3, 5, 10} starts at 5 and {1, 2, 3} at 1. A file whose number is absent or
    // unreadable gives the first item instead, not 5.
    struct Case {
        QList<int> numbers;
        QByteArray file;  // empty: no file
        int selected;
    } cases[] = {
        {{1, 3, 5, 10}, "", 5},
        {{1, 2, 3}, "", 1},
        {{1, 3, 5, 10}, "10\n", 10},
        {{1, 3, 5, 10}, "7\n", 1},
        {{1, 3, 5, 10}, "ten\n", 1},
    };
    for (const Case& c : cases) {
        QFile::remove(pf("rg.txt"));
        if (!c.file.isEmpty())
            writeLines(pf("rg.txt"), c.file);
        RadioGroupPicker p;
        rgLoadFromFile(&p, pf("rg.txt"), c.numbers, 2);
        EXPECT_EQ(rgGetSelectedNumber(&p), c.selected) << c.file.toStdString();
        EXPECT_EQ(p.text(), QString::number(c.selected));
    }
}

TEST_F(Pickers, RadioGroupSelectsFromThePopupAndSaves) {
    RadioGroupPicker p;
    rgLoadFromFile(&p, pf("none.txt"), {1, 3, 5, 10}, 2);
    p.showPopup();
    auto* ten = p.popup()->findChild<QRadioButton*>("Item3");
    ASSERT_NE(ten, nullptr);
    ten->click();
    EXPECT_EQ(rgGetSelectedNumber(&p), 10);
    EXPECT_EQ(p.popup(), nullptr);  // a choice closes the popup
    rgSaveToFile(&p, pf("copies.txt"));
    QFile f(pf("copies.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("10\n"));

    rgSelectNumber(&p, 4);  // not among the items: unchanged
    EXPECT_EQ(rgGetSelectedNumber(&p), 10);
}

TEST(TrackBar, TicksSnapAndNoTicksDoNot) {
    QSlider tb(Qt::Horizontal);
    tb.setRange(0, 40);
    // The interval is also the snapping step: 14 goes to 10, 16 to 20 and 39 to 40.
    tb.setTickInterval(10);
    tbSetStdStyleNoTicks(&tb);
    EXPECT_EQ(tb.tickPosition(), QSlider::NoTicks);
    tb.setValue(7);
    EXPECT_EQ(tb.value(), 7);
    EXPECT_FALSE(tb.property("tbShowValues").toBool());
    EXPECT_FALSE(tb.property("tbShowProgress").toBool());
    EXPECT_TRUE(tb.styleSheet().contains("#708090"));

    tbSetStdStyleWithTicks(&tb);
    EXPECT_NE(tb.tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(tb.value(), 10);  // the value in place snaps at once
    tb.setValue(14);
    EXPECT_EQ(tb.value(), 10);
    tb.setValue(16);
    EXPECT_EQ(tb.value(), 20);
    tb.setValue(39);
    EXPECT_EQ(tb.value(), 40);

    tbSetStdStyleNoTicks(&tb);  // snapping goes with the ticks
    // Would become 30 if the snapping were still attached.
    tb.setValue(33);
    EXPECT_EQ(tb.value(), 33);
}
