#pragma once
// The generator of the installed sample properties (qa-dbgen samples).

#include <QByteArray>
#include <QImage>
#include <QString>

// A main picture drawn by the tool: "house" or "building"; a null image for
// another name.
QImage SamplePicture(const QString& kind);
QByteArray SampleJpeg(const QString& kind);

// Writes the sample database at targetPF from the text source; the target is
// left as it was on any failure (the message on the standard error).
bool WriteSampleDatabase(const QString& sourceIni, const QString& targetPF);
