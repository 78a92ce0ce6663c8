/*
 * Tests how check states and a radio number are read from text lines and kept in small files. The
 * line parsers run on literal lists, and the load and save functions on files in a QTemporaryDir,
 * which is deleted with its contents when the test ends. A missing file must load like an empty
 * list of lines.
 */
#include "common/files/folders.h"
#include "common/files/picker_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QList<bool> flags(std::initializer_list<bool> f) { return QList<bool>(f); }

// Has to return void, since ASSERT_TRUE leaves the function with a plain return. A failed open
// therefore ends this helper, not the test that called it.
void writeFile(const QString& pf, const QByteArray& bytes) {
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(PickerFiles, CheckedFromLines) {
    struct Case {
        StringList lines;
        int count;
        QList<bool> checked;
    } cases[] = {
        {{}, 3, flags({true, false, false})},                                          // no file: the first
        {{"N", "Y", "Y"}, 2, flags({false, true})},                                    // lines past the count ignored
        {{"N", "N", "N"}, 3, flags({true, false, false})},                             // nothing checked: the first
        {{"Y", "y", "Yes", " Y", "1"}, 5, flags({true, false, false, false, false})},  // only "Y" checks
        {{"garbage", "", "Y"}, 4, flags({false, false, true, false})},
        {{"Y"}, 0, flags({})},
        {{"Y"}, -3, flags({})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cgCheckedFromLines(c.lines, c.count), c.checked) << c.lines.text().toStdString();
}

TEST(PickerFiles, CheckGroupFileRoundTrip) {
    QTemporaryDir dir;
    const QString pf = dir.filePath("Years.txt");
    QList<bool> ten(10, false);
    ten[0] = ten[2] = true;
    ASSERT_TRUE(cgSaveCheckedFile(pf, ten));
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Y\nN\nY\nN\nN\nN\nN\nN\nN\nN\n"));
    EXPECT_EQ(cgLoadCheckedFile(pf, 10), ten);
    // Numbers count from 1, so the checked indexes 0 and 2 come out as "1" and "3".
    EXPECT_EQ(cgNumbersOfChecked(ten).lines(), QStringList({"1", "3"}));
    EXPECT_EQ(cgLoadCheckedFile(dir.filePath("missing.txt"), 2), flags({true, false}));
}

TEST(PickerFiles, RadioNumber) {
    EXPECT_EQ(rgNumberFromLines({}), 5);
    EXPECT_EQ(rgNumberFromLines({"10", "3"}), 10);
    // Text that is no number gives 0, while no line at all gives the default 5.
    EXPECT_EQ(rgNumberFromLines({"not a number"}), 0);

    QTemporaryDir dir;
    const QString pf = dir.filePath("Copies.txt");
    EXPECT_EQ(rgLoadNumberFile(pf), 5);
    writeFile(pf, "");
    EXPECT_EQ(rgLoadNumberFile(pf), 5);
    // The length 10 is 3 bytes plus the 7 characters of " binary". Without it the array would end
    // at its leading zero byte and repeat the empty file above.
    writeFile(pf, QByteArray("\x00\xff\xfe binary", 10));
    EXPECT_EQ(rgLoadNumberFile(pf), 0);
    ASSERT_TRUE(rgSaveNumberFile(pf, 3));
    EXPECT_EQ(rgLoadNumberFile(pf), 3);
}
