#pragma once
// The cloud storage service of this copy of the program: its application key
// and addresses, read from the installed Cloud.ini ([Service]).

#include <QString>

#include <optional>

struct CloudServiceSettings {
    QString appKey;
    QString authorizeURL;
    QString tokenURL;
    QString apiURL;      // base of the API calls
    QString contentURL;  // base of the uploads and downloads
    // True when the key and every address are given.
    bool complete() const;
};

// The file read from the installed support folder (empty when it is missing).
CloudServiceSettings clReadServiceSettings();
CloudServiceSettings clReadServiceSettings(const QString& iniPF);
QString clServiceSettingsPF();

// "The cloud service is not set up in this copy of the program."
QString clServiceNotSetUpText();
