#pragma once
// The help database the program installs (Help.qadb): table cfHelp with one
// row per topic (HelpNum, HelpDesc, HelpBlobIs, HelpBlob), written from a
// folder of topic sources.
//
// A topic source is one file named "<number>_<words>.txt" (plain text) or
// "<number>_<words>.html" (HTML): its first line is the description (at most
// 50 characters), the text follows after one empty line, stored as UTF-8.

#include <QByteArray>
#include <QList>
#include <QString>

struct THelpSource {
    int HelpNum = 0;
    QString HelpDesc;
    int HelpBlobIs = 0;  // 0 plain text, 1 HTML
    QByteArray HelpBlob;
};

// Reads the topic sources of a folder in number order. False (with the reason
// in error) for a folder that cannot be read, a file name without a number, a
// number used twice, a description that is blank or over 50 characters, or a
// description line not followed by an empty line.
bool ReadHelpSources(const QString& folder, QList<THelpSource>& topics, QString& error);

// Writes the topics as a new help database at pathFile through a temporary
// file beside it, checked and renamed into place; on failure pathFile stays
// as it was and error says why.
bool WriteHelpDatabase(const QString& pathFile, const QList<THelpSource>& topics, QString& error);
