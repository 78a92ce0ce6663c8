// SliderFile.ini in a temporary settings folder: defaults, normalised texts,
// and the writes that are refused.

#include "analysis/sliders/slider_file.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/services.h"
#include "tests/model/reference_properties.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks reading and writing of the three remembered slider texts against a real ini file. SetUp()
// points the folder roots into a fresh temporary folder, so a test starts without a file and
// leaves the user's own settings alone. The folder goes away with the fixture.
class SliderFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        setFolderRoots({m_home.filePath(QStringLiteral("Documents")), m_home.filePath(QStringLiteral("exe"))});
    }
    QTemporaryDir m_home;
};

TEST_F(SliderFile, MissingFileGivesTheDefaults) {
    QStringList remembered;
    ASSERT_TRUE(ReadSliderFile(referenceR1().DR, remembered));
    // A purchase starts with its price label; the owner's property below gets "Current Value" in
    // the same first row.
    EXPECT_EQ(remembered, QStringList({"Purchase Price", "Gross Sched Income", "Annual Expenses"}));
    ASSERT_TRUE(ReadSliderFile(referenceR3().DR, remembered));
    EXPECT_EQ(remembered.first(), "Current Value");
}

TEST_F(SliderFile, WrittenTextsComeBackNormalised) {
    QStringList remembered;
    ASSERT_TRUE(WriteSliderFile({"Current Value", "Expenses xyz", "Vacancy %"}, remembered));
    EXPECT_EQ(remembered, QStringList({"Current Value", "Expenses xyz", "Vacancy %"}));
    {
        // The inner block closes this IniFile before ReadSliderFile() goes to the same file.
        IniFile ini(GetSliderFilePF());
        EXPECT_EQ(ini.readString("SliderSection", "Slider1Init", "-"), "Current Value");
        EXPECT_EQ(ini.readString("SliderSection", "Slider3Init", "-"), "Vacancy %");
    }
    ASSERT_TRUE(ReadSliderFile(referenceR1().DR, remembered));
    // The file keeps the texts as written, and reading fits them to the property: "Current Value"
    // turns into the purchase label and "Expenses xyz" into the full item text.
    EXPECT_EQ(remembered, QStringList({"Purchase Price", "Annual Expenses", "Vacancy %"}));
}

TEST_F(SliderFile, RefusedWritesLeaveFileAndTextsAlone) {
    // Recognisable fillers, so a refused call that still touched the list would show.
    QStringList remembered{"a", "b", "c"};
    // A blank first row writes nothing.
    EXPECT_FALSE(WriteSliderFile({"  ", "Vacancy %", ""}, remembered));
    EXPECT_FALSE(QFileInfo::exists(GetSliderFilePF()));
    EXPECT_EQ(remembered, QStringList({"a", "b", "c"}));

    // A settings folder that cannot be made: a file stands where the
    // documents folder should be.
    QFile blocker(m_home.filePath(QStringLiteral("Documents")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(WriteSliderFile({"Vacancy %", "", ""}, remembered));
    EXPECT_FALSE(ReadSliderFile(referenceR1().DR, remembered));
    EXPECT_EQ(remembered, QStringList({"a", "b", "c"}));
}

}  // namespace
