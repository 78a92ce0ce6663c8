#pragma once
// SliderFile.ini in the settings folder: the variables last chosen in the
// three what-if slider rows (section "SliderSection", keys "Slider1Init" to
// "Slider3Init"). The file is opened, read or written and released for each
// access; the remembered texts themselves belong to the caller.

#include <QString>
#include <QStringList>

struct TcfDataRec;

inline constexpr int SliderRowCount = 3;

QString GetSliderFilePF();

// Reads the three texts into remembered (three entries) with their defaults
// (the property's price label, "Gross Sched Income", "Annual Expenses") and
// normalises them (NormaliseSliderInitText). When the settings folder cannot
// be made nothing is read, remembered stays, and the result is false.
bool ReadSliderFile(const TcfDataRec& dr, QStringList& remembered);

// Writes the three combo texts when the first is not blank and the settings
// folder exists or can be made; they become the remembered texts too.
// Returns whether the file was written.
bool WriteSliderFile(const QStringList& comboTexts, QStringList& remembered);
