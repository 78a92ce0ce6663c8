#pragma once
// The cloud sign-in: kept in the desktop's keyring (service "QuorvaneAnalyzer",
// key "Dropbox"); where no keyring answers, in IniFiles/CloudTokens.ini, which
// only the owner can read, and the user is told so once a run. Tokens are never
// logged or shown.

#include <QString>

struct CloudTokens {
    QString accessToken;
    QString refreshToken;
    bool empty() const { return accessToken.isEmpty() && refreshToken.isEmpty(); }
};

// The stored sign-in; a token left by older versions in dropbox.ini [TOKENS]
// moves into the store first and that section is emptied.
CloudTokens clLoadCloudTokens();
// Whether it was kept.
bool clSaveCloudTokens(const CloudTokens& tokens);
// The keyring entry, CloudTokens.ini and dropbox.ini's tokens all cleared: the
// next connection signs in again in the browser.
void ClearCloudTokens();

QString clCloudTokensPF();  // IniFiles/CloudTokens.ini

// False makes the store skip the keyring (the file is used, with its notice).
extern bool clKeyringAllowed;
