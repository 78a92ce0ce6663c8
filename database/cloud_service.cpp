/*
 * Loads the settings of the cloud service from an ini file and tells whether they suffice. An
 * absent key gives an empty string, so reading reports no failure of its own; complete() is what
 * shows a gap, and the settings should pass it before use.
 */
#include "database/cloud_service.h"

#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/text/text_prims.h"

// A value of nothing but blanks counts as missing, also in settings that were filled in some other
// way than by the reader below.
bool CloudServiceSettings::complete() const {
    for (const QString* s : {&appKey, &authorizeURL, &tokenURL, &apiURL, &contentURL})
        if (s->trimmed().isEmpty())
            return false;
    return true;
}

QString clServiceSettingsPF() { return paGetSourceDBFilesPath() + QStringLiteral("Cloud.ini"); }

CloudServiceSettings clReadServiceSettings() { return clReadServiceSettings(clServiceSettingsPF()); }

CloudServiceSettings clReadServiceSettings(const QString& iniPF) {
    const IniFile ini(iniPF);
    const QString section = QStringLiteral("Service");
    CloudServiceSettings s;
    s.appKey = ini.readString(section, QStringLiteral("AppKey"), QString()).trimmed();
    s.authorizeURL = ini.readString(section, QStringLiteral("AuthorizeURL"), QString()).trimmed();
    s.tokenURL = ini.readString(section, QStringLiteral("TokenURL"), QString()).trimmed();
    s.apiURL = ini.readString(section, QStringLiteral("ApiURL"), QString()).trimmed();
    s.contentURL = ini.readString(section, QStringLiteral("ContentURL"), QString()).trimmed();
    // Bases without a closing slash.
    for (QString* base : {&s.apiURL, &s.contentURL})
        while (base->endsWith(QLatin1Char('/')))
            base->chop(1);
    // By now a base that ended in two slashes has lost both.
    return s;
}

QString clServiceNotSetUpText() {
    return QStringLiteral("The cloud service is not set up in this copy of the program.");
}
