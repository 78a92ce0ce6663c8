/*
 * Keeps the slider rows' chosen texts in an ini file, where reading and writing both replace the
 * caller's list only once the settings folder is known to be there.
 */
#include "analysis/sliders/slider_file.h"

#include "analysis/sliders/slider_vars.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/program_records.h"
#include "model/data_rec.h"

namespace {

const QString SliderSection = QStringLiteral("SliderSection");

// Rows count from 0 but keys from 1, so row 0 gives "Slider1Init".
QString KeyOfRow(int i) { return QStringLiteral("Slider%1Init").arg(i + 1); }

bool SettingsFolderReady() { return fiCreateDir(GetSliderFilePF(), viNotShowMsg); }

}  // namespace

QString GetSliderFilePF() { return paGetIniFilesPath() + QStringLiteral("SliderFile.ini"); }

bool ReadSliderFile(const TcfDataRec& dr, QStringList& remembered) {
    if (!SettingsFolderReady())
        return false;
    const QString defaults[SliderRowCount] = {GetMarketPriceOrCurrentValueStrFromDR(dr), SliderIncomeText,
                                              SliderExpensesText};
    IniFile ini(GetSliderFilePF());
    QStringList texts;
    for (int i = 0; i < SliderRowCount; ++i)
        texts << NormaliseSliderInitText(ini.readString(SliderSection, KeyOfRow(i), defaults[i]), dr);
    remembered = texts;
    return true;
}

bool WriteSliderFile(const QStringList& comboTexts, QStringList& remembered) {
    // The order matters: first() needs a non-empty list, and the folder is made only for texts
    // worth writing.
    if (comboTexts.isEmpty() || comboTexts.first().trimmed().isEmpty() || !SettingsFolderReady())
        return false;
    // Cut or padded to exactly three, so texts[i] below stays in range; one text gains two blanks.
    QStringList texts = comboTexts.mid(0, SliderRowCount);
    while (texts.size() < SliderRowCount)
        texts << QString();
    // Set before the save, so a false result from save() still leaves the new texts remembered.
    remembered = texts;
    IniFile ini(GetSliderFilePF());
    for (int i = 0; i < SliderRowCount; ++i)
        ini.writeString(SliderSection, KeyOfRow(i), texts[i]);
    return ini.save();
}
